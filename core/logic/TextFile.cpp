#include "core/logic/TextFile.h"
#include "core/logic/FileNames.h"
#include "core/logic/WorkingFolder.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <algorithm>
#include <limits>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace TextFile {

namespace {

// Ctrl-Z, which older programs wrote after the last line of a text file.
constexpr char EndOfFileMark = '\x1A';

AccessHook &accessHook()
{
    static AccessHook hook;
    return hook;
}

// The reason the hook gives to refuse the access; empty when it is allowed.
QString refusal(const QString &path, Access access)
{
    const AccessHook &hook = accessHook();
    return hook ? hook(path, access) : QString();
}

ChangeHook &changeHook()
{
    static ChangeHook hook;
    return hook;
}

void changed(const QString &path)
{
    if (const ChangeHook &hook = changeHook())
        hook(path);
}

} // namespace

ChangeHook setChangeHook(ChangeHook hook)
{
    ChangeHook previous = std::move(changeHook());
    changeHook() = std::move(hook);
    return previous;
}

AccessHook setAccessHook(AccessHook hook)
{
    AccessHook previous = std::move(accessHook());
    accessHook() = std::move(hook);
    return previous;
}

qsizetype byteOrderMarkLength(QByteArrayView start)
{
    return start.startsWith(QByteArrayView("\xEF\xBB\xBF", 3)) ? 3 : 0;
}

bool isBlank(const QString &line)
{
    for (QChar c : line)
        if (c != QLatin1Char(' '))
            return false;
    return true;
}

bool isBlank(QByteArrayView line)
{
    for (char c : line)
        if (c != ' ')
            return false;
    return true;
}

bool isBlankOrTabs(QByteArrayView line)
{
    for (char c : line)
        if (c != ' ' && c != '\t')
            return false;
    return true;
}

namespace {

// The first CR or LF from `p` on, or `end`. Every line of every file read
// passes here: the C library's search looks for each in a window that grows,
// so a short line costs two short searches, and a long one, or a file with
// only one kind of line end, no more than twice its length.
const char *findBreak(const char *p, const char *end)
{
    std::size_t window = 128;
    while (p < end) {
        const std::size_t size = std::min<std::size_t>(window, std::size_t(end - p));
        const void *lf = std::memchr(p, '\n', size);
        const std::size_t beforeLf = lf ? std::size_t(static_cast<const char *>(lf) - p) : size;
        if (const void *cr = std::memchr(p, '\r', beforeLf))
            return static_cast<const char *>(cr);
        if (lf)
            return static_cast<const char *>(lf);
        p += size;
        window = std::min<std::size_t>(window * 2, std::size_t(1) << 16);
    }
    return end;
}

} // namespace

bool findLineEnd(QByteArrayView bytes, bool more, qsizetype &length, qsizetype &endLength, qsizetype from)
{
    const char *const begin = bytes.data();
    const char *const end = begin + bytes.size();
    const char *const at = findBreak(begin + std::clamp<qsizetype>(from, 0, bytes.size()), end);
    length = at - begin;
    if (at == end)
        return false;
    if (*at == '\n') {
        endLength = 1;
        return true;
    }
    const char *run = at;
    while (run < end && *run == '\r')
        ++run;
    if (run == end && more)
        return false;
    endLength = run < end && *run == '\n' ? run - at + 1 : 1;
    return true;
}

qsizetype lineEnd(QByteArrayView text, qsizetype &endLength, bool more)
{
    qsizetype length = 0;
    return findLineEnd(text, more, length, endLength) ? length : -1;
}

bool nextLine(QByteArrayView bytes, qsizetype &pos, QByteArrayView &line)
{
    if (pos >= bytes.size())
        return false;
    const QByteArrayView rest = bytes.sliced(pos);
    qsizetype length = 0;
    qsizetype endLength = 0;
    if (!findLineEnd(rest, false, length, endLength)) {
        pos = bytes.size();
        line = rest.back() == EndOfFileMark ? rest.chopped(1) : rest;
        return !line.isEmpty();
    }
    pos += length + endLength;
    line = rest.first(length);
    return !(length == 1 && line.front() == EndOfFileMark && pos == bytes.size());
}

QString trimBlanks(const QString &text)
{
    const QStringView trimmed = withoutBlanks(text);
    return trimmed.size() == text.size() ? text : trimmed.toString();
}

QStringView withoutBlanks(QStringView text)
{
    while (!text.isEmpty() && text.front() == QLatin1Char(' '))
        text = text.sliced(1);
    while (!text.isEmpty() && text.back() == QLatin1Char(' '))
        text.chop(1);
    return text;
}

QString colsRaw(const QString &line, int first, int last)
{
    if (first < 1 || last < first || first > line.size())
        return QString();
    return line.mid(first - 1, last - first + 1);
}

bool colsBlank(const QString &line, int first, int last)
{
    if (first < 1 || last < first || first > line.size())
        return true;
    for (QChar c : QStringView(line).mid(first - 1, last - first + 1))
        if (c != QLatin1Char(' '))
            return false;
    return true;
}

QString cols(const QString &line, int first, int last)
{
    if (first < 1 || last < first || first > line.size())
        return QString();
    // One copy per field: the readers of large sections take many of them.
    return withoutBlanks(QStringView(line).mid(first - 1, last - first + 1)).toString();
}

QByteArray toLatin1(const QString &text) { return text.toLatin1(); }
QString fromLatin1(const QByteArray &bytes) { return QString::fromLatin1(bytes); }

bool LineReader::open(const QString &path)
{
    file_.close();
    buffer_ = QByteArray();
    pos_ = 0;
    scanned_ = 0;
    eof_ = false;
    inLine_ = false;
    atStart_ = true;
    inMemory_ = false;
    error_.clear();
    file_.setFileName(path);
    const QFileInfo info(path);
    if (!info.isFile()) {
        error_ = !info.exists() ? QStringLiteral("No such file or directory")
            : info.isDir()      ? QStringLiteral("Is a directory")
                                : QStringLiteral("Not a regular file");
        return false;
    }
    error_ = refusal(path, Access::Read);
    if (!error_.isEmpty())
        return false;
    if (!file_.open(QIODevice::ReadOnly)) {
        error_ = file_.errorString();
        return false;
    }
    return true;
}

void LineReader::openBytes(const QByteArray &bytes)
{
    file_.close();
    buffer_ = bytes;
    pos_ = byteOrderMarkLength(buffer_);
    scanned_ = 0;
    eof_ = true;
    inLine_ = false;
    atStart_ = false;
    inMemory_ = true;
    error_.clear();
}

// Reads the next chunk behind what is left of the buffer; false when nothing
// more came. A chunk is no larger than what the file has left, so a small
// file costs a small buffer.
bool LineReader::fill()
{
    if (eof_ || !file_.isOpen())
        return false;
    constexpr qint64 MaxChunk = 1 << 18;
    const qint64 remaining = file_.size() - file_.pos();
    if (remaining <= 0) {
        eof_ = true;
        return false;
    }
    if (accessHook()) {
        error_ = refusal(file_.fileName(), Access::Read);
        if (!error_.isEmpty()) {
            eof_ = true;
            return false;
        }
    }
    const qsizetype chunk = qsizetype(std::min(remaining, MaxChunk));
    buffer_.remove(0, pos_);
    pos_ = 0;
    const qsizetype kept = buffer_.size();
    buffer_.resize(kept + chunk);
    const qint64 n = file_.read(buffer_.data() + kept, chunk);
    buffer_.resize(kept + std::max<qint64>(n, 0));
    if (n < 0)
        error_ = file_.errorString();
    if (n <= 0)
        eof_ = true;
    if (atStart_ && n > 0) {
        // The first chunk is as long as the file allows: the mark, if any, whole.
        atStart_ = false;
        pos_ = byteOrderMarkLength(buffer_);
    }
    return n > 0;
}

bool LineReader::readLineBytes(QByteArrayView &line)
{
    bool ended = true;
    return next(line, std::numeric_limits<qsizetype>::max(), ended);
}

bool LineReader::readLinePiece(QByteArrayView &piece, bool &ended)
{
    return next(piece, MaxPiece, ended);
}

bool LineReader::next(QByteArrayView &line, qsizetype limit, bool &ended)
{
    for (;;) {
        const char *begin = buffer_.constData() + pos_;
        const QByteArrayView rest(begin, buffer_.size() - pos_);
        qsizetype length = 0;
        qsizetype endLength = 0;
        if (findLineEnd(rest, !eof_, length, endLength, scanned_)) {
            pos_ += length + endLength;
            scanned_ = 0;
            const bool endMark = endMarkPassed_ && !inLine_ && length == 1 && *begin == EndOfFileMark;
            inLine_ = false;
            ended = true;
            // Looking further may move the buffer: the mark is given from elsewhere.
            if (endMark && atEnd())
                return false;
            line = endMark ? QByteArrayView(&EndOfFileMark, 1) : rest.first(length);
            return true;
        }
        scanned_ = length;
        if (eof_) {
            // The last line, without a line end.
            if (rest.isEmpty())
                return false;
            const qsizetype n = endMarkPassed_ && rest.back() == EndOfFileMark ? rest.size() - 1 : rest.size();
            pos_ += rest.size();
            scanned_ = 0;
            if (n == 0 && !inLine_)
                return false;
            inLine_ = false;
            line = rest.first(n);
            ended = true;
            return true;
        }
        if (rest.size() >= limit && length > 0) {
            // A CR at the cut may begin the line end: it waits for the next piece.
            pos_ += length;
            scanned_ = 0;
            line = rest.first(length);
            ended = false;
            inLine_ = true;
            return true;
        }
        if (!fill())
            eof_ = true;
    }
}

bool LineReader::readLine(QString &line)
{
    QByteArrayView bytes;
    if (!readLineBytes(bytes))
        return false;
    line = QString::fromLatin1(bytes);
    return true;
}

QStringList linesOf(const QByteArray &bytes)
{
    QStringList lines;
    LineReader reader;
    reader.openBytes(bytes);
    QString line;
    while (reader.readLine(line))
        lines.append(line);
    return lines;
}

QByteArray joinLines(const QStringList &lines)
{
    QByteArray out;
    for (const QString &line : lines) {
        out += line.toLatin1();
        out += "\r\n";
    }
    return out;
}

bool LineReader::atEnd()
{
    // A fill may bring only the byte-order mark, which holds no line.
    while (pos_ >= buffer_.size())
        if (!fill())
            return true;
    return false;
}

LineWriter::~LineWriter()
{
    // An uncommitted atomic file is discarded; a plain one is flushed.
    if (plain_)
        commit();
}

bool LineWriter::openBuffer(QByteArray *target)
{
    plain_.reset();
    atomic_.reset();
    own_.reset();
    failed_ = false;
    error_.clear();
    buffer_.clear();
    handed_ = 0;
    written_ = 0;
    target->clear();
    memory_ = std::make_unique<QBuffer>(target);
    memory_->open(QIODevice::WriteOnly);
    device_ = memory_.get();
    return true;
}

bool LineWriter::open(const QString &path, Mode mode)
{
    plain_.reset();
    atomic_.reset();
    own_.reset();
    memory_.reset();
    device_ = nullptr;
    failed_ = false;
    error_.clear();
    buffer_.clear();
    handed_ = 0;
    written_ = 0;
    error_ = refusal(path, mode == Atomic ? Access::Replace : Access::InPlace);
    // A save file follows links further than the system does: it would
    // write through a name that no check could resolve.
    if (error_.isEmpty() && mode == Atomic)
        error_ = Run_Save_Open::UnfollowableLinks(path);
    if (!error_.isEmpty()) {
        failed_ = true;
        return false;
    }
    // Unbuffered: the writer keeps its own buffer, and a device buffer would
    // meet a full disk only at the last flush inside QSaveFile::commit(),
    // which renames the cut file over the old one all the same.
    const QString ownTemplate = mode == Atomic ? WorkingFolder::SaveFileTemplate(path) : QString();
    if (!ownTemplate.isEmpty()) {
        // Unbuffered as the save file below.
        struct SaveFile : QTemporaryFile
        {
            using QTemporaryFile::QTemporaryFile;
            bool openUnbuffered() { return open(QIODevice::ReadWrite | QIODevice::Unbuffered); }
        };
        auto file = std::make_unique<SaveFile>(ownTemplate);
        if (!file->openUnbuffered()) {
            error_ = file->errorString();
            failed_ = true;
            return false;
        }
        own_ = std::move(file);
#ifdef Q_OS_UNIX
        // The mode a save file would give it: the old file's, or a new file's.
        const QFileInfo old(path);
        if (old.exists()) {
            own_->setPermissions(old.permissions());
        } else {
            const mode_t mask = ::umask(0);
            ::umask(mask);
            if (::fchmod(own_->handle(), 0666 & ~mask) != 0) {
                error_ = qt_error_string(errno);
                own_.reset();
                failed_ = true;
                return false;
            }
        }
#endif
        ownTarget_ = path;
        device_ = own_.get();
    } else if (mode == Atomic) {
        atomic_ = std::make_unique<QSaveFile>(path);
        if (!atomic_->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            error_ = atomic_->errorString();
            atomic_.reset();
            failed_ = true;
            return false;
        }
        device_ = atomic_.get();
    } else {
        plain_ = std::make_unique<QFile>(path);
        const auto flags = mode == Append ? QIODevice::WriteOnly | QIODevice::Append
                                          : QIODevice::WriteOnly | QIODevice::Truncate;
        if (!plain_->open(flags | QIODevice::Unbuffered)) {
            error_ = plain_->errorString();
            plain_.reset();
            failed_ = true;
            return false;
        }
        device_ = plain_.get();
    }
    return true;
}

bool LineWriter::isOpen() const { return device_ != nullptr; }

void LineWriter::fail(const QString &reason)
{
    if (failed_)
        return;
    failed_ = true;
    error_ = reason.isEmpty() ? QStringLiteral("the file could not be written") : reason;
}

void LineWriter::flushBuffer()
{
    if (!device_ || buffer_.isEmpty())
        return;
    handed_ += buffer_.size();
    // A write cut short (the disk filled during it) is tried again for the
    // rest, which then fails with the system's reason.
    qsizetype done = 0;
    while (!failed_ && done < buffer_.size()) {
        const qint64 n = device_->write(buffer_.constData() + done, buffer_.size() - done);
        if (n <= 0)
            fail(device_->errorString());
        else
            done += qsizetype(n);
    }
    written_ += done;
    buffer_.clear();
}

void LineWriter::writeLine(const QString &line)
{
    writeLine(QByteArrayView(line.toLatin1()));
}

void LineWriter::writeLine(QByteArrayView line)
{
    write(line);
    endLine();
}

void LineWriter::write(QByteArrayView bytes)
{
    if (!device_)
        return;
    buffer_.append(bytes.data(), bytes.size());
    if (buffer_.size() >= (1 << 18))
        flushBuffer();
}

void LineWriter::writeSpaces(qsizetype count)
{
    static const QByteArray spaces(4096, ' ');
    for (; count > 0; count -= spaces.size())
        write(QByteArrayView(spaces).first(std::min(count, spaces.size())));
}

void LineWriter::endLine()
{
    write(QByteArrayView("\r\n", 2));
}

// Whether every byte handed to the writer is in the file, as far as the
// system can tell before the file takes the place of the old one.
bool LineWriter::checkWritten(QFileDevice &file)
{
    if (failed_)
        return false;
    if (file.error() != QFileDevice::NoError) {
        fail(file.errorString());
        return false;
    }
    const qint64 size = file.size();
    if (written_ != handed_ || (!(file.openMode() & QIODevice::Append) && size != written_)) {
        fail(QStringLiteral("only %1 of its %2 bytes were written").arg(std::min<qint64>(size, written_)).arg(handed_));
        return false;
    }
#ifdef Q_OS_UNIX
    // Some file systems report a write that found no room only when the
    // data reach the disk. QSaveFile syncs the same way at its commit but
    // does not look at the result; working files written in place are not
    // synced.
    if ((atomic_ || own_) && ::fdatasync(file.handle()) != 0 && errno != EINVAL) {
        fail(qt_error_string(errno));
        return false;
    }
#endif
    return true;
}

bool LineWriter::commit()
{
    if (!device_)
        return false;
    flushBuffer();
    bool ok = !failed_;
    if (atomic_) {
        // Left uncommitted, the save file is removed and the old file stays.
        if (checkWritten(*atomic_) && !atomic_->commit())
            fail(atomic_->errorString());
        ok = !failed_;
        const QString path = atomic_->fileName();
        atomic_.reset();
        changed(path);
    } else if (own_) {
        if (checkWritten(*own_)) {
            // Named only now where the disk makes unnamed files: a kill
            // before leaves nothing.
            const QString saveName = own_->fileName();
            own_->close();
#ifdef Q_OS_UNIX
            if (::rename(QFile::encodeName(saveName).constData(), QFile::encodeName(ownTarget_).constData()) == 0)
                own_->setAutoRemove(false);
            else
                fail(qt_error_string(errno));
#endif
        }
        ok = !failed_;
        own_.reset();
        changed(ownTarget_);
    } else if (plain_) {
        ok = checkWritten(*plain_);
        plain_->close();
        const QString path = plain_->fileName();
        plain_.reset();
        changed(path);
    } else if (memory_) {
        memory_->close();
        memory_.reset();
    }
    device_ = nullptr;
    return ok;
}

std::optional<QByteArray> readAllBytes(const QString &path, QString *error)
{
    const QFileInfo info(path);
    QString reason = !info.exists() ? QStringLiteral("No such file or directory")
                     : info.isDir() ? QStringLiteral("Is a directory")
                     : !info.isFile() ? QStringLiteral("Not a regular file")
                                      : refusal(path, Access::Read);
    QFile file(path);
    if (reason.isEmpty() && !file.open(QIODevice::ReadOnly))
        reason = file.errorString();
    if (reason.isEmpty())
        reason = refusal(path, Access::Read); // the read after the open
    QByteArray bytes;
    if (reason.isEmpty()) {
        bytes = file.readAll();
        if (file.error() != QFileDevice::NoError || bytes.size() != file.size())
            reason = file.errorString().isEmpty() ? QStringLiteral("the file could not be read to its end")
                                                  : file.errorString();
    }
    if (reason.isEmpty())
        return bytes.remove(0, byteOrderMarkLength(bytes));
    if (error)
        *error = reason;
    return std::nullopt;
}

QStringList readLines(const QString &path, bool *ok)
{
    QStringList lines;
    LineReader reader;
    const bool opened = reader.open(path);
    if (ok)
        *ok = opened;
    QString line;
    while (reader.readLine(line))
        lines.append(line);
    return lines;
}

bool writeLines(const QString &path, const QStringList &lines, QString *error)
{
    LineWriter writer(path, LineWriter::Atomic);
    for (const QString &line : lines)
        writer.writeLine(line);
    const bool ok = writer.commit();
    if (!ok && error)
        *error = writer.errorString();
    return ok;
}

QByteArray pathFileBytes(const QString &fileName, bool emptyLineAfter)
{
    return QFile::encodeName(fileName) + (emptyLineAfter ? "\r\n\r\n" : "\r\n");
}

bool writeBytes(const QString &path, QByteArrayView bytes, LineWriter::Mode mode, QString *error)
{
    LineWriter writer(path, mode);
    writer.write(bytes);
    const bool ok = writer.commit();
    if (!ok && error)
        *error = writer.errorString();
    return ok;
}

bool removeFile(const QString &path, QString *error)
{
    QString reason = refusal(path, Access::Remove);
    if (reason.isEmpty()) {
        QFile file(path);
        const bool removed = file.remove() || !QFileInfo::exists(path);
        changed(path);
        if (removed)
            return true;
        reason = file.errorString();
    }
    if (error)
        *error = reason;
    return false;
}

bool writePathFile(const QString &path, const QString &fileName, bool emptyLineAfter, QString *error)
{
    return writeBytes(path, pathFileBytes(fileName, emptyLineAfter), LineWriter::Atomic, error);
}

bool holdsBytes(const QString &path, QByteArrayView bytes)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly) || file.size() != bytes.size())
        return false;
    const QByteArray held = file.read(bytes.size());
    return held.size() == bytes.size() && QByteArrayView(held) == bytes;
}

QString readPathFile(const QString &path)
{
    LineReader reader(path);
    QByteArrayView line;
    if (!reader.readLineBytes(line))
        return QString();
    return QFile::decodeName(line.toByteArray());
}

QString readable(const QString &text, int maxChars)
{
    QString out;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        const QString piece = (c < 0x20 || (c >= 0x7F && c < 0xA0))
            ? QLatin1String("\\x") + QString::number(int(c), 16).toUpper().rightJustified(2, QLatin1Char('0'))
            : QString(ch);
        if (out.size() + piece.size() > maxChars) {
            out += QStringLiteral("...");
            break;
        }
        out += piece;
    }
    return out;
}

int countLines(const QString &path, int limit)
{
    LineReader reader(path);
    QString line;
    int n = 0;
    while (n < limit && reader.readLine(line))
        ++n;
    return n;
}

} // namespace TextFile
