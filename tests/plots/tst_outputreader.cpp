/*
 * Tests the reader of the model's printed report. Each test builds a report in memory with Page,
 * whose builders return the page so storm lines, banners, location rows, flow-value headings and
 * rows chain in print order. The bytes go to ReadOutputPlotData, or are written to a temporary
 * file for ReadOutputPlotFile. The test then compares what the reader filled into each
 * OutputSeries and duration table of the OutputRequest: flows, areas, counts, start times, steps
 * and durations. Data-driven slots pair a _data method that lists cases with a method that reads
 * and compares them, and the last test runs the program on a demo input.
 */
#include "ProgramFolder.h"

#include "core/logic/CallShell.h"
#include "core/Runner.h"
#include "core/logic/Editglob.h"
#include "core/logic/TextFile.h"
#include "plots/logic/OutputReader.h"

#include <QApplication>
#include <QTest>

using namespace Plots;

namespace {

// `text` placed at column `col` (1-based) of `line`, blanks filling the gap.
QByteArray at(QByteArray line, int col, const QByteArray &text)
{
    // Pads with blanks when the line ends before the column, so left(col - 1) reaches it. For
    // example, at("ab", 5, "X") pads to "ab  " and gives "ab  X".
    if (line.size() < col - 1)
        line += QByteArray(col - 1 - line.size(), ' ');
    // The text overwrites bytes instead of pushing them right: mid skips as many bytes as the text
    // is long. For example, at("abcdef", 2, "XY") gives "a" + "XY" + "def", which is "aXYdef".
    return line.left(col - 1) + text + line.mid(col - 1 + text.size());
}

// Makes a printed field ten bytes wide with two decimals, so num(5) is "      5.00".
// rightJustified does not truncate by default, so a value wider than ten bytes widens its field.
QByteArray num(double v) { return QByteArray::number(v, 'f', 2).rightJustified(10); }

// A printed page built line by line in the layout the model writes.
struct Page
{
    // Every page opens with the first page's four header lines: the title with its page number,
    // the run title and two blanks. pageBreakAnywhere inserts its breaks only after these four
    // lines.
    QByteArrayList lines{"Quorvale                            Page     1", "  test run", "", ""};

    Page &line(const QByteArray &l)
    {
        lines << l;
        return *this;
    }
    // A later page's header, with "Page" at column 37 and its number right-justified in six
    // columns. With formFeed the line starts with a form feed, as a page break inside a table
    // does.
    Page &header(int page, bool formFeed = true)
    {
        return line((formFeed ? "\f" : "") + at("Quorvale", 37, "Page" + QByteArray::number(page).rightJustified(6)))
            .line("  test run")
            .line("")
            .line("");
    }
    // Adds a blank line, then the storm line: "Base data" first, the alternate at column 31,
    // "STORM" at 41 and the storm's name at 50. An empty alternate leaves the line as the base
    // data's.
    Page &storm(const QByteArray &alternate, const QByteArray &storm)
    {
        return line("").line(at(at(at("Base data", 31, alternate), 41, "STORM"), 50, storm));
    }
    // Adds the column headings that open a hydrograph table: the Peak Flow title, the
    // Location/Qualifier/Peak Flow/Peak Time line, its dashes and a blank.
    Page &banner()
    {
        return line("")
            .line(at("", 45, "------------ Peak Flow ------------"))
            .line("Location            Qualifier            Peak Flow Peak Time")
            .line("----------          ----------          ---------- ----------")
            .line("");
    }
    // The location row: name at column 1, qualifier at 21, then a fixed peak flow and peak time
    // from column 31. An empty qualifier still pads the name out to twenty bytes.
    Page &location(const QByteArray &name, const QByteArray &qualifier = {})
    {
        return line(at(at(name, 21, qualifier), 31, "    100.00      5.00"));
    }
    // The heading block above a table's rows, with the step text at column 59. The default "0.1000
    // hr" matches rows whose times are 0.7 apart with seven flows each.
    Page &flowValues(const QByteArray &step = "0.1000 hr")
    {
        return line("").line("Line").line(at(at("", 27, "Flow Values (cfs)"), 59, step)).line("      Time  Flows").line("");
    }
    // A time field followed by one ten-byte field per flow, so seven flows make an 80-byte line.
    Page &row(double time, const QList<double> &flows)
    {
        QByteArray l = num(time);
        for (double f : flows)
            l += num(f);
        return line(l);
    }
    // A whole table: banner, location row, flow values and rows of seven flows from `first` on.
    Page &table(const QByteArray &name, const QByteArray &qualifier, double first, int rows = 2)
    {
        banner().location(name, qualifier).flowValues();
        for (int r = 0; r < rows; ++r) {
            QList<double> flows;
            for (int k = 0; k < 7; ++k)
                flows << first + 7 * r + k;
            row(0.7 * r, flows);
        }
        return *this;
    }
    // Puts CR LF between lines and after the last, so every line, the last included, ends.
    QByteArray bytes() const { return lines.join("\r\n") + "\r\n"; }
};

// Fills only the four keys a series is matched by; counts, flows and steps stay as
// default-constructed until the reader fills them.
OutputSeries series(const QString &alternate, const QString &storm, const QString &location,
                    const QString &qualifier = QString())
{
    OutputSeries s;
    s.alternate = alternate;
    s.storm = storm;
    s.location = location;
    s.qualifier = qualifier;
    return s;
}

// Moves the series into the request, so the caller's list is consumed.
OutputRequest request(int kind, std::vector<OutputSeries> list)
{
    OutputRequest r;
    r.kind = kind;
    r.series = std::move(list);
    return r;
}

// Bounded by s.count, not by the size of s.flow, so only the points the reader reports are
// compared.
QList<double> flows(const OutputSeries &s)
{
    QList<double> out;
    for (int p = 0; p < s.count; ++p)
        out << double(s.flow[std::size_t(p)]);
    return out;
}

// Reads areas the same way, bounded by s.count.
QList<double> areas(const OutputSeries &s)
{
    QList<double> out;
    for (int p = 0; p < s.count; ++p)
        out << double(s.area[std::size_t(p)]);
    return out;
}

// Returns n consecutive values from first on; range(1, 14) is 1, 2, …, 14, and n = 0 gives an
// empty list.
QList<double> range(double first, int n)
{
    QList<double> out;
    for (int i = 0; i < n; ++i)
        out << first + i;
    return out;
}

// A row of the peak table of storms 10YR and 100YR; a negative area leaves
// its columns blank.
QByteArray peak(const QByteArray &name, double area, const QByteArray &alternate, double q10, double q100)
{
    const QByteArray areaText = area < 0 ? QByteArray(10, ' ') : num(area);
    return name.leftJustified(10) + areaText + alternate.leftJustified(10) + num(q10) + num(q100);
}

// A page whose peak table of storms 10YR and 100YR holds `rows`.
Page peakPage(const QByteArrayList &rows)
{
    Page p;
    p.storm("", "100YR").table("SA1", "", 1);
    p.line("")
        .line(at("", 35, "----------- Peak Flow by Storm -----------"))
        .line(at(at("", 32, "10YR"), 42, "100YR"))
        .line("Location  Area      Alternate")
        .line("--------- --------- ---------");
    for (const QByteArray &row : rows)
        p.line(row);
    return p;
}

// The peak table of storms 10YR and 100YR with rows for the base data and
// the alternate ALT: sub-areas SA1 and SA2, reach R1 and its DOWNSTREAM row
// (unless the network has no reaches), the outlet.
Page peakTable(bool reaches = true)
{
    Page p = peakPage({});
    p.line(peak("SA1", 2, "", 20, 40))
        .line(peak("SA1", 2, "ALT", 25, 50))
        .line(peak("SA2", 4, "", 30, 60));
    if (reaches)
        p.line(peak("R1", 6, "", 45, 90))
            .line(peak("R1", 6, "ALT", 55, 99))
            .line(peak("DOWNSTREAM", -1, "", 44, 88))
            .line(peak("DOWNSTREAM", -1, "ALT", 54, 98));
    p.line(peak("OUTLET", 8, "ALT", 70, 140))
        .line(peak("OUTLET", 8, "", 60, 120))
        .line("")
        .line("  End of run");
    return p;
}

// Duration tables of storm 10YR: SA1, R1 with its DOWNSTREAM row, OUTLET.
// The stage table's banner carries "Base" unless it comes first.
Page durationTables(bool percent, bool stage, bool stageFirst = false)
{
    Page p;
    p.storm("", "10YR").table("SA1", "", 1).table("R1", "Upstream", 10).table("R1", "Downstream", 20);
    p.storm("", "10YR").table("OUTLET", "", 30);
    // One duration row per location, in the order SA1, R1, DOWNSTREAM, OUTLET, with bases of base,
    // base+10, base+20 and base+30. Each row holds four values from its base. The percent table
    // uses base 1, so DOWNSTREAM gives 21..24; the stage table uses base 101, so OUTLET gives
    // 131..134.
    auto rows = [&p](double base) {
        auto row = [](const QByteArray &name, double v) {
            // Name at column 1, storm at column 21, the four durations in ten-byte fields from
            // column 41.
            return at(at(name, 21, "10YR"), 41, num(v) + num(v + 1) + num(v + 2) + num(v + 3));
        };
        p.line(row("SA1", base)).line(row("R1", base + 10)).line(row("DOWNSTREAM", base + 20)).line(row("OUTLET", base + 30));
    };
    auto percentTable = [&] {
        p.line("").line(at("", 43, "Flow Duration @ selected Peak Flow %"));
        p.line(at("Location  Alternate Storm", 41, "        50        75        90        95"));
        p.line("(hours)").line("");
        rows(1);
    };
    auto stageTable = [&] {
        // "Base" at column 33 precedes the stage heading only when the stage table comes after the
        // percent table.
        p.line("").line(at(at("", 33, stageFirst ? "" : "Base"), 43, "Flow Duration @ stage above base elev."));
        p.line(at("Location  Alternate Storm", 41, "       0.5        1.        2.        3."));
        p.line("(hours)").line("");
        rows(101);
    };
    // An empty peak-by-storm table for 10YR stands ahead of the duration tables.
    p.line("").line(at("", 35, "----------- Peak Flow by Storm -----------")).line(at("", 32, "10YR")).line("").line("");
    if (stage && stageFirst)
        stageTable();
    if (percent)
        percentTable();
    if (stage && !stageFirst)
        stageTable();
    return p;
}

} // namespace

// Each private slot is run as a test by QTest; a slot ending in _data supplies the rows of the
// slot of the same name.
class TestOutputReader : public QObject
{
    Q_OBJECT
private slots:
    void hydrographSeries_data();
    void hydrographSeries();
    void timeSteps_data();
    void timeSteps();
    void lastLineIsRead();
    void cutLastLine_data();
    void cutLastLine();
    void lineEndsOverPieces_data();
    void lineEndsOverPieces();
    void flowsThatAreNoNumbers();
    void peakFlows_data();
    void peakFlows();
    void peakRowsOfTheOutlet_data();
    void peakRowsOfTheOutlet();
    void pageBreakAnywhere_data();
    void pageBreakAnywhere();
    void durations_data();
    void durations();
    void fileReading();
    void standInOutput();
};

// Which table each series takes: storms, alternates and locations are told
// apart at every storm line and location row.
void TestOutputReader::hydrographSeries_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QStringList>("wanted"); // alternate/storm/location/qualifier per series
    QTest::addColumn<QList<QList<double>>>("expected");

    // Storm 100YR holds SA1 (1..14) and OUTLET (100..113); storm 10YR holds OUTLET (50..63). The
    // wanted keys write Outlet while the page prints OUTLET.
    const QByteArray twoStorms =
        Page().storm("", "100YR").table("SA1", "", 1).table("OUTLET", "", 100).storm("", "10YR").table("OUTLET", "", 50).bytes();
    QTest::newRow("two storms at the outlet") << twoStorms << QStringList{"/100YR/Outlet/", "/10YR/Outlet/"}
                                              << QList<QList<double>>{range(100, 14), range(50, 14)};
    // The lower-case keys and reversed order still give each series its own storm's table, so
    // matching ignores case and the order of the request.
    QTest::newRow("two storms, later one asked first")
        << twoStorms << QStringList{"/10yr/outlet/", "/100YR/Outlet/"} << QList<QList<double>>{range(50, 14), range(100, 14)};

    // The base data's R1 has Upstream (1..14) and Downstream (20..33); ALT has only Downstream
    // (40..53).
    const QByteArray alternates = Page()
                                      .storm("", "10YR")
                                      .table("R1", "Upstream", 1)
                                      .table("R1", "Downstream", 20)
                                      .storm("ALT", "10YR")
                                      .table("R1", "Downstream", 40)
                                      .bytes();
    // The second key's alternate is two blanks, yet it takes the base data's table (20..33), so a
    // blank alternate counts as the base data.
    QTest::newRow("base data and an alternate")
        << alternates << QStringList{"ALT/10YR/R1/Downstream", "  /10YR/R1/Downstream"}
        << QList<QList<double>>{range(40, 14), range(20, 14)};
    // R1 Downstream is never printed here, so its series stays empty while the other two fill.
    QTest::newRow("reach ends and a sub-area")
        << Page().storm("", "10YR").table("SA1", "", 5).table("R1", "Upstream", 1).bytes()
        << QStringList{"/10YR/R1/Upstream", "/10YR/SA1/", "/10YR/R1/Downstream"}
        << QList<QList<double>>{range(1, 14), range(5, 14), {}};
    // A sub-area's row may name its rain gage where a reach names its end;
    // a reach end's row is no sub-area's.
    QTest::newRow("sub-area row naming its rain gage")
        << Page().storm("", "10YR").table("R1", "Downstream", 1).table("NORTH", "GAGE1", 20).bytes()
        << QStringList{"/10YR/R1/", "/10YR/north/"} << QList<QList<double>>{{}, range(20, 14)};
    // The page has no 100YR storm line, so nothing is read and the read returns false.
    QTest::newRow("no storm line matches")
        << alternates << QStringList{"/100YR/R1/Upstream"} << QList<QList<double>>{{}};

    // A form feed before a page header inside a table: the header is skipped.
    Page broken;
    // The page header falls between the two rows of SA1's table, and the second row (8..14) still
    // joins the first.
    broken.storm("", "10YR").banner().location("SA1").flowValues().row(0, range(1, 7)).header(2).row(0.7, range(8, 7));
    QTest::newRow("page header with a form feed") << broken.bytes() << QStringList{"/10YR/SA1/"}
                                                  << QList<QList<double>>{range(1, 14)};
    // A location row that matches no series stops the taking of rows.
    Page stray;
    // Both tables have one row: SA1 gives 1..7, and OTHER's 50..56 must not be appended to SA1.
    stray.storm("", "10YR").table("SA1", "", 1, 1).table("OTHER", "", 50, 1);
    QTest::newRow("location row of another location") << stray.bytes() << QStringList{"/10YR/SA1/"}
                                                      << QList<QList<double>>{range(1, 7)};
    // Without banners, the table of a storm that was not asked for is no
    // continuation of the table before it.
    Page unbannered;
    unbannered.storm("", "10YR").location("SA1").flowValues().row(0, range(1, 7));
    unbannered.storm("", "100YR").location("SA1").flowValues().row(0, range(50, 7));
    QTest::newRow("storm not asked for, no banners") << unbannered.bytes() << QStringList{"/10YR/SA1/"}
                                                     << QList<QList<double>>{range(1, 7)};
    // Rows with fewer flows than seven end at the first empty field.
    Page shortRow;
    // The last row holds four flows, 8..11, so SA1 ends with eleven points.
    shortRow.storm("", "10YR").banner().location("SA1").flowValues().row(0, range(1, 7)).row(0.7, range(8, 4));
    QTest::newRow("four flows in the last row") << shortRow.bytes() << QStringList{"/10YR/SA1/"}
                                                << QList<QList<double>>{range(1, 11)};
    // A line without a time is no row, even with numbers where flows stand.
    Page totals;
    // "Volume" stands where a time would be, with numbers in the first two flow columns.
    totals.storm("", "10YR").table("SA1", "", 1).line(QByteArray("Volume").leftJustified(10) + num(1.25) + num(2.5));
    QTest::newRow("line without a time after the table") << totals.bytes() << QStringList{"/10YR/SA1/"}
                                                         << QList<QList<double>>{range(1, 14)};
}

void TestOutputReader::hydrographSeries()
{
    QFETCH(QByteArray, page);
    QFETCH(QStringList, wanted);
    QFETCH(QList<QList<double>>, expected);
    std::vector<OutputSeries> list;
    for (const QString &w : wanted) {
        // Each key must hold three slashes, alternate/storm/location/qualifier; fewer would index
        // past the split list.
        const QStringList f = w.split(QLatin1Char('/'));
        list.push_back(series(f[0], f[1], f[2], f[3]));
    }
    OutputRequest rq = request(KindOutputHydrograph, list);
    // The read is expected to return true exactly when at least one series gets points.
    bool anyPoints = false;
    for (const QList<double> &e : expected)
        anyPoints = anyPoints || !e.isEmpty();
    QCOMPARE(ReadOutputPlotData(page, rq), anyPoints);
    for (std::size_t s = 0; s < rq.series.size(); ++s) {
        QCOMPARE(flows(rq.series[s]), expected[int(s)]);
        // The start time is compared as the printed ten-byte time field of the first row, blanks
        // included.
        if (!expected[int(s)].isEmpty())
            QCOMPARE(rq.series[s].startTime, QStringLiteral("      0.00"));
    }
}

// Each series keeps its own time step: the flow-values line gives it, the
// rows' own times correct it from the second row of a table on.
void TestOutputReader::timeSteps_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QList<double>>("steps"); // of SA1 and SA2

    Page given;
    // SA1 states "0.2500 hr", which gives 0.25. SA2 states "  0.5" with no unit and has one row of
    // three flows starting at time 3. Each table has a single row, so no row time corrects the
    // stated step.
    given.storm("", "10YR").banner().location("SA1").flowValues("0.2500 hr").row(0, range(1, 7));
    given.banner().location("SA2").flowValues("  0.5").row(3, range(1, 3));
    QTest::newRow("from the flow-values lines") << given.bytes() << QList<double>{0.25, 0.5};

    Page rows;
    // SA1's rows are 1 hr apart with seven flows, so its step is 1 / 7. SA2's rows at 0, 1.4 and
    // 2.8 give 1.4 / 7 = 0.2.
    rows.storm("", "10YR").banner().location("SA1").flowValues().row(0, range(1, 7)).row(1, range(8, 7));
    rows.banner().location("SA2").flowValues().row(0, range(1, 7)).row(1.4, range(1, 7)).row(2.8, range(1, 7));
    QTest::newRow("from the rows' times") << rows.bytes() << QList<double>{1.0 / 7, 0.2};

    // Rows printed to two decimals agree with a stated 0.0167 hr (7 steps:
    // 0.1169, printed 0.12); rows 0.5 hr apart do not.
    Page stated;
    // SA1's rows at 0, 0.12 and 0.23 agree with the stated 0.0167, so 0.0167 is kept. SA2 states
    // 0.0167, but its rows 0.5 apart give 0.5 / 7 instead.
    stated.storm("", "10YR").banner().location("SA1").flowValues("0.0167 hr");
    stated.row(0, range(1, 7)).row(0.12, range(8, 7)).row(0.23, range(15, 7));
    stated.banner().location("SA2").flowValues("0.0167 hr").row(0, range(1, 7)).row(0.5, range(8, 7));
    QTest::newRow("stated step the rows agree with") << stated.bytes() << QList<double>{0.0167, 0.5 / 7};

    // Two tables after one banner, and tables without any banner.
    Page oneBanner;
    // SA2's table has no banner of its own, yet its step, 1.4 / 7 = 0.2, is kept apart from SA1's
    // 0.7 / 7 = 0.1.
    oneBanner.storm("", "10YR").banner().location("SA1").flowValues().row(0, range(1, 7)).row(0.7, range(1, 7)).row(1.4, range(1, 7));
    oneBanner.storm("", "10YR").location("SA2").flowValues().row(0, range(1, 7)).row(1.4, range(1, 7));
    QTest::newRow("two tables after one banner") << oneBanner.bytes() << QList<double>{0.1, 0.2};
    Page noBanner;
    noBanner.storm("", "10YR").location("SA1").flowValues().row(0, range(1, 7)).row(0.7, range(1, 7)).row(1.4, range(1, 7));
    // SA2 starts at time 2. Its rows 2.1 hr apart give 2.1 / 7 = 0.3, so the step comes from the
    // difference of row times, not from the second time alone.
    noBanner.storm("", "10YR").location("SA2").flowValues().row(2, range(1, 7)).row(4.1, range(1, 7));
    QTest::newRow("no banner") << noBanner.bytes() << QList<double>{0.1, 0.3};
    // A line after the last table that is no row of it keeps the step.
    Page closed;
    closed.storm("", "10YR").banner().location("SA1").flowValues().row(0, range(1, 7)).row(0.7, range(1, 7));
    // The closing line must not be read as a row of SA2 and change its 0.2.
    closed.banner().location("SA2").flowValues().row(0, range(1, 7)).row(1.4, range(1, 7)).line("  End of run");
    QTest::newRow("closing line after the last table") << closed.bytes() << QList<double>{0.1, 0.2};
}

void TestOutputReader::timeSteps()
{
    QFETCH(QByteArray, page);
    QFETCH(QList<double>, steps);
    OutputRequest rq = request(KindOutputHydrograph, {series("", "10YR", "SA1"), series("", "10YR", "SA2")});
    QVERIFY(ReadOutputPlotData(page, rq));
    // Compares within 1e-9 because steps derived from row times are quotients such as 1 / 7; on
    // failure the message shows the step that was read.
    for (int s = 0; s < 2; ++s)
        QVERIFY2(std::abs(rq.series[std::size_t(s)].timeStep - steps[s]) < 1e-9,
                 qPrintable(QString::number(rq.series[std::size_t(s)].timeStep)));
}

// Every form of line end reads the same page, and a last line without one
// is still a line.
void TestOutputReader::lastLineIsRead()
{
    Page p;
    p.storm("", "10YR").banner().location("SA1").flowValues().row(0, range(1, 7)).row(0.7, range(8, 3));
    // The empty entry joins with LF and appends nothing, so the last row has no line end. Every
    // case must still give 1..7 and 8..10.
    for (const QByteArray &end : {QByteArray("\r\n"), QByteArray("\n"), QByteArray("\r"), QByteArray("\r\r\n"), QByteArray()}) {
        OutputRequest rq = request(KindOutputHydrograph, {series("", "10YR", "SA1")});
        QVERIFY(ReadOutputPlotData(p.lines.join(end.isEmpty() ? "\n" : end) + end, rq));
        QCOMPARE(flows(rq.series[0]), range(1, 10));
    }
    // A page whose only data line is its last.
    Page single;
    // The page's only row holds one flow, 4, on a last line that has no line end.
    single.storm("", "10YR").banner().location("SA1").flowValues().row(0, {4});
    OutputRequest rq = request(KindOutputHydrograph, {series("", "10YR", "SA1")});
    QVERIFY(ReadOutputPlotData(single.lines.join("\n"), rq));
    QCOMPARE(flows(rq.series[0]), QList<double>{4});
}

void TestOutputReader::cutLastLine_data()
{
    QTest::addColumn<QByteArray>("page"); // its last line without a line end
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<double>>("expected"); // flows of the last series asked

    Page table;
    table.storm("", "10YR").banner().location("SA1").flowValues().row(0, range(1, 7));
    // A one-row SA1 table (1..7), to which each case appends a second row without a line end.
    const QByteArray rows = table.bytes();
    // A page still being written: 1449.07 has reached the file as "14".
    QTest::newRow("cut in a flow") << rows + num(0.7) + num(1177) + num(1449.07).left(5) << int(KindOutputHydrograph)
                                   << range(1, 7);
    // The time field is cut after seven bytes, so the whole row is dropped.
    QTest::newRow("cut in the time") << rows + num(0.7).left(7) << int(KindOutputHydrograph) << range(1, 7);
    // Only blanks follow flow 8, so the row ends at the empty field and 8 is kept.
    QTest::newRow("cut in the blanks before a flow")
        << rows + num(0.7) + num(8) + "   " << int(KindOutputHydrograph) << range(1, 8);
    // A last row that is complete but lacks its line end still adds 8, 9 and 10.
    QTest::newRow("whole last row of three flows")
        << rows + num(0.7) + num(8) + num(9) + num(10) << int(KindOutputHydrograph) << range(1, 10);

    // The peak table holds only SA1's base row; each case appends an OUTLET row without a line
    // end.
    const QByteArray peaks = peakPage({peak("SA1", 2, "", 20, 40)}).bytes();
    // The first 45 bytes stop inside the 100YR field, which spans bytes 41 to 50, so the outlet
    // gets no point.
    QTest::newRow("outlet's peak cut") << peaks + peak("OUTLET", 8, "", 60, 120).left(45) << int(KindPeakFlow)
                                       << QList<double>{};
    QTest::newRow("outlet's row whole") << peaks + peak("OUTLET", 8, "", 60, 120) << int(KindPeakFlow)
                                        << QList<double>{120};
}

// A last line without its line end that stops inside a field was cut while it
// was written: it gives no point, from the bytes or from the file.
void TestOutputReader::cutLastLine()
{
    QFETCH(QByteArray, page);
    QFETCH(int, kind);
    QFETCH(QList<double>, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cut.out"));
    ProgramFolder::writeBytes(path, page);
    // Peak cases ask for Subarea and Outlet of storm 100YR; only the last series asked, here
    // Outlet, is compared.
    const std::vector<OutputSeries> wanted = kind == KindPeakFlow
        ? std::vector<OutputSeries>{series("", "100YR", "Subarea"), series("", "100YR", "Outlet")}
        : std::vector<OutputSeries>{series("", "10YR", "SA1")};
    OutputRequest fromBytes = request(kind, wanted);
    // The unit is set because peak reads depend on it; with "cfs" peaks stay as printed.
    fromBytes.peakFlowUnit = QStringLiteral("cfs");
    // The copy is taken before either read, so both readers start from the same unfilled request.
    OutputRequest fromFile = fromBytes;
    QVERIFY(ReadOutputPlotData(page, fromBytes));
    QCOMPARE(ReadOutputPlotFile(path, fromFile).status, ReadStatus::Found);
    for (const OutputRequest &rq : {fromBytes, fromFile})
        QCOMPARE(flows(rq.series.back()), expected);
}

void TestOutputReader::lineEndsOverPieces_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("more"); // text may follow
    // The length column gives the bytes before the line end; endLength gives the length of the end
    // itself.
    QTest::addColumn<int>("length"); // -1: no line end yet
    QTest::addColumn<int>("endLength");
    QTest::newRow("CR LF") << QByteArray("ab\r\ncd") << true << 2 << 2;
    // CRs followed by an LF form one line end of four bytes.
    QTest::newRow("CRs and LF") << QByteArray("ab\r\r\r\n") << true << 2 << 4;
    QTest::newRow("lone CR") << QByteArray("ab\rcd") << true << 2 << 1;
    // CRs followed by text end the line at the first CR only, with an end of one byte.
    QTest::newRow("CRs then text") << QByteArray("ab\r\rcd") << true << 2 << 1;
    // When more text may follow, trailing CRs give no line end yet (-1), since an LF may start the
    // next piece.
    QTest::newRow("CR waiting for the next piece") << QByteArray("ab\r") << true << -1 << 0;
    QTest::newRow("CRs waiting for the next piece") << QByteArray("ab\r\r") << true << -1 << 0;
    // Without more text, the same CRs end the line, again with an end of one byte.
    QTest::newRow("CR at the end of the text") << QByteArray("ab\r\r") << false << 2 << 1;
    QTest::newRow("no line end") << QByteArray("abc") << false << -1 << 0;
    // An LF after 1000 bytes must still be found.
    QTest::newRow("LF past the first window")
        << QByteArray(1000, 'x') + "\n" << true << 1000 << 1;
}

// Where a piece of a file ends, CRs may wait for an LF of the next piece.
void TestOutputReader::lineEndsOverPieces()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, more);
    QFETCH(int, length);
    QFETCH(int, endLength);
    // found is an out-parameter that receives the line end's length.
    qsizetype found = 0;
    QCOMPARE(TextFile::lineEnd(text, found, more), qsizetype(length));
    // found is checked only when a line end was reported.
    if (length >= 0)
        QCOMPARE(found, qsizetype(endLength));
}

// A flow that is not a number gives no point, and no later flow of its
// table is shifted onto its time.
void TestOutputReader::flowsThatAreNoNumbers()
{
    Page p;
    p.storm("", "10YR").banner().location("SA1").flowValues();
    // The third flow field holds stars. SA1 keeps 1 and 2; neither the 4 after the stars nor the
    // next row (8..14) is taken. SA2's table (30..36) is read in full.
    p.line(num(0) + num(1) + num(2) + "  ********" + num(4));
    p.row(0.7, range(8, 7));
    p.table("SA2", "", 30, 1);
    OutputRequest rq = request(KindOutputHydrograph, {series("", "10YR", "SA1"), series("", "10YR", "SA2")});
    QVERIFY(ReadOutputPlotData(p.bytes(), rq));
    QCOMPARE(flows(rq.series[0]), (QList<double>{1, 2}));
    QCOMPARE(flows(rq.series[1]), range(30, 7));

    // Each of these texts, right-justified in the only flow field, must leave SA1 with no point,
    // so the read returns false.
    for (const QByteArray &bad : {QByteArray("1e"), QByteArray("inf"), QByteArray("nan"), QByteArray("1.2.3"),
                                  QByteArray("1e999"), QByteArray("0x10"), QByteArray("--1")}) {
        Page q;
        q.storm("", "10YR").banner().location("SA1").flowValues().line(num(0) + bad.rightJustified(10));
        OutputRequest r = request(KindOutputHydrograph, {series("", "10YR", "SA1")});
        QVERIFY2(!ReadOutputPlotData(q.bytes(), r), bad.constData());
    }
    Page good;
    // A leading sign, a trailing point and an exponent are accepted: the fields read as 1.5, -2
    // and 5.
    good.storm("", "10YR").banner().location("SA1").flowValues().line(num(0) + "      +1.5       -2.      .5e1");
    OutputRequest r = request(KindOutputHydrograph, {series("", "10YR", "SA1")});
    QVERIFY(ReadOutputPlotData(good.bytes(), r));
    QCOMPARE(flows(r.series[0]), (QList<double>{1.5, -2, 5}));
}

void TestOutputReader::peakFlows_data()
{
    QTest::addColumn<bool>("reaches");
    QTest::addColumn<QStringList>("classes");
    QTest::addColumn<QString>("storm");
    QTest::addColumn<QString>("alternate");
    QTest::addColumn<QString>("unit");
    // The x column holds the expected areas and y the expected peaks, one list per class asked.
    QTest::addColumn<QList<QList<double>>>("x");
    QTest::addColumn<QList<QList<double>>>("y");

    using L = QList<QList<double>>;
    // Base data at 10YR: SA1 (area 2, peak 20) and SA2 (area 4, peak 30). The ALT row of SA1 is
    // not taken.
    QTest::newRow("sub-areas, base data") << true << QStringList{"Subarea"} << "10YR" << "" << "cfs" << L{{2, 4}} << L{{20, 30}};
    // The lower-case "alt" matches ALT; the 100YR column gives 50 for SA1, and SA2 has no ALT row.
    QTest::newRow("sub-areas, alternate") << true << QStringList{"Subarea"} << "100YR" << "alt" << "cfs" << L{{2}} << L{{50}};
    // Reach takes R1's row (area 6, peak 90) and the DOWNSTREAM row (peak 88). The DOWNSTREAM
    // row's blank area gives it R1's area of 6.
    QTest::newRow("reach and outlet") << true << QStringList{"Reach", "Outlet"} << "100YR" << "" << "cfs"
                                      << L{{6, 6}, {8}} << L{{90, 88}, {120}};
    QTest::newRow("all classes") << true << QStringList{"Subarea", "Reach", "Outlet"} << "10YR" << "" << "cfs"
                                 << L{{2, 4}, {6, 6}, {8}} << L{{20, 30}, {45, 44}, {60}};
    // With "csm" the outlet's peak is divided by its area: 60 / 8 = 7.5.
    QTest::newRow("outlet alone, per area") << true << QStringList{"Outlet"} << "10YR" << "" << "csm" << L{{8}} << L{{7.5}};
    QTest::newRow("alternate's outlet") << true << QStringList{"Outlet"} << "10YR" << "ALT" << "cfs" << L{{8}} << L{{70}};
    // 2YR heads no peak column, so no series gets a point and the read returns false.
    QTest::newRow("storm not in the table")
        << true << QStringList{"Subarea", "Outlet"} << "2YR" << "" << "cfs" << L{{}, {}} << L{{}, {}};
    // Without reaches the outlet row still reaches the outlet series, and
    // the reach series takes no sub-area's point.
    QTest::newRow("no reaches, all classes") << false << QStringList{"Subarea", "Reach", "Outlet"} << "10YR" << "" << "cfs"
                                             << L{{2, 4}, {}, {8}} << L{{20, 30}, {}, {60}};
    QTest::newRow("no reaches, reach and outlet")
        << false << QStringList{"Reach", "Outlet"} << "100YR" << "" << "cfs" << L{{}, {8}} << L{{}, {120}};
    QTest::newRow("no reaches, reach alone") << false << QStringList{"Reach"} << "10YR" << "" << "cfs" << L{{}} << L{{}};
}

void TestOutputReader::peakFlows()
{
    QFETCH(bool, reaches);
    QFETCH(QStringList, classes);
    QFETCH(QString, storm);
    QFETCH(QString, alternate);
    QFETCH(QString, unit);
    QFETCH(QList<QList<double>>, x);
    QFETCH(QList<QList<double>>, y);
    std::vector<OutputSeries> list;
    for (const QString &c : classes)
        list.push_back(series(alternate, storm, c));
    OutputRequest rq = request(KindPeakFlow, list);
    rq.peakFlowUnit = unit;
    // The read is expected to return true exactly when some class gets points.
    const bool anyPoints = std::any_of(x.begin(), x.end(), [](const QList<double> &v) { return !v.isEmpty(); });
    QCOMPARE(ReadOutputPlotData(peakTable(reaches).bytes(), rq), anyPoints);
    for (int s = 0; s < classes.size(); ++s) {
        QCOMPARE(areas(rq.series[std::size_t(s)]), x[s]);
        QCOMPARE(flows(rq.series[std::size_t(s)]), y[s]);
    }

    // A blank line where the first row belongs does not become a point.
    QByteArray gap = peakTable(reaches).bytes();
    // A blank line inserted right after the dashes now stands where the first row belongs.
    gap.replace("--------- --------- ---------\r\n", "--------- --------- ---------\r\n\r\n");
    OutputRequest again = request(KindPeakFlow, list);
    again.peakFlowUnit = unit;
    // The return value is not checked here; only the flows must be the same as before.
    ReadOutputPlotData(gap, again);
    for (int s = 0; s < classes.size(); ++s)
        QCOMPARE(flows(again.series[std::size_t(s)]), y[s]);
}

void TestOutputReader::peakRowsOfTheOutlet_data()
{
    QTest::addColumn<QByteArrayList>("rows");
    QTest::addColumn<QString>("alternate");
    QTest::addColumn<QStringList>("classes");
    QTest::addColumn<QList<QList<double>>>("x");
    QTest::addColumn<QList<QList<double>>>("y");

    using L = QList<QList<double>>;
    // The alternate's rows hold no OUTLET row: its outlet has no point, nor
    // does the base data's OUTLET row give it one.
    const QByteArrayList noOutletRow{peak("SA1", 2, "", 20, 40),          peak("SA1", 2, "ALT", 25, 50),
                                     peak("R1", 3.5, "ALT", 30, 60),      peak("DOWNSTREAM", 3.5, "ALT", 33, 66),
                                     peak("OUTLET", 8, "", 60, 120)};
    QTest::newRow("alternate without an OUTLET row, outlet alone")
        << noOutletRow << "ALT" << QStringList{"Outlet"} << L{{}} << L{{}};
    // Reach gets ALT's R1 (area 3.5, peak 30) and DOWNSTREAM (3.5, 33), and Subarea gets SA1's ALT
    // row (2, 25).
    QTest::newRow("alternate without an OUTLET row, every class")
        << noOutletRow << "ALT" << QStringList{"Subarea", "Reach", "Outlet"} << L{{2}, {3.5, 3.5}, {}} << L{{25}, {30, 33}, {}};
    // A page cut after a reach's rows and ended by a trailer: the trailer is
    // no row.
    const QByteArrayList cut{peak("SA1", 2, "", 20, 40), peak("R1", 6, "", 45, 90), peak("DOWNSTREAM", -1, "", 44, 88),
                             " *** RUN ABORTED ***"};
    // The page ends before any OUTLET row, and the trailer must not stand in for one.
    QTest::newRow("cut page, outlet alone") << cut << "" << QStringList{"Outlet"} << L{{}} << L{{}};
    // The DOWNSTREAM row's blank area again takes R1's area of 6.
    QTest::newRow("cut page, every class")
        << cut << "" << QStringList{"Subarea", "Reach", "Outlet"} << L{{2}, {6, 6}, {}} << L{{20}, {45, 44}, {}};
    QTest::newRow("the OUTLET row's own point")
        << QByteArrayList{peak("SA1", 2, "", 20, 40), peak("OUTLET", 8, "", 60, 120)} << "" << QStringList{"Outlet"}
        << L{{8}} << L{{60}};
}

// The outlet's point is the OUTLET row of the alternate asked for, and only a
// row whose peak and area are numbers counts.
void TestOutputReader::peakRowsOfTheOutlet()
{
    QFETCH(QByteArrayList, rows);
    QFETCH(QString, alternate);
    QFETCH(QStringList, classes);
    QFETCH(QList<QList<double>>, x);
    QFETCH(QList<QList<double>>, y);
    std::vector<OutputSeries> list;
    for (const QString &c : classes)
        list.push_back(series(alternate, QStringLiteral("10YR"), c));
    OutputRequest rq = request(KindPeakFlow, list);
    rq.peakFlowUnit = QStringLiteral("cfs");
    const bool anyPoints = std::any_of(x.begin(), x.end(), [](const QList<double> &v) { return !v.isEmpty(); });
    QCOMPARE(ReadOutputPlotData(peakPage(rows).bytes(), rq), anyPoints);
    for (int s = 0; s < classes.size(); ++s) {
        QCOMPARE(areas(rq.series[std::size_t(s)]), x[s]);
        QCOMPARE(flows(rq.series[std::size_t(s)]), y[s]);
    }
}

// The model breaks its page wherever its line count says: a page header,
// with its title lines, put before any line of a hydrograph, peak or
// duration table changes nothing that is read.
void TestOutputReader::pageBreakAnywhere_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArrayList>("lines");
    QTest::addColumn<QStringList>("wanted"); // alternate/storm/location/qualifier per series

    Page hydrographs;
    // R1 Upstream has three rows, so breaks also fall between rows of the same table.
    hydrographs.storm("", "10YR").table("SA1", "", 1).table("R1", "Upstream", 20, 3);
    QTest::newRow("hydrograph tables") << int(KindOutputHydrograph) << hydrographs.lines
                                       << QStringList{"/10YR/SA1/", "/10YR/R1/Upstream"};
    QTest::newRow("peak table") << int(KindPeakFlow) << peakTable().lines
                                << QStringList{"/10YR/Subarea/", "/10YR/Reach/", "/10YR/Outlet/"};
    QTest::newRow("duration tables") << int(KindTimeAnalysis) << durationTables(true, true).lines
                                     << QStringList{"/10YR/R1/Downstream"};
    Page misread;
    // A rain gage row with a stated step of 0.0167 that its rows at 0, 0.12 and 0.23 agree with.
    misread.storm("", "10YR").banner().location("NORTH", "GAGE1").flowValues("0.0167 hr");
    misread.row(0, range(1, 7)).row(0.12, range(8, 7)).row(0.23, range(15, 7));
    QTest::newRow("rain gage row, stated step") << int(KindOutputHydrograph) << misread.lines
                                                << QStringList{"/10YR/NORTH/"};
    QTest::newRow("time analysis at a rain gage row")
        << int(KindTimeAnalysis) << misread.lines + durationTables(true, false).lines.mid(4)
        << QStringList{"/10YR/NORTH/"};
    QTest::newRow("peak table, cut page") << int(KindPeakFlow)
                                          << peakPage({peak("SA1", 2, "", 20, 40), peak("R1", 6, "", 45, 90),
                                                       peak("DOWNSTREAM", -1, "", 44, 88), " *** RUN ABORTED ***"})
                                                 .lines
                                          << QStringList{"/10YR/Subarea/", "/10YR/Reach/", "/10YR/Outlet/"};
}

void TestOutputReader::pageBreakAnywhere()
{
    QFETCH(int, kind);
    QFETCH(QByteArrayList, lines);
    QFETCH(QStringList, wanted);
    // Everything the reader fills in, as text.
    auto read = [&](const QByteArrayList &page) {
        std::vector<OutputSeries> list;
        for (const QString &w : wanted) {
            const QStringList f = w.split(QLatin1Char('/'));
            list.push_back(series(f[0], f[1], f[2], f[3]));
        }
        OutputRequest rq = request(kind, list);
        rq.peakFlowUnit = QStringLiteral("cfs");
        ReadOutputPlotData(page.join("\r\n") + "\r\n", rq);
        QStringList got;
        for (const OutputSeries &s : rq.series) {
            QStringList values;
            for (double f : flows(s))
                values << QString::number(f);
            for (double a : kind == KindPeakFlow ? areas(s) : QList<double>())
                values << QString::number(a);
            got << QStringLiteral("%1 points from %2 by %3: ").arg(s.count).arg(s.startTime).arg(s.timeStep)
                       + values.join(QLatin1Char(' '));
        }
        for (const DurationTable *t : {&rq.percentOfPeak, &rq.stage})
            got << QStringList(t->caption.begin(), t->caption.end()).join(QLatin1Char('|'))
                << QStringList(t->value.begin(), t->value.end()).join(QLatin1Char('|'));
        return got;
    };
    const QStringList whole = read(lines);
    // The unbroken page must give the first series points; otherwise broken and unbroken pages
    // would compare equal trivially.
    QVERIFY(!whole.first().startsWith(QLatin1String("0 points")));
    const QByteArrayList header{"\fQuorvale                            Page    49", "  test run", "", ""};
    // After the first page's header, before every line to the end.
    for (qsizetype at = 4; at <= lines.size(); ++at) {
        QByteArrayList broken = lines;
        // Inserting the header's lines in reverse at the same index leaves them in order, with the
        // form-feed title first.
        for (qsizetype h = header.size() - 1; h >= 0; --h)
            broken.insert(at, header[h]);
        QVERIFY2(read(broken) == whole, qPrintable(QStringLiteral("page header before line %1: %2")
                                                        .arg(at + 1)
                                                        .arg(QString::fromLatin1(at < lines.size() ? lines[at] : "end"))));
    }
}

void TestOutputReader::durations_data()
{
    QTest::addColumn<bool>("percent");
    QTest::addColumn<bool>("stage");
    QTest::addColumn<bool>("stageFirst");
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("qualifier");
    QTest::addColumn<QStringList>("percentValues");
    QTest::addColumn<QStringList>("stageValues");

    // Four empty strings for a table that the page does not hold.
    const QStringList none{"", "", "", ""};
    QTest::newRow("sub-area, both tables") << true << true << false << "SA1" << "" << QStringList{"1.00", "2.00", "3.00", "4.00"}
                                           << QStringList{"101.00", "102.00", "103.00", "104.00"};
    QTest::newRow("reach upstream") << true << false << false << "R1" << "Upstream" << QStringList{"11.00", "12.00", "13.00", "14.00"} << none;
    QTest::newRow("reach downstream") << true << true << false << "R1" << "Downstream"
                                      << QStringList{"21.00", "22.00", "23.00", "24.00"}
                                      << QStringList{"121.00", "122.00", "123.00", "124.00"};
    // The OUTLET row of the stage table is 101 + 30 = 131 onward.
    QTest::newRow("outlet, stage table only") << false << true << false << "Outlet" << "" << none
                                              << QStringList{"131.00", "132.00", "133.00", "134.00"};
    // The stage table comes first and has no "Base" above its heading, yet it is still told apart
    // from the percent table.
    QTest::newRow("stage table first") << true << true << true << "R1" << "Downstream"
                                       << QStringList{"21.00", "22.00", "23.00", "24.00"}
                                       << QStringList{"121.00", "122.00", "123.00", "124.00"};
}

void TestOutputReader::durations()
{
    QFETCH(bool, percent);
    QFETCH(bool, stage);
    QFETCH(bool, stageFirst);
    QFETCH(QString, location);
    QFETCH(QString, qualifier);
    QFETCH(QStringList, percentValues);
    QFETCH(QStringList, stageValues);
    OutputRequest rq = request(KindTimeAnalysis, {series("", "10YR", location, qualifier)});
    QVERIFY(ReadOutputPlotData(durationTables(percent, stage, stageFirst).bytes(), rq));
    // The hydrograph table of the location asked is read too, which gives its 14 flows.
    QCOMPARE(rq.series[0].count, 14);
    auto list = [](const std::array<QString, 4> &a) { return QStringList(a.begin(), a.end()); };
    QCOMPARE(list(rq.percentOfPeak.value), percentValues);
    QCOMPARE(list(rq.stage.value), stageValues);
    const QStringList noCaptions{"", "", "", ""};
    // Captions come from the column headings: "50" becomes "50% of Peak", and "0.5" becomes "0.5
    // Stage".
    const QStringList percentCaptions{"50% of Peak", "75% of Peak", "90% of Peak", "95% of Peak"};
    const QStringList stageCaptions{"0.5 Stage", "1. Stage", "2. Stage", "3. Stage"};
    QCOMPARE(list(rq.percentOfPeak.caption), percent ? percentCaptions : noCaptions);
    QCOMPARE(list(rq.stage.caption), stage ? stageCaptions : noCaptions);

    // What the plot window gets: the durations as reference points, time from 0.
    const PlotRequest plot = OutputPlotRequest(rq, QStringLiteral("/p/run.inp"), QStringLiteral("cfs"), QString());
    QCOMPARE(plot.header(1, 5), QStringLiteral("0.0"));
    QCOMPARE(plot.header(1, 16), percentValues.first());
    QCOMPARE(plot.header(1, 20), stageValues.first());
    QCOMPARE(plot.header(1, 7), QStringLiteral("14"));
}

void TestOutputReader::fileReading()
{
    QTemporaryDir dir;
    OutputRequest missing = request(KindOutputHydrograph, {series("", "10YR", "SA1")});
    // A file that does not exist gives Unreadable with a non-empty error text.
    const ReadResult gone = ReadOutputPlotFile(dir.filePath(QStringLiteral("none.out")), missing);
    QCOMPARE(gone.status, ReadStatus::Unreadable);
    QVERIFY(!gone.error.isEmpty());

    const QString empty = dir.filePath(QStringLiteral("empty.out"));
    // An empty file is readable but gives NoData.
    ProgramFolder::writeBytes(empty, QByteArray());
    QCOMPARE(ReadOutputPlotFile(empty, missing).status, ReadStatus::NoData);

    // Over piece boundaries, an overlong line and no line end at the last
    // line, the file reads as its bytes do, whatever its line ends.
    Page p;
    // An overlong line of 300000 bytes precedes the table. The table's 20000 rows of seven flows
    // make 140000 points, enough to cross the reader's piece boundaries.
    p.storm("", "10YR").line(QByteArray(300000, 'x')).banner().location("SA1").flowValues();
    for (int r = 0; r < 20000; ++r)
        p.row(0.7 * r, range(r, 7));
    for (const QByteArray &end : {QByteArray("\n"), QByteArray("\r"), QByteArray("\r\r\n")}) {
        // The lines are joined without a trailing end, so the last row has no line end.
        const QByteArray bytes = p.lines.join(end);
        const QString big = dir.filePath(QStringLiteral("big.out"));
        ProgramFolder::writeBytes(big, bytes);
        OutputRequest fromFile = request(KindOutputHydrograph, {series("", "10YR", "SA1")});
        OutputRequest fromBytes = fromFile;
        QCOMPARE(ReadOutputPlotFile(big, fromFile).status, ReadStatus::Found);
        QVERIFY(ReadOutputPlotData(bytes, fromBytes));
        QCOMPARE(fromFile.series[0].count, 140000);
        QCOMPARE(fromFile.series[0].flow, fromBytes.series[0].flow);
        QCOMPARE(fromFile.series[0].timeStep, fromBytes.series[0].timeStep);
    }
}

// The stand-in engine's page for the demo input: every kind of plot finds
// plausible data.
void TestOutputReader::standInOutput()
{
    // Installs the tools into the folder and runs the program on Demo.inp; Editglob::OutFileName
    // then names the report to read.
    ProgramFolder folder;
    folder.installTools();
    Editglob::SetFileName(folder.file(QStringLiteral("Demo.inp")));
    QCOMPARE(Run_Save_Open::RunProgram(QStringLiteral("qv31.fil"), QStringLiteral("qv31.exe")),
             CallShell::WaitResult::Finished);
    const QString out = Editglob::OutFileName;

    // The three storms are listed from largest to smallest, so each outlet peak must fall below
    // the one before.
    OutputRequest storms = request(KindOutputHydrograph, {series("", "100YR", "Outlet"), series("", "10YR", "Outlet"),
                                                           series("", "2YR", "Outlet")});
    QCOMPARE(ReadOutputPlotFile(out, storms).status, ReadStatus::Found);
    // Starts far above any peak so the first storm's check always passes.
    float previousPeak = 1e30f;
    for (const OutputSeries &s : storms.series) {
        QCOMPARE(s.count, 241);
        QCOMPARE(s.timeStep, 0.1);
        QCOMPARE(s.startTime.trimmed(), QStringLiteral("0.00"));
        // Rises to a peak and recedes; a smaller storm peaks lower.
        const auto peak = std::max_element(s.flow.begin(), s.flow.end());
        QVERIFY(*peak > 0 && *peak < previousPeak);
        QVERIFY(s.flow.front() < *peak && s.flow.back() < *peak);
        previousPeak = *peak;
    }

    // The alternate is asked for in both upper and lower case; its EAST hydrograph must differ
    // from the base data's.
    OutputRequest alternates = request(KindOutputHydrograph, {series("", "10YR", "EAST"), series("DEVELOPED", "10YR", "EAST"),
                                                               series("developed", "10YR", "REACH2", "Downstream")});
    QCOMPARE(ReadOutputPlotFile(out, alternates).status, ReadStatus::Found);
    QVERIFY(alternates.series[1].flow != alternates.series[0].flow);
    QCOMPARE(alternates.series[2].count, 241);

    OutputRequest peaks = request(KindPeakFlow, {series("", "100YR", "Subarea"), series("", "100YR", "Reach"),
                                                  series("", "100YR", "Outlet")});
    peaks.peakFlowUnit = QStringLiteral("cfs");
    QCOMPARE(ReadOutputPlotFile(out, peaks).status, ReadStatus::Found);
    // Expected areas pass through float, so they equal the stored areas once read back as double.
    auto singles = [](const QList<double> &v) {
        QList<double> out;
        for (double d : v)
            out << double(float(d));
        return out;
    };
    QCOMPARE(areas(peaks.series[0]), singles({1.25, 0.8, 2.1}));
    // The reach series gets four points, in pairs that share an area.
    QCOMPARE(areas(peaks.series[1]), singles({2.05, 2.05, 4.15, 4.15}));
    QCOMPARE(areas(peaks.series[2]), singles({4.15}));
    // The outlet's 100YR peak must equal the largest flow of the 100YR outlet hydrograph read
    // above.
    QCOMPARE(flows(peaks.series[2]), QList<double>{double(storms.series[0].flow[std::size_t(
                                         std::max_element(storms.series[0].flow.begin(), storms.series[0].flow.end())
                                         - storms.series[0].flow.begin())])});

    OutputRequest time = request(KindTimeAnalysis, {series("DEVELOPED", "2YR", "REACH1", "Downstream")});
    QCOMPARE(ReadOutputPlotFile(out, time).status, ReadStatus::Found);
    QCOMPARE(time.percentOfPeak.caption[0], QStringLiteral("50% of Peak"));
    // The fourth stage caption comes from that report's own column heading.
    QCOMPARE(time.stage.caption[3], QStringLiteral("4 Stage"));
    for (const QString &v : time.percentOfPeak.value)
        QVERIFY(v.toDouble() > 0);
}

// Creates the application object and runs every private slot of TestOutputReader as a test.
QTEST_MAIN(TestOutputReader)
#include "tst_outputreader.moc"
