// Helpers the section fuzz targets share: the working-file line split, the
// CR LF join, and the write-read fixed-point check.
#pragma once

#include "core/logic/TextFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdlib>

namespace FuzzLines {

inline void require(bool condition)
{
    if (!condition)
        std::abort();
}

// Lines as the working-file reader splits them.
inline QStringList splitLines(const QByteArray &bytes) { return TextFile::linesOf(bytes); }

inline QByteArray joinCrLf(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toLatin1() + "\r\n";
    return bytes;
}

// The written lines keep their shape, survive being written and split again,
// and writing what was read from them changes nothing the second time.
template <class WriteRead, class CheckShape>
void requireFixedPoint(const QStringList &input, WriteRead writeRead, CheckShape checkShape)
{
    const QStringList first = writeRead(input);
    checkShape(first);
    require(splitLines(joinCrLf(first)) == first);
    const QStringList second = writeRead(first);
    checkShape(second);
    require(writeRead(second) == second);
}

} // namespace FuzzLines
