#include "DialogScript.h"
#include "FileSizeLimit.h"
#include "ProgramFolder.h"
#include "tests/network/NetworkDriver.h"
#include "tests/ratings/RatingDriver.h"

#include "core/logic/CallShell.h"
#include "core/logic/EarlierFile.h"
#include "core/logic/Editglob.h"
#include "core/logic/WorkingFolder.h"
#include "core/FileMenu.h"
#include "core/logic/InputFileStore.h"
#include "core/QvForm.h"
#include "core/RunSaveOpen.h"
#include "core/frmFileDisp.h"
#include "core/frmMain.h"
#include "core/ProjectEvents.h"
#include "core/logic/TextFile.h"
#include "plots/frmGraphicsOutput.h"
#include "sections/network/frmAlternate.h"
#include "sections/runoff/frmLocalSoil.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Editglob;
using Dialogs::Answer;

namespace {

QByteArray crlf(const QByteArray &lfText)
{
    QByteArray out = lfText;
    out.replace("\n", "\r\n");
    return out;
}

const QString StartCaption = QStringLiteral("Quorvale System Controller /  Editor ");

QString caption(const QString &name) { return QStringLiteral("Quorvale Editor 2001   Current File - ") + name; }

frmMain *mainWindow() { return frmMain::instance(); }

QString StripExtensionOut(const QString &name) { return Run_Save_Open::StripExtension(name) + QStringLiteral("out"); }

void trigger(int item) { mainWindow()->mnuFileItem(item)->trigger(); }

bool shown(const char *name)
{
    QWidget *w = mainWindow()->findChild<QWidget *>(QString::fromLatin1(name));
    return w && w->isVisibleTo(mainWindow());
}

bool windowOpen(const QString &name)
{
    for (QvForm *form : Forms::created())
        if (form->objectName() == name)
            return form->isLoaded() && form->isVisible();
    return false;
}

// What a save would write from the working files as they are now.
QByteArray joinedNow()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("j.inp"));
    InputFileStore::Join(TmpFile, path, nullptr);
    return ProgramFolder::readBytes(path);
}

// Writes `bytes` as the input file `name` below the program folder, its
// folder made if need be, and opens it through File Open.
QString openInput(const ProgramFolder &folder, DialogScript &script, const QString &name, const QByteArray &bytes)
{
    const QString path = folder.file(name);
    QDir().mkpath(QFileInfo(path).path());
    ProgramFolder::writeBytes(path, bytes);
    script.chooseFile(path);
    trigger(2);
    return path;
}

// Every working file (the remembered file name included) as it is now; "-"
// for one that is missing.
QList<QByteArray> workingFilesNow()
{
    QList<QByteArray> files;
    for (int i = 1; i <= FileNameSlot; ++i)
        files << (QFile::exists(TmpFile[i]) ? ProgramFolder::readBytes(TmpFile[i]) : QByteArray("-"));
    return files;
}

// A named project with unsaved changes in its working files.
QString changedProject(const ProgramFolder &folder)
{
    const QString path = folder.file(QStringLiteral("old.inp"));
    ProgramFolder::writeBytes(path, crlf("Quorvale: Version 1.0\n\n"));
    ProgramFolder::writeBytes(TmpFile[13], crlf("Quorvale: Version 1.0\n"));
    ProgramFolder::writeBytes(TmpFile[8], crlf("STREAM REACH:\nR1\n"));
    SetFileName(path);
    DataChanged = true;
    mainWindow()->SetSaveEnabled(true);
    mainWindow()->SetSaveAsEnabled(true);
    return path;
}

// The file system refuses what a hook names, as a read-only folder or file
// refuses a user that permissions apply to, until this goes out of scope.
class Refusals
{
public:
    explicit Refusals(TextFile::AccessHook hook) : previous_(TextFile::setAccessHook(std::move(hook))) {}
    ~Refusals() { TextFile::setAccessHook(std::move(previous_)); }

private:
    TextFile::AccessHook previous_;
};

// The refusals that stand for `fault`, on the file `path` where it names one.
TextFile::AccessHook refusalsFor(const QString &fault, const QString &path)
{
    using TextFile::Access;
    const QString denied = QStringLiteral("Permission denied");
    if (fault == QLatin1String("temp read-only")) // files in it can still be written
        return [denied](const QString &p, Access a) {
            const bool newFile = a == Access::Replace || a == Access::Remove
                                 || (a == Access::InPlace && !QFile::exists(p));
            return p.startsWith(TempDir) && newFile ? denied : QString();
        };
    if (fault == QLatin1String("temp locked"))
        return [denied](const QString &p, Access a) { return p.startsWith(TempDir) && a != Access::Read ? denied : QString(); };
    if (fault == QLatin1String("temp full"))
        return [](const QString &p, Access a) {
            return p.startsWith(TempDir) && (a == Access::Replace || a == Access::InPlace)
                       ? QStringLiteral("No space left on device")
                       : QString();
        };
    if (fault == QLatin1String("locked"))
        return [denied, path](const QString &p, Access a) { return p == path && a != Access::Read ? denied : QString(); };
    if (fault == QLatin1String("kept"))
        return [denied, path](const QString &p, Access a) { return p == path && a == Access::Remove ? denied : QString(); };
    if (fault == QLatin1String("unreadable"))
        return [denied, path](const QString &p, Access a) { return p == path && a == Access::Read ? denied : QString(); };
    if (fault == QLatin1String("read breaks")) {
        // Each open passes and the read after it fails.
        auto reads = std::make_shared<int>(0);
        return [path, reads](const QString &p, Access a) {
            return p == path && a == Access::Read && ++*reads % 2 == 0 ? QStringLiteral("Input/output error") : QString();
        };
    }
    return nullptr;
}

QByteArray changeOnDisk(const QString &path, const QString &change);

QByteArray landUseLine(const char *name, const char *numbers) { return QByteArray(name).leftJustified(50) + numbers; }

// An input file as the program saves it, whose sub-areas name two local land uses.
const QByteArray DemoInput = "Quorvale: Version 1.0\r\n\r\n"
                             "SUB-AREA:\r\n          NORTH     OUTLET\r\n"
                             "                    LAND AREA Orchard                            A    1.\r\n"
                             "                    LAND AREA Vineyard                           A    1.\r\n\r\n"
                             "STREAM REACH:\r\nR1\r\n\r\n"
                             "LOCAL LAND USE:\r\n" + landUseLine("Orchard", "45.  66.  77.  83.  ") + "\r\n"
                             + landUseLine("Vineyard", "40.  60.  70.  80.  ") + "\r\n\r\n";

// Demo.inp opened through File Open under data/, and saved once.
QString openDemo(const ProgramFolder &folder, DialogScript &script)
{
    const QString demo = openInput(folder, script, QStringLiteral("data/Demo.inp"), DemoInput);
    script.answer(Answer::OK);
    trigger(14);
    script.clear();
    QDir().mkdir(folder.file(QStringLiteral("other")));
    return demo;
}

// `message` holds each text of `told` ("%demo" standing for `demo`), and the
// remembered name is `remembered`: "demo", "new" for `other`, or none.
void checkToldAndRemembered(const QString &message, QStringList told, const QString &remembered,
                            const QString &demo, const QString &other)
{
    for (QString &part : told)
        QVERIFY2(message.contains(part.replace(QStringLiteral("%demo"), demo)), qPrintable(message));
    const QString expected = remembered == QLatin1String("demo") ? demo
                             : remembered == QLatin1String("new") ? other
                                                                  : QString();
    QCOMPARE(TextFile::readPathFile(TmpFile[FileNameSlot]), expected);
}

// The files below `root`, each with its bytes, the lock aside: what a kill
// at this moment leaves.
using FolderState = QMap<QString, QByteArray>;
FolderState folderNow(const QString &root)
{
    FolderState state;
    for (QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        if (!path.endsWith(QLatin1String("~Editor.lock")))
            state.insert(path, ProgramFolder::readBytes(path));
    }
    return state;
}

// The lines of a file that hold something: a start of the program lists
// every section, which leaves an empty working file (and a blank line in the
// next save) for each one the project lacks.
QByteArrayList records(const QByteArray &bytes)
{
    QByteArrayList lines = bytes.split('\n');
    lines.removeIf([](const QByteArray &line) { return line == "\r" || line.isEmpty(); });
    return lines;
}

// Puts the files below `root` back as `state` holds them.
void restoreFolder(const QString &root, const FolderState &state)
{
    for (const QString &path : folderNow(root).keys())
        if (!state.contains(path))
            QFile::remove(path);
    for (auto it = state.begin(); it != state.end(); ++it) {
        QDir().mkpath(QFileInfo(it.key()).path());
        ProgramFolder::writeBytes(it.key(), it.value());
    }
}

QList<QByteArray> workingFiles()
{
    QList<QByteArray> files;
    for (int slot = 1; slot <= SectionCount; ++slot)
        files << ProgramFolder::readBytes(TmpFile[slot]);
    return files;
}

// An entry window that would write its section when it is accepted.
class frmTestEntry : public QvForm
{
public:
    bool IsEntryWindow() const override { return true; }
    int accepted = 0;

protected:
    void buildControls(QWidget *) override { setWindowTitle(QStringLiteral("Test Entry")); }
    bool Form_QueryUnload() override
    {
        ++accepted;
        return true;
    }
};

} // namespace

QV_REGISTER_FORM(frmTestEntry)

class TestFileMenu : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void newFileWithoutChanges();
    void currentFileCheck_data();
    void currentFileCheck();
    void untitledChangesLeadToSaveAs();
    void openExisting_data();
    void openExisting();
    void openCancelled();
    void dialogCancelledOnSavedProject_data();
    void dialogCancelledOnSavedProject();
    void commandsCloseEntryWindows_data();
    void commandsCloseEntryWindows();
    void reOpenLastSession_data();
    void reOpenLastSession();
    void reOpenDamagedName_data();
    void reOpenDamagedName();
    void reOpenNameBeyondLatin1();
    void convertNotFound();
    void importNotFound_data();
    void importNotFound();
    void convertOpensConvertedFile();
    void converterReadsTheFileItReplaces_data();
    void converterReadsTheFileItReplaces();
    void importHecRas_data();
    void importHecRas();
    void convertedFileReplacedOnlyWhenAllowed_data();
    void convertedFileReplacedOnlyWhenAllowed();
    void importedStreamStaysText();
    void saveAndSaveAs();
    void saveKeepsDefinitionsOfEveryLandRow();
    void saveThatCannotDoItsWork_data();
    void saveThatCannotDoItsWork();
    void writeThatFindsNoRoom_data();
    void writeThatFindsNoRoom();
    void openAndNewKeepTheName_data();
    void openAndNewKeepTheName();
    void killedOnTheWay_data();
    void killedOnTheWay();
    void workingFolderTakenOver_data();
    void workingFolderTakenOver();
    void openAndNewLeaveNoWorkingFile_data();
    void openAndNewLeaveNoWorkingFile();
    void commandsAskAboutUnacceptedEntries_data();
    void commandsAskAboutUnacceptedEntries();
    void saveAndRunAskAboutUnacceptedEntries_data();
    void saveAndRunAskAboutUnacceptedEntries();
    void importClosesCrossSectionWindow_data();
    void importClosesCrossSectionWindow();
    void importIntoKeptProjectClosesWindowsAskedAbout();
    void importThatCannotReadOrWrite_data();
    void importThatCannotReadOrWrite();
    void importWithoutReformattedFile();
    void outputOfAnEarlierRunIsNotTaken_data();
    void outputOfAnEarlierRunIsNotTaken();
    void commandsRefusedWhileAProgramRuns_data();
    void commandsRefusedWhileAProgramRuns();
    void convertAsksAboutEntriesMadeDuringItsWait_data();
    void convertAsksAboutEntriesMadeDuringItsWait();
    void endingDuringAWaitStopsTheCommand_data();
    void endingDuringAWaitStopsTheCommand();
    void endingDuringAWaitTellsTheProgramGoesOn_data();
    void endingDuringAWaitTellsTheProgramGoesOn();
    void programThatEndsBadlyGivesNothing_data();
    void programThatEndsBadlyGivesNothing();
    void secondRunWithinOneTimeStep_data();
    void secondRunWithinOneTimeStep();
    void exitCommand_data();
    void exitCommand();
    void exitSaveDialog();
    void saveAsksBeforeReplacingAnotherProgramsChange_data();
    void saveAsksBeforeReplacingAnotherProgramsChange();
    void reOpenKeepsWhatTheFileWas_data();
    void reOpenKeepsWhatTheFileWas();
    void workingFileRemovedBetweenSessions_data();
    void workingFileRemovedBetweenSessions();
    void returnKeepsTheWorkAQuestionWouldReplace_data();
    void returnKeepsTheWorkAQuestionWouldReplace();
    void saveReplacesOnlyWhatTheUserAgreedTo_data();
    void saveReplacesOnlyWhatTheUserAgreedTo();
    void fileInTheWorkingFolder_data();
    void fileInTheWorkingFolder();
    void nameWhoseLinksCannotBeFollowed_data();
    void nameWhoseLinksCannotBeFollowed();
    void openViewerAndChooserFollowTheProject_data();
    void openViewerAndChooserFollowTheProject();
    void localWindowsKeepDisclaimer_data();
    void localWindowsKeepDisclaimer();

private:
    int ended_ = 0;
    FileMenu::EndProgramHandler previousEnd_;
};

void TestFileMenu::init()
{
    ended_ = 0;
    previousEnd_ = FileMenu::setEndProgramHandler([this] { ++ended_; });
}

void TestFileMenu::cleanup() { FileMenu::setEndProgramHandler(previousEnd_); }

void TestFileMenu::newFileWithoutChanges()
{
    ProgramFolder folder(true);
    DialogScript script;
    ProgramFolder::writeBytes(TmpFile[8], crlf("STREAM REACH:\nR1\n"));
    trigger(1);
    QVERIFY(script.asked().isEmpty());
    QCOMPARE(FileName, UntitledName);
    QVERIFY(OutFileName.isEmpty());
    QVERIFY(!QFile::exists(TmpFile[8]));
    QVERIFY(!mainWindow()->mnuFileItem(14)->isEnabled());
    QVERIFY(mainWindow()->mnuFileItem(15)->isEnabled());
    QCOMPARE(mainWindow()->windowTitle(), caption(UntitledName));
    QVERIFY(shown("Frame2"));
    QVERIFY(!shown("Frame1"));
    QVERIFY(!shown("cmdHelp"));
    QVERIFY(windowOpen(QStringLiteral("frmQV31")));
}

void TestFileMenu::currentFileCheck_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("lastLine");
    QTest::addColumn<Answer>("answer");
    const QList<QPair<int, QString>> commands = {
        {1, QStringLiteral("a new Quorvale input data file ?")},
        {2, QStringLiteral("another Quorvale input data file ?")},
        {6, QStringLiteral("converted old QV-31 input data ?")},
        {7, QStringLiteral("reformatted HEC-RAS cross section data ?")}};
    for (const auto &[item, line] : commands)
        for (Answer a : {Answer::Yes, Answer::No, Answer::Cancel})
            QTest::addRow("item %d, %s", item,
                          a == Answer::Yes ? "Yes" : a == Answer::No ? "No" : "Cancel")
                << item << line << a;
}

// New, Open, Convert and Import ask before unsaved changes go; Yes saves and
// clears, No goes on without saving, Cancel stops with everything kept.
void TestFileMenu::currentFileCheck()
{
    QFETCH(int, item);
    QFETCH(QString, lastLine);
    QFETCH(Answer, answer);
    ProgramFolder folder(true);
    DialogScript script;
    const QString path = changedProject(folder);
    const QByteArray before = ProgramFolder::readBytes(path);
    const QByteArray joined = joinedNow();

    script.answer(answer);
    if (answer == Answer::Yes)
        script.answer(Answer::OK); // "Data Saved in file: "
    if (answer != Answer::Cancel && item != 1)
        script.cancelFile();
    trigger(item);

    const Dialogs::Request &question = script.asked().first();
    QCOMPARE(question.text, QStringLiteral("Save and Close current file before loading\r") + lastLine);
    QCOMPARE(question.buttons, Dialogs::Buttons::YesNoCancel);
    QCOMPARE(question.icon, Dialogs::Icon::None);
    QVERIFY(question.title.isEmpty());
    QCOMPARE(script.pending(), 0);

    QCOMPARE(ProgramFolder::readBytes(path), answer == Answer::Yes ? joined : before);
    if (answer == Answer::Yes)
        QCOMPARE(script.messages().at(1), QStringLiteral("Data Saved in file: ") + path);
    // Convert clears the project only once an old data file was chosen.
    const bool cleared = item != 6 && (answer == Answer::Yes || (answer == Answer::No && item == 1));
    QCOMPARE(QFile::exists(TmpFile[8]), !cleared);
    QCOMPARE(FileName, cleared ? UntitledName : path);
    QCOMPARE(OutFileName, cleared ? QString() : folder.file(QStringLiteral("old.out")));
    if (answer == Answer::Cancel) {
        QVERIFY(DataChanged);
        QCOMPARE(mainWindow()->windowTitle(), caption(path));
    }
}

void TestFileMenu::untitledChangesLeadToSaveAs()
{
    ProgramFolder folder(true);
    DialogScript script;
    ProgramFolder::writeBytes(TmpFile[8], crlf("STREAM REACH:\nR1\n"));
    DataChanged = true;
    const QByteArray joined = joinedNow();
    const QString target = folder.file(QStringLiteral("kept.inp"));

    // The Save As dialog cancelled: nothing is cleared.
    script.answer(Answer::Yes).cancelFile();
    trigger(2);
    QCOMPARE(script.asked().at(1).title, QStringLiteral("Save Quorvale file"));
    QCOMPARE(script.asked().size(), 2);
    QVERIFY(QFile::exists(TmpFile[8]));
    QVERIFY(DataChanged);

    script.clear();
    script.answer(Answer::Yes).chooseFile(target).answer(Answer::Yes).answer(Answer::OK).cancelFile();
    trigger(2);
    QCOMPARE(script.pending(), 0);
    QCOMPARE(ProgramFolder::readBytes(target), joined);
    QVERIFY(!QFile::exists(TmpFile[8]));
    QCOMPARE(FileName, UntitledName);
}

void TestFileMenu::openExisting_data()
{
    QTest::addColumn<QString>("stem");
    QTest::newRow("plain name") << "run";
    QTest::newRow("name beginning with a dot") << ".run"; // an ordinary file here
}

void TestFileMenu::openExisting()
{
    QFETCH(QString, stem);
    ProgramFolder folder(true);
    DialogScript script;
    QDir(folder.path()).mkdir(QStringLiteral("data"));
    const QString path = folder.file(QStringLiteral("data/") + stem + QStringLiteral(".inp"));
    const QByteArray bytes = crlf("Quorvale: Version 1.0\n\nSUB-AREA:\nS1\n\nSTREAM REACH:\nR1\n\n");
    ProgramFolder::writeBytes(path, bytes);
    DataChanged = true;
    ProgramFolder::writeBytes(TmpFile[9], crlf("STORM ANALYSIS:\n"));
    script.answer(Answer::No).chooseFile(path);
    trigger(2);

    const Dialogs::Request &dialog = script.asked().at(1);
    QCOMPARE(dialog.kind, Dialogs::Kind::OpenFile);
    QCOMPARE(dialog.title, QStringLiteral("Open Quorvale file"));
    QCOMPARE(dialog.filter, QStringLiteral("Input Files (*.inp)|*.inp|All files (*.*)|*.*"));
    QCOMPARE(dialog.fileName, QStringLiteral("*.inp"));
    QCOMPARE(dialog.initialDir, AppDir);

    QCOMPARE(FileName, path);
    QCOMPARE(OutFileName, folder.file(QStringLiteral("data/") + stem + QStringLiteral(".out")));
    QCOMPARE(LastDir, folder.file(QStringLiteral("data/")));
    QCOMPARE(QDir::currentPath() + QLatin1Char('/'), AppDir);
    QVERIFY(!DataChanged);
    QVERIFY(mainWindow()->mnuFileItem(14)->isEnabled());
    QVERIFY(mainWindow()->mnuFileItem(15)->isEnabled());
    QCOMPARE(ProgramFolder::readBytes(TmpFile[11]), crlf("SUB-AREA:\nS1\n"));
    QVERIFY(!QFile::exists(TmpFile[9]));
    QCOMPARE(mainWindow()->windowTitle(), caption(path));
    QVERIFY(windowOpen(QStringLiteral("frmQV31")));
    // Opening it again starts from its folder.
    script.clear();
    script.cancelFile();
    trigger(2);
    QCOMPARE(script.asked().first().initialDir, folder.file(QStringLiteral("data/")));
}

void TestFileMenu::openCancelled()
{
    ProgramFolder folder(true);
    DialogScript script;
    script.cancelFile();
    trigger(2);
    // Ended at once: the caption is not updated and the list stays hidden.
    QCOMPARE(mainWindow()->windowTitle(), StartCaption);
    QVERIFY(!shown("Frame2"));
    QVERIFY(!shown("Frame1"));
    QCOMPARE(FileName, UntitledName);
    QVERIFY(!mainWindow()->mnuFileItem(14)->isEnabled());
}

void TestFileMenu::dialogCancelledOnSavedProject_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<bool>("captionUpdated");
    QTest::addColumn<bool>("kept");
    QTest::newRow("open") << 2 << false << false;
    QTest::newRow("convert") << 6 << true << true;
    QTest::newRow("import") << 7 << true << false;
}

// A saved project and a cancelled file dialog: Open and Import have cleared
// the project before their dialog, Convert clears it only for a chosen file.
void TestFileMenu::dialogCancelledOnSavedProject()
{
    QFETCH(int, item);
    QFETCH(bool, captionUpdated);
    QFETCH(bool, kept);
    ProgramFolder folder(true);
    DialogScript script;
    const QString path = changedProject(folder);
    DataChanged = false;
    script.cancelFile();
    trigger(item);
    QCOMPARE(script.pending(), 0);
    QCOMPARE(script.asked().size(), 1);
    QCOMPARE(FileName, kept ? path : UntitledName);
    QCOMPARE(QFile::exists(TmpFile[8]), kept);
    QCOMPARE(mainWindow()->mnuFileItem(14)->isEnabled(), kept);
    QCOMPARE(mainWindow()->windowTitle(), captionUpdated ? caption(FileName) : StartCaption);
    QCOMPARE(shown("Frame2"), captionUpdated);
}

void TestFileMenu::commandsCloseEntryWindows_data()
{
    QTest::addColumn<int>("item");
    QTest::newRow("new") << 1;
    QTest::newRow("open") << 2;
    QTest::newRow("reopen") << 3;
    QTest::newRow("convert") << 6;
    QTest::newRow("import into a new project") << 7;
}

// An entry window left open would write the old project's section into the
// next project when accepted: the commands that replace the project close it.
void TestFileMenu::commandsCloseEntryWindows()
{
    QFETCH(int, item);
    ProgramFolder folder(true);
    DialogScript script;
    const QString path = folder.file(QStringLiteral("next.inp"));
    ProgramFolder::writeBytes(path, crlf("Quorvale: Version 1.0\n\n"));
    Globsubs::ShowForm(QStringLiteral("frmTestEntry"));
    auto *entry = static_cast<frmTestEntry *>(Forms::get(QStringLiteral("frmTestEntry")));
    QVERIFY(entry->isLoaded());
    if (item == 2)
        script.chooseFile(path);
    if (item == 6 || item == 7)
        script.chooseFile(folder.file(QStringLiteral("in.dat"))).answer(Answer::OK); // NOT FOUND
    trigger(item);
    QCOMPARE(script.pending(), 0);
    QVERIFY(!entry->isLoaded());
    QVERIFY(!entry->isVisible());
    QCOMPARE(entry->accepted, 0);
}

void TestFileMenu::reOpenLastSession_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("named");
    QTest::addColumn<bool>("changed");
    QTest::newRow("as saved") << "" << true << false;
    QTest::newRow("working file edited") << "working" << true << true;
    QTest::newRow("file changed on disk") << "disk" << true << true;
    QTest::newRow("file gone") << "gone" << true << true;
    QTest::newRow("no remembered name") << "forget" << false << true;
    QTest::newRow("no remembered name, no data") << "empty" << false << false;
}

void TestFileMenu::reOpenLastSession()
{
    QFETCH(QString, change);
    QFETCH(bool, named);
    QFETCH(bool, changed);
    ProgramFolder folder(true);
    DialogScript script;
    const QString path = openInput(folder, script, QStringLiteral("run.inp"),
                                   crlf("Quorvale: Version 1.0\n\nSTREAM REACH:\nR1\n\n"));
    mainWindow()->Form_Activate(); // creates the missing working files
    script.answer(Answer::OK);
    trigger(14);
    QVERIFY(!DataChanged);

    if (change == QLatin1String("working"))
        ProgramFolder::writeBytes(TmpFile[8], crlf("STREAM REACH:\nR2\n"));
    else if (change == QLatin1String("disk"))
        ProgramFolder::writeBytes(path, crlf("Quorvale: Version 1.0\n\n"));
    else if (change == QLatin1String("gone"))
        QFile::remove(path);
    else if (change == QLatin1String("forget"))
        QFile::remove(TmpFile[16]);
    else if (change == QLatin1String("empty"))
        Run_Save_Open::DeleteWorkingFiles();

    // A later start of the program finds the files as they were left.
    mainWindow()->unload();
    mainWindow()->load();
    script.clear();
    trigger(3);
    QVERIFY(script.asked().isEmpty());
    QCOMPARE(FileName, named ? path : UntitledName);
    QCOMPARE(OutFileName, named ? folder.file(QStringLiteral("run.out")) : QString());
    QCOMPARE(DataChanged, changed);
    QCOMPARE(mainWindow()->mnuFileItem(14)->isEnabled(), named);
    QVERIFY(mainWindow()->mnuFileItem(15)->isEnabled());
    QVERIFY(windowOpen(QStringLiteral("frmQV31")));
    QCOMPARE(mainWindow()->windowTitle(), caption(FileName));
}

void TestFileMenu::reOpenDamagedName_data()
{
    QTest::addColumn<QByteArray>("remembered");
    QTest::newRow("random bytes") << QByteArray("\x8f\x01\xd3Z\x00\x7f\x90q\x02\r\n", 11);
    QTest::newRow("NUL inside a path") << QByteArray("/tmp/run\x00.inp\r\n", 15);
    QTest::newRow("control character") << QByteArray("/tmp/r\x1bun.inp\r\n");
}

// A damaged remembered name is never taken for the file to save to.
void TestFileMenu::reOpenDamagedName()
{
    QFETCH(QByteArray, remembered);
    ProgramFolder folder(true);
    DialogScript script;
    ProgramFolder::writeBytes(TmpFile[8], crlf("STREAM REACH:\nR1\n"));
    ProgramFolder::writeBytes(TmpFile[16], remembered);
    script.answer(Answer::OK);
    trigger(3);
    QCOMPARE(script.messages().size(), 1);
    QVERIFY(script.messages().first().contains(QStringLiteral("untitled")));
    QCOMPARE(FileName, UntitledName);
    QVERIFY(!mainWindow()->mnuFileItem(14)->isEnabled());
    QVERIFY(mainWindow()->mnuFileItem(15)->isEnabled());
    QVERIFY(DataChanged); // the working files hold data
    QCOMPARE(ProgramFolder::readBytes(TmpFile[8]), crlf("STREAM REACH:\nR1\n"));
}

// The remembered name comes back whole whatever characters its folder has.
void TestFileMenu::reOpenNameBeyondLatin1()
{
    ProgramFolder folder(true);
    DialogScript script;
    const QString path =
        openInput(folder, script, QStringLiteral("\u0432\u043e\u0434\u0430/run.inp"), crlf("Quorvale: Version 1.0\n\n"));
    mainWindow()->unload();
    mainWindow()->load();
    trigger(3);
    QCOMPARE(FileName, path);
}

// A converter that cannot start leaves the project untitled: named after the
// old data file, the next save would overwrite that file.
void TestFileMenu::convertNotFound()
{
    ProgramFolder folder(true);
    DialogScript script;
    const QString dat = folder.file(QStringLiteral("old.dat"));
    ProgramFolder::writeBytes(dat, "old data\r\n");
    ProgramFolder::writeBytes(TmpFile[8], crlf("STREAM REACH:\nR1\n"));
    script.chooseFile(dat).answer(Answer::OK);
    trigger(6);

    const Dialogs::Request &dialog = script.asked().at(0);
    QCOMPARE(dialog.title, QStringLiteral("Open old QV-31 file"));
    QCOMPARE(dialog.filter, QStringLiteral("Data Files (*.dat)|*.dat|All files (*.*)|*.*"));
    QCOMPARE(dialog.filterIndex, 1);
    QCOMPARE(dialog.fileName, QStringLiteral("*.dat"));
    const Dialogs::Request &message = script.asked().at(1);
    QCOMPARE(message.text, QStringLiteral("QV-31 Input Converter (QV31_Converter.exe) - NOT FOUND"));
    QCOMPARE(message.buttons, Dialogs::Buttons::OK);
    QCOMPARE(message.icon, Dialogs::Icon::None);
    QVERIFY(message.title.isEmpty());
    QCOMPARE(RunProgramTitle, QStringLiteral("QV-31 Input Converter (QV31_Converter.exe)"));

    QCOMPARE(FileName, UntitledName);
    QVERIFY(OutFileName.isEmpty());
    QCOMPARE(QFileInfo(TmpFile[8]).size(), 0); // cleared, then listed again
    // The caption shows the cleared project, not the file it replaced.
    QCOMPARE(mainWindow()->windowTitle(), caption(UntitledName));
    QCOMPARE(mainWindow()->cursor().shape(), mainWindow()->SavedPointer);
    QCOMPARE(QDir::currentPath() + QLatin1Char('/'), AppDir);
    QVERIFY(!mainWindow()->mnuFileItem(14)->isEnabled());

    // Saving now asks for a name and leaves the old data alone.
    script.clear();
    script.cancelFile();
    mainWindow()->mnuFileItem(15)->trigger();
    QCOMPARE(script.asked().first().kind, Dialogs::Kind::SaveFile);
    QCOMPARE(ProgramFolder::readBytes(dat), QByteArray("old data\r\n"));
}

void TestFileMenu::importNotFound_data()
{
    QTest::addColumn<bool>("keep");
    QTest::newRow("added to the current project") << true;
    QTest::newRow("new project") << false;
}

void TestFileMenu::importNotFound()
{
    QFETCH(bool, keep);
    ProgramFolder folder(true);
    DialogScript script;
    const QString path = changedProject(folder);
    const QString txt = folder.file(QStringLiteral("ras.txt"));
    ProgramFolder::writeBytes(txt, "ras output\r\n");
    if (keep)
        script.answer(Answer::No);
    else
        script.answer(Answer::Yes).answer(Answer::OK);
    script.chooseFile(txt).answer(Answer::OK);
    trigger(7);

    const Dialogs::Request &dialog = script.asked().at(keep ? 1 : 2);
    QCOMPARE(dialog.title, QStringLiteral("Open HEC-RAS file"));
    QCOMPARE(dialog.filter, QStringLiteral("Text Files (*.txt)|*.txt|All files (*.*)|*.*"));
    QCOMPARE(dialog.fileName, QStringLiteral("*.txt"));
    QCOMPARE(script.messages().last(), QStringLiteral("HEC-RAS Reformatter (QV31_HECRAS_Rating.exe) - NOT FOUND"));
    QCOMPARE(FileName, keep ? path : UntitledName);
    QCOMPARE(OutFileName, keep ? folder.file(QStringLiteral("old.out")) : QString());
    QCOMPARE(QFile::exists(TmpFile[8]), keep);
    QCOMPARE(ProgramFolder::readBytes(txt), QByteArray("ras output\r\n"));
}

void TestFileMenu::convertOpensConvertedFile()
{
    ProgramFolder folder(true);
    folder.installTools();
    DialogScript script;
    const QString dat = folder.file(QStringLiteral("DemoOld.dat"));
    const QByteArray old = ProgramFolder::readBytes(dat);
    ProgramFolder::writeBytes(TmpFile[8], crlf("STREAM REACH:\nR1\n"));
    script.chooseFile(dat);
    trigger(6);

    const QString inp = folder.file(QStringLiteral("DemoOld.inp"));
    QCOMPARE(FileName, inp);
    QCOMPARE(OutFileName, folder.file(QStringLiteral("DemoOld.out")));
    QVERIFY(!DataChanged);
    QVERIFY(mainWindow()->mnuFileItem(14)->isEnabled());
    QVERIFY(mainWindow()->mnuFileItem(15)->isEnabled());
    QCOMPARE(mainWindow()->windowTitle(), caption(inp));
    QVERIFY(windowOpen(QStringLiteral("frmQV31")));
    QVERIFY(ProgramFolder::readBytes(TmpFile[13]).startsWith("Quorvale: Version 1.0"));
    QVERIFY(!ProgramFolder::readBytes(TmpFile[8]).contains("R1\r\n")); // the old project is gone
    QCOMPARE(ProgramFolder::readBytes(TmpFile[16]), inp.toLatin1() + "\r\n");
    QCOMPARE(ProgramFolder::readBytes(dat), old);
    QCOMPARE(mainWindow()->cursor().shape(), mainWindow()->SavedPointer);
}

void TestFileMenu::converterReadsTheFileItReplaces_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("source"); // the file the program reads
    QTest::addColumn<QString>("chosen"); // its name as chosen, which the program also writes
    QTest::newRow("convert") << 6 << "DemoOld.dat" << "Old.inp";
    QTest::newRow("import") << 7 << "DemoHecRas.txt" << "Ras.inp";
}

// A file named like the one a program writes from it is read by the program
// before it is replaced, as the user agreed: it is not taken out of its way.
void TestFileMenu::converterReadsTheFileItReplaces()
{
    QFETCH(int, command);
    QFETCH(QString, source);
    QFETCH(QString, chosen);
    ProgramFolder folder(true);
    folder.installTools();
    DialogScript script;
    const QString path = folder.file(chosen);
    const QByteArray read = ProgramFolder::readBytes(folder.file(source));
    ProgramFolder::writeBytes(path, read);
    script.chooseFile(path).answer(Answer::Yes); // replace it
    trigger(command);

    QCOMPARE(script.pending(), 0);
    QCOMPARE(script.messages().size(), 1);
    QCOMPARE(FileName, path);
    QVERIFY(ProgramFolder::readBytes(path) != read);
    QVERIFY(windowOpen(QStringLiteral("frmQV31")));
    QCOMPARE(QDir(folder.path()).entryList({chosen + QStringLiteral(".*")}), QStringList());
}

void TestFileMenu::importHecRas_data() { importNotFound_data(); }

void TestFileMenu::importHecRas()
{
    QFETCH(bool, keep);
    ProgramFolder folder(true);
    folder.installTools();
    DialogScript script;
    const QString path = changedProject(folder);
    const QString txt = folder.file(QStringLiteral("DemoHecRas.txt"));
    if (keep)
        script.answer(Answer::No);
    else
        script.answer(Answer::Yes).answer(Answer::OK);
    script.chooseFile(txt);
    trigger(7);

    const QString named = keep ? path : folder.file(QStringLiteral("DemoHecRas.inp"));
    QCOMPARE(FileName, named);
    QCOMPARE(OutFileName, StripExtensionOut(named));
    QVERIFY(DataChanged);
    QCOMPARE(mainWindow()->mnuFileItem(14)->isEnabled(), keep);
    QVERIFY(mainWindow()->mnuFileItem(15)->isEnabled());
    QCOMPARE(mainWindow()->windowTitle(), caption(named));
    QVERIFY(windowOpen(QStringLiteral("frmQV31")));
    QVERIFY(ProgramFolder::readBytes(TmpFile[7]).startsWith("STREAM CROSS SECTION:"));
    // Kept, the project's own sections stay; cleared, only the import is there.
    QCOMPARE(ProgramFolder::readBytes(TmpFile[8]), keep ? crlf("STREAM REACH:\nR1\n") : QByteArray());
    // Only the answer Yes saved the old project.
    QCOMPARE(ProgramFolder::readBytes(path).contains("STREAM REACH:\r\nR1\r\n"), !keep);
    if (keep)
        return;
    // The reformatter's file, now the project's, is replaced by a save only
    // as the reformatter left it.
    const QByteArray changed = changeOnDisk(named, QStringLiteral("storm added"));
    script.clear();
    script.chooseFile(named).answer(Answer::Yes).answer(Answer::No);
    trigger(15);
    QCOMPARE(script.messages().last(), named + QStringLiteral(" was changed by another program since it was opened. "
                                                              "Replace it with the project in the editor?"));
    QCOMPARE(ProgramFolder::readBytes(named), changed);
}

void TestFileMenu::convertedFileReplacedOnlyWhenAllowed_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("changes"); // unsaved changes: none, or the answer to the save question
    QTest::addColumn<Answer>("replace");
    for (int item : {6, 7})
        for (const char *changes : {"none", "Yes", "No"})
            for (Answer replace : {Answer::No, Answer::Yes})
                QTest::addRow("%s, changes %s, replace %s", item == 6 ? "convert" : "import", changes,
                              replace == Answer::Yes ? "Yes" : "No")
                    << item << QString::fromLatin1(changes) << replace;
}

// The file a converter writes may be one the user converted, edited and saved:
// it is replaced only when the user agrees, and a No leaves everything as it
// was, whatever the user said about unsaved changes before.
void TestFileMenu::convertedFileReplacedOnlyWhenAllowed()
{
    QFETCH(int, item);
    QFETCH(QString, changes);
    QFETCH(Answer, replace);
    ProgramFolder folder(true);
    folder.installTools();
    DialogScript script;
    const bool convert = item == 6;
    const QString source = folder.file(convert ? QStringLiteral("DemoOld.dat") : QStringLiteral("DemoHecRas.txt"));
    const QString target = folder.file(convert ? QStringLiteral("DemoOld.inp") : QStringLiteral("DemoHecRas.inp"));

    // Converted once, edited and saved under the converter's name.
    script.chooseFile(source);
    trigger(item);
    const QByteArray converted = ProgramFolder::readBytes(target);
    QVERIFY(!converted.isEmpty());
    ProgramFolder::writeBytes(TmpFile[8], crlf("STREAM REACH:\n          EDITED\n"));
    DataChanged = true;
    if (convert)
        script.answer(Answer::OK);
    else
        script.chooseFile(target).answer(Answer::Yes).answer(Answer::OK);
    trigger(convert ? 14 : 15);
    const QByteArray edited = ProgramFolder::readBytes(target);
    QVERIFY(edited.contains("EDITED"));
    QCOMPARE(FileName, target);

    if (changes != QLatin1String("none")) {
        ProgramFolder::writeBytes(TmpFile[8], crlf("STREAM REACH:\n          PENDING\n"));
        DataChanged = true;
    }
    Globsubs::ShowForm(QStringLiteral("frmTestEntry"));
    const QList<QByteArray> workingBefore = workingFilesNow();
    const bool changedBefore = DataChanged;
    const QString captionBefore = mainWindow()->windowTitle();

    // Saving, when the user asks for it, comes before the file is chosen.
    const bool save = changes == QLatin1String("Yes");
    const QByteArray keptBytes = save ? joinedNow() : edited;
    script.clear();
    if (changes != QLatin1String("none"))
        script.answer(save ? Answer::Yes : Answer::No);
    if (save)
        script.answer(Answer::OK); // "Data Saved in file: "
    script.chooseFile(source).answer(replace);
    trigger(item);
    QCOMPARE(script.pending(), 0);

    const Dialogs::Request &question = script.asked().last();
    QCOMPARE(question.text, QStringLiteral("The file ") + target
                                + QStringLiteral(" already exists.\nReplace it with the ")
                                + (convert ? QStringLiteral("converted old QV-31 data ?")
                                           : QStringLiteral("reformatted HEC-RAS cross sections ?")));
    QCOMPARE(question.buttons, Dialogs::Buttons::YesNo);
    if (replace == Answer::No) {
        QCOMPARE(ProgramFolder::readBytes(target), keptBytes);
        QCOMPARE(workingFilesNow(), workingBefore);
        QCOMPARE(FileName, target);
        QCOMPARE(DataChanged, changedBefore && !save);
        QCOMPARE(mainWindow()->windowTitle(), captionBefore);
        QVERIFY(Forms::get(QStringLiteral("frmTestEntry"))->isLoaded());
        return;
    }
    QCOMPARE(ProgramFolder::readBytes(target), converted);
    // The project was kept only when its changes were kept, by an import.
    QCOMPARE(Forms::get(QStringLiteral("frmTestEntry"))->isLoaded(), !convert && changes == QLatin1String("No"));
    QCOMPARE(FileName, target);
    QCOMPARE(script.messages().contains(QStringLiteral("Data Saved in file: ") + target),
             changes == QLatin1String("Yes"));
}

// The stream a cross section belongs to is a name: the import brings it into
// the cross-section window and the saved file as the HEC-RAS file has it.
void TestFileMenu::importedStreamStaysText()
{
    ProgramFolder folder(true);
    folder.installTools();
    DialogScript script;
    script.chooseFile(folder.file(QStringLiteral("DemoHecRas.txt")));
    trigger(7);

    Globsubs::ShowForm(QStringLiteral("frmXsect"));
    QWidget *xsect = Forms::get(QStringLiteral("frmXsect"));
    for (const char *id : {"XSR1", "XSR2"}) {
        RatingDriver::chooseId(xsect, QString::fromLatin1(id));
        QCOMPARE(RatingDriver::combo(xsect, 4)->currentText(), QStringLiteral("MILLCR"));
    }
    Forms::get(QStringLiteral("frmXsect"))->unload();

    const QString saved = folder.file(QStringLiteral("saved.inp"));
    script.chooseFile(saved).answer(Answer::Yes).answer(Answer::OK);
    trigger(15);
    QCOMPARE(script.pending(), 0);
    const QByteArray bytes = ProgramFolder::readBytes(saved);
    QVERIFY(bytes.contains("          XSR1      210.5               204.      MILLCR    1250.     \r\n"));
    QVERIFY(bytes.contains("          XSR2      198.                192.      MILLCR    2400.     \r\n"));
}

void TestFileMenu::saveAndSaveAs()
{
    ProgramFolder folder(true);
    DialogScript script;
    QAction *run = mainWindow()->findChild<QAction *>(QStringLiteral("mnuRun"));
    trigger(1);
    // Save on an untitled project is Save As.
    ProgramFolder::writeBytes(TmpFile[8], crlf("STREAM REACH:\nR1\n"));
    DataChanged = true;
    mainWindow()->SetSaveEnabled(true);
    const QString first = folder.file(QStringLiteral("first.inp"));
    script.chooseFile(first).answer(Answer::Yes).answer(Answer::OK);
    trigger(14);
    QCOMPARE(script.asked().first().title, QStringLiteral("Save Quorvale file"));
    QCOMPARE(script.asked().first().kind, Dialogs::Kind::SaveFile);
    QCOMPARE(ProgramFolder::readBytes(first), joinedNow());
    QCOMPARE(FileName, first);
    QCOMPARE(OutFileName, folder.file(QStringLiteral("first.out")));
    QVERIFY(!DataChanged);
    QVERIFY(run->isVisible());
    QCOMPARE(mainWindow()->windowTitle(), caption(first));

    // Save of a named project writes it in place.
    run->setVisible(false);
    ProgramFolder::writeBytes(TmpFile[8], crlf("STREAM REACH:\nR2\n"));
    DataChanged = true;
    script.clear();
    script.answer(Answer::OK);
    trigger(14);
    QCOMPARE(script.messages(), QStringList{QStringLiteral("Data Saved in file: ") + first});
    QVERIFY(ProgramFolder::readBytes(first).contains("R2"));
    QVERIFY(run->isVisible());

    // Save As to another name: the printed-page file follows the new name.
    const QString second = folder.file(QStringLiteral("second.inp"));
    script.clear();
    script.chooseFile(second).answer(Answer::Yes).answer(Answer::OK);
    trigger(15);
    QCOMPARE(script.asked().first().fileName, QStringLiteral("first.inp"));
    QCOMPARE(FileName, second);
    QCOMPARE(OutFileName, folder.file(QStringLiteral("second.out")));
    QCOMPARE(ProgramFolder::readBytes(second), ProgramFolder::readBytes(first));

    // A name without extension becomes an input file, so the viewer finds it.
    script.clear();
    script.chooseFile(folder.file(QStringLiteral("MyRun"))).answer(Answer::Yes).answer(Answer::OK);
    trigger(15);
    QCOMPARE(FileName, folder.file(QStringLiteral("MyRun.inp")));
    QVERIFY(QFile::exists(FileName));
    QVERIFY(!QFile::exists(folder.file(QStringLiteral("MyRun"))));
    QCOMPARE(script.asked().at(1).text, QStringLiteral("Save: ") + FileName);
}

// Land rows in small letters or keyed WEIGHT CN name their local land uses
// as LAND AREA rows do: opened and saved, the file keeps every definition.
// Each arrives in the local file, a name with a quote as a file written by
// hand holds it.
void TestFileMenu::saveKeepsDefinitionsOfEveryLandRow()
{
    ProgramFolder folder(true);
    DialogScript script;
    const QByteArray land = "                    ";
    const QByteArray input = "Quorvale: Version 1.0\r\n\r\n"
                             "SUB-AREA:\r\n          NORTH     OUTLET\r\n"
                             + land + "LAND AREA Orchard, local                     B    0.50\r\n"
                             + land + "land area Vineyard, local                    C    0.30\r\n"
                             + land + "WEIGHT CN Meadow, local                      C    0.20\r\n"
                             + land + "LAND AREA Lot 5\" wide                        A    0.10\r\n\r\n"
                             "LOCAL LAND USE:\r\n" + landUseLine("Orchard, local", "45.  66.  77.  83.  ") + "\r\n"
                             + landUseLine("Vineyard, local", "40.  60.  70.  80.  ") + "\r\n"
                             + landUseLine("Meadow, local", "30.  58.  71.  78.  ") + "\r\n"
                             + landUseLine("Lot 5\" wide", "40.  60.  70.  80.  ") + "\r\n\r\n";
    QFile::remove(LocalLandUseFile);
    const QString path = openInput(folder, script, QStringLiteral("run.inp"), input);
    QCOMPARE(ProgramFolder::readBytes(LocalLandUseFile),
             QByteArray("\"Orchard, local\",\"45.\",\"66.\",\"77.\",\"83.\"\r\n"
                        "\"Vineyard, local\",\"40.\",\"60.\",\"70.\",\"80.\"\r\n"
                        "\"Meadow, local\",\"30.\",\"58.\",\"71.\",\"78.\"\r\n"
                        "Lot 5\" wide,\"40.\",\"60.\",\"70.\",\"80.\"\r\n\"\"\r\n"));
    script.answer(Answer::OK);
    trigger(14);
    QCOMPARE(script.messages(), QStringList{QStringLiteral("Data Saved in file: ") + path});
    QCOMPARE(ProgramFolder::readBytes(path), input);
}

void TestFileMenu::saveThatCannotDoItsWork_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("slot"); // the working file it strikes
    QTest::addColumn<bool>("saveAs");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QStringList>("told"); // beyond the plain "Data Saved" or "could not be saved"
    QTest::addColumn<QString>("remembered");
    const QStringList notRemembered = {QStringLiteral("could not be remembered in"),
                                       QStringLiteral("will not name this file.")};
    QTest::newRow("Save As, temp takes no new file")
        << "temp read-only" << 0 << true << true << QStringList() << "new";
    QTest::newRow("Save As, temp and the name file locked")
        << "temp locked" << 0 << true << true
        << QStringList{QStringLiteral("could not be remembered in"), QStringLiteral("Permission denied"),
                       QStringLiteral("will not name this file; it will name %demo,")}
        << "demo";
    QTest::newRow("Save, temp locked, name as it was") << "temp locked" << 0 << false << true << QStringList() << "demo";
    QTest::newRow("Save, name file a folder") << "folder" << 16 << false << true << notRemembered << "";
    QTest::newRow("Save As, name file a folder") << "folder" << 16 << true << true << notRemembered << "";
    QTest::newRow("sub-area unreadable")
        << "unreadable" << int(SecSubArea) << false << false
        << QStringList{QStringLiteral("~SubArea.tmp could not be read: Permission denied")} << "demo";
    QTest::newRow("Save As, sub-area unreadable")
        << "unreadable" << int(SecSubArea) << true << false << QStringList{QStringLiteral("~SubArea.tmp")} << "demo";
    QTest::newRow("reach unreadable")
        << "unreadable" << int(SecReach) << false << false << QStringList{QStringLiteral("~Reach.tmp")} << "demo";
    QTest::newRow("local land use unreadable")
        << "unreadable" << int(SecLocalLandUse) << false << false << QStringList{QStringLiteral("~CurveNum.tmp")}
        << "demo";
    QTest::newRow("sub-area read breaks")
        << "read breaks" << int(SecSubArea) << false << false
        << QStringList{QStringLiteral("~SubArea.tmp could not be read: Input/output error")} << "demo";
    QTest::newRow("reach read breaks")
        << "read breaks" << int(SecReach) << false << false << QStringList{QStringLiteral("~Reach.tmp")} << "demo";
    // Saved without them, the file would lose the sections they held.
    const QStringList incomplete{QStringLiteral(" could not be saved: the project in the editor is incomplete."),
                                 QStringLiteral("~SubArea.tmp")};
    QTest::newRow("sub-area missing") << "missing" << int(SecSubArea) << false << false << incomplete << "demo";
    QTest::newRow("sub-area emptied") << "emptied" << int(SecSubArea) << false << false << incomplete << "demo";
    QTest::newRow("Save As, sub-area missing") << "missing" << int(SecSubArea) << true << false << incomplete << "demo";
    const QStringList folderGone = incomplete + QStringList{QStringLiteral("/temp/ is gone, and with it"),
                                                            QStringLiteral("~Reach.tmp")};
    QTest::newRow("working folder gone") << "folder gone" << 0 << false << false << folderGone << "";
    QTest::newRow("Save As, working folder gone") << "folder gone" << 0 << true << false << folderGone << "";
    // The program folder's disk is full, the project's has room: the section
    // that changed with the local file is written all the same.
    const QStringList landUseNotKept{
        QStringLiteral("The Local Land Use working file"),
        QStringLiteral("~CurveNum.tmp could not be written: No space left on device\nThe saved file is whole")};
    QTest::newRow("program folder full, land uses changed")
        << "temp full" << 0 << false << true << landUseNotKept << "demo";
    QTest::newRow("Save As, program folder full, land uses changed")
        << "temp full" << 0 << true << true
        << landUseNotKept + QStringList{QStringLiteral("No space left on device\nAt the next start, ReOpen Last Session "
                                                       "will not name this file.")}
        << "";
    // Written into its five columns it would read back as other numbers.
    const QStringList tooLong{QStringLiteral("the local land use \"Orchard\" has the curve number 77.125 for soil group A")};
    QTest::newRow("curve number too long") << "long curve number" << 0 << false << false << tooLong << "demo";
    QTest::newRow("Save As, curve number too long") << "long curve number" << 0 << true << false << tooLong << "demo";
    // Written with its point it would read back as 6O., or as 6.
    const QStringList notNumber{
        QStringLiteral("the local land use \"Orchard\" has the curve number 6O for soil group A, which is not a number")};
    QTest::newRow("curve number not a number") << "curve number not a number" << 0 << false << false << notNumber
                                               << "demo";
    QTest::newRow("Save As, curve number not a number")
        << "curve number not a number" << 0 << true << false << notNumber << "demo";
    // Lot 7 was typed while the local file could be read: saved, the file
    // keeps every definition the project holds and the message names Lot 7.
    const QStringList undefined{QStringLiteral("does not define these land uses that its sub-areas name"),
                                QStringLiteral(":\nLot 7\n")};
    QTest::newRow("local land-use file unreadable")
        << "local file unreadable" << 0 << false << true
        << undefined + QStringList{QStringLiteral("Local_Land_Use_Data.txt could not be read: Permission denied")}
        << "demo";
    QTest::newRow("Save As, local land-use file unreadable")
        << "local file unreadable" << 0 << true << true << undefined << "new";
    QTest::newRow("Save As, folder in the local land-use file's place")
        << "local file a folder" << 0 << true << true << undefined + QStringList{QStringLiteral(" is a folder")}
        << "new";
}

// A save that could not read a working file writes nothing; one that could
// not remember its file's name says so beside "Data Saved" and what that
// means at the next start.
void TestFileMenu::saveThatCannotDoItsWork()
{
    QFETCH(QString, fault);
    QFETCH(int, slot);
    QFETCH(bool, saveAs);
    QFETCH(bool, saved);
    QFETCH(QStringList, told);
    QFETCH(QString, remembered);
    ProgramFolder folder(true);
    DialogScript script;
    const QString orchard = QStringLiteral("\"Orchard\",\"45\",\"66\",\"77\",\"83\"\r\n\"\"\r\n");
    ProgramFolder::writeBytes(LocalLandUseFile, orchard.toLatin1());
    const QString demo = openDemo(folder, script);
    // Vineyard has left the local file since: the section keeps it from the
    // opened file, as long as its working file can be read.
    ProgramFolder::writeBytes(LocalLandUseFile, orchard.toLatin1());
    ProgramFolder::writeBytes(TmpFile[SecReach], crlf("STREAM REACH:\nR2\n"));
    DataChanged = true;
    const QString target = saveAs ? folder.file(QStringLiteral("other/New.inp")) : demo;
    const QByteArray before = ProgramFolder::readBytes(target);
    if (fault == QLatin1String("missing"))
        QFile::remove(TmpFile[slot]);
    if (fault == QLatin1String("emptied"))
        ProgramFolder::writeBytes(TmpFile[slot], {});
    if (fault == QLatin1String("folder gone"))
        QVERIFY(QDir(TempDir).removeRecursively());
    const QByteArray orchardNow = landUseLine("Orchard", "50.  66.  77.  83.  ");
    if (fault == QLatin1String("temp full"))
        ProgramFolder::writeBytes(LocalLandUseFile, "\"Orchard\",\"50\",\"66\",\"77\",\"83\"\r\n\"\"\r\n");
    if (fault == QLatin1String("folder")) {
        QFile::remove(TmpFile[slot]);
        QDir().mkdir(TmpFile[slot]);
    }
    if (fault == QLatin1String("long curve number"))
        ProgramFolder::writeBytes(LocalLandUseFile, "\"Orchard\",\"77.125\",\"80.5\",\"\",\"\"\r\n\"\"\r\n");
    if (fault == QLatin1String("curve number not a number"))
        ProgramFolder::writeBytes(LocalLandUseFile, "\"Orchard\",\"6O\",\"80.5\",\"\",\"\"\r\n\"\"\r\n");
    const bool localFault = fault.startsWith(QLatin1String("local file"));
    if (localFault) {
        ProgramFolder::writeBytes(TmpFile[SecSubArea],
                                  crlf("SUB-AREA:\n          NORTH     OUTLET\n") + QByteArray(20, ' ')
                                      + "LAND AREA Orchard                            A    1.\r\n" + QByteArray(20, ' ')
                                      + "LAND AREA Lot 7                              B    2.\r\n");
        if (fault == QLatin1String("local file a folder")) {
            QFile::remove(LocalLandUseFile);
            QDir().mkdir(LocalLandUseFile);
        }
    }
    QByteArray whole = joinedNow();
    if (fault == QLatin1String("temp full"))
        whole.replace(landUseLine("Orchard", "45.  66.  77.  83.  "), orchardNow);
    const QList<QByteArray> working = workingFiles();

    {
        Refusals refusals(localFault ? refusalsFor(QStringLiteral("unreadable"), LocalLandUseFile)
                                     : refusalsFor(fault, slot ? TmpFile[slot] : QString()));
        if (saveAs)
            script.chooseFile(target).answer(Answer::Yes);
        script.answer(Answer::OK);
        trigger(saveAs ? 15 : 14);
    }

    QCOMPARE(script.pending(), 0);
    const QString message = script.messages().last();
    const QString plain = QStringLiteral("Data Saved in file: ") + target;
    if (saved) {
        QVERIFY2(told.isEmpty() ? message == plain : message.startsWith(plain + QStringLiteral("\n\n")),
                 qPrintable(message));
        QCOMPARE(ProgramFolder::readBytes(target), whole);
        QCOMPARE(FileName, target);
        QVERIFY(!DataChanged);
    } else {
        QVERIFY2(message.startsWith(QStringLiteral("The input file ") + target + QStringLiteral(" could not be saved: ")),
                 qPrintable(message));
        QCOMPARE(QFile::exists(target), !saveAs);
        QCOMPARE(ProgramFolder::readBytes(target), before);
        QCOMPARE(workingFiles(), working);
        QCOMPARE(FileName, demo);
        QVERIFY(DataChanged);
    }
    checkToldAndRemembered(message, told, remembered, demo, target);
}

void TestFileMenu::writeThatFindsNoRoom_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("told"); // the message, "%1" for the file
    const QString notSaved = QStringLiteral("The input file %1 could not be saved: File too large\n"
                                            "Nothing was changed; the data are still in the editor.");
    QTest::newRow("Save onto its own file") << "save" << notSaved;
    QTest::newRow("Save As a new name") << "save as" << notSaved;
    QTest::newRow("Save As over another file") << "save as other" << notSaved;
    QTest::newRow("Exit's save") << "exit" << notSaved;
    QTest::newRow("an entry window's Accept")
        << "accept" << QStringLiteral("The working file %1 could not be written: File too large");
    QTest::newRow("the local land uses' Accept")
        << "local land use"
        << QStringLiteral("The local land-use file %1 could not be written: File too large\n"
                          "Your changes are still in this window.");
    QTest::newRow("the local soils' Accept")
        << "local soil"
        << QStringLiteral("The local soil file %1 could not be written: File too large\n"
                          "Your changes are still in this window.");
}

// A write that finds no room for all its bytes (here past a file-size limit,
// which fails as a full disk does) replaces nothing: the old file stays as it
// was, the user is told which file and why, and nothing else changes.
void TestFileMenu::writeThatFindsNoRoom()
{
    QFETCH(QString, command);
    QFETCH(QString, told);
    ProgramFolder folder(true);
    DialogScript script;
    const QString demo = openDemo(folder, script);
    ProgramFolder::writeBytes(LocalSoilFile, "\"Amesbury loam\",\"B/C\"\r\n\"Hollister clay\",\"C/D\"\r\n"
                                             "\"Riverwash\",\"A\"\r\n\"\"\r\n");
    ProgramFolder::writeBytes(TmpFile[SecReach], crlf("STREAM REACH:\nR2\n"));
    const QString out = StripExtensionOut(demo);
    ProgramFolder::writeBytes(out, "old output");
    const QString other = folder.file(QStringLiteral("other/Other.inp"));
    ProgramFolder::writeBytes(other, "ANOTHER PROJECT\r\n");
    const bool save = command == QLatin1String("save") || command.startsWith(QLatin1String("save as"))
                      || command == QLatin1String("exit");
    DataChanged = save;
    const QMap<QString, QString> targets{{QStringLiteral("save"), demo},
                                         {QStringLiteral("save as"), folder.file(QStringLiteral("other/New.inp"))},
                                         {QStringLiteral("save as other"), other},
                                         {QStringLiteral("exit"), folder.file(QStringLiteral("other/New.inp"))},
                                         {QStringLiteral("accept"), TmpFile[SecIdentifier]},
                                         {QStringLiteral("local land use"), LocalLandUseFile},
                                         {QStringLiteral("local soil"), LocalSoilFile}};
    const QString target = targets.value(command);
    const bool existed = QFile::exists(target);
    const QByteArray before = existed ? ProgramFolder::readBytes(target) : QByteArray();
    const qint64 room = 64;
    QVERIFY(joinedNow().size() > room);
    const QList<QByteArray> working = workingFilesNow();
    QvForm *window = nullptr;
    if (command == QLatin1String("accept")) {
        window = Forms::get(QStringLiteral("frmQV31"));
    } else if (command == QLatin1String("local land use")) {
        trigger(10);
        window = Forms::get(QStringLiteral("frmLocalLanduse"));
        // Nothing typed, nothing would be written.
        if (auto *name = window->findChild<QComboBox *>(QStringLiteral("Cmbinp_1"))) {
            name->setFocus(Qt::MouseFocusReason);
            name->clearEditText();
            QTest::keyClicks(name, QStringLiteral("New use"));
            QTest::keyClick(name, Qt::Key_Tab);
        }
        if (auto *curveNumber = window->findChild<QLineEdit *>(QStringLiteral("txtinp_2"))) {
            curveNumber->setFocus(Qt::MouseFocusReason);
            QTest::keyClicks(curveNumber, QStringLiteral("60"));
            QTest::keyClick(curveNumber, Qt::Key_Tab);
        }
    } else if (command == QLatin1String("local soil")) {
        trigger(11);
        window = Forms::get(QStringLiteral("frmLocalSoil"));
        // Nothing typed, nothing would be written.
        if (auto *soils = qobject_cast<frmLocalSoil *>(window)) {
            soils->Cmbinp(1)->setEditText(QStringLiteral("Riverwash"));
            int index = 1;
            soils->Cmbinp_LostFocus(index);
            soils->Check1(5)->setChecked(true);
        }
    }
    QVERIFY(!window || window->isLoaded());

    if (command == QLatin1String("exit"))
        script.answer(Answer::Yes);
    if (command.startsWith(QLatin1String("save as")) || command == QLatin1String("exit"))
        script.chooseFile(target);
    if (command == QLatin1String("save as other"))
        script.answer(Answer::Yes); // replace it
    if (command.startsWith(QLatin1String("save as")))
        script.answer(Answer::Yes); // "Save: "
    script.answer(Answer::OK);
    {
        const FileSizeLimit limit(room);
        if (window)
            QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("cmdFinished")), Qt::LeftButton, {},
                              QPoint(4, 4));
        else
            trigger(command == QLatin1String("save") ? 14 : command == QLatin1String("exit") ? 18 : 15);
    }

    QCOMPARE(script.pending(), 0);
    QCOMPARE(script.messages().last(), told.arg(target));
    for (const QString &message : script.messages())
        QVERIFY2(!message.contains(QStringLiteral("Data Saved")), qPrintable(message));
    QCOMPARE(QFile::exists(target), existed);
    QCOMPARE(ProgramFolder::readBytes(target), before);
    QCOMPARE(workingFilesNow(), working);
    QCOMPARE(DataChanged, save);
    QCOMPARE(FileName, demo);
    QCOMPARE(ProgramFolder::readBytes(out), QByteArray("old output"));
    QCOMPARE(TextFile::readPathFile(TmpFile[FileNameSlot]), demo);
    QCOMPARE(ended_, 0);
    if (window)
        QVERIFY(window->isLoaded());
}

void TestFileMenu::openAndNewKeepTheName_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("messages");
    QTest::addColumn<QStringList>("told"); // in the last message
    QTest::addColumn<bool>("opened");      // the project is named after the file opened
    QTest::addColumn<QString>("remembered");
    // Open first clears the project, which cannot forget the old name either.
    QTest::newRow("Open, name file locked")
        << "locked" << 2 << 2
        << QStringList{QStringLiteral("could not be remembered in"), QStringLiteral("it will name %demo,")} << true
        << "demo";
    QTest::newRow("Open, name file a folder")
        << "folder" << 2 << 1 << QStringList{QStringLiteral("will not name this file.")} << true << "";
    QTest::newRow("Open, input file unreadable")
        << "input unreadable" << 2 << 1
        << QStringList{QStringLiteral("New.inp could not be read: Permission denied")} << false << "";
    QTest::newRow("Open, input read breaks")
        << "input read breaks" << 2 << 1
        << QStringList{QStringLiteral("New.inp could not be read to its end: Input/output error")} << false << "";
    QTest::newRow("New, name file can only be emptied") << "kept" << 1 << 0 << QStringList() << false << "";
    QTest::newRow("New, name file locked")
        << "locked" << 1 << 1
        << QStringList{QStringLiteral("could not be removed from"), QStringLiteral("will still name %demo:")} << false
        << "demo";
}

// Open and New leave the remembered name naming the project's file, or no
// file for an untitled project, or tell the user.
void TestFileMenu::openAndNewKeepTheName()
{
    QFETCH(QString, fault);
    QFETCH(int, item);
    QFETCH(int, messages);
    QFETCH(QStringList, told);
    QFETCH(bool, opened);
    QFETCH(QString, remembered);
    ProgramFolder folder(true);
    DialogScript script;
    const QString demo = openDemo(folder, script);
    const QString other = folder.file(QStringLiteral("other/New.inp"));
    ProgramFolder::writeBytes(other, crlf("Quorvale: Version 1.0\n\nSTREAM REACH:\nR9\n\n"));
    if (fault == QLatin1String("folder")) {
        QFile::remove(TmpFile[FileNameSlot]);
        QDir().mkdir(TmpFile[FileNameSlot]);
    }
    const QString struck = fault.startsWith(QLatin1String("input")) ? other : TmpFile[FileNameSlot];
    {
        Refusals refusals(refusalsFor(fault.startsWith(QLatin1String("input ")) ? fault.mid(6) : fault, struck));
        // The open dialog chooses the file, a message is acknowledged.
        for (int i = 0; i < messages + (item == 2 ? 1 : 0); ++i)
            script.respond([other](const Dialogs::Request &r) {
                return Dialogs::Response{Answer::OK, r.kind == Dialogs::Kind::OpenFile ? other : QString()};
            });
        trigger(item);
    }

    QCOMPARE(script.pending(), 0);
    QCOMPARE(script.messages().size(), messages);
    QCOMPARE(FileName, opened ? other : UntitledName);
    checkToldAndRemembered(script.messages().value(messages - 1), told, remembered, demo, other);
}

void TestFileMenu::killedOnTheWay_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<bool>("nameFileReadOnly"); // it can be replaced, not emptied where it stands
    QTest::newRow("New") << 1 << false;
    QTest::newRow("Open") << 2 << false;
    QTest::newRow("Save As") << 15 << false;
    QTest::newRow("Save As, name file read-only") << 15 << true;
}

// The editor killed before any step of a command that clears, fills or
// renames the working files (each removal, write, rename and read), or after
// its last: at the next start, ReOpen Last Session and Save never write a
// file with less than it holds, nor the project saved under a new name over
// the old file; a project left holding part of an opened file says so.
void TestFileMenu::killedOnTheWay()
{
    QFETCH(int, item);
    QFETCH(bool, nameFileReadOnly);
    ProgramFolder folder(true);
    DialogScript script;
    const QString demo = openDemo(folder, script);
    const QString other = folder.file(QStringLiteral("other/New.inp"));
    const QByteArray otherBytes = crlf("Quorvale: Version 1.0\n\nSUB-AREA:\n          NEWSUB    OUTLET\n\n"
                                       "STREAM REACH:\nR9\n\n");
    ProgramFolder::writeBytes(other, otherBytes);
    if (item == 15) {
        // A reach changed and accepted.
        QVERIFY(TextFile::writeLines(TmpFile[SecReach], {QStringLiteral("STREAM REACH:"), QStringLiteral("R2")}));
        DataChanged = true;
        script.chooseFile(other).answer(Answer::Yes).answer(Answer::Yes).answer(Answer::OK);
    } else if (item == 2) {
        script.chooseFile(other);
    }
    QList<FolderState> states;
    {
        Refusals kills([&states, &folder, nameFileReadOnly](const QString &path, TextFile::Access access) {
            states << folderNow(folder.path());
            return nameFileReadOnly && path == TmpFile[FileNameSlot] && access == TextFile::Access::InPlace
                       ? QStringLiteral("Permission denied")
                       : QString();
        });
        trigger(item);
    }
    QCOMPARE(script.pending(), 0);
    states << folderNow(folder.path());
    const QMap<QString, QByteArray> whole{{demo, states.first().value(demo)},
                                          {other, item == 15 ? states.last().value(other) : otherBytes}};
    QVERIFY(states.size() > 10);

    for (qsizetype i = 0; i < states.size(); ++i) {
        const QString step = QStringLiteral("killed before step %1").arg(i);
        restoreFolder(folder.path(), states.at(i));
        mainWindow()->unload();
        mainWindow()->load();
        script.clear();
        script.answer(Answer::OK);
        trigger(3);
        const bool told = script.pending() == 0;
        if (told)
            QVERIFY2(script.messages().first().contains(other + QStringLiteral(" was being opened")), qPrintable(step));
        const QByteArray joined = joinedNow();
        if (IsUntitled()) {
            const bool partOfOther = joined.contains("NEWSUB") || joined.contains("R9");
            QVERIFY2(told || !partOfOther || records(joined) == records(otherBytes), qPrintable(step));
            continue;
        }
        if (item == 15 && FileName == demo) {
            // Named as before the Save As: only while the new file is not written.
            QVERIFY2(ProgramFolder::readBytes(other) == otherBytes, qPrintable(step));
            continue;
        }
        QVERIFY2(whole.contains(FileName), qPrintable(step + QStringLiteral(": ") + FileName));
        script.clear();
        script.answer(Answer::OK);
        trigger(14);
        QCOMPARE(script.messages().last(), QStringLiteral("Data Saved in file: ") + FileName);
        QVERIFY2(records(ProgramFolder::readBytes(FileName)) == records(whole.value(FileName)), qPrintable(step));
    }
}

void TestFileMenu::workingFolderTakenOver_data()
{
    QTest::addColumn<int>("item"); // 1 New, 2 Open, 14 Save, 15 Save As, 0 an entry window's Accept
    QTest::addColumn<bool>("held"); // the other editor still runs
    QTest::newRow("Stream Reach Accept, other editor runs") << 0 << true;
    QTest::newRow("Stream Reach Accept, other editor ended") << 0 << false;
    QTest::newRow("Save, other editor runs") << 14 << true;
    QTest::newRow("Save, other editor ended") << 14 << false;
    QTest::newRow("Save As, other editor runs") << 15 << true;
    QTest::newRow("Open, other editor runs") << 2 << true;
    QTest::newRow("Open, other editor ended") << 2 << false;
    QTest::newRow("New, other editor runs") << 1 << true;
    QTest::newRow("New, other editor ended") << 1 << false;
}

// The working folder removed while the editor runs, and taken by another
// editor that wrote its own project there: a save never writes that project
// into this one's file, an entry window's Accept never writes into that
// project, and New and Open never clear it while that editor runs; once it
// has ended, they take the folder back.
void TestFileMenu::workingFolderTakenOver()
{
    QFETCH(int, item);
    QFETCH(bool, held);
    ProgramFolder folder(true);
    DialogScript script;
    const QString demo = openDemo(folder, script);
    const QByteArray demoBytes = ProgramFolder::readBytes(demo);
    DataChanged = item >= 14;
    if (item == 0)
        Globsubs::ShowForm(QStringLiteral("frmReaches"));

    QVERIFY(QDir(TempDir).removeRecursively());
    QVERIFY(QDir().mkdir(TempDir));
    const int lock = ::open(QFile::encodeName(TempDir + QStringLiteral("~Editor.lock")).constData(),
                            O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    QVERIFY(lock >= 0);
    const auto closeLock = qScopeGuard([lock] { ::close(lock); });
    if (held)
        QCOMPARE(::flock(lock, LOCK_EX | LOCK_NB), 0);
    // Every section this project has, so none of its working files is missing.
    QByteArray theirs = demoBytes;
    theirs.replace("NORTH ", "THEIRS");
    const QString theirFile = folder.file(QStringLiteral("other/Theirs.inp"));
    ProgramFolder::writeBytes(theirFile, theirs);
    QVERIFY(InputFileStore::Split(theirFile, TmpFile).opened);
    const QList<QByteArray> theirWorkingFiles = workingFilesNow();

    const QString saveAsTarget = folder.file(QStringLiteral("other/New.inp"));
    const QString third = folder.file(QStringLiteral("other/Third.inp"));
    ProgramFolder::writeBytes(third, crlf("Quorvale: Version 1.0\nThird\n\nSTREAM REACH:\nR3\n\n"));
    const bool refused = item >= 14 || item == 0 || held;
    if (item == 15)
        script.chooseFile(saveAsTarget).answer(Answer::Yes);
    // Open clears the project first, and stops when it cannot.
    if (item == 2 && !refused)
        script.chooseFile(third);
    if (refused)
        script.answer(Answer::OK);
    if (item == 0)
        QTest::mouseClick(Forms::get(QStringLiteral("frmReaches"))->findChild<QPushButton *>(QStringLiteral("cmdFinished")),
                          Qt::LeftButton);
    else
        trigger(item);
    QCOMPARE(script.pending(), 0);

    QCOMPARE(ProgramFolder::readBytes(demo), demoBytes);
    QVERIFY(!QFile::exists(saveAsTarget));
    if (refused) {
        const QString told = script.messages().value(script.messages().size() - 1);
        QVERIFY2(told.contains(QStringLiteral(" was removed while this editor ran")), qPrintable(told));
        QCOMPARE(workingFilesNow(), theirWorkingFiles);
        return;
    }
    // Taken back: the folder is this editor's again, and a save writes what it opened.
    QCOMPARE(::flock(lock, LOCK_EX | LOCK_NB), -1);
    QVERIFY(!joinedNow().contains("THEIRS"));
    if (item == 2) {
        script.clear();
        script.answer(Answer::OK);
        trigger(14);
        QCOMPARE(script.messages().last(), QStringLiteral("Data Saved in file: ") + third);
    }
}

void TestFileMenu::openAndNewLeaveNoWorkingFile_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("changed"); // unsaved changes, answered No: Open does not clear first
    QTest::newRow("Open, temp read-only") << 2 << "temp read-only" << false;
    QTest::newRow("New, temp read-only") << 1 << "temp read-only" << false;
    QTest::newRow("Open, sub-areas locked") << 2 << "locked" << true;
    QTest::newRow("Open, sub-areas locked, nothing to save") << 2 << "locked" << false;
    QTest::newRow("New, sub-areas locked") << 1 << "locked" << false;
}

// Open and New leave no section of the last project in the working files: a
// file that cannot be removed is emptied; one that can be neither is named,
// and the file opened does not take the name that a save would write to.
void TestFileMenu::openAndNewLeaveNoWorkingFile()
{
    QFETCH(int, item);
    QFETCH(QString, fault);
    QFETCH(bool, changed);
    ProgramFolder folder(true);
    DialogScript script;
    openDemo(folder, script);
    DataChanged = changed;
    const QString other = folder.file(QStringLiteral("other/New.inp"));
    const QByteArray reachOnly = crlf("Quorvale: Version 1.0\n\nSTREAM REACH:\nR9\n\n");
    ProgramFolder::writeBytes(other, reachOnly);
    const bool locked = fault == QLatin1String("locked");
    {
        Refusals refusals(refusalsFor(fault, TmpFile[SecSubArea]));
        if (changed)
            script.answer(Answer::No);
        // A project that could not be cleared is not opened into.
        if (item == 2 && !(locked && !changed))
            script.chooseFile(other);
        if (locked)
            script.answer(Answer::OK);
        trigger(item);
        QCOMPARE(script.pending(), 0);
        if (!locked) {
            QVERIFY(script.messages().isEmpty());
            for (int slot = 1; slot <= SectionCount; ++slot)
                if (item == 1 || (slot != SecIdentifier && slot != SecReach))
                    QVERIFY2(QFileInfo(TmpFile[slot]).size() == 0, qPrintable(TmpFile[slot]));
            if (item == 1)
                return;
            script.answer(Answer::OK);
            trigger(14);
            QCOMPARE(script.messages().last(), QStringLiteral("Data Saved in file: ") + other);
            const QByteArray saved = ProgramFolder::readBytes(other);
            QVERIFY(saved.contains("R9"));
            QVERIFY2(!saved.contains("SUB-AREA") && !saved.contains("Orchard"), saved.constData());
            return;
        }
    }
    QVERIFY(!script.messages().isEmpty());
    const QString message = script.messages().last();
    QVERIFY2(message.contains(TmpFile[SecSubArea] + QStringLiteral(": Permission denied")), qPrintable(message));
    QCOMPARE(FileName, UntitledName);
    QVERIFY(Run_Save_Open::ProposedSaveName.isEmpty());
    QVERIFY(TextFile::readPathFile(TmpFile[FileNameSlot]).isEmpty());
    QCOMPARE(ProgramFolder::readBytes(other), reachOnly);
}

void TestFileMenu::commandsAskAboutUnacceptedEntries_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("goOn");
    QTest::addColumn<bool>("stay");
    const QList<QPair<int, QString>> commands = {
        {1, QStringLiteral("Start a new Quorvale file without them ?")},
        {2, QStringLiteral("Open another Quorvale input data file without them ?")},
        {3, QStringLiteral("ReOpen the last session without them ?")},
        {6, QStringLiteral("Convert old QV-31 data without them ?")},
        {7, QStringLiteral("Import HEC-RAS cross sections without them ?")}};
    for (const auto &[item, line] : commands)
        for (bool stay : {true, false})
            QTest::addRow("item %d, %s", item, stay ? "stay" : "go on") << item << line << stay;
}

// A command that closes the entry windows asks first, as ending the program
// does, about the entries they hold unaccepted. Staying keeps everything and
// brings the window forward with the focus where it was; going on leads to
// the command's own questions.
void TestFileMenu::commandsAskAboutUnacceptedEntries()
{
    QFETCH(int, item);
    QFETCH(QString, goOn);
    QFETCH(bool, stay);
    ProgramFolder folder(true);
    DialogScript script;
    const QString path = changedProject(folder);
    Globsubs::ShowForm(mainWindow());
    EntryForm *durInc = EntryDriver::open(QStringLiteral("frmDurInc"));
    EntryDriver::type(durInc, 2, QStringLiteral("5"));
    const QList<QByteArray> before = workingFilesNow();
    QApplication::setActiveWindow(mainWindow());
    QVERIFY(QTest::qWaitForWindowActive(mainWindow()));

    script.answer(stay ? Answer::No : Answer::Yes);
    if (!stay && item != 3)
        script.answer(Answer::Cancel); // the save question
    trigger(item);
    QCOMPARE(script.pending(), 0);
    const Dialogs::Request &question = script.asked().first();
    QCOMPARE(question.text,
             QStringLiteral("The window \"Duration Increment\" holds entries that have not been accepted.\n") + goOn);
    QCOMPARE(question.buttons, Dialogs::Buttons::YesNo);
    QCOMPARE(question.defaultButton, std::optional(Answer::No)); // Return keeps the entries
    QCOMPARE(question.icon, Dialogs::Icon::Exclamation);
    QCOMPARE(question.title, QStringLiteral("Quorvale System"));
    if (stay) {
        QCOMPARE(script.asked().size(), 1);
        QVERIFY(durInc->isLoaded());
        QCOMPARE(EntryDriver::box(durInc, 2)->text(), QStringLiteral("5"));
        QCOMPARE(workingFilesNow(), before);
        QCOMPARE(FileName, path);
        QVERIFY(DataChanged);
        QTRY_VERIFY(durInc->isActiveWindow());
        QCOMPARE(QApplication::focusWidget(), EntryDriver::box(durInc, 2));
    } else if (item == 3) {
        QVERIFY(!durInc->isLoaded());
    } else {
        QVERIFY(script.asked().at(1).text.startsWith(QStringLiteral("Save and Close current file before loading")));
    }
}

void TestFileMenu::saveAndRunAskAboutUnacceptedEntries_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("entry"); // "typed" where the window opens, or handed back by another window
    QTest::addColumn<int>("command");   // 14 Save, 15 Save As, 0 Run
    QTest::addColumn<bool>("stay");
    const QList<QPair<int, const char *>> commands = {{14, "Save"}, {15, "Save As"}, {0, "Run"}};
    const char *const windows[] = {"frmQV31",    "frmGlobal",   "frmDurInc",  "frmTimeA",       "frmVerification",
                                   "frmDimHyd",  "frmRainDist", "frmStorm",   "frmReaches",     "frmSubArea",
                                   "frmAlternate", "frmInpHyd", "frmStruct",  "frmXsect",       "frmLocalLanduse",
                                   "frmLocalSoil"};
    int i = 0;
    for (const char *window : windows) {
        const auto &[command, name] = commands[i++ % commands.size()];
        QTest::addRow("%s, typed, %s, stay", window, name) << window << "typed" << command << true;
    }
    for (const auto &[command, name] : commands)
        QTest::addRow("frmDurInc, typed, %s, go on", name) << "frmDurInc" << "typed" << command << false;
    QTest::newRow("frmAlternate, a reach handed back, Save, stay") << "frmAlternate" << "reach" << 14 << true;
    QTest::newRow("frmAlternate, a reach handed back, Run, go on") << "frmAlternate" << "reach" << 0 << false;
    QTest::newRow("frmSubArea, a flow length returned, Save As, stay") << "frmSubArea" << "flow length" << 15 << true;
    QTest::newRow("frmSubArea, a flow length returned, Save, go on") << "frmSubArea" << "flow length" << 14 << false;
}

// Save, Save As and Run ask, as the commands that close the entry windows
// do, before they leave out entries a window holds unaccepted. Staying saves
// and runs nothing and leaves the project changed; going on saves or runs as
// ever, the window keeping its entries.
void TestFileMenu::saveAndRunAskAboutUnacceptedEntries()
{
    QFETCH(QString, window);
    QFETCH(QString, entry);
    QFETCH(int, command);
    QFETCH(bool, stay);
    ProgramFolder folder(true);
    DialogScript script;
    const QString path = changedProject(folder);
    ProgramFolder::writeBytes(TmpFile[SecSubArea], crlf("SUB-AREA:\n          SA1       R1\n"));
    ProgramFolder::writeBytes(TmpFile[SecAlternate],
                              crlf("ALTERNATE ANALYSIS:\nALT1      Widened channel\n          REACHES\n"
                                   "          R1        OUTLET\n"));
    const QByteArray saved = ProgramFolder::readBytes(path);
    // Run is offered on a saved project only.
    DataChanged = command != 0;
    Globsubs::ShowForm(mainWindow());
    EntryForm *form = EntryDriver::open(window);
    QVERIFY(form);
    if (entry == QLatin1String("typed")) {
        QWidget *field = QApplication::focusWidget();
        QVERIFY(field && form->isAncestorOf(field));
        if (qobject_cast<QAbstractButton *>(field))
            QTest::keyClick(field, Qt::Key_Space);
        else
            QTest::keyClicks(field, QStringLiteral("7"));
    } else if (entry == QLatin1String("reach")) {
        NetworkDriver::chooseAndClick(form, 1, QStringLiteral("ALT1"), 2);
        qobject_cast<frmAlternate *>(form)->lstDisp_MouseDown(2, Qt::LeftButton, 0);
        QvForm *reaches = Forms::get(QStringLiteral("frmReaches"));
        NetworkDriver::activate(reaches);
        NetworkDriver::enterBox(reaches, 5, QStringLiteral("300"), NetworkDriver::combo(reaches, 1));
        EntryDriver::accept(reaches);
        QVERIFY(!reaches->isLoaded());
    } else {
        NetworkDriver::choose(form, 1, QStringLiteral("SA1"));
        EntryDriver::click(EntryDriver::button(form, "cmdSub_1"));
        QvForm *tc = Forms::get(QStringLiteral("frmTc"));
        NetworkDriver::activate(tc);
        EntryDriver::retype(tc, 12, QStringLiteral("80"));
        EntryDriver::enter(tc, 12);
        EntryDriver::click(EntryDriver::button(tc, "cmdFinished"));
        QVERIFY(!tc->isLoaded());
    }
    QVERIFY(form->HoldsUnacceptedEntries());
    const QList<QByteArray> sections = workingFiles();
    const QList<QByteArray> working = workingFilesNow();
    const bool changed = DataChanged;
    QApplication::setActiveWindow(mainWindow());
    QVERIFY(QTest::qWaitForWindowActive(mainWindow()));

    const QString target = folder.file(QStringLiteral("other.inp"));
    script.answer(stay ? Answer::No : Answer::Yes);
    // The reach window's Accept marks the project changed: Run then says the
    // saved file lacks it, and runs the file as saved.
    if (!stay && command == 0 && changed)
        script.answer(Answer::No);
    if (!stay && command == 15)
        script.chooseFile(target).answer(Answer::Yes);
    if (!stay)
        script.answer(Answer::OK); // "Data Saved", or the program not found
    if (command == 0)
        mainWindow()->findChild<QAction *>(QStringLiteral("mnuRun"))->trigger();
    else
        trigger(command);

    QCOMPARE(script.pending(), 0);
    const QString goOn = command == 0 ? QStringLiteral("Run the saved Quorvale input file without them ?")
                                      : QStringLiteral("Save the Quorvale input file without them ?");
    const Dialogs::Request &question = script.asked().first();
    QCOMPARE(question.text, QStringLiteral("The window \"") + form->ShortCaption()
                                + QStringLiteral("\" holds entries that have not been accepted.\n") + goOn);
    QCOMPARE(question.buttons, Dialogs::Buttons::YesNo);
    QVERIFY(form->isLoaded());
    QVERIFY(form->HoldsUnacceptedEntries());
    QCOMPARE(workingFiles(), sections);
    if (stay) {
        QCOMPARE(script.asked().size(), 1);
        QCOMPARE(workingFilesNow(), working);
        QCOMPARE(ProgramFolder::readBytes(path), saved);
        QVERIFY(!QFile::exists(target));
        QCOMPARE(FileName, path);
        QCOMPARE(DataChanged, changed);
        QTRY_VERIFY(form->isActiveWindow());
    } else if (command == 0) {
        QCOMPARE(script.messages().last(), QStringLiteral("Quorvale program file (QV31.exe) - NOT FOUND"));
    } else {
        const QString written = command == 15 ? target : path;
        QCOMPARE(script.messages().last(), QStringLiteral("Data Saved in file: ") + written);
        QCOMPARE(ProgramFolder::readBytes(written), joinedNow());
        QCOMPARE(FileName, written);
        QVERIFY(!DataChanged);
    }
    for (QvForm *other : Forms::created())
        if (other != mainWindow())
            other->unload();
}

void TestFileMenu::importClosesCrossSectionWindow_data()
{
    QTest::addColumn<bool>("openBefore"); // open when the command starts
    QTest::addColumn<bool>("openDuring"); // opened while the reformatter runs
    QTest::addColumn<bool>("typed");      // and entries typed into it then
    QTest::addColumn<Answer>("answer");   // to the question about them
    QTest::newRow("open before") << true << false << false << Answer::Yes;
    QTest::newRow("opened while the reformatter runs") << false << true << false << Answer::Yes;
    QTest::newRow("entries typed meanwhile, go on") << true << true << true << Answer::Yes;
    QTest::newRow("entries typed meanwhile, stay") << true << true << true << Answer::No;
}

// Cross sections imported into the project are in no open cross-section
// window's older copy, which its Accept would write back without them.
void TestFileMenu::importClosesCrossSectionWindow()
{
    QFETCH(bool, openBefore);
    QFETCH(bool, openDuring);
    QFETCH(bool, typed);
    QFETCH(Answer, answer);
    ProgramFolder folder(true);
    folder.installTools();
    DialogScript script;
    const QString path = changedProject(folder);
    const QByteArray xsect = RatingDriver::ratingGolden(QStringLiteral("xsect_written.tmp"));
    ProgramFolder::writeBytes(TmpFile[SecXsect], xsect);
    const QString window = QStringLiteral("frmXsect");
    if (openBefore)
        EntryDriver::open(window);
    const QMetaObject::Connection during =
        QObject::connect(&ProjectEvents::instance(), &ProjectEvents::externalProgramStarted, [&] {
            if (!openDuring)
                return;
            QWidget *form = EntryDriver::open(window);
            if (typed) {
                RatingDriver::chooseId(form, QStringLiteral("X1"));
                EntryDriver::retype(form, 2, QStringLiteral("11"));
            }
        });
    const auto disconnect = qScopeGuard([during] { QObject::disconnect(during); });
    script.answer(Answer::No).chooseFile(folder.file(QStringLiteral("DemoHecRas.txt")));
    if (typed)
        script.answer(answer);
    trigger(7);
    QCOMPARE(script.pending(), 0);
    QCOMPARE(FileName, path);
    if (typed)
        QVERIFY(!script.messages().isEmpty() && script.messages().last().endsWith(QStringLiteral("Import HEC-RAS cross sections without them ?")));
    if (answer == Answer::No) {
        // Nothing imported: the window keeps what it holds, the section as it was.
        QVERIFY(windowOpen(window));
        QCOMPARE(EntryDriver::box(Forms::get(window), 2)->text(), QStringLiteral("11"));
        QCOMPARE(ProgramFolder::readBytes(TmpFile[SecXsect]), xsect);
        return;
    }
    QVERIFY(!windowOpen(window));
    EntryDriver::accept(EntryDriver::open(window));
    const QByteArray accepted = ProgramFolder::readBytes(TmpFile[SecXsect]);
    for (const char *id : {"X1 ", "X2 ", "XSR1 ", "XSR2 "})
        QVERIFY2(accepted.contains(id), id);
}

// Going on without a window's unaccepted entries drops the window too, also
// when the import adds to the kept project; a window holding nothing unaccepted
// stays with the project.
void TestFileMenu::importIntoKeptProjectClosesWindowsAskedAbout()
{
    ProgramFolder folder(true);
    folder.installTools();
    DialogScript script;
    const QString path = changedProject(folder);
    Globsubs::ShowForm(QStringLiteral("frmTestEntry"));
    EntryForm *durInc = EntryDriver::open(QStringLiteral("frmDurInc"));
    EntryDriver::type(durInc, 2, QStringLiteral("5"));
    script.answer(Answer::Yes).answer(Answer::No).chooseFile(folder.file(QStringLiteral("DemoHecRas.txt")));
    trigger(7);

    QCOMPARE(script.pending(), 0);
    QCOMPARE(FileName, path);
    QVERIFY(ProgramFolder::readBytes(TmpFile[SecXsect]).contains("XSR1"));
    QVERIFY(!durInc->isLoaded());
    QVERIFY(Forms::get(QStringLiteral("frmTestEntry"))->isLoaded());
}

void TestFileMenu::importThatCannotReadOrWrite_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("workingFile"); // struck, else the reformatter's file
    QTest::addColumn<bool>("keep");        // added to the current project, else a new one
    QTest::addColumn<QString>("told");
    QTest::newRow("working file unreadable")
        << "unreadable" << true << true << "~Xsect.tmp could not be read: Permission denied";
    QTest::newRow("working file read breaks")
        << "read breaks" << true << true << "~Xsect.tmp could not be read: Input/output error";
    QTest::newRow("working file locked") << "locked" << true << true << "~Xsect.tmp could not be written";
    QTest::newRow("reformatted file unreadable")
        << "unreadable" << false << true << "DemoHecRas.inp could not be read: Permission denied";
    QTest::newRow("reformatted file read breaks, new project")
        << "read breaks" << false << false << "DemoHecRas.inp could not be read: Input/output error";
}

// An import that could not read or write a file says which and why, and
// leaves the cross sections as they were: an unread file is no empty one.
void TestFileMenu::importThatCannotReadOrWrite()
{
    QFETCH(QString, fault);
    QFETCH(bool, workingFile);
    QFETCH(bool, keep);
    QFETCH(QString, told);
    ProgramFolder folder(true);
    folder.installTools();
    DialogScript script;
    const QString path = changedProject(folder);
    DataChanged = keep;
    const QByteArray xsect = RatingDriver::ratingGolden(QStringLiteral("xsect_written.tmp"));
    ProgramFolder::writeBytes(TmpFile[SecXsect], xsect);
    const QString struck = workingFile ? TmpFile[SecXsect] : folder.file(QStringLiteral("DemoHecRas.inp"));
    {
        Refusals refusals(refusalsFor(fault, struck));
        if (keep)
            script.answer(Answer::No);
        script.chooseFile(folder.file(QStringLiteral("DemoHecRas.txt"))).answer(Answer::OK);
        trigger(7);
    }
    QCOMPARE(script.pending(), 0);
    QVERIFY(!script.messages().isEmpty());
    const QString message = script.messages().last();
    QVERIFY2(message.contains(told) && message.endsWith(QStringLiteral("Nothing was imported.")), qPrintable(message));
    QCOMPARE(ProgramFolder::readBytes(TmpFile[SecXsect]), keep ? xsect : QByteArray());
    // Named after the reformatter's file, an empty new project would empty it at its save.
    QCOMPARE(FileName, keep ? path : UntitledName);
    QCOMPARE(DataChanged, keep);
    QVERIFY(!windowOpen(QStringLiteral("frmQV31")));
}

// A HEC-RAS file the reformatter cannot read leaves only its error file:
// nothing to import, so no project named after the missing output.
void TestFileMenu::importWithoutReformattedFile()
{
    ProgramFolder folder(true);
    folder.installTools();
    DialogScript script;
    script.chooseFile(folder.file(QStringLiteral("gone.txt"))).answer(Answer::OK);
    trigger(7);

    QCOMPARE(script.pending(), 0);
    const QString message = script.messages().last();
    for (const char *named : {"gone.inp", "gone.err"})
        QVERIFY2(message.contains(folder.file(QString::fromLatin1(named))), qPrintable(message));
    QVERIFY2(message.endsWith(QStringLiteral("\nNothing was imported.")), qPrintable(message));
    QCOMPARE(FileName, UntitledName);
    QVERIFY(!DataChanged);
    QVERIFY(!windowOpen(QStringLiteral("frmQV31")));
}

void TestFileMenu::outputOfAnEarlierRunIsNotTaken_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("told");
    QTest::addColumn<QByteArray>("earlier");
    QTest::newRow("import") << 7 << QStringLiteral("wrote no cross sections into ")
                            << crlf("1\n2\n3\n4\nSTREAM CROSS SECTION:\n          XSOLD     1.\n");
    QTest::newRow("convert") << 6 << QStringLiteral("did not write ")
                             << crlf("Quorvale: Version 1.0\n\nSTREAM REACH:\nROLD\n\n");
}

// The file the converter or reformatter would write is there from an earlier
// run, and the user lets it be replaced; a run that cannot read its input
// leaves it as it was, and that is no output of this run.
void TestFileMenu::outputOfAnEarlierRunIsNotTaken()
{
    QFETCH(int, item);
    QFETCH(QString, told);
    QFETCH(QByteArray, earlier);
    ProgramFolder folder(true);
    folder.installTools();
    DialogScript script;
    const QString output = folder.file(QStringLiteral("gone.inp"));
    ProgramFolder::writeBytes(output, earlier);
    const QString input = folder.file(item == 7 ? QStringLiteral("gone.txt") : QStringLiteral("gone.dat"));
    script.chooseFile(input).answer(Answer::Yes).answer(Answer::OK); // replace it; the message
    trigger(item);

    QCOMPARE(script.pending(), 0);
    const QString message = script.messages().last();
    QVERIFY2(message.contains(told + output), qPrintable(message));
    QVERIFY2(message.contains(folder.file(QStringLiteral("gone.err"))), qPrintable(message));
    QCOMPARE(ProgramFolder::readBytes(output), earlier);
    QCOMPARE(FileName, UntitledName);
    QVERIFY(!DataChanged);
    QVERIFY(!ProgramFolder::readBytes(TmpFile[SecXsect]).contains("XSOLD"));
    QVERIFY(!ProgramFolder::readBytes(TmpFile[SecReach]).contains("ROLD"));
    QVERIFY(!windowOpen(QStringLiteral("frmQV31")));
}

void TestFileMenu::commandsRefusedWhileAProgramRuns_data()
{
    QTest::addColumn<int>("waiting"); // 6 Convert, 7 Import, 0 Run
    QTest::addColumn<bool>("kept");   // Import adds to the project, which has changes
    QTest::addColumn<int>("item");
    const QList<std::pair<const char *, int>> commands = {{"new", 1},    {"open", 2},   {"reopen", 3},
                                                          {"convert", 6}, {"import", 7}, {"save as", 15}};
    for (const auto &[name, item] : commands)
        QTest::addRow("import waits, %s", name) << 7 << false << item;
    // Save is disabled in a cleared project.
    QTest::newRow("import into the kept project waits, save") << 7 << true << 14;
    QTest::newRow("convert waits, save as") << 6 << false << 15;
    QTest::newRow("run waits, save") << 0 << false << 14;
    QTest::newRow("run waits, save as") << 0 << false << 15;
}

// A command that would replace or write the project, chosen while a program
// runs, is refused: the waiting command then goes on with its own output and
// project, and no file is written with a project the caption does not name
// (Convert and Import clear the project before their wait).
void TestFileMenu::commandsRefusedWhileAProgramRuns()
{
    QFETCH(int, waiting);
    QFETCH(bool, kept);
    QFETCH(int, item);
    ProgramFolder folder(true);
    folder.installTools();
    DialogScript script;
    const QByteArray demo = ProgramFolder::readBytes(folder.file(QStringLiteral("Demo.inp")));
    const QString project = openInput(folder, script, QStringLiteral("B.inp"), demo);
    QCOMPARE(script.pending(), 0);
    script.clear();
    if (kept) {
        DataChanged = true;
        script.answer(Answer::No);
    }
    bool chosen = false;
    QString captionDuringWait;
    QObject waitScope; // the command is chosen inside the wait, never after the test
    QObject::connect(&ProjectEvents::instance(), &ProjectEvents::externalProgramStarted, &waitScope, [&] {
        QTimer::singleShot(0, &waitScope, [&] {
            chosen = true;
            captionDuringWait = mainWindow()->windowTitle();
            trigger(item);
        });
    });
    if (waiting == 0) {
        script.answer(Answer::OK);
        mainWindow()->mnuRun_Click();
    } else {
        script.chooseFile(folder.file(waiting == 7 ? QStringLiteral("DemoHecRas.txt") : QStringLiteral("DemoOld.dat")))
            .answer(Answer::OK);
        trigger(waiting);
    }

    QVERIFY(chosen);
    QCOMPARE(captionDuringWait, caption(waiting == 0 || kept ? project : UntitledName));
    QCOMPARE(script.pending(), 0);
    QCOMPARE(script.messages().size(), kept ? 2 : 1);
    const QString refusal = script.messages().last();
    QVERIFY2(refusal.startsWith(RunProgramTitle + QStringLiteral(" is still running.\n")), qPrintable(refusal));
    QCOMPARE(ProgramFolder::readBytes(project), demo);
    const QString named = waiting == 7 && !kept ? folder.file(QStringLiteral("DemoHecRas.inp"))
                          : waiting == 6        ? folder.file(QStringLiteral("DemoOld.inp"))
                                                : project;
    QCOMPARE(FileName, named);
    QCOMPARE(mainWindow()->windowTitle(), caption(named));
    QCOMPARE(DataChanged, waiting == 7);
    if (waiting == 7)
        QVERIFY(ProgramFolder::readBytes(TmpFile[SecXsect]).contains("XSR1"));
    // The run's outputs are those of the file as saved.
    if (waiting == 0)
        QVERIFY(QFile::exists(folder.file(QStringLiteral("B.out"))));
}

void TestFileMenu::convertAsksAboutEntriesMadeDuringItsWait_data()
{
    QTest::addColumn<QString>("dataFile");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("goOn");
    QTest::newRow("typed, stay") << "DemoOld.dat" << false << false;
    QTest::newRow("typed, go on") << "DemoOld.dat" << false << true;
    QTest::newRow("accepted, stay") << "DemoOld.dat" << true << false;
    QTest::newRow("accepted, go on") << "DemoOld.dat" << true << true;
    // Nothing to replace them with: kept without a question.
    QTest::newRow("accepted, converter wrote nothing") << "gone.dat" << true << false;
}

// Entries made in the cleared project while the converter runs are replaced
// by the converted file only when the user lets them go.
void TestFileMenu::convertAsksAboutEntriesMadeDuringItsWait()
{
    QFETCH(QString, dataFile);
    QFETCH(bool, accepted);
    QFETCH(bool, goOn);
    ProgramFolder folder(true);
    folder.installTools();
    DialogScript script;
    const bool converts = dataFile == QLatin1String("DemoOld.dat");
    QPointer<EntryForm> durInc;
    QObject waitScope;
    QObject::connect(&ProjectEvents::instance(), &ProjectEvents::externalProgramStarted, &waitScope, [&] {
        QTimer::singleShot(0, &waitScope, [&] {
            durInc = EntryDriver::open(QStringLiteral("frmDurInc"));
            EntryDriver::type(durInc, 2, QStringLiteral("5"));
            if (accepted)
                EntryDriver::accept(durInc);
        });
    });
    script.chooseFile(folder.file(dataFile));
    if (converts)
        script.answer(goOn ? Answer::Yes : Answer::No);
    else
        script.answer(Answer::OK);
    trigger(6);

    QVERIFY(durInc || accepted);
    QCOMPARE(script.pending(), 0);
    const QString told = script.messages().last();
    if (converts) {
        QVERIFY2(told.endsWith(QStringLiteral("Open the converted QV-31 data without them ?")), qPrintable(told));
        QCOMPARE(told.contains(folder.file(QStringLiteral("DemoOld.inp"))), accepted);
    } else {
        const QString missing = folder.file(QStringLiteral("gone.inp"));
        QVERIFY2(told.startsWith(QStringLiteral("Error --- File ") + missing + QStringLiteral(" Not Found\n")),
                 qPrintable(told));
        QVERIFY2(told.contains(folder.file(QStringLiteral("gone.err"))), qPrintable(told));
    }
    if (!accepted)
        QCOMPARE(durInc->isLoaded(), !goOn);
    QCOMPARE(FileName, goOn ? folder.file(QStringLiteral("DemoOld.inp")) : UntitledName);
    // Staying keeps what was accepted, and it is still unsaved work.
    QCOMPARE(DataChanged, accepted && !goOn);
    QCOMPARE(ProgramFolder::readBytes(TmpFile[SecDurInc]).isEmpty(), !accepted || goOn);
}

void TestFileMenu::endingDuringAWaitStopsTheCommand_data()
{
    QTest::addColumn<int>("waiting"); // 0 Run, 6 Convert, 7 Import
    QTest::addColumn<bool>("closeBox");
    QTest::addColumn<bool>("save");
    QTest::addColumn<bool>("endsMeanwhile"); // the program ends while the question is open
    QTest::addColumn<QString>("busy");       // first chosen for the save: a file the program works on
    QTest::addColumn<QString>("linkTo");     // what `busy` is a link to, if it is one
    QTest::newRow("convert, Exit, Yes") << 6 << false << true << false << QString() << QString();
    QTest::newRow("convert, Exit, No") << 6 << false << false << false << QString() << QString();
    QTest::newRow("convert, close box, Yes") << 6 << true << true << false << QString() << QString();
    QTest::newRow("convert, close box, No") << 6 << true << false << false << QString() << QString();
    QTest::newRow("convert, Exit, No, converter ends meanwhile") << 6 << false << false << true << QString() << QString();
    QTest::newRow("import, Exit") << 7 << false << false << false << QString() << QString();
    QTest::newRow("convert, Exit, Yes, its output refused") << 6 << false << true << false << "DemoOld.inp" << QString();
    QTest::newRow("run, Exit, Yes, its input refused") << 0 << false << true << false << "proj.inp" << QString();
    QTest::newRow("run, close box, Yes, its input refused") << 0 << true << true << false << "proj.inp" << QString();
    QTest::newRow("run, Exit, Yes, a namesake of its outputs refused") << 0 << false << true << false << "proj.txt" << QString();
    QTest::newRow("run, Exit, Yes, its input in other capitals refused")
        << 0 << false << true << false << "PROJ.inp" << QString();
    QTest::newRow("run, Exit, Yes, a namesake of its outputs in other capitals refused")
        << 0 << false << true << false << "Proj.new" << QString();
    QTest::newRow("run, Exit, No") << 0 << false << false << false << QString() << QString();
    QTest::newRow("run, Exit, Yes, its input through a link refused")
        << 0 << false << true << false << "alias.inp" << "proj.inp";
    QTest::newRow("convert, Exit, Yes, a link to its output refused")
        << 6 << false << true << false << "mine.inp" << "DemoOld.inp";
}

// Once the user has chosen to end, the command that waits for its program
// stops where it is: it removes no working file, forgets no name, tells
// nothing and opens nothing, so ReOpen Last Session finds the work. The save
// that ending asks for never goes to a file the program still reads or
// writes: it would be overwritten, or stand beside the program's results of
// other data as if they were its own.
void TestFileMenu::endingDuringAWaitStopsTheCommand()
{
    QFETCH(int, waiting);
    QFETCH(bool, closeBox);
    QFETCH(bool, save);
    QFETCH(bool, endsMeanwhile);
    QFETCH(QString, busy);
    QFETCH(QString, linkTo);
    ProgramFolder folder(true);
    folder.installTools();
    DialogScript script;
    // The folder ignores capitals, as exFAT does: only names that differ in
    // nothing else ask it.
    const auto probe = Run_Save_Open::setFolderCaseProbe([](const QString &) { return true; });
    const auto restoreProbe = qScopeGuard([&probe] { Run_Save_Open::setFolderCaseProbe(probe); });
    if (!linkTo.isEmpty()) // the converter's output is not there yet: a link to no file
        QVERIFY(QFile::link(folder.file(linkTo), folder.file(busy)));
    QByteArray input = ProgramFolder::readBytes(folder.file(QStringLiteral("Demo.inp")));
    if (waiting == 0) // a run long enough to end the editor in
        input.replace("Demo watershed:", "Demo watershed STANDIN:SLOW:");
    const QString project = openInput(folder, script, QStringLiteral("proj.inp"), input);
    script.clear();
    if (closeBox)
        Globsubs::ShowForm(mainWindow());
    const bool accepts = waiting != 7;
    const QString end = folder.file(QStringLiteral("end.inp"));
    const QString refused = busy.isEmpty() ? QString() : folder.file(busy);
    QByteArray acceptedEntry;
    QObject waitScope;
    QObject::connect(&ProjectEvents::instance(), &ProjectEvents::externalProgramStarted, &waitScope, [&] {
        QTimer::singleShot(0, &waitScope, [&] {
            script.answer(Answer::Yes); // end though the program goes on
            if (accepts) {
                EntryForm *durInc = EntryDriver::open(QStringLiteral("frmDurInc"));
                EntryDriver::type(durInc, 2, QStringLiteral("5"));
                EntryDriver::accept(durInc);
                acceptedEntry = ProgramFolder::readBytes(TmpFile[SecDurInc]);
                if (save) {
                    script.answer(Answer::Yes);
                    if (!refused.isEmpty())
                        script.chooseFile(refused).answer(Answer::OK);
                    script.chooseFile(end).answer(Answer::OK);
                } else if (endsMeanwhile)
                    script.respond([](const Dialogs::Request &) {
                        (void)QTest::qWaitFor([] { return CallShell::RunningCount() == 0; });
                        return Dialogs::Response{Answer::No, {}};
                    });
                else
                    script.answer(Answer::No);
            }
            if (closeBox)
                mainWindow()->close();
            else
                trigger(18);
        });
    });
    if (waiting == 0) {
        mainWindow()->mnuRun_Click();
    } else {
        script.chooseFile(folder.file(waiting == 6 ? QStringLiteral("DemoOld.dat") : QStringLiteral("DemoHecRas.txt")));
        trigger(waiting);
    }
    // The program goes on after the editor has let it go.
    QTRY_COMPARE_WITH_TIMEOUT(CallShell::RunningCount(), 0, 10000);

    QCOMPARE(ended_, closeBox ? 0 : 1);
    QCOMPARE(script.pending(), 0);
    const QString runFile = waiting == 0   ? project
                            : waiting == 6 ? folder.file(QStringLiteral("DemoOld.dat"))
                                           : folder.file(QStringLiteral("DemoHecRas.txt"));
    QStringList told{RunProgramTitle + QStringLiteral(" is still running on ") + runFile
                     + QStringLiteral(".\nIt goes on after the editor has ended, and writes its files when it ends."
                                      "\nEnd the editor all the same ?")};
    if (accepts)
        told << QStringLiteral("Changes have been made to the Quorvale input file - Do you want to save it?");
    if (!refused.isEmpty()) {
        told << RunProgramTitle + QStringLiteral(" is still running on ") + runFile + QStringLiteral(".\nThe file ")
                    + refused + QStringLiteral(" would be overwritten by what it writes, or stand beside results that "
                                               "are not its own.\nChoose another name.");
    }
    if (save)
        told << QStringLiteral("Data Saved in file: ") + end;
    QCOMPARE(script.messages(), told);
    if (waiting != 0) // the run's project was open before
        QVERIFY(!windowOpen(QStringLiteral("frmQV31")));
    QVERIFY(!windowOpen(QStringLiteral("frmFileDisp")));
    if (accepts) {
        QVERIFY(acceptedEntry.contains('5'));
        QCOMPARE(ProgramFolder::readBytes(TmpFile[SecDurInc]), acceptedEntry);
        QCOMPARE(FileName, save ? end : waiting == 0 ? project : UntitledName);
        QCOMPARE(TextFile::readPathFile(TmpFile[FileNameSlot]), save ? end : QString());
        if (save)
            QVERIFY(ProgramFolder::readBytes(end).contains(acceptedEntry.trimmed()));
    }
    if (waiting == 0) {
        // The input keeps the data its outputs were made from, and the saved
        // file has none of them.
        QCOMPARE(ProgramFolder::readBytes(project), input);
        QVERIFY(QFile::exists(folder.file(QStringLiteral("proj.out"))));
        QVERIFY(!QFile::exists(folder.file(QStringLiteral("end.out"))));
    }
    if (!refused.isEmpty() && waiting == 6)
        QVERIFY(!ProgramFolder::readBytes(refused).contains(acceptedEntry.trimmed()));
}

void TestFileMenu::endingDuringAWaitTellsTheProgramGoesOn_data()
{
    QTest::addColumn<int>("waiting"); // 0 Run, 6 Convert
    QTest::addColumn<bool>("closeBox");
    QTest::addColumn<Answer>("answer");
    QTest::newRow("run, Exit, Yes") << 0 << false << Answer::Yes;
    QTest::newRow("run, close box, No") << 0 << true << Answer::No;
    QTest::newRow("convert, close box, Yes") << 6 << true << Answer::Yes;
    QTest::newRow("convert, Exit, No") << 6 << false << Answer::No;
}

// The program goes on after the editor has ended and writes its files then,
// perhaps over those of a later run: the user is told first, and may stay.
void TestFileMenu::endingDuringAWaitTellsTheProgramGoesOn()
{
    QFETCH(int, waiting);
    QFETCH(bool, closeBox);
    QFETCH(Answer, answer);
    ProgramFolder folder(true);
    folder.installTools();
    DialogScript script;
    const QString project =
        openInput(folder, script, QStringLiteral("proj.inp"),
                  ProgramFolder::readBytes(folder.file(QStringLiteral("Demo.inp"))));
    script.clear();
    Globsubs::ShowForm(mainWindow());
    QObject waitScope;
    QObject::connect(&ProjectEvents::instance(), &ProjectEvents::externalProgramStarted, &waitScope, [&] {
        QTimer::singleShot(0, &waitScope, [&] {
            script.answer(answer);
            if (closeBox)
                mainWindow()->close();
            else
                trigger(18);
        });
    });
    const QString runFile = waiting == 0 ? project : folder.file(QStringLiteral("DemoOld.dat"));
    if (waiting == 0) {
        mainWindow()->mnuRun_Click();
    } else {
        script.chooseFile(runFile);
        trigger(waiting);
    }
    QTRY_COMPARE_WITH_TIMEOUT(CallShell::RunningCount(), 0, 10000);

    QCOMPARE(script.pending(), 0);
    QCOMPARE(script.messages(), QStringList{RunProgramTitle + QStringLiteral(" is still running on ") + runFile
                                            + QStringLiteral(".\nIt goes on after the editor has ended, and writes its "
                                                             "files when it ends.\nEnd the editor all the same ?")});
    QCOMPARE(script.asked().last().buttons, Dialogs::Buttons::YesNo);
    QCOMPARE(script.asked().last().defaultButton, std::optional(Answer::No));
    const bool ends = answer == Answer::Yes;
    QCOMPARE(ended_, ends && !closeBox ? 1 : 0);
    QCOMPARE(mainWindow()->isVisible(), !ends || !closeBox);
    // Staying, the command goes on with what its program wrote.
    QCOMPARE(windowOpen(QStringLiteral("frmFileDisp")), !ends && waiting == 0);
    QCOMPARE(FileName, waiting == 0 ? project : ends ? UntitledName : folder.file(QStringLiteral("DemoOld.inp")));
}

void TestFileMenu::programThatEndsBadlyGivesNothing_data()
{
    QTest::addColumn<int>("item"); // 6 Convert, 7 Import into the open project
    QTest::addColumn<QString>("marker");
    QTest::addColumn<bool>("earlier"); // the file it writes was there, and the user let it be replaced
    QTest::addColumn<QString>("answer"); // to taking the file of an error code: "yes", "no", or "" (not asked)
    QTest::addColumn<QString>("told");
    const QString killed = QStringLiteral("was ended by signal 9");
    for (int item : {6, 7}) {
        const char *name = item == 6 ? "convert" : "import";
        QTest::addRow("%s, crash", name) << item << "STANDIN:CRASH" << false << "" << killed;
        QTest::addRow("%s, crash over an earlier file", name) << item << "STANDIN:CRASH" << true << "" << killed;
        QTest::addRow("%s, error code, taken", name) << item << "STANDIN:EXIT3" << false << "yes"
                                                     << "ended with exit code 3";
        QTest::addRow("%s, error code over an earlier file, refused", name)
            << item << "STANDIN:EXIT3" << true << "no" << "ended with exit code 3";
        QTest::addRow("%s, error code, nothing written, over an earlier file", name)
            << item << "STANDIN:FAIL" << true << "" << "ended with exit code 4";
    }
}

// A converter or reformatter that crashed wrote part of its file: nothing is
// taken from it. One that returned an error code is named with it, and its
// file taken only when the user agrees. What is not taken leaves the project
// as it was before the command (cleared, for Convert) and the file the user
// let it replace as it was.
void TestFileMenu::programThatEndsBadlyGivesNothing()
{
    QFETCH(int, item);
    QFETCH(QString, marker);
    QFETCH(bool, earlier);
    QFETCH(QString, answer);
    QFETCH(QString, told);
    ProgramFolder folder(true);
    folder.installTools();
    DialogScript script;
    const bool convert = item == 6;
    QString source;
    if (convert) {
        QByteArray old = ProgramFolder::readBytes(folder.file(QStringLiteral("DemoOld.dat")));
        old.replace("Old demo watershed:", "Old demo watershed " + marker.toLatin1() + ":");
        source = folder.file(QStringLiteral("Old.dat"));
        ProgramFolder::writeBytes(source, old);
    } else {
        source = folder.file(QStringLiteral("Ras.txt"));
        ProgramFolder::writeBytes(source, "# " + marker.toLatin1() + "\r\n"
                                              + ProgramFolder::readBytes(folder.file(QStringLiteral("DemoHecRas.txt"))));
    }
    const QString target = folder.file(convert ? QStringLiteral("Old.inp") : QStringLiteral("Ras.inp"));
    const QByteArray earlierBytes = convert ? crlf("Quorvale: Version 1.0\n\nSTREAM REACH:\nROLD\n\n")
                                            : crlf("1\n2\n3\n4\nSTREAM CROSS SECTION:\n          XSOLD     1.\n");
    // The user's file, with a mode and a second name of its own.
    const QString otherName = folder.file(QStringLiteral("other name"));
    if (earlier) {
        ProgramFolder::writeBytes(target, earlierBytes);
        QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner));
        QVERIFY(::link(QFile::encodeName(target).constData(), QFile::encodeName(otherName).constData()) == 0);
    }
    const QString project = convert ? QString() : changedProject(folder);
    const QList<QByteArray> projectBefore = workingFilesNow();
    if (!convert)
        script.answer(Answer::No); // keep the project's changes, and import into it
    script.chooseFile(source);
    if (earlier)
        script.answer(Answer::Yes); // replace it
    const bool taken = answer == QLatin1String("yes");
    script.answer(answer.isEmpty() ? Answer::OK : taken ? Answer::Yes : Answer::No);
    trigger(item);

    QCOMPARE(script.pending(), 0);
    const Dialogs::Request &last = script.asked().last();
    QVERIFY2(last.text.contains(told), qPrintable(last.text));
    QCOMPARE(last.buttons, answer.isEmpty() ? Dialogs::Buttons::OK : Dialogs::Buttons::YesNo);
    if (answer.isEmpty())
        QVERIFY2(last.text.endsWith(convert ? QStringLiteral("\nNothing was converted.")
                                            : QStringLiteral("\nNothing was imported.")),
                 qPrintable(last.text));
    if (convert) {
        QCOMPARE(FileName, taken ? target : UntitledName);
        QCOMPARE(windowOpen(QStringLiteral("frmQV31")), taken);
        if (!taken)
            QCOMPARE(QFileInfo(TmpFile[SecReach]).size(), 0);
    } else {
        QCOMPARE(FileName, project);
        QCOMPARE(ProgramFolder::readBytes(TmpFile[SecXsect]).contains("XSR1"), taken);
        if (!taken)
            QCOMPARE(workingFilesNow(), projectBefore);
    }
    if (earlier && !taken)
        QCOMPARE(ProgramFolder::readBytes(target), earlierBytes);
    if (earlier) { // written into, whether taken or given back
        QCOMPARE(QFile::permissions(target), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
        QCOMPARE(ProgramFolder::readBytes(otherName), ProgramFolder::readBytes(target));
    }
    QCOMPARE(QDir(folder.path()).entryList({QStringLiteral("*.earlier*")}), QStringList());
}

void TestFileMenu::secondRunWithinOneTimeStep_data()
{
    QTest::addColumn<int>("item");
    QTest::newRow("convert") << 6;
    QTest::newRow("import") << 7;
}

// On a disk that keeps times to 1 or 2 s, a second Convert or Import at once
// writes the same file with the size and times it had: it was still written
// by this run, which ended well, and is taken. The file it replaces keeps its
// mode and its second name.
void TestFileMenu::secondRunWithinOneTimeStep()
{
    QFETCH(int, item);
    ProgramFolder folder(true);
    folder.installTools();
    DialogScript script;
    const bool convert = item == 6;
    const QString source = folder.file(convert ? QStringLiteral("DemoOld.dat") : QStringLiteral("DemoHecRas.txt"));
    const QString target = folder.file(convert ? QStringLiteral("DemoOld.inp") : QStringLiteral("DemoHecRas.inp"));
    script.chooseFile(source);
    trigger(item);
    QCOMPARE(FileName, target);
    const QByteArray first = ProgramFolder::readBytes(target);
    QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner));
    const QString otherName = folder.file(QStringLiteral("other name"));
    QVERIFY(::link(QFile::encodeName(target).constData(), QFile::encodeName(otherName).constData()) == 0);
    // The times stand still.
    const EarlierFile::TimesHook previous =
        EarlierFile::setTimesHook([](const QString &, qint64 &modified, qint64 &statusChanged) {
            modified = statusChanged = qint64(1700000000) * 1000000000;
        });
    const auto restore = qScopeGuard([&previous] { EarlierFile::setTimesHook(previous); });
    DataChanged = false;
    script.clear();
    script.chooseFile(source).answer(Answer::Yes); // replace it
    trigger(item);

    QCOMPARE(script.pending(), 0);
    QCOMPARE(script.messages().size(), 1); // the question to replace it, nothing after
    QCOMPARE(ProgramFolder::readBytes(target), first);
    QCOMPARE(FileName, target);
    QVERIFY(windowOpen(QStringLiteral("frmQV31")));
    if (!convert)
        QVERIFY(ProgramFolder::readBytes(TmpFile[SecXsect]).contains("XSR1"));
    QCOMPARE(QFile::permissions(target), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    QCOMPARE(ProgramFolder::readBytes(otherName), first);
    struct stat one {}, two {};
    QVERIFY(::stat(QFile::encodeName(target).constData(), &one) == 0
            && ::stat(QFile::encodeName(otherName).constData(), &two) == 0);
    QCOMPARE(one.st_ino, two.st_ino);
}

void TestFileMenu::exitCommand_data()
{
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QString>("answers");
    QTest::newRow("no changes") << false << "";
    QTest::newRow("No") << true << "no";
    QTest::newRow("Yes, file chosen") << true << "yes";
    QTest::newRow("Yes, dialog cancelled") << true << "cancel";
    QTest::newRow("Yes, save fails") << true << "fails";
    QTest::newRow("Yes, a curve number does not fit") << true << "long curve number";
    QTest::newRow("Yes, the local land-use file cannot be read") << true << "local file unreadable";
}

void TestFileMenu::exitCommand()
{
    QFETCH(bool, changed);
    QFETCH(QString, answers);
    ProgramFolder folder(true);
    DialogScript script;
    const QString path = changedProject(folder);
    const QByteArray before = ProgramFolder::readBytes(path);
    Run_Save_Open::RememberFileName(path);
    DataChanged = changed;
    const QByteArray joined = joinedNow();
    const QString target = folder.file(QStringLiteral("exit.inp"));
    if (answers == QLatin1String("no"))
        script.answer(Answer::No);
    else if (answers == QLatin1String("yes"))
        script.answer(Answer::Yes).chooseFile(target).answer(Answer::OK);
    else if (answers == QLatin1String("cancel"))
        script.answer(Answer::Yes).cancelFile();
    else if (answers == QLatin1String("fails")) {
        QDir().mkdir(target); // a folder where the file should go
        script.answer(Answer::Yes).chooseFile(target).answer(Answer::OK);
    } else if (answers == QLatin1String("long curve number") || answers == QLatin1String("local file unreadable")) {
        ProgramFolder::writeBytes(LocalLandUseFile, "\"Lot\",\"77.125\",\"\",\"\",\"\"\r\n\"\"\r\n");
        ProgramFolder::writeBytes(TmpFile[SecSubArea], crlf("SUB-AREA:\n          NORTH     OUTLET\n") + QByteArray(20, ' ')
                                                           + "LAND AREA Lot                                A    1.\r\n");
        script.answer(Answer::Yes).chooseFile(target).answer(Answer::OK);
    }
    const QByteArray joinedWithLot = joinedNow();
    const QString captionBefore = mainWindow()->windowTitle();
    {
        Refusals refusals(answers == QLatin1String("local file unreadable")
                              ? refusalsFor(QStringLiteral("unreadable"), LocalLandUseFile)
                              : nullptr);
        trigger(18);
    }

    // A save that was cancelled or failed keeps the program open, the work in the editor.
    const bool kept = answers == QLatin1String("fails") || answers == QLatin1String("cancel")
                      || answers == QLatin1String("long curve number");
    QCOMPARE(ended_, kept ? 0 : 1);
    QCOMPARE(script.pending(), 0);
    QCOMPARE(mainWindow()->windowTitle(), captionBefore);
    if (!changed) {
        QVERIFY(script.asked().isEmpty());
        return;
    }
    const Dialogs::Request &question = script.asked().first();
    QCOMPARE(question.text, QStringLiteral("Changes have been made to the Quorvale input file - Do you want to save it?"));
    QCOMPARE(question.buttons, Dialogs::Buttons::YesNo);
    QCOMPARE(question.icon, Dialogs::Icon::Question);
    QCOMPARE(question.title, QStringLiteral("Quorvale System"));
    QCOMPARE(QFile::exists(TmpFile[16]), answers != QLatin1String("no"));
    QCOMPARE(ProgramFolder::readBytes(path), before);
    if (answers == QLatin1String("yes")) {
        QCOMPARE(ProgramFolder::readBytes(target), joined);
        QCOMPARE(LastDir, folder.path() + QLatin1Char('/'));
    } else if (answers == QLatin1String("local file unreadable")) {
        // Saved as the project holds it, and told that Lot 7 has no definition.
        QCOMPARE(ProgramFolder::readBytes(target), joinedWithLot);
        QVERIFY(script.messages().last().startsWith(QStringLiteral("Data Saved in file: ") + target));
        QVERIFY(script.messages().last().contains(QStringLiteral(":\nLot\n")));
        QVERIFY(script.messages().last().contains(QStringLiteral("could not be read: Permission denied")));
    } else if (kept && answers != QLatin1String("cancel")) {
        QVERIFY(script.messages().last().contains(QStringLiteral("could not be saved")));
        if (answers == QLatin1String("long curve number")) {
            QVERIFY(script.messages().last().contains(QStringLiteral("\"Lot\" has the curve number 77.125")));
            QVERIFY(!QFile::exists(target));
        }
        QVERIFY(DataChanged);
        QCOMPARE(FileName, path);
    } else {
        QVERIFY(!QFile::exists(target));
    }
    QVERIFY(QFile::exists(TmpFile[8])); // the working files stay for ReOpen
}

namespace {

// Another program changes the file at `path` as `change` says: "storm added"
// (a line appended where it stands), "replaced" (another project renamed over
// it), "same size and time" (one byte changed where it stands, its time set
// back, as a disk that keeps times to 2 s shows a change within them, or as
// `touch -r` and `cp -p` leave it), "touched" (its time moved, its bytes as
// they were), "rewritten as it was" (the same bytes renamed over it), "removed", "renamed
// away". What the file then holds, or nothing.
QByteArray changeOnDisk(const QString &path, const QString &change)
{
    const QByteArray before = ProgramFolder::readBytes(path);
    if (change == QLatin1String("storm added")) {
        QFile file(path);
        if (!file.open(QIODevice::Append))
            return {};
        file.write("          500YR     24.0      7.20\r\n");
    } else if (change == QLatin1String("replaced")) {
        const QString written = path + QStringLiteral(".new");
        ProgramFolder::writeBytes(written, crlf("Quorvale: Version 1.0\n\nSTREAM REACH:\nSCHEMATIC\n\n"));
        if (::rename(QFile::encodeName(written).constData(), QFile::encodeName(path).constData()) != 0)
            return {};
    } else if (change == QLatin1String("same size and time")) {
        struct stat st {};
        if (::stat(QFile::encodeName(path).constData(), &st) != 0)
            return {};
        QByteArray bytes = before;
        bytes.replace("R1", "R7");
        ProgramFolder::writeBytes(path, bytes);
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        if (::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) != 0)
            return {};
    } else if (change == QLatin1String("touched")) {
        struct stat st {};
        if (::stat(QFile::encodeName(path).constData(), &st) != 0)
            return {};
        const struct timespec times[2] = {st.st_atim, {st.st_mtim.tv_sec + 3600, st.st_mtim.tv_nsec}};
        if (::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) != 0)
            return {};
    } else if (change == QLatin1String("rewritten as it was")) {
        const QString written = path + QStringLiteral(".new");
        ProgramFolder::writeBytes(written, before);
        if (::rename(QFile::encodeName(written).constData(), QFile::encodeName(path).constData()) != 0)
            return {};
    } else if (change == QLatin1String("removed")) {
        QFile::remove(path);
    } else if (change == QLatin1String("renamed away")) {
        QFile::rename(path, path + QStringLiteral(".old"));
    }
    return QFile::exists(path) ? ProgramFolder::readBytes(path) : QByteArray();
}

} // namespace

void TestFileMenu::saveAsksBeforeReplacingAnotherProgramsChange_data()
{
    QTest::addColumn<int>("command"); // 14 Save, 15 Save As onto it, 18 Exit's save, 0 Run
    QTest::addColumn<bool>("accepted"); // something accepted since the last save
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("answer"); // to the question; "" not asked
    QTest::newRow("Save, storm added, Yes") << 14 << true << "storm added" << "yes";
    QTest::newRow("Save, storm added, No") << 14 << true << "storm added" << "no";
    QTest::newRow("Save, nothing accepted, storm added, Yes") << 14 << false << "storm added" << "yes";
    QTest::newRow("Save, nothing accepted, storm added, No") << 14 << false << "storm added" << "no";
    QTest::newRow("Save As onto it, storm added, Yes") << 15 << true << "storm added" << "yes";
    QTest::newRow("Save As onto it, storm added, No") << 15 << true << "storm added" << "no";
    QTest::newRow("Exit's save, storm added, Yes") << 18 << true << "storm added" << "yes";
    QTest::newRow("Exit's save, storm added, No") << 18 << true << "storm added" << "no";
    QTest::newRow("Save, replaced by another project, Yes") << 14 << true << "replaced" << "yes";
    QTest::newRow("Save, replaced by another project, No") << 14 << true << "replaced" << "no";
    QTest::newRow("Save, same size and time, No") << 14 << true << "same size and time" << "no";
    QTest::newRow("Save, removed: saved as ever") << 14 << true << "removed" << "";
    QTest::newRow("Save, renamed away: saved as ever") << 14 << true << "renamed away" << "";
    QTest::newRow("Save As onto it, removed: saved as ever") << 15 << true << "removed" << "";
    QTest::newRow("Save, rewritten as it was") << 14 << true << "rewritten as it was" << "";
    QTest::newRow("Save, unchanged") << 14 << true << "" << "";
    QTest::newRow("Run, storm added, Yes") << 0 << false << "storm added" << "yes";
    QTest::newRow("Run, storm added, No") << 0 << false << "storm added" << "no";
    QTest::newRow("Run, same size and time, No") << 0 << false << "same size and time" << "no";
    QTest::newRow("Run, unchanged") << 0 << false << "" << "";
}

// A file another program changed since the editor opened or saved it is
// replaced only when the user agrees; No writes nothing and keeps the work in
// the editor. A file removed or renamed meanwhile, or rewritten as it was, is
// written as ever. Run says that it would read the changed file, not the
// project in the editor.
void TestFileMenu::saveAsksBeforeReplacingAnotherProgramsChange()
{
    QFETCH(int, command);
    QFETCH(bool, accepted);
    QFETCH(QString, change);
    QFETCH(QString, answer);
    ProgramFolder folder(true);
    DialogScript script;
    const QString demo = openInput(folder, script, QStringLiteral("data/Demo.inp"), DemoInput);
    script.clear();
    if (accepted) {
        ProgramFolder::writeBytes(TmpFile[SecReach], crlf("STREAM REACH:\nR2\n"));
        DataChanged = true;
    }
    const QByteArray joined = joinedNow();
    const QByteArray onDisk = changeOnDisk(demo, change);
    QCOMPARE(QFile::exists(demo), change != QLatin1String("removed") && change != QLatin1String("renamed away"));

    const bool asked = !answer.isEmpty();
    const bool agreed = answer != QLatin1String("no");
    const QString question = demo + QStringLiteral(" was changed by another program since it was opened. Replace it "
                                                   "with the project in the editor?");
    if (command == 18)
        script.answer(Answer::Yes);
    if (command == 15 || command == 18)
        script.chooseFile(demo);
    if (command == 15)
        script.answer(Answer::Yes); // "Save: "
    if (asked)
        script.answer(agreed ? Answer::Yes : Answer::No);
    if (agreed)
        script.answer(Answer::OK); // "Data Saved", or the program not found
    if (command == 0)
        mainWindow()->findChild<QAction *>(QStringLiteral("mnuRun"))->trigger();
    else
        trigger(command);

    QCOMPARE(script.pending(), 0);
    const QList<Dialogs::Request> &requests = script.asked();
    const auto found = std::find_if(requests.begin(), requests.end(), [](const Dialogs::Request &r) {
        return r.text.contains(QLatin1String("was changed by another program"));
    });
    QCOMPARE(found != requests.end(), asked);
    if (asked) {
        QCOMPARE(found->buttons, Dialogs::Buttons::YesNo);
        QCOMPARE(found->title, QStringLiteral("Quorvale System"));
        if (command == 0)
            QCOMPARE(found->text, demo + QStringLiteral(" was changed by another program since it was opened. The "
                                                        "run would read the file as it is now, not the project in "
                                                        "the editor.\nRun the file as it is now?"));
        else
            QCOMPARE(found->text, question);
    }
    QCOMPARE(FileName, demo);
    const QString control = folder.file(QStringLiteral("qv31.fil"));
    if (command == 0) {
        // The engine is not installed: a run that was started is told NOT FOUND.
        QCOMPARE(QFile::exists(control), agreed);
        if (agreed)
            QCOMPARE(script.messages().last(), QStringLiteral("Quorvale program file (QV31.exe) - NOT FOUND"));
        QCOMPARE(ProgramFolder::readBytes(demo), onDisk);
        return;
    }
    QCOMPARE(ended_, command == 18 && agreed ? 1 : 0);
    if (!agreed) {
        QCOMPARE(ProgramFolder::readBytes(demo), onDisk);
        QCOMPARE(DataChanged, accepted);
        QVERIFY(!script.messages().last().startsWith(QStringLiteral("Data Saved")));
        return;
    }
    QCOMPARE(script.messages().last(), QStringLiteral("Data Saved in file: ") + demo);
    QCOMPARE(ProgramFolder::readBytes(demo), joined);
    QVERIFY(!DataChanged);
    if (change == QLatin1String("renamed away"))
        QCOMPARE(ProgramFolder::readBytes(demo + QStringLiteral(".old")), DemoInput);
    // What the editor wrote is its own: the next save asks nothing.
    script.clear();
    script.answer(Answer::OK);
    trigger(14);
    QCOMPARE(script.messages(), QStringList{QStringLiteral("Data Saved in file: ") + demo});
}

void TestFileMenu::reOpenKeepsWhatTheFileWas_data()
{
    QTest::addColumn<bool>("edited"); // the working files hold changes never saved
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("asked");
    QTest::newRow("edited, storm added") << true << "storm added" << true;
    QTest::newRow("edited, same size and time") << true << "same size and time" << true;
    QTest::newRow("not edited, same size and time") << false << "same size and time" << true;
    QTest::newRow("edited, replaced") << true << "replaced" << true;
    QTest::newRow("not edited, storm added") << false << "storm added" << true;
    QTest::newRow("edited, file unchanged") << true << "" << false;
    QTest::newRow("not edited, file unchanged") << false << "" << false;
    QTest::newRow("edited, touched") << true << "touched" << false;
    QTest::newRow("edited, rewritten as it was") << true << "rewritten as it was" << false;
    QTest::newRow("not edited, touched") << false << "touched" << false;
}

// What the file was when the last session opened or saved it is kept for
// ReOpen Last Session: a change another program made between the sessions is
// asked about at the next save, as one made during a session is, and a file
// whose bytes are as they were is no change, whatever its time says.
void TestFileMenu::reOpenKeepsWhatTheFileWas()
{
    QFETCH(bool, edited);
    QFETCH(QString, change);
    QFETCH(bool, asked);
    ProgramFolder folder(true);
    DialogScript script;
    const QString demo = openDemo(folder, script);
    mainWindow()->Form_Activate(); // creates the missing working files
    script.answer(Answer::OK);
    trigger(14);
    QCOMPARE(ProgramFolder::readBytes(demo), DemoInput);
    // The digest is kept for a later process: it must be the one every
    // process computes for these bytes (XXH64, as xxHash's own tool gives it).
    const QByteArrayList kept = ProgramFolder::readBytes(Run_Save_Open::KeptStampPath()).split('\n');
    QCOMPARE(kept.value(7), QByteArray("xxh64 d691931c4dd0ef15\r"));
    if (edited)
        ProgramFolder::writeBytes(TmpFile[SecReach], crlf("STREAM REACH:\nR2\n"));
    const QByteArray joined = joinedNow();
    // The editor ends; another program changes the file before the next start.
    mainWindow()->unload();
    const QByteArray onDisk = changeOnDisk(demo, change);
    mainWindow()->load();
    script.clear();
    trigger(3);
    QVERIFY(script.asked().isEmpty());
    QCOMPARE(FileName, demo);
    QCOMPARE(DataChanged, edited || onDisk != DemoInput);

    script.answer(asked ? Answer::No : Answer::OK);
    trigger(14);
    QCOMPARE(script.pending(), 0);
    if (asked) {
        QCOMPARE(script.messages(), QStringList{demo + QStringLiteral(" was changed by another program since it was "
                                                                      "opened. Replace it with the project in the "
                                                                      "editor?")});
        QCOMPARE(ProgramFolder::readBytes(demo), onDisk);
    } else {
        QCOMPARE(script.messages(), QStringList{QStringLiteral("Data Saved in file: ") + demo});
        QCOMPARE(ProgramFolder::readBytes(demo), joined);
    }
}

void TestFileMenu::workingFileRemovedBetweenSessions_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("told"); // at ReOpen; "" nothing
    QTest::addColumn<bool>("saved");
    const QString gone = QStringLiteral("These working files held sections of the project when the last session ended, "
                                        "and are gone or empty now:\n%sub\nThe project in the editor is incomplete: a "
                                        "save would lose what they held, so Save writes nothing. Open %demo again to "
                                        "go on with the file as it was saved.");
    const QString damaged = QStringLiteral("The record of which working files held sections of the project, %record, is "
                                           "damaged: a working file removed since the last session cannot be told "
                                           "from one that held nothing. Check that every section is there before you "
                                           "save.");
    QTest::newRow("sub-area removed") << "removed" << gone << false;
    QTest::newRow("sub-area emptied") << "emptied" << gone << false;
    QTest::newRow("nothing removed") << "" << "" << true;
    // Without a record that can be read, the files as they stand tell: a
    // damaged record never keeps the project from being saved.
    QTest::newRow("record damaged") << "record damaged" << damaged << true;
    QTest::newRow("record cut") << "record cut" << damaged << true;
    QTest::newRow("record gone, sub-area removed") << "record gone, removed" << "" << true;
}

// A working file that something outside the editor removed while no editor
// ran is named at ReOpen Last Session, and Save refuses to write the project
// without the section it held, as it does when it goes while the editor runs.
void TestFileMenu::workingFileRemovedBetweenSessions()
{
    QFETCH(QString, fault);
    QFETCH(QString, told);
    QFETCH(bool, saved);
    ProgramFolder folder(true);
    DialogScript script;
    const QString demo = openDemo(folder, script);
    const QString record = WorkingFolder::HeldRecordPath();
    QVERIFY(ProgramFolder::readBytes(record).contains("~SubArea.tmp\r\n"));
    // The editor ends; a clean-up tool goes through the folder before the next start.
    mainWindow()->unload();
    if (fault.endsWith(QLatin1String("removed")))
        QVERIFY(QFile::remove(TmpFile[SecSubArea]));
    if (fault == QLatin1String("emptied"))
        ProgramFolder::writeBytes(TmpFile[SecSubArea], {});
    if (fault.startsWith(QLatin1String("record gone")))
        QVERIFY(QFile::remove(record));
    if (fault == QLatin1String("record damaged"))
        ProgramFolder::writeBytes(record, ProgramFolder::readBytes(record).replace("~SubArea.tmp", "~SubArea.tmp "));
    if (fault == QLatin1String("record cut"))
        ProgramFolder::writeBytes(record, ProgramFolder::readBytes(record).chopped(1));
    const QByteArray before = ProgramFolder::readBytes(demo);
    mainWindow()->load();
    script.clear();
    if (!told.isEmpty())
        script.answer(Answer::OK);
    trigger(3);
    QCOMPARE(script.pending(), 0);
    QCOMPARE(script.messages(),
             told.isEmpty() ? QStringList()
                            : QStringList{QString(told).replace(QLatin1String("%sub"), TmpFile[SecSubArea])
                                              .replace(QLatin1String("%demo"), demo)
                                              .replace(QLatin1String("%record"), record)});
    QCOMPARE(FileName, demo);

    script.clear();
    script.answer(Answer::OK);
    trigger(14);
    QCOMPARE(script.pending(), 0);
    if (saved) {
        QCOMPARE(script.messages(), QStringList{QStringLiteral("Data Saved in file: ") + demo});
        return;
    }
    QVERIFY2(script.messages().value(0).startsWith(QStringLiteral("The input file ") + demo
                                                   + QStringLiteral(" could not be saved: the project in the editor "
                                                                    "is incomplete.")),
             qPrintable(script.messages().value(0)));
    QVERIFY(script.messages().value(0).contains(TmpFile[SecSubArea]));
    QCOMPARE(ProgramFolder::readBytes(demo), before);
    // Opened again, the file is whole in the editor, and saves.
    script.clear();
    script.answer(Answer::No); // the incomplete project is not saved
    openInput(folder, script, QStringLiteral("data/Demo.inp"), before);
    QCOMPARE(script.pending(), 0);
    script.clear();
    script.answer(Answer::OK);
    trigger(14);
    QCOMPARE(script.messages(), QStringList{QStringLiteral("Data Saved in file: ") + demo});
    QCOMPARE(ProgramFolder::readBytes(demo), before);
}

void TestFileMenu::returnKeepsTheWorkAQuestionWouldReplace_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("question"); // the start of its text
    QTest::addColumn<bool>("noByDefault"); // otherwise the first button, Yes, which keeps the work
    QTest::newRow("Save over another program's change")
        << "changed on disk, Save" << "%demo was changed by another program" << true;
    QTest::newRow("Run of another program's change") << "changed on disk, Run" << "%demo was changed by another program"
                                                     << true;
    QTest::newRow("Save As over an existing file") << "Save As over another" << "other.inp already exists." << true;
    QTest::newRow("Convert over an existing input file")
        << "Convert over an input file" << "The file %folder/DemoOld.inp already exists." << true;
    QTest::newRow("Exit's save") << "Exit with changes" << "Changes have been made" << false;
    QTest::newRow("New's save") << "New with changes" << "Save and Close current file" << false;
}

// Return presses the button that keeps the other program's file, the file
// already there or the entries: only a question whose Yes keeps the user's
// work (a save) has Yes as its default.
void TestFileMenu::returnKeepsTheWorkAQuestionWouldReplace()
{
    QFETCH(QString, situation);
    QFETCH(QString, question);
    QFETCH(bool, noByDefault);
    ProgramFolder folder(true);
    DialogScript script;
    QString demo;
    if (situation.startsWith(QLatin1String("changed on disk"))) {
        demo = openDemo(folder, script);
        changeOnDisk(demo, QStringLiteral("storm added"));
    } else {
        demo = changedProject(folder);
    }
    script.answer(noByDefault ? Answer::No : Answer::Cancel);
    if (situation == QLatin1String("changed on disk, Save")) {
        trigger(14);
    } else if (situation == QLatin1String("changed on disk, Run")) {
        mainWindow()->findChild<QAction *>(QStringLiteral("mnuRun"))->trigger();
    } else if (situation == QLatin1String("Save As over another")) {
        const QString other = folder.file(QStringLiteral("other.inp"));
        ProgramFolder::writeBytes(other, "ANOTHER PROJECT\r\n");
        script.clear();
        script.chooseFile(other).answer(Answer::No);
        trigger(15);
    } else if (situation == QLatin1String("Convert over an input file")) {
        DataChanged = false;
        ProgramFolder::writeBytes(folder.file(QStringLiteral("DemoOld.dat")), "OLD DATA\r\n");
        ProgramFolder::writeBytes(folder.file(QStringLiteral("DemoOld.inp")), "EDITED BY HAND\r\n");
        script.clear();
        script.chooseFile(folder.file(QStringLiteral("DemoOld.dat"))).answer(Answer::No);
        trigger(6);
    } else if (situation == QLatin1String("Exit with changes")) {
        script.clear();
        script.answer(Answer::Yes).chooseFile(QString());
        trigger(18);
    } else {
        trigger(1);
    }
    const QString text = question.replace(QLatin1String("%demo"), demo)
                             .replace(QLatin1String("%folder"), QFileInfo(demo).absolutePath());
    const QList<Dialogs::Request> &asked = script.asked();
    const auto found = std::find_if(asked.begin(), asked.end(),
                                    [&text](const Dialogs::Request &r) { return r.text.startsWith(text); });
    QVERIFY2(found != asked.end(), qPrintable(script.messages().join(QLatin1Char('|'))));
    QCOMPARE(found->defaultButton, noByDefault ? std::optional(Answer::No) : std::nullopt);
}

void TestFileMenu::saveReplacesOnlyWhatTheUserAgreedTo_data()
{
    QTest::addColumn<int>("command"); // 15 Save As, 18 Exit
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("replace"); // the answer to the question whether to replace it; "" not asked
    QTest::addColumn<bool>("refused");
    QTest::newRow("Save As, another project, replaced") << 15 << "other" << "yes" << false;
    QTest::newRow("Save As, another project, kept") << 15 << "other" << "no" << false;
    QTest::newRow("Save As, another project through a link, kept") << 15 << "other link" << "no" << false;
    QTest::newRow("Save As, its own file") << 15 << "own" << "" << false;
    QTest::newRow("Save As, its own file through a link") << 15 << "own link" << "" << false;
    QTest::newRow("Save As, its own file in other capitals") << 15 << "own in other capitals" << "" << false;
    QTest::newRow("Save As, the remembered name's file") << 15 << "temp name" << "" << true;
    QTest::newRow("Save As, a link into the working folder") << 15 << "link into temp" << "" << true;
    QTest::newRow("Exit, another project, replaced") << 18 << "other" << "yes" << false;
    QTest::newRow("Exit, another project, kept, then another name") << 18 << "other" << "no" << false;
    QTest::newRow("Exit, its own file") << 18 << "own" << "" << false;
    QTest::newRow("Exit, a working file refused, then another name") << 18 << "temp file" << "" << true;
}

// A save replaces an existing file other than the project's own only when
// the user agreed, and never writes into the program's working folder: the
// program itself writes and removes the files there. Exit then offers its
// dialog again; Save As saves nothing.
void TestFileMenu::saveReplacesOnlyWhatTheUserAgreedTo()
{
    QFETCH(int, command);
    QFETCH(QString, chosen);
    QFETCH(QString, replace);
    QFETCH(bool, refused);
    ProgramFolder folder(true);
    DialogScript script;
    const QString path = changedProject(folder);
    Run_Save_Open::RememberFileName(path);
    const QString other = folder.file(QStringLiteral("other.inp"));
    ProgramFolder::writeBytes(other, "ANOTHER PROJECT\r\n");
    const QMap<QString, QString> names{{QStringLiteral("other"), other},
                                       {QStringLiteral("other link"), folder.file(QStringLiteral("lnk.inp"))},
                                       {QStringLiteral("own"), path},
                                       {QStringLiteral("own link"), folder.file(QStringLiteral("alias.inp"))},
                                       {QStringLiteral("own in other capitals"), folder.file(QStringLiteral("OLD.INP"))},
                                       {QStringLiteral("temp name"), TmpFile[FileNameSlot]},
                                       {QStringLiteral("temp file"), TmpFile[8]},
                                       {QStringLiteral("link into temp"), folder.file(QStringLiteral("tmp.inp"))}};
    const QString target = names.value(chosen);
    QVERIFY(!target.isEmpty());
    if (chosen == QLatin1String("other link"))
        QVERIFY(QFile::link(other, target));
    if (chosen == QLatin1String("own link"))
        QVERIFY(QFile::link(path, target));
    // Two names of one file, as a disk that ignores capitals has them.
    if (chosen == QLatin1String("own in other capitals"))
        QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(target).constData()), 0);
    if (chosen == QLatin1String("link into temp"))
        QVERIFY(QFile::link(TmpFile[FileNameSlot], target));
    const QString reached = QFileInfo(target).canonicalFilePath();
    QVERIFY(!reached.isEmpty());
    const QByteArray before = ProgramFolder::readBytes(reached);
    const QByteArray joined = joinedNow();
    const QList<QByteArray> working = workingFilesNow();
    const QString second = folder.file(QStringLiteral("second.inp"));
    const bool exit = command == 18;
    const bool agreed = !refused && replace != QLatin1String("no");
    const QString saved = agreed ? target : exit ? second : QString();

    QStringList told;
    if (exit) {
        script.answer(Answer::Yes);
        told << QStringLiteral("Changes have been made to the Quorvale input file - Do you want to save it?");
    }
    script.chooseFile(target);
    if (refused) {
        script.answer(Answer::OK);
        told << QStringLiteral("The file ") + target + QStringLiteral(" is in the folder ") + TempDir
                    + QStringLiteral(", which holds the working files: the program itself writes and removes the "
                                     "files there.\nChoose a name in another folder.");
    } else if (!replace.isEmpty()) {
        script.answer(replace == QLatin1String("yes") ? Answer::Yes : Answer::No);
        told << QFileInfo(target).fileName() + QStringLiteral(" already exists.\nDo you want to replace it?");
    }
    if (exit && !agreed)
        script.chooseFile(second);
    if (!exit && agreed) {
        script.answer(Answer::Yes);
        told << QStringLiteral("Save: ") + target;
    }
    if (!saved.isEmpty()) {
        script.answer(Answer::OK);
        told << QStringLiteral("Data Saved in file: ") + saved;
    }
    trigger(command);

    QCOMPARE(script.pending(), 0);
    QCOMPARE(script.messages(), told);
    for (const Dialogs::Request &request : script.asked())
        if (request.text.endsWith(QLatin1String("replace it?"))) {
            QCOMPARE(request.buttons, Dialogs::Buttons::YesNo);
            QCOMPARE(request.title, QStringLiteral("Save Quorvale file"));
        }
    QCOMPARE(ended_, exit ? 1 : 0);
    if (agreed) {
        QCOMPARE(ProgramFolder::readBytes(reached), joined);
        QCOMPARE(QFileInfo(target).isSymLink(), chosen.endsWith(QLatin1String("link")));
    } else {
        QCOMPARE(ProgramFolder::readBytes(reached), before);
    }
    if (!saved.isEmpty()) {
        QCOMPARE(FileName, saved);
        QCOMPARE(ProgramFolder::readBytes(saved), joined);
        QVERIFY(!DataChanged);
    } else {
        QCOMPARE(FileName, path);
        QVERIFY(DataChanged);
        QCOMPARE(workingFilesNow(), working);
    }
}

void TestFileMenu::fileInTheWorkingFolder_data()
{
    QTest::addColumn<int>("command"); // 1 New, 2 Open, 3 ReOpen, 14 Save
    QTest::addColumn<QString>("file"); // in the working folder
    // How the command names it: "file", "linked folder", "link"; "changes kept"
    // names the file, with unsaved changes that the user keeps (No to saving).
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("advice"); // ends the message; "" for no message
    const QString open = QStringLiteral("Copy it into another folder to open it.");
    QTest::newRow("Open, a .tmp file") << 2 << "mine.tmp" << "file" << open;
    QTest::newRow("Open, unsaved changes kept") << 2 << "mine.inp" << "changes kept" << open;
    QTest::newRow("Open, an input file") << 2 << "mine.inp" << "file" << open;
    QTest::newRow("Open, through a linked folder") << 2 << "mine.inp" << "linked folder" << open;
    QTest::newRow("Open, a link into the folder") << 2 << "mine.inp" << "link" << open;
    QTest::newRow("Open, the folder named in other capitals") << 2 << "mine.inp" << "folder in other capitals" << open;
    QTest::newRow("New") << 1 << "mine.tmp" << "file" << "";
    QTest::newRow("ReOpen, the last file there")
        << 3 << "mine.inp" << "file"
        << "The working files are opened as an untitled project: use Save As to give it a name.";
    QTest::newRow("Save of a project there") << 14 << "mine.inp" << "file" << "Choose a name in another folder.";
    QTest::newRow("Save of a project there, the folder named in other capitals")
        << 14 << "mine.inp" << "folder in other capitals" << "Choose a name in another folder.";
}

// A file of the user's in the working folder is neither removed by the
// clean-up of the working files nor taken as the project's file: the program
// itself writes and removes the files there.
void TestFileMenu::fileInTheWorkingFolder()
{
    QFETCH(int, command);
    QFETCH(QString, file);
    QFETCH(QString, chosen);
    QFETCH(QString, advice);
    ProgramFolder folder(true);
    DialogScript script;
    const QString demo = openDemo(folder, script);
    const QString mine = TempDir + file;
    ProgramFolder::writeBytes(mine, DemoInput);
    QString name = mine;
    if (chosen == QLatin1String("linked folder")) {
        QVERIFY(QFile::link(TempDir, folder.file(QStringLiteral("linked"))));
        name = folder.file(QStringLiteral("linked/")) + file;
    } else if (chosen == QLatin1String("link")) {
        name = folder.file(QStringLiteral("other/")) + file;
        QVERIFY(QFile::link(mine, name));
    }
    // On a disk that ignores capitals TEMP is the working folder.
    const bool otherCapitals = chosen == QLatin1String("folder in other capitals");
    if (otherCapitals)
        name = folder.file(QStringLiteral("TEMP/")) + file;
    const auto probe = Run_Save_Open::setFolderCaseProbe(
        otherCapitals ? Run_Save_Open::FolderCaseProbe([](const QString &) { return true; }) : nullptr);
    const auto restoreProbe = qScopeGuard([&probe] { Run_Save_Open::setFolderCaseProbe(probe); });
    if (command == 3) {
        Run_Save_Open::RememberFileName(name);
        DataChanged = true;
    }
    if (command == 14) {
        SetFileName(name);
        DataChanged = true;
    }
    const bool kept = chosen == QLatin1String("changes kept");
    if (kept) {
        ProgramFolder::writeBytes(TmpFile[SecReach], crlf("STREAM REACH:\nR2\n"));
        DataChanged = true;
        script.answer(Answer::No);
    }
    const QList<QByteArray> working = workingFiles();

    if (command == 2)
        script.chooseFile(name);
    if (!advice.isEmpty())
        script.answer(Answer::OK);
    trigger(command);

    QCOMPARE(script.pending(), 0);
    QCOMPARE(ProgramFolder::readBytes(mine), DemoInput);
    if (advice.isEmpty()) {
        QVERIFY(script.messages().isEmpty());
        QVERIFY(!QFile::exists(TmpFile[SecSubArea]));
        return;
    }
    QCOMPARE(script.messages().size(), kept ? 2 : 1); // after the question about the changes
    QCOMPARE(script.messages().last(),
             QStringLiteral("The file ") + name + QStringLiteral(" is in the folder ") + TempDir
                 + QStringLiteral(", which holds the working files: the program itself writes and removes the files "
                                  "there.\n")
                 + advice);
    // Open closed the saved project before its dialog; the others keep it.
    QCOMPARE(FileName, kept ? demo : command == 2 || command == 3 ? UntitledName : name);
    if (command != 2 || kept)
        QCOMPARE(workingFiles(), working);
    QCOMPARE(DataChanged, command != 2 || kept);
}

void TestFileMenu::nameWhoseLinksCannotBeFollowed_data()
{
    QTest::addColumn<int>("command"); // 2 Open, 3 ReOpen, 14 Save, 15 Save As, 18 Exit; 0 an entry window's Accept
    QTest::addColumn<QString>("links"); // "chain": one more than the system follows; "loop"
    QTest::addColumn<QString>("advice"); // ends the message
    const QString another = QStringLiteral("Choose another name.");
    QTest::newRow("Save As, a chain to another project") << 15 << "chain" << another;
    QTest::newRow("Save As, a loop") << 15 << "loop" << another;
    QTest::newRow("Exit's save, a chain, then another name") << 18 << "chain" << another;
    QTest::newRow("Save, the project's file a chain now") << 14 << "chain" << another;
    QTest::newRow("Open, a chain") << 2 << "chain" << "";
    QTest::newRow("Open, a loop") << 2 << "loop" << "";
    QTest::newRow("ReOpen, the last file a chain now")
        << 3 << "chain" << "The working files are opened as an untitled project: use Save As to give it a name.";
    QTest::newRow("Accept, the working file a chain") << 0 << "chain" << "";
}

// A name whose links the system cannot follow to their end reaches no file
// that a check could know: every save refuses it, Open takes nothing from it,
// and it is never taken as a new file. Qt and QSaveFile follow more links
// than the system does.
void TestFileMenu::nameWhoseLinksCannotBeFollowed()
{
    QFETCH(int, command);
    QFETCH(QString, links);
    QFETCH(QString, advice);
    ProgramFolder folder(true);
    DialogScript script;
    const QString demo = openDemo(folder, script);
    ProgramFolder::writeBytes(TmpFile[SecReach], crlf("STREAM REACH:\nR2\n"));
    DataChanged = true;
    const QString other = folder.file(QStringLiteral("other/Other.inp"));
    const QByteArray otherBytes = DemoInput;
    ProgramFolder::writeBytes(other, otherBytes);
    QDir().mkdir(folder.file(QStringLiteral("links")));
    QString name;
    if (links == QLatin1String("loop")) {
        name = folder.file(QStringLiteral("links/a.inp"));
        QVERIFY(QFile::link(folder.file(QStringLiteral("links/b.inp")), name));
        QVERIFY(QFile::link(name, folder.file(QStringLiteral("links/b.inp"))));
    } else {
        // Linux follows 40 links in one name.
        name = other;
        for (int i = 41; i >= 1; --i) {
            const QString link = folder.file(QStringLiteral("links/%1.inp").arg(i));
            QVERIFY(QFile::link(name, link));
            name = link;
        }
        QVERIFY(!QFileInfo::exists(name));
    }
    QString told = QStringLiteral("The name ") + name
                   + QStringLiteral(" cannot be followed to a file: Too many levels of symbolic links.");
    if (command == 0) {
        // The run identifier window's working file made a chain to the other project.
        QFile::remove(TmpFile[SecIdentifier]);
        QVERIFY(QFile::link(name, TmpFile[SecIdentifier]));
        told = QStringLiteral("The working file ") + TmpFile[SecIdentifier]
               + QStringLiteral(" could not be written: Too many levels of symbolic links");
    }
    if (!advice.isEmpty())
        told += QLatin1Char('\n') + advice;
    if (command == 3)
        Run_Save_Open::RememberFileName(name);
    if (command == 14)
        SetFileName(name);
    const QString expectedName = command == 3 ? UntitledName : command == 14 ? name : demo;
    const QList<QByteArray> working = workingFiles();
    const QString second = folder.file(QStringLiteral("other/Second.inp"));

    if (command == 2)
        script.answer(Answer::No).chooseFile(name);
    if (command == 15 || command == 18) {
        if (command == 18)
            script.answer(Answer::Yes);
        script.chooseFile(name);
    }
    script.answer(Answer::OK);
    if (command == 18)
        script.chooseFile(second).answer(Answer::OK); // "Data Saved"
    QvForm *identifier = Forms::get(QStringLiteral("frmQV31"));
    if (command == 0)
        QTest::mouseClick(identifier->findChild<QPushButton *>(QStringLiteral("cmdFinished")), Qt::LeftButton, {},
                          QPoint(4, 4));
    else
        trigger(command);

    QCOMPARE(script.pending(), 0);
    QVERIFY(script.messages().contains(told));
    QCOMPARE(ProgramFolder::readBytes(other), otherBytes);
    QVERIFY(QFileInfo(name).isSymLink());
    if (command == 18) {
        QCOMPARE(FileName, second);
        QCOMPARE(ended_, 1);
        return;
    }
    QCOMPARE(FileName, expectedName);
    QVERIFY(DataChanged);
    QCOMPARE(workingFiles(), working);
}

void TestFileMenu::openViewerAndChooserFollowTheProject_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("named"); // the project's file afterwards
    QTest::addColumn<QString>("offered"); // the viewer's View items offered afterwards: 1 input, 4 printed page
    QTest::newRow("Convert") << 6 << "DemoOld.inp" << "1";
    QTest::newRow("Import") << 7 << "DemoHecRas.inp" << ""; // changed: not runnable yet
    QTest::newRow("Open") << 2 << "Other.inp" << "14";
    QTest::newRow("Save As") << 15 << "Demo3.inp" << "1";
}

// Once a command has opened, saved or renamed the project, the open viewer's
// View menu offers that project's files and the plot chooser names the file
// its Display reads, or has closed.
void TestFileMenu::openViewerAndChooserFollowTheProject()
{
    QFETCH(int, command);
    QFETCH(QString, named);
    QFETCH(QString, offered);
    ProgramFolder folder(true);
    folder.installTools();
    DialogScript script;
    const QByteArray demo = ProgramFolder::readBytes(folder.file(QStringLiteral("Demo.inp")));
    openInput(folder, script, QStringLiteral("Demo.inp"), demo);
    DataChanged = false;
    ProgramFolder::writeBytes(folder.file(QStringLiteral("Demo.out")), "printed\r\npage\r\n");
    ViewFileIndex = 4;
    auto *viewer = Forms::instance<frmFileDisp>();
    Globsubs::ShowForm(viewer);
    auto *chooser = Forms::instance<frmGraphicsOutput>();
    Globsubs::ShowForm(chooser);
    const auto closeBoth = qScopeGuard([&] {
        viewer->unload();
        chooser->unload();
    });
    auto viewItem = [viewer](int n) { return viewer->findChild<QAction *>(QStringLiteral("mnuViewItem_%1").arg(n)); };
    QMenu *viewMenu = viewer->findChild<QMenu *>(QStringLiteral("mnuView"));
    QVERIFY(viewItem(1)->isEnabled() && viewItem(4)->isEnabled() && viewMenu->menuAction()->isVisible());

    script.clear();
    switch (command) {
    case 6: script.chooseFile(folder.file(QStringLiteral("DemoOld.dat"))); break;
    case 7: script.chooseFile(folder.file(QStringLiteral("DemoHecRas.txt"))); break;
    case 2: {
        const QString other = folder.file(QStringLiteral("Other.inp"));
        ProgramFolder::writeBytes(other, demo);
        ProgramFolder::writeBytes(folder.file(QStringLiteral("Other.out")), "other\r\npage\r\n");
        script.chooseFile(other);
        break;
    }
    case 15: script.chooseFile(folder.file(named)).answer(Answer::Yes).answer(Answer::OK); break;
    }
    trigger(command);

    QCOMPARE(script.pending(), 0);
    QCOMPARE(FileName, folder.file(named));
    QVERIFY(viewer->isLoaded());
    QString enabled;
    for (int n : {1, 4})
        if (viewItem(n)->isEnabled())
            enabled += QString::number(n);
    QCOMPARE(enabled, offered);
    if (!offered.isEmpty())
        QVERIFY(viewMenu->menuAction()->isVisible());
    // Without a printed page of its own the project has nothing to plot.
    QCOMPARE(chooser->isLoaded(), offered.contains(QLatin1Char('4')));
    if (chooser->isLoaded())
        QCOMPARE(chooser->windowTitle(), QStringLiteral("Graphics Output   Current File - ") + FileName);
}

// Exit saves through the Save As dialog, whichever dialog came last.
void TestFileMenu::exitSaveDialog()
{
    ProgramFolder folder(true);
    DialogScript script;
    const QString path = openInput(folder, script, QStringLiteral("data/run.inp"), crlf("Quorvale: Version 1.0\n\n"));
    DataChanged = true;
    script.clear();
    script.answer(Answer::Yes).cancelFile();
    trigger(18);
    const Dialogs::Request &dialog = script.asked().at(1);
    QCOMPARE(dialog.kind, Dialogs::Kind::SaveFile);
    QCOMPARE(dialog.title, QStringLiteral("Save Quorvale file"));
    QCOMPARE(dialog.filter, QStringLiteral("Input File (*.inp)|*.inp|All files (*.*)|*.*"));
    QCOMPARE(dialog.fileName, QStringLiteral("run.inp"));
    QCOMPARE(dialog.initialDir, folder.file(QStringLiteral("data/")));
    QCOMPARE(ProgramFolder::readBytes(path), crlf("Quorvale: Version 1.0\n\n"));
    QCOMPARE(ended_, 0);
}

void TestFileMenu::localWindowsKeepDisclaimer_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("title");
    QTest::newRow("local land use") << 10 << "frmLocalLanduse" << "Local Land Use";
    QTest::newRow("local soil") << 11 << "frmLocalSoil" << "Local Soil / HSG";
}

void TestFileMenu::localWindowsKeepDisclaimer()
{
    QFETCH(int, item);
    QFETCH(QString, window);
    QFETCH(QString, title);
    ProgramFolder folder(true);
    DialogScript script;
    trigger(item);
    QVERIFY(windowOpen(window));
    QVERIFY(Forms::get(window)->windowTitle().startsWith(title));
    QVERIFY(shown("Frame1"));
    QVERIFY(shown("cmdHelp"));
    QVERIFY(shown("Frame2"));
    QCOMPARE(mainWindow()->windowTitle(), caption(UntitledName));
}

QTEST_MAIN(TestFileMenu)
#include "tst_filemenu.moc"
