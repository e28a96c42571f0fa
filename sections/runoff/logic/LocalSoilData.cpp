#include "sections/runoff/logic/LocalSoilData.h"
#include "core/logic/TextFile.h"
#include "sections/runoff/logic/LocalItems.h"

#include <array>

namespace LocalSoilData {

namespace {

constexpr qsizetype Width = 2;

bool Unchanged(const LocalSoil &s)
{
    return s.Id == s.Origin.Read.value(0) && s.Groups == s.Origin.Read.value(1);
}

// Whether an item reads as a group text: letters A to D, each standing alone
// ("B/C", "a, d"). A soil's identifier hardly ever does.
bool LooksLikeGroups(const QString &item)
{
    bool letter = false; // the last character was one of the letters
    bool any = false;
    for (QChar c : item) {
        const char16_t u = c.unicode();
        if ((u >= u'A' && u <= u'D') || (u >= u'a' && u <= u'd')) {
            if (letter)
                return false;
            letter = any = true;
        } else if (u == u' ' || u == u'/' || u == u',' || u == u'&' || u == u'-' || u == u'+') {
            letter = false;
        } else {
            return false;
        }
    }
    return any;
}

// Whether a soil's line ends with one item past its group text: the reader
// takes that item as an identifier when the next line starts with a group
// text.
bool EndsWithLoneItem(const LocalSoil &s)
{
    return s.Origin.Read.size() == Width + 1 && !TextFile::isBlank(s.Origin.Read.last());
}

QList<LocalItems::ItemLine> ToLines(const QList<LocalSoil> &soils, const QList<LocalItems::KeptLine> &kept)
{
    // Lines that hold several soils stand as they are only while every one of
    // those soils does; otherwise each soil gets a line of its own.
    struct Unit
    {
        qsizetype first, last;
        bool stands;
    };
    QList<Unit> units;
    for (qsizetype i = 0; i < soils.size(); ++i) {
        const LocalSoil &s = soils.at(i);
        const qsizetype last = i + s.Following;
        bool stands = !s.Origin.Line.isEmpty() && last < soils.size();
        for (qsizetype j = 0; stands && j <= s.Following; ++j)
            stands = soils.at(i + j).Origin.Index == s.Origin.Index + j && Unchanged(soils.at(i + j));
        units << Unit{i, stands ? last : i, stands};
        if (stands)
            i = last;
    }
    // Lines that end with an item past a group text stand only while the
    // lines after them stand too, or the soil after them has an identifier
    // that does not read as a group text: a line written afresh starts with
    // the identifier. Taken from the end, as that depends on the lines after.
    for (qsizetype u = units.size() - 2; u >= 0; --u) {
        Unit &unit = units[u];
        if (!unit.stands || !EndsWithLoneItem(soils.at(unit.last)))
            continue;
        const Unit &next = units.at(u + 1);
        const LocalSoil &nextSoil = soils.at(next.first);
        unit.stands = (next.stands && nextSoil.Origin.Index == soils.at(unit.last).Origin.Index + 1)
                      || !LooksLikeGroups(nextSoil.Id);
    }
    QList<LocalItems::RecordLine> lines;
    lines.reserve(soils.size());
    for (const Unit &unit : std::as_const(units)) {
        if (unit.stands) {
            const LocalSoil &s = soils.at(unit.first);
            lines << LocalItems::RecordLine{{s.Id, s.Groups}, s.Origin};
            continue;
        }
        for (qsizetype i = unit.first; i <= unit.last; ++i) {
            const LocalSoil &s = soils.at(i);
            LocalItems::Origin from = s.Origin;
            from.Line.clear();
            // An empty item after a lone one keeps it the soil's own.
            if (EndsWithLoneItem(s))
                from.Read << QString();
            lines << LocalItems::RecordLine{{s.Id, s.Groups}, from};
        }
    }
    return LocalItems::RecordLines(lines, kept);
}

} // namespace

// Items are taken one after another, whatever the line breaks: the first item
// that is not blank is an identifier and the item after it is its group
// text, on its line or, when the identifier ends its line, the first item of
// the next line. A blank item there is no group text: read item by item it
// would give none either, so the line is read on its own. Past a group text,
// an item is the next soil's identifier when the item after it, on its line
// or first on the next, reads as a group text; otherwise it and the rest of
// its line are the soil's own, so one item too many on a line shifts no soil
// after it.
QList<LocalSoil> FromLines(const QList<LocalItems::ItemLine> &lines, QList<LocalItems::KeptLine> *kept)
{
    QList<LocalSoil> soils;
    soils.reserve(lines.size());
    const auto startsWithGroups = [&lines](qsizetype n) {
        return n < lines.size() && LooksLikeGroups(lines.at(n).Items.first());
    };
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const LocalItems::ItemLine *line = &lines.at(n);
        qsizetype pos = 0;
        while (pos < line->Items.size() && TextFile::isBlank(line->Items.at(pos)))
            ++pos;
        if (pos == line->Items.size()) {
            if (kept)
                *kept << LocalItems::KeptLine{soils.size(), line->Text};
            continue;
        }
        // The soils read from this line and the lines it runs on to.
        const qsizetype head = soils.size();
        QByteArray text = line->Text;
        for (;;) {
            QStringList read{line->Items.at(pos)};
            qsizetype next = pos + 1;
            if (next == line->Items.size() && n + 1 < lines.size()
                && !TextFile::isBlank(lines.at(n + 1).Items.first())) {
                line = &lines.at(++n);
                text += "\r\n" + line->Text;
                next = 0;
            }
            if (next < line->Items.size())
                read << line->Items.at(next++);
            const qsizetype after = next + 1;
            const bool another = next < line->Items.size() && !TextFile::isBlank(line->Items.at(next))
                                 && (after < line->Items.size() ? LooksLikeGroups(line->Items.at(after))
                                                                : startsWithGroups(n + 1));
            if (!another) {
                read.append(line->Items.mid(next));
                // A trailing comma carries nothing.
                while (read.size() > Width && read.last().isEmpty())
                    read.removeLast();
            }
            const qsizetype index = soils.size();
            soils << LocalSoil{read.at(0), read.value(1), LocalItems::Origin{read, {}, index}};
            if (!another)
                break;
            pos = next;
        }
        soils[head].Origin.Line = text;
        soils[head].Following = soils.size() - head - 1;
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
