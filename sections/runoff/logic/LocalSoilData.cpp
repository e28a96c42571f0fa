#include "sections/runoff/logic/LocalSoilData.h"
#include "sections/runoff/logic/LocalItems.h"

#include <array>

namespace LocalSoilData {

namespace {

constexpr qsizetype Width = 2;

QList<LocalSoil> FromLines(const QList<LocalItems::ItemLine> &lines, QList<LocalItems::KeptLine> *kept)
{
    QList<LocalSoil> soils;
    const QList<LocalItems::RecordLine> read = LocalItems::ReadRecords(lines, Width, kept);
    soils.reserve(read.size());
    for (const LocalItems::RecordLine &line : read)
        soils << LocalSoil{line.Items.at(0), line.Items.at(1), line.From};
    return soils;
}

QList<LocalItems::ItemLine> ToLines(const QList<LocalSoil> &soils, const QList<LocalItems::KeptLine> &kept)
{
    QList<LocalItems::RecordLine> lines;
    lines.reserve(soils.size());
    for (const LocalSoil &s : soils)
        lines << LocalItems::RecordLine{{s.Id, s.Groups}, s.Origin};
    return LocalItems::RecordLines(lines, kept);
}

} // namespace

QList<LocalSoil> Parse(QByteArrayView bytes, QList<LocalItems::KeptLine> *kept)
{
    return FromLines(LocalItems::ReadLines(bytes), kept);
}

QList<LocalSoil> Read(const QString &path, bool *opened, QList<LocalItems::KeptLine> *kept, QString *unreadable)
{
    return FromLines(LocalItems::ReadItemFile(path, opened, unreadable), kept);
}

bool HasExtraItems(const LocalSoil &soil) { return soil.Origin.Read.size() > Width; }

std::array<bool, 4> GroupFlags(const QString &groups)
{
    const QString upper = groups.toUpper();
    std::array<bool, 4> flags{};
    for (int g = 0; g < 4; ++g)
        flags[g] = upper.contains(QLatin1Char(char('A' + g)));
    return flags;
}

QString GroupText(const std::array<bool, 4> &flags)
{
    QStringList letters;
    for (int g = 0; g < 4; ++g)
        if (flags[g])
            letters << QString(QLatin1Char(char('A' + g)));
    return letters.join(QLatin1Char('/'));
}

std::optional<QByteArray> Bytes(const QList<LocalSoil> &soils, const QList<LocalItems::KeptLine> &kept)
{
    return LocalItems::WriteLines(ToLines(soils, kept));
}

bool Write(const QString &path, const QList<LocalSoil> &soils, QString *error, const QList<LocalItems::KeptLine> &kept)
{
    return LocalItems::WriteItemFile(path, ToLines(soils, kept), QStringLiteral("soil"), error);
}

} // namespace LocalSoilData
