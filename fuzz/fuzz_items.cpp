// The comma-and-quote item reader of the local land-use and soil files. The
// program writes back every record a file held: what the reader takes must
// be written and read again as the same items, and so must the land-use and
// soil records built from them. Written back unchanged, a file keeps every
// line that holds an item as it stood; changed, a record still carries every
// item its line held past it. Any item text the writer says it can carry
// reads back unchanged; one it cannot carry writes nothing. Read as the
// lines of an input file's Local Land Use section, every land use the merge
// adds is one the local file holds; and a land use whose name and curve
// numbers the section writer takes reads back from the section as the same
// name and numbers. A land row that the land-use window makes of a land use
// whose name fits a LAND AREA line reads back from that line as the same.
#include "core/logic/Fields.h"
#include "core/logic/LocalLandUseSection.h"
#include "core/logic/TextFile.h"
#include "sections/network/logic/NetworkLines.h"
#include "sections/network/logic/SubAreaFormat.h"
#include "sections/runoff/logic/LandUseGrid.h"
#include "sections/runoff/logic/LocalItems.h"
#include "sections/runoff/logic/LocalLandUseData.h"
#include "sections/runoff/logic/LocalSoilData.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// The land uses are written to the local file and read again as the same.
void CheckWrittenBack(const QList<LocalLandUseData::LocalLandUse> &landUses)
{
    const std::optional<QByteArray> written = LocalLandUseData::Bytes(landUses);
    Check(written.has_value());
    const auto again = LocalLandUseData::Parse(*written);
    Check(again.size() == landUses.size());
    for (qsizetype i = 0; i < again.size(); ++i)
        Check(again[i].Name == landUses[i].Name && again[i].CN == landUses[i].CN);
}

// Each land use whose name fits a LAND AREA line, with an area typed on soil
// group B, is written into the Sub-Area section and read back under the name
// it is matched by, on its group, with its area.
void CheckLandAreaLines(const QList<LocalLandUseData::LocalLandUse> &landUses)
{
    QList<LandUseGrid::GridRow> rows;
    for (const LocalLandUseData::LocalLandUse &landUse : landUses)
        if (NetworkLines::LandUseNameFits(landUse.Name))
            rows << LandUseGrid::GridRow{landUse.Name, landUse.CN, true};
    LandUseGrid::Areas areas(rows.size());
    for (auto &cells : areas)
        cells[1] = QStringLiteral("2.5");
    SubAreaRecord subArea;
    subArea.Field[1] = QStringLiteral("S1");
    subArea.Land = LandUseGrid::LandRowsFrom(rows, areas, {}, {});
    const QList<SubAreaRecord> back = SubAreaFormat::ParseSubAreas(SubAreaFormat::SubAreaSectionLines({subArea}));
    Check(back.size() == 1 && back[0].Land.size() == rows.size());
    const LandUseGrid::RowIndex index(rows);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const LandRow &row = back[0].Land[i];
        Check(row.LandUseName == TextFile::trimBlanks(rows[i].Name));
        Check(row.SoilGroup == QLatin1String("B") && row.LandArea == QLatin1String("2.5"));
        const int found = index.rowOf(row.LandUseName);
        Check(found >= 0);
        if (found != i)
            Check(LocalLandUseData::NameKey(rows[found].Name) == LocalLandUseData::NameKey(rows[i].Name));
    }
}

// Whether a line is part of a record: a land use's name comes first on its
// line; a soil's identifier is any item that is not blank, and the line of
// its group text starts with that text.
bool HoldsLandUse(const QStringList &items) { return !TextFile::isBlank(items.first()); }
bool HoldsSoil(const QStringList &items)
{
    return std::any_of(items.begin(), items.end(), [](const QString &item) { return !TextFile::isBlank(item); });
}

// What writing back a file read with nothing changed must give: each line
// that holds an item as it stands, and a terminator after a last record; and
// how many of those lines name no record.
struct Unchanged
{
    QByteArray bytes;
    qsizetype kept = 0;
};

// The lines' texts, each with its line end: what every unchanged write starts with.
QByteArray LineTexts(const QList<LocalItems::ItemLine> &lines)
{
    QByteArray texts;
    for (const LocalItems::ItemLine &line : lines)
        texts += line.Text + "\r\n";
    return texts;
}

Unchanged UnchangedOf(const QList<LocalItems::ItemLine> &lines, const QByteArray &texts,
                      bool (*holdsRecord)(const QStringList &))
{
    Unchanged expected{texts, 0};
    bool endsWithRecord = true;
    for (const LocalItems::ItemLine &line : lines) {
        endsWithRecord = holdsRecord(line.Items);
        if (!endsWithRecord)
            ++expected.kept;
    }
    if (endsWithRecord) {
        expected.bytes += "\"\"\r\n";
        ++expected.kept;
    }
    return expected;
}

// The records, read with their kept lines, are written back as they stood;
// each changed in its first field after the name, they are written from their
// items, keep the items past them and every line naming no record, and read
// again as the records changed (`same` compares two).
template <class Record, class ParseFn, class BytesFn, class ChangeFn, class SameFn>
void CheckWholeLines(const QList<Record> &records, const QList<LocalItems::KeptLine> &kept,
                     const Unchanged &expected, ParseFn parse, BytesFn toBytes, qsizetype width, ChangeFn change,
                     SameFn same)
{
    Check(toBytes(records, kept) == expected.bytes);
    QList<Record> changed = records;
    for (Record &r : changed)
        change(r);
    const std::optional<QByteArray> written = toBytes(changed, kept);
    Check(written.has_value());
    QList<LocalItems::KeptLine> keptAgain;
    const QList<Record> again = parse(*written, &keptAgain);
    Check(again.size() == records.size() && keptAgain.size() == expected.kept);
    for (qsizetype i = 0; i < again.size(); ++i)
        Check(same(again[i], changed[i]) && again[i].Origin.Read.mid(width) == records[i].Origin.Read.mid(width));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // The input is read once; every check below works on that read, as the
    // program's readers of the file do (LocalItems::ReadLines).
    const QList<LocalItems::ItemLine> itemLines = LocalItems::ReadLines(bytes);
    QList<QStringList> lines;
    lines.reserve(itemLines.size());
    for (const LocalItems::ItemLine &line : itemLines) {
        Check(!line.Items.isEmpty());
        lines << line.Items;
    }
    const std::optional<QByteArray> written = LocalItems::WriteItemLines(lines);
    Check(written.has_value());
    // Read again as the same lines, they write the same bytes again.
    Check(LocalItems::ReadItemLines(*written) == lines);

    const QByteArray texts = LineTexts(itemLines);
    QList<LocalItems::KeptLine> keptLandUse;
    const QList<LocalLandUseData::LocalLandUse> landUses = LocalLandUseData::FromLines(itemLines, &keptLandUse);
    CheckWholeLines(
        landUses, keptLandUse, UnchangedOf(itemLines, texts, HoldsLandUse),
        [](QByteArrayView b, auto *kept) { return LocalLandUseData::Parse(b, kept); },
        [](const auto &records, const auto &kept) { return LocalLandUseData::Bytes(records, kept); }, 5,
        [](LocalLandUseData::LocalLandUse &r) { r.CN[0] = r.CN[0] == QLatin1String("1") ? "2" : "1"; },
        [](const auto &a, const auto &b) { return a.Name == b.Name && a.CN == b.CN; });
    QList<LocalItems::KeptLine> keptSoil;
    CheckWholeLines(
        LocalSoilData::FromLines(itemLines, &keptSoil), keptSoil, UnchangedOf(itemLines, texts, HoldsSoil),
        [](QByteArrayView b, auto *kept) { return LocalSoilData::Parse(b, kept); },
        [](const auto &records, const auto &kept) { return LocalSoilData::Bytes(records, kept); }, 2,
        [](LocalSoilData::LocalSoil &s) { s.Groups = s.Groups == QLatin1String("A") ? "B" : "A"; },
        [](const auto &a, const auto &b) { return a.Id == b.Id && a.Groups == b.Groups; });

    // Each raw line of the bytes, as a line of an input file's section and as
    // the text of one item.
    QStringList section{LocalLandUseSection::Header};
    QStringList rawLines;
    for (const char *begin = bytes.data(), *const end = begin + bytes.size();;) {
        const char *const lineFeed = std::find(begin, end, '\n');
        const QByteArrayView raw(begin, lineFeed - begin);
        rawLines << QString::fromLatin1(raw);
        section << QString::fromLatin1(raw.endsWith('\r') ? raw.chopped(1) : raw);
        if (lineFeed == end)
            break;
        begin = lineFeed + 1;
    }
    QList<LocalLandUseData::LocalLandUse> merged;
    LocalLandUseSection::MergeSection(merged, section);
    CheckWrittenBack(merged);
    CheckLandAreaLines(landUses + merged);
    for (const LocalLandUseData::LocalLandUse &landUse : landUses) {
        // Save refuses a land use whose name or curve numbers its columns
        // cannot hold.
        if (!LocalLandUseSection::NameFits(landUse) || LocalLandUseSection::CurveNumberTooLong(landUse) >= 0)
            continue;
        const QString line = LocalLandUseSection::SectionLine(landUse);
        Check(line.size() == 70);
        const LocalLandUseData::LocalLandUse back = LocalLandUseSection::ParseSectionLine(line);
        Check(back.Name == TextFile::trimBlanks(landUse.Name));
        for (std::size_t g = 0; g < 4; ++g)
            if (const std::optional<double> number = Globsubs::ParseNumber(landUse.CN[g]))
                Check(Globsubs::ParseNumber(back.CN[g]) == number);
    }

    for (const QString &item : rawLines) {
        const std::optional<QByteArray> one = LocalItems::WriteItemLines({{item}});
        Check(one.has_value() == LocalItems::CanWriteItem(item));
        if (one)
            Check(LocalItems::ReadItemLines(*one) == QList<QStringList>{{item}});
    }
    return 0;
}
