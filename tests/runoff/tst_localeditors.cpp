// The editors of the local land-use file and the local soil file.
#include "../setup/EntryDriver.h"
#include "DialogScript.h"

#include "core/Help_Stuff.h"
#include "core/logic/Editglob.h"
#include "core/logic/TextFile.h"
#include "sections/runoff/frmLocalLanduse.h"
#include "sections/runoff/frmLocalSoil.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QScopeGuard>
#include <QTest>

#include <sys/stat.h>

using namespace EntryDriver;
using namespace Editglob;
using Dialogs::Answer;

namespace {

QComboBox *combo(QWidget *form) { return control<QComboBox>(form, QStringLiteral("Cmbinp_1")); }

// Types `id` into the identifier combo in place of its text and leaves it with Tab.
void chooseId(QWidget *form, const QString &id)
{
    combo(form)->setFocus(Qt::MouseFocusReason);
    combo(form)->clearEditText();
    QTest::keyClicks(combo(form), id);
    QTest::keyClick(combo(form), Qt::Key_Tab);
}

// Types the curve numbers into boxes 2 to 5, each left with Tab.
void typeCurveNumbers(QWidget *form, const QStringList &cns)
{
    for (int i = 0; i < cns.size(); ++i) {
        retype(form, i + 2, cns[i]);
        tab(form, i + 2);
    }
}

QStringList listed(QComboBox *c)
{
    QStringList items;
    for (int i = 0; i < c->count(); ++i)
        items << c->itemText(i);
    return items;
}

} // namespace

class TestLocalEditors : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void cleanupTestCase() { deleteWindows(); }

    void landUseLoadsAndWritesKeptRecords();
    void landUseNewAndChosenRecords();
    void landUseNameMeansItsFirstRecord_data();
    void landUseNameMeansItsFirstRecord();
    void landUseRefusesNames_data();
    void landUseRefusesNames();
    void landUseKeepsRecordsAsHeld_data();
    void landUseKeepsRecordsAsHeld();
    void landUseTypedCurveNumberKeepsItsWidth();
    void landUseCurveNumberChecks();
    void landUseOrderAfterNeighbourChanged_data();
    void landUseOrderAfterNeighbourChanged();
    void landUseDelete();
    void landUseWriteFailureKeepsWindow();
    void landUseFolderTakesNoNewFile();
    void landUseHelp();
    void landUseChangedRecordKeepsItemsPastIt();

    void soilLoadsAndWrites();
    void soilStoresChecksBeforeNewIdentifier();
    void soilDeleteAndRefusal();
    void soilKeepsNameWithQuote();
    void soilWriteFailureKeepsWindow();
    void soilChangedRecordKeepsItemsPastIt();
    void soilOnTwoLines_data();
    void soilOnTwoLines();

    void acceptKeepsHandWrittenFile_data();
    void acceptKeepsHandWrittenFile();
    void unreadableFileIsNotWrittenOver_data();
    void unreadableFileIsNotWrittenOver();
    void acceptAsksBeforeReplacingAnotherProgramsChange_data();
    void acceptAsksBeforeReplacingAnotherProgramsChange();

private:
    ProgramFolder *folder_ = nullptr;
    DialogScript *script_ = nullptr;
};

void TestLocalEditors::init()
{
    folder_ = new ProgramFolder;
    script_ = new DialogScript;
}

void TestLocalEditors::cleanup()
{
    QVERIFY2(!script_->unexpected(), "a dialog nobody expected");
    QCOMPARE(script_->pending(), 0);
    delete script_;
    delete folder_;
}

void TestLocalEditors::landUseLoadsAndWritesKeptRecords()
{
    ProgramFolder::writeBytes(LocalLandUseFile, "\"Orchard, irrigated\",\"45\",\"66\",\"77\",\"83\"\r\n"
                                                "\"Too low\",\"25\",\"\",\"\",\"\"\r\n"
                                                "\"Orchard, irrigated\",\"46\",\"\",\"\",\"\"\r\n"
                                                "\"Merged\",\"78.\",\"85.\",\"90.\",\"150\"\r\n\"\"\r\n");
    script_->answer(Answer::OK); // two land uses of one name
    QWidget *form = open(QStringLiteral("frmLocalLanduse"));
    QCOMPARE(form->windowTitle(), QStringLiteral("Local Land Use   Current File - ") + LocalLandUseFile);
    QCOMPARE(listed(combo(form)), (QStringList{"Orchard, irrigated", "Too low", "Merged"}));
    QVERIFY(combo(form)->currentText().isEmpty());
    // Of two equal identifiers the first is shown, as the grid and the
    // section take it.
    chooseId(form, QStringLiteral("Orchard, irrigated"));
    QCOMPARE(box(form, 2)->text(), QStringLiteral("45"));
    QCOMPARE(box(form, 3)->text(), QStringLiteral("66"));
    // Something typed: the file is written, with the records it keeps.
    retype(form, 3, QStringLiteral("67"));
    tab(form, 3);
    accept(form);
    QVERIFY(!Forms::get(QStringLiteral("frmLocalLanduse"))->isLoaded());
    QCOMPARE(ProgramFolder::readBytes(LocalLandUseFile),
             QByteArray("\"Orchard, irrigated\",\"45\",\"67\",\"77\",\"83\"\r\n"
                        "\"Orchard, irrigated\",\"46\",\"\",\"\",\"\"\r\n"
                        "\"Merged\",\"78.\",\"85.\",\"90.\",\"150\"\r\n\"\"\r\n"));

    // No file and nothing typed: none is made.
    QFile::remove(LocalLandUseFile);
    accept(open(QStringLiteral("frmLocalLanduse")));
    QVERIFY(!QFile::exists(LocalLandUseFile));
}

void TestLocalEditors::landUseNewAndChosenRecords()
{
    ProgramFolder::writeBytes(LocalLandUseFile, "\"Orchard\",\"45\",\"66\",\"77\",\"83\"\r\n\"\"\r\n");
    QWidget *form = open(QStringLiteral("frmLocalLanduse"));
    chooseId(form, QStringLiteral("Orchard"));
    QCOMPARE(focused(), box(form, 2));
    typeCurveNumbers(form, {"50", "70"});
    // A name differing in case or blanks is the same land use, with the edits.
    chooseId(form, QStringLiteral("  orchard "));
    QCOMPARE(box(form, 2)->text(), QStringLiteral("50"));
    QCOMPARE(box(form, 3)->text(), QStringLiteral("70"));
    QCOMPARE(color(form, 2), Colors::White);
    typeCurveNumbers(form, {"50", "71"});
    chooseId(form, QStringLiteral("Gravel, wet"));
    typeCurveNumbers(form, {"76", "85", "89", "91"});
    QCOMPARE(listed(combo(form)), (QStringList{"Orchard", "Gravel, wet"}));
    accept(form);
    QCOMPARE(ProgramFolder::readBytes(LocalLandUseFile),
             QByteArray("\"Orchard\",\"50\",\"71\",\"77\",\"83\"\r\n"
                        "\"Gravel, wet\",\"76\",\"85\",\"89\",\"91\"\r\n\"\"\r\n"));
}

// Two land uses whose names match alike: the window lists the name once and
// shows and edits the first, the one the land-use grid and the section use;
// the other stays as the file held it.
void TestLocalEditors::landUseNameMeansItsFirstRecord_data()
{
    QTest::addColumn<QByteArray>("second"); // the line after "Lot 7"
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("secondName"); // as the messages name it
    QTest::newRow("other case") << QByteArray("\"LOT 7\",\"40\",\"60\",\"70\",\"80\"") << "LOT 7" << "LOT 7";
    QTest::newRow("blanks after the name")
        << "\"Lot 7" + QByteArray(35, ' ') + "\",\"40\",\"60\",\"70\",\"80\"" << "Lot 7"
        << "Lot 7" + QString(35, QLatin1Char(' '));
}

// A name means the first land use it matches, and the window says that
// another matches it: at its opening, and when the first is deleted, naming
// both, so that no area changes its numbers without a word.
void TestLocalEditors::landUseNameMeansItsFirstRecord()
{
    QFETCH(QByteArray, second);
    QFETCH(QString, typed);
    QFETCH(QString, secondName);
    const QByteArray lot7("\"Lot 7\",\"45\",\"66\",\"77\",\"83\"\r\n");
    ProgramFolder::writeBytes(LocalLandUseFile, lot7 + second + "\r\n\"\"\r\n");
    const QString both = QStringLiteral("\n\"Lot 7\" 45 66 77 83, then \"") + secondName + QStringLiteral("\" 40 60 70 80");
    script_->answer(Answer::OK);
    QWidget *form = open(QStringLiteral("frmLocalLanduse"));
    QCOMPARE(script_->messages().size(), 1);
    QVERIFY2(script_->messages().last().endsWith(both), qPrintable(script_->messages().last()));
    QVERIFY(script_->messages().last().contains(LocalLandUseFile));
    QCOMPARE(listed(combo(form)), QStringList{"Lot 7"});
    chooseId(form, typed);
    QCOMPARE(combo(form)->count(), 1);
    for (int i = 2; i <= 5; ++i)
        QCOMPARE(box(form, i)->text(), (QStringList{"45", "66", "77", "83"}[i - 2]));
    retype(form, 3, QStringLiteral("67"));
    tab(form, 3);
    accept(form);
    QCOMPARE(ProgramFolder::readBytes(LocalLandUseFile),
             "\"Lot 7\",\"45\",\"67\",\"77\",\"83\"\r\n" + second + "\r\n\"\"\r\n");

    // Deleted, the first hands the name to the second, with a word.
    script_->answer(Answer::OK);
    form = open(QStringLiteral("frmLocalLanduse"));
    chooseId(form, typed);
    script_->answer(Answer::Yes).answer(Answer::OK);
    click(button(form, "cmdDelCur"));
    QCOMPARE(script_->messages().last(),
             QStringLiteral("\"Lot 7\" 45 67 77 83 is deleted. The name now means the next land use it matches, \"")
                 + secondName + QStringLiteral("\" 40 60 70 80: areas named Lot 7 are weighed with its curve numbers."));
    chooseId(form, typed);
    QCOMPARE(box(form, 3)->text(), QStringLiteral("60"));
    accept(form);
    QCOMPARE(ProgramFolder::readBytes(LocalLandUseFile), second + "\r\n\"\"\r\n");
}

void TestLocalEditors::landUseRefusesNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("double quote") << "Lot \"B\"";
    QTest::newRow("36 characters") << QString(36, QLatin1Char('x'));
}

void TestLocalEditors::landUseRefusesNames()
{
    QFETCH(QString, name);
    QWidget *form = open(QStringLiteral("frmLocalLanduse"));
    script_->answer(Answer::OK);
    chooseId(form, name);
    QCOMPARE(script_->asked().size(), 1);
    QCOMPARE(color(form, 1), Colors::Red);
    QCOMPARE(combo(form)->count(), 0);
    QCOMPARE(focused(), combo(form));
    // 35 characters fit.
    chooseId(form, QString(35, QLatin1Char('y')));
    typeCurveNumbers(form, {"60"});
    accept(form);
    QCOMPARE(ProgramFolder::readBytes(LocalLandUseFile),
             "\"" + QByteArray(35, 'y') + "\",\"60\",\"\",\"\",\"\"\r\n\"\"\r\n");
}

// A record the file holds is shown whole, and passed through it is written
// back as the file held it, whatever a name or a curve number typed here
// may be.
void TestLocalEditors::landUseKeepsRecordsAsHeld_data()
{
    QTest::addColumn<QByteArray>("record"); // the line as the file holds it
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("quote in the name")
        << QByteArray("Lot 5\" wide,40,60,70,80") << "Lot 5\" wide" << QStringList{"40", "60", "70", "80"}
        << QByteArray("Lot 5\" wide,40,60,70,80");
    // A name typed with a quote and a comma reads as two items: the line
    // holds one more than a land use, and keeps it.
    QTest::newRow("items past the record")
        << QByteArray("Lot 6\", wide,40,60,70,80") << "Lot 6\"" << QStringList{"wide", "40", "60", "70"}
        << QByteArray("Lot 6\", wide,40,60,70,80");
    QTest::newRow("trailing comma") << QByteArray("\"Lot\",40,60,70,80,") << "Lot"
                                    << QStringList{"40", "60", "70", "80"} << QByteArray("\"Lot\",40,60,70,80,");
    QTest::newRow("short record") << QByteArray("Lot,61,,75") << "Lot" << QStringList{"61", "", "75", ""}
                                  << QByteArray("Lot,61,,75");
    const QByteArray longName(40, 'x');
    QTest::newRow("name longer than one typed")
        << "\"" + longName + "\",\"60\",\"\",\"\",\"\"" << QString::fromLatin1(longName)
        << QStringList{"60", "", "", ""} << "\"" + longName + "\",\"60\",\"\",\"\",\"\"";
    QTest::newRow("curve numbers longer than one typed")
        << QByteArray("\"Lot\",\"77.125\",\"80.5\",\"70\",\"60\"") << "Lot"
        << QStringList{"77.125", "80.5", "70", "60"} << QByteArray("\"Lot\",\"77.125\",\"80.5\",\"70\",\"60\"");
    QTest::newRow("curve number with an exponent")
        << QByteArray("\"Lot\",\"7.25E1\",\"\",\"\",\"\"") << "Lot" << QStringList{"7.25E1", "", "", ""}
        << QByteArray("\"Lot\",\"7.25E1\",\"\",\"\",\"\"");
}

void TestLocalEditors::landUseKeepsRecordsAsHeld()
{
    QFETCH(QByteArray, record);
    QFETCH(QString, name);
    QFETCH(QStringList, shown);
    QFETCH(QByteArray, written);
    ProgramFolder::writeBytes(LocalLandUseFile, record + "\r\n\"\"\r\n");
    QWidget *form = open(QStringLiteral("frmLocalLanduse"));
    chooseId(form, name); // no message: cleanup fails on one
    QCOMPARE(color(form, 1), Colors::White);
    for (int i = 2; i <= 5; ++i) {
        QCOMPARE(box(form, i)->text(), shown[i - 2]);
        QCOMPARE(color(form, i), Colors::White);
        tab(form, i);
        QCOMPARE(color(form, i), Colors::White);
    }
    accept(form);
    QVERIFY(!Forms::get(QStringLiteral("frmLocalLanduse"))->isLoaded());
    QCOMPARE(ProgramFolder::readBytes(LocalLandUseFile), written + "\r\n\"\"\r\n");
}

// A curve number longer than one typed can be shortened; what is typed or
// pasted keeps the width of one typed, unless erasing alone could make it
// from the value shown.
void TestLocalEditors::landUseTypedCurveNumberKeepsItsWidth()
{
    ProgramFolder::writeBytes(LocalLandUseFile, "\"Lot\",\"77.125\",\"\",\"\",\"\"\r\n\"\"\r\n");
    QWidget *form = open(QStringLiteral("frmLocalLanduse"));
    chooseId(form, QStringLiteral("Lot"));
    QLineEdit *cn = box(form, 2);
    QCOMPARE(focused(), cn);
    QTest::keyClick(cn, Qt::Key_End);
    QTest::keyClick(cn, Qt::Key_9);
    QCOMPARE(cn->text(), QStringLiteral("77.125"));
    cn->setSelection(3, 3);
    cn->insert(QStringLiteral("999"));
    QCOMPARE(cn->text(), QStringLiteral("77.125"));
    QTest::keyClick(cn, Qt::Key_Home);
    QTest::keyClick(cn, Qt::Key_Delete);
    QCOMPARE(cn->text(), QStringLiteral("7.125"));
    QTest::keyClick(cn, Qt::Key_End);
    QTest::keyClick(cn, Qt::Key_9);
    QCOMPARE(cn->text(), QStringLiteral("7.125"));
    cn->selectAll();
    QTest::keyClicks(cn, QStringLiteral("80.1259"));
    QCOMPARE(cn->text(), QStringLiteral("80.12"));
    // Another land use: its boxes take five characters.
    chooseId(form, QStringLiteral("Other"));
    retype(form, 2, QStringLiteral("77.125"));
    QCOMPARE(cn->text(), QStringLiteral("77.12"));
    tab(form, 2);
    accept(form);
    QCOMPARE(ProgramFolder::readBytes(LocalLandUseFile),
             QByteArray("\"Lot\",\"80.12\",\"\",\"\",\"\"\r\n\"Other\",\"77.12\",\"\",\"\",\"\"\r\n\"\"\r\n"));
}

void TestLocalEditors::landUseCurveNumberChecks()
{
    QWidget *form = open(QStringLiteral("frmLocalLanduse"));
    chooseId(form, QStringLiteral("Lot"));
    for (const char *bad : {"29", "101", "7x"}) {
        retype(form, 2, QString::fromLatin1(bad));
        enter(form, 2);
        QCOMPARE(color(form, 2), Colors::Red);
        QCOMPARE(focused(), box(form, 2));
    }
    // A curve number that passes turns back to white, not to a colour of its own.
    typeCurveNumbers(form, {"70"});
    QCOMPARE(color(form, 2), Colors::White);
    retype(form, 3, QStringLiteral("65"));
    enter(form, 3);
    QCOMPARE(color(form, 3), Colors::Red);
    QCOMPARE(focused(), box(form, 3));
    // Left by the mouse it is checked too, and the focus goes on.
    retype(form, 3, QStringLiteral("60"));
    box(form, 4)->setFocus(Qt::MouseFocusReason);
    QCOMPARE(color(form, 3), Colors::Red);
    QCOMPARE(focused(), box(form, 4));

    // Accept refuses a failed curve number, also when another land use is shown.
    chooseId(form, QStringLiteral("Other"));
    typeCurveNumbers(form, {"50"});
    script_->answer(Answer::OK);
    accept(form);
    QVERIFY(form->isVisible());
    QCOMPARE(script_->messages().last(),
             QStringLiteral("Local Land Use Lot - Curve Number \"B\": \"60\" is not a valid value."));
    QCOMPARE(combo(form)->currentText(), QStringLiteral("Lot"));
    QCOMPARE(box(form, 3)->text(), QStringLiteral("60"));
    QCOMPARE(color(form, 3), Colors::Red);
    QCOMPARE(focused(), box(form, 3));
    retype(form, 3, QStringLiteral("75"));
    tab(form, 3);
    accept(form);
    QCOMPARE(ProgramFolder::readBytes(LocalLandUseFile),
             QByteArray("\"Lot\",\"70\",\"75\",\"\",\"\"\r\n\"Other\",\"50\",\"\",\"\",\"\"\r\n\"\"\r\n"));
}

// A value kept as the file held it is checked again against a neighbour
// that changed: the order rule holds for the pair, not for one value.
void TestLocalEditors::landUseOrderAfterNeighbourChanged_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("A raised above B") << QByteArray("\"Lot\",\"50\",\"60\",\"\",\"\"") << 0 << "70"
                                      << "Curve Number \"B\": \"60\"";
    QTest::newRow("B raised above C") << QByteArray("\"Lot\",\"50\",\"60\",\"65\",\"\"") << 1 << "70"
                                      << "Curve Number \"C\": \"65\"";
    QTest::newRow("A lowered") << QByteArray("\"Lot\",\"50\",\"60\",\"\",\"\"") << 0 << "40" << QString();
    QTest::newRow("pair out of order as read, other group typed")
        << QByteArray("\"Lot\",\"70\",\"60\",\"\",\"\"") << 2 << "80" << QString();
    QTest::newRow("B out of range as read, still above A")
        << QByteArray("\"Lot\",\"50\",\"150\",\"\",\"\"") << 0 << "60" << QString();
}

void TestLocalEditors::landUseOrderAfterNeighbourChanged()
{
    QFETCH(QByteArray, stored);
    QFETCH(int, group);
    QFETCH(QString, typed);
    QFETCH(QString, refusal);
    ProgramFolder::writeBytes(LocalLandUseFile, stored + "\r\n\"\"\r\n");
    QWidget *form = open(QStringLiteral("frmLocalLanduse"));
    chooseId(form, QStringLiteral("Lot"));
    retype(form, group + 2, typed);
    tab(form, group + 2);
    // The neighbour, left by Tab as the file held it.
    tab(form, group + 3);
    if (refusal.isEmpty()) {
        QCOMPARE(color(form, group + 3), Colors::White);
        accept(form);
        QVERIFY(!form->isVisible());
        return;
    }
    QCOMPARE(color(form, group + 3), Colors::Red);
    QCOMPARE(focused(), box(form, group + 3));
    box(form, 2)->setFocus(Qt::MouseFocusReason);
    script_->answer(Answer::OK);
    accept(form);
    QVERIFY(form->isVisible());
    QCOMPARE(script_->messages().last(),
             QStringLiteral("Local Land Use Lot - ") + refusal + QStringLiteral(" is not a valid value."));
    QCOMPARE(ProgramFolder::readBytes(LocalLandUseFile), stored + "\r\n\"\"\r\n");
}

void TestLocalEditors::landUseDelete()
{
    // A line naming no land use stays where it stood, though the land use
    // after which it stood is gone.
    ProgramFolder::writeBytes(LocalLandUseFile, "\"Orchard\",\"45\",\"\",\"\",\"\"\r\n\"\",\"stray\"\r\n"
                                                "\"Lot\",\"76\",\"\",\"\",\"\"\r\n\"\"\r\n");
    QWidget *form = open(QStringLiteral("frmLocalLanduse"));
    chooseId(form, QStringLiteral("Orchard"));
    script_->answer(Answer::No).answer(Answer::Yes);
    click(button(form, "cmdDelCur"));
    QCOMPARE(box(form, 2)->text(), QStringLiteral("45"));
    click(button(form, "cmdDelCur"));
    QCOMPARE(script_->asked()[1].text, QStringLiteral("Delete Current Local Land Use Data ?"));
    QCOMPARE(script_->asked()[1].title, QStringLiteral("Local Land Use"));
    QCOMPARE(listed(combo(form)), QStringList{"Lot"});
    QCOMPARE(box(form, 2)->text(), QString());
    QCOMPARE(focused(), combo(form));
    accept(form);
    QCOMPARE(ProgramFolder::readBytes(LocalLandUseFile),
             QByteArray("\"\",\"stray\"\r\n\"Lot\",\"76\",\"\",\"\",\"\"\r\n\"\"\r\n"));
}

void TestLocalEditors::landUseWriteFailureKeepsWindow()
{
    QVERIFY(QDir().mkpath(LocalLandUseFile)); // a folder where the file should be
    QWidget *form = open(QStringLiteral("frmLocalLanduse"));
    chooseId(form, QStringLiteral("Lot"));
    typeCurveNumbers(form, {"60"});
    script_->answer(Answer::OK);
    accept(form);
    QVERIFY(script_->messages().last().contains(LocalLandUseFile));
    QVERIFY(Forms::get(QStringLiteral("frmLocalLanduse"))->isLoaded());
    QCOMPARE(combo(form)->currentText(), QStringLiteral("Lot"));
    QCOMPARE(box(form, 2)->text(), QStringLiteral("60"));
}

// The program folder takes no new file: Accept names it and, as the user
// agrees, writes the file where it stands, which stays the same file.
void TestLocalEditors::landUseFolderTakesNoNewFile()
{
    ProgramFolder::writeBytes(LocalLandUseFile, "\"Orchard\",\"45\",\"66\",\"77\",\"83\"\r\n\"\"\r\n");
    struct stat before {};
    QCOMPARE(::stat(QFile::encodeName(LocalLandUseFile).constData(), &before), 0);
    const auto hook = TextFile::setAccessHook([](const QString &, TextFile::Access access) {
        return access == TextFile::Access::NewBeside ? QStringLiteral("Permission denied") : QString();
    });
    const auto restore = qScopeGuard([&] { TextFile::setAccessHook(hook); });
    QWidget *form = open(QStringLiteral("frmLocalLanduse"));
    chooseId(form, QStringLiteral("Lot"));
    typeCurveNumbers(form, {"60"});
    script_->answer(Answer::Yes);
    accept(form);
    QVERIFY(script_->messages().first().contains(QStringLiteral("No new file can be made in the folder ")
                                                 + QFileInfo(LocalLandUseFile).canonicalPath()));
    QCOMPARE(script_->asked().first().defaultButton, std::optional<Answer>(Answer::No));
    QVERIFY(!Forms::get(QStringLiteral("frmLocalLanduse"))->isLoaded());
    QVERIFY(ProgramFolder::readBytes(LocalLandUseFile).contains("\"Lot\",\"60\""));
    struct stat after {};
    QCOMPARE(::stat(QFile::encodeName(LocalLandUseFile).constData(), &after), 0);
    QCOMPARE(after.st_ino, before.st_ino);
}

void TestLocalEditors::landUseHelp()
{
    ProgramFolder::writeBytes(HelpListFile, "LL|Local - heading|||\r\nLL 2|Curve Number \"A\" - group A.|30 to 100||\r\n");
    QWidget *form = open(QStringLiteral("frmLocalLanduse"));
    auto *help = control<QPlainTextEdit>(form, QStringLiteral("txtHelp"));
    QTest::mouseClick(label(form, QStringLiteral("lblHeader")), Qt::LeftButton);
    QVERIFY(!help->isVisible());
    QTest::mouseClick(label(form, QStringLiteral("lblInput_2")), Qt::LeftButton);
    QVERIFY(help->isVisible());
    QVERIFY(help->toPlainText().contains(QStringLiteral("group A.")));
    cancel(form);
}

// Items a line holds past its land use are not the window's: changed, the
// land use is written with them.
void TestLocalEditors::landUseChangedRecordKeepsItemsPastIt()
{
    ProgramFolder::writeBytes(LocalLandUseFile, "Lot 6\", wide,40,60,70,80\r\n\"\"\r\n");
    QWidget *form = open(QStringLiteral("frmLocalLanduse"));
    chooseId(form, QStringLiteral("Lot 6\""));
    retype(form, 5, QStringLiteral("75"));
    tab(form, 5);
    accept(form);
    QCOMPARE(ProgramFolder::readBytes(LocalLandUseFile),
             QByteArray("Lot 6\",\"wide\",\"40\",\"60\",\"75\",\"80\"\r\n\"\"\r\n"));
}

void TestLocalEditors::soilLoadsAndWrites()
{
    ProgramFolder::writeBytes(LocalSoilFile, "\"Amesbury loam\",\"b/c\"\r\n\"AMESBURY LOAM\",\"D\"\r\n"
                                             "\"No group\",\"\"\r\n\"\"\r\n");
    QWidget *form = open(QStringLiteral("frmLocalSoil"));
    auto *soil = qobject_cast<frmLocalSoil *>(form);
    QCOMPARE(form->windowTitle(), QStringLiteral("Local Soil / HSG"));
    QCOMPARE(listed(combo(form)), (QStringList{"Amesbury loam", "No group"}));
    chooseId(form, QStringLiteral("Amesbury loam"));
    QVERIFY(!soil->Check1(2)->isChecked());
    QVERIFY(soil->Check1(3)->isChecked());
    QVERIFY(soil->Check1(4)->isChecked());
    soil->Check1(5)->setChecked(true);
    chooseId(form, QStringLiteral("Riverwash, old"));
    QCOMPARE(focused(), soil->Check1(2)); // Tab goes on to the groups
    QVERIFY(!soil->Check1(3)->isChecked());
    soil->Check1(2)->setChecked(true);
    accept(form);
    QCOMPARE(ProgramFolder::readBytes(LocalSoilFile),
             QByteArray("\"Amesbury loam\",\"B/C/D\"\r\n\"AMESBURY LOAM\",\"D\"\r\n\"Riverwash, old\",\"A\"\r\n\"\"\r\n"));
}

void TestLocalEditors::soilStoresChecksBeforeNewIdentifier()
{
    ProgramFolder::writeBytes(LocalSoilFile, "\"Hollister clay\",\"C\"\r\n\"\"\r\n");
    QWidget *form = open(QStringLiteral("frmLocalSoil"));
    auto *soil = qobject_cast<frmLocalSoil *>(form);
    chooseId(form, QStringLiteral("Hollister clay"));
    soil->Check1(5)->setChecked(true);
    chooseId(form, QString()); // the list emptied and left
    accept(form);
    QCOMPARE(ProgramFolder::readBytes(LocalSoilFile), QByteArray("\"Hollister clay\",\"C/D\"\r\n\"\"\r\n"));
}

void TestLocalEditors::soilDeleteAndRefusal()
{
    ProgramFolder::writeBytes(LocalSoilFile, "\"Hollister clay\",\"C\"\r\n\"Riverwash\",\"A\"\r\n\"\"\r\n");
    QWidget *form = open(QStringLiteral("frmLocalSoil"));
    chooseId(form, QStringLiteral("Hollister clay"));
    script_->answer(Answer::Yes);
    click(button(form, "cmdDelCur"));
    QCOMPARE(script_->asked()[0].text, QStringLiteral("Delete Current Local Soil Data ?"));
    QVERIFY(script_->asked()[0].title.isEmpty());
    QCOMPARE(listed(combo(form)), QStringList{"Riverwash"});
    script_->answer(Answer::OK);
    chooseId(form, QStringLiteral("Sandy \"A\""));
    QCOMPARE(script_->asked().size(), 2);
    QCOMPARE(listed(combo(form)), QStringList{"Riverwash"});
    accept(form);
    QCOMPARE(ProgramFolder::readBytes(LocalSoilFile), QByteArray("\"Riverwash\",\"A\"\r\n\"\"\r\n"));
}

// A soil the file holds is chosen and kept though its name holds a quote;
// a new name may not.
void TestLocalEditors::soilKeepsNameWithQuote()
{
    ProgramFolder::writeBytes(LocalSoilFile, "Soil 5\" deep,\"A\"\r\n\"\"\r\n");
    QWidget *form = open(QStringLiteral("frmLocalSoil"));
    auto *soil = qobject_cast<frmLocalSoil *>(form);
    chooseId(form, QStringLiteral("Soil 5\" deep")); // no message: cleanup fails on one
    QVERIFY(soil->Check1(2)->isChecked());
    soil->Check1(5)->setChecked(true);
    script_->answer(Answer::OK);
    chooseId(form, QStringLiteral("soil 5\" deep"));
    QCOMPARE(script_->asked().size(), 1);
    QCOMPARE(listed(combo(form)), QStringList{"Soil 5\" deep"});
    accept(form);
    QCOMPARE(ProgramFolder::readBytes(LocalSoilFile), QByteArray("Soil 5\" deep,\"A/D\"\r\n\"\"\r\n"));
}

void TestLocalEditors::soilWriteFailureKeepsWindow()
{
    QVERIFY(QDir().mkpath(LocalSoilFile));
    QWidget *form = open(QStringLiteral("frmLocalSoil"));
    chooseId(form, QStringLiteral("Riverwash"));
    qobject_cast<frmLocalSoil *>(form)->Check1(2)->setChecked(true);
    script_->answer(Answer::OK);
    accept(form);
    QVERIFY(script_->messages().last().contains(LocalSoilFile));
    QVERIFY(Forms::get(QStringLiteral("frmLocalSoil"))->isLoaded());
}

void TestLocalEditors::soilChangedRecordKeepsItemsPastIt()
{
    ProgramFolder::writeBytes(LocalSoilFile, "Soil 6\", deep,\"A\"\r\n\"Riverwash\",\"A\"\r\n\"\"\r\n");
    QWidget *form = open(QStringLiteral("frmLocalSoil"));
    auto *soil = qobject_cast<frmLocalSoil *>(form);
    QCOMPARE(listed(combo(form)), (QStringList{"Soil 6\"", "Riverwash"}));
    chooseId(form, QStringLiteral("Soil 6\""));
    QVERIFY(soil->Check1(5)->isChecked()); // "deep" holds a D
    soil->Check1(3)->setChecked(true);
    accept(form);
    QCOMPARE(ProgramFolder::readBytes(LocalSoilFile),
             QByteArray("Soil 6\",\"B/D\",\"A\",\"\"\r\n\"Riverwash\",\"A\"\r\n\"\"\r\n"));
}

// A soil whose group text stands on the line after its identifier is one
// soil: shown with its groups, and kept when another soil changes.
void TestLocalEditors::soilOnTwoLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QByteArray>("written"); // once D is checked for Riverwash
    QTest::newRow("identifier alone on its line")
        << QByteArray("\"Riverwash\",\"A\"\r\n\"Soil X\"\r\n\"B/C\"\r\n\"\"\r\n") << "Soil X"
        << QByteArray("\"Riverwash\",\"A/D\"\r\n\"Soil X\"\r\n\"B/C\"\r\n\"\"\r\n");
    QTest::newRow("after a blank identifier")
        << QByteArray("\"Riverwash\",\"A\"\r\n\"\",\"Soil X\"\r\n\"B/C\"\r\n\"\"\r\n") << "Soil X"
        << QByteArray("\"Riverwash\",\"A/D\"\r\n\"\",\"Soil X\"\r\n\"B/C\"\r\n\"\"\r\n");
}

void TestLocalEditors::soilOnTwoLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, id);
    QFETCH(QByteArray, written);
    ProgramFolder::writeBytes(LocalSoilFile, bytes);
    QWidget *form = open(QStringLiteral("frmLocalSoil"));
    auto *soil = qobject_cast<frmLocalSoil *>(form);
    QCOMPARE(listed(combo(form)), (QStringList{"Riverwash", id}));
    chooseId(form, id);
    for (int i = 2; i <= 5; ++i)
        QCOMPARE(soil->Check1(i)->isChecked(), i == 3 || i == 4);
    chooseId(form, QStringLiteral("Riverwash"));
    soil->Check1(5)->setChecked(true);
    accept(form);
    QCOMPARE(ProgramFolder::readBytes(LocalSoilFile), written);

    // Changed, it is written on one line.
    form = open(QStringLiteral("frmLocalSoil"));
    chooseId(form, id);
    qobject_cast<frmLocalSoil *>(form)->Check1(2)->setChecked(true);
    accept(form);
    QCOMPARE(ProgramFolder::readBytes(LocalSoilFile),
             QByteArray("\"Riverwash\",\"A/D\"\r\n\"Soil X\",\"A/B/C\"\r\n\"\"\r\n"));
}

// A file written by hand, opened and accepted with nothing typed, stays as
// it was: no line is rewritten short, and none is rewritten at all.
void TestLocalEditors::acceptKeepsHandWrittenFile_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QByteArray>("bytes");
    const QString landUse = QStringLiteral("frmLocalLanduse");
    const QString soil = QStringLiteral("frmLocalSoil");
    // The last one has no curve number of 30 or more: only what its line
    // holds past it keeps it.
    QTest::newRow("land uses with items past them")
        << landUse
        << QByteArray("\"Orchard\",\"45\",\"66\",\"77\",\"83\"\r\nLot 6\", wide,40,60,70,80\r\n"
                      "\"Lot 7\",40,60,70,80,\r\n\"Lot 8\",\"20\",\"\",\"\",\"\",\"90\"\r\n\"\"\r\n");
    QTest::newRow("land-use terminator with items")
        << landUse << QByteArray("\"Orchard\",\"45\",\"66\",\"77\",\"83\"\r\n\"\",\"40\",\"60\"\r\n");
    QTest::newRow("lines naming no land use among them")
        << landUse
        << QByteArray("\"\",1\r\n\"Orchard\",\"45\",\"66\",\"77\",\"83\"\r\n\"\"\r\nLot,76,,,\r\n\"\",,\r\n");
    // With items read one after another, the A would have become a soil
    // and each soil after it a name for the next.
    QTest::newRow("soil with items past it")
        << soil << QByteArray("Soil 6\", deep,\"A\"\r\n\"Riverwash\",\"A\"\r\n\"Amesbury loam\",\"b/c\"\r\n\"\"\r\n");
    QTest::newRow("soil end record of blank items, trailing comma")
        << soil << QByteArray("\"Amesbury loam\",\"b/c\",\r\n\"\",\" \"\r\n");
    QTest::newRow("soils on two lines")
        << soil << QByteArray("\"Riverwash\",\"A\"\r\n\"Soil X\"\r\n\"B/C\"\r\n\"\",\"Sandy\"\r\n\"D\"\r\n\"\"\r\n");
    QTest::newRow("soil without a group, items past it") << soil << QByteArray("\"Bare rock\",\"\",D\r\n\"\"\r\n");
    QTest::newRow("soil after the groups of another")
        << soil << QByteArray("\"Riverwash\",\"A\",\"Soil Y\"\r\n\"B/C\"\r\n\"\"\r\n");
    QTest::newRow("soils wrapped item by item")
        << soil << QByteArray("\"Riverwash\",\"A\"\r\n\"Soil X\"\r\n\"B/C\",\"Soil Y\"\r\n\"A\",\"Soil Z\"\r\n\"D\"\r\n\"\"\r\n");
    QTest::newRow("two soils on one line, line feeds, blank lines, no end record")
        << soil << QByteArray("\"Riverwash\",\"A\",\"Soil Y\",\"B/C\"\n\n  \n\"Amesbury loam\",\"b/c\"");
    QTest::newRow("soil without a group last, lone carriage returns")
        << soil << QByteArray("\"Riverwash\",\"A\"\r\"Lone\"\r");
}

void TestLocalEditors::acceptKeepsHandWrittenFile()
{
    QFETCH(QString, window);
    QFETCH(QByteArray, bytes);
    const QString &file = window == QLatin1String("frmLocalSoil") ? LocalSoilFile : LocalLandUseFile;
    ProgramFolder::writeBytes(file, bytes);
    // Not written at all: a file written anew would be another file, with
    // another number, and what the user set on it would be at stake.
    const QFileInfo before(file);
    const auto number = [&file] {
        struct stat st {};
        return ::stat(QFile::encodeName(file).constData(), &st) == 0 ? quint64(st.st_ino) : 0;
    };
    const quint64 asRead = number();
    accept(open(window));
    QVERIFY(!Forms::get(window)->isLoaded());
    QCOMPARE(ProgramFolder::readBytes(file), bytes);
    QCOMPARE(number(), asRead);
    QCOMPARE(QFileInfo(file).lastModified(), before.lastModified());
}

void TestLocalEditors::unreadableFileIsNotWrittenOver_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("land use") << QStringLiteral("frmLocalLanduse");
    QTest::newRow("soil") << QStringLiteral("frmLocalSoil");
}

// A file that is there and cannot be read is not written over with what the
// window shows, which is none of what it holds.
void TestLocalEditors::unreadableFileIsNotWrittenOver()
{
    QFETCH(QString, window);
    const bool soil = window == QLatin1String("frmLocalSoil");
    const QString &file = soil ? LocalSoilFile : LocalLandUseFile;
    const QByteArray bytes = soil ? QByteArray("\"Riverwash\",\"A\"\r\n\"\"\r\n")
                                  : QByteArray("\"Orchard\",\"45\",\"66\",\"77\",\"83\"\r\n\"\"\r\n");
    ProgramFolder::writeBytes(file, bytes);
    const TextFile::AccessHook previous = TextFile::setAccessHook([file](const QString &path, TextFile::Access access) {
        return path == file && access == TextFile::Access::Read ? QStringLiteral("Permission denied") : QString();
    });
    const auto restore = qScopeGuard([&] { TextFile::setAccessHook(previous); });
    const QString noun = soil ? QStringLiteral("local soil file ") : QStringLiteral("local land-use file ");
    const QString records = soil ? QStringLiteral("soils") : QStringLiteral("land uses");
    script_->answer(Answer::OK).answer(Answer::OK);
    QWidget *form = open(window);
    QCOMPARE(combo(form)->count(), 0);
    chooseId(form, QStringLiteral("Lot"));
    if (soil)
        control<QCheckBox>(form, QStringLiteral("Check1_2"))->setChecked(true);
    else
        typeCurveNumbers(form, {"60"});
    accept(form);
    QCOMPARE(script_->messages(),
             (QStringList{QStringLiteral("The ") + noun + file + QStringLiteral(" could not be read: Permission denied\nIts ")
                              + records + QStringLiteral(" are not shown here, and Accept will not write over it."),
                          QStringLiteral("The ") + noun + file
                              + QStringLiteral(" was not written: it could not be read when this window opened, and "
                                               "written now it would lose the ")
                              + records
                              + QStringLiteral(" it holds.\nClose this window and open it again once the file can be "
                                               "read.")}));
    QVERIFY(Forms::get(window)->isLoaded());
    QCOMPARE(ProgramFolder::readBytes(file), bytes);
}

void TestLocalEditors::acceptAsksBeforeReplacingAnotherProgramsChange_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("change"); // "added", "created" (no file when the window read it), "removed"
    QTest::addColumn<QString>("answer"); // "" not asked
    QTest::addColumn<bool>("typed");
    const QString landUse = QStringLiteral("frmLocalLanduse");
    const QString soil = QStringLiteral("frmLocalSoil");
    QTest::newRow("land use, a record added, Yes") << landUse << "added" << "yes" << true;
    QTest::newRow("land use, a record added, No") << landUse << "added" << "no" << true;
    QTest::newRow("land use, created since, No") << landUse << "created" << "no" << true;
    QTest::newRow("land use, removed since") << landUse << "removed" << "" << true;
    QTest::newRow("land use, a record added, nothing typed") << landUse << "added" << "" << false;
    QTest::newRow("soil, a record added, Yes") << soil << "added" << "yes" << true;
    QTest::newRow("soil, a record added, No") << soil << "added" << "no" << true;
    QTest::newRow("soil, removed since") << soil << "removed" << "" << true;
    QTest::newRow("soil, a record added, nothing typed") << soil << "added" << "" << false;
}

// Accept replaces a local file that another program changed while the window
// was open only when the user agrees; No writes nothing and keeps the window
// with its entries. A file removed meanwhile is written as ever. A window
// only looked at asks nothing and leaves the other program's file.
void TestLocalEditors::acceptAsksBeforeReplacingAnotherProgramsChange()
{
    QFETCH(QString, window);
    QFETCH(QString, change);
    QFETCH(QString, answer);
    QFETCH(bool, typed);
    const bool soil = window == QLatin1String("frmLocalSoil");
    const QString &file = soil ? LocalSoilFile : LocalLandUseFile;
    const QByteArray bytes = soil ? QByteArray("\"Riverwash\",\"A\"\r\n\"\"\r\n")
                                  : QByteArray("\"Orchard\",\"45\",\"66\",\"77\",\"83\"\r\n\"\"\r\n");
    const QByteArray added = soil ? QByteArray("\"Zeta sand\",\"A\"\r\n")
                                  : QByteArray("\"Vineyard, drip\",\"50\",\"70\",\"80\",\"85\"\r\n");
    if (change != QLatin1String("created"))
        ProgramFolder::writeBytes(file, bytes);
    QWidget *form = open(window);
    if (typed) {
        chooseId(form, QStringLiteral("Lot"));
        if (soil)
            control<QCheckBox>(form, QStringLiteral("Check1_2"))->setChecked(true);
        else
            typeCurveNumbers(form, {"60"});
    }

    QByteArray other = bytes;
    if (change == QLatin1String("removed"))
        QFile::remove(file);
    else
        ProgramFolder::writeBytes(file, other.insert(other.indexOf("\"\"\r\n"), added));
    const bool asked = !answer.isEmpty();
    if (asked)
        script_->answer(answer == QLatin1String("yes") ? Answer::Yes : Answer::No);
    accept(form);

    const QString noun = soil ? QStringLiteral("local soil file ") : QStringLiteral("local land-use file ");
    const QString records = soil ? QStringLiteral("soils") : QStringLiteral("land uses");
    if (!asked) {
        QVERIFY(script_->asked().isEmpty());
    } else {
        QCOMPARE(script_->messages(),
                 QStringList{QStringLiteral("The ") + noun + file
                             + QStringLiteral(" was changed by another program since this window read it. Replace it "
                                              "with the ")
                             + records + QStringLiteral(" in this window?\nNo writes nothing: your changes stay in "
                                                        "this window.")});
        QCOMPARE(script_->asked().first().buttons, Dialogs::Buttons::YesNo);
        QCOMPARE(script_->asked().first().defaultButton, std::optional(Dialogs::Answer::No));
    }
    const bool written = answer != QLatin1String("no");
    QCOMPARE(Forms::get(window)->isLoaded(), !written);
    const QByteArray now = ProgramFolder::readBytes(file);
    if (!written || !typed) {
        QCOMPARE(now, other);
        if (typed)
            QCOMPARE(combo(form)->currentText(), QStringLiteral("Lot"));
        return;
    }
    QVERIFY2(now.contains("\"Lot\"") && !now.contains(added), now.constData());
    if (change == QLatin1String("added"))
        QCOMPARE(now.left(bytes.size() - 4), bytes.left(bytes.size() - 4));
}

QTEST_MAIN(TestLocalEditors)
#include "tst_localeditors.moc"
