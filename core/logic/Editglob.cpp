#include "core/logic/Editglob.h"
#include "core/logic/EarlierFile.h"
#include "core/logic/FileNames.h"
#include "core/logic/SafeReplace.h"
#include "core/logic/WorkingFolder.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryFile>

#include <optional>
#include <utility>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace Editglob {

namespace {

// The working files of a program folder belong to one running editor. The
// system holds a lock on temp/~Editor.lock for it: the lock ends with its
// process, whatever ends it, and no copy of the file carries it, so neither
// a copied folder nor a process number used again by another program keeps a
// folder shut. The file's text names the editor for the message another one
// shows: its process, its machine and since when.
struct FolderLock
{
    QString path;
#ifdef Q_OS_UNIX
    int fd = -1;
#endif
    bool named = false; // the file's text names this editor

    // Still the lock on the file that `lockPath` names.
    bool holds(const QString &lockPath) const
    {
#ifdef Q_OS_UNIX
        return fd >= 0 && isFileAt(fd, lockPath);
#else
        Q_UNUSED(lockPath);
        return false;
#endif
    }

    void release()
    {
#ifdef Q_OS_UNIX
        if (fd >= 0) {
            // Only the file this editor named goes: a lock file that only
            // looked stale is left for the editor it names.
            if (named && isFileAt(fd, path))
                ::unlink(QFile::encodeName(path).constData());
            ::close(fd);
        }
        fd = -1;
#endif
        named = false;
    }
    ~FolderLock() { release(); }

#ifdef Q_OS_UNIX
    static bool isFileAt(int handle, const QString &name)
    {
        struct stat open {};
        struct stat there {};
        return ::fstat(handle, &open) == 0 && ::stat(QFile::encodeName(name).constData(), &there) == 0
               && open.st_dev == there.st_dev && open.st_ino == there.st_ino;
    }
#endif
};

FolderLock &folderLock()
{
    static FolderLock held;
    return held;
}

// Lost and not taken back: another editor held the folder then.
bool folderLockLost = false;

SystemLockHook &systemLockHook()
{
    static SystemLockHook hook;
    return hook;
}

// What a lock file says of the editor that wrote it.
struct LockText
{
    qint64 pid = 0;
    QString host;
    QDateTime since;
};

#ifdef Q_OS_UNIX
// Lines: process number, program, machine, since when (UTC, ISO 8601). A
// lock of an older editor holds something else on its fourth line: its
// time is then the file's.
LockText ReadLockText(int fd, const QString &path)
{
    LockText text;
    char buffer[1024];
    const ssize_t got = ::pread(fd, buffer, sizeof buffer, 0);
    if (got <= 0)
        return text;
    const QList<QByteArray> lines = QByteArray(buffer, got).split('\n');
    text.pid = lines.value(0).trimmed().toLongLong();
    text.host = QString::fromUtf8(lines.value(2).trimmed());
    text.since = QDateTime::fromString(QString::fromLatin1(lines.value(3).trimmed()), Qt::ISODate);
    if (!text.since.isValid())
        text.since = QFileInfo(path).lastModified();
    return text;
}

void WriteLockText(int fd)
{
    const QByteArray text = QByteArray::number(QCoreApplication::applicationPid()) + "\r\n"
                            + QCoreApplication::applicationName().toUtf8() + "\r\n"
                            + QSysInfo::machineHostName().toUtf8() + "\r\n"
                            + QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toLatin1() + "\r\n";
    // The text only informs: a lock whose text could not be written still holds.
    if (::ftruncate(fd, 0) == 0) {
        const ssize_t written = ::pwrite(fd, text.constData(), size_t(text.size()), 0);
        Q_UNUSED(written);
    }
}

QString EditorNamed(const LockText &text)
{
    QString editor = text.pid > 0 ? QStringLiteral("process ") + QString::number(text.pid)
                                  : QStringLiteral("just started");
    if (!text.host.isEmpty() && text.host != QSysInfo::machineHostName())
        editor += QStringLiteral(" on ") + text.host;
    return editor;
}

// Why a lock that may be a running editor's could be had all the same.
enum class UnseenLock { OtherMachine, NoLocks, OtherPath };

QString StartAnywayText(const QString &path, const LockText &text, UnseenLock why)
{
    const bool elsewhere = why == UnseenLock::OtherMachine;
    QString unseen;
    switch (why) {
    case UnseenLock::OtherMachine:
        unseen = QStringLiteral("The lock of another machine cannot be seen from here, so whether that editor still "
                                "runs is not known.");
        break;
    case UnseenLock::NoLocks:
        unseen = QStringLiteral("This disk keeps no locks, so whether that editor still runs is not known.");
        break;
    case UnseenLock::OtherPath:
        unseen = QStringLiteral("That process still runs, but its lock cannot be seen through this path to the "
                                "folder (a share mounted twice), and its own folder cannot be compared with this "
                                "one, so whether that editor works here is not known.");
        break;
    }
    return QStringLiteral("The working files in this folder may belong to another Quorvale editor.\nThe lock file ")
           + path + QStringLiteral(" names process ") + QString::number(text.pid) + QStringLiteral(" on ")
           + (elsewhere ? text.host : QSysInfo::machineHostName()) + QStringLiteral(", which has worked here since ")
           + text.since.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral(". ") + unseen
           + QStringLiteral("\nIf it still works here, this editor would clear or write the project it edits.\n\n"
                            "Start anyway? Yes starts this editor and takes the folder over; No quits.");
}

// Where the running process `pid` of this machine, named by a lock this
// editor could take, works.
enum class LiveEditor { NotHere, ThisFolder, Unknown };

// A folder reached by two paths whose system locks do not meet (a share
// mounted twice) lets a second editor take the lock of one that runs. The
// process named is looked at: an editor holds its folder's lock file open;
// where that file is reachable from here, its folder is asked whether it
// shows a file this start makes in its own working folder. A process that
// holds no lock file is not an editor (its number was used again), and an
// editor whose folder does not show the file works in a copy.
LiveEditor EditorOfThisFolder(qint64 pid, const QString &tempDir)
{
    const QByteArray fds = "/proc/" + QByteArray::number(pid) + "/fd";
    DIR *dir = ::opendir(fds.constData());
    if (!dir)
        return errno == ENOENT ? LiveEditor::NotHere : LiveEditor::Unknown;
    std::optional<QTemporaryFile> probe;
    LiveEditor found = LiveEditor::NotHere;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray link = fds + '/' + entry->d_name;
        char target[4096];
        const ssize_t length = ::readlink(link.constData(), target, sizeof target - 1);
        if (length <= 0)
            continue;
        const QString lockFile = QFile::decodeName(QByteArray(target, length));
        struct stat held {};
        if (QFileInfo(lockFile).fileName() != QLatin1String("~Editor.lock") || ::stat(link.constData(), &held) != 0
            || held.st_nlink == 0)
            continue; // no lock file, or one removed: it keeps no folder
        struct stat there {};
        if (::stat(QFile::encodeName(lockFile).constData(), &there) != 0 || there.st_dev != held.st_dev
            || there.st_ino != held.st_ino) {
            found = LiveEditor::Unknown; // its path leads elsewhere from here
            continue;
        }
        if (!probe) {
            probe.emplace(WorkingFolder::ProbeFileTemplate(tempDir));
            if (!probe->open())
                probe.reset();
        }
        const QString probeName = probe ? QFileInfo(probe->fileName()).fileName() : QString();
        if (probeName.isEmpty() || !QFileInfo(probe->fileName()).exists()) {
            found = LiveEditor::Unknown;
            continue;
        }
        if (QFileInfo::exists(QFileInfo(lockFile).path() + QLatin1Char('/') + probeName)) {
            found = LiveEditor::ThisFolder;
            break;
        }
    }
    ::closedir(dir);
    return found;
}
#endif

// Claims the working folder `tempDir`; false, naming the editor that holds
// it, when another one does, or when the user would rather not start beside
// one that may.
bool ClaimWorkingFolder(const QString &tempDir, QString *otherEditor, const StartAnywayQuestion &startAnyway)
{
    FolderLock &held = folderLock();
    const QString path = tempDir + QStringLiteral("~Editor.lock");
    if (held.holds(path))
        return true;
    held.release();
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path);
    // A lock file that its editor removed between the open and the lock is
    // no lock of this folder's: taken again.
    for (int attempt = 0; attempt < 8; ++attempt) {
        int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        const bool writable = fd >= 0;
        if (!writable)
            fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return true; // a folder that takes no lock file: the lock cannot be kept, the work goes on as before
        const SystemLockHook &hook = systemLockHook();
        const bool locked = hook ? hook(fd) : ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        const int why = hook && !locked ? EWOULDBLOCK : errno;
        if (locked && !FolderLock::isFileAt(fd, path)) {
            ::close(fd);
            continue;
        }
        const LockText text = ReadLockText(fd, path);
        if (!locked && why == EWOULDBLOCK) {
            ::close(fd);
            if (otherEditor)
                *otherEditor = EditorNamed(text);
            return false;
        }
        // Whether the editor named still works here is known for one whose
        // process has ended, and for one of this machine whose lock file,
        // held open, shows where it works; the system lock alone cannot tell
        // where one folder is reached by two paths.
        const bool elsewhere = !text.host.isEmpty() && text.host != QSysInfo::machineHostName();
        const bool runs = text.pid > 0 && (::kill(pid_t(text.pid), 0) == 0 || errno != ESRCH);
        const LiveEditor live = locked && !elsewhere && runs && text.pid != QCoreApplication::applicationPid()
                                    ? EditorOfThisFolder(text.pid, tempDir)
                                    : LiveEditor::NotHere;
        if (live == LiveEditor::ThisFolder) {
            ::close(fd);
            if (otherEditor)
                *otherEditor = EditorNamed(text);
            return false;
        }
        const bool unknown = text.pid > 0 && (elsewhere || (!locked && runs) || live == LiveEditor::Unknown);
        if (!writable) {
            // Another user's stale lock file gives way to one of this
            // editor's. A folder that takes no new file is one this editor
            // cannot write its working files to either: nothing to keep
            // another editor from.
            const bool replaced = locked && !unknown && ::unlink(name.constData()) == 0;
            ::close(fd);
            if (replaced)
                continue;
            return true;
        }
        const UnseenLock unseen = elsewhere ? UnseenLock::OtherMachine
                                  : locked  ? UnseenLock::OtherPath
                                            : UnseenLock::NoLocks;
        if (unknown && !(startAnyway && startAnyway(StartAnywayText(path, text, unseen)))) {
            ::close(fd);
            if (otherEditor)
                *otherEditor = EditorNamed(text);
            return false;
        }
        held.path = path;
        held.fd = fd;
        WriteLockText(fd);
        held.named = true;
        return true;
    }
    return true;
#else
    Q_UNUSED(otherEditor);
    Q_UNUSED(startAnyway);
    return true;
#endif
}

} // namespace

void ResetProgramState() { Program = ProgramState(); }

bool InitProjectState(const QString &currentDir, QString *otherEditor, const StartAnywayQuestion &startAnyway)
{
    ResetProgramState();
    EditorTitle = QStringLiteral("Quorvale Editor 2001");
    SetFileName(UntitledName);

    TempDir = currentDir + DirSep + QStringLiteral("temp") + DirSep;
    AppDir = currentDir + DirSep;
    LastDir = AppDir;

    LocalLandUseFile = AppDir + QStringLiteral("Local_Land_Use_Data.txt");
    LocalSoilFile = AppDir + QStringLiteral("Local_Soil_HSG.txt");
    HelpListFile = AppDir + QStringLiteral("QuorvaleHelp.lst");

    static const char *const names[] = {
        "~Alter.tmp", "~Unit_Hyd.tmp", "~DurInc.tmp", "~Global.tmp", "~InpHyd.tmp", "~RainDist.tmp",
        "~Xsect.tmp", "~Reach.tmp", "~Storm.tmp", "~Struct.tmp", "~SubArea.tmp", "~TimeA.tmp",
        "~QV31id.tmp", "~Verif.tmp", "~CurveNum.tmp", "~filename.tmp"};
    for (int i = 1; i <= 16; ++i)
        TmpFile[i] = TempDir + QString::fromLatin1(names[i - 1]);

    if (!QDir(TempDir).exists() && !QDir().mkdir(TempDir))
        return false;
    folderLockLost = false;
    if (!ClaimWorkingFolder(TempDir, otherEditor, startAnyway))
        return false;
    // Only once the folder is this editor's: another one's writes may be under way.
    WorkingFolder::RemoveCutWrites();
    SafeReplace::SettleAfterKill();
    EarlierFile::SettleAfterKill();
    WorkingFolder::NoteWorkingFiles();
    return true;
}

SystemLockHook SetSystemLockHook(SystemLockHook hook)
{
    return std::exchange(systemLockHook(), std::move(hook));
}

bool WorkingFolderLost()
{
    const FolderLock &held = folderLock();
    return folderLockLost || (held.named && !held.holds(held.path));
}

QString WorkingFolderLostReason()
{
    return QStringLiteral("the working folder ") + TempDir
           + QStringLiteral(" was removed while this editor ran, and the working files there now may be another "
                            "editor's project.");
}

bool TakeBackWorkingFolder(QString *otherEditor)
{
    if (!WorkingFolderLost())
        return true;
    if (!QDir(TempDir).exists())
        QDir().mkdir(TempDir);
    folderLockLost = !ClaimWorkingFolder(TempDir, otherEditor, {});
    return !folderLockLost;
}

void SetFileName(const QString &name)
{
    FileName = name;
    OutFileName = name == UntitledName ? QString()
                                       : Run_Save_Open::StripExtension(name) + QStringLiteral("out");
}

bool IsUntitled() { return FileName == UntitledName; }

} // namespace Editglob
