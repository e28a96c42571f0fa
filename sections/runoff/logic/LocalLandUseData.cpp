/*
 * Converts the local land-use file between LocalItems' generic item lines and records of a name
 * with four curve-number texts, and checks those records. Reading goes through
 * LocalItems::ReadLines or ReadItemFile, then FromLines; writing goes through ToLines, then
 * LocalItems::WriteLines or WriteItemFile. The kept lines that FromLines collects are passed back
 * to ToLines so they are written with the records. The remaining functions check a record's
 * fields, its curve numbers and its name against the others.
 */
#include "sections/runoff/logic/LocalLandUseData.h"

#include "core/logic/Fields.h"
#include "core/logic/LeadingNumber.h"
#include "core/logic/TextFile.h"
#include "sections/runoff/logic/LocalItems.h"

#include <QHash>

namespace LocalLandUseData {

namespace {

// Items per record: the name and the curve numbers of groups A to D. ReadRecords takes the first
// five items of a line, and HasExtraItems compares against this count.
constexpr qsizetype Width = 5;

// Each record is flattened into five items in the order FromLines reads them, with its Origin, so
// that LocalItems::RecordLines can write an unchanged record's line as it stands.
QList<LocalItems::ItemLine> ToLines(const QList<LocalLandUse> &records, const QList<LocalItems::KeptLine> &kept)
{
    QList<LocalItems::RecordLine> lines;
    lines.reserve(records.size());
    for (const LocalLandUse &r : records)
        lines << LocalItems::RecordLine{{r.Name, r.CN[0], r.CN[1], r.CN[2], r.CN[3]}, r.Origin};
    return LocalItems::RecordLines(lines, kept);
}

// Stops at the first field that fails, testing the name first and then the four curve numbers in
// the order A to D.
bool EveryField(const LocalLandUse &record, bool (*passes)(const QString &))
{
    if (!passes(record.Name))
        return false;
    for (const QString &cn : record.CN)
        if (!passes(cn))
            return false;
    return true;
}

} // namespace

QList<LocalLandUse> FromLines(const QList<LocalItems::ItemLine> &lines, QList<LocalItems::KeptLine> *kept)
{
    QList<LocalLandUse> records;
    // The index reads below rely on ReadRecords giving every record at least Width items.
    const QList<LocalItems::RecordLine> read = LocalItems::ReadRecords(lines, Width, kept);
    records.reserve(read.size());
    for (const LocalItems::RecordLine &line : read) {
        const QStringList &items = line.Items;
        records << LocalLandUse{items.at(0), {items.at(1), items.at(2), items.at(3), items.at(4)}, line.From};
    }
    return records;
}

QList<LocalLandUse> Parse(QByteArrayView bytes, QList<LocalItems::KeptLine> *kept)
{
    return FromLines(LocalItems::ReadLines(bytes), kept);
}

QList<LocalLandUse> Read(const QString &path, bool *opened, QList<LocalItems::KeptLine> *kept, QString *unreadable)
{
    return FromLines(LocalItems::ReadItemFile(path, opened, unreadable), kept);
}

// Origin.Read holds every item of the line as read, so a line with six items gives true.
bool HasExtraItems(const LocalLandUse &record) { return record.Origin.Read.size() > Width; }

std::optional<QByteArray> Bytes(const QList<LocalLandUse> &records, const QList<LocalItems::KeptLine> &kept)
{
    return LocalItems::WriteLines(ToLines(records, kept));
}

bool Write(const QString &path, const QList<LocalLandUse> &records, QString *error,
           const QList<LocalItems::KeptLine> &kept)
{
    return LocalItems::WriteItemFile(path, ToLines(records, kept), QStringLiteral("land use"), error);
}

bool CanAdd(const LocalLandUse &record) { return EveryField(record, LocalItems::CanQuoteItem); }

bool CanHold(const LocalLandUse &record) { return EveryField(record, LocalItems::CanWriteItem); }

std::optional<double> CurveNumberValue(const QString &text) { return Globsubs::ParseNumber(text); }

// Blank texts are skipped, so a record with no curve numbers gives -1. For example, {"70", "6O",
// "", ""} gives 1, because the strict read rejects "6O".
int CurveNumberNotNumber(const std::array<QString, 4> &cn)
{
    for (int g = 0; g < 4; ++g)
        if (!TextFile::isBlank(cn[std::size_t(g)]) && !CurveNumberValue(cn[std::size_t(g)]))
            return g;
    return -1;
}

QString NameKey(const QString &name) { return TextFile::trimBlanks(name).toUpper(); }

QString Described(const LocalLandUse &landUse)
{
    QString text = QLatin1Char('"') + landUse.Name + QLatin1Char('"');
    for (const QString &cn : landUse.CN)
        text += QLatin1Char(' ') + (TextFile::isBlank(cn) ? QStringLiteral("-") : TextFile::trimBlanks(cn));
    return text;
}

QStringList MatchedAlike(const QList<LocalLandUse> &landUses)
{
    // The index into texts is stored, rather than the list itself, so groups come out in the order
    // each name first appears.
    QHash<QString, qsizetype> group; // by name key, the place of its text
    QList<QStringList> texts;
    for (const LocalLandUse &landUse : landUses) {
        const QString key = NameKey(landUse.Name);
        // A blank name is never reported as matching another blank one.
        if (key.isEmpty())
            continue;
        const auto found = group.constFind(key);
        if (found == group.constEnd()) {
            group.insert(key, texts.size());
            texts << QStringList{Described(landUse)};
        } else {
            texts[*found] << Described(landUse);
        }
    }
    QStringList matched;
    // Only keys held by two or more land uses produce a text. For example, "Lot 7" and "LOT 7"
    // share the key "LOT 7".
    for (const QStringList &t : std::as_const(texts))
        if (t.size() > 1)
            matched << t.join(QStringLiteral(", then "));
    return matched;
}

bool CurveNumberInOrder(const std::array<QString, 4> &cn, int group)
{
    const QString &text = cn[std::size_t(group)];
    // Testing group == 0 first keeps the index group - 1 from going below 0. For example, with
    // {"70", "65", ...}, group 1 fails because 65 is below 70.
    return TextFile::isBlank(text) || group == 0
           || Globsubs::LeadingNumber(text) >= Globsubs::LeadingNumber(cn[std::size_t(group - 1)]);
}

bool CurveNumberPasses(const std::array<QString, 4> &cn, int group)
{
    const QString &text = cn[std::size_t(group)];
    if (TextFile::isBlank(text))
        return true;
    bool ok = true;
    // CheckRange clears ok when the text fails the 30-to-100 test. The order test runs only after
    // the range test passes.
    Globsubs::CheckRange(true, 30, 100, text, ok);
    return ok && CurveNumberInOrder(cn, group);
}

} // namespace LocalLandUseData
