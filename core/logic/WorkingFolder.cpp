#include "core/logic/WorkingFolder.h"
#include "core/logic/EarlierFile.h"
#include "core/logic/Editglob.h"
#include "core/logic/FileStamp.h"
#include "core/logic/TextFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <optional>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <unistd.h>
#endif

namespace WorkingFolder {

namespace {

using namespace Editglob;

const QString ComparisonPrefix = QStringLiteral("Quorvale-");
const QString ComparisonFile = QStringLiteral("joined.inp");

// The section slot of a working file's path, 0 for any other file.
int SectionSlot(const QString &path)
{
    for (int i = 1; i <= SectionCount; ++i)
        if (TmpFile[i] == path)
            return i;
    return 0;
}

using Held = std::array<bool, 16>;

const QByteArray HeldHeader = QByteArrayLiteral("Quorvale working files that held data 1");

// The record: its header, then the name of each section working file that
// held data, in their order, each line ended by CR LF.
QByteArray HeldBytes(const Held &held)
{
    QByteArray bytes = HeldHeader + "\r\n";
    for (int i = 1; i <= SectionCount; ++i)
        if (held[std::size_t(i)])
            bytes += QFile::encodeName(QFileInfo(TmpFile[i]).fileName()) + "\r\n";
    return bytes;
}

enum class Record { Missing, Read, Damaged };

// The record as the last session left it, taken only as HeldBytes writes it.
Record ReadHeld(Held &held)
{
    const QString path = HeldRecordPath();
    if (!QFileInfo::exists(path))
        return Record::Missing;
    const std::optional<QByteArray> bytes = TextFile::readAllBytes(path);
    if (!bytes || !bytes->startsWith(HeldHeader + "\r\n"))
        return Record::Damaged;
    Held read{};
    for (const QByteArray &line : bytes->mid(HeldHeader.size() + 2).split('\n')) {
        for (int i = 1; i <= SectionCount; ++i)
            if (line == QFile::encodeName(QFileInfo(TmpFile[i]).fileName()) + '\r')
                read[std::size_t(i)] = true;
    }
    // Whatever else it holds, or a line cut, makes it other bytes than its own.
    if (HeldBytes(read) != *bytes)
        return Record::Damaged;
    held = read;
    return Record::Read;
}

// Writes the record of what the editor holds now in place of the old one: a
// kill leaves the one or the other. One that cannot be written is removed,
// so that no older record names a file the editor emptied since; without a
// record, the files as they stand tell.
void KeepHeld()
{
    if (TempDir.isEmpty())
        return;
    const QString path = HeldRecordPath();
    // None held tells what no record tells: the folder is left as clean as
    // New leaves it.
    const Held &held = Program.WorkingFileHeld;
    if (std::none_of(held.begin(), held.end(), [](bool h) { return h; })
        && (!QFileInfo::exists(path) || TextFile::removeFile(path)))
        return;
    const QByteArray bytes = HeldBytes(held);
    if (TextFile::holdsBytes(path, bytes))
        return;
    // A name of its own, written again each time: a kill leaves nothing to clean up.
    const QString written = path + QStringLiteral(".new");
    if (TextFile::writeBytes(written, bytes, TextFile::LineWriter::Truncate)
        && std::rename(QFile::encodeName(written).constData(), QFile::encodeName(path).constData()) == 0)
        return;
    TextFile::removeFile(written);
    TextFile::removeFile(path);
}

void Note(int slot)
{
    bool &held = Program.WorkingFileHeld[std::size_t(slot)];
    const bool now = QFileInfo(TmpFile[slot]).size() > 0;
    if (held == now)
        return;
    held = now;
    KeepHeld();
}

void NoteChange(const QString &path)
{
    if (const int slot = SectionSlot(path))
        Note(slot);
}

// Whether a process of that number is running (one of another user counts).
bool ProcessRuns(qint64 pid)
{
#ifdef Q_OS_UNIX
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno != ESRCH);
#else
    Q_UNUSED(pid);
    return true; // cannot tell: kept
#endif
}

// Whether the folder belongs to the user this editor runs for.
bool OwnFolder(const QFileInfo &info)
{
#ifdef Q_OS_UNIX
    return info.ownerId() == uint(::getuid());
#else
    Q_UNUSED(info);
    return true;
#endif
}

// Removes a comparison folder that holds nothing but the joined file.
void RemoveComparisonFolder(const QString &path)
{
    QDir dir(path);
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    if (entries.size() > 1 || (entries.size() == 1 && entries.first() != ComparisonFile))
        return;
    if (!entries.isEmpty() && !QFileInfo(dir.filePath(ComparisonFile)).isFile())
        return;
    if (entries.isEmpty() || TextFile::removeFile(dir.filePath(ComparisonFile)))
        QDir().rmdir(path);
}

} // namespace

QString HeldRecordPath() { return TempDir + QStringLiteral("~held.tmp"); }

bool NoteWorkingFiles()
{
    // A file that holds data now and is missing from the record was written
    // just before a kill, before the record could follow it.
    Held kept{};
    const Record record = ReadHeld(kept);
    for (int i = 1; i <= SectionCount; ++i)
        Program.WorkingFileHeld[std::size_t(i)] = kept[std::size_t(i)] || QFileInfo(TmpFile[i]).size() > 0;
    // A damaged record stays until the editor writes a working file, so
    // that every ReOpen until then can say so.
    if (record != Record::Damaged)
        KeepHeld();
    TextFile::setChangeHook(NoteChange);
    return record != Record::Damaged;
}

void ForgetWorkingFiles()
{
    Program.WorkingFileHeld.fill(false);
    KeepHeld();
}

QStringList GoneWorkingFiles()
{
    const bool folderGone = !QFileInfo(TempDir).isDir();
    QStringList gone;
    for (int i = 1; i <= SectionCount; ++i)
        if (Program.WorkingFileHeld[std::size_t(i)] && (folderGone || QFileInfo(TmpFile[i]).size() == 0))
            gone << TmpFile[i];
    return gone;
}

QString OpeningFile() { return TempDir + QStringLiteral("~opening.tmp"); }

void RemoveCutWrites()
{
    // A save file is its file's name, a point and six letters or digits.
    static const QRegularExpression saveFile(QStringLiteral("^(.+)\\.[A-Za-z0-9]{6}$"));
    QStringList own;
    for (int i = 1; i <= FileNameSlot; ++i)
        own << QFileInfo(TmpFile[i]).fileName();
    for (const QString &path : {OpeningFile(), Run_Save_Open::KeptStampPath(), EarlierFile::RecordPath()})
        own << QFileInfo(path).fileName();
    const QDir temp(TempDir);
    for (const QFileInfo &info : temp.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QRegularExpressionMatch match = saveFile.match(info.fileName());
        if (match.hasMatch() && own.contains(match.captured(1)) && !info.isSymLink())
            TextFile::removeFile(info.filePath());
    }

    // Named with their editor's process number; an older editor named them
    // without one, and only one that stood untouched for long is surely not
    // in use (a comparison writes its file without a pause).
    static const QRegularExpression comparison(QStringLiteral("^Quorvale-(?:([0-9]+)-)?[A-Za-z0-9]{6}$"));
    const QDir system(QDir::tempPath());
    const QDateTime longAgo = QDateTime::currentDateTime().addSecs(-24 * 3600);
    for (const QFileInfo &info : system.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QRegularExpressionMatch match = comparison.match(info.fileName());
        if (!match.hasMatch() || info.isSymLink() || !OwnFolder(info))
            continue;
        const QString pid = match.captured(1);
        if (pid.isEmpty() ? info.lastModified() < longAgo
                              && QFileInfo(QDir(info.filePath()).filePath(ComparisonFile)).lastModified() < longAgo
                          : !ProcessRuns(pid.toLongLong()))
            RemoveComparisonFolder(info.filePath());
    }
}

QString ComparisonFolderTemplate()
{
    return QDir::tempPath() + QLatin1Char('/') + ComparisonPrefix + QString::number(QCoreApplication::applicationPid())
           + QStringLiteral("-XXXXXX");
}

} // namespace WorkingFolder
