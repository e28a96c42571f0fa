/*
 * Drives the editor's main window through its single instance with Qt Test. It checks the captions
 * and menu layout, the marks in the section list, which menus activation shows, and the entry,
 * help, view and plot windows that open. It also covers Run, and the questions asked when the user
 * closes, exits or logs out with unsaved or unaccepted entries. Each test function starts by
 * creating a ProgramFolder. Dialog questions are answered through swapped global handlers
 * (DialogScript, AnyAnswer), so they are recorded rather than shown. The tests share the Editglob
 * globals (FileName, DataChanged, TmpFile) and the one main window, so several tests unload every
 * other form before they return.
 */
#include "ComboMouse.h"
#include "DialogScript.h"
#include "ProgramFolder.h"
#include "tests/network/NetworkDriver.h"
#include "tests/setup/ValueGridDriver.h"

#include "core/logic/Editglob.h"
#include "core/FileMenu.h"
#include "core/QvForm.h"
#include "core/RunSaveOpen.h"
#include "core/SessionEnd.h"
#include "core/frmMain.h"
#include "core/logic/TextFile.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

using namespace Editglob;
using Dialogs::Answer;

namespace {

// Every lookup helper below searches from this window, so a control of a separate top-level form
// is not found through them.
frmMain *mainWindow() { return frmMain::instance(); }

// findChild searches the whole child tree and gives nullptr when no QAction carries that object
// name; only menuShown checks for that, the other callers dereference the result directly.
QAction *action(const QString &name) { return mainWindow()->findChild<QAction *>(name); }

// T defaults to QWidget so shown() can look up any control; tests pass QLabel, QMenu, QPushButton
// or QListWidget when they need that type's text or items.
template <class T = QWidget> T *control(const QString &name) { return mainWindow()->findChild<T *>(name); }

// True only when the control exists and would be visible if the main window were shown.
// isVisibleTo judges relative to the main window, so this works in tests that never call ShowForm
// on it.
bool shown(const QString &name)
{
    QWidget *w = control(name);
    return w && w->isVisibleTo(mainWindow());
}

// A missing action yields false instead of a crash, because the first call is checked before the
// second is dereferenced.
bool menuShown(const QString &name) { return action(name) && action(name)->isVisible(); }

// Returns a form only when its object name matches and it is both loaded and visible. A window
// that was unloaded or merely hidden gives nullptr, which tests use to assert that a window did
// not open or has closed.
QvForm *openWindow(const QString &name)
{
    for (QvForm *form : Forms::created())
        if (form->objectName() == name && form->isLoaded() && form->isVisible())
            return form;
    return nullptr;
}

// Reads CurrentLst's texts in row order, mark prefix included; it assumes the list exists.
QStringList listEntries()
{
    QStringList entries;
    auto *list = control<QListWidget>(QStringLiteral("CurrentLst"));
    for (int i = 0; i < list->count(); ++i)
        entries << list->item(i)->text();
    return entries;
}

// Windows of other parts of the program may ask things of their own while
// they load; these tests only care that they open.
class AnyAnswer
{
public:
    // Installs a handler that answers OK to any request and keeps the one it replaced. The
    // object's scope therefore decides which questions are answered blindly, as in closeBox's
    // inner block.
    AnyAnswer()
    {
        // setHandler returns the handler it replaced, which is what the destructor puts back.
        previous_ = Dialogs::setHandler([](const Dialogs::Request &) { return Dialogs::Response{Answer::OK, {}}; });
    }
    ~AnyAnswer() { Dialogs::setHandler(previous_); }

private:
    // The handler to restore on destruction, which may be a DialogScript's handler when scopes
    // nest.
    Dialogs::Handler previous_;
};

} // namespace

// Qt Test runs the private slots in declaration order. Each _data slot supplies the rows for the
// slot of the same name without the suffix.
class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void startState();
    void menuItems_data();
    void menuItems();
    void sectionListMarks();
    void activationMenus_data();
    void activationMenus();
    void sectionListOpensWindows_data();
    void sectionListOpensWindows();
    void sectionListWholeAndByKeys();
    void helpWindows_data();
    void helpWindows();
    void newUserButton();
    void viewAndPlotsOpenWindows();
    void runNotFound();
    void runWithoutOutputSaysSo();
    void viewOfMissingFileIsReported();
    void runOnceAtATime();
    void runOfAcceptedUnsavedEntries_data();
    void runOfAcceptedUnsavedEntries();
    void closeBox_data();
    void closeBox();
    void unacceptedEntries_data();
    void unacceptedEntries();
    void browsingHoldsNoEntries_data();
    void browsingHoldsNoEntries();
    void stayingShowsFirstWindowWithEntries();
    void logout_data();
    void logout();
};

void TestMainWindow::startState()
{
    // Checks the untouched start state; the exact double and trailing spaces in the title are part
    // of what is compared.
    ProgramFolder folder(true);
    QCOMPARE(mainWindow()->windowTitle(), QStringLiteral("Quorvale System Controller /  Editor "));
    QCOMPARE(control<QLabel>(QStringLiteral("lblQV31"))->text(), QStringLiteral("Quorvale System Controller / Editor"));
    QVERIFY(shown(QStringLiteral("Frame1")));
    QCOMPARE(control<QLabel>(QStringLiteral("Text1"))->text(), QStringLiteral("Disclaimer"));
    QVERIFY(!control<QLabel>(QStringLiteral("lblDisclaimer"))->text().isEmpty());
    QVERIFY(shown(QStringLiteral("cmdHelp")));
    QCOMPARE(control<QPushButton>(QStringLiteral("cmdHelp"))->text(), QStringLiteral(" New User ?    Click Here"));
    QVERIFY(!shown(QStringLiteral("Frame2")));
    QCOMPARE(control<QLabel>(QStringLiteral("Text2_0"))->text(), QStringLiteral("Click Data Section Name to Enter Data"));
    QCOMPARE(control<QLabel>(QStringLiteral("Text2_1"))->text(),
             QStringLiteral("(X indicates some data entered for section)"));

    // The File entry passes whether it exists as a plain action or as a QMenu.
    QVERIFY(action(QStringLiteral("mnuFile")) || control<QMenu>(QStringLiteral("mnuFile")));
    QVERIFY(!menuShown(QStringLiteral("mnuView")));
    QVERIFY(!menuShown(QStringLiteral("mnuRun")));
    QVERIFY(!menuShown(QStringLiteral("mnuPlots")));
    // Help is a QMenu, so its visibility is read from the menu's own menuAction.
    QVERIFY(control<QMenu>(QStringLiteral("mnuHelp"))->menuAction()->isVisible());
    // Items 14 and 15 are Save and Save As, per the File row of menuItems_data; neither is enabled
    // before a file exists.
    QVERIFY(!mainWindow()->mnuFileItem(14)->isEnabled());
    QVERIFY(!mainWindow()->mnuFileItem(15)->isEnabled());
    // The menu bar in its documented order, the gaps included.
    QStringList bar;
    // Entries with a submenu are named by the menu's object name, the others by the action's own
    // name, so the spacer entries appear under names like mnuSpace1.
    for (QAction *a : mainWindow()->menuBar()->actions())
        bar << (a->menu() ? a->menu()->objectName() : a->objectName());
    QCOMPARE(bar, (QStringList{u"mnuFile"_s, u"mnuView"_s, u"mnuSpace1"_s, u"mnuRun"_s, u"mnuspace4"_s, u"mnuPlots"_s, u"mnuspace5"_s,
                               u"mnuHelp"_s}));
    // The menu bar's captions, exactly.
    for (const auto &[name, caption] : {std::pair{"mnuFile", "File"}, {"mnuView", "View"}, {"mnuRun", "Run"},
                                        {"mnuPlots", "Plots"}, {"mnuHelp", "Help"}})
        QCOMPARE(action(QLatin1String(name))->text(), QLatin1String(caption));
    // The spacer has no caption, so it only takes space in the bar.
    QVERIFY(action(QStringLiteral("mnuSpace1"))->text().isEmpty());
}

// Each expected item is "index caption". The index is the suffix after the array name and an
// underscore, and separators are written "-". Gaps in the numbers, such as 4, 8, 12 and 16 in
// File, are indices with no action at all.
void TestMainWindow::menuItems_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("array");
    QTest::addColumn<QStringList>("items"); // "index caption"
    QTest::newRow("File") << u"mnuFile"_s << u"mnuFileItem"_s
                          << QStringList{u"1 New Quorvale File"_s, u"2 Open Existing Quorvale File"_s,
                                         u"3 ReOpen Last Session"_s, u"5 -"_s, u"6 Convert old Data"_s, u"7 Import HEC-RAS"_s,
                                         u"9 -"_s, u"10 Local Land Use"_s, u"11 Local Soil / HSG"_s, u"13 -"_s, u"14 Save"_s,
                                         u"15 Save As"_s, u"17 -"_s, u"18 Exit"_s};
    QTest::newRow("View") << u"mnuView"_s << u"mnuViewItem"_s
                          << QStringList{u"0 Schematic"_s, u"1 Input File"_s, u"3 -"_s, u"4 Printed Page File"_s, u"5 Error File"_s,
                                         u"6 Debug File"_s, u"7 Hydrograph File"_s, u"8 FloodEcon File"_s};
    QTest::newRow("Help") << u"mnuHelp"_s << u"mnuHelpItem"_s
                          << QStringList{u"1 Quorvale System Diagram"_s, u"2 -"_s, u"3 Overview"_s, u"4 Help Facilities"_s,
                                         u"5 Getting Started"_s, u"6 -"_s, u"8 About Controller /  Editor"_s};
}

void TestMainWindow::menuItems()
{
    QFETCH(QString, menu);
    QFETCH(QString, array);
    QFETCH(QStringList, items);
    ProgramFolder folder(true);
    QStringList actual;
    for (QAction *a : control<QMenu>(menu)->actions()) {
        // Strips the array name and the underscore, e.g. "mnuFileItem_14" with array "mnuFileItem"
        // (11 characters) gives mid(12) = "14".
        const QString index = a->objectName().mid(array.size() + 1);
        // Any action in the menu that does not follow the naming scheme fails the row and prints
        // its name.
        QVERIFY2(a->objectName().startsWith(array + QLatin1Char('_')), qPrintable(a->objectName()));
        // Separators compare as "-" whatever text they carry.
        actual << index + QLatin1Char(' ') + (a->isSeparator() ? QStringLiteral("-") : a->text());
    }
    QCOMPARE(actual, items);
}

void TestMainWindow::sectionListMarks()
{
    // Writes four section files by hand, then reloads the window so its start-up code reads them.
    ProgramFolder folder;
    // TmpFile paths lie under TempDir, which must exist before writeBytes can create files there.
    QDir().mkpath(TempDir);
    ProgramFolder::writeBytes(TmpFile[8], "STREAM REACH:\r\nR1\r\n");
    ProgramFolder::writeBytes(TmpFile[13], "Quorvale: Version 1.0\r\n"); // header alone
    ProgramFolder::writeBytes(TmpFile[1], "\r\n");                        // a blank line is a byte
    // A zero-byte file gets no mark: only sections 1, 8 and 13 are expected with "X" below, so
    // section 4 shows as empty.
    ProgramFolder::writeBytes(TmpFile[4], "");
    // Unloading and loading again makes the window read the files written above instead of keeping
    // its earlier list.
    mainWindow()->unload();
    mainWindow()->load();

    // Marked already at start, while the file is untitled and the list hidden.
    QCOMPARE(FileName, UntitledName);
    // Row i-1 holds section i: "X" plus three spaces when the section file has any byte, five
    // spaces otherwise, then SectionNames[i]. For example, section 8 appears at row 7 marked.
    QStringList expected;
    for (int i = 1; i <= 14; ++i)
        expected << ((i == 1 || i == 8 || i == 13) ? QStringLiteral("X   ") : QStringLiteral("     "))
                        + SectionNames[i];
    QCOMPARE(listEntries(), expected);
    // Row 12 is section 13, so this also pins that section's name to the header text.
    QCOMPARE(listEntries().at(12), QStringLiteral("X   Quorvale: Version 1.0"));
    // Every section file 1 to 14 now exists; the Local Land Use file does not.
    for (int i = 1; i <= 14; ++i)
        QVERIFY2(QFile::exists(TmpFile[i]), qPrintable(TmpFile[i]));
    QVERIFY(!QFile::exists(TmpFile[15]));
    // Loading leaves existing contents byte for byte.
    QCOMPARE(ProgramFolder::readBytes(TmpFile[8]), QByteArray("STREAM REACH:\r\nR1\r\n"));

    // Activation re-reads the files.
    QFile::remove(TmpFile[8]);
    ProgramFolder::writeBytes(TmpFile[2], "DIMENSIONLESS UNIT HYDROGRAPH:\r\n");
    mainWindow()->Form_Activate();
    QCOMPARE(listEntries().at(7), QStringLiteral("     Stream Reach:"));
    QCOMPARE(listEntries().at(1), QStringLiteral("X   Dimensionless Unit Hydrograph:"));
}

// Run is expected only for a named, unchanged file. Plots also need an output file beside the
// input, and View is expected hidden whenever Run is.
void TestMainWindow::activationMenus_data()
{
    QTest::addColumn<bool>("named");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("outFile");
    QTest::addColumn<bool>("run");
    QTest::addColumn<bool>("plots");
    QTest::newRow("named, saved, output") << true << false << true << true << true;
    QTest::newRow("named, saved, no output") << true << false << false << true << false;
    QTest::newRow("named, changed, output") << true << true << true << false << false;
    QTest::newRow("untitled, unchanged") << false << false << true << false << false;
    QTest::newRow("untitled, changed") << false << true << true << false << false;
}

void TestMainWindow::activationMenus()
{
    QFETCH(bool, named);
    QFETCH(bool, changed);
    QFETCH(bool, outFile);
    QFETCH(bool, run);
    QFETCH(bool, plots);
    ProgramFolder folder(true);
    const QString path = folder.file(QStringLiteral("run.inp"));
    // The named input exists with only a header and a blank line.
    ProgramFolder::writeBytes(path, "Quorvale: Version 1.0\r\n\r\n");
    if (outFile)
        ProgramFolder::writeBytes(folder.file(QStringLiteral("run.out")), "page\r\n");
    // Activation reads these two globals to decide which menus to show.
    SetFileName(named ? path : UntitledName);
    DataChanged = changed;
    // Shown from an earlier state: activation must hide what no longer applies.
    action(QStringLiteral("mnuRun"))->setVisible(true);
    action(QStringLiteral("mnuPlots"))->setVisible(true);
    control<QMenu>(QStringLiteral("mnuView"))->menuAction()->setVisible(true);
    mainWindow()->Form_Activate();
    QCOMPARE(menuShown(QStringLiteral("mnuRun")), run);
    QCOMPARE(menuShown(QStringLiteral("mnuPlots")), plots);
    // View is checked only when Run is hidden; when Run shows, its visibility is not asserted.
    if (!run)
        QVERIFY(!control<QMenu>(QStringLiteral("mnuView"))->menuAction()->isVisible());
    // The output file is only tested, never held open.
    if (outFile)
        QVERIFY(QFile::remove(folder.file(QStringLiteral("run.out"))));
}

void TestMainWindow::sectionListOpensWindows_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("title");
    // Listed in the section list's row order, so the pair index is the row clicked. Each title
    // only needs to begin the window's caption.
    const QList<QPair<const char *, const char *>> windows = {
        {"frmAlternate", "Alternate Anaylsis"}, {"frmDimHyd", "Unit Hydrograph"},
        {"frmDurInc", "Duration Increment"},    {"frmGlobal", "Global Output"},
        {"frmInpHyd", "Input Hydrograph"},      {"frmRainDist", "Rainfall Distribution"},
        {"frmXsect", "Stream Cross Section"},    {"frmReaches", "Stream Reach"},
        {"frmStorm", "Storm Anaylsis"},         {"frmStruct", "Structure Rating"},
        {"frmSubArea", "Sub-Area"},             {"frmTimeA", "Time Analysis"},
        {"frmQV31", "Quorvale Identifier"},     {"frmVerification", "Verification"}};
    for (int i = 0; i < windows.size(); ++i)
        QTest::newRow(windows[i].first) << i << QString::fromLatin1(windows[i].first)
                                        << QString::fromLatin1(windows[i].second);
}

void TestMainWindow::sectionListOpensWindows()
{
    QFETCH(int, row);
    QFETCH(QString, window);
    QFETCH(QString, title);
    ProgramFolder folder(true);
    // Entry windows may ask questions while loading; those are answered OK for the whole test.
    AnyAnswer answers;
    // The main window must be shown for the list inside it to become visible.
    Globsubs::ShowForm(mainWindow());
    mainWindow()->mnuFileItem(10)->trigger(); // shows the list
    auto *list = control<QListWidget>(QStringLiteral("CurrentLst"));
    // QTRY_VERIFY keeps processing events for a while, since the list may appear only after queued
    // events run.
    QTRY_VERIFY(list->isVisible());
    // Set to a non-zero value first so a pass proves the click resets it to 0.
    CurrentAlternate = 3;
    // Item views take mouse input on their viewport, so the click goes there, at the centre of the
    // row's rectangle.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    // CurrentSection counts from 1, so row 0 is section 1.
    QCOMPARE(mainWindow()->CurrentSection, row + 1);
    QCOMPARE(CurrentAlternate, 0);
    QvForm *form = openWindow(window);
    QVERIFY2(form, qPrintable(window));
    QVERIFY2(form->windowTitle().startsWith(title), qPrintable(form->windowTitle()));
}

// At its first size the window shows every section; Enter and Space open one.
void TestMainWindow::sectionListWholeAndByKeys()
{
    // Opens the list the same way as the click test, then checks its layout and its keys.
    ProgramFolder folder(true);
    AnyAnswer answers;
    Globsubs::ShowForm(mainWindow());
    mainWindow()->mnuFileItem(10)->trigger();
    auto *list = control<QListWidget>(QStringLiteral("CurrentLst"));
    QTRY_VERIFY(list->isVisible());
    // Lets pending layout run before item rectangles are measured, so they reflect the window's
    // first size.
    QApplication::processEvents();
    QCOMPARE(list->count(), 14);
    // Each item's rectangle must lie fully inside the viewport, i.e. no scrolling is needed to
    // reach any section.
    for (int i = 0; i < list->count(); ++i)
        QVERIFY2(list->viewport()->rect().contains(list->visualItemRect(list->item(i))), qPrintable(QString::number(i)));

    // Rows 2, 3 and 11 are sections 3, 4 and 12, which in the row order above are frmDurInc,
    // frmGlobal and frmTimeA.
    const QList<QPair<Qt::Key, int>> keys = {{Qt::Key_Return, 2}, {Qt::Key_Enter, 3}, {Qt::Key_Space, 11}};
    for (const auto &[key, row] : keys) {
        list->setCurrentRow(row);
        QTest::keyClick(list, key);
        QCOMPARE(mainWindow()->CurrentSection, row + 1);
    }
    // All three windows are still open afterwards, so opening one section does not close the one
    // opened before.
    QVERIFY(openWindow(QStringLiteral("frmDurInc")));
    QVERIFY(openWindow(QStringLiteral("frmGlobal")));
    QVERIFY(openWindow(QStringLiteral("frmTimeA")));
}

void TestMainWindow::helpWindows_data()
{
    // item is the suffix of the mnuHelpItem_ action; an empty heading means the window's
    // lblHeading is not checked.
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("heading");
    QTest::newRow("diagram") << 1 << "frmDiagram" << "Quorvale System Diagram" << "";
    QTest::newRow("overview") << 3 << "frmOverview" << "Overviews Help" << "Overview";
    QTest::newRow("help facilities") << 4 << "frmHelpFac" << "Help Facilities Help" << "Help Facilities";
    QTest::newRow("getting started") << 5 << "frmGettingStarted" << "Getting Started Help" << "Getting Started";
    QTest::newRow("about") << 8 << "frmAbout" << "About Quorvale System Controller / Editor"
                           << "Quorvale System Controller / Editor";
}

void TestMainWindow::helpWindows()
{
    QFETCH(int, item);
    QFETCH(QString, window);
    QFETCH(QString, title);
    QFETCH(QString, heading);
    ProgramFolder folder(true);
    DialogScript script;
    // Builds the action name from the row, e.g. 8 gives "mnuHelpItem_8".
    action(QStringLiteral("mnuHelpItem_%1").arg(item))->trigger();
    QvForm *form = openWindow(window);
    QVERIFY(form);
    QCOMPARE(form->windowTitle(), title);
    // Each help window is placed at the screen's top-left corner.
    QCOMPARE(form->pos(), QPoint(0, 0));
    if (!heading.isEmpty())
        QCOMPARE(form->findChild<QLabel *>(QStringLiteral("lblHeading"))->text(), heading);
    if (window == QLatin1String("frmAbout"))
        QCOMPARE(form->findChild<QLabel *>(QStringLiteral("lblPlatform"))->text(),
                 QStringLiteral("32-bit Window Based Application"));
    if (window == QLatin1String("frmDiagram")) {
        // The diagram draws without failing.
        QWidget *picture = form->findChild<QWidget *>(QStringLiteral("picDiagram"));
        QVERIFY(picture);
        // grab() renders the widget into a pixmap, so a non-null result means its painting
        // completed.
        QVERIFY(!picture->grab().isNull());
    }
    auto *close = form->findChild<QPushButton *>(QStringLiteral("cmdClose"));
    QCOMPARE(close->text(), QStringLiteral("Close"));
    // Close must unload the form, not just hide it; both are checked.
    QTest::mouseClick(close, Qt::LeftButton);
    QVERIFY(!form->isLoaded());
    QVERIFY(!form->isVisible());
}

void TestMainWindow::newUserButton()
{
    ProgramFolder folder(true);
    DialogScript script;
    Globsubs::ShowForm(mainWindow());
    // One click on the new-user button must open three help windows.
    QTest::mouseClick(control<QPushButton>(QStringLiteral("cmdHelp")), Qt::LeftButton);
    for (const char *name : {"frmGettingStarted", "frmHelpFac", "frmOverview"})
        QVERIFY2(openWindow(QString::fromLatin1(name)), name);
    // Nothing is asked on the way, so no request reaches the scripted handler.
    QVERIFY(script.asked().isEmpty());
}

void TestMainWindow::viewAndPlotsOpenWindows()
{
    ProgramFolder folder(true);
    AnyAnswer answers;
    const QString path = folder.file(QStringLiteral("run.inp"));
    ProgramFolder::writeBytes(path, "Quorvale: Version 1.0\r\n\r\n");
    // Gives the Error File entry (View item 5) an existing file to show.
    ProgramFolder::writeBytes(folder.file(QStringLiteral("run.err")), "error one\r\nerror two\r\n");
    ProgramFolder::writeBytes(TmpFile[8], "STREAM REACH:\r\n          R1\r\n");
    SetFileName(path);
    mainWindow()->Form_Activate(); // the View menu follows the files on disk
    action(QStringLiteral("mnuViewItem_5"))->trigger();
    // ViewFileIndex records the View item chosen; 5 is Error File.
    QCOMPARE(ViewFileIndex, 5);
    QVERIFY(openWindow(QStringLiteral("frmFileDisp")));
    action(QStringLiteral("mnuViewItem_0"))->trigger();
    // Choosing the Schematic (item 0) leaves ViewFileIndex at 5 and shows frmTopoModel instead of
    // the file viewer.
    QCOMPARE(ViewFileIndex, 5);
    QVERIFY(Forms::get(QStringLiteral("frmTopoModel"))->windowTitle().startsWith(
        QStringLiteral("Quorvale Watershed Schematic")));
    // Plots is triggered as a single action, not through a submenu.
    action(QStringLiteral("mnuPlots"))->trigger();
    QVERIFY(openWindow(QStringLiteral("frmGraphicsOutput")));
    QVERIFY(Forms::get(QStringLiteral("frmGraphicsOutput"))->windowTitle().startsWith(QStringLiteral("Graphics Output")));
}

// Until the engine is there (and whenever it is missing) Run reports it.
void TestMainWindow::runNotFound()
{
    ProgramFolder folder(true);
    DialogScript script;
    // The input is named but never written, and no engine is installed in this folder.
    SetFileName(folder.file(QStringLiteral("run.inp")));
    // Set to a space first so a pass proves that Run rewrites it.
    DisplayTitle = QStringLiteral(" ");
    script.answer(Answer::OK);
    action(QStringLiteral("mnuRun"))->trigger();
    // Exactly one message: a plain OK box with no icon and no title.
    QCOMPARE(script.asked().size(), 1);
    const Dialogs::Request &message = script.asked().first();
    QCOMPARE(message.text, QStringLiteral("Quorvale program file (QV31.exe) - NOT FOUND"));
    QCOMPARE(message.buttons, Dialogs::Buttons::OK);
    QCOMPARE(message.icon, Dialogs::Icon::None);
    QVERIFY(message.title.isEmpty());
    QCOMPARE(RunProgramTitle, QStringLiteral("Quorvale program file (QV31.exe)"));
    QCOMPARE(DisplayTitle, QStringLiteral("Quorvale Printed Page File"));
    // After the message the cursor shape is back to the one the window saved.
    QCOMPARE(mainWindow()->cursor().shape(), mainWindow()->SavedPointer);
    // The window records the answer given to the message.
    QCOMPARE(mainWindow()->LastAnswer, Answer::OK);
}

// A run that leaves nothing to show is not a click that did nothing.
void TestMainWindow::runWithoutOutputSaysSo()
{
    ProgramFolder folder(true);
    // Unlike runNotFound, this folder gets the tools, so the run can start.
    folder.installTools();
    DialogScript script;
    // A copy of the demo input with a changed title line; the assertions below expect its run to
    // leave no output files. The demo itself is kept unchanged.
    QByteArray input = ProgramFolder::readBytes(folder.file(QStringLiteral("Demo.inp")));
    input.replace("Demo watershed:", "Demo watershed STANDIN:NOOUTPUT:");
    const QString path = folder.file(QStringLiteral("quiet.inp"));
    ProgramFolder::writeBytes(path, input);
    // The scripted file dialog returns this path for the Open (File item 2).
    script.chooseFile(path);
    action(QStringLiteral("mnuFileItem_2"))->trigger();
    QCOMPARE(FileName, path);

    // Drops what the Open recorded, so messages() below holds only the run's messages.
    script.clear();
    script.answer(Answer::OK);
    action(QStringLiteral("mnuRun"))->trigger();
    const QString expected = folder.file(QStringLiteral("quiet.out"));
    // The one message names both the input and the printed-page file that was expected beside it.
    QCOMPARE(script.messages(), QStringList{QStringLiteral("The run of ") + path
                                            + QStringLiteral(" has ended, but its printed-page file ") + expected
                                            + QStringLiteral(" was not written.")});
    QCOMPARE(script.asked().first().icon, Dialogs::Icon::Exclamation);
    // With nothing to show, no viewer opens, and the input stays byte for byte what was written.
    QVERIFY(!openWindow(QStringLiteral("frmFileDisp")));
    QCOMPARE(ProgramFolder::readBytes(path), input);
    // None of the five output extensions is created.
    for (const char *ext : {"out", "err", "dbg", "hyd", "ecn"})
        QVERIFY2(!QFile::exists(folder.file(QStringLiteral("quiet.") + QLatin1String(ext))), ext);
    QCOMPARE(mainWindow()->cursor().shape(), mainWindow()->SavedPointer);
}

void TestMainWindow::viewOfMissingFileIsReported()
{
    ProgramFolder folder(true);
    // gone.inp is never written, so View's Input File (item 1) has nothing to open.
    SetFileName(folder.file(QStringLiteral("gone.inp")));
    DialogScript script;
    script.answer(Answer::OK);
    action(QStringLiteral("mnuViewItem_1"))->trigger();
    // A single message naming the path, and no viewer.
    QCOMPARE(script.messages(),
             QStringList{QStringLiteral("The file ") + folder.file(QStringLiteral("gone.inp")) + QStringLiteral(" could not be opened.")});
    QVERIFY(!openWindow(QStringLiteral("frmFileDisp")));
}

// A second engine on the same files is refused while the first runs.
void TestMainWindow::runOnceAtATime()
{
    ProgramFolder folder(true);
    folder.installTools();
    QByteArray input = ProgramFolder::readBytes(folder.file(QStringLiteral("Demo.inp")));
    // The timer below relies on the run of this copy still going 200 ms after it starts.
    input.replace("Demo watershed:", "Demo watershed STANDIN:SLOW:");
    const QString path = folder.file(QStringLiteral("slow.inp"));
    ProgramFolder::writeBytes(path, input);
    SetFileName(path);
    // Offered, as after an open or a save: a hidden action is never enabled.
    mainWindow()->ShowRunMenu(true);
    AnyAnswer answers; // the viewer that follows the run
    QStringList asked;
    bool duringRun = false;
    // trigger() below returns only after the run ends. For duringRun to be set by then, the run
    // must keep processing events, so this timer fires in the middle of it.
    QTimer::singleShot(200, [&] {
        // The Run action is disabled while the first run is going.
        duringRun = !action(QStringLiteral("mnuRun"))->isEnabled();
        DialogScript script;
        script.answer(Answer::OK);
        // Calling the slot directly gets past the disabled action and acts as a second request for
        // a run.
        mainWindow()->mnuRun_Click();
        // Copied before the script goes out of scope at the end of the lambda.
        asked = script.messages();
    });
    action(QStringLiteral("mnuRun"))->trigger();
    QVERIFY(duringRun);
    QCOMPARE(asked.size(), 1);
    QVERIFY(asked.first().contains(QStringLiteral("still running")));
    // After the first run ends, Run is enabled again and that run has written its printed-page
    // file.
    QVERIFY(action(QStringLiteral("mnuRun"))->isEnabled());
    QVERIFY(QFile::exists(folder.file(QStringLiteral("slow.out"))));
}

void TestMainWindow::runOfAcceptedUnsavedEntries_data()
{
    // The answer to the save question asked before the run: Yes saves and then runs, No runs
    // without saving, Cancel does neither.
    QTest::addColumn<QString>("answers");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("ran");
    QTest::newRow("saved first") << "yes" << true << true;
    QTest::newRow("run without them") << "no" << false << true;
    QTest::newRow("cancelled") << "cancel" << false << false;
}

// An Accept after which no window was activated leaves Run offered: the run
// says that the saved file lacks the accepted entries before it reads it.
void TestMainWindow::runOfAcceptedUnsavedEntries()
{
    QFETCH(QString, answers);
    QFETCH(bool, saved);
    QFETCH(bool, ran);
    ProgramFolder folder(true);
    folder.installTools();
    const QString path = folder.file(QStringLiteral("Demo.inp"));
    const QByteArray before = ProgramFolder::readBytes(path);
    {
        DialogScript script;
        script.chooseFile(path);
        action(QStringLiteral("mnuFileItem_2"))->trigger();
    }
    QCOMPARE(FileName, path);
    mainWindow()->ShowRunMenu(true); // as the main window's activation after the Open does
    // As an entry window's Accept does.
    QByteArray storm = ProgramFolder::readBytes(TmpFile[SecStorm]);
    QVERIFY(storm.contains("6.2       Type II"));
    storm.replace("6.2       Type II", "7.2       Type II");
    ProgramFolder::writeBytes(TmpFile[SecStorm], storm);
    DataChanged = true;

    DialogScript script;
    // Maps the row's text to the answer given to the save question.
    script.answer(answers == QLatin1String("yes")      ? Answer::Yes
                  : answers == QLatin1String("no")     ? Answer::No
                                                       : Answer::Cancel);
    if (saved)
        script.answer(Answer::OK); // "Data Saved"
    {
        // Whatever the viewer after the run asks is answered OK.
        Dialogs::Handler scripted = Dialogs::setHandler(nullptr);
        Dialogs::setHandler([&](const Dialogs::Request &r) {
            return script.pending() > 0 ? scripted(r) : Dialogs::Response{Answer::OK, {}};
        });
        action(QStringLiteral("mnuRun"))->trigger();
        Dialogs::setHandler(scripted);
    }
    // Every scripted answer was used.
    QCOMPARE(script.pending(), 0);
    const QString question = script.messages().value(0);
    QVERIFY2(question.startsWith(QStringLiteral("Changes have been made to the Quorvale input file since it was saved"))
                 && question.contains(path),
             qPrintable(question));
    // The question offers Yes, No and Cancel.
    QCOMPARE(script.asked().first().buttons, Dialogs::Buttons::YesNoCancel);
    // The saved input holds 7.2 only after Yes; otherwise it is byte-identical to the file before.
    QCOMPARE(ProgramFolder::readBytes(path).contains("7.2       Type II"), saved);
    if (!saved)
        QCOMPARE(ProgramFolder::readBytes(path), before);
    // Only the save clears DataChanged.
    QCOMPARE(DataChanged, !saved);
    // Demo.out exists exactly when the run went ahead.
    QCOMPARE(QFile::exists(folder.file(QStringLiteral("Demo.out"))), ran);
    // The forms are shared by all tests, so each window but the main one is unloaded before the
    // next test starts.
    for (QvForm *other : Forms::created())
        if (other != mainWindow())
            other->unload();
}

void TestMainWindow::closeBox_data()
{
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QString>("answers");
    QTest::addColumn<bool>("closes");
    // "cancel" means Yes to saving and then the file dialog cancelled, which refuses the close.
    // "save" means Yes, a chosen file, and OK to the message that follows.
    QTest::newRow("no changes") << false << "" << true;
    QTest::newRow("changes, No") << true << "no" << true;
    QTest::newRow("changes, Yes, dialog cancelled") << true << "cancel" << false;
    QTest::newRow("changes, Yes, saved") << true << "save" << true;
}

// The close box asks as Exit does, and no window outlives the main window.
void TestMainWindow::closeBox()
{
    QFETCH(bool, changed);
    QFETCH(QString, answers);
    QFETCH(bool, closes);
    ProgramFolder folder(true);
    Globsubs::ShowForm(mainWindow());
    {
        AnyAnswer any;
        Globsubs::ShowForm(QStringLiteral("frmTopoModel"));
        Globsubs::ShowForm(QStringLiteral("frmDurInc"));
    }
    QVERIFY(openWindow(QStringLiteral("frmDurInc")));
    DataChanged = changed;
    const QString target = folder.file(QStringLiteral("closed.inp"));
    DialogScript script;
    // With no changes, nothing is scripted, so any question would leave the close unanswered.
    if (answers == QLatin1String("no"))
        script.answer(Answer::No);
    else if (answers == QLatin1String("cancel"))
        script.answer(Answer::Yes).cancelFile();
    else if (answers == QLatin1String("save"))
        script.answer(Answer::Yes).chooseFile(target).answer(Answer::OK);

    // close() returns false when the close is refused.
    QCOMPARE(mainWindow()->close(), closes);
    QCOMPARE(script.pending(), 0);
    QCOMPARE(mainWindow()->isVisible(), !closes);
    // On a close, the entry window is no longer open and frmTopoModel is unloaded; on a refusal,
    // both stay.
    QCOMPARE(openWindow(QStringLiteral("frmDurInc")) != nullptr, !closes);
    QCOMPARE(Forms::get(QStringLiteral("frmTopoModel"))->isLoaded(), !closes);
    // Only the saving row writes the target file, and only it clears DataChanged.
    QCOMPARE(QFile::exists(target), answers == QLatin1String("save"));
    QCOMPARE(DataChanged, changed && answers != QLatin1String("save"));
    // The working files stay for the next session.
    for (int i = 1; i <= 14; ++i)
        QVERIFY(QFile::exists(TmpFile[i]));
}

void TestMainWindow::unacceptedEntries_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<bool>("changed"); // the project holds unsaved changes too
    QTest::addColumn<bool>("byExit");  // File > Exit, else the close box
    QTest::addColumn<QString>("answers");
    QTest::addColumn<bool>("asked"); // the window is named in a question
    QTest::addColumn<bool>("ends");
    // "erase" types and then deletes the typed character, so it asks nothing. "yes,no" ends and
    // then declines the save. "code", "rename", "store" and "cell" leave entries that must be
    // named in the question.
    QTest::newRow("untouched") << "frmDurInc" << "" << false << false << "" << false << true;
    QTest::newRow("typed, stay") << "frmDurInc" << "type" << false << false << "no" << true << false;
    QTest::newRow("typed, end") << "frmDurInc" << "type" << false << false << "yes" << true << true;
    QTest::newRow("typed and erased") << "frmDurInc" << "erase" << false << false << "" << false << true;
    QTest::newRow("typed, changes, stay") << "frmDurInc" << "type" << true << false << "no" << true << false;
    QTest::newRow("typed, changes, end unsaved") << "frmDurInc" << "type" << true << false << "yes,no" << true << true;
    QTest::newRow("Exit, typed, stay") << "frmDurInc" << "type" << true << true << "no" << true << false;
    QTest::newRow("Exit, untouched") << "frmDurInc" << "" << false << true << "" << false << true;
    QTest::newRow("records browsed") << "frmStorm" << "browse" << false << false << "" << false << true;
    // Records whose output codes the file leaves blank, shown and left.
    QTest::newRow("sub-areas browsed") << "frmSubArea" << "choose" << false << false << "" << false << true;
    QTest::newRow("reaches browsed") << "frmReaches" << "choose" << false << false << "" << false << true;
    QTest::newRow("reach code chosen") << "frmReaches" << "code" << false << false << "no" << true << false;
    // A structure chosen in other capitals takes them when it is stored.
    QTest::newRow("structure renamed") << "frmStruct" << "rename" << false << false << "no" << true << false;
    QTest::newRow("record stored") << "frmStorm" << "store" << false << false << "no" << true << false;
    QTest::newRow("grid cell typed") << "frmDimHyd" << "cell" << false << false << "no" << true << false;
}

// Entries typed into an entry window and never accepted are not lost without
// a question; staying keeps the program, the window and its entries.
void TestMainWindow::unacceptedEntries()
{
    QFETCH(QString, window);
    QFETCH(QString, edit);
    QFETCH(bool, changed);
    QFETCH(bool, byExit);
    QFETCH(QString, answers);
    QFETCH(bool, asked);
    QFETCH(bool, ends);
    ProgramFolder folder(true);
    Globsubs::ShowForm(mainWindow());
    // Records for the storm, sub-area, reach and structure windows to show, so they have something
    // to browse.
    ProgramFolder::writeBytes(folder.tmp(SecStorm),
                              EntryDriver::crlf("STORM ANALYSIS:\n"
                                                "          S1        G1        2.        3.5       Type II   2\n"));
    ProgramFolder::writeBytes(folder.tmp(SecSubArea), EntryDriver::crlf("SUB-AREA:\n          A1        R1\n"
                                                                        "          A2        R1\n"));
    ProgramFolder::writeBytes(folder.tmp(SecReach), EntryDriver::crlf("STREAM REACH:\n          R1        R2\n"
                                                                      "          R2\n"));
    ProgramFolder::writeBytes(folder.tmp(SecStruct), EntryDriver::crlf("STRUCTURE RATING:\n          S1        100.\n"
                                                                       "                    100.      0.        0.\n"));
    const QString remembered = folder.file(QStringLiteral("basin.inp"));
    // Remembered here so a pass on the staying path proves that it leaves the remembered name
    // alone.
    Run_Save_Open::RememberFileName(remembered);
    int ended = 0;
    const FileMenu::EndProgramHandler previous = FileMenu::setEndProgramHandler([&ended] { ++ended; });

    EntryForm *form = EntryDriver::open(window);
    QVERIFY(form);
    if (edit == QLatin1String("type") || edit == QLatin1String("erase")) {
        // Types into field 2; "erase" then backspaces, bringing the field back to what it showed.
        EntryDriver::type(form, 2, QStringLiteral("5"));
        if (edit == QLatin1String("erase"))
            QTest::keyClick(EntryDriver::box(form, 2), Qt::Key_Backspace);
    } else if (edit == QLatin1String("browse") || edit == QLatin1String("store")) {
        QTableWidget *grid = EntryDriver::grid(form);
        // Clicking grid row 1 shows a record whose field 3 reads "2.", as in the storm line
        // written above.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(1, 0)).center());
        QCOMPARE(EntryDriver::box(form, 3)->text(), QStringLiteral("2."));
        if (edit == QLatin1String("store")) {
            // The changed field 4 is stored in the window with Enter but not accepted, so the
            // question must follow.
            EntryDriver::retype(form, 4, QStringLiteral("9"));
            EntryDriver::enter(form, 4);
        }
    } else if (edit == QLatin1String("cell")) {
        QTest::keyClicks(EntryDriver::grid(form), QStringLiteral("5"));
    } else if (edit == QLatin1String("choose") || edit == QLatin1String("code")) {
        // Choosing the first record, another one and the first again only browses. With "code", an
        // option button clicked in between counts as an entry.
        const QString first = window == QLatin1String("frmSubArea") ? QStringLiteral("A1") : QStringLiteral("R1");
        NetworkDriver::choose(form, 1, first);
        if (edit == QLatin1String("code"))
            EntryDriver::click(EntryDriver::opt(form, QStringLiteral("opt1"), 1));
        NetworkDriver::choose(form, 1, window == QLatin1String("frmSubArea") ? QStringLiteral("A2") : QStringLiteral("R2"));
        NetworkDriver::choose(form, 1, first);
    } else if (edit == QLatin1String("rename")) {
        NetworkDriver::choose(form, 1, QStringLiteral("s1"));
    }
    // Snapshot of every line edit, compared after staying to show that nothing was reset.
    const QStringList shownBefore = [form] {
        QStringList texts;
        for (QLineEdit *box : form->findChildren<QLineEdit *>())
            texts << box->text();
        return texts;
    }();

    DataChanged = changed;
    // The user ends the program from the main window.
    QApplication::setActiveWindow(mainWindow());
    QVERIFY(QTest::qWaitForWindowActive(mainWindow()));
    DialogScript script;
    // "yes" maps to Yes and any other word to No.
    for (const QString &a : answers.split(QLatin1Char(','), Qt::SkipEmptyParts))
        script.answer(a == QLatin1String("yes") ? Answer::Yes : Answer::No);
    // Item 18 is Exit, which ends through the handler set above; the close box hides the window
    // instead.
    if (byExit)
        mainWindow()->mnuFileItem(18)->trigger();
    else
        mainWindow()->close();
    FileMenu::setEndProgramHandler(previous);

    QCOMPARE(script.pending(), 0);
    QStringList questions = script.messages();
    const QString caption = form->ShortCaption();
    // The first question names the window by its short caption in double quotes.
    QCOMPARE(!questions.isEmpty() && questions.first().contains(QLatin1Char('"') + caption + QLatin1Char('"')),
             asked);
    if (asked) {
        // The question about entries offers only Yes and No.
        QCOMPARE(script.asked().first().buttons, Dialogs::Buttons::YesNo);
        questions.removeFirst();
    }
    // The save question comes after, and only when the user goes on.
    QCOMPARE(questions.size(), changed && ends ? 1 : 0);
    // Exit reports its end through the counter; the close box shows it by hiding the main window.
    if (byExit)
        QCOMPARE(ended, ends ? 1 : 0);
    else
        QCOMPARE(mainWindow()->isVisible(), !ends);
    if (!ends) {
        QVERIFY(form->isLoaded() && form->isVisible());
        // Staying for the entries brings their window to the front, with the focus in it.
        QTRY_VERIFY(form->isActiveWindow());
        QVERIFY(form->isAncestorOf(QApplication::focusWidget()));
        QStringList shownAfter;
        for (QLineEdit *box : form->findChildren<QLineEdit *>())
            shownAfter << box->text();
        QCOMPARE(shownAfter, shownBefore);
        QCOMPARE(DataChanged, changed);
        // The name of the last session's file is unchanged by staying.
        QCOMPARE(TextFile::readPathFile(TmpFile[FileNameSlot]), remembered);
    }
    for (QvForm *other : Forms::created())
        if (other != mainWindow())
            other->unload();
}

void TestMainWindow::browsingHoldsNoEntries_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("window");
    const char *windows[] = {"frmQV31",   "frmDurInc",  "frmGlobal",    "frmTimeA",        "frmStorm",
                             "frmRainDist", "frmDimHyd", "frmVerification", "frmInpHyd",    "frmXsect",
                             "frmStruct",   "frmReaches", "frmSubArea",     "frmAlternate", "frmLocalLanduse",
                             "frmLocalSoil", "frmTc"};
    // The demo, and a project written by hand: lower-case codes and names,
    // blank fields, numbers without a point, lines ending where their last
    // field does.
    for (const char *input : {"Demo.inp", "handwritten.inp"})
        for (const char *window : windows)
            QTest::addRow("%s, %s", input, window) << QString::fromLatin1(input) << QString::fromLatin1(window);
}

// A window only browsed holds no entries: every record of its identifier
// list picked with the mouse (not yet taken, then taken) and with the keys,
// its fields passed with Tab and its grid cells clicked, Save asks nothing.
void TestMainWindow::browsingHoldsNoEntries()
{
    QFETCH(QString, input);
    QFETCH(QString, window);
    ProgramFolder folder(true);
    folder.installTools();
    Globsubs::ShowForm(mainWindow());
    const QString path = folder.file(input);
    if (input == QLatin1String("handwritten.inp")) {
        // Copies the handwritten project and writes local land-use and soil files with quoted and
        // bare names, quoted numbers, short rows and an empty quoted line.
        QFile::copy(QStringLiteral(QV_TEST_DATA "/formats/handwritten.inp"), path);
        ProgramFolder::writeBytes(LocalLandUseFile, "\"Orchard, irrigated\",45,66,77,83\r\n"
                                                    "\"parking lot, gravel\",\"76.\", \"85\",89,91\r\n"
                                                    "Wet meadow,30,58,71\r\n\"\"\r\n");
        ProgramFolder::writeBytes(LocalSoilFile, "\"amesbury loam\",\"b/c\"\r\nRiverwash,a\r\n");
    }
    // No answers are scripted: the open and all the browsing below must ask nothing.
    DialogScript script; // the project opens without a word
    script.chooseFile(path);
    // Item 2 is Open Existing; the script's chosen file answers its dialog.
    mainWindow()->mnuFileItem(2)->trigger();
    QCOMPARE(FileName, path);
    Forms::get(QStringLiteral("frmQV31"))->unload();

    EntryForm *subArea = nullptr;
    EntryForm *form = nullptr;
    if (window == QLatin1String("frmTc")) {
        // frmTc opens from sub-area NORTH's detail button, so both the detail window and its
        // sub-area window are kept and checked.
        const NetworkDriver::DetailOpened opened = NetworkDriver::openDetail(QStringLiteral("NORTH"), "cmdSub_1", "frmTc");
        subArea = qobject_cast<EntryForm *>(opened.subArea);
        form = qobject_cast<EntryForm *>(opened.detail);
    } else {
        form = EntryDriver::open(window);
    }
    QVERIFY(form && form->isLoaded());
    // Passes only when neither the window nor, for frmTc, its sub-area window holds entries.
    const auto holdsNone = [form, subArea] {
        return !form->HoldsUnacceptedEntries() && !(subArea && subArea->HoldsUnacceptedEntries());
    };
    // Tab from field to field until the focus comes back, or stays in a grid.
    const auto tabThrough = [form] {
        // At most 30 Tabs, stopping early when the focus is null or leaves the form. A grid that
        // keeps the focus ends the loop by the limit.
        for (int i = 0; i < 30; ++i) {
            QWidget *field = QApplication::focusWidget();
            if (!field || !form->isAncestorOf(field))
                return;
            QTest::keyClick(field, Qt::Key_Tab);
        }
    };

    // The storm records are chosen in the grid.
    QComboBox *list = window == QLatin1String("frmStorm") || window == QLatin1String("frmTc")
                          ? nullptr
                          : NetworkDriver::combo(form, 1);
    if (list) {
        // Each entry is picked with the mouse and checked, then every field is passed with Tab and
        // checked again.
        for (int entry = 0; entry < list->count(); ++entry) {
            QVERIFY(ComboMouse::Pick(list, entry));
            QVERIFY2(holdsNone(), qPrintable(QStringLiteral("picked ") + list->itemText(entry)));
            tabThrough();
            QVERIFY2(holdsNone(), qPrintable(QStringLiteral("shown ") + list->itemText(entry)));
        }
        list->setFocus(Qt::MouseFocusReason);
        // The mouse loop leaves the last entry current, so each Up moves back one. For example,
        // with 3 entries the current index goes 2, then 1, then 0, and each is entered with
        // Return.
        for (int entry = list->count() - 2; entry >= 0; --entry) {
            QTest::keyClick(list, Qt::Key_Up);
            QCOMPARE(list->currentIndex(), entry);
            QVERIFY2(holdsNone(), qPrintable(QStringLiteral("keyed ") + list->itemText(entry)));
            QTest::keyClick(list, Qt::Key_Return);
            QVERIFY2(holdsNone(), qPrintable(QStringLiteral("entered ") + list->itemText(entry)));
            // Return may move the focus, so it is put back on the list before the next key.
            list->setFocus(Qt::MouseFocusReason);
        }
    }
    for (QTableWidget *grid : form->findChildren<QTableWidget *>()) {
        if (!grid->isVisible())
            continue;
        // Only the first 8 rows of each visible grid are used; every cell in them is clicked, then
        // the fields are tabbed through.
        for (int row = 0; row < std::min(grid->rowCount(), 8); ++row) {
            for (int col = 0; col < grid->columnCount(); ++col)
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                                  grid->visualRect(grid->model()->index(row, col)).center());
            tabThrough();
        }
    }
    // Windows with a list were already tabbed through in the loops above.
    if (!list)
        tabThrough();
    QVERIFY(holdsNone());
    // Browsing has asked nothing so far.
    QCOMPARE(script.messages(), QStringList());
    if (subArea) {
        // The detail window is modal: back in the sub-area window with what it handed back.
        EntryDriver::click(EntryDriver::button(form, "cmdFinished"));
        QVERIFY(!form->isLoaded());
        QVERIFY(!subArea->HoldsUnacceptedEntries());
    }

    QApplication::setActiveWindow(mainWindow());
    QVERIFY(QTest::qWaitForWindowActive(mainWindow()));
    script.answer(Answer::OK);
    // Item 14 is Save. The one expected message is the save report, so nothing about entries is
    // asked.
    mainWindow()->mnuFileItem(14)->trigger();
    QCOMPARE(script.messages(), QStringList{QStringLiteral("Data Saved in file: ") + path});
    for (QvForm *other : Forms::created())
        if (other != mainWindow())
            other->unload();
}

// Of several windows holding entries, staying brings the one named first to
// the front, with the focus where the user left it, not the one opened last.
void TestMainWindow::stayingShowsFirstWindowWithEntries()
{
    ProgramFolder folder(true);
    Globsubs::ShowForm(mainWindow());
    // Two windows get typed entries, with Duration Increment opened first.
    EntryForm *durInc = EntryDriver::open(QStringLiteral("frmDurInc"));
    EntryDriver::type(durInc, 2, QStringLiteral("5"));
    EntryForm *timeA = EntryDriver::open(QStringLiteral("frmTimeA"));
    EntryDriver::type(timeA, 2, QStringLiteral("5"));
    QApplication::setActiveWindow(mainWindow());
    QVERIFY(QTest::qWaitForWindowActive(mainWindow()));
    DialogScript script;
    // No means staying, so the close is refused.
    script.answer(Answer::No);
    mainWindow()->close();

    QCOMPARE(script.messages().size(), 1);
    // One question names both windows in the order they were opened.
    QVERIFY(script.messages().first().startsWith(QStringLiteral("The windows \"Duration Increment\", \"Time Analysis\"")));
    // Asked over that window, which a window manager then gives the focus back to.
    QCOMPARE(script.asked().first().parent, durInc);
    QVERIFY(mainWindow()->isVisible());
    QTRY_VERIFY(durInc->isActiveWindow());
    // The focus returns to field 2, where the text was typed.
    QCOMPARE(QApplication::focusWidget(), EntryDriver::box(durInc, 2));
    durInc->unload();
    timeA->unload();
}

namespace {

// Reports a fixed answer for whether interaction is allowed and counts the calls to cancel the
// logout.
class SessionManager : public SessionEnd::Manager
{
public:
    explicit SessionManager(bool interaction) : interaction_(interaction) {}
    bool allowsInteraction() override { return interaction_; }
    void cancel() override { ++cancelled; }
    int cancelled = 0;

private:
    bool interaction_;
};

} // namespace

void TestMainWindow::logout_data()
{
    QTest::addColumn<bool>("interaction");
    // Answers go in order: the question about unaccepted entries, then the save question, then the
    // file dialog ("cancel" cancels it, "save" chooses a file and confirms).
    QTest::addColumn<QString>("answers"); // to the questions at the logout
    QTest::addColumn<bool>("cancelled");
    QTest::addColumn<bool>("typedAfter"); // the user types on in the editor before the session ends
    QTest::newRow("no interaction") << false << "" << false << false;
    QTest::newRow("stays for the entries") << true << "no" << true << false;
    QTest::newRow("ends without saving") << true << "yes,no" << false << false;
    QTest::newRow("save dialog cancelled") << true << "yes,yes,cancel" << true << false;
    QTest::newRow("saved") << true << "yes,yes,save" << false << false;
    QTest::newRow("no interaction, then typing") << false << "" << false << true;
}

// A desktop logout asks the editor's questions through the session manager,
// while the logout can still be cancelled; then the session's end closes every
// window without a question. Without interaction nothing is asked, and what
// was accepted stays for ReOpen Last Session.
void TestMainWindow::logout()
{
    QFETCH(bool, interaction);
    QFETCH(QString, answers);
    QFETCH(bool, cancelled);
    QFETCH(bool, typedAfter);
    ProgramFolder folder(true);
    Globsubs::ShowForm(mainWindow());
    const QString remembered = folder.file(QStringLiteral("basin.inp"));
    // The project has a name, accepted but unsaved storm data, and an unaccepted entry in Duration
    // Increment.
    SetFileName(remembered);
    Run_Save_Open::RememberFileName(remembered);
    // Accepted and not saved, and typed and not accepted.
    const QByteArray accepted = EntryDriver::crlf("STORM ANALYSIS:\n"
                                                  "          S1        G1        2.        3.5       Type II   2\n");
    ProgramFolder::writeBytes(folder.tmp(SecStorm), accepted);
    DataChanged = true;
    EntryForm *form = EntryDriver::open(QStringLiteral("frmDurInc"));
    QVERIFY(form);
    EntryDriver::type(form, 2, QStringLiteral("5"));
    const QString saveTarget = folder.file(QStringLiteral("saved.inp"));

    SessionManager manager(interaction);
    {
        DialogScript script;
        // Each word becomes one scripted step, in the order the questions come.
        for (const QString &a : answers.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            if (a == QLatin1String("cancel"))
                script.cancelFile();
            else if (a == QLatin1String("save"))
                script.chooseFile(saveTarget).answer(Answer::OK);
            else
                script.answer(a == QLatin1String("yes") ? Answer::Yes : Answer::No);
        }
        // The logout's questions are asked here, through the manager, while the logout can still
        // be cancelled.
        SessionEnd::CommitData(manager);
        QCOMPARE(script.pending(), 0);
        if (!interaction)
            QVERIFY(script.asked().isEmpty());
    }
    // The manager is told to cancel once when the user stays or cancels the file dialog, and never
    // otherwise.
    QCOMPARE(manager.cancelled, cancelled ? 1 : 0);
    QCOMPARE(SessionEnd::Settled(), !cancelled);
    // Only the rows ending with "save" write the chosen file.
    QCOMPARE(QFile::exists(saveTarget), answers.endsWith(QLatin1String("save")));
    // The logout goes on (or not): the session's end closes every window,
    // as Qt does when the session manager ends the program.
    if (typedAfter) {
        // Typing after the commit makes the session unsettled again, so it is handled like a
        // cancel.
        EntryDriver::type(form, 3, QStringLiteral("6"));
        QVERIFY(!SessionEnd::Settled());
    }
    if (cancelled || typedAfter) {
        // Still the editor's: closing it asks as ever.
        DialogScript script;
        script.answer(Answer::No);
        // Answered No, the close is refused and the entry window stays loaded.
        QVERIFY(!mainWindow()->close());
        QCOMPARE(script.messages().size(), 1);
        QVERIFY(form->isLoaded());
        form->unload();
        return;
    }
    {
        DialogScript script;
        // Once settled, the session's end closes everything and asks nothing.
        QApplication::closeAllWindows();
        QVERIFY(script.asked().isEmpty());
    }
    QVERIFY(!mainWindow()->isVisible());
    QVERIFY(!form->isLoaded());
    // What was accepted is there for ReOpen Last Session, with the file's
    // name unless the user chose not to save.
    QCOMPARE(ProgramFolder::readBytes(folder.tmp(SecStorm)), accepted);
    const QString name = TextFile::readPathFile(TmpFile[FileNameSlot]);
    // Declining the save clears the remembered name. A save remembers the new file, and no
    // interaction keeps the old name.
    if (answers == QLatin1String("yes,no"))
        QVERIFY(name.isEmpty());
    else
        QCOMPARE(name, answers.endsWith(QLatin1String("save")) ? saveTarget : remembered);
}

// QTEST_MAIN supplies main(), creating the application and running the suite. The moc include is
// needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
