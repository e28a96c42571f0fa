#include "ProgramFolder.h"

#include "core/QvForm.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

// A window that counts its loads and keeps one member across openings.
class frmProbe : public QvForm
{
    Q_OBJECT
public:
    int loads = 0;
    int kept = 0;
    QLineEdit *box = nullptr;

protected:
    void buildControls(QWidget *central) override
    {
        box = new QLineEdit(central);
        box->setObjectName(QStringLiteral("txtinp_1"));
    }
    void Form_Load() override
    {
        ++loads;
        setWindowTitle(QStringLiteral("Probe"));
    }
};
QV_REGISTER_FORM(frmProbe)

class TestForms : public QObject
{
    Q_OBJECT
private slots:
    void showFormLoadsOnce();
    void unloadDiscardsControlsKeepsMembers();
    void everyNamedWindowIsBuilt();
    void enteredTextKeepsOneLine_data();
    void enteredTextKeepsOneLine();
    void textOfTheWindowLeftAsItIs();
};

void TestForms::showFormLoadsOnce()
{
    auto *frm = Forms::instance<frmProbe>();
    QVERIFY(frm);
    QCOMPARE(Forms::get(QStringLiteral("frmProbe")), frm);
    Globsubs::ShowForm(frm);
    frm->move(200, 150);
    frm->showMinimized();
    Globsubs::ShowForm(QStringLiteral("frmProbe"));
    QCOMPARE(frm->loads, 1);
    QVERIFY(frm->isVisible());
    QVERIFY(!frm->isMinimized());
    QCOMPARE(frm->pos(), QPoint(0, 0));
    frm->unload();
}

void TestForms::unloadDiscardsControlsKeepsMembers()
{
    auto *frm = Forms::instance<frmProbe>();
    Globsubs::ShowForm(frm);
    frm->kept = 7;
    frm->findChild<QLineEdit *>(QStringLiteral("txtinp_1"))->setText(QStringLiteral("typed"));
    frm->close();
    QVERIFY(!frm->isLoaded());
    Globsubs::ShowForm(frm);
    QCOMPARE(frm->findChild<QLineEdit *>(QStringLiteral("txtinp_1"))->text(), QString());
    QCOMPARE(frm->kept, 7);
    frm->unload();
}

void TestForms::everyNamedWindowIsBuilt()
{
    QVERIFY(!Forms::get(QStringLiteral("frmNothing")));
    // Every window the section list, the menus and the buttons open by name.
    for (const char *name : {"frmAlternate", "frmDimHyd", "frmDurInc", "frmGlobal", "frmInpHyd", "frmRainDist",
                             "frmXsect", "frmReaches", "frmStorm", "frmStruct", "frmSubArea", "frmTimeA", "frmQV31",
                             "frmVerification", "frmLocalLanduse", "frmLocalSoil", "frmGraphicsOutput",
                             "frmTopoModel", "frmFileDisp", "frmMain", "frmTc", "frmLandUse", "frmIO_Plots",
                             "frmGettingStarted", "frmHelpFac", "frmOverview"})
        QVERIFY2(Forms::isRegistered(QLatin1String(name)), name);
}

void TestForms::enteredTextKeepsOneLine_data()
{
    QTest::addColumn<QString>("held");
    QTest::addColumn<int>("from"); // the selection the text replaces: from, length
    QTest::addColumn<int>("length");
    // "keys" (Ctrl+V), "menu" (the context menu's Paste), "insert" (as a drop
    // does), "type" (a key that types the text)
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("cursor");
    QTest::newRow("spreadsheet cells") << "" << 0 << 0 << "keys" << "12.5\t13.0\r\n14.0\r\n" << "12.5 13.0" << 9;
    QTest::newRow("title from a mail") << "" << 0 << 0 << "menu" << "Second title\r\n" << "Second title" << 12;
    QTest::newRow("lone CR") << "" << 0 << 0 << "keys" << "A\rB" << "A" << 1;
    QTest::newRow("LF alone, dropped") << "" << 0 << 0 << "insert" << "x\ny" << "x" << 1;
    QTest::newRow("into the middle") << "abcd" << 2 << 0 << "keys" << "X\tY\r\nZ" << "abX Ycd" << 5;
    QTest::newRow("over a selection") << "abcd" << 1 << 2 << "menu" << "1\n2" << "a1d" << 2;
    QTest::newRow("other control characters") << "" << 0 << 0 << "keys" << QString::fromLatin1("a\x07" "b\x1b" "c\x7f" "d\x85" "e")
                                              << "a b c d e" << 9;
    QTest::newRow("line end first") << "ab" << 2 << 0 << "keys" << "\r\nlater" << "ab" << 2;
    // A record holds Latin-1 alone: any other character is the "?" it would be written as.
    QTest::newRow("euro sign and typographic quotes, dash")
        << "" << 0 << 0 << "keys" << u"\u201CFee\u201D \u2013 5 \u20AC"_s << "?Fee? ? 5 ?" << 11;
    QTest::newRow("euro sign typed") << "5 " << 2 << 0 << "type" << u"\u20AC"_s << "5 ?" << 3;
    QTest::newRow("one character beyond 16 bits") << "" << 0 << 0 << "insert" << u"a\U0001F600b"_s << "a?b" << 3;
    QTest::newRow("a letter and its accent") << "" << 0 << 0 << "keys" << u"Cafe\u0301"_s << u"Caf\u00E9"_s << 4;
    QTest::newRow("Latin-1 kept") << "" << 0 << 0 << "menu" << u"Z\u00FCrich\t\u00BD"_s << u"Z\u00FCrich \u00BD"_s << 8;
}

// Whatever way text is entered at once, a box keeps its first line and takes
// a tab or any other control character as a blank, where it went in.
void TestForms::enteredTextKeepsOneLine()
{
    QFETCH(QString, held);
    QFETCH(int, from);
    QFETCH(int, length);
    QFETCH(QString, how);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(int, cursor);
    auto *frm = Forms::instance<frmProbe>();
    Globsubs::ShowForm(frm);
    QLineEdit *box = frm->box;
    box->setText(held);
    box->setFocus();
    box->setSelection(from, length);
    if (how == QLatin1String("insert")) {
        box->insert(text);
    } else if (how == QLatin1String("type")) {
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, text, Qt::NoModifier);
    } else {
        QGuiApplication::clipboard()->setText(text);
        if (how == QLatin1String("keys"))
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        else
            box->paste();
    }
    QCOMPARE(box->text(), shown);
    QCOMPARE(box->cursorPosition(), cursor);
    frm->unload();
}

// A value read from a file is the window's to show as it stands; a key
// typed after it adds only itself.
void TestForms::textOfTheWindowLeftAsItIs()
{
    auto *frm = Forms::instance<frmProbe>();
    Globsubs::ShowForm(frm);
    QLineEdit *box = frm->box;
    box->setText(QStringLiteral("A\tB"));
    box->setFocus();
    box->end(false);
    QTest::keyClicks(box, QStringLiteral("C"));
    QCOMPARE(box->text(), QStringLiteral("A\tBC"));
    frm->unload();
}

QTEST_MAIN(TestForms)
#include "tst_forms.moc"
