#include "sections/runoff/logic/LocalSoilData.h"
#include "core/logic/TextFile.h"
#include "sections/runoff/logic/LocalItems.h"

#include <array>

namespace LocalSoilData {

namespace {

constexpr qsizetype Width = 2;

QList<LocalItems::ItemLine> ToLines(const QList<LocalSoil> &soils, const QList<LocalItems::KeptLine> &kept)
{
    QList<LocalItems::RecordLine> lines;
    lines.reserve(soils.size());
    for (const LocalSoil &s : soils)
        lines << LocalItems::RecordLine{{s.Id, s.Groups}, s.Origin};
    return LocalItems::RecordLines(lines, kept);
}

} // namespace

// Items are taken one after another: the first item that is not blank is an
// identifier, and the item after it is its group text, on its line or, when
// the identifier ends its line, the first item of the next line. A blank
// item there is no group text: read item by item it would give none either,
// so the line is read on its own. Items past the group text on its line are
// the soil's own, so one item too many on a line shifts no soil after it.
QList<LocalSoil> FromLines(const QList<LocalItems::ItemLine> &lines, QList<LocalItems::KeptLine> *kept)
{
    QList<LocalSoil> soils;
    soils.reserve(lines.size());
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const LocalItems::ItemLine &line = lines.at(n);
        qsizetype first = 0;
        while (first < line.Items.size() && TextFile::isBlank(line.Items.at(first)))
            ++first;
        if (first == line.Items.size()) {
            if (kept)
                *kept << LocalItems::KeptLine{soils.size(), line.Text};
            continue;
        }
        QStringList read = line.Items.mid(first);
        QByteArray text = line.Text;
        if (read.size() == 1 && n + 1 < lines.size() && !TextFile::isBlank(lines.at(n + 1).Items.first())) {
            const LocalItems::ItemLine &groups = lines.at(++n);
            read << groups.Items;
            text += "\r\n" + groups.Text;
        }
        // A trailing comma carries nothing.
        while (read.size() > Width && read.last().isEmpty())
            read.removeLast();
        const qsizetype index = soils.size();
        soils << LocalSoil{read.at(0), read.value(1), LocalItems::Origin{read, text, index}};
    }
    return soils;
}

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
