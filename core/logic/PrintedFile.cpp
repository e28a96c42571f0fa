/*
 * Reads back a PDF file that a print has just written to decide whether it is whole, and builds
 * the texts the user is told when it is not, or when it could not take its name. WhyNotWhole
 * checks in turn that the file is there, opens, is not empty, ends with a startxref offset and
 * %%EOF, and that the offset points at the word xref; the message builders only join texts, adding
 * the OlderKept line where asked.
 */
#include "core/logic/PrintedFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace PrintedFile {

QString WhyNotWhole(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return QStringLiteral("it was not created");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("it could not be read back: ") + file.errorString();
    const qint64 size = file.size();
    if (size == 0)
        return QStringLiteral("it is empty");
    // A PDF ends with the place of its cross-reference table, counted by
    // the writer in the bytes it wrote: a lost write anywhere moves the table.
    constexpr qint64 TailSize = 1024;
    // Only the last 1024 bytes are searched: for a 300-byte file the read starts at 0, for a
    // 5000-byte file at 3976.
    const qint64 tailStart = std::max<qint64>(0, size - TailSize);
    if (!file.seek(tailStart))
        return QStringLiteral("it could not be read back: ") + file.errorString();
    // At most 18 digits always fit a qint64, so toLongLong cannot overflow; blanks may follow
    // %%EOF.
    static const QRegularExpression end(QStringLiteral("startxref\\s+(\\d{1,18})\\s+%%EOF\\s*$"));
    const QRegularExpressionMatch match = end.match(QString::fromLatin1(file.read(TailSize)));
    if (!match.hasMatch())
        return QStringLiteral("it ends before the end of the printout");
    const qint64 table = match.captured(1).toLongLong();
    // An offset at or past the end, or four bytes there other than xref, means the bytes did not
    // land where the writer counted them.
    if (table >= size || !file.seek(table) || file.read(4) != "xref")
        return QStringLiteral("parts of the printout are missing from it");
    return QString();
}

QString OlderKept() { return QStringLiteral("The file keeps the older printout it held."); }

QString NotWrittenMessage(const QString &path, const QString &why, bool olderKept)
{
    return QStringLiteral("The printout was not written whole to the file ") + path + QStringLiteral(": ") + why
           + (olderKept ? QStringLiteral(".\n") + OlderKept() : QStringLiteral("."))
           + QStringLiteral("\nCheck that its disk has room, then print again.");
}

QString NotPlacedMessage(const QString &path, const QString &reason, bool olderKept)
{
    return QStringLiteral("The printout could not be given the name ") + path + QStringLiteral(": ") + reason
           + (olderKept ? QStringLiteral(".\n") + OlderKept() : QStringLiteral("."));
}

QString NotWrittenOverMessage(const QString &path)
{
    return QStringLiteral("The printout was not written to the file ") + path
           + QStringLiteral(": the file may not be written.\n") + OlderKept();
}

} // namespace PrintedFile
