/*
 * Drives the Graphics Output chooser and the plot window it opens against the printed page of one
 * program run made in initTestCase, checking which controls each plot type shows, when Display
 * appears, how the multiple list fills and what the plot draws. Test data reads as a user's
 * clicks: each row is a list of "what:value" strings that step() turns into radio clicks,
 * check-box toggles or combo picks. init sets the demo as the current file and shows the chooser,
 * and cleanup unloads both windows, so choices never carry from one test to the next. Later tests
 * write other inputs and printed pages into the same folder, run and save through the program's
 * own commands, and check that the plot and the chooser keep to the project whose page they read.
 */
#include "ComboMouse.h"
#include "DialogScript.h"
#include "ProgramFolder.h"
#include "WindowLayout.h"

#include "core/logic/CallShell.h"
#include "core/ProjectEvents.h"
#include "core/RunSaveOpen.h"
#include "core/Runner.h"
#include "core/frmMain.h"
#include "core/Help_Stuff.h"
#include "core/logic/Editglob.h"
#include "core/logic/FileStamp.h"
#include "core/logic/InputFileStore.h"
#include "core/logic/TextFile.h"
#include "plots/frmGraphicsOutput.h"
#include "plots/frmIO_Plots.h"
#include "sections/setup/logic/UnitSystem.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace Plots;

namespace {

// Both windows are looked up each time instead of held in a variable, since cleanup unloads them
// and init shows the chooser again before the next test.
frmGraphicsOutput *chooser() { return Forms::instance<frmGraphicsOutput>(); }
frmIO_Plots *plotWindow() { return Forms::instance<frmIO_Plots>(); }

// Finds a descendant of the chooser by object name and type T, recording a failure that names the
// control when none matches; T defaults to QWidget for callers that only ask about visibility.
template <class T = QWidget> T *control(const QString &name)
{
    T *c = chooser()->findChild<T *>(name);
    if (!c)
        QTest::qFail(qPrintable(QStringLiteral("no control ") + name), __FILE__, __LINE__);
    return c;
}

// isHidden reflects the chooser's own show and hide calls on the control, so the answer holds
// whether or not the window is on screen at that moment.
bool shown(const QString &name) { return !control(name)->isHidden(); }

// Item texts in order, empty and blank ones included, so a comparison also sees entries that print
// as nothing.
QStringList entries(const QComboBox *combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

// Texts of List1, the multiple-selection list, from top to bottom.
QStringList listEntries()
{
    QStringList out;
    for (int i = 0; i < chooser()->List1()->count(); ++i)
        out << chooser()->List1()->item(i)->text();
    return out;
}

// Performs one step of a user's choice, as "what:value":
//   type:1-3, mode:1-4, unit:1-2, end:1-2, class:1-3 (ticks), outlet (ticks),
//   storm:/alt:/sub:/reach: picks that entry and leaves the combo;
//   pick:sub:EAST (and so on) picks it with the arrow keys and stays.
void step(const QString &s)
{
    // Only the first colon splits: "pick:sub:EAST" gives "pick" and "sub:EAST", which the pick
    // branch splits once more.
    const QString what = s.section(QLatin1Char(':'), 0, 0);
    const QString value = s.section(QLatin1Char(':'), 1);
    // The value is appended to the prefix to make the object name, so "type:2" clicks opt1_2 and
    // "end:1" clicks Opt6_1; the prefixes keep the object names' own capitals.
    static const QHash<QString, QString> radios{{QStringLiteral("type"), QStringLiteral("opt1_")},
                                                {QStringLiteral("mode"), QStringLiteral("Opt2_")},
                                                {QStringLiteral("unit"), QStringLiteral("Opt3_")},
                                                {QStringLiteral("end"), QStringLiteral("Opt6_")}};
    // Maps each combo kind to the Cmbinp index the chooser uses for it, storm 3 through reach 6.
    static const QHash<QString, int> combos{{QStringLiteral("storm"), 3},
                                            {QStringLiteral("alt"), 4},
                                            {QStringLiteral("sub"), 5},
                                            {QStringLiteral("reach"), 6}};
    if (radios.contains(what)) {
        control<QRadioButton>(radios[what] + value)->click();
    } else if (what == QLatin1String("class")) {
        // A click toggles, so naming the same class twice in one row leaves its box cleared.
        control<QCheckBox>(QStringLiteral("Chk4_") + value)->click();
    } else if (what == QLatin1String("outlet")) {
        // Also a toggle: a second "outlet" in a row would uncheck Chk7 or remove the outlet again.
        control<QCheckBox>(QStringLiteral("Chk7"))->click();
    } else if (what == QLatin1String("pick")) {
        QComboBox *combo = chooser()->Cmbinp(combos.value(value.section(QLatin1Char(':'), 0, 0)));
        const QString entry = value.section(QLatin1Char(':'), 1);
        // The entry must exist before any key is pressed, so a wrong name fails here instead of
        // running the loop to the end.
        QVERIFY2(combo && combo->findText(entry, Qt::MatchExactly) >= 0, qPrintable(s));
        // The combo keeps the focus throughout, so its lost-focus handling never runs and the pick
        // counts as chosen without leaving the combo.
        combo->setFocus(Qt::TabFocusReason);
        // Down moves one item at a time and the loop stops at the last item; from nothing chosen
        // in the sub-area combo it passes NORTH and SOUTH to reach EAST, and an entry above the
        // starting item is never reached, which the QCOMPARE below then reports.
        while (combo->currentText() != entry && combo->currentIndex() < combo->count() - 1)
            QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(combo->currentText(), entry);
    } else if (combos.contains(what)) {
        const int index = combos[what];
        QComboBox *combo = chooser()->Cmbinp(index);
        const int at = combo->findText(value, Qt::MatchExactly);
        QVERIFY2(at >= 0, qPrintable(s));
        // Setting the index alone does not take the choice over; calling Cmbinp_LostFocus right
        // after does, as leaving the combo would.
        combo->setCurrentIndex(at);
        chooser()->Cmbinp_LostFocus(index);
    } else {
        // An unknown kind fails the test, so a mistyped step in a data row is not skipped
        // unnoticed.
        QFAIL(qPrintable(QStringLiteral("unknown step ") + s));
    }
}

// Steps run in row order, and the order matters: "end:2" followed by "reach:REACH2" ends with no
// reach end chosen.
void steps(const QStringList &list)
{
    for (const QString &s : list)
        step(s);
}

// Legend texts in series order from 1 to MaxSeries, skipping series whose text is not visible;
// slot 0 of the arrays is never read.
QStringList legends()
{
    QStringList out;
    const LegendState &l = plotWindow()->legend();
    for (int i = 1; i <= MaxSeries; ++i)
        if (l.textVisible[std::size_t(i)])
            out << l.text[std::size_t(i)];
    return out;
}

} // namespace

// The program folder and the printed page's path are shared by every test, so all of them read the
// same run's output unless a test writes its own.
class TestGraphicsOutput : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void opening();
    void typeShowsItsControls_data();
    void typeShowsItsControls();
    void displayButton_data();
    void displayButton();
    void multipleList();
    void tabMovesAmongCombos();
    void locationPickedWithTheMouse();
    void locationSeries();
    void displaysEveryMode_data();
    void displaysEveryMode();
    void secondDisplaySetsUpAfresh();
    void noData_data();
    void noData();
    void writtenElsewhere_data();
    void writtenElsewhere();
    void plotFollowsItsPrintedPage_data();
    void plotFollowsItsPrintedPage();
    void chooserFollowsTheProject_data();
    void chooserFollowsTheProject();
    void plotsMenuOpensChooser();

private:
    // Created in initTestCase and released in cleanupTestCase.
    std::unique_ptr<ProgramFolder> folder_;
    // Path of the demo run's printed page, taken after that run; chooserFollowsTheProject saves
    // these bytes and writes them back.
    QString out_;
};

// One run of the stand-in engine on the demo input serves every test.
void TestGraphicsOutput::initTestCase()
{
    folder_ = std::make_unique<ProgramFolder>(true);
    folder_->installTools();
    const QString input = folder_->file(QStringLiteral("Demo.inp"));
    // Splits the demo input into Editglob::TmpFile; nothing after this can run if the file did not
    // open.
    QVERIFY(InputFileStore::Split(input, Editglob::TmpFile).opened);
    Editglob::SetFileName(input);
    Editglob::SetUnitSystem(true, true);
    // Finished means the wait ended with the program done, so the printed page exists before any
    // test asks for a plot.
    QCOMPARE(Run_Save_Open::RunProgram(QStringLiteral("qv31.fil"), QStringLiteral("qv31.exe")),
             CallShell::WaitResult::Finished);
    // Read after the run, once OutFileName names the output of the file set above.
    out_ = Editglob::OutFileName;
    QVERIFY(QFile::exists(out_));
}

void TestGraphicsOutput::init()
{
    // Several tests point Editglob at other inputs, so each one starts again from the demo's file
    // name.
    Editglob::SetFileName(folder_->file(QStringLiteral("Demo.inp")));
    Globsubs::ShowForm(QStringLiteral("frmGraphicsOutput"));
}

void TestGraphicsOutput::cleanup()
{
    // Unloads both windows whether or not the test opened the plot window.
    chooser()->unload();
    plotWindow()->unload();
}

void TestGraphicsOutput::cleanupTestCase() { folder_.reset(); }

void TestGraphicsOutput::opening()
{
    QCOMPARE(chooser()->windowTitle(), QStringLiteral("Graphics Output   Current File - ") + Editglob::FileName);
    // Wide enough for the whole caption beside the title bar's icon and buttons.
    QFont bold = QApplication::font();
    bold.setBold(true);
    // The caption is measured in bold with four title-bar heights added for icon and buttons: a
    // 300-pixel caption with a 30-pixel bar needs a window at least 420 pixels wide.
    const int bar = chooser()->style()->pixelMetric(QStyle::PM_TitleBarHeight);
    QVERIFY2(chooser()->width() >= QFontMetrics(bold).horizontalAdvance(chooser()->windowTitle()) + 4 * bar,
             qPrintable(QString::number(chooser()->width())));
    // Before a type is chosen only the heading, the type frame, its label and Cancel show.
    for (const char *name : {"lblHeader", "Frame1_1", "lblInput_1", "cmdCancel"})
        QVERIFY2(shown(QString::fromLatin1(name)), name);
    for (const char *name : {"Frame1_2", "Frame1_3", "Frame1_4", "Frame1_6", "Cmbinp_3", "Cmbinp_4", "Cmbinp_5",
                             "Cmbinp_6", "Chk7", "List1", "ListLabel", "lblInput_0", "txtHelp", "CmdPlot"})
        QVERIFY2(!shown(QString::fromLatin1(name)), name);
    // Mode starts on its first button while none of the three plot types is checked.
    QVERIFY(control<QRadioButton>(QStringLiteral("Opt2_1"))->isChecked());
    for (int i = 1; i <= 3; ++i)
        QVERIFY(!control<QRadioButton>(QStringLiteral("opt1_%1").arg(i))->isChecked());

    // Lists come from the demo project in its own order; the alternates hold an empty entry and a
    // ten-space entry as two separate items.
    QCOMPARE(entries(chooser()->Cmbinp(3)), (QStringList{"100YR", "10YR", "2YR"}));
    QCOMPARE(entries(chooser()->Cmbinp(4)), (QStringList{"", "DEVELOPED", QString(10, QLatin1Char(' '))}));
    QCOMPARE(entries(chooser()->Cmbinp(5)), (QStringList{"NORTH", "SOUTH", "EAST"}));
    QCOMPARE(entries(chooser()->Cmbinp(6)), (QStringList{"REACH1", "REACH2"}));
    // Nothing is chosen at opening: every combo's index is -1.
    for (int i = 3; i <= 6; ++i)
        QCOMPARE(chooser()->Cmbinp(i)->currentIndex(), -1);

    // The heading and the field labels show their help, also after another
    // window has loaded since.
    Help_Stuff::FormHelpKey = QStringLiteral("SA");
    QTest::mouseClick(control(QStringLiteral("lblHeader")), Qt::LeftButton);
    QCOMPARE(Help_Stuff::FormHelpKey, QStringLiteral("GP"));
    QVERIFY(shown(QStringLiteral("txtHelp")));
    QVERIFY(control<QPlainTextEdit>(QStringLiteral("txtHelp"))->toPlainText().contains(QLatin1String("Plots from the printed-page output")));
    // A field label replaces the heading's help with its own text.
    QTest::mouseClick(control(QStringLiteral("lblInput_1")), Qt::LeftButton);
    QVERIFY(control<QPlainTextEdit>(QStringLiteral("txtHelp"))->toPlainText().contains(QLatin1String("Hydrograph plots flows against time")));
}

void TestGraphicsOutput::typeShowsItsControls_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("visible");
    QTest::addColumn<QStringList>("hidden");
    // Each row names the controls its type shows and some it must hide; Chk7 shows for types 1 and
    // 3 and hides for type 2.
    QTest::newRow("hydrograph") << 1
                                << QStringList{"lblInput_2", "Frame1_2", "Cmbinp_3", "Cmbinp_4", "Cmbinp_5", "Cmbinp_6",
                                               "Chk7", "lblInput_7"}
                                << QStringList{"Frame1_3", "Frame1_4", "Frame1_6", "FrameLabel_3", "List1"};
    QTest::newRow("peak flow") << 2
                               << QStringList{"lblInput_3", "lblInput_4", "Cmbinp_3", "Cmbinp_4", "Frame1_3",
                                              "FrameLabel_3", "Frame1_4", "FrameLabel_4"}
                               << QStringList{"lblInput_2", "Frame1_2", "Cmbinp_5", "Cmbinp_6", "Frame1_6", "Chk7",
                                              "lblInput_7"};
    QTest::newRow("time analysis") << 3 << QStringList{"Cmbinp_3", "Cmbinp_4", "Cmbinp_5", "Cmbinp_6", "Chk7"}
                                   << QStringList{"lblInput_2", "Frame1_2", "Frame1_3", "Frame1_4", "Frame1_6"};
}

void TestGraphicsOutput::typeShowsItsControls()
{
    QFETCH(int, type);
    QFETCH(QStringList, visible);
    QFETCH(QStringList, hidden);
    // From another type first, so that the one chosen also hides.
    step(QStringLiteral("type:%1").arg(type == 2 ? 1 : 2));
    step(QStringLiteral("type:%1").arg(type));
    for (const QString &name : visible)
        QVERIFY2(shown(name), qPrintable(name));
    for (const QString &name : hidden)
        QVERIFY2(!shown(name), qPrintable(name));
    // What shows is laid out clear of the rest.
    chooser()->centralWidget()->layout()->activate();
    const QStringList overlapping = WindowLayout::OverlappingControls(chooser());
    QVERIFY2(overlapping.isEmpty(), qPrintable(overlapping.join(QStringLiteral(", "))));
}

void TestGraphicsOutput::displayButton_data()
{
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<bool>("display");
    QTest::newRow("type only") << QStringList{"type:1"} << false;
    QTest::newRow("hydrograph, storm, no location") << QStringList{"type:1", "storm:100YR"} << false;
    // A hydrograph needs a storm and a location; the outlet counts as a location.
    QTest::newRow("hydrograph at the outlet") << QStringList{"type:1", "storm:100YR", "outlet"} << true;
    QTest::newRow("outlet, no storm") << QStringList{"type:1", "outlet"} << false;
    QTest::newRow("reach without an end") << QStringList{"type:1", "storm:10YR", "reach:REACH1"} << false;
    QTest::newRow("reach end chosen") << QStringList{"type:1", "storm:10YR", "reach:REACH1", "end:2"} << true;
    // Choosing another reach drops the end chosen for the earlier one, so Display hides again.
    QTest::newRow("end before the reach is cleared")
        << QStringList{"type:1", "storm:10YR", "reach:REACH1", "end:2", "reach:REACH2"} << false;
    QTest::newRow("sub-area") << QStringList{"type:1", "sub:EAST", "storm:2YR"} << true;
    // Choosing is enough; the focus need not leave the list.
    QTest::newRow("sub-area chosen, list not left") << QStringList{"type:1", "storm:2YR", "pick:sub:EAST"} << true;
    QTest::newRow("sub-area chosen after a reach without an end")
        << QStringList{"type:1", "storm:2YR", "reach:REACH1", "pick:sub:SOUTH"} << true;
    // A peak flow plot needs both a class and a unit as well as a storm.
    QTest::newRow("peak flow without a class") << QStringList{"type:2", "storm:10YR", "unit:1"} << false;
    QTest::newRow("peak flow without a unit") << QStringList{"type:2", "storm:10YR", "class:2"} << false;
    QTest::newRow("peak flow") << QStringList{"type:2", "storm:10YR", "class:2", "unit:2"} << true;
    QTest::newRow("time analysis at a sub-area") << QStringList{"type:3", "storm:10YR", "sub:NORTH"} << true;
    // Switching the type to time analysis clears the sub-area chosen under the hydrograph.
    QTest::newRow("time analysis clears an earlier sub-area")
        << QStringList{"type:1", "storm:10YR", "sub:NORTH", "type:3"} << false;
}

void TestGraphicsOutput::displayButton()
{
    QFETCH(QStringList, choices);
    QFETCH(bool, display);
    steps(choices);
    // Display shows exactly when the row's choices make a complete request.
    QCOMPARE(shown(QStringLiteral("CmdPlot")), display);
}

void TestGraphicsOutput::multipleList()
{
    DialogScript script;
    // Mode 2 lists storms; 100YR chosen twice still appears once, ahead of 10YR.
    steps({"type:1", "mode:2", "storm:100YR", "storm:10YR", "storm:100YR"});
    QVERIFY(shown(QStringLiteral("List1")));
    QCOMPARE(control<QLabel>(QStringLiteral("lblInput_0"))->text(), QStringLiteral("Multiple Storms"));
    QCOMPARE(listEntries(), (QStringList{"100YR", "10YR"}));
    // Switching the mode empties the list.
    step(QStringLiteral("mode:4"));
    QCOMPARE(listEntries(), QStringList{});
    QCOMPARE(control<QLabel>(QStringLiteral("lblInput_0"))->text(), QStringLiteral("Multiple Locations"));

    bool ok = true;
    // Fills the list to its limit of ten with L1 to L10; ok stays true through all ten calls.
    for (int i = 1; i <= 10; ++i)
        chooser()->UpdateMultipleList(1, QStringLiteral("L%1").arg(i), ok);
    QVERIFY(ok);
    // The OK is queued first so the script answers the message the eleventh entry raises; the
    // refused entry also leaves Chk7 unchecked.
    script.answer(Dialogs::Answer::OK);
    step(QStringLiteral("outlet")); // an eleventh entry
    QCOMPARE(script.messages(), QStringList{"Maximum Multiple Selections exceeded - current selection ignored"});
    QCOMPARE(script.asked().last().title, QStringLiteral("Multiple Selections Exceeded"));
    QVERIFY(!control<QCheckBox>(QStringLiteral("Chk7"))->isChecked());
    QCOMPARE(listEntries().size(), 10);

    // Deleting by click asks first; No keeps the entry.
    script.answer(Dialogs::Answer::No).answer(Dialogs::Answer::Yes);
    chooser()->List1_Click(0);
    QCOMPARE(listEntries().size(), 10);
    chooser()->List1_Click(0);
    QCOMPARE(listEntries().first(), QStringLiteral("L2"));
    QCOMPARE(script.asked().last().text, QStringLiteral("Delete Current selected item ?"));
    QCOMPARE(script.asked().last().title, QStringLiteral("Graphics Output"));
    // With one place free the outlet joins at the end as "Outlet".
    step(QStringLiteral("outlet"));
    QCOMPARE(listEntries().last(), QStringLiteral("Outlet"));
    // Deleting the outlet's entry clears its box.
    script.answer(Dialogs::Answer::Yes);
    // Row 9 is the outlet's entry, the tenth, and removing it also clears Chk7.
    chooser()->List1_Click(9);
    QVERIFY(!control<QCheckBox>(QStringLiteral("Chk7"))->isChecked());
    // No dialog appeared beyond those the script was told to answer.
    QVERIFY(!script.unexpected());
}

// Tab in a combo takes its choice over and moves on: storm, alternate,
// sub-area, reach and back; with peak flows from the alternate to the storm.
void TestGraphicsOutput::tabMovesAmongCombos()
{
    // Focus moves are only checked against the active window, so the chooser is made active first.
    QApplication::setActiveWindow(chooser());
    steps({"type:1", "mode:2"});
    QComboBox *storm = chooser()->Cmbinp(3);
    // Index 1 is 10YR, and Tab takes it into the storm list before moving to the alternate combo.
    storm->setCurrentIndex(1);
    storm->setFocus();
    QTest::keyClick(storm, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), chooser()->Cmbinp(4));
    QCOMPARE(listEntries(), QStringList{"10YR"});
    chooser()->Cmbinp(6)->setFocus();
    // Return in the reach combo, the last of the four, goes back to the storm combo.
    QTest::keyClick(chooser()->Cmbinp(6), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), storm);
    step(QStringLiteral("type:2"));
    chooser()->Cmbinp(4)->setFocus();
    // Under peak flow the sub-area and reach combos are hidden, so Tab from the alternate returns
    // to the storm.
    QTest::keyClick(chooser()->Cmbinp(4), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), storm);
}

// Opening a combo's drop-down list with the mouse is not leaving the combo:
// the sub-area shown before joins no list, the one picked there joins it as
// the focus goes on.
void TestGraphicsOutput::locationPickedWithTheMouse()
{
    QApplication::setActiveWindow(chooser());
    // Mouse picks need the window really active, not only marked active.
    QVERIFY(QTest::qWaitForWindowActive(chooser()));
    // After pick:sub:EAST the focus is still in the sub-area combo and the list is empty.
    steps({"type:1", "storm:100YR", "mode:4", "pick:sub:EAST"});
    // Item 1 of NORTH, SOUTH, EAST is SOUTH, picked through the drop-down; the combo still has the
    // focus, so nothing joins yet.
    QVERIFY(ComboMouse::Pick(chooser()->Cmbinp(5), 1));
    QCOMPARE(listEntries(), QStringList{});
    // The focus leaving for the reach combo is what adds the sub-area, and it adds SOUTH, the one
    // on show, not EAST.
    chooser()->Cmbinp(6)->setFocus(Qt::MouseFocusReason);
    QCOMPARE(listEntries(), QStringList{"SOUTH"});
}

// Three locations in one plot: the sub-area without a qualifier, a reach end
// and the outlet.
void TestGraphicsOutput::locationSeries()
{
    steps({"type:1", "storm:100YR", "mode:4", "sub:NORTH", "reach:REACH1", "end:2", "outlet"});
    // A reach entry joins its end as "REACH1 - Downstream"; the sub-area and the outlet have no
    // qualifier.
    QCOMPARE(listEntries(), (QStringList{"NORTH", "REACH1 - Downstream", "Outlet"}));
    QVERIFY(shown(QStringLiteral("CmdPlot")));
    control<QPushButton>(QStringLiteral("CmdPlot"))->click();
    // The request keeps location and qualifier apart, with an empty qualifier where the list shows
    // none.
    const OutputRequest &rq = chooser()->lastRequest();
    QCOMPARE(int(rq.series.size()), 3);
    const QStringList fields{rq.series[0].location + "/" + rq.series[0].qualifier,
                             rq.series[1].location + "/" + rq.series[1].qualifier,
                             rq.series[2].location + "/" + rq.series[2].qualifier};
    QCOMPARE(fields, (QStringList{"NORTH/", "REACH1/Downstream", "Outlet/"}));
    QVERIFY(plotWindow()->isVisible());
    QVERIFY(!plotWindow()->isModal());
    QCOMPARE(plotWindow()->setup().title, QStringLiteral("Hydrograph (Storm - 100YR)"));
    QCOMPARE(legends(), (QStringList{"NORTH", "REACH1 - Downstream", "Outlet"}));
    for (int s = 1; s <= 3; ++s)
        QCOMPARE(plotWindow()->setup().count[std::size_t(s)], 241);
    // The chooser stays open for further plots.
    QVERIFY(chooser()->isVisible());
}

void TestGraphicsOutput::displaysEveryMode_data()
{
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("legend");
    QTest::addColumn<QList<int>>("counts");
    // Rows choose single, by-storm, by-alternate, peak and time-analysis plots; each gives the
    // plot's title, legend starts and point counts per series.
    QTest::newRow("one hydrograph") << QStringList{"type:1", "storm:10YR", "alt:DEVELOPED", "reach:REACH2", "end:1"}
                                    << "Hydrograph (Storm - 10YR Alternate - DEVELOPED)" << QStringList{"REACH2 - Upstream"}
                                    << QList<int>{241};
    QTest::newRow("by storm") << QStringList{"type:1", "mode:2", "storm:100YR", "storm:10YR", "storm:2YR", "outlet"}
                              << "Hydrograph (@ Outlet)" << QStringList{"100YR", "10YR", "2YR"} << QList<int>{241, 241, 241};
    // "alt:" picks the empty alternate, whose legend is then empty.
    QTest::newRow("by alternate") << QStringList{"type:1", "storm:10YR", "mode:3", "alt:", "alt:DEVELOPED", "sub:EAST"}
                                  << "Hydrograph (Storm - 10YR @ Sub-Area - EAST)" << QStringList{"", "DEVELOPED"}
                                  << QList<int>{241, 241};
    QTest::newRow("peak flow") << QStringList{"type:2", "storm:100YR", "unit:1", "class:1", "class:2", "class:3"}
                               << "Peak Flow" << QStringList{"Subarea", "Reach", "Outlet"} << QList<int>{3, 4, 1};
    QTest::newRow("peak flow per area, alternate")
        << QStringList{"type:2", "storm:2YR", "alt:DEVELOPED", "unit:2", "class:3"} << "Peak Flow" << QStringList{"Outlet"}
        << QList<int>{1};
    // Legends after the location carry values from the run after their opening text, so only their
    // starts are given.
    QTest::newRow("time analysis") << QStringList{"type:3", "storm:100YR", "reach:REACH1", "end:2"}
                                   << "Time Analysis (Storm - 100YR)"
                                   << QStringList{"REACH1 - Downstream", "50% of Peak (", "75% of Peak (",
                                                  "90% of Peak (", "95% of Peak (", "1 Stage (", "2 Stage (", "3 Stage (",
                                                  "4 Stage ("}
                                   << QList<int>{241};
}

void TestGraphicsOutput::displaysEveryMode()
{
    QFETCH(QStringList, choices);
    QFETCH(QString, title);
    QFETCH(QStringList, legend);
    QFETCH(QList<int>, counts);
    steps(choices);
    QVERIFY(shown(QStringLiteral("CmdPlot")));
    control<QPushButton>(QStringLiteral("CmdPlot"))->click();
    QVERIFY(plotWindow()->isVisible());
    const PlotSetup &setup = plotWindow()->setup();
    QCOMPARE(setup.title, title);
    // One series per count given, then each series' point count in order from series 1.
    QCOMPARE(setup.seriesCount, int(counts.size()));
    for (int s = 1; s <= setup.seriesCount; ++s)
        QCOMPARE(setup.count[std::size_t(s)], counts[s - 1]);
    const QStringList shownLegend = legends();
    QCOMPARE(shownLegend.size(), legend.size());
    for (int i = 0; i < legend.size(); ++i)
        QVERIFY2(legend[i].isEmpty() ? shownLegend[i].isEmpty() : shownLegend[i].startsWith(legend[i]),
                 qPrintable(shownLegend.join(QLatin1Char('|'))));
    // A maximum above zero shows values were really read from the page, not only a frame drawn.
    QVERIFY(setup.dataYMax > 0);
    // Label2 names the printed page the plot was read from.
    QCOMPARE(plotWindow()->findChild<QLabel *>(QStringLiteral("Label2"))->text(), QStringLiteral("Demo.out"));
}

void TestGraphicsOutput::secondDisplaySetsUpAfresh()
{
    steps({"type:1", "mode:2", "storm:100YR", "storm:10YR", "outlet"});
    control<QPushButton>(QStringLiteral("CmdPlot"))->click();
    QCOMPARE(legends().size(), 2);
    // Zoom is set on the first plot so the second Display can be seen to clear it.
    plotWindow()->ZoomIn();
    QVERIFY(plotWindow()->zoomMode());

    // Back to single mode with another storm and a sub-area: legends, series count and title must
    // all come from the new request.
    steps({"mode:1", "storm:2YR", "sub:SOUTH"});
    control<QPushButton>(QStringLiteral("CmdPlot"))->click();
    QCOMPARE(plotWindow()->setup().title, QStringLiteral("Hydrograph (Storm - 2YR)"));
    QCOMPARE(legends(), QStringList{"SOUTH"});
    QVERIFY(!plotWindow()->zoomMode());
    QCOMPARE(plotWindow()->setup().seriesCount, 1);
}

void TestGraphicsOutput::noData_data()
{
    QTest::addColumn<QStringList>("choices");
    // The other rows point Editglob at files where the printed page is missing or cannot be read.
    QTest::addColumn<QString>("inputFile"); // empty: the demo's, whose printed page exists
    QTest::newRow("empty multiple list") << QStringList{"type:1", "mode:2", "outlet"} << QString();
    QTest::newRow("no such file") << QStringList{"type:1", "storm:10YR", "outlet"} << QStringLiteral("Gone.inp");
    // A folder is made where the printed page would be, so a path exists there but is no text
    // file.
    QTest::newRow("unreadable file") << QStringList{"type:1", "storm:10YR", "outlet"} << QStringLiteral("Folder.inp");
}

void TestGraphicsOutput::noData()
{
    QFETCH(QStringList, choices);
    QFETCH(QString, inputFile);
    steps(choices);
    if (!inputFile.isEmpty()) {
        Editglob::SetFileName(folder_->file(inputFile));
        if (inputFile == QLatin1String("Folder.inp"))
            QVERIFY(QDir().mkpath(Editglob::OutFileName));
    }
    DialogScript script;
    // The OK answers the message that reports no data.
    script.answer(Dialogs::Answer::OK);
    // Called directly so the request is made whether or not Display is shown for these choices.
    chooser()->CmdPlot_Click();
    QCOMPARE(script.messages(), QStringList{QStringLiteral("No data for requested plot found")});
    QCOMPARE(script.asked().first().title, QStringLiteral("Graphics Output"));
    QVERIFY(!plotWindow()->isLoaded());
    // The chooser keeps its choices.
    QCOMPARE(chooser()->Cmbinp(3)->currentIndex() >= 0, !inputFile.isEmpty());
}

namespace {

// `text` at column `col` (1-based) of `line`.
QByteArray at(QByteArray line, int col, const QByteArray &text)
{
    // Pads with spaces to col-1 characters so text starts at column col: at("", 41, "STORM") gives
    // 40 spaces then STORM; leftJustified does not cut, so callers pass lines shorter than that.
    return line.leftJustified(col - 1, ' ') + text;
}

// A printed page laid out as another program may write it: the sub-area
// NORTH's table names its rain gage beside it and states a step of
// 0.0167 hr, its rows' times printed to two decimals; in the peak table the
// alternate DEVELOPED has no OUTLET row and a trailer ends the page. Page
// breaks fall inside both tables.
QByteArray pageWrittenElsewhere()
{
    // A page header the page break below repeats with a form feed before it.
    QByteArrayList l{"Quorvale                            Page     1", "  other program", "", ""};
    l << at(at("", 41, "STORM"), 50, "10YR") << "" << at("", 45, "------------ Peak Flow ------------")
      << "Location            Qualifier" << "----------          ----------" << ""
      << at(at("NORTH", 21, "GAGE1"), 31, "    100.00      5.00") << "" << "Line"
      << at(at("", 27, "Flow Values (cfs)"), 59, "0.0167 hr") << "      Time  Flows" << "";
    const QByteArrayList pageBreak{"\fQuorvale                            Page     2", "  other program", "", ""};
    // Three rows of the hydrograph table, the page break placed before the third.
    for (int r = 0; r < 3; ++r) {
        if (r == 2)
            l << pageBreak;
        // Each row holds a printed time and seven flows, 7r+k, giving 1 to 21 over the three rows;
        // the times 0.12 and 0.23 are 7 and 14 steps of 0.0167 hr rounded to two decimals.
        QByteArray row = QByteArray::number(r == 0 ? 0 : r == 1 ? 0.12 : 0.23, 'f', 2).rightJustified(10);
        for (int k = 1; k <= 7; ++k)
            row += QByteArray::number(7 * r + k, 'f', 2).rightJustified(10);
        l << row;
    }
    // Four columns ten characters wide: name and alternate left-aligned, area and flow
    // right-aligned.
    const auto peak = [](const char *name, const char *area, const char *alternate, const char *q) {
        return QByteArray(name).leftJustified(10) + QByteArray(area).rightJustified(10)
               + QByteArray(alternate).leftJustified(10) + QByteArray(q).rightJustified(10);
    };
    // No row of this table names OUTLET, and the last two rows come after a page break, followed
    // by the trailer line.
    l << "" << at("", 35, "----------- Peak Flow by Storm -----------") << at("", 32, "10YR")
      << "Location  Area      Alternate" << "--------- --------- ---------" << peak("NORTH", "1.25", "", "20.00")
      << peak("NORTH", "1.25", "DEVELOPED", "25.00") << peak("REACH1", "3.50", "", "28.00")
      << peak("REACH1", "3.50", "DEVELOPED", "30.00") << pageBreak << peak("DOWNSTREAM", "3.50", "", "31.00")
      << peak("DOWNSTREAM", "3.50", "DEVELOPED", "33.00") << " *** RUN ABORTED ***";
    // Lines end in CR LF, the last one too.
    return l.join("\r\n") + "\r\n";
}

} // namespace

void TestGraphicsOutput::writtenElsewhere_data()
{
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<int>("count");      // of the one series plotted; 0: no plot
    QTest::addColumn<double>("lastTime"); // of a hydrograph
    QTest::newRow("sub-area whose row names its rain gage")
        << QStringList{"type:1", "storm:10YR", "sub:NORTH"} << 21 << 20 * 0.0167;
    QTest::newRow("time analysis at it") << QStringList{"type:3", "storm:10YR", "sub:NORTH"} << 21 << 20 * 0.0167;
    // Count 0 marks a row where the chooser reports no data and opens no plot.
    QTest::newRow("outlet of an alternate without an OUTLET row")
        << QStringList{"type:2", "storm:10YR", "alt:DEVELOPED", "unit:1", "class:3"} << 0 << 0.0;
    QTest::newRow("reach on a page cut by a trailer")
        << QStringList{"type:2", "storm:10YR", "unit:1", "class:2"} << 2 << 0.0;
}

// A printed page written by another program: every plot the chooser offers
// on it draws what the page holds, and nothing it does not.
void TestGraphicsOutput::writtenElsewhere()
{
    QFETCH(QStringList, choices);
    QFETCH(int, count);
    QFETCH(double, lastTime);
    // Setting the input also sets OutFileName, where this page is written.
    Editglob::SetFileName(folder_->file(QStringLiteral("Elsewhere.inp")));
    ProgramFolder::writeBytes(Editglob::OutFileName, pageWrittenElsewhere());
    steps(choices);
    DialogScript script;
    // The OK is queued only for the rows that expect the message.
    if (count == 0)
        script.answer(Dialogs::Answer::OK);
    chooser()->CmdPlot_Click();
    if (count == 0) {
        QCOMPARE(script.messages(), QStringList{QStringLiteral("No data for requested plot found")});
        QVERIFY(!plotWindow()->isLoaded());
        return;
    }
    QVERIFY(plotWindow()->isVisible());
    const PlotSetup &setup = plotWindow()->setup();
    // Point count of series 1.
    QCOMPARE(setup.count.at(1), count);
    // Series 1's times sit in its X column, and with points counted from 1 the one at index count
    // is the last: in the sub-area rows point 21, compared within 1e-9 of 0.334.
    if (lastTime > 0)
        QVERIFY2(std::abs(setup.X.at(std::size_t(setup.xColumn.at(1))).at(std::size_t(count)) - lastTime) < 1e-9,
                 qPrintable(QString::number(setup.X.at(std::size_t(setup.xColumn.at(1))).at(std::size_t(count)))));
}

void TestGraphicsOutput::plotFollowsItsPrintedPage_data()
{
    QTest::addColumn<QString>("action");
    // The second input: the demo with its first storm's line changed, and a
    // marker in its description.
    QTest::addColumn<QByteArray>("storm");
    QTest::addColumn<QByteArray>("marker");
    QTest::addColumn<QString>("expected"); // redrawn, closed or kept
    // Both replace the demo's first storm line: the first keeps the name 100YR and changes a
    // value, the second renames the storm so 100YR is gone from the next run.
    const QByteArray smaller = "100YR     GAGE1     0.        3.0 ";
    const QByteArray renamed = "500YR     GAGE1     0.        6.2 ";
    QTest::newRow("run ends") << "run" << smaller << QByteArray() << "redrawn";
    // Markers go into the demo's description line; the row names pair each one with the run it
    // should give.
    QTest::newRow("run ends, plot opened during it") << "plot during run" << smaller << QByteArray("STANDIN:SLOW")
                                                     << "redrawn";
    QTest::newRow("run ends with errors") << "run" << smaller << QByteArray("STANDIN:ERRORS") << "redrawn";
    QTest::newRow("run fails without writing") << "run" << smaller << QByteArray("STANDIN:FAIL") << "closed";
    QTest::newRow("run ends without the plotted storm") << "run" << renamed << QByteArray() << "closed";
    QTest::newRow("save removes the outputs") << "save" << smaller << QByteArray() << "closed";
    QTest::newRow("run through a linked folder") << "linked run" << smaller << QByteArray() << "redrawn";
    QTest::newRow("save through a linked folder") << "linked save" << smaller << QByteArray() << "closed";
    QTest::newRow("save in other capitals") << "capitals save" << smaller << QByteArray() << "closed";
    QTest::newRow("save that cannot remove the outputs") << "unremovable save" << smaller << QByteArray() << "closed";
    QTest::newRow("run of another file") << "run another file" << smaller << QByteArray() << "kept";
    QTest::newRow("rainfall plot shown since") << "rainfall plot, run" << renamed << QByteArray() << "kept";
}

// A plot of the printed page shows what the file holds after every run and
// save: left as it was, it would pass for the new results under the same name.
void TestGraphicsOutput::plotFollowsItsPrintedPage()
{
    QFETCH(QString, action);
    QFETCH(QByteArray, storm);
    QFETCH(QByteArray, marker);
    QFETCH(QString, expected);
    // A copy under its own name, so runs and saves here do not touch the demo or its printed page.
    const QByteArray demo = ProgramFolder::readBytes(folder_->file(QStringLiteral("Demo.inp")));
    const QString input = folder_->file(QStringLiteral("Plotted.inp"));
    ProgramFolder::writeBytes(input, demo);
    Editglob::SetFileName(input);
    // Written here, not by another program: no save of a row before asks about it.
    Run_Save_Open::ForgetProjectStamp();
    Editglob::DisplayTitle = QStringLiteral(" ");
    QCOMPARE(Run_Save_Open::RunProgram(QStringLiteral("qv31.fil"), QStringLiteral("qv31.exe")),
             CallShell::WaitResult::Finished);

    steps({"type:1", "storm:100YR", "outlet"});
    // Clicks Display and returns series 1's values, or nothing when the click opened no plot.
    auto display = [] {
        control<QPushButton>(QStringLiteral("CmdPlot"))->click();
        return plotWindow()->isLoaded() ? plotWindow()->setup().Y.at(1) : std::vector<double>{};
    };
    const std::vector<double> firstRun = display();
    QVERIFY(!firstRun.empty());
    // Unloaded so the plot is opened anew while the next run is still waiting.
    if (action == QLatin1String("plot during run"))
        plotWindow()->unload();
    // A rainfall plot takes the plot window's place, so what follows concerns a plot that is not
    // read from the printed page.
    if (action.startsWith(QLatin1String("rainfall plot")))
        plotWindow()->ShowPlot(RainfallRequest(1, QStringLiteral("GAGE1"), QStringLiteral("1"), {"0", "0.5", "1"}),
                               false);
    const QString titleBefore = plotWindow()->setup().title;

    QByteArray second = demo;
    // The line must be found, or the second input would match the first and nothing could change.
    QVERIFY(second.contains("100YR     GAGE1     0.        6.2 "));
    second.replace("100YR     GAGE1     0.        6.2 ", storm);
    if (!marker.isEmpty())
        second.replace("Demo watershed:", "Demo watershed " + marker + ":");
    // The same input reached through a link to its folder.
    QString sameInput = input;
    if (action.startsWith(QLatin1String("linked"))) {
        const QString linked = folder_->file(QStringLiteral("linked"));
        // A link left by an earlier row is reused instead of made again.
        QVERIFY(QFileInfo(linked).isSymLink() || QFile::link(folder_->path(), linked));
        sameInput = linked + QStringLiteral("/Plotted.inp");
    }
    // A folder that ignores capitals: the save of PLOTTED.inp removes
    // Plotted.out there, which this disk keeps under its other name.
    const bool otherCapitals = action.startsWith(QLatin1String("capitals"));
    // Returns the probe in place before, which the guard puts back on any exit; the probe given
    // answers true for every folder, so the save treats names without regard to capitals.
    const auto probe = Run_Save_Open::setFolderCaseProbe(
        otherCapitals ? Run_Save_Open::FolderCaseProbe([](const QString &) { return true; }) : nullptr);
    const auto restoreProbe = qScopeGuard([&probe] { Run_Save_Open::setFolderCaseProbe(probe); });
    if (otherCapitals) {
        sameInput = folder_->file(QStringLiteral("PLOTTED.inp"));
        QVERIFY(QFile::remove(folder_->file(QStringLiteral("Plotted.out"))));
    }
    if (action.endsWith(QLatin1String("save"))) {
        DialogScript script;
        script.answer(Dialogs::Answer::OK);
        // Another owner's outputs in a shared folder.
        const bool unremovable = action.startsWith(QLatin1String("unremovable"));
        // For the unremovable row, removing a path ending in .out reports an error text; an empty
        // text lets every other access go ahead.
        const TextFile::AccessHook previous =
            TextFile::setAccessHook([unremovable](const QString &path, TextFile::Access access) {
                return unremovable && access == TextFile::Access::Remove && path.endsWith(QLatin1String(".out"))
                           ? QStringLiteral("Operation not permitted")
                           : QString();
            });
        const auto restore = qScopeGuard([&previous] { TextFile::setAccessHook(previous); });
        // The save runs under the alternative spelling of the name, which is then put back so
        // OutFileName names Plotted.out again for the check below.
        Editglob::SetFileName(sameInput);
        QVERIFY(Run_Save_Open::SaveInputFile());
        Editglob::SetFileName(input);
        // The printed page survives only where its removal was refused.
        QCOMPARE(QFile::exists(Editglob::OutFileName), unremovable);
    } else {
        // Only the row of another file runs a different input; every other row writes the second
        // input over the plotted one, under whichever name the row uses.
        const QString runInput = action == QLatin1String("run another file") ? folder_->file(QStringLiteral("Other.inp"))
                                                                              : sameInput;
        ProgramFolder::writeBytes(runInput, second);
        Editglob::SetFileName(runInput);
        std::vector<double> plottedDuringRun;
        // The timer's context, so a call still pending is dropped when this branch ends.
        QObject waitScope;
        // A failed run is told.
        DialogScript script;
        if (marker == "STANDIN:FAIL")
            script.answer(Dialogs::Answer::OK);
        if (action == QLatin1String("plot during run"))
            QTimer::singleShot(0, &waitScope, [&] { plottedDuringRun = display(); });
        QCOMPARE(Run_Save_Open::RunProgram(QStringLiteral("qv31.fil"), QStringLiteral("qv31.exe")),
                 CallShell::WaitResult::Finished);
        // Back to the plotted input's name, so the checks below read Plotted.out.
        Editglob::SetFileName(input);
        if (action == QLatin1String("plot during run"))
            QCOMPARE(plottedDuringRun, firstRun); // the last run's output, still there
    }

    // Every expected outcome but "closed" leaves the plot window loaded.
    QCOMPARE(plotWindow()->isLoaded(), expected != QLatin1String("closed"));
    if (expected == QLatin1String("kept")) {
        QCOMPARE(plotWindow()->setup().title, titleBefore);
        if (action == QLatin1String("run another file"))
            QCOMPARE(plotWindow()->setup().Y.at(1), firstRun);
    } else if (expected == QLatin1String("redrawn")) {
        const std::vector<double> redrawn = plotWindow()->setup().Y.at(1);
        // Redrawn values must differ from the first run, since the second input changed the storm.
        QVERIFY(redrawn != firstRun);
        QCOMPARE(plotWindow()->findChild<QLabel *>(QStringLiteral("Label2"))->text(), QStringLiteral("Plotted.out"));
        // As "Display" now draws it from the same file.
        QCOMPARE(display(), redrawn);
    }
}

void TestGraphicsOutput::chooserFollowsTheProject_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("openDuringWait"); // for the commands that wait for a program
    QTest::addColumn<QString>("after"); // afresh, kept (the choices made) or closed
    QTest::newRow("open a project of other storms") << "open other" << false << "afresh";
    QTest::newRow("open a project of the same entries") << "open same" << false << "kept";
    QTest::newRow("reopen the unchanged project") << "reopen" << false << "kept";
    QTest::newRow("run ends") << "run" << true << "kept";
    QTest::newRow("save removes the printed page") << "save" << false << "closed";
    QTest::newRow("save as a name without one") << "save as" << false << "closed";
    QTest::newRow("new") << "new" << false << "closed";
    QTest::newRow("convert") << "convert" << false << "closed";
    QTest::newRow("import into a new project") << "import" << false << "closed";
}

// The chooser offers only the entries of the project whose printed page its
// Display reads, from the moment a command changes the project: choices of
// another project would find no data, or the wrong data.
void TestGraphicsOutput::chooserFollowsTheProject()
{
    QFETCH(QString, command);
    QFETCH(bool, openDuringWait);
    QFETCH(QString, after);
    const QString demo = folder_->file(QStringLiteral("Demo.inp"));
    // Kept so the guard can write both files back after the test.
    const QByteArray demoBytes = ProgramFolder::readBytes(demo), outBytes = ProgramFolder::readBytes(out_);
    // On any exit: unloads every window but the main one, writes the demo and its page back,
    // splits the demo again and clears DataChanged, so the next test starts as after initTestCase.
    const auto restore = qScopeGuard([&] {
        for (QvForm *form : Forms::created())
            if (form != frmMain::instance())
                form->unload();
        ProgramFolder::writeBytes(demo, demoBytes);
        ProgramFolder::writeBytes(out_, outBytes);
        QVERIFY(InputFileStore::Split(demo, Editglob::TmpFile).opened);
        Editglob::SetFileName(demo);
        Editglob::DataChanged = false;
    });
    Editglob::DataChanged = false;
    // The demo with its 100-year storm renamed, run.
    QByteArray otherBytes = demoBytes;
    // Renames the 100-year storm so the other project's storm list differs from the demo's; it is
    // run here so its printed page exists when opened.
    otherBytes.replace("100YR     GAGE1", "500YR     GAGE1");
    const QString other = folder_->file(QStringLiteral("Storm500.inp"));
    ProgramFolder::writeBytes(other, otherBytes);
    Editglob::DisplayTitle = QStringLiteral(" ");
    QCOMPARE(Run_Save_Open::RunProgram(QStringLiteral("qv31.fil"), QStringLiteral("qv31.exe"), other),
             CallShell::WaitResult::Finished);
    // Same.inp and Same.out copy the demo's input and page, so opening it offers the same entries.
    const QString same = folder_->file(QStringLiteral("Same.inp"));
    ProgramFolder::writeBytes(same, demoBytes);
    ProgramFolder::writeBytes(folder_->file(QStringLiteral("Same.out")), outBytes);

    // A plot of Demo.out is open before the command, and the chooser then gets mode 2 with 10YR
    // listed, the choices a "kept" row expects to find again.
    steps({"type:1", "storm:100YR", "outlet"});
    control<QPushButton>(QStringLiteral("CmdPlot"))->click();
    QCOMPARE(plotWindow()->findChild<QLabel *>(QStringLiteral("Label2"))->text(), QStringLiteral("Demo.out"));
    steps({"mode:2", "storm:10YR"});
    QCOMPARE(listEntries(), QStringList{"10YR"});

    DialogScript script;
    int waits = 0;
    bool openMeanwhile = false;
    QObject waitScope;
    // Each program start queues a zero timer that runs while the program runs and records whether
    // exactly one program is running with the chooser still loaded.
    QObject::connect(&ProjectEvents::instance(), &ProjectEvents::externalProgramStarted, &waitScope, [&] {
        QTimer::singleShot(0, &waitScope, [&] {
            ++waits;
            openMeanwhile = CallShell::RunningCount() == 1 && chooser()->isLoaded();
        });
    });
    // File menu items by index: here 1 is new, 2 open, 3 reopen, 6 convert, 7 import, 14 save and
    // 15 save as.
    auto trigger = [](int item) { frmMain::instance()->mnuFileItem(item)->trigger(); };
    if (command == QLatin1String("open other") || command == QLatin1String("open same")) {
        script.chooseFile(command.endsWith(QLatin1String("other")) ? other : same);
        trigger(2);
    } else if (command == QLatin1String("reopen")) {
        // Reopen uses the remembered name, so the demo is remembered first.
        QVERIFY(Run_Save_Open::RememberFileName(demo));
        trigger(3);
    } else if (command == QLatin1String("run")) {
        frmMain::instance()->mnuRun_Click();
    } else if (command == QLatin1String("save")) {
        script.answer(Dialogs::Answer::OK);
        trigger(14);
    } else if (command == QLatin1String("save as")) {
        // Answers the file chooser with Copy.inp, then Yes and OK to the two questions that
        // follow.
        script.chooseFile(folder_->file(QStringLiteral("Copy.inp"))).answer(Dialogs::Answer::Yes).answer(Dialogs::Answer::OK);
        trigger(15);
    } else if (command == QLatin1String("new")) {
        trigger(1);
    } else if (command == QLatin1String("convert")) {
        // Slow programs: the windows are seen while the program still runs.
        const QString old = folder_->file(QStringLiteral("SlowOld.dat"));
        QByteArray oldBytes = ProgramFolder::readBytes(folder_->file(QStringLiteral("DemoOld.dat")));
        // The marker goes into the old file's description line.
        oldBytes.replace("Old demo watershed:", "Old demo watershed STANDIN:SLOW:");
        ProgramFolder::writeBytes(old, oldBytes);
        script.chooseFile(old);
        trigger(6);
    } else if (command == QLatin1String("import")) {
        const QString hecRas = folder_->file(QStringLiteral("SlowHecRas.txt"));
        ProgramFolder::writeBytes(hecRas, "# STANDIN:SLOW\r\n"
                                              + ProgramFolder::readBytes(folder_->file(QStringLiteral("DemoHecRas.txt"))));
        script.chooseFile(hecRas);
        trigger(7);
    }
    // Every queued answer was used and no dialog came beyond them.
    QCOMPARE(script.pending(), 0);
    QVERIFY(!script.unexpected());
    // Only run, convert and import start a program, and each starts one.
    const bool waited = command == QLatin1String("run") || command == QLatin1String("convert")
                        || command == QLatin1String("import");
    QCOMPARE(waits, waited ? 1 : 0);
    if (waited)
        QCOMPARE(openMeanwhile, openDuringWait);

    // The plot shown before goes on following its own printed page.
    QCOMPARE(plotWindow()->isLoaded(), command != QLatin1String("save"));
    if (plotWindow()->isLoaded())
        QCOMPARE(plotWindow()->findChild<QLabel *>(QStringLiteral("Label2"))->text(), QStringLiteral("Demo.out"));

    QCOMPARE(chooser()->isLoaded(), after != QLatin1String("closed"));
    if (after == QLatin1String("closed"))
        return;
    QCOMPARE(chooser()->windowTitle(), QStringLiteral("Graphics Output   Current File - ") + Editglob::FileName);
    // Name of the printed page of the project now current, which a new Display must read.
    const QString printedPage = QFileInfo(Editglob::OutFileName).fileName();
    if (after == QLatin1String("kept")) {
        // Kept: 10YR is still listed and Display shows, so clicking it draws from the current
        // project's page.
        QCOMPARE(listEntries(), QStringList{"10YR"});
        QVERIFY(shown(QStringLiteral("CmdPlot")));
        control<QPushButton>(QStringLiteral("CmdPlot"))->click();
    } else {
        // As at the window's opening, with the new project's lists.
        QCOMPARE(entries(chooser()->Cmbinp(3)), (QStringList{"500YR", "10YR", "2YR"}));
        QCOMPARE(listEntries(), QStringList{});
        for (const char *name : {"Frame1_2", "Cmbinp_3", "Chk7", "List1", "CmdPlot"})
            QVERIFY2(!shown(QString::fromLatin1(name)), name);
        for (int i = 1; i <= 3; ++i)
            QVERIFY(!control<QRadioButton>(QStringLiteral("opt1_%1").arg(i))->isChecked());
        QVERIFY(control<QRadioButton>(QStringLiteral("Opt2_1"))->isChecked());
        for (int i = 3; i <= 6; ++i)
            QCOMPARE(chooser()->Cmbinp(i)->currentIndex(), -1);
        steps({"type:1", "storm:500YR", "outlet"});
        control<QPushButton>(QStringLiteral("CmdPlot"))->click();
        QCOMPARE(plotWindow()->setup().title, QStringLiteral("Hydrograph (Storm - 500YR)"));
    }
    QVERIFY(plotWindow()->isLoaded());
    QCOMPARE(plotWindow()->findChild<QLabel *>(QStringLiteral("Label2"))->text(), printedPage);
}

void TestGraphicsOutput::plotsMenuOpensChooser()
{
    // Unloaded first, so the menu has to load the chooser itself.
    chooser()->unload();
    Editglob::DataChanged = false;
    // Activating the main window sets which menus show before mnuPlots is checked.
    frmMain::instance()->Form_Activate();
    QAction *plots = frmMain::instance()->findChild<QAction *>(QStringLiteral("mnuPlots"));
    QVERIFY(plots && plots->isVisible());
    plots->trigger();
    QVERIFY(chooser()->isLoaded());
    QVERIFY(chooser()->isVisible());
}

QTEST_MAIN(TestGraphicsOutput)
#include "tst_graphicsoutput.moc"
