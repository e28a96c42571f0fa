#pragma once
// A file that an outside program is about to write, and whether it did.
#include <QDateTime>
#include <QString>

// The file under `path` before a program runs is set aside (renamed beside
// it), so that whatever stands under the name afterwards was written by that
// run, however coarse the disk's times. The earlier file goes back where the
// run leaves nothing, or when the run's file is refused; it is removed only
// once the run's file is kept.
// Kept in place instead, it stays readable during the run (a plot of the last
// run's output), and is stamped: a file written in the last minute has its
// modification time set a day back, so that any write by the run shows as a
// time of its own on any disk; a file the run left alone gets its time back.
// An older file keeps its time, which any write by the run changes. Where neither can be done (a link, a
// folder that takes no rename, a file whose time cannot be set) its size and
// time are compared, as the only way left.
class EarlierFile
{
public:
    enum class Keep { Aside, InPlace };
    explicit EarlierFile(const QString &path, Keep keep = Keep::Aside);
    // Settles: the run's file is kept, or the earlier one goes back where the
    // run left nothing.
    ~EarlierFile();
    EarlierFile(const EarlierFile &) = delete;
    EarlierFile &operator=(const EarlierFile &) = delete;

    const QString &path() const { return path_; }
    // A file was there before the run.
    bool hadEarlier() const { return existed_; }
    // What stands under the name now was written by the run.
    bool written() const;
    // The run's file stays; the earlier file is removed.
    void keepWritten();
    // The run's file is refused: it is removed and the earlier file takes its
    // name again. False when there is no earlier file to put back, or it
    // could not be (the run's file then stays as it is).
    bool putBack();

    // At start: a file set aside by an editor that was killed while its
    // program ran takes its name again where nothing came in its place;
    // beside a file that did come, both stay and the user is told.
    static void SettleAfterKill();
    // Names the file set aside while its program runs, and the name it has
    // then, so that a start after a kill can settle it. Empty without a
    // working folder.
    static QString RecordPath();

private:
    void forgetRecord();

    QString path_;
    QString aside_; // the earlier file's name while the program runs; empty when not set aside
    bool existed_ = false;
    bool settled_ = false;
    qint64 size_ = 0;
    QDateTime modified_;
    QDateTime original_; // the time it had, when stamped in place
    qint64 originalSeconds_ = 0;      // the same, to the nanosecond where the system gives it
    qint64 originalNanoseconds_ = -1;
};
