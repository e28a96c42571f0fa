// The schematic's network reader, tree layout and view geometry, against
// hand-worked tables.
#include "schematic/logic/Network.h"
#include "schematic/logic/ViewGeometry.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

using namespace Schematic;

namespace {

// Widens s with trailing blanks to width columns; a longer s comes back whole, so it pushes every
// later column to the right.
QByteArray pad(QByteArray s, int width)
{
    if (s.size() < width)
        s.append(QByteArray(width - s.size(), ' '));
    return s;
}

// Record lines as the network windows write them.
QByteArray reach(const char *id, const char *receiver, const char *structure = "")
{
    // A reach line: ten blank columns, then name, receiver, cross-section and structure, each in a
    // ten-column field, then fixed numbers and flags. The row at 419 expects a blank structure to
    // read as type 1 and a named one as type 2.
    return QByteArray(10, ' ') + pad(id, 10) + pad(receiver, 10) + pad("XS1", 10) + pad(structure, 10)
           + "5200.     4800.     YYNNNN";
}
// A split-flow line leaves the name columns blank, puts "SPLIT FLOW" in the receiver columns and
// its target in the next field; the reader ties it to the reach read before it, or to the outlet
// when there is none, as the row at 422 shows.
QByteArray split(const char *to) { return QByteArray(20, ' ') + "SPLIT FLOW" + pad(to, 10) + "XS1       10.       "; }
// A sub-area line: name and receiver fields, then a gage field and numbers; sub-areas read as type
// 4 in the tables.
QByteArray sub(const char *id, const char *receiver)
{
    return QByteArray(10, ' ') + pad(id, 10) + pad(receiver, 10) + "GAGE1     1.25      78.       1.1       YYNNN";
}
// A line indented twenty columns under a sub-area; the row at 401 expects it to add no element.
QByteArray detail(const char *keyword) { return QByteArray(20, ' ') + pad(keyword, 10) + "100.      0.02"; }
// Section headers padded to forty columns; the row at 434 shows that a header moved one column to
// the right is not taken as a header.
const QByteArray ReachHeader = pad("STREAM REACH:", 40);
const QByteArray SubHeader = pad("SUB-AREA:", 40);

// Ends every line with end, the last one included; rows pass "\r" for the other line endings.
QByteArray file(const QList<QByteArray> &lines, const char *end = "\r\n")
{
    QByteArray b;
    for (const QByteArray &l : lines)
        b += l + end;
    return b;
}

// "name:type:receiver" for every element, blank-separated.
QString elementsOf(const Network &net)
{
    QStringList out;
    // Slot 0 of Elements is skipped: the table is 1-based up to tableSize.
    for (int i = 1; i <= net.tableSize(); ++i) {
        const NetworkElement &e = net.Elements[std::size_t(i)];
        // ElementType prints as a character, so the digits in the tables (3 outlet, 1 plain reach,
        // 2 reach with a structure, 4 sub-area) are those characters; a ReceivingIndex of 0 means
        // no receiver was matched.
        out << QStringLiteral("%1:%2:%3").arg(e.Name).arg(QLatin1Char(e.ElementType)).arg(e.ReceivingIndex);
    }
    return out.join(QLatin1Char(' '));
}

// "from>to" for every diversion.
QString diversionsOf(const Network &net)
{
    QStringList out;
    // Diversions are 1-based up to DiversionCount; a ToIndex of 0 marks a blank or unknown target,
    // as in "2>0".
    for (int k = 1; k <= net.DiversionCount; ++k) {
        const Diversion &d = net.Diversions[std::size_t(k)];
        out << QStringLiteral("%1>%2").arg(d.FromIndex).arg(d.ToIndex);
    }
    return out.join(QLatin1Char(' '));
}

// A network made directly: element 1 the outlet, then one element per entry,
// draining into the element of the given index (0 none).
Network tree(const QList<int> &receivers)
{
    // Sized receivers + 2 so that slot 0 stays unused, slot 1 holds the outlet and entry i lands
    // in slot i + 2, named E(i+2); only the outlet's type is set.
    Network net;
    net.Elements.assign(std::size_t(receivers.size()) + 2, NetworkElement());
    net.Elements[1].Name = QStringLiteral("OUTLET");
    net.Elements[1].ElementType = Outlet;
    for (int i = 0; i < receivers.size(); ++i) {
        NetworkElement &e = net.Elements[std::size_t(i) + 2];
        e.Name = QStringLiteral("E%1").arg(i + 2);
        e.ReceivingIndex = receivers[i];
    }
    // Both counts include the outlet, so ElementCount is receivers.size() + 1 and every element
    // counts as a reach; no sub-areas or diversions are added.
    net.ElementCount = net.ReachElementCount = int(receivers.size()) + 1;
    return net;
}

// QString::arg formats a double with six significant digits by default, which is why the tables
// hold values such as 444.444.
QString placesOf(const Network &net, int n)
{
    QStringList out;
    for (int i = 1; i <= n; ++i)
        out << QStringLiteral("%1,%2").arg(net.Elements[std::size_t(i)].Left).arg(net.Elements[std::size_t(i)].Top);
    return out.join(QLatin1Char(' '));
}

// Compares all four sides within an absolute 1e-6 and, on a mismatch, prints the extent actually
// got, since QVERIFY alone would show only false.
bool near(const Extent &a, const Extent &b)
{
    const bool ok = std::abs(a.xMin - b.xMin) < 1e-6 && std::abs(a.yMin - b.yMin) < 1e-6
                    && std::abs(a.xMax - b.xMax) < 1e-6 && std::abs(a.yMax - b.yMax) < 1e-6;
    if (!ok)
        qWarning("extent %g %g %g %g", a.xMin, a.yMin, a.xMax, a.yMax);
    return ok;
}

} // namespace

// Registers Extent and Area so they can be QTest data columns and be fetched with QFETCH.
Q_DECLARE_METATYPE(Schematic::Extent)
Q_DECLARE_METATYPE(Schematic::Area)

class TestSchematicModel : public QObject
{
    Q_OBJECT
private slots:
    void read_data();
    void read();
    void ambiguousReceiver();
    void loadError();
    void layout_data();
    void layout();
    void hiddenSubAreasLeaveNoGaps();
    void longChainAndCycles();
    void everyElementHasItsOwnPlace();
    void frameAndShownArea_data();
    void frameAndShownArea();
    void zoomPan_data();
    void zoomPan();
    void dragKeepsAnchorUnderMouse();
    void linksAndArrows_data();
    void linksAndArrows();
    void spatialIndexFindsWhatBruteForceFinds();
};

void TestSchematicModel::read_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("elements");
    QTest::addColumn<QString>("diversions");
    QTest::addColumn<int>("reachCount"); // outlet included
    QTest::addColumn<int>("subCount");

    // Sub-areas come first in the file but are numbered after every reach; receivers and split
    // targets match whatever their case ("r2", "outlet"); the split after R1 gives R1 (2) a
    // diversion to R3 (4); the detail line adds nothing; and the STORM ANALYSIS header ends the
    // reach section.
    QTest::newRow("saved order") << file({pad("Quorvale: Version 1.0", 40), "", SubHeader, sub("S1", "R3"),
                                          detail("SHEET"), sub("S2", "outlet"), "", ReachHeader,
                                          reach("R1", "R2"), split("R3"), reach("R2", "OUTLET"),
                                          reach("R3", "r2", "DAM1"), "", pad("STORM ANALYSIS:", 40)})
                                 << "OUTLET:3:0 R1:1:3 R2:1:1 R3:2:3 S1:4:4 S2:4:1"
                                 << "2>4" << 4 << 2;
    // A sub-area header right after a reach line, with no blank line between, still starts its
    // section.
    QTest::newRow("sub-areas after the reaches are read")
        << file({ReachHeader, reach("R1", "OUTLET"), SubHeader, sub("S1", "R1"), "", pad("STORM ANALYSIS:", 40)})
        << "OUTLET:3:0 R1:1:1 S1:4:2" << "" << 2 << 1;
    // The last reach line has no line end at all and is still read.
    QTest::newRow("sections run to the end, LF, no last line end")
        << QByteArray(SubHeader + "\n" + sub("S1", "R1") + "\n" + ReachHeader + "\n" + reach("R1", "OUTLET"))
        << "OUTLET:3:0 R1:1:1 S1:4:2" << "" << 2 << 1;
    QTest::newRow("lone CR line ends")
        << file({SubHeader, sub("S1", "R1"), "", ReachHeader, reach("R1", "OUTLET")}, "\r")
        << "OUTLET:3:0 R1:1:1 S1:4:2" << "" << 2 << 1;
    // A line of three blanks inside a section counts as empty, and R2 after it is still read.
    QTest::newRow("empty lines do not end a section")
        << file({ReachHeader, reach("R1", "OUTLET"), "", "   ", reach("R2", "R1")}) << "OUTLET:3:0 R1:1:1 R2:1:2"
        << "" << 3 << 0;
    QTest::newRow("structure column of blanks is a channel")
        << file({ReachHeader, reach("R1", "OUTLET", "    "), reach("R2", "OUTLET", "D")})
        << "OUTLET:3:0 R1:1:1 R2:2:1" << "" << 3 << 0;
    // The first split, before any reach, is tied to the outlet (1>2); blank and unknown targets
    // give 0; a sub-area is a valid target (2>3).
    QTest::newRow("split flows: before any reach, blank, unknown, to a sub-area")
        << file({SubHeader, sub("S1", "R1"), ReachHeader, split("R1"), reach("R1", "OUTLET"), split(""),
                 split("NOWHERE"), split("s1")})
        << "OUTLET:3:0 R1:1:1 S1:4:2" << "1>2 2>0 2>0 2>3" << 2 << 1;
    // An unknown receiver gives 0, and so does any element draining into a sub-area, while a reach
    // naming itself keeps its own index (R3:1:4).
    QTest::newRow("receivers: unknown, a sub-area, itself")
        << file({SubHeader, sub("S1", "R1"), sub("S2", "S1"), ReachHeader, reach("R1", "GHOST"),
                 reach("R2", "S1"), reach("R3", "R3")})
        << "OUTLET:3:0 R1:1:0 R2:1:0 R3:1:4 S1:4:2 S2:4:0" << "" << 4 << 2;
    // Both copies are kept as separate elements, and the read still succeeds.
    QTest::newRow("same name twice, nobody drains to it")
        << file({ReachHeader, reach("R1", "OUTLET"), reach("R1", "OUTLET")}) << "OUTLET:3:0 R1:1:1 R1:1:1" << ""
        << 3 << 0;
    // With no reach or sub-area lines, not even the outlet is created: all counts stay 0.
    QTest::newRow("only split flows: nothing") << file({ReachHeader, split("R1"), split("R2")}) << "" << "" << 0 << 0;
    QTest::newRow("indented header is not a header")
        << file({" " + ReachHeader, reach("R1", "OUTLET")}) << "" << "" << 0 << 0;
    // An alternate and a land use named like the sections, as the editor saves them.
    QTest::newRow("alternate and land use named like the sections")
        << file({SubHeader, sub("S1", "R1"), "", ReachHeader, reach("R1", "OUTLET"), "", "ALTERNATE ANALYSIS:",
                 pad("Sub-Area:", 80), "          AREAS", sub("S1", "OUTLET"), pad("Stream Rea", 10) + pad("ch", 70),
                 "", "LOCAL LAND USE:", pad("Stream Reach, paved", 50) + "98.  98.  98.  98.  ",
                 pad("Sub-Area lawn", 50) + "39.  61.  74.  80.  ", ""})
        << "OUTLET:3:0 R1:1:1 S1:4:2" << "" << 2 << 1;
    // The watershed's two description lines follow the identification line
    // without a blank line, whatever they say.
    QTest::newRow("descriptions named like the sections")
        << file({pad("Quorvale: Version 1.0", 40), "Sub-Area:", "Stream Reach:", "", SubHeader, sub("S1", "R1"), "",
                 ReachHeader, reach("R1", "OUTLET"), ""})
        << "OUTLET:3:0 R1:1:1 S1:4:2" << "" << 2 << 1;
    // An empty file reads as Ok with an empty table.
    QTest::newRow("empty") << QByteArray() << "" << "" << 0 << 0;
    // A UTF-8 byte-order mark before the header is skipped, so the header still starts at the
    // first column.
    QTest::newRow("byte-order mark before the first header")
        << "\xEF\xBB\xBF" + file({ReachHeader, reach("R1", "OUTLET")}) << "OUTLET:3:0 R1:1:1" << "" << 2 << 0;
}

void TestSchematicModel::read()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, elements);
    QFETCH(QString, diversions);
    QFETCH(int, reachCount);
    QFETCH(int, subCount);
    // Read as the window reads the input file.
    QTemporaryDir dir;
    // The file lives in a temporary directory that is removed when dir goes out of scope.
    const QString path = dir.filePath(QStringLiteral("network.inp"));
    QFile out(path);
    // Checks that the whole byte array was written, not only that the file opened.
    QVERIFY(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size());
    out.close();
    Network net;
    const ReadResult r = ReadNetworkFile(path, net);
    QCOMPARE(r.status, ReadStatus::Ok);
    QCOMPARE(elementsOf(net), elements);
    QCOMPARE(diversionsOf(net), diversions);
    QCOMPARE(net.ReachElementCount, reachCount);
    QCOMPARE(net.SubAreaElementCount, subCount);
    // The element count is the sum of reaches (outlet included) and sub-areas, and the table holds
    // exactly that many entries.
    QCOMPARE(net.ElementCount, reachCount + subCount);
    QCOMPARE(net.tableSize(), net.ElementCount);
}

void TestSchematicModel::ambiguousReceiver()
{
    // A reach named OUTLET makes "drains to the outlet" ambiguous; the reader
    // stops at the first element that drains there.
    Network net;
    const ReadResult r = ReadNetwork(
        file({ReachHeader, reach("R1", "R2"), reach("Outlet", "R2"), reach("R2", "outlet"), reach("R3", "R2")}), net);
    QCOMPARE(r.status, ReadStatus::AmbiguousReceiver);
    // The reported name keeps the case that R2's line used.
    QCOMPARE(r.name, QStringLiteral("outlet"));
}

void TestSchematicModel::loadError()
{
    QTemporaryDir dir;
    Network net;
    // Fills net with a good read first, so the checks below show that a failed load empties it
    // rather than leaving the old network.
    ReadNetwork(file({ReachHeader, reach("R1", "OUTLET"), split("R1")}), net);
    const ReadResult r = ReadNetworkFile(dir.filePath(QStringLiteral("missing.inp")), net);
    QCOMPARE(r.status, ReadStatus::LoadError);
    QCOMPARE(net.ElementCount + net.ReachElementCount + net.SubAreaElementCount + net.DiversionCount, 0);
    QCOMPARE(net.tableSize(), 0);
}

void TestSchematicModel::layout_data()
{
    QTest::addColumn<QList<int>>("receivers"); // of elements 2, 3, ...
    QTest::addColumn<QString>("places");       // Left,Top of elements 1, 2, ...

    // Outlet <- A (<- A1, A2), B.
    QTest::newRow("bands share out the leaves") << QList<int>{1, 2, 2, 1}
                                                << "500,800 450,600 400,400 500,400 600,600";
    // Levels stand 200 apart upward from the outlet at 500,800, leaves stand 100 apart, and a
    // parent sits midway over its leaves: here E2 and E3 stand at 450 and 550, with the outlet at
    // 500 between them.
    QTest::newRow("children in element order") << QList<int>{1, 1} << "500,800 450,600 550,600";
    // Loose elements: columns of ten, a fifth of the tree's width apart,
    // spread over its height.
    QTest::newRow("loose beside a tree")
        << (QList<int>{1, 1, 2, 2} + QList<int>(11, 0))
        << "500,800 450,600 600,600 400,400 500,400 "
           "360,400 360,444.444 360,488.889 360,533.333 360,577.778 360,622.222 360,666.667 360,711.111 "
           "360,755.556 360,800 320,400";
    // Nothing drains to the outlet: the tree has neither width nor height,
    // so every loose element stands at the outlet's place.
    QTest::newRow("nothing connected") << QList<int>(11, 0)
                                       << "500,800 500,800 500,800 500,800 500,800 500,800 500,800 500,800 "
                                          "500,800 500,800 500,800 500,800";
    // A chain has no width: the loose elements stand in its own column,
    // spread over its height.
    QTest::newRow("chain and a loose element") << QList<int>{1, 2, 3, 0, 0}
                                               << "500,800 500,600 500,400 500,200 500,200 500,266.667";
    // Two elements draining into each other and one into itself.
    QTest::newRow("cycles stay outside the tree") << QList<int>{1, 4, 3, 5}
                                                  << "500,800 500,600 500,600 500,622.222 500,644.444";
}

// Worked for the loose row: the tree spans Left 400 to 600 and Top 400 to 800, so the first loose
// column stands 200 / 5 = 40 to the left, at 360, and the next at 320; ten elements go down the
// column from 400 in steps of 400 / 9 = 44.444.
void TestSchematicModel::layout()
{
    QFETCH(QList<int>, receivers);
    QFETCH(QString, places);
    Network net = tree(receivers);
    // The second argument is how many of the first elements take part, as 547 shows with the
    // reaches only.
    LayoutNetwork(net, net.ElementCount, 1);
    QCOMPARE(placesOf(net, net.ElementCount), places);
}

void TestSchematicModel::hiddenSubAreasLeaveNoGaps()
{
    Network net;
    ReadNetwork(file({SubHeader, sub("S1", "R1"), sub("S2", "R1"), ReachHeader, reach("R1", "OUTLET"),
                      reach("R2", "OUTLET")}),
                net);
    LayoutNetwork(net, net.ElementCount, 1);
    // Read order numbers R1 as 2, R2 as 3, S1 as 4 and S2 as 5; with all five shown, R1 centres
    // over its sub-areas at 400 and 500.
    QCOMPARE(placesOf(net, 5), QStringLiteral("500,800 450,600 600,600 400,400 500,400"));
    // Only the outlet and the two reaches are laid out; R1 loses its children, so R1 and R2 close
    // up to 450 and 550.
    LayoutNetwork(net, net.ReachElementCount, 1);
    QCOMPARE(placesOf(net, 3), QStringLiteral("500,800 450,600 550,600"));
    QCOMPARE(net.Elements[2].FirstChild, 0);
    // A later full layout rebuilds the child links, and the first places return.
    LayoutNetwork(net, net.ElementCount, 1);
    QCOMPARE(placesOf(net, 5), QStringLiteral("500,800 450,600 600,600 400,400 500,400"));
}

void TestSchematicModel::longChainAndCycles()
{
    // A chain of 100,000 reaches, each draining into the one before, ending
    // in a ring that drains nowhere; the reader and the layout walk it
    // without recursion.
    const int chain = 100000;
    QByteArray bytes = ReachHeader + "\r\n";
    bytes += reach("R1", "OUTLET") + "\r\n";
    for (int i = 2; i <= chain; ++i)
        bytes += reach(QByteArray("R" + QByteArray::number(i)).constData(),
                       QByteArray("R" + QByteArray::number(i - 1)).constData())
                 + "\r\n";
    // X1 and X2 drain into each other and X3 into itself, so none of them reaches the outlet.
    bytes += file({reach("X1", "X2"), reach("X2", "X1"), reach("X3", "X3")});
    Network net;
    QCOMPARE(ReadNetwork(bytes, net).status, ReadStatus::Ok);
    LayoutNetwork(net, net.ElementCount, 1);
    const NetworkElement &last = net.Elements[std::size_t(chain) + 1];
    // R100000 sits 100,000 levels of 200 above the outlet's Top of 800.
    QCOMPARE(last.Top, 800.0 - 200.0 * chain);
    QCOMPARE(last.Left, 500.0);
    // X1 is left unplaced by the tree walk, yet it takes the outlet's Left, since a chain has no
    // width.
    QVERIFY(!net.Elements[std::size_t(chain) + 2].Placed);
    QCOMPARE(net.Elements[std::size_t(chain) + 2].Left, 500.0);
}

void TestSchematicModel::everyElementHasItsOwnPlace()
{
    // Fixed seeds give the same sixty random networks on every run.
    for (quint32 seed = 1; seed <= 60; ++seed) {
        QRandomGenerator rng(seed);
        const int count = 1 + rng.bounded(300);
        QList<int> receivers;
        for (int i = 2; i <= count + 1; ++i) {
            const int pick = rng.bounded(10);
            // Mostly a tree, with loose elements, cycles and self-receivers.
            receivers << (pick < 6 ? 1 + rng.bounded(i - 1) : pick < 8 ? 0 : 1 + rng.bounded(count + 1));
        }
        Network net = tree(receivers);
        for (int k = 0; k < count / 4; ++k) {
            Diversion d;
            // Diversion ends are random too, and ToIndex may be 0, as for an unknown target.
            d.FromIndex = 1 + rng.bounded(count + 1);
            d.ToIndex = rng.bounded(count + 2);
            net.Diversions.push_back(d);
        }
        net.DiversionCount = int(net.Diversions.size()) - 1;
        // About half the runs lay out every element, the rest only a random prefix of them.
        const int shown = rng.bounded(2) ? net.ElementCount : 1 + rng.bounded(net.ElementCount);
        LayoutNetwork(net, shown, 1);
        QSet<QPair<double, double>> places;
        QSet<double> placedLefts, placedTops;
        for (int i = 1; i <= shown; ++i) {
            const NetworkElement &e = net.Elements[std::size_t(i)];
            // Checks that every shown element, placed or loose, has finite coordinates; the seed
            // is printed so that a failure can be rerun.
            QVERIFY2(std::isfinite(e.Left) && std::isfinite(e.Top), qPrintable(QString::number(seed)));
            places.insert({e.Left, e.Top});
            if (e.Placed) {
                placedLefts.insert(e.Left);
                placedTops.insert(e.Top);
            }
        }
        // Loose elements share places only with a tree that has no width or
        // no height to spread them over.
        if (placedLefts.size() > 1 && placedTops.size() > 1)
            QVERIFY2(places.size() == shown, qPrintable(QStringLiteral("seed %1").arg(seed)));
    }
}

void TestSchematicModel::frameAndShownArea_data()
{
    QTest::addColumn<QList<int>>("receivers");
    QTest::addColumn<QSizeF>("icon");
    // Extent and Area work as columns only through the Q_DECLARE_METATYPE lines above.
    QTest::addColumn<Extent>("extent");
    QTest::addColumn<Area>("area");

    // One small icon: the extent widens to 60 x 50, the area to 120 x 120.
    QTest::newRow("one icon") << QList<int>{} << QSizeF(32, 32) << Extent{486, 791, 546, 841}
                              << Area{456, 756, 576, 876};
    // The extent runs from the least Left and Top, 400 and 400, to the greatest plus the icon, 600
    // + 32 and 800 + 32; the wide row keeps the same rule, with 200 leaves 100 apart centred on
    // 500 running from -9450 to 10450, plus 10.
    QTest::newRow("a tree") << QList<int>{1, 2, 2, 1} << QSizeF(32, 32) << Extent{400, 400, 632, 832}
                            << Area{376.8, 356.8, 655.2, 875};
    // 200 leaves: 20,000 units wide, shown whole.
    QTest::newRow("wide network") << QList<int>(200, 1) << QSizeF(10, 10) << Extent{-9450, 600, 10460, 810}
                                  << Area{-11441, 579, 12451, 831};
}

void TestSchematicModel::frameAndShownArea()
{
    QFETCH(QList<int>, receivers);
    QFETCH(QSizeF, icon);
    QFETCH(Extent, extent);
    QFETCH(Area, area);
    Network net = tree(receivers);
    LayoutNetwork(net, net.ElementCount, 1);
    // For the lone outlet at 500,800 with a 32 x 32 icon, 500..532 is widened about its centre,
    // 516, to 60, giving 486..546, and 800..832 is widened about 816 to 50, giving 791..841.
    const Extent x = FrameExtent(net, net.ElementCount, icon);
    QVERIFY(near(x, extent));
    const Area a = ShownArea(x, Area{});
    QVERIFY2(std::abs(a.left - area.left) < 1e-6 && std::abs(a.top - area.top) < 1e-6
                 && std::abs(a.right - area.right) < 1e-6 && std::abs(a.bottom - area.bottom) < 1e-6,
             qPrintable(QStringLiteral("%1 %2 %3 %4").arg(a.left).arg(a.top).arg(a.right).arg(a.bottom)));
}

void TestSchematicModel::zoomPan_data()
{
    QTest::addColumn<int>("direction"); // 0: pan
    QTest::addColumn<QPointF>("p1");
    QTest::addColumn<QPointF>("p2");
    QTest::addColumn<Extent>("expected");
    // From the extent 0,0 - 1000,500.
    QTest::newRow("click in") << 1 << QPointF(200, 100) << QPointF(200, 100) << Extent{-100, -50, 500, 250};
    // A click keeps the clicked point at the centre: zooming in turns the 1000 x 500 extent into
    // 600 x 300 around 200,100, and zooming out turns it into 1200 x 600.
    QTest::newRow("click out") << 2 << QPointF(200, 100) << QPointF(200, 100) << Extent{-400, -200, 800, 400};
    // A band only 10 high counts as a click at its centre, 250,105.
    QTest::newRow("thin band is a click") << 1 << QPointF(100, 100) << QPointF(400, 110)
                                          << Extent{-50, -45, 550, 255};
    // A larger band becomes the extent itself, in either drawing order.
    QTest::newRow("band") << 1 << QPointF(100, 100) << QPointF(400, 300) << Extent{100, 100, 400, 300};
    QTest::newRow("band drawn backwards") << 1 << QPointF(400, 300) << QPointF(100, 100)
                                          << Extent{100, 100, 400, 300};
    // Zooming out from a band scales the extent to 1200 x 600 about the band's centre, 250,200.
    QTest::newRow("band out") << 2 << QPointF(100, 100) << QPointF(400, 300) << Extent{-350, -100, 850, 500};
    // Panning keeps the size and centres the extent on p2, here 100,50; PanTo receives only p2.
    QTest::newRow("pan") << 0 << QPointF(0, 0) << QPointF(100, 50) << Extent{-400, -200, 600, 300};
}

void TestSchematicModel::zoomPan()
{
    QFETCH(int, direction);
    QFETCH(QPointF, p1);
    QFETCH(QPointF, p2);
    QFETCH(Extent, expected);
    const Extent from{0, 0, 1000, 500};
    // Direction 0 selects PanTo; any other value is cast to ZoomDirection.
    const Extent x = direction ? Zoom(from, p1, p2, static_cast<ZoomDirection>(direction)) : PanTo(from, p2);
    QVERIFY(near(x, expected));
}

void TestSchematicModel::dragKeepsAnchorUnderMouse()
{
    const QSizeF pixels(600, 400);
    Extent x{0, 0, 1000, 1000};
    Area area = ShownArea(x, Area{});
    const QPointF press(300, 200);
    // The layout point under the press stays the anchor for the whole drag.
    const QPointF anchor = ToLayout(area, pixels, press);
    for (int step = 1; step <= 5; ++step) {
        const QPointF mouse = press + QPointF(7 * step, -3 * step);
        // Each step drags from the last extent, and the area is rebuilt from the previous one, so
        // all five steps must keep the anchor in place.
        x = DragTo(x, anchor, ToLayout(area, pixels, mouse));
        area = ShownArea(x, area);
        const QPointF shown = ToPixels(area, pixels, anchor);
        // The anchor must land back under the mouse, within 0.01 pixel across and 2 pixels
        // vertically.
        QVERIFY2(std::abs(shown.x() - mouse.x()) < 0.01 && std::abs(shown.y() - mouse.y()) < 2,
                 qPrintable(QStringLiteral("step %1: %2,%3").arg(step).arg(shown.x()).arg(shown.y())));
    }
}

void TestSchematicModel::linksAndArrows_data()
{
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<bool>("hasTarget");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<QSizeF>("icon");
    QTest::addColumn<QLineF>("link");
    QTest::addColumn<QLineF>("shaft");
    QTest::addColumn<QList<QPointF>>("head");

    // Each head is five points that start and end at the shaft's end, with the tip third; in this
    // row the 10 x 10 icon gives a link from 5,409 to 5,0, and the head's base reaches 2.5 to each
    // side of the tip.
    QTest::newRow("straight up") << QPointF(0, 400) << true << QPointF(0, 0) << QSizeF(10, 10)
                                 << QLineF(5, 409, 5, 0) << QLineF(6, 409, 6, 4)
                                 << QList<QPointF>{{6, 4}, {3.5, 4}, {6, 0}, {8.5, 4}, {6, 4}};
    // 5 x 0.9 = 4.5 rounds to 4 and 5 x 0.05 to 0 (halves to even).
    QTest::newRow("halves to even") << QPointF(0, 100) << true << QPointF(100, 104) << QSizeF(5, 5)
                                    << QLineF(2.5, 104, 102.5, 104) << QLineF(3, 104, 101, 104)
                                    << QList<QPointF>{{101, 104}, {101, 102.75}, {103, 104}, {101, 105.25},
                                                      {101, 104}};
    // With no target, the shaft runs 50 units to the left, from 105,209 to 55,209, and the tip
    // stands at 51.
    QTest::newRow("no target points left") << QPointF(100, 200) << false << QPointF() << QSizeF(10, 10)
                                           << QLineF() << QLineF(105, 209, 55, 209)
                                           << QList<QPointF>{{55, 209}, {55, 211.5}, {51, 209}, {55, 206.5},
                                                             {55, 209}};
    // A target at the start gives zero-length lines and no head.
    QTest::newRow("start on the tip: no head") << QPointF(0, 0) << true << QPointF(0, 9) << QSizeF(10, 10)
                                               << QLineF(5, 9, 5, 9) << QLineF(6, 9, 6, 9) << QList<QPointF>{};
}

void TestSchematicModel::linksAndArrows()
{
    QFETCH(QPointF, from);
    QFETCH(bool, hasTarget);
    QFETCH(QPointF, to);
    QFETCH(QSizeF, icon);
    QFETCH(QLineF, link);
    QFETCH(QLineF, shaft);
    QFETCH(QList<QPointF>, head);
    // LinkLine needs a target, so it is checked only in rows that have one.
    if (hasTarget)
        QCOMPARE(LinkLine(from, to, icon), link);
    const Arrow a = DiversionArrow(from, hasTarget ? &to : nullptr, icon);
    QCOMPARE(a.shaft, shaft);
    QCOMPARE(a.hasHead, !head.isEmpty());
    // Head points are compared within 1e-9, since they may be fractional.
    for (int k = 0; k < head.size(); ++k)
        QVERIFY2(std::abs(a.head[std::size_t(k)].x() - head[k].x()) < 1e-9
                     && std::abs(a.head[std::size_t(k)].y() - head[k].y()) < 1e-9,
                 qPrintable(QString::number(k)));
}

void TestSchematicModel::spatialIndexFindsWhatBruteForceFinds()
{
    QRandomGenerator rng(7);
    std::vector<SpatialIndex::Item> items;
    for (int i = 0; i < 5000; ++i) {
        const double x = rng.bounded(10000.0), y = rng.bounded(10000.0);
        // About one item in ten gets a random width up to 5000 and height up to 300; the rest are
        // points.
        const double w = rng.bounded(10) == 0 ? rng.bounded(5000.0) : 0;
        items.push_back({x, y, x + w, y + (w ? rng.bounded(300.0) : 0), SpatialIndex::Icon, i});
    }
    SpatialIndex index;
    index.build(items);
    for (int q = 0; q < 50; ++q) {
        const double x = rng.bounded(10000.0), y = rng.bounded(10000.0), s = rng.bounded(2000.0);
        std::vector<const SpatialIndex::Item *> found;
        // The queries are squares up to 2000 on a side.
        index.query(x, y, x + s, y + s, found);
        QSet<int> got, want;
        for (const auto *f : found)
            got.insert(f->index);
        for (const auto &it : items)
            if (it.x1 <= x + s && it.x2 >= x && it.y1 <= y + s && it.y2 >= y)
                want.insert(it.index);
        QCOMPARE(got, want);
        // Equal sizes also show that no item is returned twice.
        QCOMPARE(int(found.size()), want.size());
    }
}

QTEST_GUILESS_MAIN(TestSchematicModel)
#include "tst_schematicmodel.moc"
