/*
 * Builds the fixed-column text lines of reach and sub-area records and tells which typed values a
 * writer would leave out. Each line starts with blanks and gets its fields appended one after
 * another through AppendField, with a width and a flag for the number rule. A main line starts
 * with 10 blanks, so its identifier takes columns 11-20. A detail line starts with 20 blanks and
 * then a 10-column keyword, which leaves columns 11-20 blank; CountMainLines tells the two kinds
 * apart by those columns. UnwrittenLineField shares LineWritten with the writers, so it reports
 * exactly the lines they would drop.
 */
#include "sections/network/logic/NetworkLines.h"

#include "core/logic/Fields.h"
#include "core/logic/LeadingNumber.h"
#include "core/logic/TextFile.h"

using Globsubs::AppendField;

namespace NetworkLines {

namespace {

const QString TenBlanks(FieldWidth, QLatin1Char(' '));
const QString TwentyBlanks(2 * FieldWidth, QLatin1Char(' '));

// This only reserves capacity; lines are not padded out to this width.
constexpr int LineWidth = 80;

QString LineStart(const QString &blanks)
{
    QString line;
    line.reserve(LineWidth);
    line += blanks;
    return line;
}

QString DetailStart(const QString &keyword)
{
    QString line = LineStart(TwentyBlanks);
    // The keyword takes a FieldWidth field, so the detail values start at column 31.
    AppendField(line, keyword, FieldWidth, false);
    return line;
}

void AppendText(QString &line, const QString &value, bool trim, int width = FieldWidth)
{
    AppendField(line, trim ? TextFile::trimBlanks(value) : value, width, false);
}

void AppendNumber(QString &line, const QString &value) { AppendField(line, value, FieldWidth, true); }

// The range first..last is inclusive.
template <size_t N> bool AnyGiven(const std::array<QString, N> &f, int first, int last)
{
    for (int i = first; i <= last; ++i)
        if (IsGiven(f[size_t(i)]))
            return true;
    return false;
}

// Takes the code's first character as held, without trimming it first.
QString SurfaceCode(const QString &code, bool firstLetter) { return firstLetter ? code.left(1) : code; }

// Whether a detail line of fields first..last is written: when any of them
// is given, or only when its first one is.
template <size_t N> bool LineWritten(const std::array<QString, N> &f, int first, int last, bool onAnyField)
{
    return onAnyField ? AnyGiven(f, first, last) : IsGiven(f[size_t(first)]);
}

// The line's first field, when the line holds a value that it is not written with.
template <size_t N> int UnwrittenField(const std::array<QString, N> &f, int first, int last, bool onAnyField)
{
    // With onAnyField true, LineWritten equals AnyGiven, so the result is always 0. With it false,
    // for example field 14 blank and field 16 "5", AnyGiven is true and LineWritten is false, so
    // the result is 14.
    return AnyGiven(f, first, last) && !LineWritten(f, first, last, onAnyField) ? first : 0;
}

} // namespace

bool IsGiven(const QString &value) { return !TextFile::isBlank(value); }

bool ChannelLineIsLong(const QString &slope, const QString &manningN, const QString &endArea,
                       const QString &wettedPerimeter)
{
    return IsGiven(slope) && IsGiven(manningN) && IsGiven(endArea) && IsGiven(wettedPerimeter);
}

bool LandUseNameFits(const QString &name) { return TextFile::trimBlanks(name).size() <= LandUseNameWidth; }

namespace {
QStringView Slice(const QString &line, int first, int last)
{
    // A range that is reversed, starts before column 1 or starts past the end gives an empty
    // slice, which BlankAt reports as blank. QStringView::mid cuts off a range that runs past the
    // end.
    if (first < 1 || last < first || first > line.size())
        return {};
    return QStringView(line).mid(first - 1, last - first + 1);
}
} // namespace

bool BlankAt(const QString &line, int first, int last)
{
    for (QChar c : Slice(line, first, last))
        if (c != QLatin1Char(' '))
            return false;
    return true;
}

qsizetype CountMainLines(const QStringList &lines)
{
    qsizetype count = 0;
    // Starts at 1 to skip the header line, and stops at the first blank line. For example, header,
    // main, detail, main, blank, main gives 2.
    for (qsizetype n = 1; n < lines.size(); ++n) {
        if (TextFile::isBlank(lines[n]))
            break;
        if (!BlankAt(lines[n], 11, 20))
            ++count;
    }
    return count;
}

void AppendReachLines(QStringList &out, const ReachRecord &reach, const ReachLineOptions &o)
{
    const auto &f = reach.Field;
    if (!IsGiven(f[1]))
        return;

    QString main = LineStart(TenBlanks);
    // Fields 1 to 4 are written as held, whatever the options; only the codes and the SPLIT FLOW
    // identifiers take a trim option.
    for (int i = 1; i <= 4; ++i)
        AppendText(main, f[size_t(i)], false);
    AppendNumber(main, f[5]);
    AppendNumber(main, f[6]);
    // Fields 8 to 13 are one-column codes. Field 7 is left out of the main line because it goes on
    // its own BASE FLOW line.
    for (int i = 8; i <= 13; ++i)
        AppendText(main, f[size_t(i)], o.trimCodes, 1);
    out.append(main);

    if (IsGiven(f[7])) {
        QString line = DetailStart(QStringLiteral("BASE FLOW "));
        AppendNumber(line, f[7]);
        out.append(line);
    }
    if (LineWritten(f, 14, 18, o.splitLineOnAnyField)) {
        QString line = DetailStart(QStringLiteral("SPLIT FLOW"));
        AppendText(line, f[14], o.trimSplitIds);
        AppendText(line, f[15], o.trimSplitIds);
        for (int i = 16; i <= 18; ++i)
            AppendNumber(line, f[size_t(i)]);
        out.append(line);
    }
    if (IsGiven(f[19]) || IsGiven(f[20])) {
        QString line = DetailStart(QStringLiteral("REACH LOSS"));
        // REACH LOSS values take the number rule only when reachLossAsNumbers is set; otherwise
        // they are written as text.
        AppendField(line, f[19], FieldWidth, o.reachLossAsNumbers);
        AppendField(line, f[20], FieldWidth, o.reachLossAsNumbers);
        out.append(line);
    }
}

void AppendSubAreaLines(QStringList &out, const SubAreaRecord &subArea, const SubAreaLineOptions &o)
{
    const auto &f = subArea.Field;
    if (!IsGiven(f[1]))
        return;

    QString main = LineStart(TenBlanks);
    // Fields 1 to 3 are identifiers, 4 to 6 numbers, and 7 to 11 one-column codes.
    for (int i = 1; i <= 3; ++i)
        AppendText(main, f[size_t(i)], o.trimIdsAndCodes);
    for (int i = 4; i <= 6; ++i)
        AppendNumber(main, f[size_t(i)]);
    for (int i = 7; i <= 11; ++i)
        AppendText(main, f[size_t(i)], o.trimIdsAndCodes, 1);
    out.append(main);

    if (LineWritten(f, 12, 15, o.flowLineOnAnyField)) {
        QString line = DetailStart(QStringLiteral("SHEET"));
        for (int i = 12; i <= 14; ++i)
            AppendNumber(line, f[size_t(i)]);
        AppendText(line, SurfaceCode(f[15], o.surfaceCodeFirstLetter), false);
        out.append(line);
    }
    if (LineWritten(f, 16, 18, o.flowLineOnAnyField)) {
        QString line = DetailStart(QStringLiteral("SHALLOW"));
        AppendNumber(line, f[16]);
        AppendNumber(line, f[17]);
        // The empty field stands where SHEET has its third number, so both lines put the surface
        // code in the same column.
        line += TenBlanks;
        AppendText(line, SurfaceCode(f[18], o.surfaceCodeFirstLetter), false);
        out.append(line);
    }
    if (AnyGiven(f, 19, 24)) {
        QString line = DetailStart(QStringLiteral("CHANNEL"));
        // Without all of the geometry the line gives the velocity instead.
        if (ChannelLineIsLong(f[20], f[21], f[22], f[23])) {
            for (int i = 19; i <= 23; ++i)
                AppendNumber(line, f[size_t(i)]);
        } else {
            AppendNumber(line, f[19]);
            AppendNumber(line, f[24]);
        }
        out.append(line);
    }
    for (const LandRow &row : subArea.Land) {
        // Under the section options, a row whose area is not a number above 0 (for example "0" or
        // "-2") gives no line at all.
        if (o.positiveLandRowsOnly && !(Globsubs::LeadingNumber(row.LandArea) > 0))
            continue;
        QString line = DetailStart(QStringLiteral("LAND AREA"));
        // The name is trimmed and gets 35 columns, the soil group 5 and the area 10.
        AppendField(line, TextFile::trimBlanks(row.LandUseName), LandUseNameWidth, false);
        AppendField(line, row.SoilGroup, SoilGroupWidth, false);
        AppendField(line, row.LandArea, FieldWidth, o.positiveLandRowsOnly);
        out.append(line);
    }
}

int UnwrittenLineField(const ReachRecord &reach, const ReachLineOptions &o)
{
    const auto &f = reach.Field;
    // A reach without identifier writes nothing, so no line of it counts as left out.
    return IsGiven(f[1]) ? UnwrittenField(f, 14, 18, o.splitLineOnAnyField) : 0;
}

int UnwrittenLineField(const SubAreaRecord &subArea, const SubAreaLineOptions &o)
{
    const auto &f = subArea.Field;
    if (!IsGiven(f[1]))
        return 0;
    // The SHEET line is checked first, so a record that would lose values on both lines reports
    // 12.
    if (const int sheet = UnwrittenField(f, 12, 15, o.flowLineOnAnyField))
        return sheet;
    return UnwrittenField(f, 16, 18, o.flowLineOnAnyField);
}

} // namespace NetworkLines
