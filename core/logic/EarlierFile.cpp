#include "core/logic/EarlierFile.h"
#include "core/logic/Dialogs.h"
#include "core/logic/Editglob.h"
#include "core/logic/SafeReplace.h"
#include "core/logic/TextFile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/sysmacros.h>
#endif

namespace {

EarlierFile::TimesHook &timesHook()
{
    static EarlierFile::TimesHook hook;
    return hook;
}

constexpr qint64 Block = qint64(1) << 20;

// Empty when the file cannot be read whole.
QByteArray digestOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    return hash.addData(&file) && file.error() == QFileDevice::NoError ? hash.result() : QByteArray();
}

bool sameBytes(const QString &a, const QString &b)
{
    QFile first(a), second(b);
    if (!first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly) || first.size() != second.size())
        return false;
    for (;;) {
        const QByteArray x = first.read(Block), y = second.read(Block);
        if (x != y || first.error() != QFileDevice::NoError || second.error() != QFileDevice::NoError)
            return false;
        if (x.isEmpty())
            return true;
    }
}

// Copies what is left of `in` to `out` and closes `out`; false when a read or
// a write failed.
bool copyBytes(QFile &in, QFile &out)
{
    bool ok = true;
    while (ok) {
        const QByteArray bytes = in.read(Block);
        ok = in.error() == QFileDevice::NoError && out.write(bytes) == bytes.size();
        if (bytes.isEmpty())
            break;
    }
    ok = ok && out.flush();
    out.close();
    return ok && out.error() == QFileDevice::NoError;
}

// Copies the bytes of `from` to `to`, a name that must be new; false (and
// nothing left under `to`) when that could not be done whole.
bool copyToNew(const QString &from, const QString &to)
{
    QFile in(from), out(to);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    // Readable by no one the file itself keeps out.
    const bool ok = out.setPermissions(in.permissions()) && copyBytes(in, out);
    if (!ok)
        out.remove();
    return ok;
}

// Writes the bytes of `from` into the file `to` stands for, which keeps its
// mode, owner and links.
bool writeInto(const QString &from, const QString &to)
{
    QFile in(from), out(to);
    return in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly | QIODevice::Truncate) && copyBytes(in, out);
}

FileSnapshot snapshotOf(const QString &path, bool withDigest)
{
    FileSnapshot taken;
#if defined(Q_OS_LINUX) && defined(AT_STATX_FORCE_SYNC)
    // A share (a FUSE or network file system) is asked, not its cache: the
    // cache may hold a change time it guessed, and the next answer from the
    // server would then tell a write that never was.
    struct statx sx {};
    constexpr unsigned int wanted = STATX_SIZE | STATX_MTIME | STATX_CTIME | STATX_INO;
    if (::statx(AT_FDCWD, QFile::encodeName(path).constData(), AT_STATX_FORCE_SYNC, wanted, &sx) == 0
        && (sx.stx_mask & wanted) == wanted) {
        taken.device = quint64(makedev(sx.stx_dev_major, sx.stx_dev_minor));
        taken.inode = quint64(sx.stx_ino);
        taken.size = qint64(sx.stx_size);
        taken.modified = qint64(sx.stx_mtime.tv_sec) * 1000000000 + qint64(sx.stx_mtime.tv_nsec);
        taken.statusChanged = qint64(sx.stx_ctime.tv_sec) * 1000000000 + qint64(sx.stx_ctime.tv_nsec);
        taken.exists = true;
    }
#endif
#ifdef Q_OS_UNIX
    if (!taken.exists) {
        struct stat st {};
        if (::stat(QFile::encodeName(path).constData(), &st) != 0)
            return taken;
        taken.device = quint64(st.st_dev);
        taken.inode = quint64(st.st_ino);
        taken.size = qint64(st.st_size);
        taken.modified = qint64(st.st_mtim.tv_sec) * 1000000000 + qint64(st.st_mtim.tv_nsec);
        taken.statusChanged = qint64(st.st_ctim.tv_sec) * 1000000000 + qint64(st.st_ctim.tv_nsec);
    }
#else
    const QFileInfo info(path);
    if (!info.exists())
        return taken;
    taken.size = info.size();
    taken.modified = info.lastModified().toMSecsSinceEpoch() * 1000000;
    taken.statusChanged = info.metadataChangeTime().toMSecsSinceEpoch() * 1000000;
#endif
    taken.exists = true;
    if (timesHook())
        timesHook()(path, taken.modified, taken.statusChanged);
    if (withDigest && taken.coarseTimes())
        taken.digest = digestOf(path);
    return taken;
}

} // namespace

FileSnapshot FileSnapshot::of(const QString &path, bool withDigest) { return snapshotOf(path, withDigest); }

bool FileSnapshot::coarseTimes() const { return modified % 1000000 == 0; }

bool FileSnapshot::sameAs(const FileSnapshot &earlier) const
{
    return exists == earlier.exists
           && (!exists
               || (device == earlier.device && inode == earlier.inode && size == earlier.size
                   && modified == earlier.modified && statusChanged == earlier.statusChanged));
}

EarlierFile::TimesHook EarlierFile::setTimesHook(TimesHook hook)
{
    TimesHook previous = std::move(timesHook());
    timesHook() = std::move(hook);
    return previous;
}

QString EarlierFile::RecordPath()
{
    return Editglob::TempDir.isEmpty() ? QString() : Editglob::TempDir + QStringLiteral("~earlier.tmp");
}

EarlierFile::EarlierFile(const QString &path, Keep keep) : path_(path), before_(FileSnapshot::of(path))
{
    // The disk's own clock, not this machine's (a share's differs): a write
    // after this takes a time no earlier than this new file's.
    if (before_.exists && before_.coarseTimes()) {
        // Named as the program's own new files are, so that one a kill
        // leaves is removed at the next start.
        const QFileInfo info(path);
        const QString clock = SafeReplace::NewOwnFile(info.absolutePath(), info.fileName());
        if (!clock.isEmpty()) {
            folderClock_ = FileSnapshot::of(clock, false).modified;
            QFile::remove(clock);
        }
    }
    if (keep != Keep::Copy || !before_.exists || !QFileInfo(path).isFile())
        return;
    // Never over another file: a copy left by an editor that was killed
    // during a run may still hold someone's only copy.
    for (int n = 1; n < 100; ++n) {
        const QString copy = path + QStringLiteral(".earlier") + (n > 1 ? QString::number(n) : QString());
        if (QFileInfo(copy).exists() || QFileInfo(copy).isSymLink())
            continue;
        // Recorded first: a kill right after the copy is made still leaves its record.
        const QString record = RecordPath();
        const bool recorded = !record.isEmpty()
                              && TextFile::writeBytes(record, QFile::encodeName(path) + "\r\n" + QFile::encodeName(copy)
                                                                  + "\r\n", TextFile::LineWriter::Atomic);
        if (copyToNew(path, copy))
            copy_ = copy;
        else if (recorded)
            QFile::remove(record);
        return;
    }
}

EarlierFile::~EarlierFile()
{
    // Where the run left nothing, the earlier bytes take the name again.
    if (!keepCopy_ && !copy_.isEmpty() && !QFileInfo::exists(path_))
        putBack();
    if (!keepCopy_)
        forgetCopy();
}

void EarlierFile::forgetCopy()
{
    if (copy_.isEmpty() || !QFile::remove(copy_))
        return;
    copy_.clear();
    if (const QString record = RecordPath(); !record.isEmpty())
        QFile::remove(record);
}

EarlierFile::Change EarlierFile::change() const
{
    const FileSnapshot now = FileSnapshot::of(path_, false);
    if (!now.exists)
        return Change::Untouched;
    if (!before_.exists || !now.sameAs(before_))
        return Change::Written;
    // Any write moves a time the disk keeps to the nanosecond.
    if (!before_.coarseTimes())
        return Change::Untouched;
    // Older than anything written since the run began: a write would have moved it.
    if (folderClock_ > before_.modified)
        return Change::Untouched;
    const QByteArray digest = digestOf(path_);
    return !digest.isEmpty() && !before_.digest.isEmpty() && digest != before_.digest ? Change::Written
                                                                                       : Change::Unchanged;
}

bool EarlierFile::written() const { return change() != Change::Untouched; }

bool EarlierFile::unchanged() const { return change() == Change::Unchanged; }

bool EarlierFile::putBack()
{
    if (!before_.exists || copy_.isEmpty())
        return false;
    const QFileInfo info(path_);
    const bool there = info.exists();
    if (there && change() != Change::Written) {
        forgetCopy();
        return true;
    }
    // Gone: the copy takes its name, as it holds the file's only bytes.
    const bool back = !there && !info.isSymLink() ? QFile::rename(copy_, path_) : writeInto(copy_, path_);
    if (!back) {
        keepCopy_ = true;
        return false;
    }
    if (QFileInfo::exists(copy_))
        forgetCopy();
    else if (const QString record = RecordPath(); !record.isEmpty())
        QFile::remove(record);
    copy_.clear();
    return true;
}

void EarlierFile::SettleAfterKill()
{
    const QString record = RecordPath();
    QFile file(record);
    if (record.isEmpty() || !file.open(QIODevice::ReadOnly))
        return;
    const QList<QByteArray> names = file.readAll().split('\n');
    file.close();
    const auto name = [&names](int i) {
        return names.size() > i ? QFile::decodeName(names.at(i).trimmed()) : QString();
    };
    const QString path = name(0), copy = name(1);
    const QFileInfo target(path);
    if (!path.isEmpty() && !copy.isEmpty() && QFileInfo(copy).isFile()) {
        // Nothing came in its place: it takes its name again, as the command
        // would have done.
        if (!(target.exists() || target.isSymLink()) && QFile::rename(copy, path)) {
            QFile::remove(record);
            return;
        }
        // The file holds what it held: the copy keeps nothing of its own.
        if (sameBytes(path, copy) && QFile::remove(copy)) {
            QFile::remove(record);
            return;
        }
        Dialogs::message(QStringLiteral("The editor ended while a program was writing ") + path
                             + QStringLiteral(".\nWhat the file held before is kept as ") + copy
                             + QStringLiteral(": ") + path
                             + QStringLiteral(" holds what the program wrote, which may be incomplete."),
                         Dialogs::Buttons::OK, Dialogs::Icon::Exclamation);
    }
    QFile::remove(record);
}
