#include "core/logic/EarlierFile.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

// Sets the modification time of the file `file` has open. Its access time is
// given too, as it was: some disks (exFAT through FUSE) take a new time only
// when both are given, and pass over a call that leaves one as it is without
// a word.
bool setModified(QFile &file, const QDateTime &time)
{
#ifdef Q_OS_UNIX
    struct stat st {};
    const int fd = file.handle();
    if (fd < 0 || ::fstat(fd, &st) != 0)
        return false;
    const qint64 ms = time.toMSecsSinceEpoch();
    const struct timespec times[2] = {st.st_atim, {time_t(ms / 1000), long(ms % 1000) * 1000000}};
    return ms >= 0 && ::futimens(fd, times) == 0;
#else
    return file.setFileTime(time, QFileDevice::FileModificationTime);
#endif
}

} // namespace

EarlierFile::EarlierFile(const QString &path, Keep keep) : path_(path)
{
    const QFileInfo info(path);
    existed_ = info.exists();
    if (!existed_)
        return;
    size_ = info.size();
    modified_ = info.lastModified();
    if (keep == Keep::InPlace) {
        // Opened without truncating: only its time changes.
        QFile file(path);
        if (info.isFile() && file.open(QIODevice::ReadWrite) && setModified(file, modified_.addDays(-1))) {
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
        if (QFile::rename(path, aside))
            aside_ = aside;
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
        QFile file(path_);
        if (file.open(QIODevice::ReadWrite))
            setModified(file, original_);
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
    if (!aside_.isEmpty())
        QFile::remove(aside_);
}

bool EarlierFile::putBack()
{
    settled_ = true;
    if (aside_.isEmpty())
        return false;
    const QFileInfo info(path_);
    if ((info.exists() || info.isSymLink()) && !QFile::remove(path_))
        return false;
    return QFile::rename(aside_, path_);
}
