#pragma once
// How a user's file is replaced so that it stays the file the user had: a new
// file is written beside it and renamed over it where that keeps the old
// one's owner, group, mode, ACL and extended attributes (copied onto it), and
// the file is written where it stands otherwise (hard links, another owner,
// attributes that cannot be copied), with a copy of its old bytes kept first.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>

namespace SafeReplace {

// Why a file could not be replaced by a new one beside it, although the
// program could have written into the file itself.
struct Refusal
{
    enum Kind { None, NoNewFile, OwnerOnly, CannotReplace };
    Kind kind = None;
    QString file;   // the file that was to be replaced, links followed
    QString folder; // its folder
    QString reason; // the system's own words
    bool fileWritable = false;
    explicit operator bool() const { return kind != None; }
};
// What stopped the last replacement of a file; None when nothing did.
const Refusal &LastRefusal();
void ClearRefusal();
// The words that tell the user of a refusal: which folder, and why (no
// closing point).
QString RefusalText(const Refusal &refusal);

// What the user chose after a folder refused a replacement: the file itself
// written where it stands (old bytes kept first), another name, or nothing.
enum class Choice { InPlace, SaveAs, Cancel };
// Asks, after `failed` (what could not be done), for a way that keeps the old
// file safe; the refusal's folder and reason are named. Another name is the
// default. Cancel, with nothing asked, without a refusal or with nothing to
// offer (a file that may not be written, and no other name offered).
Choice AskOtherWay(const QString &failed, const QString &title, bool saveAsOffered = true);

// Writes `path` through `write`; where its folder refuses, asks for another
// way (AskOtherWay) and follows it: the file itself written in place, or a
// name chosen in a save dialog (`filter`) written instead, `writtenTo` then.
// Cancelled when the user chose nothing; Failed with `error` otherwise.
enum class Outcome { Written, Failed, Cancelled };
Outcome WriteOrOffer(const QString &path, const std::function<bool(const QString &path, QString *error)> &write,
                     const QString &failed, const QString &title, const QString &filter, QString *error,
                     QString *writtenTo = nullptr);

// A window's Accept writing the file `path` (a `noun` such as "local soil
// file"): WriteOrOffer, and where the file was not written the user is told
// that the changes are still in the window titled `title`. True once written.
bool WriteFromWindow(const QString &path, const std::function<bool(const QString &path, QString *error)> &write,
                     const QString &noun, const QString &title);

// While one lives, a replacement of `path` that the folder refuses writes
// into the file itself (old bytes kept first), as the user agreed.
class InPlaceAgreed
{
public:
    explicit InPlaceAgreed(const QString &path);
    ~InPlaceAgreed();
    InPlaceAgreed(const InPlaceAgreed &) = delete;
    InPlaceAgreed &operator=(const InPlaceAgreed &) = delete;

private:
    QString previous_;
};

// A replacement under way. prepare() decides how the file is replaced; the
// bytes then go to fd() (a new file beside the old) or are gathered and
// written in place at finish().
class Replacement
{
public:
    Replacement() = default;
    ~Replacement();
    Replacement(const Replacement &) = delete;
    Replacement &operator=(const Replacement &) = delete;
    // False with errorString() when the file cannot be replaced either way.
    bool prepare(const QString &path);
    // The new file's descriptor, or -1 when the bytes are written in place.
    int fd() const { return fd_; }
    bool inPlace() const { return inPlace_; }
    // Puts the new file in place of the old (written and synced to fd(), or
    // `bytes` when in place); false with errorString() and the old file as it was.
    bool finish(QByteArrayView bytes = {});
    // Drops the new file; the old one stays.
    void abandon();
    QString errorString() const { return error_; }
    QString target() const;

private:
    bool writeInPlace(QByteArrayView bytes);
    QByteArray target_;
    QByteArray temp_;
    int fd_ = -1;
    bool unnamed_ = false;
    bool inPlace_ = false;
    QString error_;
};

// Test seams. A disk that refuses unnamed temporary files (exFAT, some
// shares) is stood in for; a rename can be made to fail with an error
// number, as a share that cannot replace a file does; and a step of a write
// (a name below) can be made to end the process, as a kill would.
void SetUnnamedRefused(bool refused);
using RenameHook = std::function<int(const QString &from, const QString &to)>;
RenameHook SetRenameHook(RenameHook hook);
using StepHook = std::function<void(const char *step)>;
StepHook SetStepHook(StepHook hook);

// The name prefix of the program's own new files beside a user's file, and of
// the copies of old bytes that an in-place write keeps.
bool IsOwnLeftover(const QString &fileName, qint64 *pid = nullptr);
// Makes a new empty file of the program's own in `folder`, named after
// `fileName` as the leftovers are; its path, or empty with `reason`.
QString NewOwnFile(const QString &folder, const QString &fileName, QString *reason = nullptr);
// Removes the new files that editors no longer running left in `folder` when
// they were cut; only those of this user. Returns how many went.
int RemoveLeftovers(const QString &folder);
// The record of an in-place write under way, in the working folder.
QString RecordPath();
// At start: removes the leftovers beside the files the program last wrote,
// and names to the user an in-place write that a kill cut (the copy of the
// old bytes it kept). Returns what it told, empty when nothing.
QString SettleAfterKill();

} // namespace SafeReplace
