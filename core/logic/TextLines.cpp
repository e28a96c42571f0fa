#include "core/logic/TextLines.h"
#include "core/logic/TextFile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace TextLines {

std::optional<QByteArray> ReadAsItStands(const QString &path, QString *error)
{
    const QFileInfo info(path);
    QString reason = !info.exists() ? QStringLiteral("No such file or directory")
                     : info.isDir() ? QStringLiteral("Is a directory")
                     : !info.isFile() ? QStringLiteral("Not a regular file")
                                      : QString();
    QFile file(path);
    if (reason.isEmpty() && !file.open(QIODevice::ReadOnly))
        reason = file.errorString();
    if (reason.isEmpty()) {
        // As many bytes as the file held when the read began, or fewer when
        // it was cut meanwhile: what another program adds later shows when
        // the view is loaded again.
        QByteArray bytes = file.readAll();
        if (file.error() == QFileDevice::NoError)
            return bytes.remove(0, TextFile::byteOrderMarkLength(bytes));
        reason = file.errorString();
    }
    if (error)
        *error = reason;
    return std::nullopt;
}

Index::Index(QByteArray bytes) : bytes_(std::move(bytes))
{
    const char *const data = bytes_.constData();
    const char *const stop = data + bytes_.size();
    // A printed page averages well over 40 bytes a line; reserving that many
    // spares most of the regrowth on large files.
    starts_.reserve(std::size_t(bytes_.size() / 40 + 1));
    starts_.push_back(0);
    const char *p = data;
    while (p < stop) {
        qsizetype endLength = 0;
        const qsizetype length = TextFile::lineEnd(QByteArrayView(p, stop - p), endLength);
        if (length < 0)
            break;
        longest_ = std::max(longest_, length);
        p += length + endLength;
        starts_.push_back(p - data);
    }
    longest_ = std::max(longest_, qsizetype(stop - p));
}

QByteArrayView Index::line(qsizetype line) const
{
    const qsizetype start = lineStart(line);
    if (line + 1 >= lineCount())
        return QByteArrayView(bytes_.constData() + start, bytes_.size() - start);
    // A line holds no CR: an LF ends it with every CR before it, a CR alone.
    qsizetype end = lineStart(line + 1) - 1;
    if (bytes_.at(end) == '\n')
        while (end > start && bytes_.at(end - 1) == '\r')
            --end;
    return QByteArrayView(bytes_.constData() + start, end - start);
}

Position Index::clamp(Position pos) const
{
    pos.line = std::clamp<qsizetype>(pos.line, 0, lineCount() - 1);
    pos.column = std::clamp<qsizetype>(pos.column, 0, lineLength(pos.line));
    return pos;
}

QString Index::text(Position from, Position to) const
{
    from = clamp(from);
    to = clamp(to);
    if (to < from)
        std::swap(from, to);
    if (from.line == to.line)
        return QString::fromLatin1(line(from.line).sliced(from.column, to.column - from.column));
    const qsizetype first = lineStart(from.line) + from.column;
    const qsizetype last = lineStart(to.line) + to.column;
    QByteArray out;
    out.reserve(last - first);
    for (qsizetype n = from.line; n <= to.line; ++n) {
        const QByteArrayView text = line(n);
        const qsizetype a = n == from.line ? from.column : 0;
        const qsizetype b = n == to.line ? to.column : text.size();
        out.append(text.sliced(a, b - a));
        if (n < to.line)
            out.append('\n');
    }
    return QString::fromLatin1(out);
}

} // namespace TextLines
