/*
 * Runs the field checks of the reach and sub-area records on their texts. ReachFieldPasses and
 * SubAreaFieldPasses pick the rule for one field number and return the flag that the Globsubs
 * checks clear. FirstReachFault and FirstSubAreaFault walk the records in file order and stop at
 * the first value that fails, reporting it with its record counted from 1.
 * FirstUnwrittenAlternateValue asks NetworkLines, under the alternate's line options, which blank
 * first field would make the writer leave a line out, and adds a reason that names that line.
 */
#include "sections/network/logic/NetworkChecks.h"

#include "core/logic/Fields.h"
#include "core/logic/TextFile.h"
#include "sections/network/logic/NetworkFields.h"
#include "sections/network/logic/NetworkLines.h"

namespace NetworkChecks {

bool ReachFieldPasses(int field, const std::function<QString(int)> &valueOf, bool alternate)
{
    const QString text = valueOf(field);
    const bool given = !TextFile::isBlank(text);
    // Fields other than the one being checked are judged only by whether they are given, never by
    // their values.
    const auto givenField = [&valueOf](int f) { return !TextFile::isBlank(valueOf(f)); };
    bool ok = true;
    switch (field) {
    // Fields 5 and 7 must be above 0, field 6 at least 0, and field 7 is the value the BASE FLOW
    // line holds.
    case 5:
    case 7:
        Globsubs::CheckGreaterThan(true, 0, text, ok);
        break;
    case 6:
        Globsubs::CheckAtLeast(true, 0, text, ok);
        break;
    case 16:
    case 17:
        // Fields 15 and 16/17 refuse each other, so each side fails while the other is given. For
        // example, field 15 "X1" with field 16 "20" fails both field 15 and field 16.
        Globsubs::CheckAtLeast(true, 0, text, ok);
        if (given && givenField(15))
            ok = false;
        break;
    case 15:
        if (given && (givenField(16) || givenField(17)))
            ok = false;
        break;
    case 18:
        // The first argument is true in an alternate or when field 14 is blank. It is false only
        // for the base data when a split reach is named. The range runs from 0.001 to 1.
        Globsubs::CheckRange(alternate || !givenField(14), 0.001, 1, text, ok);
        break;
    default:
        break;
    }
    return ok;
}

std::optional<InvalidValue> FirstReachFault(const QList<ReachRecord> &reaches, const QList<ReachRecord> &asRead,
                                            bool alternate)
{
    const QHash<QString, int> readIndex = NetworkFields::IndexByIdentifier(asRead);
    for (int k = 0; k < reaches.size(); ++k) {
        const ReachRecord &reach = reaches[k];
        // -1 when no reach of that identifier key was read, so every given value of a new reach is
        // checked.
        const int read = readIndex.value(NetworkFields::IdentifierKey(reach.ReachId()), -1);
        const auto valueOf = [&reach](int f) { return reach.Field[std::size_t(f)]; };
        // Only fields 5 to 18 are checked, so the REACH LOSS fields 19 and 20 never fail here.
        for (int f = 5; f <= 18; ++f) {
            const QString &text = reach.Field[std::size_t(f)];
            // A value the same reach held unchanged when read is skipped. For example, a read
            // reach with both 15 and 16 given passes until field 16 is changed, and then field 16
            // fails.
            if (TextFile::isBlank(text) || (read >= 0 && asRead[read].Field[std::size_t(f)] == text))
                continue;
            if (!ReachFieldPasses(f, valueOf, alternate))
                return InvalidValue{k + 1, -1, f, text, {}, {}};
        }
    }
    return std::nullopt;
}

bool SubAreaFieldPasses(int field, const QString &text)
{
    bool ok = true;
    if (field == 4 || field == 6)
        Globsubs::CheckGreaterThan(true, 0, text, ok);
    else if (field == 5)
        Globsubs::CheckRange(true, 30, 100, text, ok);
    return ok;
}

QString SubAreaCaption(int field)
{
    static const char *const captions[] = {"Sub-Area Identifier", "Sub-Area Reach Identifier",
                                           "Sub-Area Rain Gage Identifier", "Sub-Area Drainage Area",
                                           "Sub-Area Weighted Curve Number", "Sub-Area Time of Concentration"};
    if (field == LandUseNameField)
        return QStringLiteral("Land Use Area Identifier, at most %1 characters").arg(NetworkLines::LandUseNameWidth);
    if (field == 12)
        return QStringLiteral("Sheet Length");
    if (field == 16)
        return QStringLiteral("Shallow Concentrated Length");
    return field >= 1 && field <= 6 ? QString::fromLatin1(captions[field - 1]) : QString();
}

std::optional<InvalidValue> FirstSubAreaFault(const QList<SubAreaRecord> &subAreas)
{
    for (int k = 0; k < subAreas.size(); ++k) {
        // Only fields 4 to 6 are checked, and a blank one is skipped.
        for (int f = 4; f <= 6; ++f) {
            const QString &text = subAreas[k].Field[std::size_t(f)];
            if (!TextFile::isBlank(text) && !SubAreaFieldPasses(f, text))
                return InvalidValue{k + 1, -1, f, text, {}, {}};
        }
        const QList<LandRow> &land = subAreas[k].Land;
        // A land row fault carries the row's place in Land, counted from 0, as its row.
        for (int i = 0; i < land.size(); ++i)
            if (!NetworkLines::LandUseNameFits(land[i].LandUseName))
                return InvalidValue{k + 1, i, LandUseNameField, land[i].LandUseName, {}, {}};
    }
    return std::nullopt;
}

namespace {

QString UnwrittenReason(int field)
{
    // UnwrittenLineField returns only 14, 12 or 16, so any field other than 14 or 12 is the
    // shallow length.
    const QString line = field == 14   ? QStringLiteral("split flow")
                         : field == 12 ? QStringLiteral("sheet flow")
                                       : QStringLiteral("shallow concentrated flow");
    return QStringLiteral("blank, while the %1 holds other values, which an alternate keeps only with it. "
                          "Give it, or clear them.")
        .arg(line);
}

template <class Record, class Options>
std::optional<InvalidValue> FirstUnwritten(const QList<Record> &records, const Options &options)
{
    // A non-zero field from UnwrittenLineField is the fault, and records whose lines are all
    // written give 0.
    for (int k = 0; k < records.size(); ++k)
        if (const int field = NetworkLines::UnwrittenLineField(records[k], options)) {
            InvalidValue fault{k + 1, -1, field, records[k].Field[std::size_t(field)], {}, {}};
            fault.reason = UnwrittenReason(field);
            return fault;
        }
    return std::nullopt;
}

} // namespace

std::optional<InvalidValue> FirstUnwrittenAlternateValue(const QList<ReachRecord> &reaches)
{
    return FirstUnwritten(reaches, NetworkLines::ReachLineOptions::Alternate());
}

std::optional<InvalidValue> FirstUnwrittenAlternateValue(const QList<SubAreaRecord> &subAreas)
{
    return FirstUnwritten(subAreas, NetworkLines::SubAreaLineOptions::Alternate());
}

} // namespace NetworkChecks
