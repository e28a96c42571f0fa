// The sub-area window with the land-use window itself: an area typed there
// reaches the Sub-Area section as a LAND AREA line at the sub-area window's
// Accept, and not before; "No Changes" drops it when the user says so.
#include "DialogScript.h"
#include "NetworkDriver.h"

#include "core/FlexGrid.h"
#include "core/logic/LocalLandUseSection.h"
#include "sections/network/frmSubArea.h"
#include "sections/runoff/frmLandUse.h"
#include "sections/runoff/logic/StandardLandUse.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

using namespace NetworkDriver;
using namespace Editglob;

class TestSubAreaLandUse : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Standard_Land_Use::LoadStandardLandUse(); }
    void cleanupTestCase() { deleteWindows(); }
    void landRowComesBack_data();
    void landRowComesBack();
    void oneRowForLandUsesMatchedAlike_data();
    void oneRowForLandUsesMatchedAlike();
    void landRowsGoToTheSubAreaShown();
    void landRowsGoToTheNamesakeShown();
    void parcelsOfOneLandUseKeepTheirArea_data();
    void parcelsOfOneLandUseKeepTheirArea();
};

namespace {

// Types `keys` into the area cell of land use `name`, soil group column `col`.
void typeArea(frmLandUse *landUse, const QString &name, int col, const QString &keys)
{
    FlexGrid *grid = landUse->grid();
    for (int r = 1; r < grid->Rows(); ++r) {
        if (grid->TextMatrix(r, 0) == name) {
            grid->setCurrentCell(r, col);
            QTest::keyClicks(grid->table(), keys);
            return;
        }
    }
    QFAIL("no such land use");
}

// The land-use window opened from the sub-area window on `id`.
frmLandUse *openLandUse(const QString &id, QWidget *&subArea)
{
    const DetailOpened o = openDetail(id, "cmdSub_0", "frmLandUse");
    subArea = o.subArea;
    return qobject_cast<frmLandUse *>(o.detail);
}

} // namespace

void TestSubAreaLandUse::landRowComesBack_data()
{
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QByteArray>("local"); // the local land-use file
    QTest::addColumn<QString>("name");     // as the grid shows it
    QTest::addColumn<QByteArray>("written");
    const QByteArray open = "Open Space (Good)";
    QTest::newRow("accepted") << true << QByteArray() << QString::fromLatin1(open) << open;
    QTest::newRow("dropped by No Changes") << false << QByteArray() << QString::fromLatin1(open) << open;
    // As a program that writes fixed-width names leaves them: the line holds
    // the name as it is matched, so that its soil group and area stay in
    // their columns.
    const QByteArray lot7After = "Lot 7" + QByteArray(35, ' ');
    QTest::newRow("local name held with blanks after it")
        << true << "\"" + lot7After + "\",40,60,70,80\r\n\"\"\r\n" << QString::fromLatin1(lot7After)
        << QByteArray("Lot 7");
    const QByteArray lot7Around = QByteArray(30, ' ') + "Lot 7" + QByteArray(20, ' ');
    QTest::newRow("local name held with blanks around it")
        << true << "\"" + lot7Around + "\",40,60,70,80\r\n\"\"\r\n" << QString::fromLatin1(lot7Around)
        << QByteArray("Lot 7");
}

void TestSubAreaLandUse::landRowComesBack()
{
    QFETCH(bool, accepted);
    QFETCH(QByteArray, local);
    QFETCH(QString, name);
    QFETCH(QByteArray, written);
    ProgramFolder folder;
    if (!local.isEmpty())
        ProgramFolder::writeBytes(LocalLandUseFile, local);
    const QByteArray header = QByteArray("SUB-AREA:").leftJustified(40);
    const QByteArray main = at({{11, "SA1"}, {21, "R1"}}, 75);
    const QByteArray stored = file({header, main, ""});
    ProgramFolder::writeBytes(folder.tmp(SecSubArea), stored);
    QWidget *form = nullptr;
    frmLandUse *landUse = openLandUse(QStringLiteral("SA1"), form);
    QVERIFY(landUse && landUse->isLoaded());
    typeArea(landUse, name, 3, QStringLiteral("2.5")); // soil group B
    landUse->cmdFinished_Click();
    QVERIFY(!landUse->isLoaded());
    QCOMPARE(ProgramFolder::readBytes(folder.tmp(SecSubArea)), stored);
    activate(form);
    if (!accepted) {
        DialogScript script;
        script.answer(Dialogs::Answer::No);
        cancel(form);
        QCOMPARE(script.pending(), 0);
        QVERIFY(!form->isVisible());
        QCOMPARE(ProgramFolder::readBytes(folder.tmp(SecSubArea)), stored);
        return;
    }
    accept(form);
    QCOMPARE(ProgramFolder::readBytes(folder.tmp(SecSubArea)), file({header, main, landLine(written, "B", "2.5"), ""}));
    QCOMPARE(local.isEmpty() ? QByteArray() : ProgramFolder::readBytes(LocalLandUseFile), local);

    // Opened again, the land-use window shows the area where it was typed.
    landUse = openLandUse(QStringLiteral("SA1"), form);
    QVERIFY(landUse && landUse->isLoaded());
    FlexGrid *grid = landUse->grid();
    int row = 1;
    while (row < grid->Rows() && grid->TextMatrix(row, 0) != name)
        ++row;
    QCOMPARE(grid->TextMatrix(row, 3), QStringLiteral("2.5"));
    QCOMPARE(landUse->findChild<QLabel *>(QStringLiteral("txtlbl_27"))->text(), QStringLiteral("2.5"));
    landUse->cmdFinished_Click();
    cancel(form);
}

void TestSubAreaLandUse::oneRowForLandUsesMatchedAlike_data()
{
    QTest::addColumn<QByteArray>("localFile"); // empty: none
    QTest::addColumn<QByteArray>("section");   // the opened file's Local Land Use line; empty: none
    QTest::addColumn<QString>("name");         // the name of the row the grid shows for it
    const QByteArray lot7 = "\"Lot 7\",\"45\",\"66\",\"77\",\"83\"\r\n";
    QTest::newRow("in case") << lot7 + "\"LOT 7\",\"40\",\"60\",\"70\",\"80\"\r\n\"\"\r\n" << QByteArray() << "Lot 7";
    QTest::newRow("with blanks") << lot7 + "\"Lot 7" + QByteArray(35, ' ') + "\",\"40\",\"60\",\"70\",\"80\"\r\n\"\"\r\n"
                                 << QByteArray() << "Lot 7";
    // The standard Meadow is 30, 58, 71, 78.
    const QByteArray meadow = QByteArray("meadow").leftJustified(50) + "45.  66.  77.  83.  ";
    QTest::newRow("like a standard one") << QByteArray("\"meadow\",\"45\",\"66\",\"77\",\"83\"\r\n\"\"\r\n")
                                         << QByteArray() << "meadow";
    // On a computer without the local land use, the opened file's own
    // definition is the one its save keeps.
    QTest::newRow("like a standard one, from the opened file alone") << QByteArray() << meadow << "meadow";
    QTest::newRow("from the opened file, the local file lacking it")
        << QByteArray("\"Wet lot\",\"78\",\"85\",\"90\",\"92\"\r\n\"\"\r\n") << meadow << "meadow";
    QTest::newRow("from the opened file and, first, the local file")
        << lot7 << QByteArray("LOT 7").leftJustified(50) + "40.  60.  70.  80.  " << "Lot 7";
}

// Two land uses whose names match alike, both local, a local and a standard
// one, or one the opened file brings: the grid shows one row, with the
// numbers the Local Land Use section gives the name, and the area typed there
// is saved against that definition.
void TestSubAreaLandUse::oneRowForLandUsesMatchedAlike()
{
    QFETCH(QByteArray, localFile);
    QFETCH(QByteArray, section);
    QFETCH(QString, name);
    ProgramFolder folder;
    if (!localFile.isEmpty())
        ProgramFolder::writeBytes(LocalLandUseFile, localFile);
    if (!section.isEmpty())
        ProgramFolder::writeBytes(folder.tmp(SecLocalLandUse), "LOCAL LAND USE:\r\n" + section + "\r\n\r\n");
    const QByteArray header = QByteArray("SUB-AREA:").leftJustified(40);
    const QByteArray main = at({{11, "SA1"}, {21, "R1"}}, 75);
    ProgramFolder::writeBytes(folder.tmp(SecSubArea), file({header, main, ""}));
    QWidget *form = nullptr;
    frmLandUse *landUse = openLandUse(QStringLiteral("SA1"), form);
    QVERIFY(landUse && landUse->isLoaded());
    QStringList matching;
    for (int r = 1; r < landUse->grid()->Rows(); ++r)
        if (landUse->grid()->TextMatrix(r, 0).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            matching << landUse->grid()->TextMatrix(r, 0);
    QCOMPARE(matching, QStringList{name});
    int row = 1;
    while (landUse->grid()->TextMatrix(row, 0) != name)
        ++row;
    QCOMPARE(landUse->grid()->CellColor(row, 0), frmLandUse::LocalGrey);
    typeArea(landUse, name, 3, QStringLiteral("10")); // soil group B
    QCOMPARE(landUse->findChild<QLabel *>(QStringLiteral("txtlbl_28"))->text(), QStringLiteral("66"));
    landUse->cmdFinished_Click();
    activate(form);
    accept(form);
    QCOMPARE(ProgramFolder::readBytes(folder.tmp(SecSubArea)),
             file({header, main, landLine(name.toLatin1(), "B", "10."), ""}));
    QVERIFY(LocalLandUseSection::BuildLocalLandUseSection());
    QCOMPARE(ProgramFolder::readBytes(folder.tmp(SecLocalLandUse)),
             "LOCAL LAND USE:\r\n" + name.toLatin1().leftJustified(50) + "45.  66.  77.  83.  \r\n\r\n");
}

// Two sub-areas whose identifiers differ only in case: what is typed for the
// one shown in the land-use window reaches that one, and the other keeps its
// own row.
void TestSubAreaLandUse::landRowsGoToTheSubAreaShown()
{
    ProgramFolder folder;
    const QByteArray header = QByteArray("SUB-AREA:").leftJustified(40);
    const QByteArray first = at({{11, "Sa1"}, {21, "R1"}}, 75);
    const QByteArray second = at({{11, "SA1"}, {21, "R1"}}, 75);
    const QByteArray impervious = at({{21, "LAND AREA"}, {31, "Impervious"}, {66, "C"}, {71, "7."}}, 80);
    ProgramFolder::writeBytes(folder.tmp(SecSubArea), file({header, first, second, impervious, ""}));
    QWidget *form = open(QStringLiteral("frmSubArea"));
    qobject_cast<frmSubArea *>(form)->cmdSub_Click(0);
    auto *landUse = qobject_cast<frmLandUse *>(Forms::get(QStringLiteral("frmLandUse")));
    QVERIFY(landUse && landUse->isLoaded());
    activate(landUse);
    QCOMPARE(landUse->Cmbinp()->itemText(1), QStringLiteral("Sa1"));
    landUse->Cmbinp()->setCurrentIndex(1);
    landUse->Cmbinp_Click();
    typeArea(landUse, QStringLiteral("Open Space (Good)"), 3, QStringLiteral("2.5"));
    landUse->cmdFinished_Click();
    QVERIFY(!landUse->isLoaded());
    activate(form);
    accept(form);
    QCOMPARE(ProgramFolder::readBytes(folder.tmp(SecSubArea)),
             file({header, first, at({{21, "LAND AREA"}, {31, "Open Space (Good)"}, {66, "B"}, {71, "2.5"}}, 80),
                   second, impervious, ""}));
}

// Two sub-areas sharing an identifier: the window shows the last, and the
// land-use window opens on it and hands back to it.
void TestSubAreaLandUse::landRowsGoToTheNamesakeShown()
{
    ProgramFolder folder;
    const QByteArrayList lines = writeNamesakes(folder);
    QWidget *form = nullptr;
    frmLandUse *landUse = openLandUse(QStringLiteral("SA1"), form);
    QVERIFY(landUse && landUse->isLoaded());
    QCOMPARE(combo(form, 2)->currentText(), QStringLiteral("R2"));
    QCOMPARE(landUse->ShownSubArea(), 1);
    typeArea(landUse, QStringLiteral("Open Space (Good)"), 3, QStringLiteral("2.5"));
    landUse->cmdFinished_Click();
    activate(form);
    accept(form);
    QCOMPARE(ProgramFolder::readBytes(folder.tmp(SecSubArea)),
             file({lines[0], lines[1], lines[2], landLine("Open Space (Good)", "B", "2.5"), ""}));
}

void TestSubAreaLandUse::parcelsOfOneLandUseKeepTheirArea_data()
{
    QTest::addColumn<QByteArrayList>("parcels"); // the areas of Open Space (Good) on B
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("weighted");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArrayList>("written");
    const QByteArray openB10 = landLine("Open Space (Good)", "B", "10.");
    const QByteArray openB5 = landLine("Open Space (Good)", "B", "5.");
    const QByteArray woodsC3 = landLine("Woods (Good)", "C", "3.");
    const QByteArray woodsC4 = landLine("Woods (Good)", "C", "4.");
    const QByteArrayList tenAndFive{"10.", "5."};
    // Nothing typed: the lines stay as the file held them.
    QTest::newRow("nothing changed") << tenAndFive << "15" << "18" << "62.5" // (15 * 61 + 3 * 70) / 18
                                     << QString() << 0 << QString() << QByteArrayList{openB10, woodsC3, openB5};
    // Another cell edited: the parcels go back as they were, in grid order.
    QTest::newRow("another cell edited") << tenAndFive << "15" << "18" << "62.5" << QStringLiteral("Woods (Good)") << 5
                                         << QStringLiteral("4") << QByteArrayList{openB10, openB5, woodsC4};
    // Their own cell edited: it holds what was typed.
    QTest::newRow("their cell edited") << tenAndFive << "15" << "18" << "62.5" << QStringLiteral("Open Space (Good)")
                                       << 3 << QStringLiteral("12")
                                       << QByteArrayList{landLine("Open Space (Good)", "B", "12."), woodsC3};
    // Areas with exponents: the cell and the totals count them whole.
    QTest::newRow("exponent, tenths") << QByteArrayList{"5.E-1", "1."} << "1.5" << "4.5" << "67" << QString() << 0
                                      << QString()
                                      << QByteArrayList{landLine("Open Space (Good)", "B", "5.E-1"), woodsC3,
                                                        landLine("Open Space (Good)", "B", "1.")};
    QTest::newRow("exponent, thousandths")
        << QByteArrayList{"1.E-3", "1.E-3"} << "0.002" << "3.002" << "70" << QStringLiteral("Woods (Good)") << 5
        << QStringLiteral("4")
        << QByteArrayList{landLine("Open Space (Good)", "B", "1.E-3"), landLine("Open Space (Good)", "B", "1.E-3"),
                          woodsC4};
    QTest::newRow("exponent, third decimal")
        << QByteArrayList{"1.25E-1", "1."} << "1.125" << "4.125" << "67.5" << QString() << 0 << QString()
        << QByteArrayList{landLine("Open Space (Good)", "B", "1.25E-1"), woodsC3,
                          landLine("Open Space (Good)", "B", "1.")};
    // A sum longer than an area is typed: a letter there types nothing and
    // leaves the parcels as they were.
    QTest::newRow("long sum, a letter in its cell")
        << QByteArrayList{"1500.25", ".000125"} << "1500.250125" << "1503.25012" << "61"
        << QStringLiteral("Open Space (Good)") << 3 << QStringLiteral("x")
        << QByteArrayList{landLine("Open Space (Good)", "B", "1500.25"), woodsC3,
                          landLine("Open Space (Good)", "B", ".000125")};
    QTest::newRow("long sum with an exponent, a letter in its cell")
        << QByteArrayList{"1.E10", "1."} << "10000000001" << "10000000004" << "61"
        << QStringLiteral("Open Space (Good)") << 3 << QStringLiteral("x")
        << QByteArrayList{landLine("Open Space (Good)", "B", "1.E10"), woodsC3, landLine("Open Space (Good)", "B", "1.")};
}

// Two LAND AREA lines of one land use on one soil group: their cell shows
// the sum, the totals count both, and an edit anywhere keeps their area.
void TestSubAreaLandUse::parcelsOfOneLandUseKeepTheirArea()
{
    QFETCH(QByteArrayList, parcels);
    QFETCH(QString, cell);
    QFETCH(QString, total);
    QFETCH(QString, weighted);
    QFETCH(QString, name);
    QFETCH(int, col);
    QFETCH(QString, typed);
    QFETCH(QByteArrayList, written);
    ProgramFolder folder;
    const QByteArray header = QByteArray("SUB-AREA:").leftJustified(40);
    const QByteArray main = at({{11, "SA1"}, {21, "R1"}}, 75);
    const QByteArray stored =
        file({header, main, landLine("Open Space (Good)", "B", parcels.at(0)), landLine("Woods (Good)", "C", "3."),
              landLine("Open Space (Good)", "B", parcels.at(1)), ""});
    ProgramFolder::writeBytes(folder.tmp(SecSubArea), stored);
    QWidget *form = nullptr;
    frmLandUse *landUse = openLandUse(QStringLiteral("SA1"), form);
    QVERIFY(landUse && landUse->isLoaded());
    FlexGrid *grid = landUse->grid();
    for (int r = 1; r < grid->Rows(); ++r)
        if (grid->TextMatrix(r, 0) == QLatin1String("Open Space (Good)"))
            QCOMPARE(grid->TextMatrix(r, 3), cell);
    QCOMPARE(landUse->findChild<QLabel *>(QStringLiteral("txtlbl_27"))->text(), total);
    QCOMPARE(landUse->findChild<QLabel *>(QStringLiteral("txtlbl_28"))->text(), weighted);
    if (!typed.isEmpty())
        typeArea(landUse, name, col, typed);
    landUse->cmdFinished_Click();
    QVERIFY(!landUse->isLoaded());
    activate(form);
    accept(form);
    QByteArrayList lines{header, main};
    lines << written << QByteArray();
    QCOMPARE(ProgramFolder::readBytes(folder.tmp(SecSubArea)), lines.join("\r\n") + "\r\n");
}

QTEST_MAIN(TestSubAreaLandUse)
#include "tst_subarea_landuse.moc"
