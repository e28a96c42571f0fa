/*
 * Tests what starting the editor in a folder sets up and clears: the global paths and names, the
 * temporary folder, the lock file that lets only one editor work in a folder at a time, and
 * leftovers of writes cut short. Most tests make a QTemporaryDir current, then unload and load the
 * single frmMain instance or call InitProjectState directly. They then check globals, files on
 * disk and the dialogs that DialogScript recorded or answered. The helpers in the anonymous
 * namespace test for and hold the system's flock lock on a file, and make paths read-only for the
 * length of a scope. The current folder and TMPDIR are process-wide, so tests that change them put
 * them back.
 */
#include "DialogScript.h"
#include "ProgramFolder.h"

#include "core/logic/EarlierFile.h"
#include "core/logic/Editglob.h"
#include "core/RunSaveOpen.h"
#include "sections/setup/logic/UnitSystem.h"
#include "core/frmMain.h"
#include "sections/runoff/logic/StandardLandUse.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <utime.h>

using namespace Qt::StringLiterals;

using namespace Editglob;
using namespace Standard_Land_Use;

namespace {

// Whether a process holds the system's lock on `path`.
bool LockHeld(const QString &path)
{
    // O_CLOEXEC keeps this descriptor out of child processes such as the flock helper. A file that
    // cannot be opened, such as a missing one, counts as not held.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // flock locks belong to each open of a file, so this separate open fails to lock even when
    // this same process holds the lock through another descriptor. When the lock does succeed,
    // closing the descriptor releases it at once.
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

// A process that holds the system's lock on a file until this goes out of
// scope, as an editor does on its folder's lock.
class LockHolder
{
public:
    // With -o, flock closes its lock descriptor before running cat, so only the flock process
    // itself holds the lock.
    explicit LockHolder(const QString &path)
    {
        // cat holds nothing and ends when its input closes; flock holds the lock till then.
        process_.start(QStringLiteral("flock"), {QStringLiteral("-x"), QStringLiteral("-o"), path, QStringLiteral("cat")});
    }
    // Closing cat's input ends cat, and flock then releases the lock. After ten seconds the
    // process is killed, and the second wait reaps it either way.
    ~LockHolder()
    {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(10000))
            process_.kill();
        process_.waitForFinished();
    }
    // Starting is asynchronous and waits here with QProcess's default timeout. A started process
    // may not hold the lock yet, which is why callers poll LockHeld afterwards.
    bool started() { return process_.waitForStarted(); }

private:
    QProcess process_;
};

// Files and folders this process may not change, root included (by the
// immutable flag, where the disk has one), until this goes out of scope.
class ReadOnly
{
public:
    // Each path is processed even after a failure, because the call comes before "&& ok_". Any
    // single failure still leaves ok() false.
    explicit ReadOnly(const QStringList &paths)
    {
        for (const QString &path : paths) {
            // Permission bits do not stop root from writing, so for root the immutable flag is
            // used instead.
            if (::geteuid() != 0) {
                previous_.append({path, QFile::permissions(path)});
                ok_ = QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup
                                                      | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther)
                      && ok_;
            } else {
                ok_ = setImmutable(path, true) && ok_;
                // Root entries keep empty permissions. The destructor only clears the flag for
                // these and never applies the permissions.
                previous_.append({path, {}});
            }
        }
    }
    // Restores every recorded path in the order it was made read-only, choosing the method by the
    // same effective-user test as the constructor.
    ~ReadOnly()
    {
        for (const auto &[path, permissions] : previous_) {
            if (::geteuid() != 0)
                QFile::setPermissions(path, permissions);
            else
                setImmutable(path, false);
        }
    }
    bool ok() const { return ok_; }

private:
    // Reads the inode flags, sets or clears the immutable bit and writes them back. This returns
    // false if the open, the read or the write fails, for example on a file system without these
    // flags.
    static bool setImmutable(const QString &path, bool on)
    {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        int flags = 0;
        bool done = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        // When the read failed, done is already false, so the write on the next line is skipped.
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        if (fd >= 0)
            ::close(fd);
        return done;
    }
    // Each path paired with the permissions to restore for it.
    QList<QPair<QString, QFileDevice::Permissions>> previous_;
    // Starts true, so an empty list of paths counts as success.
    bool ok_ = true;
};

} // namespace

// QTest runs these slots in the order they are declared. Each slot ending in _data supplies the
// rows for the slot of the same name.
class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void stateAfterStartup();
    void keepsPreviousWorkingFiles();
    void tempFolderCannotBeCreated();
    void oneEditorAtATimePerFolder();
    void lockThatNamesNoEditor_data();
    void lockThatNamesNoEditor();
    void lockOfNoEditorHere_data();
    void lockOfNoEditorHere();
    void startupForgetsThePreviousProject();
    void leftoversOfCutWrites_data();
    void leftoversOfCutWrites();
    void fileSetAsideByAKilledEditor_data();
    void fileSetAsideByAKilledEditor();
    void standardLandUse_data();
    void standardLandUse();
};

void TestStartup::stateAfterStartup()
{
    // The checks below show that AppDir is the current folder with a trailing slash, and TempDir
    // is its temp/ subfolder, which startup creates.
    ProgramFolder folder(true);
    const QString app = QDir::currentPath() + QLatin1Char('/');
    QCOMPARE(AppDir, app);
    QCOMPARE(TempDir, app + QStringLiteral("temp/"));
    QCOMPARE(LastDir, AppDir);
    QVERIFY(QDir(TempDir).exists());
    QCOMPARE(FileName, QStringLiteral("> Untitled <"));
    QCOMPARE(EditorTitle, QStringLiteral("Quorvale Editor 2001"));
    QVERIFY(RunProgramTitle.isEmpty());
    QVERIFY(EnglishUnits);
    QVERIFY(!DataChanged);
    QCOMPARE(HelpListFile, app + QStringLiteral("QuorvaleHelp.lst"));
    QCOMPARE(LocalLandUseFile, app + QStringLiteral("Local_Land_Use_Data.txt"));
    QCOMPARE(LocalSoilFile, app + QStringLiteral("Local_Soil_HSG.txt"));
    // The working files are named inside TempDir, so they follow the folder the editor starts in.
    QCOMPARE(TmpFile[1], TempDir + QStringLiteral("~Alter.tmp"));
    QCOMPARE(TmpFile[13], TempDir + QStringLiteral("~QV31id.tmp"));
    QCOMPARE(TmpFile[16], TempDir + QStringLiteral("~filename.tmp"));
    QCOMPARE(SectionNames[13], QStringLiteral("Quorvale: Version 1.0"));
    QCOMPARE(SectionNames[15], QStringLiteral("Local Land Use:"));
    QCOMPARE(ViewExt[2], QString());
    QCOMPARE(ViewExt[8], QStringLiteral("ecn"));
    // Compared exactly, including the double space and the trailing blank.
    QCOMPARE(frmMain::instance()->windowTitle(), QStringLiteral("Quorvale System Controller /  Editor "));
    QCOMPARE(frmMain::instance()->pos(), QPoint(0, 0));
    QCOMPARE(StdLandUse[1][1], QStringLiteral("Open Space (Poor)"));
}

void TestStartup::keepsPreviousWorkingFiles()
{
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    // The temp folder and the working file are made before the load, so what the test checks is
    // what startup keeps.
    QDir::setCurrent(dir.path());
    QDir().mkdir(QStringLiteral("temp"));
    ProgramFolder::writeBytes(dir.filePath(QStringLiteral("temp/~Reach.tmp")), "STREAM REACH:\r\nR1\r\n");
    frmMain *main = frmMain::instance();
    main->unload();
    main->load();
    // TmpFile[8] must name temp/~Reach.tmp for the bytes written there to come back unchanged.
    QCOMPARE(ProgramFolder::readBytes(TmpFile[8]), QByteArray("STREAM REACH:\r\nR1\r\n"));
    main->unload();
    QDir::setCurrent(previous);
}

void TestStartup::tempFolderCannotBeCreated()
{
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    // A plain file named temp stands in the way of the folder.
    ProgramFolder::writeBytes(dir.filePath(QStringLiteral("temp")), "not a folder");
    DialogScript script;
    // One OK is queued for the single message that the failed startup shows.
    script.answer(Dialogs::Answer::OK);
    frmMain *main = frmMain::instance();
    main->unload();
    main->load();
    // Over both the load and this direct call, only one message is recorded, and it names the
    // folder that could not be made.
    QVERIFY(!InitProjectState(QDir::currentPath()));
    QCOMPARE(script.messages().size(), 1);
    QVERIFY(script.messages().first().contains(TempDir));
    main->unload();
    QDir::setCurrent(previous);
}

// A second editor started where one runs says so and ends, the working files
// untouched; a lock left by an editor that was killed holds nothing.
void TestStartup::oneEditorAtATimePerFolder()
{
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    // Restores the current folder on every exit, including an early return from a failed check.
    const auto back = qScopeGuard([&previous] { QDir::setCurrent(previous); });
    QDir(dir.path()).mkdir(QStringLiteral("temp"));
    const QString reach = dir.filePath(QStringLiteral("temp/~Reach.tmp"));
    const QByteArray project("STREAM REACH:\r\nR1\r\n");
    ProgramFolder::writeBytes(reach, project);
    const QString lock = dir.filePath(QStringLiteral("temp/~Editor.lock"));

    QProcess first;
    first.setWorkingDirectory(dir.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the separate editor process run without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    first.setProcessEnvironment(env);
    first.start(QStringLiteral(QV_EDITOR), QStringList());
    QVERIFY(first.waitForStarted());
    // Ends the first editor on every exit, so a failed check does not leave it running.
    const auto stop = qScopeGuard([&first] {
        first.kill();
        first.waitForFinished();
    });
    const QByteArray firstPid = QByteArray::number(first.processId());
    // Started once its lock names it.
    QTRY_VERIFY_WITH_TIMEOUT(ProgramFolder::readBytes(lock).startsWith(firstPid + "\r\n"), 30000);

    // From here on, this process acts as a second editor in the same folder.
    QDir::setCurrent(dir.path());
    DialogScript script;
    script.answer(Dialogs::Answer::OK);
    frmMain *main = frmMain::instance();
    main->unload();
    main->load();
    QCOMPARE(script.messages().size(), 1);
    QVERIFY2(script.messages().first().startsWith(
                 u"The Quorvale editor is already running in this folder (process "_s + QString::fromLatin1(firstPid) + u")"_s),
             qPrintable(script.messages().first()));
    QVERIFY(script.messages().first().contains(TempDir));
    QVERIFY(!main->isLoaded());
    // The refused start leaves the first editor's working file and the editor itself untouched.
    QCOMPARE(ProgramFolder::readBytes(reach), project);
    QCOMPARE(first.state(), QProcess::Running);
    // What looks like a write the first editor left is not this one's to remove.
    const QString cutWrite = dir.filePath(QStringLiteral("temp/~Reach.tmp.Ab12Cd"));
    ProgramFolder::writeBytes(cutWrite, "STREAM");
    script.answer(Dialogs::Answer::OK);
    main->load();
    QVERIFY(!main->isLoaded());
    QVERIFY(QFile::exists(cutWrite));

    // A copy of the folder, its lock naming the editor still running in the
    // first, is a folder of its own.
    QTemporaryDir copy;
    QDir(copy.path()).mkdir(QStringLiteral("temp"));
    const QString copiedLock = copy.filePath(QStringLiteral("temp/~Editor.lock"));
    // The copy has the same text, but flock locks stay with the original file. Nothing holds the
    // copy, so this process takes it and writes its own process number into it.
    QVERIFY(QFile::copy(lock, copiedLock));
    QString otherEditor;
    QVERIFY(InitProjectState(copy.path(), &otherEditor));
    QVERIFY(otherEditor.isEmpty());
    QVERIFY(ProgramFolder::readBytes(copiedLock).startsWith(QByteArray::number(QCoreApplication::applicationPid()) + "\r\n"));
    // The original is still held, so it is refused, and otherEditor names the holder as "process
    // <pid>".
    QVERIFY(!InitProjectState(dir.path(), &otherEditor));
    QCOMPARE(otherEditor, u"process "_s + QString::fromLatin1(firstPid));

    // Killing the editor frees its lock but leaves the file. The next load must therefore start
    // without asking and rewrite the lock with this process's number.
    first.kill();
    QVERIFY(first.waitForFinished());
    QVERIFY(QFile::exists(lock));
    script.clear();
    main->load();
    QVERIFY(script.asked().isEmpty());
    QVERIFY(main->isLoaded());
    QVERIFY(ProgramFolder::readBytes(lock).startsWith(QByteArray::number(QCoreApplication::applicationPid()) + "\r\n"));
    QCOMPARE(ProgramFolder::readBytes(reach), project);
    main->unload();

    // Moving to another folder gives this one up.
    ProgramFolder other;
    QVERIFY(!QFile::exists(lock));
}

void TestStartup::lockThatNamesNoEditor_data()
{
    // The modification time is set this many seconds into the past.
    QTest::addColumn<int>("age"); // seconds since the lock was written
    QTest::addColumn<bool>("held"); // by a process, as by an editor that has yet to write its name
    QTest::addColumn<bool>("taken");
    QTest::newRow("cut short long ago") << 60 << false << true;
    QTest::newRow("cut short just now") << 0 << false << true;
    // Only a lock that a process holds is refused. Age makes no difference, because both unheld
    // rows, at 60 and at 0 seconds, are taken.
    QTest::newRow("being written by an editor starting") << 0 << true << false;
}

// An empty lock, as a crash while it was made or a power cut leaves it.
void TestStartup::lockThatNamesNoEditor()
{
    QFETCH(int, age);
    QFETCH(bool, held);
    QFETCH(bool, taken);
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("temp"));
    QFile lock(dir.filePath(QStringLiteral("temp/~Editor.lock")));
    QVERIFY(lock.open(QIODevice::WriteOnly));
    QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addSecs(-age), QFileDevice::FileModificationTime));
    lock.close();
    // Kept alive until the end of the test, so the lock stays held while InitProjectState runs.
    std::optional<LockHolder> holder;
    if (held) {
        holder.emplace(lock.fileName());
        QVERIFY(holder->started());
        QTRY_VERIFY(LockHeld(lock.fileName()));
    }
    QString otherEditor;
    // Example: the held row expects false, otherEditor set to "just started", and a lock still
    // empty. The unheld rows expect true and a lock that now has content.
    QCOMPARE(InitProjectState(dir.path(), &otherEditor), taken);
    QCOMPARE(otherEditor, taken ? QString() : QStringLiteral("just started"));
    QCOMPARE(lock.size() > 0, taken);
}

void TestStartup::lockOfNoEditorHere_data()
{
    // Each line of a lock ends in CRLF: process number, program name, machine name, then start
    // time.
    QTest::addColumn<QByteArray>("text"); // of the lock file; %host is this machine
    QTest::addColumn<bool>("readOnly");   // the folder and its lock
    QTest::addColumn<QString>("answer");  // to the question whether to start anyway; "" not asked
    const QByteArray since = "2024-03-05T08:09:10Z";
    // Process 1 exists on this machine but holds no lock on the folder.
    const QByteArray here = "1\r\nQuorvale\r\n%host\r\n" + since + "\r\n";
    const QByteArray stale = "999999\r\nQuorvale\r\n%host\r\n" + since + "\r\n";
    const QByteArray elsewhere = "28537\r\nQuorvale\r\notherhost\r\n" + since + "\r\n";
    // As an older editor wrote it: its fourth line is no time.
    const QByteArray older = "28537\nQuorvale\notherhost\n{0b3cbd3e-8a3f-4f3c-9d5a-2d1a3c6c9e11}\n";
    QTest::newRow("a process number now another program's") << here << false << "";
    QTest::newRow("stale, read-only folder") << stale << true << "";
    QTest::newRow("another machine's, read-only folder") << elsewhere << true << "";
    QTest::newRow("another machine's, start anyway") << elsewhere << false << "yes";
    QTest::newRow("another machine's, quit") << elsewhere << false << "no";
    QTest::newRow("an older editor's of another machine, quit") << older << false << "no";
}

// A lock that no running editor of this folder holds never refuses a start:
// a process number used again, a folder that cannot be written. One of
// another machine, whose lock may not reach this one, is named with its
// machine, process and time, and the user starts anyway or quits.
void TestStartup::lockOfNoEditorHere()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, readOnly);
    QFETCH(QString, answer);
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    const auto back = qScopeGuard([&previous] { QDir::setCurrent(previous); });
    QDir(dir.path()).mkdir(QStringLiteral("temp"));
    const QString lock = dir.filePath(QStringLiteral("temp/~Editor.lock"));
    text.replace("%host", QSysInfo::machineHostName().toUtf8());
    ProgramFolder::writeBytes(lock, text);
    {
        QFile file(lock);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Moved an hour back, so a message that takes its time from the file can be told apart
        // from the present time.
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    }
    const QDateTime written = QFileInfo(lock).lastModified(); // as the disk keeps it
    std::optional<ReadOnly> locked;
    if (readOnly) {
        locked.emplace(QStringList{lock, dir.filePath(QStringLiteral("temp"))});
        // Skipped, for example, for root on a file system without the immutable flag.
        if (!locked->ok())
            QSKIP("This disk cannot make a folder read-only for this user");
    }

    QDir::setCurrent(dir.path());
    DialogScript script;
    // With nothing queued, any question would find no answer. pending() == 0 then shows that every
    // queued answer was used.
    if (!answer.isEmpty())
        script.answer(answer == QLatin1String("yes") ? Dialogs::Answer::Yes : Dialogs::Answer::No);
    frmMain *main = frmMain::instance();
    main->unload();
    main->load();

    QCOMPARE(script.pending(), 0);
    // Only "no" stops the load. Read-only folders and unasked cases still start the editor.
    QCOMPARE(main->isLoaded(), answer != QLatin1String("no"));
    if (answer.isEmpty()) {
        QVERIFY(script.asked().isEmpty());
    } else {
        QCOMPARE(script.messages().size(), 1);
        // The time comes from the lock's fourth line where it holds one. For the older row it
        // comes from the file's modification time.
        const QDateTime since = text.contains("2024-03-05") ? QDateTime::fromString(u"2024-03-05T08:09:10Z"_s, Qt::ISODate)
                                                             : written;
        // Both rows that ask name process 28537 on otherhost. The time is shown in local time as
        // yyyy-MM-dd HH:mm:ss.
        QCOMPARE(script.messages().first(),
                 u"The working files in this folder may belong to another Quorvale editor.\nThe lock file "_s + lock
                     + u" names process 28537 on otherhost, which has worked here since "_s
                     + since.toLocalTime().toString(u"yyyy-MM-dd HH:mm:ss"_s)
                     + u". The lock of another machine cannot be seen from here, so whether that editor still runs "
                       "is not known.\nIf it still works here, this editor would clear or write the project it "
                       "edits.\n\nStart anyway? Yes starts this editor and takes the folder over; No quits."_s);
        QCOMPARE(script.asked().first().buttons, Dialogs::Buttons::YesNo);
        // No is the default, so pressing Enter quits rather than taking the folder over.
        QCOMPARE(script.asked().first().defaultButton, std::optional(Dialogs::Answer::No));
    }
    // The folder is taken only when it can be written and the user did not decline.
    const bool takenOver = !readOnly && answer != QLatin1String("no");
    if (takenOver) {
        QVERIFY(ProgramFolder::readBytes(lock).startsWith(QByteArray::number(QCoreApplication::applicationPid()) + "\r\n"));
        // Shows that this process's editor holds the flock lock, through a second open of the
        // file.
        QVERIFY(LockHeld(lock));
    } else {
        // An untaken lock keeps its exact bytes, with %host already replaced.
        QCOMPARE(ProgramFolder::readBytes(lock), text);
        QVERIFY(!LockHeld(lock));
    }
    main->unload();
    // Leaving the folder removes only a lock that names this editor.
    ProgramFolder other;
    // Example: a taken-over lock is removed, while a declined or read-only one remains.
    QCOMPARE(QFile::exists(lock), !takenOver);
}

// What one project (or one test) leaves behind must not reach the next start.
void TestStartup::startupForgetsThePreviousProject()
{
    ProgramFolder folder;
    SetFileName(folder.file(QStringLiteral("old.inp")));
    // Every value set below differs from its start value, so each check after InitProjectState
    // shows a reset.
    DataChanged = true;
    SetUnitSystem(false, false);
    Help_Stuff::FormHelpKey = QStringLiteral("SA");
    Help_Stuff::CurrentHelpId = 4;
    CurrentAlternate = 2;
    RainGageIds << QStringLiteral("G1");
    RainGageTwoYear << 2.5f;
    RainGageCount = 1;
    Run_Save_Open::ProposedSaveName = folder.file(QStringLiteral("foreign.inp"));
    DisplayTitle = QStringLiteral("Quorvale Printed Page File");
    ViewFileIndex = 5;

    QVERIFY(InitProjectState(folder.path()));
    QCOMPARE(FileName, UntitledName);
    QVERIFY(OutFileName.isEmpty());
    QVERIFY(!DataChanged);
    QVERIFY(EnglishUnits);
    QVERIFY(FlowUnit.isEmpty());
    QVERIFY(OutAreaUnit.isEmpty());
    QVERIFY(Help_Stuff::FormHelpKey.isEmpty());
    QCOMPARE(Help_Stuff::CurrentHelpId, Help_Stuff::NoHelp);
    QCOMPARE(CurrentAlternate, 0);
    // The lists go back to one blank entry, not to an empty list, while the count returns to 0.
    QCOMPARE(RainGageIds, QList<QString>{QString()});
    QCOMPARE(RainGageTwoYear, QList<float>{0.0f});
    QCOMPARE(RainGageCount, 0);
    QVERIFY(Run_Save_Open::ProposedSaveName.isEmpty());
    QVERIFY(DisplayTitle.isEmpty());
    QCOMPARE(ViewFileIndex, 0);
    // The working-file names are rebuilt for the new folder.
    QCOMPARE(TmpFile[16], folder.path() + QStringLiteral("/temp/~filename.tmp"));
}

void TestStartup::leftoversOfCutWrites_data()
{
    QTest::addColumn<QString>("name"); // in the working folder, or below the system's temporary folder ("sys/")
    QTest::addColumn<bool>("removed");
    // In the working folder, a name is removed only when it is a working file's name plus a dot
    // and exactly six letters or digits. Five characters, a hyphen, a further suffix or an unknown
    // base name keep it.
    QTest::newRow("save file of a working file") << "~Reach.tmp.Ab12Cd" << true;
    QTest::newRow("save file of the remembered name") << "~filename.tmp.x9Y8z7" << true;
    QTest::newRow("save file of the mark of an open") << "~opening.tmp.QQQQQQ" << true;
    QTest::newRow("save file of the kept stamp") << "~filestamp.tmp.Ab12Cd" << true;
    QTest::newRow("save file of the record of a file set aside") << "~earlier.tmp.Ab12Cd" << true;
    QTest::newRow("five letters") << "~Reach.tmp.Ab12C" << false;
    QTest::newRow("not a letter") << "~Reach.tmp.Ab-2Cd" << false;
    QTest::newRow("more after it") << "~Reach.tmp.Ab12Cd.bak" << false;
    QTest::newRow("another file's") << "notes.tmp.Ab12Cd" << false;
    // In the system's temporary folder, a folder with the editor's prefix, a process number and
    // six characters is removed only when that process has ended and the folder holds only
    // joined.inp. The form without a process number is removed only when old.
    QTest::newRow("comparison of an editor that ended") << "sys/Quorvale-%dead-Ab12Cd/joined.inp" << true;
    QTest::newRow("comparison of an editor that runs") << "sys/Quorvale-%live-Ab12Cd/joined.inp" << false;
    QTest::newRow("comparison folder holding more") << "sys/Quorvale-%dead-Ab12Cd/notes.txt" << false;
    QTest::newRow("another program's folder") << "sys/Other-%dead-Ab12Cd/joined.inp" << false;
    QTest::newRow("older comparison, left long ago") << "sys/Quorvale-Ab12Cd/joined.inp" << true;
    QTest::newRow("older comparison, recent") << "sys/Quorvale-Ab12Cd/joined.inp" << false;
}

// A start, and New, remove what writes cut short by a kill left behind, and
// nothing else: in the system's temporary folder only what no running editor
// can be using.
void TestStartup::leftoversOfCutWrites()
{
    QFETCH(QString, name);
    QFETCH(bool, removed);
    // Created before TMPDIR changes, so this folder lies in the real temporary folder and stands
    // in as the system's one for the code under test.
    QTemporaryDir sys;
    const QByteArray previousTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(sys.path()));
    const auto back = qScopeGuard([&previousTemp] { qputenv("TMPDIR", previousTemp); });
    // A process that has run and finished gives a process number that names no running editor.
    QProcess ended;
    ended.start(QStringLiteral("true"), QStringList());
    QVERIFY(ended.waitForStarted());
    const QString dead = QString::number(ended.processId());
    QVERIFY(ended.waitForFinished());
    name.replace(QStringLiteral("%dead"), dead).replace(QStringLiteral("%live"), QString::number(QCoreApplication::applicationPid()));

    // Each row runs twice, once through startup and once through New, each with a fresh
    // ProgramFolder.
    for (const char *command : {"start", "New"}) {
        ProgramFolder folder;
        const bool inSystem = name.startsWith(QLatin1String("sys/"));
        const QString path = inSystem ? sys.filePath(name.mid(4)) : TempDir + name;
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        ProgramFolder::writeBytes(path, "STREAM REACH:\r\n");
        // A real working file is written beside the leftover, so the start can be seen to keep it.
        ProgramFolder::writeBytes(TmpFile[SecReach], "STREAM REACH:\r\nR1\r\n");
        // Only this row is aged by two days. The folder's time is set after the file is written,
        // because writing the file changes the folder's time.
        if (QTest::currentDataTag() == QLatin1String("older comparison, left long ago")) {
            const utimbuf twoDaysAgo{std::time(nullptr) - 2 * 24 * 3600, std::time(nullptr) - 2 * 24 * 3600};
            QCOMPARE(::utime(QFile::encodeName(path).constData(), &twoDaysAgo), 0);
            QCOMPARE(::utime(QFile::encodeName(QFileInfo(path).path()).constData(), &twoDaysAgo), 0);
        }
        if (qstrcmp(command, "start") == 0)
            QVERIFY(InitProjectState(folder.path()));
        else
            QVERIFY(Run_Save_Open::NewFile());
        QVERIFY2(QFile::exists(path) != removed, command);
        // TempDir itself must remain, so only a removed folder in the system's temporary folder
        // disappears.
        QCOMPARE(QDir(QFileInfo(path).path()).exists(), !removed || !inSystem);
        if (qstrcmp(command, "start") == 0)
            QCOMPARE(ProgramFolder::readBytes(TmpFile[SecReach]), QByteArray("STREAM REACH:\r\nR1\r\n"));
        // The folder is cleared so the second pass begins without anything the first pass left.
        if (inSystem)
            QDir(QFileInfo(path).path()).removeRecursively();
    }
}

void TestStartup::fileSetAsideByAKilledEditor_data()
{
    QTest::addColumn<bool>("setAside");
    QTest::addColumn<bool>("written"); // the program wrote its file all the same
    QTest::newRow("nothing came in its place") << true << false;
    QTest::newRow("the program's file came") << true << true;
    // The record was written, but the file still has its own name.
    QTest::newRow("killed before it was set aside") << false << false;
}

// The file a user agreed to have converted over is set aside while the
// converter runs. An editor killed meanwhile leaves it so: the next start
// gives it its name back where nothing came in its place, and otherwise keeps
// both and says where they stand.
void TestStartup::fileSetAsideByAKilledEditor()
{
    QFETCH(bool, setAside);
    QFETCH(bool, written);
    ProgramFolder folder;
    DialogScript script;
    const QString target = folder.file(u"Old.inp"_s);
    const QString aside = target + u".earlier"_s;
    const QString record = EarlierFile::RecordPath();
    const QString keptRecord = folder.file(u"record"_s);
    ProgramFolder::writeBytes(target, "old");
    {
        // Making an EarlierFile moves the target to its .earlier name and writes the record. The
        // record is copied while it still exists.
        EarlierFile earlier(target);
        QVERIFY(QFile::exists(aside));
        QVERIFY(QFile::copy(record, keptRecord));
    }
    // Leaving the scope removes the record and gives the file its name back, which is why the
    // rename below can succeed.
    QVERIFY(!QFile::exists(record));
    // As the kill left them.
    QVERIFY(QFile::copy(keptRecord, record));
    if (setAside)
        QVERIFY(QFile::rename(target, aside));
    if (written)
        ProgramFolder::writeBytes(target, "new");
    if (written)
        script.answer(Dialogs::Answer::OK);
    QVERIFY(InitProjectState(folder.path()));
    // Where nothing came in its place, the old file gets its name back. Otherwise the new one
    // keeps the name and the old one stays aside.
    QCOMPARE(ProgramFolder::readBytes(target), written ? QByteArray("new") : QByteArray("old"));
    QCOMPARE(QFile::exists(aside), written);
    if (written) {
        QCOMPARE(ProgramFolder::readBytes(aside), QByteArray("old"));
        QCOMPARE(script.messages().size(), 1);
        QVERIFY(script.messages().constFirst().contains(aside));
    }
    // The record is gone after startup in every row.
    QVERIFY(!QFile::exists(record));
}

void TestStartup::standardLandUse_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("row");
    // The four numbers are expected in columns 2 to 5 of the row. An empty first number marks a
    // row without one.
    QTest::addColumn<QStringList>("numbers");
    QTest::newRow("close seeded") << u"Close Seeded (C - Good)"_s << 50 << QStringList{u"55"_s, u"69"_s, u"78"_s, u"83"_s};
    QTest::newRow("open space poor") << u"Open Space (Poor)"_s << 1 << QStringList{u"68"_s, u"79"_s, u"86"_s, u"89"_s};
    QTest::newRow("pasture poor same numbers") << u"Pasture (Poor)"_s << 53 << QStringList{u"68"_s, u"79"_s, u"86"_s, u"89"_s};
    QTest::newRow("impervious") << u"Impervious"_s << 4 << QStringList{u"98"_s, u"98"_s, u"98"_s, u"98"_s};
    QTest::newRow("range herbaceous no A") << u"Range (Herbaceous - Poor)"_s << 67 << QStringList{u""_s, u"80"_s, u"87"_s, u"93"_s};
    QTest::newRow("sagebrush good no A") << u"Range (Sagebrush - Good)"_s << 78 << QStringList{u""_s, u"35"_s, u"47"_s, u"55"_s};
    QTest::newRow("desert shrub has A") << u"Range (Desert Shrub - Poor)"_s << 79 << QStringList{u"63"_s, u"77"_s, u"85"_s, u"88"_s};
    // The lookup ignores case and surrounding blanks, so this text still finds row 81.
    QTest::newRow("capitals, blanks") << u"  RANGE (DESERT SHRUB - GOOD) "_s << 81 << QStringList{u"49"_s, u"68"_s, u"79"_s, u"84"_s};
}

void TestStartup::standardLandUse()
{
    QFETCH(QString, name);
    QFETCH(int, row);
    QFETCH(QStringList, numbers);
    LoadStandardLandUse();
    // Column 1 holds the name, as stateAfterStartup shows with row 1.
    QCOMPARE(FindStandardLandUse(name), row);
    for (int g = 0; g < 4; ++g)
        QCOMPARE(StdLandUse[g + 2][row], numbers.at(g));
    // Every curve number is a whole number without point or blank.
    for (int r = 1; r <= StdLandUseRows; ++r)
        for (int f = 2; f <= 5; ++f)
            for (QChar c : StdLandUse[f][r])
                QVERIFY(c.isDigit());
}

// Builds the application object and runs the slots. The moc include is needed because Q_OBJECT is
// declared in this .cpp file.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
