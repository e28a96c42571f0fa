#pragma once
// What a user's file was when the editor last read or wrote it, so that a
// change another program made since (a version-control update, a text editor,
// a second editor on a shared folder) is never replaced without a question.
#include <QByteArray>
#include <QString>

#include <functional>

namespace Run_Save_Open {

struct FileStamp
{
    // The name stamped; empty when nothing was stamped.
    QString path;
    // Whether a file was there: one that appears later is a change too.
    bool exists = false;
    qint64 size = 0;
    // Modification time in nanoseconds since the epoch, as fine as the disk keeps it.
    qint64 modified = 0;
    // The file it is: another file put in its place (renamed over it) is a change.
    quint64 device = 0;
    quint64 inode = 0;
    // Its status-change time in nanoseconds, which every write, rename onto
    // it or time set back moves; 0 where the system gives none. Not kept
    // for the next session.
    qint64 statusChanged = 0;
    // A digest of the contents, the same for the same bytes in every process
    // (kept for the next session): a disk that keeps times to 2 s shows no
    // change of the same size written within them, and a file rewritten as it
    // was, or only touched, is no change. Empty when the file could not be
    // read; the time, size and file are then compared.
    QByteArray digest;

    bool isNull() const { return path.isEmpty(); }
    friend bool operator==(const FileStamp &, const FileStamp &) = default;
};

// The file at `path` as it is now (links followed). Where the file system
// offers it, its size and times come from a share's server, not its cache;
// with a digest, the size is that of the bytes read to the end of the file.
FileStamp StampFile(const QString &path);

// Tests: stands for a file system that answers from a cache. The hook gets
// what the system said of a file's size, times and number and returns what
// the stamp takes. Returns the hook it replaces.
using MetadataHook = std::function<FileStamp(const FileStamp &system)>;
MetadataHook setMetadataHook(MetadataHook hook);

// True when the file named by `stamp` is there and holds other contents than
// the file stamped (without a digest: has another time or size, or is another
// file), or is there where there was none. A file removed since has nothing
// to lose, and a null stamp knows nothing: both give false.
bool ChangedSince(const FileStamp &stamp);

// The stamp as the bytes of a small file, and back; damaged bytes give a null
// stamp, and a digest of another function (an older build's) a stamp
// without its digest.
QByteArray StampBytes(const FileStamp &stamp);
FileStamp StampFromBytes(const QByteArray &bytes);

// The project's file as the editor read or last saved it: `stamp` is kept,
// and beside the working files for ReOpen Last Session. The no-argument form
// stamps the project's file as it is now (nothing for an untitled project).
void StampProjectFile(const FileStamp &stamp);
void StampProjectFile();
// The project has no file any more: nothing is kept.
void ForgetProjectStamp();
// ReOpen Last Session of the project's file: `onDisk` is the file as it was
// before the working files were compared with it. When they join into it
// exactly, the editor holds that file; otherwise the stamp the last session
// kept of this name, if any, stays the one a save compares with.
void StampReopenedProject(const FileStamp &onDisk, bool workingFilesMatch);

// Before a save writes `target`: true unless it is the project's file and
// another program changed it since, and the user did not agree to replace it.
bool AgreedToReplaceChangedFile(const QString &target);
// Before a run of the saved project: true unless another program changed the
// project's file since, and the user chose not to run the file as it is now.
bool AgreedToRunChangedFile();
// Before a window's Accept rewrites a local file that it read as `stamp`:
// true unless another program changed it since, and the user did not agree
// to replace it with the `records` of the window titled `title`.
bool AgreedToReplaceChangedLocalFile(const FileStamp &stamp, const QString &fileNoun, const QString &records,
                                     const QString &title);

// Where the project's stamp is kept for the next session: beside the working
// files, which belong to this editor alone.
QString KeptStampPath();

} // namespace Run_Save_Open
