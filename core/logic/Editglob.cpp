#include "core/logic/Editglob.h"
#include "core/logic/FileNames.h"
#include "core/logic/WorkingFolder.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>

#include <memory>
#include <vector>

namespace Editglob {

namespace {

// The working files of a program folder belong to one running editor: a lock
// file in the temp folder, held as long as this editor works there. The
// system tells whether the editor that made it is still running, so a lock
// left by one that was killed or crashed is taken over.
struct FolderLock
{
    QString path;
    std::unique_ptr<QLockFile> lock;

    // Unlocking removes the file: one whose folder was removed meanwhile is
    // only set aside, for the removal would find nothing and complain.
    void release()
    {
        if (lock && !QFileInfo::exists(path)) {
            static auto *gone = new std::vector<std::unique_ptr<QLockFile>>;
            gone->push_back(std::move(lock));
        }
        lock.reset();
    }
    ~FolderLock() { release(); }
};

FolderLock &folderLock()
{
    static FolderLock held;
    return held;
}

// Claims the working folder `tempDir`; false, naming the editor that holds
// it, when another one does.
bool ClaimWorkingFolder(const QString &tempDir, QString *otherEditor)
{
    FolderLock &held = folderLock();
    const QString path = tempDir + QStringLiteral("~Editor.lock");
    if (held.lock && held.path == path && QFileInfo::exists(path))
        return true;
    held.release();
    held.path = path;
    auto lock = std::make_unique<QLockFile>(path);
    // Held for the whole run: its age says nothing about its editor.
    lock->setStaleLockTime(0);
    bool locked = lock->tryLock(0);
    qint64 pid = 0;
    QString host;
    QString application;
    if (!locked && lock->error() == QLockFile::LockFailedError && !lock->getLockInfo(&pid, &host, &application)
        && QFileInfo(path).lastModified().secsTo(QDateTime::currentDateTime()) > 10) {
        // A lock that names no editor was cut short (a crash as it was made,
        // a power cut); one just made is still being written.
        lock->removeStaleLockFile();
        locked = lock->tryLock(0);
    }
    if (locked) {
        held.lock = std::move(lock);
        return true;
    }
    if (lock->error() != QLockFile::LockFailedError)
        return true; // a folder that takes no new file: the lock cannot be kept, the work goes on as before
    if (otherEditor) {
        *otherEditor = pid > 0 ? QStringLiteral("process ") + QString::number(pid) : QStringLiteral("just started");
        if (!host.isEmpty() && host != QSysInfo::machineHostName())
            *otherEditor += QStringLiteral(" on ") + host;
    }
    return false;
}

} // namespace

void ResetProgramState() { Program = ProgramState(); }

bool InitProjectState(const QString &currentDir, QString *otherEditor)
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
    if (!ClaimWorkingFolder(TempDir, otherEditor))
        return false;
    // Only once the folder is this editor's: another one's writes may be under way.
    WorkingFolder::RemoveCutWrites();
    WorkingFolder::NoteWorkingFiles();
    return true;
}

void SetFileName(const QString &name)
{
    FileName = name;
    OutFileName = name == UntitledName ? QString()
                                       : Run_Save_Open::StripExtension(name) + QStringLiteral("out");
}

bool IsUntitled() { return FileName == UntitledName; }

} // namespace Editglob
