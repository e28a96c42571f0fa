// A value that failed its check never reaches a file, whichever way its record
// is left; and every window opened on the demo inputs accepts them as they are.
#include "../network/NetworkDriver.h"
#include "../setup/ValueGridDriver.h"
#include "DialogScript.h"

#include "core/RunSaveOpen.h"
#include "core/logic/Editglob.h"

#include <QListWidget>
#include <functional>

using namespace NetworkDriver;
using namespace Editglob;

namespace {

// Puts the working files in place, opens a window and leaves a record that
// holds a failed value; returns the window whose Accept (or Return) is pressed.
using Path = std::function<QWidget *(const ProgramFolder &)>;

// The local files rather than a working file.
constexpr int LocalLandUse = 0;
// Zero and minus one make writtenFile return the two local files rather than a working file from
// folder.tmp, so a data row can name either local file in its int slot column.
constexpr int LocalSoil = -1;

// The lines of a section without the empty line that closes it.
QList<QByteArray> records(const QByteArray &bytes)
{
    // Splitting on '\n' leaves an empty last element when the bytes end with a newline; trimmed()
    // also treats a lone "\r" as blank. For example, "A\r\nB\r\n\r\n" gives "A\r", "B\r", "\r", ""
    // and keeps "A\r", "B\r".
    QList<QByteArray> lines = bytes.split('\n');
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    return lines;
}

// The file that Accept on the returned window would write for a row's slot; the test reads it
// before and after Accept.
QString writtenFile(const ProgramFolder &folder, int slot)
{
    if (slot == LocalLandUse)
        return LocalLandUseFile;
    return slot == LocalSoil ? LocalSoilFile : folder.tmp(slot);
}

QByteArray storm(const QByteArray &id, const QByteArray &gage)
{
    // Only the storm identifier and the gage vary; the other fields are fixed values passed to
    // tenColumns.
    return EntryDriver::tenColumns(10, {id, gage, "0.", "6.2", "Type II", "2", "3.1"});
}

QByteArray subArea(const QByteArray &id, const QByteArray &cn = {})
{
    // With no curve number, both the field that would hold "2." and the curve-number field are
    // left empty, so the sub-area holds no area or curve number of its own.
    return at({{11, id}, {21, "R1"}, {41, cn.isEmpty() ? "" : "2."}, {51, cn}}, 75);
}

QByteArray reach(const QByteArray &id, const QByteArray &length)
{
    // A reach record that drains to OUTLET, with the channel length as its only varying field.
    return at({{11, id}, {21, "OUTLET"}, {51, length}}, 76);
}

// Padded to 40 characters, as the other section headers here are.
const QByteArray SubAreaHeader = QByteArray("SUB-AREA:").leftJustified(40);

// Opens a detail window with a button of the sub-area window `over`.
QWidget *detail(QWidget *over, const char *button, const char *name)
{
    click(EntryDriver::button(over, button));
    QvForm *window = Forms::get(QString::fromLatin1(name));
    // A detail window that did not load returns null; the caller's QVERIFY then fails the row
    // instead of driving a window that is not there.
    if (!window->isLoaded())
        return nullptr;
    activate(window);
    return window;
}

// Chooses entry `id` of a drop-down list and leaves it for box `other`.
void pick(QWidget *form, const QString &id, int other)
{
    QComboBox *c = combo(form, 1);
    // The combo gets the focus before the index changes and loses it to box `other` after.
    // findText gives -1 for an absent id, and setCurrentIndex(-1) leaves no entry chosen.
    c->setFocus(Qt::MouseFocusReason);
    c->setCurrentIndex(c->findText(id));
    box(form, other)->setFocus(Qt::MouseFocusReason);
}

QWidget *stormRowClicked(const ProgramFolder &folder)
{
    ProgramFolder::writeBytes(folder.tmp(SecStorm), file({QByteArray("STORM ANALYSIS:").leftJustified(40),
                                                           storm("100YR", "GAGE1")}));
    QWidget *form = open(QStringLiteral("frmStorm"));
    choose(form, 1, QStringLiteral("25YR"));
    choose(form, 2, QStringLiteral("GAGE1"));
    retype(form, 3, QStringLiteral("0"));
    // Box 4 gets "xyz", the gage rainfall that the expected message rejects. The record is left
    // only afterwards, by the grid click.
    enter(form, 3);
    retype(form, 4, QStringLiteral("xyz"));
    enter(form, 4);
    // The rain table makes the record, which takes every field along.
    chooseAndClick(form, 5, QStringLiteral("W"), 4);
    QTableWidget *t = grid(form);
    // Clicking row 1, column 0 of the grid moves off the storm record that holds "xyz".
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(t->model()->index(1, 0)).center());
    return form;
}

QWidget *rainTableLeft(const ProgramFolder &)
{
    QWidget *form = open(QStringLiteral("frmRainDist"));
    // R1 takes three mass rainfall points, one of them the rejected "0.35". Choosing R2 afterwards
    // leaves R1 with its failed value unaccepted.
    choose(form, 1, QStringLiteral("R1"));
    retype(form, 2, QStringLiteral("1"));
    enter(form, 2);
    enterValues(form, {QStringLiteral("0.55"), QStringLiteral("0.35"), QStringLiteral("0.65")});
    choose(form, 1, QStringLiteral("R2"));
    retype(form, 2, QStringLiteral("1"));
    enter(form, 2);
    enterValues(form, {QStringLiteral("1")});
    return form;
}

QWidget *unitHydrographAsRead(const ProgramFolder &folder)
{
    // The stored points already hold the value the check rejects, "1.5"; the window is accepted as
    // opened, with nothing typed.
    ProgramFolder::writeBytes(folder.tmp(SecUnitHyd),
                              file({QByteArray("DIMENSIONLESS UNIT HYDROGRAPH:").leftJustified(40),
                                    EntryDriver::tenColumns(20, {"0.", "0.5", "1.5", "0.5", "0."})}));
    return open(QStringLiteral("frmDimHyd"));
}

QWidget *reachChosenAgain(const ProgramFolder &folder)
{
    ProgramFolder::writeBytes(folder.tmp(SecReach), file({QByteArray("STREAM REACH:").leftJustified(40),
                                                          reach("REACH1", "5200."), reach("REACH2", "3900.")}));
    QWidget *form = open(QStringLiteral("frmReaches"));
    choose(form, 1, QStringLiteral("REACH1"));
    // "-5" is typed as the channel length, and the focus moves to box 6. Then REACH2 and REACH1
    // are chosen in turn, so the failed value must survive a return to its own record.
    enterBox(form, 5, QStringLiteral("-5"), box(form, 6));
    choose(form, 1, QStringLiteral("REACH2"));
    choose(form, 1, QStringLiteral("REACH1"));
    return form;
}

QWidget *subAreaLeft(const ProgramFolder &folder)
{
    ProgramFolder::writeBytes(folder.tmp(SecSubArea),
                              file({SubAreaHeader, subArea("S1", "70."), subArea("S2", "80.")}));
    QWidget *form = open(QStringLiteral("frmSubArea"));
    choose(form, 1, QStringLiteral("S1"));
    // "25" in box 5 is the weighted curve number rejected for S1; choosing S2 leaves S1.
    enterBox(form, 5, QStringLiteral("25"), box(form, 4));
    choose(form, 1, QStringLiteral("S2"));
    return form;
}

// Alternate ALT1 with the two sub-areas S1 (70.) and S2 (80.) under AREAS. It is shared by the
// handed-back path and the as-read path.
const QByteArray AlternateFile =
    file({"ALTERNATE ANALYSIS:", at({{1, "ALT1"}, {11, "Wider"}}, 80), "          AREAS", subArea("S1", "70."),
          subArea("S2", "80."), ""});

QWidget *subAreaHandedBack(const ProgramFolder &folder)
{
    ProgramFolder::writeBytes(folder.tmp(SecAlternate), AlternateFile);
    QWidget *alternate = open(QStringLiteral("frmAlternate"));
    chooseAndClick(alternate, 1, QStringLiteral("ALT1"), 2);
    QListWidget *list = control<QListWidget>(alternate, QStringLiteral("lstDisp_1"));
    // Clicking the list's first entry shows frmSubArea for the alternate's S1. That is why the row
    // expects the alternate's file, not the sub-area file, to stay unwritten.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    QWidget *form = Forms::get(QStringLiteral("frmSubArea"));
    activate(form);
    enterBox(form, 5, QStringLiteral("25"), box(form, 4));
    choose(form, 1, QStringLiteral("S2"));
    return form;
}

QWidget *alternateAsRead(const ProgramFolder &folder)
{
    QByteArray stored = AlternateFile;
    // replace() changes every "70.", and only S1 holds one, so S1's curve number alone becomes
    // "25.". The message quotes it as read, point included.
    stored.replace("70.", "25.");
    ProgramFolder::writeBytes(folder.tmp(SecAlternate), stored);
    return open(QStringLiteral("frmAlternate"));
}

// A split flow whose reach a hand-made file left blank: the alternate would
// write the reach without it.
QWidget *alternateSplitFlowAsRead(const ProgramFolder &folder)
{
    ProgramFolder::writeBytes(folder.tmp(SecAlternate),
                              file({"ALTERNATE ANALYSIS:", at({{1, "ALT1"}}, 80), "          REACHES",
                                    reach("R1", "100."), at({{21, "SPLIT FLOW"}, {51, "10."}}, 80), ""}));
    return open(QStringLiteral("frmAlternate"));
}

QWidget *tcReturned(const ProgramFolder &folder)
{
    // S1 and S2 carry no curve number. The final empty entry is passed to file() as in
    // AlternateFile.
    ProgramFolder::writeBytes(folder.tmp(SecSubArea), file({SubAreaHeader, subArea("S1"), subArea("S2"), ""}));
    QWidget *subAreas = open(QStringLiteral("frmSubArea"));
    choose(subAreas, 1, QStringLiteral("S1"));
    QWidget *form = detail(subAreas, "cmdSub_1", "frmTc");
    // Box 12 is the sheet length that receives "abc". pick then chooses S2 in the Tc window's own
    // list, and the row expects the sub-area file that Return would write.
    retype(form, 12, QStringLiteral("abc"));
    enter(form, 12);
    pick(form, QStringLiteral("S2"), 13);
    return form;
}

QWidget *landUseReturned(const ProgramFolder &folder)
{
    ProgramFolder::writeBytes(folder.tmp(SecSubArea), file({SubAreaHeader, subArea("S1"), subArea("S2"), ""}));
    QWidget *subAreas = open(QStringLiteral("frmSubArea"));
    choose(subAreas, 1, QStringLiteral("S1"));
    QWidget *form = detail(subAreas, "cmdSub_0", "frmLandUse");
    // A lone "." typed into the land-use grid is the A Area value that the message rejects for
    // Open Space (Poor).
    QTest::keyClicks(grid(form), QStringLiteral("."));
    pick(form, QStringLiteral("S2"), 26);
    return form;
}

QWidget *localLandUseLeft(const ProgramFolder &)
{
    QWidget *form = open(QStringLiteral("frmLocalLanduse"));
    choose(form, 1, QStringLiteral("Lot"));
    // Each curve number is typed and tabbed out of in turn. The "25" in box 3 is the "B" value the
    // expected message rejects, and choosing Other leaves Lot.
    for (const auto &[n, cn] : {std::pair{2, "70"}, std::pair{3, "25"}}) {
        retype(form, n, QString::fromLatin1(cn));
        tab(form, n);
    }
    choose(form, 1, QStringLiteral("Other"));
    retype(form, 2, QStringLiteral("50"));
    tab(form, 2);
    return form;
}

QWidget *hydrographLeft(const ProgramFolder &)
{
    QWidget *form = open(QStringLiteral("frmInpHyd"));
    // Both hydrographs route to R1 with 1 in boxes 4 and 5. Only H1, picked by its second
    // character, gets the flow "1.2.3"; handling H2 then leaves H1.
    for (const char *id : {"H1", "H2"}) {
        choose(form, 1, QString::fromLatin1(id));
        choose(form, 2, QStringLiteral("R1"));
        for (int n = 4; n <= 5; ++n) {
            retype(form, n, QStringLiteral("1"));
            enter(form, n);
        }
        enter(form, 6);
        enter(form, 7); // on to the flows
        enterValues(form, {QStringLiteral("4"), QString::fromLatin1(id[1] == '1' ? "1.2.3" : "5")});
    }
    return form;
}

} // namespace

// Lets QTest::addColumn<Path> and QFETCH carry the std::function through Qt's meta-type system.
Q_DECLARE_METATYPE(Path)

class TestInvalidValues : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        // After each row, the windows a path may leave open are closed, so no row begins with a
        // previous row's window.
        closeWindows({"frmTc", "frmLandUse", "frmSubArea", "frmReaches", "frmAlternate"});
    }
    void cleanupTestCase() { deleteWindows(); }
    void failedValueIsNeverWritten_data();
    void failedValueIsNeverWritten();
    void demoInputsAcceptUnchanged_data();
    void demoInputsAcceptUnchanged();
};

void TestInvalidValues::failedValueIsNeverWritten_data()
{
    QTest::addColumn<Path>("path");
    QTest::addColumn<int>("slot"); // the file Accept would write
    QTest::addColumn<QString>("message");
    QTest::newRow("storm analysis, another grid row")
        << Path(stormRowClicked) << int(SecStorm)
        << "Storm 25YR, Rain Gage GAGE1 - Gage Rainfall: \"xyz\" is not a valid value.";
    QTest::newRow("rainfall distribution, another table")
        << Path(rainTableLeft) << int(SecRainDist)
        << "Rain Table R1 - Mass Rainfall Points, row 1, column 3: \"0.35\" is not a valid value.";
    QTest::newRow("dimensionless unit hydrograph, as read")
        << Path(unitHydrographAsRead) << int(SecUnitHyd)
        << "Dimensionless Hydrograph Points, row 1, column 3: \"1.5\" is not a valid value.";
    QTest::newRow("stream reach, identifier chosen again")
        << Path(reachChosenAgain) << int(SecReach)
        << "Reach REACH1 - Reach Channel Length: \"-5\" is not a valid value.";
    QTest::newRow("sub-area, another identifier")
        << Path(subAreaLeft) << int(SecSubArea)
        << "Sub-Area S1 - Sub-Area Weighted Curve Number: \"25\" is not a valid value.";
    QTest::newRow("sub-area handed back to its alternate")
        << Path(subAreaHandedBack) << int(SecAlternate)
        << "Sub-Area S1 - Sub-Area Weighted Curve Number: \"25\" is not a valid value.";
    QTest::newRow("alternate, as read")
        << Path(alternateAsRead) << int(SecAlternate)
        << "Alternate ALT1, Sub-Area S1 - Sub-Area Weighted Curve Number: \"25.\" is not a valid value.";
    QTest::newRow("alternate, as read, split flow without its reach")
        << Path(alternateSplitFlowAsRead) << int(SecAlternate)
        << "Alternate ALT1, Reach R1 - Split Flow Reach Identifier: blank, while the split flow holds other values, "
           "which an alternate keeps only with it. Give it, or clear them.";
    QTest::newRow("time of concentration, another sub-area, then Return")
        << Path(tcReturned) << int(SecSubArea)
        << "Sub-Area S1 - Sheet Length: \"abc\" is not a valid value.";
    QTest::newRow("land use, another sub-area, then Return")
        << Path(landUseReturned) << int(SecSubArea)
        << "Sub-Area S1 - Open Space (Poor), A Area: \".\" is not a valid value.";
    QTest::newRow("local land use, another land use")
        << Path(localLandUseLeft) << LocalLandUse
        << "Local Land Use Lot - Curve Number \"B\": \"25\" is not a valid value.";
    QTest::newRow("input hydrograph, another hydrograph")
        << Path(hydrographLeft) << int(SecInpHyd)
        << "Input Hydrograph H1 - Input Hydrograph Flows: \"1.2.3\" is not a valid value.";
}

// Each row runs its path, then presses Accept with one OK queued. It expects exactly the row's
// message, the window still shown, the file byte-for-byte unchanged, and the focus inside the
// window.
void TestInvalidValues::failedValueIsNeverWritten()
{
    QFETCH(Path, path);
    QFETCH(int, slot);
    QFETCH(QString, message);
    ProgramFolder folder;
    QWidget *form = path(folder);
    QVERIFY(form);
    // The file is read after the path has run, because the path itself writes the working file it
    // sets up.
    const QByteArray before = ProgramFolder::readBytes(writtenFile(folder, slot));
    DialogScript script;
    script.answer(Dialogs::Answer::OK);
    accept(form);
    QCOMPARE(script.messages(), QStringList{message});
    QVERIFY(form->isVisible());
    QCOMPARE(ProgramFolder::readBytes(writtenFile(folder, slot)), before);
    // The value's record is shown with the focus at the value, marked red
    // where it is a box, or at the record's entry in the alternate's list.
    QWidget *at = focused();
    QVERIFY(at && form->isAncestorOf(at));
    // The object name is printed when the check fails, to tell which control took the focus.
    QVERIFY2(EntryForm::BackColor(at) == Colors::Red || qobject_cast<QAbstractItemView *>(at),
             qPrintable(at->objectName()));
}

void TestInvalidValues::demoInputsAcceptUnchanged_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("slot");        // the file it writes
    QTest::addColumn<QString>("subArea"); // a detail window's: shown from the sub-area window
    const QList<std::pair<const char *, int>> windows{
        {"frmQV31", SecIdentifier}, {"frmDurInc", SecDurInc},       {"frmGlobal", SecGlobal},
        {"frmTimeA", SecTimeA},     {"frmStorm", SecStorm},         {"frmRainDist", SecRainDist},
        {"frmDimHyd", SecUnitHyd},  {"frmVerification", SecVerif},  {"frmInpHyd", SecInpHyd},
        {"frmXsect", SecXsect},     {"frmStruct", SecStruct},       {"frmReaches", SecReach},
        {"frmSubArea", SecSubArea}, {"frmAlternate", SecAlternate}, {"frmLocalLanduse", LocalLandUse},
        {"frmLocalSoil", LocalSoil}};
    // Two inputs times sixteen windows give 32 rows; the three detail rows below make 35.
    for (const char *input : {"Demo.inp", "Schematic.inp"})
        for (const auto &[window, slot] : windows)
            QTest::addRow("%s, %s", input, window) << QString::fromLatin1(input) << QString::fromLatin1(window) << slot
                                                   << QString();
    // NORTH is opened for time of concentration and SOUTH for land use.
    QTest::newRow("Demo.inp, frmTc") << "Demo.inp" << "frmTc" << int(SecSubArea) << "NORTH";
    QTest::newRow("Demo.inp, frmLandUse") << "Demo.inp" << "frmLandUse" << int(SecSubArea) << "SOUTH";
    // The schematic's sub-areas hold their own areas and curve numbers: none
    // has land-use details.
    QTest::newRow("Schematic.inp, frmTc") << "Schematic.inp" << "frmTc" << int(SecSubArea) << "SA06";
}

// Opened as a user opens the demo, each window accepts what it shows without
// a word and leaves its file as it was; the detail windows return to the
// sub-area window, whose Accept then writes.
void TestInvalidValues::demoInputsAcceptUnchanged()
{
    QFETCH(QString, input);
    QFETCH(QString, window);
    QFETCH(int, slot);
    QFETCH(QString, subArea);
    ProgramFolder folder;
    // The tools are installed before the input is opened, as the folder then holds Demo.inp and
    // Schematic.inp for folder.file.
    folder.installTools();
    DialogScript script; // any message fails the test
    SetFileName(folder.file(input));
    Run_Save_Open::OpenInputFile();
    // frmQV31 is unloaded after the open, so every row, frmQV31's included, opens its window from
    // the closed state.
    Forms::get(QStringLiteral("frmQV31"))->unload();
    const QString written = writtenFile(folder, slot);
    // The reference is taken after the open, when the working files already hold the opened input.
    const QByteArray before = ProgramFolder::readBytes(written);

    QWidget *form = open(subArea.isEmpty() ? window : QStringLiteral("frmSubArea"));
    if (!subArea.isEmpty()) {
        choose(form, 1, subArea);
        const bool tc = window == QLatin1String("frmTc");
        // The time-of-concentration window opens from cmdSub_1 and the land-use window from
        // cmdSub_0, as in the invalid-value paths.
        QWidget *shown = detail(form, tc ? "cmdSub_1" : "cmdSub_0", qPrintable(window));
        QVERIFY(shown);
        // The detail window must accept and hide. Its data then go back to the sub-area window,
        // whose own Accept below writes the sub-area file.
        accept(shown);
        QVERIFY(!shown->isVisible());
        activate(form);
    }
    accept(form);
    // Any question or message at all fails the row, not only an error.
    QVERIFY(script.asked().isEmpty());
    QVERIFY(!form->isVisible());
    // Lines are compared without the trailing blank ones, so only a difference in records counts.
    QCOMPARE(records(ProgramFolder::readBytes(written)), records(before));
}

QTEST_MAIN(TestInvalidValues)
#include "tst_invalidvalues.moc"
