#pragma once
// A file that an outside program is about to write, and whether it did.
#include <QByteArray>
#include <QString>

#include <functional>

// What a file is at one moment (links followed): the file it is, its size,
// its times to the nanosecond and, where those times cannot tell a write
// (a disk that keeps whole seconds, or 2 s), a digest of its bytes. Nothing
// is set on the file to take it, and no clock is read to judge it later.
struct FileSnapshot
{
    bool exists = false;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modified = 0;      // nanoseconds since the epoch
    qint64 statusChanged = 0; // the same; every write moves it
    QByteArray digest;        // empty where the times tell

    static FileSnapshot of(const QString &path, bool withDigest = true);
    // The disk keeps no time finer than a millisecond: a write just after
    // another may leave every time as it was.
    bool coarseTimes() const;
    // Nothing was written or put in its place since `earlier` was taken, as
    // far as the file system tells (the bytes are not read).
    bool sameAs(const FileSnapshot &earlier) const;
};

// The file under `path` before a program runs: what it was is taken, and
// afterwards compared with what it is, so that a kill at any moment leaves
// nothing to undo and the file is never touched but by the program itself.
// With Keep::Copy its bytes are copied beside it too (`<name>.earlier`, the
// next free number when one exists), so that a program's file that is
// refused can be written back into the same file: its mode, owner and links
// stay the user's.
class EarlierFile
{
public:
    enum class Keep { Snapshot, Copy };
    explicit EarlierFile(const QString &path, Keep keep = Keep::Copy);
    // Removes the copy, unless the earlier bytes could not be written back.
    ~EarlierFile();
    EarlierFile(const EarlierFile &) = delete;
    EarlierFile &operator=(const EarlierFile &) = delete;

    const QString &path() const { return path_; }
    // A file was there before the run.
    bool hadEarlier() const { return before_.exists; }
    // What stands under the name now may be the run's: something wrote it,
    // or it holds the earlier bytes on a disk whose times cannot tell
    // whether the run rewrote them (unchanged()).
    bool written() const;
    // It holds the bytes it held before, and its times cannot tell whether
    // the run wrote them: neither the run's own file nor surely an earlier one.
    bool unchanged() const;
    // The run's file is refused: the earlier bytes are written back into the
    // file. False when there were none, or they could not be (the copy then
    // stays, named by keptAs()).
    bool putBack();
    // Where the earlier bytes stay when they could not be put back; else empty.
    QString keptAs() const { return keepCopy_ ? copy_ : QString(); }

    // At start: the copy left by an editor killed while its program ran is
    // removed where the file holds the same bytes, takes the file's name
    // where the file is gone, and is otherwise kept and named to the user.
    static void SettleAfterKill();
    // Names the file whose copy is kept while its program runs, and the copy,
    // so that a start after a kill can settle it. Empty without a working folder.
    static QString RecordPath();

    // Tests: makes every snapshot see the times `hook` gives (a disk whose
    // times stood still during the run). Returns the hook it replaces.
    using TimesHook = std::function<void(const QString &path, qint64 &modified, qint64 &statusChanged)>;
    static TimesHook setTimesHook(TimesHook hook);

private:
    enum class Change { Untouched, Unchanged, Written };
    Change change() const;
    void forgetCopy();

    QString path_;
    FileSnapshot before_;
    // The time the file's own disk gave a new file in its folder just after
    // `before_` was taken, where its times are coarse; 0 when none could be made.
    qint64 folderClock_ = 0;
    QString copy_; // the earlier bytes while the program runs; empty without a copy
    bool keepCopy_ = false;
};
