// The local soil list with its find box.
#include "ProgramFolder.h"

#include "core/Colors.h"
#include "core/FlexGrid.h"
#include "core/logic/Editglob.h"
#include "sections/runoff/frmDisplaySoil.h"

#include <QLineEdit>
#include <QTest>

using namespace Editglob;

class TestLocalSoil : public QObject
{
    Q_OBJECT
private slots:
    void displayListsSoilsAndFinds();
    void displayOfMissingFile();
    void displayReadsSoilsItemByItem_data();
    void displayReadsSoilsItemByItem();
};

void TestLocalSoil::displayListsSoilsAndFinds()
{
    ProgramFolder folder;
    ProgramFolder::writeBytes(LocalSoilFile, "\"Amesbury loam\",\"B/C\"\r\n\"Salt marsh\",\"D\"\r\n"
                                             "\"Salt flat\",\"C/D\"\r\n\"sandy wash\",\"A\"\r\n\"\"\r\n");
    Globsubs::ShowForm(QStringLiteral("frmDisplaySoil"));
    auto *form = Forms::instance<frmDisplaySoil>();
    QVERIFY(form && form->isLoaded());
    QCOMPARE(form->windowTitle(), QStringLiteral("Display Local Soil/HSG"));
    FlexGrid *g = form->grid();
    QCOMPARE(g->TextMatrix(0, 0), QStringLiteral("Soil Identifier "));
    QCOMPARE(g->TextMatrix(0, 1), QStringLiteral("HSG "));
    QCOMPARE(g->Rows(), 2 + 4); // the empty row 1 stays
    QCOMPARE(g->TextMatrix(1, 0), QString());
    QCOMPARE(g->TextMatrix(2, 0), QStringLiteral("Amesbury loam"));
    QCOMPARE(g->TextMatrix(4, 1), QStringLiteral("C/D"));

    auto *find = form->findChild<QLineEdit *>(QStringLiteral("txtinp_1"));
    find->setFocus();
    QTest::keyClicks(find, QStringLiteral("s"));
    QCOMPARE(form->SelectedRow(), 3);
    QTest::keyClicks(find, QStringLiteral("a"));
    QCOMPARE(form->SelectedRow(), 3);
    QTest::keyClicks(find, QStringLiteral("lt f"));
    QCOMPARE(find->text(), QStringLiteral("salt f")); // the blank stays typed
    QCOMPARE(find->cursorPosition(), 6);
    QCOMPARE(form->SelectedRow(), 4);
    QCOMPARE(g->CellColor(4, 0), Colors::Green);
    QCOMPARE(g->CellColor(3, 0), Colors::White);
    QTest::keyClicks(find, QStringLiteral("x")); // no soil: the highlight stays
    QCOMPARE(form->SelectedRow(), 4);
    find->setText(QStringLiteral("  SAND "));
    QCOMPARE(form->SelectedRow(), 5);
    find->clear();
    QCOMPARE(form->SelectedRow(), 5);

    // Opened again while open: the file is not read again.
    ProgramFolder::writeBytes(LocalSoilFile, "\"\"\r\n");
    Globsubs::ShowForm(QStringLiteral("frmDisplaySoil"));
    QCOMPARE(g->Rows(), 6);
    QCOMPARE(form->SelectedRow(), 5);
}

void TestLocalSoil::displayOfMissingFile()
{
    ProgramFolder folder;
    Globsubs::ShowForm(QStringLiteral("frmDisplaySoil"));
    auto *form = Forms::instance<frmDisplaySoil>();
    QCOMPARE(form->grid()->Rows(), 2);
    form->findChild<QLineEdit *>(QStringLiteral("txtinp_1"))->setText(QStringLiteral("a"));
    QCOMPARE(form->SelectedRow(), -999);
}

void TestLocalSoil::displayReadsSoilsItemByItem_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("shown"); // identifier and groups of each soil
    // A line typed with an item too many shows its soil, and the soils after
    // it stay whole; a soil whose group text stands on the next line is one
    // soil.
    QTest::newRow("item too many, soil on two lines")
        << QByteArray("Soil 6\", deep,\"A\"\r\n\"Soil X\"\r\n\"B/C\"\r\n\"Salt marsh\",\"D\"\r\n\"\"\r\n")
        << QStringList{"Soil 6\"", "deep", "Soil X", "B/C", "Salt marsh", "D"};
    // An identifier that ends a line after another soil's items has its
    // group text on the next line.
    QTest::newRow("soil after the groups of another")
        << QByteArray("\"Riverwash\",\"A\",\"Soil Y\"\r\n\"B/C\"\r\n\"\"\r\n")
        << QStringList{"Riverwash", "A", "Soil Y", "B/C"};
    QTest::newRow("soils wrapped item by item")
        << QByteArray("\"Riverwash\",\"A\"\r\n\"Soil X\"\r\n\"B/C\",\"Soil Y\"\r\n\"A\",\"Soil Z\"\r\n\"D\"\r\n\"\"\r\n")
        << QStringList{"Riverwash", "A", "Soil X", "B/C", "Soil Y", "A", "Soil Z", "D"};
}

void TestLocalSoil::displayReadsSoilsItemByItem()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, shown);
    ProgramFolder folder;
    ProgramFolder::writeBytes(LocalSoilFile, bytes);
    Globsubs::ShowForm(QStringLiteral("frmDisplaySoil"));
    auto *form = Forms::instance<frmDisplaySoil>();
    FlexGrid *g = form->grid();
    QCOMPARE(g->Rows(), 2 + shown.size() / 2);
    for (int r = 2; r < g->Rows(); ++r)
        for (int c = 0; c < 2; ++c)
            QCOMPARE(g->TextMatrix(r, c), shown[(r - 2) * 2 + c]);
    form->unload();
}

QTEST_MAIN(TestLocalSoil)
#include "tst_localsoil.moc"
