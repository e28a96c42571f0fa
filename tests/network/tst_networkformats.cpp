// The Stream Reach and Sub-Area working files: the writers byte for byte, the
// readers' keyword and blank-line rules, and file round trips.
#include "NetworkRecords.h"

#include "core/logic/TextFile.h"
#include "sections/network/logic/NetworkLines.h"
#include "sections/network/logic/NetworkTables.h"
#include "sections/network/logic/ReachFormat.h"
#include "sections/network/logic/SubAreaFormat.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <utility>

// Registers both record lists as metatypes for the QTest data columns.
Q_DECLARE_METATYPE(QList<ReachRecord>)
Q_DECLARE_METATYPE(QList<SubAreaRecord>)

using namespace NetworkRecords;

namespace {

// Both section headers are padded to 40 columns, as the writers emit them.
const QString ReachHeader = at({{1, QStringLiteral("STREAM REACH:")}}, 40);
const QString SubAreaHeader = at({{1, QStringLiteral("SUB-AREA:")}}, 40);

// The records as "n=value" for every field that is not empty, land rows as
// "L=name/soil/area", records apart by "|": a readable form for the tables.
template <class Record> QString dump(const QList<Record> &records)
{
    QStringList out;
    for (const Record &r : records) {
        QStringList parts;
        for (size_t n = 1; n < r.Field.size(); ++n)
            if (!r.Field[n].isEmpty())
                parts << QString::number(n) + QLatin1Char('=') + r.Field[n];
        // Only sub-area records have land rows; if constexpr keeps the reach instantiation from
        // naming a Land member.
        if constexpr (std::is_same_v<Record, SubAreaRecord>)
            for (const LandRow &row : r.Land)
                parts << QStringLiteral("L=") + row.LandUseName + QLatin1Char('/') + row.SoilGroup
                             + QLatin1Char('/') + row.LandArea;
        out << parts.join(QLatin1Char(' '));
    }
    return out.join(QLatin1Char('|'));
}

// Each line is converted to Latin-1 and followed by CR LF, so a trailing empty entry gives the
// bare CR LF that the writers end with.
QByteArray crlf(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toLatin1() + "\r\n";
    return bytes;
}

} // namespace

// Tests the Stream Reach and Sub-Area writers and readers, the alternate line options, the land
// rows in the work tables and file round trips.
class TestNetworkFormats : public QObject
{
    Q_OBJECT
private slots:
    void reachWriter_data();
    void reachWriter();
    void reachReader_data();
    void reachReader();
    void subAreaWriter_data();
    void subAreaWriter();
    void subAreaReader_data();
    void subAreaReader();
    void alternateOptions();
    void valuesLeftOutAreNamed_data();
    void valuesLeftOutAreNamed();
    void landRowsInWorkTables();
    void fileRoundTrip_data();
    void fileRoundTrip();
    void unwritableFile();
};

// Each row gives reaches and the exact lines ReachSectionLines must return.
void TestNetworkFormats::reachWriter_data()
{
    QTest::addColumn<QList<ReachRecord>>("reaches");
    QTest::addColumn<QStringList>("lines");
    const QString R1 = QStringLiteral("R1");
    // A lone identifier gives a main line padded to 76 columns and a closing empty line.
    QTest::newRow("identifier only") << QList{reach({{1, "R1"}})}
                                     << QStringList{ReachHeader, at({{11, R1}}, 76), QString()};
    // 1200 is written as "1200." while 12.5 keeps its point; codes are trimmed to " N " becoming N
    // and " " becoming nothing, so fields 8 and 9 give YN at column 71 and field 13 gives N at
    // column 76.
    QTest::newRow("point rule and codes")
        << QList{reach({{1, "R1"}, {2, "OUTLET"}, {3, "X1"}, {5, "1200"}, {6, "12.5"},
                        {8, "Y"}, {9, " N "}, {11, " "}, {13, "N"}})}
        << QStringList{ReachHeader,
                       at({{11, R1}, {21, QStringLiteral("OUTLET")}, {31, QStringLiteral("X1")},
                           {51, QStringLiteral("1200.")}, {61, QStringLiteral("12.5")}, {71, QStringLiteral("YN")},
                           {76, QStringLiteral("N")}}),
                       QString()};
    // "1234567890" fills field 5's ten columns, so field 6 follows with no gap; "abc" also gains a
    // point, because any value without one gets a point.
    QTest::newRow("ten digits and letters")
        << QList{reach({{1, "R1"}, {5, "1234567890"}, {6, "abc"}})}
        << QStringList{ReachHeader,
                       at({{11, R1}, {51, QStringLiteral("1234567890abc.")}}, 76), QString()};
    // The leading blank of " R1" is written, so R1 starts in column 12.
    QTest::newRow("identifier keeps its leading blank")
        << QList{reach({{1, " R1"}})} << QStringList{ReachHeader, at({{12, R1}}, 76), QString()};
    // The fraction alone is enough for the section writer to emit a SPLIT FLOW line.
    QTest::newRow("split flow with the fraction alone")
        << QList{reach({{1, "R1"}, {18, ".5"}})}
        << QStringList{ReachHeader, at({{11, R1}}, 76),
                       at({{21, QStringLiteral("SPLIT FLOW")}, {71, QStringLiteral(".5")}}, 80), QString()};
    // Detail lines come in the order base flow, split flow, reach loss; " R2 " and "0.5       "
    // are trimmed, while 5, 10 and the reach loss 5 gain points.
    QTest::newRow("every detail line in order")
        << QList{reach({{1, "R1"}, {7, "5"}, {14, " R2 "}, {15, "X2"}, {16, "10"}, {17, "20.5"}, {19, "0.5       "},
                        {20, "5"}})}
        << QStringList{ReachHeader, at({{11, R1}}, 76),
                       at({{21, QStringLiteral("BASE FLOW")}, {31, QStringLiteral("5.")}}, 40),
                       at({{21, QStringLiteral("SPLIT FLOW")}, {31, QStringLiteral("R2")}, {41, QStringLiteral("X2")},
                           {51, QStringLiteral("10.")}, {61, QStringLiteral("20.5")}},
                          80),
                       at({{21, QStringLiteral("REACH LOSS")}, {31, QStringLiteral("0.5")}, {41, QStringLiteral("5.")}},
                          50),
                       QString()};
    // Written, a blank identifier would hand its base flow to R1.
    QTest::newRow("reach without identifier left out")
        << QList{reach({{1, "R1"}}), reach({{1, "   "}, {7, "9"}}), reach({{1, "R3"}})}
        << QStringList{ReachHeader, at({{11, R1}}, 76), at({{11, QStringLiteral("R3")}}, 76), QString()};
    // When no reach has an identifier, not even the header is written.
    QTest::newRow("no identifier at all") << QList{reach({{1, "  "}, {5, "3"}})} << QStringList();
    QTest::newRow("no reaches") << QList<ReachRecord>() << QStringList();
}

void TestNetworkFormats::reachWriter()
{
    QFETCH(QList<ReachRecord>, reaches);
    QFETCH(QStringList, lines);
    QCOMPARE(ReachFormat::ReachSectionLines(reaches), lines);
}

// Each row gives reach file lines and the dump ParseReaches must produce.
void TestNetworkFormats::reachReader_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("reaches");
    const QString header = ReachHeader;
    const auto R = [](const char *id) { return at({{11, L1(id)}}); };
    // Unlike the alternate reader, this reader trims fields such as " R1" to R1; the codes "Y N
    // y" at column 71 still map one column to one field, giving 8, 10 and 13.
    QTest::newRow("main line fields trimmed, codes by column")
        << QStringList{header, at({{11, QStringLiteral(" R1")}, {21, QStringLiteral("OUT")}, {51, QStringLiteral("12.")},
                                   {71, QStringLiteral("Y N  y")}})}
        << "1=R1 2=OUT 5=12. 8=Y 10=N 13=y";
    // "base flow" starting one column late still matches; the reach loss value in field 19 keeps
    // its blanks through column 40, unlike the other values.
    QTest::newRow("keywords in any case")
        << QStringList{header, R("R1"), at({{22, QStringLiteral("base flow")}, {31, QStringLiteral(" 5.")}}),
                       at({{21, QStringLiteral("split flow")}, {31, QStringLiteral("R3")}, {71, QStringLiteral("0.5")}}),
                       at({{21, QStringLiteral("Reach Loss")}, {31, QStringLiteral("0.5")}, {41, QStringLiteral("7")}})}
        << "1=R1 7=5. 14=R3 18=0.5 19=0.5        20=7";
    // A line with an identifier in column 11 is a main line, so BASE FLOW and 5 are read as fields
    // 2 and 3.
    QTest::newRow("keyword columns of a main line are data")
        << QStringList{header, at({{11, QStringLiteral("R2")}, {21, QStringLiteral("BASE FLOW")}, {31, QStringLiteral("5")}})}
        << "1=R2 2=BASE FLOW 3=5";
    // A later BASE FLOW line for the same reach overwrites field 7.
    QTest::newRow("a second detail line replaces the first")
        << QStringList{header, R("R1"), at({{21, QStringLiteral("BASE FLOW")}, {31, QStringLiteral("1.")}}),
                       at({{21, QStringLiteral("BASE FLOW")}, {31, QStringLiteral("2.")}})}
        << "1=R1 7=2.";
    // A line of blanks ends reading, so R2 is never read.
    QTest::newRow("stops at the first blank line")
        << QStringList{header, R("R1"), QStringLiteral("   "), R("R2")} << "1=R1";
    // A detail line before any reach is dropped, and SHEET, a sub-area keyword, is not recognised
    // in a reach file.
    QTest::newRow("detail line before any reach and unknown keyword ignored")
        << QStringList{header, at({{21, QStringLiteral("BASE FLOW")}, {31, QStringLiteral("1.")}}), R("R1"),
                       at({{21, QStringLiteral("SHEET")}, {31, QStringLiteral("1.")}})}
        << "1=R1";
    // A REACH LOSS line ending after its first value sets only field 19, without padding.
    QTest::newRow("short reach-loss line keeps what it has")
        << QStringList{header, R("R1"), at({{21, QStringLiteral("REACH LOSS")}, {31, QStringLiteral("0.5")}})}
        << "1=R1 19=0.5";
    // A header with nothing after it and an empty input both give no reaches.
    QTest::newRow("header line only") << QStringList{header} << QString();
    QTest::newRow("empty file") << QStringList() << QString();
}

void TestNetworkFormats::reachReader()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, reaches);
    QCOMPARE(dump(ReachFormat::ParseReaches(lines)), reaches);
}

// Each row gives sub-areas and the exact lines SubAreaSectionLines must return; main lines are
// padded to 75 columns.
void TestNetworkFormats::subAreaWriter_data()
{
    QTest::addColumn<QList<SubAreaRecord>>("subAreas");
    QTest::addColumn<QStringList>("lines");
    const QString S1 = QStringLiteral("SA1");
    const QString main = at({{11, S1}}, 75);
    // " SA1 " and " G1" are trimmed, 75 becomes "75." while 12.5 and .5 keep their points, and
    // codes Y and " N" in fields 7 and 9 give "Y N" from column 71.
    QTest::newRow("main line")
        << QList{subArea({{1, " SA1 "}, {2, "R1"}, {3, " G1"}, {4, "12.5"}, {5, "75"}, {6, ".5"}, {7, "Y"}, {9, " N"}})}
        << QStringList{SubAreaHeader,
                       at({{11, S1}, {21, QStringLiteral("R1")}, {31, QStringLiteral("G1")}, {41, QStringLiteral("12.5")},
                           {51, QStringLiteral("75.")}, {61, QStringLiteral(".5")}, {71, QStringLiteral("Y N")}},
                          75),
                       QString()};
    // Sheet and shallow lines are padded to 70; "A Smooth Surface" and "Paved" are cut to their
    // first letters A and P, and lengths 100 and 200 gain points.
    QTest::newRow("surface codes cut to their letter")
        << QList{subArea({{1, "SA1"}, {12, "100"}, {13, ".01"}, {15, "A Smooth Surface"}, {16, "200"}, {18, "Paved"}})}
        << QStringList{SubAreaHeader, main,
                       at({{21, QStringLiteral("SHEET")}, {31, QStringLiteral("100.")}, {41, QStringLiteral(".01")},
                           {61, QStringLiteral("A")}},
                          70),
                       at({{21, QStringLiteral("SHALLOW")}, {31, QStringLiteral("200.")}, {61, QStringLiteral("P")}}, 70),
                       QString()};
    // The first character of " A" is a blank, so the SHEET line carries no surface code.
    QTest::newRow("surface code alone, starting with a blank")
        << QList{subArea({{1, "SA1"}, {15, " A"}})}
        << QStringList{SubAreaHeader, main, at({{21, QStringLiteral("SHEET")}}, 70), QString()};
    // With all four geometry values present the channel takes the long form, padded to 80, with 20
    // and 12 gaining points.
    QTest::newRow("channel long form")
        << QList{subArea({{1, "SA1"}, {19, "300"}, {20, ".01"}, {21, ".035"}, {22, "20"}, {23, "12"}, {24, "3"}})}
        << QStringList{SubAreaHeader, main,
                       at({{21, QStringLiteral("CHANNEL")}, {31, QStringLiteral("300.")}, {41, QStringLiteral(".01")},
                           {51, QStringLiteral(".035")}, {61, QStringLiteral("20.")}, {71, QStringLiteral("12.")}},
                          80),
                       QString()};
    // The long form needs all four of slope, n, end area and wetted perimeter.
    QTest::newRow("channel with part of its geometry in short form")
        << QList{subArea({{1, "SA1"}, {19, "300"}, {20, ".01"}, {21, ".035"}, {22, "20"}, {24, "3"}})}
        << QStringList{SubAreaHeader, main,
                       at({{21, QStringLiteral("CHANNEL")}, {31, QStringLiteral("300.")}, {41, QStringLiteral("3.")}}, 50),
                       QString()};
    // The short form has no column for slope, so the CHANNEL line is written empty, padded to 50.
    QTest::newRow("channel slope alone")
        << QList{subArea({{1, "SA1"}, {20, ".01"}})}
        << QStringList{SubAreaHeader, main, at({{21, QStringLiteral("CHANNEL")}}, 50), QString()};
    // A name goes into its columns as it is matched: a local file may hold
    // it with blanks around it, which would push the soil group and the area
    // out of their columns.
    QTest::newRow("land rows with an area above 0, names without their blanks")
        << QList{subArea({{1, "SA1"}},
                         {land("Woods", "B", "12.5"), land("Pasture", "C", "0"), land("Meadow", "A", ""),
                          land("Row crops", "D", "abc"), land(" Lawns", "B", "3"),
                          land("Lot 7                                   ", "B", "2.5"),
                          land("                              Lot 8                    ", "C", "1")})}
        << QStringList{SubAreaHeader, main,
                       at({{21, QStringLiteral("LAND AREA")}, {31, QStringLiteral("Woods")}, {66, QStringLiteral("B")},
                           {71, QStringLiteral("12.5")}},
                          80),
                       at({{21, QStringLiteral("LAND AREA")}, {31, QStringLiteral("Lawns")}, {66, QStringLiteral("B")},
                           {71, QStringLiteral("3.")}},
                          80),
                       at({{21, QStringLiteral("LAND AREA")}, {31, QStringLiteral("Lot 7")}, {66, QStringLiteral("B")},
                           {71, QStringLiteral("2.5")}},
                          80),
                       at({{21, QStringLiteral("LAND AREA")}, {31, QStringLiteral("Lot 8")}, {66, QStringLiteral("C")},
                           {71, QStringLiteral("1.")}},
                          80),
                       QString()};
    // The sub-area with a blank identifier is dropped together with its land rows.
    QTest::newRow("sub-area without identifier left out")
        << QList{subArea({{1, "SA1"}}), subArea({{1, " "}, {12, "100"}}, {land("Woods", "B", "1")}),
                 subArea({{1, "SA3"}})}
        << QStringList{SubAreaHeader, main, at({{11, QStringLiteral("SA3")}}, 75), QString()};
    // No sub-areas give no lines at all.
    QTest::newRow("no sub-areas") << QList<SubAreaRecord>() << QStringList();
}

void TestNetworkFormats::subAreaWriter()
{
    QFETCH(QList<SubAreaRecord>, subAreas);
    QFETCH(QStringList, lines);
    QCOMPARE(SubAreaFormat::SubAreaSectionLines(subAreas), lines);
}

// Each row gives sub-area file lines and the dump ParseSubAreas must produce.
void TestNetworkFormats::subAreaReader_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("subAreas");
    const QString header = SubAreaHeader;
    const auto S = [](const char *id) { return at({{11, L1(id)}}); };
    // Builds a land line from a keyword, a name, a soil group and an area; the keyword defaults to
    // LAND AREA.
    const auto landLine = [](const char *name, const char *soil, const char *area, const char *keyword = "LAND AREA") {
        return at({{21, L1(keyword)}, {31, L1(name)}, {66, L1(soil)}, {71, L1(area)}});
    };
    // The codes "Y N Y" from column 71 give fields 7, 9 and 11, one field per column.
    QTest::newRow("main line")
        << QStringList{header, at({{11, QStringLiteral("SA1")}, {21, QStringLiteral("R1")}, {31, QStringLiteral("G1")},
                                   {41, QStringLiteral("12.5")}, {51, QStringLiteral("75.")}, {71, QStringLiteral("Y N Y")}})}
        << "1=SA1 2=R1 3=G1 4=12.5 5=75. 7=Y 9=N 11=Y";
    // The sheet line fills 12 and 15; the shallow line fills 16 and 18, and the "9" at column 51
    // is not read into any field.
    QTest::newRow("flow lines, keywords in any case")
        << QStringList{header, S("SA1"),
                       at({{21, QStringLiteral("sheet")}, {31, QStringLiteral("100.")}, {61, QStringLiteral("F")}}),
                       at({{21, QStringLiteral("Shallow")}, {31, QStringLiteral("200.")}, {51, QStringLiteral("9")},
                           {61, QStringLiteral("U")}})}
        << "1=SA1 12=100. 15=F 16=200. 18=U";
    // With columns 51-80 blank the channel is the short form, so 2.5 goes to velocity field 24.
    QTest::newRow("channel short form when 51-80 are blank")
        << QStringList{header, S("SA1"), at({{21, QStringLiteral("CHANNEL")}, {31, QStringLiteral("300.")},
                                             {41, QStringLiteral("2.5")}})}
        << "1=SA1 19=300. 24=2.5";
    // Any text in columns 51-80 selects the long form, so ".01" is field 20 and the x at column 80
    // ends field 23; blank fields 21 and 22 are trimmed away.
    QTest::newRow("channel long form when 51-80 hold anything")
        << QStringList{header, S("SA1"), at({{21, QStringLiteral("CHANNEL")}, {31, QStringLiteral("300.")},
                                             {41, QStringLiteral(".01")}, {80, QStringLiteral("x")}})}
        << "1=SA1 19=300. 20=.01 23=x";
    // Land lines, including a lowercase WEIGHT CN line, attach to the most recent sub-area, so SA2
    // has none and Lawns belongs to SA3.
    QTest::newRow("land rows stay with their sub-area")
        << QStringList{header, S("SA1"), landLine("Woods", "B", "12.5"), landLine("Pasture", "C", "3.", "weight cn"),
                       S("SA2"), S("SA3"), landLine("Lawns", "A", "1.")}
        << "1=SA1 L=Woods/B/12.5 L=Pasture/C/3.|1=SA2|1=SA3 L=Lawns/A/1.";
    // An empty line ends reading just as a line of blanks does.
    QTest::newRow("stops at the first blank line")
        << QStringList{header, S("SA1"), QString(), S("SA2")} << "1=SA1";
    QTest::newRow("detail line before any sub-area ignored")
        << QStringList{header, landLine("Woods", "B", "1."), S("SA1")} << "1=SA1";
}

// Runs ParseSubAreas and compares its dump with the expected text.
void TestNetworkFormats::subAreaReader()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, subAreas);
    QCOMPARE(dump(SubAreaFormat::ParseSubAreas(lines)), subAreas);
}

// The alternate writer's choices: values as held, detail lines keyed by their
// first field, every land row.
void TestNetworkFormats::alternateOptions()
{
    using namespace NetworkLines;
    // Lines from both records are appended to one list in call order.
    QStringList lines;
    // Code Y is written at column 71; split distance 10 without a split reach gives no SPLIT FLOW
    // line under the alternate options.
    AppendReachLines(lines, reach({{1, "R1"}, {8, "Y"}, {16, "10"}}), ReachLineOptions::Alternate());
    // " R3" keeps its blank and starts at column 32, 10 gains a point, and reach loss 5 stays "5".
    AppendReachLines(lines, reach({{1, "R2"}, {14, " R3"}, {16, "10"}, {19, "5"}}), ReachLineOptions::Alternate());
    QCOMPARE(lines, (QStringList{at({{11, QStringLiteral("R1")}, {71, QStringLiteral("Y")}}, 76),
                                 at({{11, QStringLiteral("R2")}}, 76),
                                 at({{21, QStringLiteral("SPLIT FLOW")}, {32, QStringLiteral("R3")},
                                     {51, QStringLiteral("10.")}},
                                    80),
                                 at({{21, QStringLiteral("REACH LOSS")}, {31, QStringLiteral("5")}}, 50)}));
    lines.clear();
    // The sheet slope .01 has no length, so no SHEET line is written; "Paved" is written whole,
    // and Woods is kept although its area is 0.
    AppendSubAreaLines(lines,
                       subArea({{1, " SA1"}, {13, ".01"}, {16, "200"}, {18, "Paved"}},
                               {land("Woods", "B", "0"), land("Lawns", "A", "3")}),
                       SubAreaLineOptions::Alternate());
    QCOMPARE(lines, (QStringList{at({{12, QStringLiteral("SA1")}}, 75),
                                 at({{21, QStringLiteral("SHALLOW")}, {31, QStringLiteral("200.")},
                                     {61, QStringLiteral("Paved")}},
                                    70),
                                 at({{21, QStringLiteral("LAND AREA")}, {31, QStringLiteral("Woods")},
                                     {66, QStringLiteral("B")}, {71, QStringLiteral("0")}},
                                    80),
                                 at({{21, QStringLiteral("LAND AREA")}, {31, QStringLiteral("Lawns")},
                                     {66, QStringLiteral("A")}, {71, QStringLiteral("3")}},
                                    80)}));
}

// Each row holds at most one reach and one sub-area, with the field number the alternate options
// are expected to name, 0 for none.
void TestNetworkFormats::valuesLeftOutAreNamed_data()
{
    QTest::addColumn<QList<ReachRecord>>("reaches");
    QTest::addColumn<QList<SubAreaRecord>>("subAreas");
    QTest::addColumn<int>("named"); // by the alternate's options; the section's name none

    using R = QList<ReachRecord>;
    using S = QList<SubAreaRecord>;
    // Without field 14 the split distance is named as 14, while the reach loss line is still
    // written.
    QTest::newRow("split flow without its reach") << R{reach({{1, "R1"}, {16, "10"}, {19, "5"}})} << S() << 14;
    QTest::newRow("split cross section alone") << R{reach({{1, "R1"}, {15, "X1"}})} << S() << 14;
    QTest::newRow("split fraction alone") << R{reach({{1, "R1"}, {18, ".5"}})} << S() << 14;
    // A split reach of blanks counts as none.
    QTest::newRow("split reach of blanks") << R{reach({{1, "R1"}, {14, "   "}, {17, "5"}})} << S() << 14;
    QTest::newRow("split flow with its reach") << R{reach({{1, "R1"}, {14, "R2"}, {16, "10"}})} << S() << 0;
    // A reach without an identifier writes nothing under either option, so neither has anything to
    // name.
    QTest::newRow("reach without identifier writes nothing") << R{reach({{1, " "}, {16, "10"}})} << S() << 0;
    QTest::newRow("sheet slope without its length") << R() << S{subArea({{1, "SA1"}, {13, ".01"}})} << 12;
    QTest::newRow("sheet surface alone") << R() << S{subArea({{1, "SA1"}, {15, "F"}})} << 12;
    QTest::newRow("shallow surface without its length") << R() << S{subArea({{1, "SA1"}, {18, "P"}})} << 16;
    // The sheet is whole, but the shallow slope has no length, so field 16 is named.
    QTest::newRow("sheet whole, shallow slope alone")
        << R() << S{subArea({{1, "SA1"}, {12, "100"}, {13, ".01"}, {17, ".02"}})} << 16;
    // Each flow line has its length, and a short channel needs only velocity, so nothing is named.
    QTest::newRow("flow lines with their lengths, channel velocity alone")
        << R() << S{subArea({{1, "SA1"}, {12, "100"}, {14, ".2"}, {16, "300"}, {18, "U"}, {24, "2"}})} << 0;
}

// A value the alternate's writer leaves out is one the check names: both ask
// the same rule, and the section's writer leaves none out.
void TestNetworkFormats::valuesLeftOutAreNamed()
{
    using namespace NetworkLines;
    QFETCH(QList<ReachRecord>, reaches);
    QFETCH(QList<SubAreaRecord>, subAreas);
    QFETCH(int, named);
    QStringList section, alternate;
    int sectionNamed = 0, alternateNamed = 0;
    // Each row holds at most one record, so each assignment holds the result for that row's
    // record.
    for (const ReachRecord &r : reaches) {
        AppendReachLines(section, r, ReachLineOptions::Section());
        AppendReachLines(alternate, r, ReachLineOptions::Alternate());
        sectionNamed = UnwrittenLineField(r, ReachLineOptions::Section());
        alternateNamed = UnwrittenLineField(r, ReachLineOptions::Alternate());
    }
    for (const SubAreaRecord &s : subAreas) {
        AppendSubAreaLines(section, s, SubAreaLineOptions::Section());
        AppendSubAreaLines(alternate, s, SubAreaLineOptions::Alternate());
        sectionNamed = UnwrittenLineField(s, SubAreaLineOptions::Section());
        alternateNamed = UnwrittenLineField(s, SubAreaLineOptions::Alternate());
    }
    QCOMPARE(sectionNamed, 0);
    QCOMPARE(alternateNamed, named);
    // A named value means the alternate writer dropped one detail line that the section writer
    // kept, so its list is shorter only then.
    QCOMPARE(alternate.size() < section.size(), named != 0);
}

// Each sub-area keeps its own land rows in the window's tables while other
// sub-areas' rows grow, shrink and vanish around them.
void TestNetworkFormats::landRowsInWorkTables()
{
    using namespace NetworkTables;
    // Reset takes the sub-area and land field sets before any rows are added.
    WorkTables work;
    work.Reset(SubAreaFields, LandFields);
    AppendSubAreas(work, {subArea({{1, "SA1"}, {6, ".5"}}, {land("Woods", "B", "1"), land("Lawns", "A", "2")}),
                          subArea({{1, "SA2"}}), subArea({{1, "SA3"}}, {land("Pasture", "C", "3")})});
    QCOMPARE(dump(SubAreas(work)), QStringLiteral("1=SA1 6=.5 L=Woods/B/1 L=Lawns/A/2|1=SA2|1=SA3 L=Pasture/C/3"));
    // Sub-areas are addressed from 1 in table order, so 1, 2 and 3 are SA1, SA2 and SA3 here.
    SetLandRows(work, 1, {land("a", "A", "1"), land("b", "B", "2"), land("c", "C", "3")});
    SetLandRows(work, 2, {land("d", "D", "4")});
    // An empty list removes all of SA3's land rows.
    SetLandRows(work, 3, {});
    QCOMPARE(dump(SubAreas(work)), QStringLiteral("1=SA1 6=.5 L=a/A/1 L=b/B/2 L=c/C/3|1=SA2 L=d/D/4|1=SA3"));
    // SA1 shrinking from three rows to one leaves SA2's row d with SA2.
    SetLandRows(work, 1, {land("e", "A", "5")});
    QCOMPARE(dump(SubAreas(work)), QStringLiteral("1=SA1 6=.5 L=e/A/5|1=SA2 L=d/D/4|1=SA3"));
    // HasLandRows reflects the rows after the changes: SA2 has one and SA3 none.
    QVERIFY(HasLandRows(work, 2) && !HasLandRows(work, 3));
}

// Each row gives the file kind, the bytes placed in the file, and the lines expected after one
// read and write.
void TestNetworkFormats::fileRoundTrip_data()
{
    QTest::addColumn<bool>("isReach");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QStringList>("written");

    // Six codes, YNYNYN, fill fields 8-13 from column 71.
    const QString reachMain = at({{11, QStringLiteral("R1")}, {21, QStringLiteral("OUTLET")}, {31, QStringLiteral("X1")},
                                  {41, QStringLiteral("S1")}, {51, QStringLiteral("1200.")}, {61, QStringLiteral("900.")},
                                  {71, QStringLiteral("YNYNYN")}});
    const QString baseFlow = at({{21, QStringLiteral("BASE FLOW")}, {31, QStringLiteral("2.5")}}, 40);
    const QString split = at({{21, QStringLiteral("SPLIT FLOW")}, {31, QStringLiteral("R2")}, {51, QStringLiteral("10.")},
                              {61, QStringLiteral("20.")}, {71, QStringLiteral("0.5")}},
                             80);
    const QString loss = at({{21, QStringLiteral("REACH LOSS")}, {31, QStringLiteral("0.5")}, {41, QStringLiteral("7.")}}, 50);
    // The trailing empty entry is the blank line every written section ends with.
    const QStringList reachFile{ReachHeader, reachMain, baseFlow, split, loss, QString()};
    QTest::newRow("reach, every line kind, CR LF") << true << crlf(reachFile) << reachFile;
    // LF endings and a last line without an ending are accepted; the output uses CR LF and gains
    // the closing blank line.
    QTest::newRow("reach, LF and no end on the last line")
        << true << (ReachHeader + QLatin1Char('\n') + reachMain + QLatin1Char('\n') + baseFlow).toLatin1()
        << QStringList{ReachHeader, reachMain, baseFlow, QString()};
    // Latin-1 bytes are read and written back as the same bytes, and the main line is padded to
    // 76.
    QTest::newRow("reach, Latin-1 names")
        << true << crlf({ReachHeader, at({{11, L1("Ca\xF1on")}, {21, L1("R\xE9")}})})
        << QStringList{ReachHeader, at({{11, L1("Ca\xF1on")}, {21, L1("R\xE9")}}, 76), QString()};
    // The short R1 line is padded to 76, text after column 80 on the split line is dropped, and
    // ten Ys are cut to the six code columns.
    QTest::newRow("reach, short and long lines")
        << true << crlf({ReachHeader, QStringLiteral("          R1"), split + QStringLiteral("extra columns"),
                         at({{11, QStringLiteral("R2")}, {71, QStringLiteral("YYYYYYYYYY")}})})
        << QStringList{ReachHeader, at({{11, QStringLiteral("R1")}}, 76), split,
                       at({{11, QStringLiteral("R2")}, {71, QStringLiteral("YYYYYY")}}), QString()};

    const QString subMain = at({{11, QStringLiteral("SA1")}, {21, QStringLiteral("R1")}, {31, QStringLiteral("G1")},
                                {41, QStringLiteral("640.")}, {51, QStringLiteral("75.")}, {61, QStringLiteral(".5")},
                                {71, QStringLiteral("YNYNY")}});
    const QString sheet = at({{21, QStringLiteral("SHEET")}, {31, QStringLiteral("100.")}, {41, QStringLiteral(".01")},
                              {51, QStringLiteral(".24")}, {61, QStringLiteral("F")}},
                             70);
    const QString shallow = at({{21, QStringLiteral("SHALLOW")}, {31, QStringLiteral("200.")}, {41, QStringLiteral(".02")},
                                {61, QStringLiteral("U")}},
                               70);
    const QString channel = at({{21, QStringLiteral("CHANNEL")}, {31, QStringLiteral("300.")}, {41, QStringLiteral(".01")},
                                {51, QStringLiteral(".035")}, {61, QStringLiteral("20.")}, {71, QStringLiteral("12.")}},
                               80);
    const QString landArea = at({{21, QStringLiteral("LAND AREA")}, {31, L1("For\xEAt")}, {66, QStringLiteral("B")},
                                 {71, QStringLiteral("12.5")}},
                                80);
    // Five codes, YNYNY, fill the sub-area code fields.
    const QStringList subFile{SubAreaHeader, subMain, sheet, shallow, channel, landArea, QString()};
    QTest::newRow("sub-area, every line kind, LF")
        << false << subFile.join(QLatin1Char('\n')).toLatin1() << subFile;
    // The land line comes before the channel in the input and after it in the output; "SA1" loses
    // its trailing blanks and is padded to 75, and "  tail" is dropped.
    QTest::newRow("sub-area, short and long lines, detail lines put in order")
        << false << crlf({SubAreaHeader, QStringLiteral("          SA1   "), landArea + QStringLiteral("  tail"),
                          at({{21, QStringLiteral("CHANNEL")}, {31, QStringLiteral("300.")}, {41, QStringLiteral("2.")}})})
        << QStringList{SubAreaHeader, at({{11, QStringLiteral("SA1")}}, 75),
                       at({{21, QStringLiteral("CHANNEL")}, {31, QStringLiteral("300.")}, {41, QStringLiteral("2.")}}, 50),
                       landArea, QString()};
}

// Bytes in a working file are read and written back as the windows do; the
// result is CR LF lines, and a second pass changes nothing.
void TestNetworkFormats::fileRoundTrip()
{
    QFETCH(bool, isReach);
    QFETCH(QByteArray, input);
    QFETCH(QStringList, written);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("~work.tmp"));
    // The raw bytes are written only on the first pass; the second pass starts from what the first
    // pass wrote.
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 0) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(input);
        }
        QString error;
        const bool ok = isReach
                            ? ReachFormat::WriteReachSection(path, ReachFormat::ReadReaches(path), &error)
                            : SubAreaFormat::WriteSubAreaSection(path, SubAreaFormat::ReadSubAreas(path), &error);
        QVERIFY2(ok, qPrintable(error));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // After each pass the file must hold exactly the expected lines with CR LF endings.
        QCOMPARE(f.readAll(), crlf(written));
    }
}

// Both writers must fail when the folder does not exist; the sub-area writer must also fill its
// error text.
void TestNetworkFormats::unwritableFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("missing/~SubArea.tmp"));
    QString error;
    QVERIFY(!SubAreaFormat::WriteSubAreaSection(path, {subArea({{1, "SA1"}})}, &error));
    QVERIFY(!error.isEmpty());
    // The same error string is passed again, so only the failure itself is checked here.
    QVERIFY(!ReachFormat::WriteReachSection(path, {reach({{1, "R1"}})}, &error));
}

QTEST_GUILESS_MAIN(TestNetworkFormats)
#include "tst_networkformats.moc"
