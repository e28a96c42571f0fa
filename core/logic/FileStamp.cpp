#include "core/logic/FileStamp.h"
#include "core/logic/Dialogs.h"
#include "core/logic/Editglob.h"
#include "core/logic/FileNames.h"
#include "core/logic/TextFile.h"
#include "core/logic/Xxh64.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/sysmacros.h>
#endif

using namespace Editglob;

namespace Run_Save_Open {

namespace {

// The digest function, named in the kept stamp: a stamp kept by an older
// build named another one, whose digests cannot be compared with these.
const QByteArray DigestKind = QByteArrayLiteral("xxh64");
constexpr qsizetype DigestLength = 16;

MetadataHook &metadataHook()
{
    static MetadataHook hook;
    return hook;
}

// A digest of the contents, the same for the same bytes in every process, and
// the number of bytes it covers; empty when the file cannot be read whole. It
// reads to the end of the open file, whatever size the file system answered
// before: a share's cache may hold an older one.
QByteArray ContentDigest(const QString &path, qint64 *length = nullptr)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    Xxh64 digest;
    QByteArray block(qsizetype(1) << 20, Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        const qint64 n = file.read(block.data(), block.size());
        if (n < 0)
            return QByteArray();
        if (n == 0)
            break;
        digest.add(QByteArrayView(block.constData(), n));
        total += n;
    }
    if (length)
        *length = total;
    return digest.hex();
}

void KeepStamp(const FileStamp &stamp)
{
    if (TempDir.isEmpty())
        return;
    const QString path = KeptStampPath();
    if (stamp.isNull()) {
        TextFile::removeFile(path);
        return;
    }
    // Without a kept stamp, ReOpen writes the file as before. One that cannot
    // be written is removed, so that no stamp of an older read stands for
    // this one.
    const QByteArray bytes = StampBytes(stamp);
    if (!TextFile::holdsBytes(path, bytes) && !TextFile::writeBytes(path, bytes, TextFile::LineWriter::Truncate))
        TextFile::removeFile(path);
}

FileStamp KeptStampOf(const QString &name)
{
    const std::optional<QByteArray> bytes = TextFile::readAllBytes(KeptStampPath());
    if (!bytes)
        return FileStamp();
    FileStamp kept = StampFromBytes(*bytes);
    return kept.path == name ? kept : FileStamp();
}

bool SameFileMetadata(const FileStamp &a, const FileStamp &b)
{
    return a.size == b.size && a.modified == b.modified && a.device == b.device && a.inode == b.inode;
}

#ifdef Q_OS_UNIX
constexpr qint64 Nanoseconds = 1000000000;

// What the system says of the file; false when it is not there.
bool SystemMetadata(const QByteArray &name, FileStamp &stamp)
{
#if defined(Q_OS_LINUX) && defined(AT_STATX_FORCE_SYNC)
    // A network file system (NFS, a FUSE share such as sshfs) asks its server
    // instead of answering from its cache; a system without statx, or a file
    // system that refuses the request, is asked by stat.
    struct statx sx {};
    constexpr unsigned int wanted = STATX_SIZE | STATX_MTIME | STATX_CTIME | STATX_INO;
    if (::statx(AT_FDCWD, name.constData(), AT_STATX_FORCE_SYNC, wanted, &sx) == 0 && (sx.stx_mask & wanted) == wanted) {
        stamp.size = qint64(sx.stx_size);
        stamp.modified = qint64(sx.stx_mtime.tv_sec) * Nanoseconds + qint64(sx.stx_mtime.tv_nsec);
        stamp.device = quint64(makedev(sx.stx_dev_major, sx.stx_dev_minor));
        stamp.inode = quint64(sx.stx_ino);
        stamp.statusChanged = qint64(sx.stx_ctime.tv_sec) * Nanoseconds + qint64(sx.stx_ctime.tv_nsec);
        return true;
    }
#endif
    struct stat st {};
    if (::stat(name.constData(), &st) != 0)
        return false;
    stamp.size = qint64(st.st_size);
    stamp.modified = qint64(st.st_mtim.tv_sec) * Nanoseconds + qint64(st.st_mtim.tv_nsec);
    stamp.device = quint64(st.st_dev);
    stamp.inode = quint64(st.st_ino);
    stamp.statusChanged = qint64(st.st_ctim.tv_sec) * Nanoseconds + qint64(st.st_ctim.tv_nsec);
    return true;
}
#endif

// The stamp of `path` without its digest.
FileStamp StampWithoutDigest(const QString &path)
{
    FileStamp stamp;
    stamp.path = path;
    if (path.isEmpty())
        return stamp;
#ifdef Q_OS_UNIX
    stamp.exists = SystemMetadata(QFile::encodeName(path), stamp);
#else
    const QFileInfo info(path);
    stamp.exists = info.exists();
    if (stamp.exists) {
        stamp.size = info.size();
        stamp.modified = info.lastModified().toMSecsSinceEpoch() * 1000000;
    }
#endif
    if (const MetadataHook &hook = metadataHook())
        stamp = hook(stamp);
    return stamp;
}

} // namespace

QString KeptStampPath() { return TempDir + QStringLiteral("~filestamp.tmp"); }

MetadataHook setMetadataHook(MetadataHook hook)
{
    MetadataHook previous = std::move(metadataHook());
    metadataHook() = std::move(hook);
    return previous;
}

FileStamp StampFile(const QString &path)
{
    FileStamp stamp = StampWithoutDigest(path);
    qint64 length = 0;
    if (stamp.exists)
        stamp.digest = ContentDigest(path, &length);
    // The bytes read are what the file is: a share's cache may have answered
    // an older size.
    if (!stamp.digest.isEmpty())
        stamp.size = length;
    return stamp;
}

bool ChangedSince(const FileStamp &stamp)
{
    if (stamp.isNull())
        return false;
    const FileStamp now = StampWithoutDigest(stamp.path);
    if (!now.exists)
        return false;
    if (!stamp.exists)
        return true;
    // Rewritten byte for byte as it was (a checkout, a sync), it holds no
    // work to lose. Without a digest, any other time, size or file is a change.
    if (stamp.digest.isEmpty())
        return !SameFileMetadata(stamp, now);
    // The same file with the same size and times, on a disk that keeps times
    // finer than a second, has not been written since: only a write within
    // one tick of the system's clock after the stamp could hide, a race no
    // check wins. Read again on a disk of whole seconds (2 s on FAT).
    if (SameFileMetadata(stamp, now) && stamp.statusChanged != 0 && now.statusChanged == stamp.statusChanged
        && stamp.modified % 1000000000 != 0)
        return false;
    // Not judged by the size the system answers: a share's cache may hold an
    // older one, and the bytes to the end of the file are what it is now.
    return ContentDigest(stamp.path) != stamp.digest;
}

QByteArray StampBytes(const FileStamp &stamp)
{
    QByteArrayList lines{"Quorvale file stamp 1",
                         QFile::encodeName(stamp.path).toHex(),
                         stamp.exists ? "1" : "0",
                         QByteArray::number(stamp.size),
                         QByteArray::number(stamp.modified),
                         QByteArray::number(stamp.device),
                         QByteArray::number(stamp.inode),
                         stamp.digest.isEmpty() ? QByteArray("-") : DigestKind + ' ' + stamp.digest};
    return lines.join("\r\n") + "\r\n";
}

FileStamp StampFromBytes(const QByteArray &bytes)
{
    // Exactly as StampBytes writes it: eight lines, each ended by CR LF.
    QByteArrayList fields = bytes.split('\n');
    if (fields.size() != 9 || !fields.last().isEmpty())
        return FileStamp();
    fields.removeLast();
    for (QByteArray &field : fields) {
        if (!field.endsWith('\r'))
            return FileStamp();
        field.chop(1);
        if (field.contains('\r'))
            return FileStamp();
    }
    const auto only = [](const QByteArray &field, const char *allowed) {
        return !field.isEmpty() && std::all_of(field.begin(), field.end(), [allowed](char c) {
            return c != '\0' && std::strchr(allowed, c);
        });
    };
    const char *const digits = "0123456789";
    const char *const hex = "0123456789abcdef";
    const char *const name = "0123456789abcdefghijklmnopqrstuvwxyz";
    const auto number = [&only, digits](const QByteArray &field) {
        return only(field.startsWith('-') ? field.mid(1) : field, digits);
    };
    if (fields[0] != "Quorvale file stamp 1" || (fields[2] != "0" && fields[2] != "1") || !only(fields[1], hex)
        || fields[1].size() % 2 != 0 || !number(fields[3]) || !number(fields[4]) || !only(fields[5], digits)
        || !only(fields[6], digits))
        return FileStamp();
    bool size = false, modified = false, device = false, inode = false;
    FileStamp stamp;
    stamp.size = fields[3].toLongLong(&size);
    stamp.modified = fields[4].toLongLong(&modified);
    stamp.device = fields[5].toULongLong(&device);
    stamp.inode = fields[6].toULongLong(&inode);
    if (!size || !modified || !device || !inode)
        return FileStamp();
    stamp.path = QFile::decodeName(QByteArray::fromHex(fields[1]));
    stamp.exists = fields[2] == "1";
    if (fields[7] != "-") {
        const QByteArrayList digest = fields[7].split(' ');
        if (digest.size() != 2 || !only(digest[0], name) || !only(digest[1], hex))
            return FileStamp();
        // Another function's digest, as an older build kept, cannot be
        // compared with this one's: the stamp is compared without it.
        if (digest[0] == DigestKind && digest[1].size() == DigestLength)
            stamp.digest = digest[1];
    }
    return IsPlausibleFileName(stamp.path) ? stamp : FileStamp();
}

void StampProjectFile(const FileStamp &stamp)
{
    Program.ProjectStamp = stamp;
    KeepStamp(stamp);
}

void StampProjectFile() { StampProjectFile(IsUntitled() ? FileStamp() : StampFile(FileName)); }

void ForgetProjectStamp() { StampProjectFile(FileStamp()); }

void StampReopenedProject(const FileStamp &onDisk, bool workingFilesMatch)
{
    if (IsUntitled())
        ForgetProjectStamp();
    else if (workingFilesMatch)
        StampProjectFile(onDisk);
    else
        // Without a stamp of its own, the file is written as before: nothing
        // tells another program's change from the last session's own save.
        Program.ProjectStamp = KeptStampOf(FileName);
}

bool AgreedToReplaceChangedFile(const QString &target)
{
    const FileStamp &stamp = Program.ProjectStamp;
    if (stamp.isNull() || !SameFile(stamp.path, target) || !ChangedSince(stamp))
        return true;
    return Dialogs::message(target + QStringLiteral(" was changed by another program since it was opened. Replace it "
                                                    "with the project in the editor?"),
                            Dialogs::Buttons::YesNo, Dialogs::Icon::Exclamation, QStringLiteral("Quorvale System"),
                            Dialogs::Answer::No)
           == Dialogs::Answer::Yes;
}

bool AgreedToRunChangedFile()
{
    const FileStamp &stamp = Program.ProjectStamp;
    if (stamp.isNull() || IsUntitled() || !SameFile(stamp.path, FileName) || !ChangedSince(stamp))
        return true;
    return Dialogs::message(FileName + QStringLiteral(" was changed by another program since it was opened. The run "
                                                      "would read the file as it is now, not the project in the "
                                                      "editor.\nRun the file as it is now?"),
                            Dialogs::Buttons::YesNo, Dialogs::Icon::Exclamation, QStringLiteral("Quorvale System"),
                            Dialogs::Answer::No)
           == Dialogs::Answer::Yes;
}

bool AgreedToReplaceChangedLocalFile(const FileStamp &stamp, const QString &fileNoun, const QString &records,
                                     const QString &title)
{
    if (!ChangedSince(stamp))
        return true;
    return Dialogs::message(QStringLiteral("The ") + fileNoun + QLatin1Char(' ') + stamp.path
                                + QStringLiteral(" was changed by another program since this window read it. Replace "
                                                 "it with the ")
                                + records + QStringLiteral(" in this window?\nNo writes nothing: your changes stay "
                                                           "in this window."),
                            Dialogs::Buttons::YesNo, Dialogs::Icon::Exclamation, title, Dialogs::Answer::No)
           == Dialogs::Answer::Yes;
}

} // namespace Run_Save_Open
