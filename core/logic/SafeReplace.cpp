/*
 * Replaces a file on disk so that a failed or cut write leaves its old bytes. Replacement::prepare
 * opens a new file beside the target (unnamed through O_TMPFILE where allowed, else under a hidden
 * .~qv name), finish names it and renames it over the target, and writeInPlace writes into the
 * target itself after keeping and checking a copy of the old bytes and a record naming both. When
 * a folder refuses a new file or a rename, the reason is kept in a process-wide Refusal that
 * AskOtherWay and WriteOrOffer read to offer an in-place write, agreed through InPlaceAgreed, or a
 * save under another name. RemoveLeftovers and SettleAfterKill clear what ended processes left,
 * and tell of an in-place write a kill cut.
 */
#include "core/logic/SafeReplace.h"
#include "core/logic/Dialogs.h"
#include "core/logic/Editglob.h"
#include "core/logic/FileNames.h"
#include "core/logic/TextFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace SafeReplace {

namespace {

// Function-local statics hold the state the calls below share: the last refusal, the path agreed
// for an in-place write, whether O_TMPFILE is refused, and the two hooks; each is made on first
// use.
Refusal &lastRefusal()
{
    static Refusal refusal;
    return refusal;
}

QString &agreedPath()
{
    static QString path;
    return path;
}

bool &unnamedRefused()
{
    static bool refused = false;
    return refused;
}

RenameHook &renameHook()
{
    static RenameHook hook;
    return hook;
}

StepHook &stepHook()
{
    static StepHook hook;
    return hook;
}

// Calls the step hook, when one is set, with the name of a point reached in finish or
// writeInPlace: "named", "copied" or "half".
void step(const char *name)
{
    if (const StepHook &hook = stepHook())
        hook(name);
}

QString reasonOf(int error) { return qt_error_string(error); }

// Names end with as much of the file's own name as keeps them within the
// 255 bytes a folder allows: a valid name never makes one too long.
constexpr qsizetype NameMax = 255;

// Builds folder/prefix, pid, '-', six random letters or digits, '.', then as much of the file's
// name as fits. Example: prefix .~qv and pid 4242 give 16 bytes before the file's name, so up to
// 239 bytes of it follow. The pid lets RemoveLeftovers tell whose leftover a name is; the random
// part lets a caller try again on EEXIST.
QByteArray newName(const QByteArray &folder, const QByteArray &prefix, const QByteArray &fileName)
{
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray name = prefix + QByteArray::number(QCoreApplication::applicationPid()) + '-';
    // sizeof Letters - 1 leaves out the closing NUL, so each pick is one of the 62 letters and
    // digits.
    for (int i = 0; i < 6; ++i)
        name += Letters[QRandomGenerator::global()->bounded(int(sizeof Letters - 1))];
    name += '.';
    // When the name must be cut, the cut steps back over UTF-8 continuation bytes (10xxxxxx) so
    // that it falls at the start of a character.
    qsizetype room = std::max<qsizetype>(0, NameMax - name.size());
    // Cut between characters: a name cut inside one would not read back as
    // the name that was made.
    if (room < fileName.size())
        while (room > 0 && (uchar(fileName.at(room)) & 0xC0) == 0x80)
            --room;
    name += fileName.left(room);
    return folder + '/' + name;
}

// The new file beside a user's file, and the copy of the old bytes that an
// in-place write keeps: hidden, and shown by name to the user.
const QByteArray NewPrefix = ".~qv";
const QByteArray CopyPrefix = "~qvcopy";

const QRegularExpression &newPattern()
{
    // Matches only names newName made with NewPrefix; capture 1 is the pid, and
    // DotMatchesEverything lets a file name holding a newline still match.
    static const QRegularExpression pattern(QStringLiteral("^\\.~qv([0-9]+)-[A-Za-z0-9]{6}\\.(.*)$"),
                                            QRegularExpression::DotMatchesEverythingOption);
    return pattern;
}

bool processRuns(qint64 pid)
{
    // Signal 0 sends nothing and only checks the process: success or EPERM (it exists but is
    // another user's) both mean it runs. A pid of 0 or less is never taken as running, since kill
    // would then address a process group.
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    // A path whose only slash is its first gives "/": "/a" has folder "/", "/x/a" has "/x".
    return slash <= 0 ? QByteArray("/") : path.left(slash);
}

// With no slash lastIndexOf gives -1, so the whole path is the name.
QByteArray nameOf(const QByteArray &path) { return path.mid(path.lastIndexOf('/') + 1); }

// Copies the extended attributes (an ACL among them) of `from` onto `fd`;
// false when one could not be read or set.
bool copyAttributes(const QByteArray &from, int fd)
{
    // A first call with no buffer gives the size of the name list; a file system without extended
    // attributes (ENOTSUP) counts as having none to copy.
    ssize_t size = ::listxattr(from.constData(), nullptr, 0);
    if (size < 0)
        return errno == ENOTSUP;
    QByteArray names(size, '\0');
    // The list can change between the two calls: a shorter one is cut to its size, and a longer
    // one makes the call fail, which returns false.
    size = ::listxattr(from.constData(), names.data(), names.size());
    if (size < 0)
        return false;
    names.truncate(size);
    // The names come NUL-separated, so the piece after the last NUL is empty and skipped.
    for (const QByteArray &name : names.split('\0')) {
        if (name.isEmpty())
            continue;
        const ssize_t length = ::getxattr(from.constData(), name.constData(), nullptr, 0);
        if (length < 0)
            return false;
        QByteArray value(length, '\0');
        if (::getxattr(from.constData(), name.constData(), value.data(), value.size()) != length
            || ::fsetxattr(fd, name.constData(), value.constData(), value.size(), 0) != 0)
            return false;
    }
    return true;
}

// pwrite at an explicit offset leaves the file position out of play; an interrupted call is tried
// again, and a call that writes nothing is taken as a full disk (ENOSPC) so that errno tells the
// caller why.
bool writeAll(int fd, QByteArrayView bytes, off_t at = 0)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.data() + done, size_t(bytes.size() - done), at + done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        done += n;
    }
    return true;
}

// Reads from offset 0 up to the size fstat gives; a read that returns nothing before that size
// fails.
bool readAll(int fd, QByteArray &bytes)
{
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return false;
    bytes.resize(qsizetype(st.st_size));
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pread(fd, bytes.data() + done, size_t(bytes.size() - done), done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// Whether the file holds exactly `bytes`, read back from the disk's cache
// after a sync: a short or failed write shows here.
bool holds(int fd, QByteArrayView bytes)
{
    QByteArray back;
    return readAll(fd, back) && QByteArrayView(back) == bytes;
}

// O_EXCL fails with EEXIST on a name already there instead of opening it; callers then try a new
// random name.
int makeNew(const QByteArray &path, mode_t mode)
{
    return ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
}

} // namespace

const Refusal &LastRefusal() { return lastRefusal(); }
void ClearRefusal() { lastRefusal() = Refusal(); }

QString RefusalText(const Refusal &refusal)
{
    switch (refusal.kind) {
    case Refusal::None:
        return QString();
    case Refusal::NoNewFile:
        return QStringLiteral("No new file can be made in the folder ") + refusal.folder + QStringLiteral(" (")
               + refusal.reason + QLatin1Char(')');
    case Refusal::OwnerOnly:
        return QStringLiteral("In the shared folder ") + refusal.folder
               + QStringLiteral(" only the owner may replace the file ") + refusal.file + QStringLiteral(" (")
               + refusal.reason + QLatin1Char(')');
    case Refusal::CannotReplace:
        return QStringLiteral("The share that holds the folder ") + refusal.folder
               + QStringLiteral(" cannot replace a file by a new one (") + refusal.reason + QLatin1Char(')');
    }
    return QString();
}

// Offers only what the last refusal allows: writing into the file needs it writable, saving
// elsewhere needs saveAsOffered; with no refusal, or neither way open, nothing is asked and the
// answer is Cancel. The default button is No where the in-place write is offered, Yes where only a
// save elsewhere is.
Choice AskOtherWay(const QString &failed, const QString &title, bool saveAsOffered)
{
    const Refusal refusal = LastRefusal();
    if (!refusal)
        return Choice::Cancel;
    if (!refusal.fileWritable && !saveAsOffered)
        return Choice::Cancel;
    QString text = failed + QStringLiteral("\n") + RefusalText(refusal) + QStringLiteral(".\nThe file is as it was.");
    if (refusal.fileWritable) {
        text += QStringLiteral("\n\nWrite into the file itself? A copy of its old bytes is kept until the new ones "
                               "are whole, and put back should the write fail.");
        if (saveAsOffered) {
            text += QStringLiteral("\nYes: write into the file itself.\nNo: save under another name.\nCancel: "
                                   "write nothing.");
            switch (Dialogs::message(text, Dialogs::Buttons::YesNoCancel, Dialogs::Icon::Question, title,
                                     Dialogs::Answer::No)) {
            case Dialogs::Answer::Yes:
                return Choice::InPlace;
            case Dialogs::Answer::No:
                return Choice::SaveAs;
            default:
                return Choice::Cancel;
            }
        }
        return Dialogs::message(text, Dialogs::Buttons::YesNo, Dialogs::Icon::Question, title, Dialogs::Answer::No)
                       == Dialogs::Answer::Yes
                   ? Choice::InPlace
                   : Choice::Cancel;
    }
    text += QStringLiteral("\n\nSave under another name?");
    return Dialogs::message(text, Dialogs::Buttons::YesNo, Dialogs::Icon::Question, title, Dialogs::Answer::Yes)
                   == Dialogs::Answer::Yes
               ? Choice::SaveAs
               : Choice::Cancel;
}

// Calls write once; when it fails with a refusal the user may get round, it either calls write
// again for the same path under InPlaceAgreed, or asks for a new name and starts over there, so a
// refusal at the new name is offered again. An empty filter means no save elsewhere is offered.
Outcome WriteOrOffer(const QString &path, const std::function<bool(const QString &, QString *)> &write,
                     const QString &failed, const QString &title, const QString &filter, QString *error,
                     QString *writtenTo)
{
    if (writtenTo)
        *writtenTo = path;
    if (write(path, error))
        return Outcome::Written;
    // Nothing to offer: the error names the folder and why.
    if (!LastRefusal() || (!LastRefusal().fileWritable && filter.isEmpty()))
        return Outcome::Failed;
    switch (AskOtherWay(failed, title, !filter.isEmpty())) {
    case Choice::InPlace: {
        // The guard lasts only for this second write; its destructor puts back the path agreed
        // before.
        const InPlaceAgreed agreed(path);
        return write(path, error) ? Outcome::Written : Outcome::Failed;
    }
    case Choice::SaveAs: {
        const QString other = Dialogs::saveFileAskingToReplace(QStringLiteral("Save As"), filter, 1, QString());
        if (other.isEmpty())
            return Outcome::Cancelled;
        if (writtenTo)
            *writtenTo = other;
        return WriteOrOffer(other, write, failed, title, filter, error, writtenTo);
    }
    case Choice::Cancel:
        break;
    }
    return Outcome::Cancelled;
}

// Only Failed is told here: Cancelled means the user chose to write nothing.
bool WriteFromWindow(const QString &path, const std::function<bool(const QString &path, QString *error)> &write,
                     const QString &noun, const QString &title)
{
    QString error;
    const QString file = QStringLiteral("The ") + noun + QLatin1Char(' ') + path;
    const Outcome outcome = WriteOrOffer(path, write, file + QStringLiteral(" could not be written."), title,
                                         QStringLiteral("All Files (*.*)|*.*"), &error);
    if (outcome == Outcome::Failed)
        Dialogs::message(file + QStringLiteral(" could not be written: ") + error
                             + QStringLiteral("\nYour changes are still in this window."),
                         Dialogs::Buttons::OK, Dialogs::Icon::Critical, title);
    return outcome == Outcome::Written;
}

// The resolved path is kept so that prepare and finish compare it with their resolved target;
// previous_ lets guards nest.
InPlaceAgreed::InPlaceAgreed(const QString &path)
    : previous_(agreedPath())
{
    agreedPath() = Run_Save_Open::ResolvedPath(path);
}

InPlaceAgreed::~InPlaceAgreed() { agreedPath() = previous_; }

// While set, prepare skips O_TMPFILE and goes straight to a named new file.
void SetUnnamedRefused(bool refused) { unnamedRefused() = refused; }

// Each setter returns the hook it replaces, so a caller can put it back.
RenameHook SetRenameHook(RenameHook hook)
{
    RenameHook previous = std::move(renameHook());
    renameHook() = std::move(hook);
    return previous;
}

StepHook SetStepHook(StepHook hook)
{
    StepHook previous = std::move(stepHook());
    stepHook() = std::move(hook);
    return previous;
}

bool IsOwnLeftover(const QString &fileName, qint64 *pid)
{
    const QRegularExpressionMatch match = newPattern().match(fileName);
    if (match.hasMatch() && pid)
        *pid = match.captured(1).toLongLong();
    return match.hasMatch();
}

// Makes and closes an empty owner-only (0600) file under a fresh hidden name, trying again on a
// clash; any other failure gives an empty string and the reason. The name matches newPattern, so
// RemoveLeftovers takes it once this process has ended.
QString NewOwnFile(const QString &folder, const QString &fileName, QString *reason)
{
    const QByteArray dir = QFile::encodeName(QDir(folder).absolutePath());
    for (;;) {
        const QByteArray path = newName(dir, NewPrefix, QFile::encodeName(fileName));
        const int fd = makeNew(path, 0600);
        if (fd >= 0) {
            ::close(fd);
            return QFile::decodeName(path);
        }
        if (errno != EEXIST) {
            if (reason)
                *reason = reasonOf(errno);
            return QString();
        }
    }
}

// Leaves names of this process and of processes still running; removes only regular files this
// user owns, checked with lstat so that a link is not followed. Returns how many were removed.
int RemoveLeftovers(const QString &folder)
{
    int removed = 0;
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return 0;
    // Hidden is needed since the names begin with a dot.
    const QStringList names = dir.entryList({QStringLiteral(".~qv*")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        qint64 pid = 0;
        if (!IsOwnLeftover(name, &pid) || pid == QCoreApplication::applicationPid() || processRuns(pid))
            continue;
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        struct stat st;
        if (::lstat(path.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid()
            && ::unlink(path.constData()) == 0)
            ++removed;
    }
    return removed;
}

QString RecordPath() { return Editglob::TempDir + QStringLiteral("~inplace.tmp"); }

// Run at start: clears leftovers in the program, working and system temporary folders and the
// project's folder, then reads the record writeInPlace leaves while a write is under way, the file
// on its first line and the copy of its old bytes on its second.
QString SettleAfterKill()
{
    QStringList folders{Editglob::AppDir, Editglob::TempDir, QDir::tempPath()};
    const QString project = TextFile::readPathFile(Editglob::TmpFile[Editglob::FileNameSlot]);
    if (!project.isEmpty())
        folders << QFileInfo(Run_Save_Open::ResolvedPath(project)).absolutePath();
    for (const QString &folder : folders)
        RemoveLeftovers(folder);

    const QString record = RecordPath();
    if (!QFileInfo(record).isFile() || Editglob::TempDir.isEmpty())
        return QString();
    // The names are kept as the system spells them, not as Latin-1 text.
    QStringList lines;
    if (const std::optional<QByteArray> text = TextFile::readAllBytes(record)) {
        // Record lines end in CR LF: the CR is cut and blank pieces are dropped.
        for (const QByteArray &line : text->split('\n'))
            if (!line.isEmpty() && line != "\r")
                lines << QFile::decodeName(line.endsWith('\r') ? line.chopped(1) : line);
    }
    QString told;
    if (lines.size() >= 2) {
        const QString file = lines.at(0);
        const QString copy = lines.at(1);
        const std::optional<QByteArray> kept = TextFile::readAllBytes(copy);
        QFile now(file);
        const bool same = kept && now.open(QIODevice::ReadOnly) && now.readAll() == *kept;
        // A copy that cannot be read is left where it is and nothing is told.
        if (kept && same) {
            // Cut before it changed a byte, or once it was whole and the same.
            QFile::remove(copy);
        } else if (kept) {
            told = QStringLiteral("A save into ") + file
                   + QStringLiteral(" itself was cut when the editor ended: the file may hold only part of the new "
                                    "data. Its old bytes were kept in ")
                   + copy + QStringLiteral(".\nCompare the two and keep the one you want.");
        }
    }
    // The record goes in every case, so a cut write is told only once.
    QFile::remove(record);
    if (!told.isEmpty())
        Dialogs::message(told, Dialogs::Buttons::OK, Dialogs::Icon::Exclamation, QStringLiteral("Quorvale System"));
    return told;
}

QString Replacement::target() const { return QFile::decodeName(target_); }

Replacement::~Replacement() { abandon(); }

// Unlinks the new file only when it has a name; an unnamed O_TMPFILE file vanishes on close. temp_
// is cleared either way.
void Replacement::abandon()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
        if (!unnamed_ && !temp_.isEmpty())
            ::unlink(temp_.constData());
    }
    temp_.clear();
}

// Decides how finish will write: through a new file renamed over the target (fd_ open), or into
// the target itself (inPlace_). False, with error_ set, when it can do neither; a refusal the user
// may get round is also kept in lastRefusal.
bool Replacement::prepare(const QString &path)
{
    abandon();
    inPlace_ = false;
    unnamed_ = false;
    error_.clear();
    ClearRefusal();
    // Through a chain of links the file at its end is replaced, made when it
    // is not there yet; never a link on the way.
    target_ = QFile::encodeName(Run_Save_Open::ResolvedPath(path));
    const QByteArray folder = folderOf(target_);
    const QByteArray name = nameOf(target_);
    RemoveLeftovers(QFile::decodeName(folder));

    struct stat old;
    // stat follows links, so old describes the file at the end of the chain.
    const bool there = ::stat(target_.constData(), &old) == 0;
    if (there && !S_ISREG(old.st_mode)) {
        error_ = QStringLiteral("Not a regular file");
        return false;
    }
    // A file this user may not write is not replaced, though its folder might let a rename do it.
    const bool writable = there && ::access(target_.constData(), W_OK) == 0;
    if (there && !writable) {
        error_ = QStringLiteral("Existing file ") + QFile::decodeName(target_) + QStringLiteral(" is not writable");
        return false;
    }
    const bool agreed = there && agreedPath() == QFile::decodeName(target_);
    // Root can hand the new file back to the old owner with fchown, so for root only a link count
    // above 1 forces an in-place write.
    const uid_t me = ::geteuid();
    // A rename gives the other names of a hard-linked file the old bytes, and
    // the file to this user: such a file is written where it stands.
    if (there && (old.st_nlink > 1 || (old.st_uid != me && me != 0))) {
        inPlace_ = true;
        return true;
    }

    // A non-empty reason from TextFile::hookRefusal is handled like a folder refusing the new
    // file.
    const QString hookReason = TextFile::hookRefusal(QFile::decodeName(target_), TextFile::Access::NewBeside);
    int error = 0;
    if (hookReason.isEmpty()) {
        if (!unnamedRefused()) {
            // O_TMPFILE makes a file with no name in the folder, so a kill before finish leaves
            // nothing behind there.
            fd_ = ::open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
            unnamed_ = fd_ >= 0;
        }
        // A name clash tries a new random name; any other failure ends the loop with its errno.
        while (fd_ < 0) {
            temp_ = newName(folder, NewPrefix, name);
            fd_ = makeNew(temp_, 0666);
            if (fd_ < 0 && errno != EEXIST) {
                error = errno;
                temp_.clear();
                break;
            }
        }
    }
    // Only a folder that refuses a new file is the folder's doing; a folder
    // that is not there is told as the system tells it.
    if (fd_ < 0 && hookReason.isEmpty() && error != EACCES && error != EPERM && error != EROFS) {
        error_ = reasonOf(error);
        return false;
    }
    // Where the user already agreed to this path, a refused folder means writing in place;
    // otherwise the refusal is kept for AskOtherWay.
    if (fd_ < 0) {
        const QString reason = hookReason.isEmpty() ? reasonOf(error) : hookReason;
        if (there && agreed) {
            inPlace_ = true;
            return true;
        }
        Refusal &refusal = lastRefusal();
        refusal.kind = Refusal::NoNewFile;
        refusal.file = QFile::decodeName(target_);
        refusal.folder = QFile::decodeName(folder);
        refusal.reason = reason;
        refusal.fileWritable = writable;
        error_ = RefusalText(refusal);
        return false;
    }
    // A new target has nothing to take on: it keeps the 0666 mode less the umask.
    if (!there)
        return true;
    // The new file takes on all that the user set on the old one; what it
    // cannot take (an attribute this user may not set) the old file keeps
    // by being written where it stands.
    struct stat made;
    // Owner and group change only where they differ, so a user who may not chown still goes on
    // when they already match; the mode keeps setuid, setgid and sticky bits (07777).
    const bool kept = ::fstat(fd_, &made) == 0
                      && ((made.st_uid == old.st_uid && made.st_gid == old.st_gid)
                          || ::fchown(fd_, old.st_uid, old.st_gid) == 0)
                      && ::fchmod(fd_, old.st_mode & 07777) == 0 && copyAttributes(target_, fd_);
    if (!kept) {
        abandon();
        inPlace_ = true;
    }
    return true;
}

// With inPlace_ the bytes go into the target; otherwise the new file as it stands is named and
// renamed over the target.
bool Replacement::finish(QByteArrayView bytes)
{
    if (inPlace_)
        return writeInPlace(bytes);
    if (fd_ < 0) {
        error_ = QStringLiteral("the file could not be written");
        return false;
    }
    const QByteArray folder = folderOf(target_);
    if (unnamed_) {
        // Named only now, and only for the rename that follows.
        const QByteArray proc = "/proc/self/fd/" + QByteArray::number(fd_);
        // linkat on the /proc/self/fd entry with AT_SYMLINK_FOLLOW gives the unnamed file a name;
        // a clash tries another.
        for (;;) {
            temp_ = newName(folder, NewPrefix, nameOf(target_));
            if (::linkat(AT_FDCWD, proc.constData(), AT_FDCWD, temp_.constData(), AT_SYMLINK_FOLLOW) == 0)
                break;
            if (errno != EEXIST) {
                error_ = reasonOf(errno);
                temp_.clear();
                abandon();
                return false;
            }
        }
        unnamed_ = false;
    }
    step("named");
    int error = 0;
    // A set hook runs before the rename; a nonzero result is taken as the rename's errno and the
    // rename is skipped.
    if (const RenameHook &hook = renameHook())
        error = hook(QFile::decodeName(temp_), QFile::decodeName(target_));
    // Within one folder the rename swaps the names in one step: the target holds either the old
    // bytes or the new ones.
    if (error == 0 && std::rename(temp_.constData(), target_.constData()) != 0)
        error = errno;
    if (error == 0) {
        ::close(fd_);
        fd_ = -1;
        temp_.clear();
        return true;
    }
    // A share that cannot rename over a file: where the user agreed, the
    // bytes go into the file itself.
    struct stat old;
    const bool there = ::stat(target_.constData(), &old) == 0;
    // Where the user agreed, the new file's bytes are read back and written into the target
    // itself.
    if (there && agreedPath() == QFile::decodeName(target_)) {
        QByteArray written;
        const bool read = readAll(fd_, written);
        abandon();
        if (read)
            return writeInPlace(written);
        error_ = reasonOf(errno);
        return false;
    }
    abandon();
    Refusal &refusal = lastRefusal();
    // Only a target that is there gives a refusal: EPERM or EACCES is OwnerOnly when another user
    // owns the file and CannotReplace when this user does; ENOTSUP, EOPNOTSUPP and EEXIST are
    // CannotReplace; any other error is told as it stands.
    refusal.kind = !there ? Refusal::None
                   : error == EPERM || error == EACCES
                       ? (old.st_uid != ::geteuid() ? Refusal::OwnerOnly : Refusal::CannotReplace)
                       : error == ENOTSUP || error == EOPNOTSUPP || error == EEXIST ? Refusal::CannotReplace
                                                                                   : Refusal::None;
    refusal.file = QFile::decodeName(target_);
    refusal.folder = QFile::decodeName(folder);
    refusal.reason = reasonOf(error);
    refusal.fileWritable = there && ::access(target_.constData(), W_OK) == 0;
    error_ = refusal ? RefusalText(refusal) : reasonOf(error);
    return false;
}

// Reads the old bytes, keeps and checks a copy, writes the record, then writes the new bytes,
// cuts, syncs and reads them back; on failure the old bytes are written back the same way. The
// copy and record go only once the file holds whole bytes, old or new.
bool Replacement::writeInPlace(QByteArrayView bytes)
{
    const int file = ::open(target_.constData(), O_RDWR | O_CLOEXEC);
    if (file < 0) {
        error_ = reasonOf(errno);
        return false;
    }
    QByteArray old;
    if (!readAll(file, old)) {
        error_ = reasonOf(errno);
        ::close(file);
        return false;
    }
    // The old bytes are kept first, beside the file where its folder takes a
    // new one (the same disk, where the user looks for it), else in the
    // working folder; written through and read back before a byte changes.
    QByteArray copy;
    int copyFd = -1;
    // The target's folder is tried first, the working folder only when no new file can be made
    // there.
    for (const QByteArray &folder : {folderOf(target_), QFile::encodeName(QDir(Editglob::TempDir).absolutePath())}) {
        do {
            copy = newName(folder, CopyPrefix, nameOf(target_));
            copyFd = makeNew(copy, 0600);
        } while (copyFd < 0 && errno == EEXIST);
        if (copyFd >= 0)
            break;
    }
    QString why;
    if (copyFd < 0)
        why = reasonOf(errno);
    else if (!writeAll(copyFd, old) || ::fsync(copyFd) != 0 || !holds(copyFd, old))
        why = reasonOf(errno);
    if (copyFd >= 0)
        ::close(copyFd);
    const QString record = RecordPath();
    if (why.isEmpty()) {
        // Told at the next start should a kill cut the write.
        const QByteArray text = QFile::encodeName(QFile::decodeName(target_)) + "\r\n" + copy + "\r\n";
        const int recordFd = ::open(QFile::encodeName(record).constData(),
                                    O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (recordFd < 0 || !writeAll(recordFd, text) || ::fsync(recordFd) != 0)
            why = reasonOf(errno);
        if (recordFd >= 0)
            ::close(recordFd);
    }
    if (!why.isEmpty()) {
        if (copyFd >= 0)
            ::unlink(copy.constData());
        // Without a kept copy nothing is written, so the file stays as it was.
        QFile::remove(record);
        ::close(file);
        error_ = QStringLiteral("a copy of its old bytes could not be kept before it was written: ") + why;
        return false;
    }

    step("copied");
    // Two writes give the step hook a point where the file holds half the new bytes: 7 bytes go as
    // 3 at offset 0, then 4 at offset 3.
    const qsizetype half = bytes.size() / 2;
    bool ok = writeAll(file, bytes.first(half));
    if (ok)
        step("half");
    // ftruncate drops the old bytes past the new length when the new data is shorter.
    ok = ok && writeAll(file, bytes.sliced(half), half) && ::ftruncate(file, off_t(bytes.size())) == 0
         && ::fsync(file) == 0 && holds(file, bytes);
    // errno is kept before the writes back change it; 0 is told as EIO.
    const int failure = errno;
    if (!ok) {
        // The old bytes go back; should even that fail, their copy stays and is named.
        const bool back = writeAll(file, old) && ::ftruncate(file, off_t(old.size())) == 0 && ::fsync(file) == 0
                          && holds(file, old);
        error_ = reasonOf(failure == 0 ? EIO : failure);
        if (!back) {
            error_ += QStringLiteral("; its old bytes could not all be put back, and are kept in ")
                      + QFile::decodeName(copy);
            ::close(file);
            // The record goes, since the user is told of the copy now; the copy itself stays.
            QFile::remove(record);
            return false;
        }
    }
    ::close(file);
    ::unlink(copy.constData());
    QFile::remove(record);
    return ok;
}

} // namespace SafeReplace
