#include "core/logic/WorkingFolder.h"
#include "core/logic/Editglob.h"
#include "core/logic/SafeReplace.h"
#include "core/logic/TextFile.h"

#include <QCoreApplication>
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

// The program's own files that a kill may leave carry the process number
// of their editor: a new file that was to replace a file of the working
// folder (named as every save of the program names it), a probe of the
// folder's lock, and a comparison folder. A name without it may be the
// user's, and is left.
const QString ProbePrefix = QStringLiteral("~Probe-");

void RemoveCutWrites()
{
    static const QRegularExpression probe(QStringLiteral("^") + QRegularExpression::escape(ProbePrefix)
                                          + QStringLiteral("([0-9]+)-[A-Za-z]{6}\\.tmp$"));
    SafeReplace::RemoveLeftovers(TempDir);
    const QDir temp(TempDir);
    const QStringList probes{ProbePrefix + QLatin1Char('*')};
    for (const QFileInfo &info : temp.entryInfoList(probes, QDir::Files | QDir::Hidden | QDir::System)) {
        const QRegularExpressionMatch probed = probe.match(info.fileName());
        if (!info.isSymLink() && probed.hasMatch() && !ProcessRuns(probed.captured(1).toLongLong()))
            TextFile::removeFile(info.filePath());
    }

    // QTemporaryDir makes a folder that only its owner may enter; one that
    // others may is not one of these, whatever its name.
    static const QRegularExpression comparison(QStringLiteral("^") + QRegularExpression::escape(ComparisonPrefix)
                                               + QStringLiteral("([0-9]+)-[A-Za-z]{6}$"));
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                            | QFileDevice::ReadOther | QFileDevice::WriteOther
                                            | QFileDevice::ExeOther;
    const QDir system(QDir::tempPath());
    for (const QFileInfo &info : system.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QRegularExpressionMatch match = comparison.match(info.fileName());
        if (match.hasMatch() && !info.isSymLink() && OwnFolder(info) && !(info.permissions() & others)
            && !ProcessRuns(match.captured(1).toLongLong()))
            RemoveComparisonFolder(info.filePath());
    }
}

QString ComparisonFolderTemplate()
{
    return QDir::tempPath() + QLatin1Char('/') + ComparisonPrefix + QString::number(QCoreApplication::applicationPid())
           + QStringLiteral("-XXXXXX");
}

QString ProbeFileTemplate(const QString &folder)
{
    return folder + ProbePrefix + QString::number(QCoreApplication::applicationPid()) + QStringLiteral("-XXXXXX.tmp");
}

} // namespace WorkingFolder
