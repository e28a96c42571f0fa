#include "core/logic/EarlierFile.h"
#include "core/logic/Dialogs.h"
#include "core/logic/Editglob.h"
#include "core/logic/TextFile.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#endif

namespace {

// Beyond any disk's time step (2 s on FAT) and a share's clock that is a
// little behind or ahead of this machine's.
constexpr qint64 RecentSeconds = 60;

// Sets the modification time of `path`. Its access time is given too, as it
// was: some disks (exFAT through FUSE) take a new time only when both are
// given, and pass over a call that leaves one as it is without a word.
bool setModified(const QString &path, qint64 seconds, qint64 nanoseconds)
{
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0)
        return false;
    const struct timespec times[2] = {st.st_atim, {time_t(seconds), long(nanoseconds)}};
    return ::utimensat(AT_FDCWD, name.constData(), times, 0) == 0;
#else
    QFile file(path);
    return file.open(QIODevice::ReadWrite)
           && file.setFileTime(QDateTime::fromMSecsSinceEpoch(seconds * 1000 + nanoseconds / 1000000),
                               QFileDevice::FileModificationTime);
#endif
}

} // namespace

QString EarlierFile::RecordPath()
{
    return Editglob::TempDir.isEmpty() ? QString() : Editglob::TempDir + QStringLiteral("~earlier.tmp");
}

EarlierFile::EarlierFile(const QString &path, Keep keep) : path_(path)
{
    const QFileInfo info(path);
    existed_ = info.exists();
    if (!existed_)
        return;
    size_ = info.size();
    modified_ = info.lastModified();
    if (keep == Keep::InPlace) {
        // A file last written well before now gets a time of its own from any
        // write by the run, on any disk: its time is left as it is, so that an
        // editor killed during the run leaves it no wrong time.
        if (modified_ < QDateTime::currentDateTimeUtc().addSecs(-RecentSeconds))
            return;
#ifdef Q_OS_UNIX
        // To the nanosecond, as the disk keeps it: a time put back a little
        // off makes the file look written to tools that compare times.
        struct stat st {};
        if (::stat(QFile::encodeName(path).constData(), &st) == 0) {
            originalSeconds_ = qint64(st.st_mtim.tv_sec);
            originalNanoseconds_ = qint64(st.st_mtim.tv_nsec);
        }
#endif
        const qint64 dayBack = modified_.addDays(-1).toMSecsSinceEpoch();
        if (info.isFile() && dayBack >= 0 && setModified(path, dayBack / 1000, dayBack % 1000 * 1000000)) {
            original_ = modified_;
            // As the disk keeps it, which may be coarser than what was set.
            modified_ = QFileInfo(path).lastModified();
        }
        return;
    }
    // A link set aside would be replaced by a plain file, and the file it
    // reaches left as it was.
    if (!info.isFile() || info.isSymLink())
        return;
    // Never over another file: a name left by an editor that was killed
    // during a run may still hold someone's only copy.
    for (int n = 1; n < 100; ++n) {
        const QString aside = path + QStringLiteral(".earlier") + (n > 1 ? QString::number(n) : QString());
        if (QFileInfo(aside).exists() || QFileInfo(aside).isSymLink())
            continue;
        // Recorded first: a kill right after the rename still leaves its record.
        const QString record = RecordPath();
        const bool recorded = !record.isEmpty()
                              && TextFile::writeBytes(record, QFile::encodeName(path) + "\r\n" + QFile::encodeName(aside)
                                                                  + "\r\n", TextFile::LineWriter::Atomic);
        if (QFile::rename(path, aside))
            aside_ = aside;
        else if (recorded)
            QFile::remove(record);
        return;
    }
}

EarlierFile::~EarlierFile()
{
    if (settled_)
        return;
    if (written()) {
        keepWritten();
    } else if (original_.isValid()) {
        if (originalNanoseconds_ >= 0) {
            setModified(path_, originalSeconds_, originalNanoseconds_);
        } else {
            const qint64 ms = original_.toMSecsSinceEpoch();
            setModified(path_, ms / 1000, ms % 1000 * 1000000);
        }
    } else {
        putBack();
    }
}

bool EarlierFile::written() const
{
    const QFileInfo info(path_);
    const bool there = info.exists();
    if (!aside_.isEmpty() || !existed_)
        return there;
    return there && (info.size() != size_ || info.lastModified() != modified_);
}

void EarlierFile::keepWritten()
{
    settled_ = true;
    if (!aside_.isEmpty() && QFile::remove(aside_))
        forgetRecord();
}

void EarlierFile::forgetRecord()
{
    if (const QString record = RecordPath(); !record.isEmpty())
        QFile::remove(record);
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
    const QString path = name(0), aside = name(1);
    const QFileInfo target(path);
    if (!path.isEmpty() && !aside.isEmpty() && QFileInfo(aside).isFile()) {
        // Nothing came in its place: it takes its name again, as the command
        // would have done.
        if (!(target.exists() || target.isSymLink()) && QFile::rename(aside, path)) {
            QFile::remove(record);
            return;
        }
        Dialogs::message(QStringLiteral("The editor ended while a program was writing ") + path
                             + QStringLiteral(".\nWhat the file held before is kept as ") + aside
                             + QStringLiteral(": ") + path
                             + QStringLiteral(" holds what the program wrote, which may be incomplete."),
                         Dialogs::Buttons::OK, Dialogs::Icon::Exclamation);
    }
    QFile::remove(record);
}

bool EarlierFile::putBack()
{
    settled_ = true;
    if (aside_.isEmpty())
        return false;
    const QFileInfo info(path_);
    if ((info.exists() || info.isSymLink()) && !QFile::remove(path_))
        return false;
    if (!QFile::rename(aside_, path_))
        return false;
    forgetRecord();
    return true;
}
