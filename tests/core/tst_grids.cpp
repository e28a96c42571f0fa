/*
 * Tests the Grid_Stuff grid helpers through two small windows built on FlexGrid. ValueWindow lays
 * a series of values into a five-column grid in reading order and binds it with BindValueGrid;
 * RowWindow builds a keyed grid with a title row and three boxes, and wires the key box and mouse
 * clicks to FindOrInsertGridRow and SelectGridRow. The tests drive both with real key and mouse
 * events through QTest, then check cell texts, cell colours and the shared GridState fields. The
 * helpers tablesWith, pointsOf and expectedPoints build and read WorkTables, so storing a grid
 * into one item can be checked against its neighbours' points. Every test waits for its window to
 * be exposed before sending events.
 */
#include "core/Colors.h"
#include "core/ControlArray.h"
#include "core/FlexGrid.h"
#include "core/GridState.h"
#include "core/GridStuff.h"
#include "core/logic/LeadingNumber.h"
#include "core/logic/WorkTables.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

using namespace Grid_Stuff;

namespace {

// A window with a value grid of five columns, bound as the value-series
// windows bind theirs.
struct ValueWindow
{
    QWidget window;
    QTableWidget *table = nullptr;
    FlexGrid *grid = nullptr;
    TableWindowData data;
    // A reference into data.Grid, so the helpers and the test read and change the same GridState
    // that the window's TableWindowData holds.
    GridState &s = data.Grid;

    // `values` go into cells 0.. in reading order; CellCount counts them and,
    // with `withEmpty`, the empty cell after them.
    explicit ValueWindow(const QStringList &values, bool withEmpty = true)
    {
        auto *layout = new QVBoxLayout(&window);
        table = new QTableWidget(&window);
        table->setObjectName(QStringLiteral("MSFlexGrid1"));
        layout->addWidget(table);
        // The FlexGrid wraps the QTableWidget; cell text and colour are read back through the
        // grid, while clicks go to the table's viewport.
        grid = new FlexGrid(table);
        grid->setCols(5);
        // Enough rows for every value plus room after them, never fewer than two: 4 values give
        // max(2, 0 + 1) = 2 rows, 150 values give 150 / 5 + 1 = 31.
        grid->setRows(std::max(2, int(values.size()) / 5 + 1));
        // Value k goes to row k / 5, column k % 5; value 7, for example, lands in row 1, column 2.
        for (int k = 0; k < values.size(); ++k)
            grid->setTextMatrix(k / 5, k % 5, values.at(k));
        // With four values and withEmpty, CellCount is 5: the values plus the empty cell where the
        // next value is typed.
        s.CellCount = int(values.size()) + (withEmpty ? 1 : 0);
        BindValueGrid(*grid, s);
        window.resize(600, 400);
        window.show();
        // The table takes the focus so that the key events the tests send reach it as they would
        // in use.
        table->setFocus();
    }
    // Returns false if the window is not exposed within QTest's timeout; the tests check it before
    // sending events, since visualRect positions mean nothing on a window that has not been laid
    // out.
    bool exposed() { return QTest::qWaitForWindowExposed(&window); }

    // Defaults to cell 1, since cell 0 is never made current; the state's own row, column, count
    // and flags are passed to MoveToGridCell as its arguments.
    void start(int row = 0, int col = 1)
    {
        s.GridRow = row;
        s.GridCol = col;
        MoveToGridCell(*grid, s, s.GridRow, s.GridCol, s.CellCount, s.FieldOK, s.Typing);
    }
    void click(int row, int col)
    {
        // visualRect is in viewport coordinates, so the click is sent to the viewport at the
        // cell's centre.
        const QRect rect = table->visualRect(table->model()->index(row, col));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    }
    void type(const QString &keys) { QTest::keyClicks(table, keys); }
    void key(Qt::Key k) { QTest::keyClick(table, k); }
    // The inverse of the layout in the constructor: cell 7 is read from row 1, column 2.
    QString cell(int k) const { return grid->TextMatrix(k / 5, k % 5); }
    int colour(int k) const { return grid->CellColor(k / 5, k % 5); }
    QStringList cells(int n) const
    {
        QStringList out;
        for (int k = 0; k < n; ++k)
            out << cell(k);
        return out;
    }
    // The reading-order index of the grid's current cell: row 1, column 0 gives 5.
    int current() const { return grid->Row() * 5 + grid->Col(); }
};

// A rating window: a title row, three columns (elevation, discharge,
// storage) shown in boxes txtinp_3..txtinp_5, the elevation box being the key.
struct RowWindow
{
    QWidget window;
    QTableWidget *table = nullptr;
    FlexGrid *grid = nullptr;
    QLineEdit *keyBox = nullptr;
    ControlArray boxes;
    TableWindowData data;
    GridState &s = data.Grid;

    // extraRows empty rows follow the keyed rows, so new keys have somewhere to go.
    explicit RowWindow(const QStringList &keys, int extraRows = 1)
    {
        auto *layout = new QVBoxLayout(&window);
        // Only boxes 3 to 5 exist; their numbers match the BoxBase given below.
        for (int i = 3; i <= 5; ++i) {
            auto *box = new QLineEdit(&window);
            box->setObjectName(QStringLiteral("txtinp_%1").arg(i));
            layout->addWidget(box);
        }
        table = new QTableWidget(&window);
        layout->addWidget(table);
        grid = new FlexGrid(table);
        grid->setCols(3);
        // One title row, one row per key, then the extra rows: three keys with the default give 1
        // + 3 + 1 = 5 rows.
        grid->setRows(1 + int(keys.size()) + extraRows);
        grid->setFixedRows(1);
        grid->setTextMatrix(0, 0, QStringLiteral("Elevation"));
        for (int r = 0; r < keys.size(); ++r) {
            grid->setTextMatrix(r + 1, 0, keys.at(r));
            // The discharge and storage columns read "q" and "s" followed by the key, so a test
            // can see that a moved row carried its other columns with it.
            grid->setTextMatrix(r + 1, 1, QStringLiteral("q%1").arg(keys.at(r)));
            grid->setTextMatrix(r + 1, 2, QStringLiteral("s%1").arg(keys.at(r)));
        }
        // The boxes are found by the name prefix and indexed by their number, so at(3) is
        // txtinp_3, the elevation box.
        boxes = ControlArray::find(&window, QStringLiteral("txtinp"));
        keyBox = qobject_cast<QLineEdit *>(boxes.at(3));
        s.KeyBox = keyBox;
        s.BoxBase = 3;
        // Counts only keyed rows; the title row and the extra empty rows are left out.
        s.GridRowCount = int(keys.size());
        // The windows' handlers: a key typed into the elevation box is placed
        // and highlighted; a row picked in the grid is shown in the boxes.
        QObject::connect(keyBox, &QLineEdit::returnPressed, &window, [this] {
            // Return in the key box first places the key, finding or inserting its row, and only
            // then selects that row with false as the last argument.
            FindOrInsertGridRow(*grid, s);
            SelectGridRow(*grid, s, boxes, false);
        });
        QObject::connect(grid, &FlexGrid::MouseDown, &window, [this](int row, int) {
            // Clicks on the title row are ignored, so GridRow keeps the row picked before.
            if (row < s.FirstDataRow)
                return;
            s.GridRow = row;
            SelectGridRow(*grid, s, boxes, true);
        });
        window.resize(500, 600);
        window.show();
    }
    bool exposed() { return QTest::qWaitForWindowExposed(&window); }
    // The box is cleared first so the typed key replaces any earlier one, and Return fires the
    // returnPressed handler.
    void enterKey(const QString &key)
    {
        keyBox->clear();
        QTest::keyClicks(keyBox, key);
        QTest::keyClick(keyBox, Qt::Key_Return);
    }
    void click(int row)
    {
        // Clicks land in column 1, away from the key column.
        const QRect rect = table->visualRect(table->model()->index(row, 1));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    }
    // Reads column 0 from row 1 to the last row, the empty rows after the data included.
    QStringList keys() const
    {
        QStringList out;
        for (int r = 1; r < grid->Rows(); ++r)
            out << grid->TextMatrix(r, 0);
        return out;
    }
    // True only when every column of the row has the colour; a highlighted row is green across all
    // columns.
    bool rowIs(int row, int colour) const
    {
        for (int c = 0; c < grid->Cols(); ++c)
            if (grid->CellColor(row, c) != colour)
                return false;
        return true;
    }
};

// Work tables with items of the given point counts, laid back to back; each
// point's fields read "item.point.field".
WorkTables tablesWith(const QList<int> &counts, int fields)
{
    // Items are numbered from 1 as AddItem hands them out; item 1's points start at index 1, and
    // later items follow back to back.
    WorkTables work;
    work.Reset(1, fields);
    for (int n : counts) {
        const int item = work.AddItem();
        // An item with no points gets no run, and its first and last point stay as AddItem left
        // them.
        if (n == 0)
            continue;
        const int first = work.MakeRoom(item, n);
        // The run covers n points from first: an item of 3 points starting at 4 ends at 6.
        work.ItemLastPoint[item] = first + n - 1;
        for (int p = 0; p < n; ++p)
            for (int f = 1; f <= fields; ++f)
                work.PointTable(f, first + p) = QStringLiteral("%1.%2.%3").arg(item).arg(p + 1).arg(f);
    }
    return work;
}

// Empty for an item without points; otherwise the given field from the item's first to its last
// point.
QStringList pointsOf(const WorkTables &work, int item, int field = 1)
{
    QStringList out;
    if (work.HasPoints(item))
        for (int p = work.ItemFirstPoint[item]; p <= work.ItemLastPoint[item]; ++p)
            out << work.PointTable(field, p);
    return out;
}

// The texts tablesWith wrote for an item of n points, for comparing items that a store must leave
// alone.
QStringList expectedPoints(int item, int n, int field = 1)
{
    QStringList out;
    for (int p = 1; p <= n; ++p)
        out << QStringLiteral("%1.%2.%3").arg(item).arg(p).arg(field);
    return out;
}

} // namespace

class TestGrids : public QObject
{
    Q_OBJECT
private slots:
    void leadingNumber_data();
    void leadingNumber();
    // Value grids.
    void newSeriesByKeys();
    void enterOnLastColumnAddsRow();
    void enterOnEmptyCellClosesUp();
    void clicksAreClamped();
    void scrollingKeepsRowInView();
    void typingStartsAfreshInEveryCell();
    void backspaceAndOtherKeys();
    void commaIsTheDecimalPoint_data();
    void commaIsTheDecimalPoint();
    void validation_data();
    void validation();
    void deleteValues();
    void insertValue_data();
    void insertValue();
    void seriesToTable();
    void windowsKeepTheirOwnTables();
    // Keyed-row grids.
    void findOrInsertByKeys_data();
    void findOrInsertByKeys();
    void firstKeyIntoEmptyGrid();
    void clickShowsRowInBoxes();
    void deleteRows_data();
    void deleteRows();
    void selectClampsRow();
    void rowsToTable();
    void emptyItemSharesNoRun();
    void clearAndLoadRows();
    void titleRowStaysWhileRowsScroll();
};

// LeadingNumber reads the longest number at the start of the text, after leading blanks: "1.2.3"
// stops at the second point and gives 1.2, "3e" drops the exponent marker with no digits after it
// and gives 3; text without digits gives 0.
void TestGrids::leadingNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("plain") << "0.25" << 0.25;
    QTest::newRow("leading blanks and trailing text") << "  12.5ft" << 12.5;
    QTest::newRow("sign and exponent") << "-1.5e2x" << -150.0;
    QTest::newRow("exponent without digits ignored") << "3e" << 3.0;
    QTest::newRow("second point ends") << "1.2.3" << 1.2;
    QTest::newRow("no number") << "abc" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("point alone") << "." << 0.0;
}

void TestGrids::leadingNumber()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(LeadingNumber(text), value);
}

void TestGrids::newSeriesByKeys()
{
    // One value with no empty cell counted, then CellCount forced to 0, as for a series being
    // started.
    ValueWindow w({QStringLiteral("0")}, false);
    w.s.CellCount = 0;
    QVERIFY(w.exposed());
    // Asking for cell 0 lands on cell 1, shown green as the current cell.
    w.start(0, 0);
    QCOMPARE(w.current(), 1);
    QCOMPARE(w.colour(1), Colors::Green);
    w.type(QStringLiteral("0.5"));
    w.key(Qt::Key_Return);
    // Confirming the first value counts three cells: the 0, the 0.5 and the new empty cell.
    QCOMPARE(w.s.CellCount, 3);
    QCOMPARE(w.current(), 2);
    QCOMPARE(w.cell(1), QStringLiteral("0.5"));
    QCOMPARE(w.colour(1), Colors::White);
    QCOMPARE(w.colour(2), Colors::Green);
    w.type(QStringLiteral("0.7"));
    // Tab, like the apostrophe after it, confirms the typed value and moves on one cell, so the
    // series ends with 0.7 and 1 in cells 2 and 3 and an empty cell 4.
    w.key(Qt::Key_Tab);
    w.type(QStringLiteral("1"));
    QTest::keyClick(w.table, Qt::Key_Apostrophe);
    QCOMPARE(w.cells(5), (QStringList{"0", "0.5", "0.7", "1", ""}));
    QCOMPARE(w.s.CellCount, 5);
    QCOMPARE(w.current(), 4);
    QVERIFY(!w.s.GridBusy);
}

void TestGrids::enterOnLastColumnAddsRow()
{
    ValueWindow w({"0", "1", "2", "3"});
    // One row only, so the value typed into its last column has no row below it.
    w.grid->setRows(1);
    QVERIFY(w.exposed());
    w.start(0, 4);
    w.type(QStringLiteral("4"));
    w.key(Qt::Key_Enter);
    // Enter on column 4 of the last row adds a row and moves to its first cell; CellCount goes
    // from 5 to 6.
    QCOMPARE(w.grid->Rows(), 2);
    QCOMPARE(w.grid->Row(), 1);
    QCOMPARE(w.grid->Col(), 0);
    QCOMPARE(w.s.CellCount, 6);
    // Arrow keys move the cursor and are followed.
    w.key(Qt::Key_Up);
    // Up from cell 5 would reach cell 0, which is clamped to cell 1.
    QCOMPARE(w.current(), 0 * 5 + 0 + 1); // cell 0 is never current
    QCOMPARE(w.colour(5), Colors::White);
}

void TestGrids::enterOnEmptyCellClosesUp()
{
    ValueWindow w({"0", "0.2", "", "0.6"});
    QVERIFY(w.exposed());
    w.start(0, 1);
    // Cell 2 holds an empty value among the data.
    w.click(0, 2);
    QCOMPARE(w.current(), 2);
    w.key(Qt::Key_Return);
    // Return on the empty cell closes the gap: 0.6 moves back into cell 2 and CellCount drops from
    // 5 to 4, with the cursor left on cell 2.
    QCOMPARE(w.cells(5), (QStringList{"0", "0.2", "0.6", "", ""}));
    QCOMPARE(w.s.CellCount, 4);
    QCOMPARE(w.current(), 2);
    QCOMPARE(w.colour(2), Colors::Green);
}

void TestGrids::clicksAreClamped()
{
    ValueWindow w({"0", "0.2", "0.4"}, false); // CellCount 3, no empty cell counted yet
    QVERIFY(w.exposed());
    w.start(0, 1);
    // Cell 8 lies past the data; the click is clamped to cell 3, the first cell after the three
    // values, which is then counted, raising CellCount to 4.
    w.click(1, 3);
    QCOMPARE(w.current(), 3); // the empty cell after the last value
    QCOMPARE(w.s.CellCount, 4);
    QCOMPARE(w.s.GridRow, 0);
    QCOMPARE(w.s.GridCol, 3);
    w.click(0, 0);
    // A click on cell 0 is taken to cell 1, as with the keys.
    QCOMPARE(w.current(), 1);
    QCOMPARE(w.colour(3), Colors::White);
    QCOMPARE(w.colour(1), Colors::Green);
}

void TestGrids::scrollingKeepsRowInView()
{
    QStringList values;
    for (int k = 0; k < 150; ++k)
        values << QString::number(k);
    // 150 values and the empty cell give CellCount 151 in 31 rows, more than the window shows at
    // once.
    ValueWindow w(values);
    QVERIFY(w.exposed());
    w.start(0, 1);
    QCOMPARE(w.grid->TopRow(), 0);
    w.s.GridRow = 20;
    w.s.GridCol = 0;
    MoveToGridCell(*w.grid, w.s, w.s.GridRow, w.s.GridCol, w.s.CellCount, w.s.FieldOK, w.s.Typing);
    // With row 20 current the top row becomes 11, leaving the current row nine rows below it.
    QCOMPARE(w.grid->TopRow(), 11);
    w.s.GridRow = 29;
    w.s.GridCol = 4;
    MoveToGridCell(*w.grid, w.s, w.s.GridRow, w.s.GridCol, w.s.CellCount, w.s.FieldOK, w.s.Typing);
    // Return on the last column of row 29 adds row 30 and moves to it.
    w.key(Qt::Key_Return); // onto a new row 30
    QCOMPARE(w.grid->Row(), 30);
    QVERIFY(w.grid->TopRow() <= 30);
    // The same nine-row offset gives a top row of 21, unless the scroll bar cannot go that far.
    QCOMPARE(w.grid->TopRow(), std::min(21, w.table->verticalScrollBar()->maximum()));
}

// Moving to a cell that holds a value and typing replaces the value; before,
// typing once anywhere made every later key append.
void TestGrids::typingStartsAfreshInEveryCell()
{
    ValueWindow w({"0", "0.5", "0.8"});
    QVERIFY(w.exposed());
    w.start(0, 1);
    // The first key in a cell replaces its value, so 0.5 becomes 3; the next key appends, giving
    // 35.
    w.type(QStringLiteral("3"));
    QCOMPARE(w.cell(1), QStringLiteral("3"));
    w.type(QStringLiteral("5"));
    QCOMPARE(w.cell(1), QStringLiteral("35"));
    // Moving to another cell starts afresh there: 0.8 is replaced by 9.
    w.key(Qt::Key_Right);
    w.type(QStringLiteral("9"));
    QCOMPARE(w.cell(2), QStringLiteral("9"));
    w.click(0, 1);
    w.type(QStringLiteral("4"));
    QCOMPARE(w.cell(1), QStringLiteral("4"));
    // Confirming with Return moves on to cell 2, where the next key again replaces the value.
    w.key(Qt::Key_Return); // confirm moves on to cell 2
    w.type(QStringLiteral("7"));
    QCOMPARE(w.cell(2), QStringLiteral("7"));
    // Insert Point leaves the value in its cell to be typed over.
    InsertGridValue(*w.grid, w.s, w.s.GridRow, w.s.GridCol, w.s.CellCount, w.s.FieldOK, w.s.Typing);
    w.type(QStringLiteral("6"));
    QCOMPARE(w.cells(4), (QStringList{"0", "4", "6", "7"}));
}

void TestGrids::backspaceAndOtherKeys()
{
    ValueWindow w({"0", "0.5"});
    QVERIFY(w.exposed());
    w.start(0, 1);
    // Before any key has been typed in the cell, Backspace leaves its value alone.
    w.key(Qt::Key_Backspace); // not typing yet: the value stays
    QCOMPARE(w.cell(1), QStringLiteral("0.5"));
    w.type(QStringLiteral("12"));
    w.key(Qt::Key_Backspace);
    QCOMPARE(w.cell(1), QStringLiteral("1"));
    // Each of these keys is refused while typing in this cell, so it still reads "1".
    w.type(QStringLiteral("-a; e"));
    QCOMPARE(w.cell(1), QStringLiteral("1"));
    w.key(Qt::Key_Backspace);
    // The first Backspace empties the cell; the second has nothing left to remove.
    w.key(Qt::Key_Backspace);
    QCOMPARE(w.cell(1), QString());
}

void TestGrids::commaIsTheDecimalPoint_data()
{
    QTest::addColumn<QString>("before"); // typed before the decimal key
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers"); // of the comma key
    QTest::addColumn<QString>("after");
    QTest::newRow("typed") << "0" << Qt::KeyboardModifiers(Qt::NoModifier) << "75";
    QTest::newRow("keypad") << "0" << Qt::KeyboardModifiers(Qt::KeypadModifier) << "75";
    // With the comma as the first key the cell reads ".25".
    QTest::newRow("first key") << "" << Qt::KeyboardModifiers(Qt::NoModifier) << "25";
}

// A comma typed as the decimal point is the point: 0,75 is 0.75, not 075.
void TestGrids::commaIsTheDecimalPoint()
{
    QFETCH(QString, before);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, after);
    ValueWindow w({"0", "0.5", "0.8"});
    QVERIFY(w.exposed());
    w.start(0, 1);
    w.type(before);
    // The comma is sent with or without the keypad modifier; either way it is stored as a point,
    // so "0" then comma then "75" gives "0.75".
    QTest::keyClick(w.table, Qt::Key_Comma, modifiers);
    w.type(after);
    QCOMPARE(w.cell(1), before + u'.' + after);
    w.key(Qt::Key_Return);
    // On Return the value is valid, so the cell turns white rather than red.
    QCOMPARE(w.colour(1), Colors::White);
}

void TestGrids::validation_data()
{
    QTest::addColumn<int>("maxValue");
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<int>("cell");
    QTest::addColumn<bool>("ok");
    QTest::newRow("max 1: 1 passes") << 1 << false << QStringList{"0", "1"} << 1 << true;
    QTest::newRow("max 1: 1.5 fails") << 1 << false << QStringList{"0", "1.5"} << 1 << false;
    QTest::newRow("max 1: negative fails") << 1 << false << QStringList{"0", "-0.1"} << 1 << false;
    // -999 stands for no upper limit here; negatives still fail.
    QTest::newRow("no max: 250 passes") << -999 << false << QStringList{"0", "250"} << 1 << true;
    QTest::newRow("no max: negative fails") << -999 << false << QStringList{"0", "-1"} << 1 << false;
    QTest::newRow("not a number fails") << -999 << false << QStringList{"0", "1..2"} << 1 << false;
    // A cell is written into 10 columns: the decimals may be rounded away, never the whole part.
    QTest::newRow("whole part of 10 digits passes") << -999 << false << QStringList{"0", "1234567890"} << 1 << true;
    QTest::newRow("long decimals pass") << -999 << false << QStringList{"0", "12345.6789012"} << 1 << true;
    QTest::newRow("whole part of 11 digits fails") << -999 << false << QStringList{"0", "12345678901"} << 1 << false;
    // 9999999999.7 rounds to 10000000000, whose whole part has 11 digits, so it fails like a
    // longer number.
    QTest::newRow("rounding up to 11 digits fails") << -999 << false << QStringList{"0", "9999999999.7"} << 1 << false;
    // An empty cell passes even where a limit and ascending order are asked for.
    QTest::newRow("blank passes") << 1 << true << QStringList{"0", "0.3", ""} << 2 << true;
    QTest::newRow("ascending with equal neighbours") << -999 << true << QStringList{"0", "0.2", "0.2", "0.5"} << 2
                                                     << true;
    QTest::newRow("ascending: above the next") << -999 << true << QStringList{"0", "0.3", "0.2"} << 1 << false;
    QTest::newRow("ascending: below the previous") << -999 << true << QStringList{"0", "0.3", "0.2"} << 2 << false;
    // The last value has no next one, so it is checked against the one before it only.
    QTest::newRow("ascending: last only against previous")
        << -999 << true << QStringList{"0", "0.3", "0.4"} << 2 << true;
    QTest::newRow("ascending across rows")
        << -999 << true << QStringList{"0", "1", "2", "3", "4", "3.5", "6"} << 5 << false;
}

void TestGrids::validation()
{
    QFETCH(int, maxValue);
    QFETCH(bool, ascending);
    QFETCH(QStringList, values);
    QFETCH(int, cell);
    QFETCH(bool, ok);
    ValueWindow w(values);
    // The limit and order rules are set on the state after binding and before the checked cell is
    // left.
    w.s.GridMaxValue = maxValue;
    w.s.GridAscending = ascending;
    QVERIFY(w.exposed());
    w.start(cell / 5, cell % 5);
    // Leaving the cell triggers its check: the test clicks cell 2, or cell 1 when cell 1 is the
    // one checked.
    const int other = cell == 1 ? 2 : 1;
    w.click(other / 5, other % 5);
    QCOMPARE(w.s.FieldOK, ok);
    // A value that fails is shown red and one that passes white, while the cell moved to is green.
    QCOMPARE(w.colour(cell), ok ? Colors::White : Colors::Red);
    QCOMPARE(w.colour(w.current()), Colors::Green);
}

void TestGrids::deleteValues()
{
    ValueWindow w({"0", "0.2", "0.4", "0.6"});
    QVERIFY(w.exposed());
    w.start(0, 2);
    // Deleting cell 2 drops 0.4, the later values move back one cell, and CellCount goes from 5 to
    // 4.
    DeleteGridValue(*w.grid, w.s, w.s.GridRow, w.s.GridCol, w.s.CellCount, w.s.FieldOK, w.s.Typing);
    QCOMPARE(w.cells(5), (QStringList{"0", "0.2", "0.6", "", ""}));
    QCOMPARE(w.s.CellCount, 4);
    QCOMPARE(w.current(), 2);
    QCOMPARE(w.colour(2), Colors::Green);
    // Deleting the empty cell at the end keeps the cursor green there.
    w.click(0, 3);
    DeleteGridValue(*w.grid, w.s, w.s.GridRow, w.s.GridCol, w.s.CellCount, w.s.FieldOK, w.s.Typing);
    // CellCount drops from 4 to 3 and the current cell is still green.
    QCOMPARE(w.s.CellCount, 3);
    QCOMPARE(w.colour(w.current()), Colors::Green);
    QVERIFY(!w.s.GridBusy);
}

void TestGrids::insertValue_data()
{
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<bool>("withEmpty");
    QTest::addColumn<int>("rows"); // 0: as many as the values need
    QTest::addColumn<int>("at");
    QTest::addColumn<QStringList>("after");

    // At cell 2 the 0.4 is copied into a new cell, the values after it move on one, and CellCount
    // grows from 5 to 6.
    QTest::newRow("inside the values") << QStringList{"0", "0.2", "0.4", "0.6"} << true << 0 << 2
                                       << QStringList{"0", "0.2", "0.4", "0.4", "0.6", ""};
    // A full last row gets a row appended before the values move on.
    QTest::newRow("full last row") << QStringList{"0", "1", "2", "3", "4"} << false << 1 << 1
                                   << QStringList{"0", "1", "1", "2", "3", "4"};
    // An emptied cell moves on with the values after it; no value is copied
    // into its place.
    QTest::newRow("emptied cell after the place") << QStringList{"0", "0.2", "", "0.8"} << false << 0 << 1
                                                  << QStringList{"0", "0.2", "0.2", "", "0.8"};
}

void TestGrids::insertValue()
{
    QFETCH(QStringList, values);
    QFETCH(bool, withEmpty);
    QFETCH(int, rows);
    QFETCH(int, at);
    QFETCH(QStringList, after);

    ValueWindow w(values, withEmpty);
    if (rows > 0)
        w.grid->setRows(rows);
    QVERIFY(w.exposed());
    w.start(0, at);
    // Inserting leaves the cursor on the cell it was at.
    InsertGridValue(*w.grid, w.s, w.s.GridRow, w.s.GridCol, w.s.CellCount, w.s.FieldOK, w.s.Typing);
    QCOMPARE(w.cells(int(after.size())), after);
    QCOMPARE(w.s.CellCount, int(after.size()));
    QCOMPARE(w.current(), at);
    QVERIFY(!w.s.GridBusy);
}

void TestGrids::seriesToTable()
{
    ValueWindow w({"0", "0.1", "0.3", "0.6", "1"});
    QVERIFY(w.exposed());
    // Item 2 of three items of 3 points each takes 6 cells, the last empty.
    WorkTables work = tablesWith({3, 3, 3}, 1);
    work.CurrentItem = 2;
    // Item 2 is given room for all 6 cells, so PointCount grows from 9 to 12 and item 3 moves from
    // point 7 to 10, while item 2's range covers only its 5 values.
    GridSeriesToTable(*w.grid, w.s, work, 6);
    QCOMPARE(work.PointCount, 12);
    QCOMPARE(pointsOf(work, 2), (QStringList{"0", "0.1", "0.3", "0.6", "1"}));
    QCOMPARE(work.ItemLastPoint[2], work.ItemFirstPoint[2] + 4);
    QCOMPARE(pointsOf(work, 1), expectedPoints(1, 3));
    QCOMPARE(pointsOf(work, 3), expectedPoints(3, 3));
    QCOMPARE(work.ItemFirstPoint[3], 10);
    QVERIFY(!w.s.GridBusy);

    // Fewer cells than points: the item keeps its slots and its range shrinks.
    WorkTables shrink = tablesWith({6, 2}, 1);
    shrink.CurrentItem = 1;
    GridSeriesToTable(*w.grid, w.s, shrink, 3);
    // PointCount stays 8: the item's 6 slots are kept while its range covers the 3 values.
    QCOMPARE(shrink.PointCount, 8);
    QCOMPARE(pointsOf(shrink, 1), (QStringList{"0", "0.1", "0.3"}));
    QCOMPARE(pointsOf(shrink, 2), expectedPoints(2, 2));

    // A new item gets its run after the last point; one cell stores nothing.
    WorkTables fresh = tablesWith({2, 0, 0}, 1);
    fresh.CurrentItem = 2;
    GridSeriesToTable(*w.grid, w.s, fresh, 4);
    // Item 2 had no run, so it starts at point 3, right after item 1's two points.
    QCOMPARE(fresh.ItemFirstPoint[2], 3);
    QCOMPARE(pointsOf(fresh, 2), (QStringList{"0", "0.1", "0.3", "0.6"}));
    fresh.CurrentItem = 3;
    // A count of 1 is the empty cell alone, so nothing is stored and item 3's first and last point
    // stay 0; PointCount stays at 2 + 4 = 6.
    GridSeriesToTable(*w.grid, w.s, fresh, 1);
    QCOMPARE(fresh.ItemFirstPoint[3], 0);
    QCOMPARE(fresh.ItemLastPoint[3], 0);
    QCOMPARE(fresh.PointCount, 6);

    // After storing, the cursor keys are followed again.
    w.start(0, 1);
    w.key(Qt::Key_Right);
    // The Right key moves from column 1 to 2, so key handling works again after the store.
    QCOMPARE(w.s.GridCol, 2);
}

void TestGrids::windowsKeepTheirOwnTables()
{
    ValueWindow a({"0", "0.5"});
    ValueWindow b({"0", "0.9", "1"});
    QVERIFY(a.exposed());
    QVERIFY(b.exposed());
    // Each window has its own TableWindowData, so its work tables and grid state are separate.
    a.data.Work.Reset(2, 1);
    b.data.Work.Reset(2, 1);
    a.data.Work.CurrentItem = a.data.Work.AddItem();
    b.data.Work.CurrentItem = b.data.Work.AddItem();
    a.start(0, 1);
    b.start(0, 2);
    a.type(QStringLiteral("7"));
    b.type(QStringLiteral("3"));
    // Keys sent to one window's table change only that window's cells and state.
    QCOMPARE(a.cell(1), QStringLiteral("7"));
    QCOMPARE(b.cell(2), QStringLiteral("3"));
    QCOMPARE(a.s.GridCol, 1);
    QCOMPARE(b.s.GridCol, 2);
    // Each series goes into item 1 of its own window's tables, with the window's own CellCount.
    GridSeriesToTable(*a.grid, a.s, a.data.Work, a.s.CellCount);
    GridSeriesToTable(*b.grid, b.s, b.data.Work, b.s.CellCount);
    QCOMPARE(pointsOf(a.data.Work, 1), (QStringList{"0", "7"}));
    QCOMPARE(pointsOf(b.data.Work, 1), (QStringList{"0", "0.9", "3"}));
}

void TestGrids::findOrInsertByKeys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<int>("count");
    // 107 falls between 105 and 110, so a row is inserted at row 3 and the count grows from 3 to
    // 4.
    QTest::newRow("between keys") << "107" << 3 << QStringList{"100", "105", "107", "110", ""} << 4;
    // 105.0 equals 105 as a number, so the existing row 2 is found instead of a new row being
    // inserted, and it then reads as typed.
    QTest::newRow("same whole key with a point") << "105.0" << 2 << QStringList{"100", "105.0", "110", ""} << 3;
    QTest::newRow("above all keys") << "120" << 4 << QStringList{"100", "105", "110", "120", ""} << 4;
    QTest::newRow("below all keys") << "95.5" << 1 << QStringList{"95.5", "100", "105", "110", ""} << 4;
    // "x" has no leading number, so it counts as 0 and goes before 100.
    QTest::newRow("text without a number is key 0") << "x" << 1 << QStringList{"x", "100", "105", "110", ""} << 4;
}

void TestGrids::findOrInsertByKeys()
{
    QFETCH(QString, key);
    QFETCH(int, row);
    QFETCH(QStringList, keys);
    QFETCH(int, count);
    RowWindow w({"100", "105", "110"});
    QVERIFY(w.exposed());
    w.enterKey(key);
    QCOMPARE(w.s.GridRow, row);
    QCOMPARE(w.s.GridRowCount, count);
    QCOMPARE(w.keys().mid(0, keys.size()), keys);
    QCOMPARE(w.s.SelectedRow, row);
    // The placed row is highlighted green and every other keyed row white.
    QVERIFY(w.rowIs(row, Colors::Green));
    for (int r = 1; r <= count; ++r)
        if (r != row)
            QVERIFY2(w.rowIs(r, Colors::White), qPrintable(QString::number(r)));
    // The moved rows keep their other columns.
    QCOMPARE(w.grid->TextMatrix(int(keys.indexOf(QStringLiteral("110"))) + 1, 1), QStringLiteral("q110"));
}

void TestGrids::firstKeyIntoEmptyGrid()
{
    // No keys and no extra rows: the grid has only its title row.
    RowWindow w({}, 0);
    QVERIFY(w.exposed());
    QCOMPARE(w.grid->Rows(), 1);
    w.keyBox->setText(QStringLiteral("50"));
    // Called directly, not through the Return handler, so no row is selected and the new row stays
    // white.
    FindOrInsertGridRow(*w.grid, w.s);
    // The grid grows by one row for the first key, which goes into row 1.
    QCOMPARE(w.grid->Rows(), 2);
    QCOMPARE(w.s.GridRow, 1);
    QCOMPARE(w.s.GridRowCount, 1);
    QCOMPARE(w.grid->TextMatrix(1, 0), QStringLiteral("50"));
    QCOMPARE(w.s.SelectedRow, GridState::None);
    QVERIFY(w.rowIs(1, Colors::White));
}

void TestGrids::clickShowsRowInBoxes()
{
    RowWindow w({"100", "105", "110"});
    QVERIFY(w.exposed());
    // Box 4 is marked red beforehand so the test can see that showing a row resets it.
    Globsubs::SetBackColor(w.boxes.at(4), Colors::Red);
    w.grid->setTextMatrix(2, 1, QStringLiteral("  7.5 "));
    w.click(2);
    QCOMPARE(w.s.GridRow, 2);
    QCOMPARE(Globsubs::ControlText(w.boxes.at(3)), QStringLiteral("105"));
    // The cell's blanks are trimmed when it is shown in the box.
    QCOMPARE(Globsubs::ControlText(w.boxes.at(4)), QStringLiteral("7.5"));
    QCOMPARE(Globsubs::ControlText(w.boxes.at(5)), QStringLiteral("s105"));
    QCOMPARE(Globsubs::BackColor(w.boxes.at(4)), Colors::White);
    QVERIFY(w.rowIs(2, Colors::Green));
    w.click(3);
    QVERIFY(w.rowIs(2, Colors::White));
    QVERIFY(w.rowIs(3, Colors::Green));
    // The handler ignores the title row, so GridRow stays at 3.
    w.click(0); // the title row is never picked
    QCOMPARE(w.s.GridRow, 3);
}

void TestGrids::deleteRows_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("shown");
    QTest::newRow("middle row") << 2 << QStringList{"100", "110", "115", "", ""} << "110";
    QTest::newRow("last row") << 4 << QStringList{"100", "105", "110", "", ""} << "";
    QTest::newRow("row after the data") << 5 << QStringList{"100", "105", "110", "115", ""} << "";
}

void TestGrids::deleteRows()
{
    QFETCH(int, row);
    QFETCH(QStringList, keys);
    QFETCH(QString, shown);
    RowWindow w({"100", "105", "110", "115"});
    QVERIFY(w.exposed());
    // Row 2 is selected first, so the test can see that deleting leaves the highlight where it
    // was.
    w.click(2);
    w.s.GridRow = row;
    DeleteGridRow(*w.grid, w.s, w.boxes);
    QCOMPARE(w.keys(), keys);
    // Row 5 is the empty row after the four keys, so nothing is deleted there and the count stays
    // 4.
    QCOMPARE(w.s.GridRowCount, row == 5 ? 4 : 3);
    // Deleting row 2 shows 110, the key that moved up into it; after deleting the last keyed row,
    // or when nothing was deleted, the key box is empty.
    QCOMPARE(Globsubs::ControlText(w.boxes.at(3)), shown);
    // The highlight stays where it was.
    QCOMPARE(w.s.SelectedRow, 2);
    QVERIFY(w.rowIs(2, Colors::Green));
    QVERIFY(w.rowIs(3, Colors::White));
    // The grid keeps its 6 rows; the keys move up and an empty row takes the place of the one
    // deleted.
    QCOMPARE(w.grid->Rows(), 6);
}

void TestGrids::selectClampsRow()
{
    RowWindow w({"100", "105", "110", "115"});
    QVERIFY(w.exposed());
    w.s.GridRow = 9;
    // Row 9 is past the grid's 6 rows, so it is clamped to row 5, the empty row after the data,
    // and the boxes show nothing.
    SelectGridRow(*w.grid, w.s, w.boxes, true);
    QCOMPARE(w.s.GridRow, 5);
    QCOMPARE(w.s.SelectedRow, 5);
    QCOMPARE(w.grid->Row(), 5);
    QCOMPARE(Globsubs::ControlText(w.boxes.at(3)), QString());
    UnhighlightGridRow(*w.grid, w.s);
    QCOMPARE(w.s.SelectedRow, GridState::None);
    QVERIFY(w.rowIs(5, Colors::White));
}

void TestGrids::rowsToTable()
{
    RowWindow w({"100", "105", "110", "115"});
    QVERIFY(w.exposed());
    {
        // 4 rows into an item of 6 points: the item ends with 4.
        WorkTables work = tablesWith({6, 2}, 3);
        work.CurrentItem = 1;
        work.SelectedItem = 2;
        // The 4 rows go into item 1, which keeps its 6 slots, so PointCount stays 8; CurrentItem
        // then becomes the SelectedItem, 2.
        GridRowsToTable(*w.grid, w.s, work);
        QCOMPARE(pointsOf(work, 1), (QStringList{"100", "105", "110", "115"}));
        QCOMPARE(pointsOf(work, 1, 3), (QStringList{"s100", "s105", "s110", "s115"}));
        QCOMPARE(pointsOf(work, 2), expectedPoints(2, 2));
        QCOMPARE(work.PointCount, 8);
        QCOMPARE(work.CurrentItem, 2);
    }
    {
        // 4 rows into an item of 2 points: the later items move up by 2.
        WorkTables work = tablesWith({3, 2, 4}, 3);
        work.CurrentItem = 2;
        // Item 2 grows from 2 to 4 points, so PointCount becomes 11 and item 3 moves from point 6
        // to 8.
        GridRowsToTable(*w.grid, w.s, work);
        QCOMPARE(work.PointCount, 11);
        QCOMPARE(pointsOf(work, 2, 2), (QStringList{"q100", "q105", "q110", "q115"}));
        QCOMPARE(pointsOf(work, 1, 2), expectedPoints(1, 3, 2));
        QCOMPARE(pointsOf(work, 3, 3), expectedPoints(3, 4, 3));
        QCOMPARE(work.ItemFirstPoint[3], 8);
    }
    {
        WorkTables work = tablesWith({2}, 3);
        work.CurrentItem = 0;
        work.SelectedItem = 1;
        w.s.GridBusy = true;
        // With no current item and GridBusy set, nothing is stored and CurrentItem stays 0, but
        // GridBusy is cleared on the way out.
        GridRowsToTable(*w.grid, w.s, work);
        QCOMPARE(pointsOf(work, 1), expectedPoints(1, 2));
        QCOMPARE(work.CurrentItem, 0);
        QVERIFY(!w.s.GridBusy);
    }
}

// An item stored without rows used to get the first point after the table,
// the same first point the next new item got; rows given to it later then
// overwrote that item's points.
void TestGrids::emptyItemSharesNoRun()
{
    RowWindow w({});
    QVERIFY(w.exposed());
    WorkTables work = tablesWith({2, 0, 0}, 3);
    work.CurrentItem = work.SelectedItem = 2;
    // Item 2 is stored with no rows, so it gets no run and its first point stays 0.
    GridRowsToTable(*w.grid, w.s, work); // no rows
    QVERIFY(!work.HasPoints(2));
    QCOMPARE(work.ItemFirstPoint[2], 0);

    for (const char *key : {"10", "20"})
        w.enterKey(QString::fromLatin1(key));
    work.CurrentItem = work.SelectedItem = 3;
    // Item 3 gets its own run for the two keys entered.
    GridRowsToTable(*w.grid, w.s, work);
    QCOMPARE(pointsOf(work, 3), (QStringList{"10", "20"}));

    ClearGridRows(*w.grid, w.s);
    for (const char *key : {"1", "2", "3"})
        w.enterKey(QString::fromLatin1(key));
    work.CurrentItem = work.SelectedItem = 2;
    // Item 2 now gets three rows; its run must not overlap item 3's, whose points are checked
    // unchanged.
    GridRowsToTable(*w.grid, w.s, work);
    QCOMPARE(pointsOf(work, 2), (QStringList{"1", "2", "3"}));
    QCOMPARE(pointsOf(work, 3), (QStringList{"10", "20"}));
    QCOMPARE(pointsOf(work, 1), expectedPoints(1, 2));

    // An item emptied of its rows and given rows again leaves the others alone too.
    ClearGridRows(*w.grid, w.s);
    work.CurrentItem = 3;
    // Storing the cleared grid empties item 3; the four rows stored next must leave items 1 and 2
    // as they were.
    GridRowsToTable(*w.grid, w.s, work);
    QVERIFY(!work.HasPoints(3));
    for (const char *key : {"5", "6", "7", "8"})
        w.enterKey(QString::fromLatin1(key));
    work.CurrentItem = 3;
    GridRowsToTable(*w.grid, w.s, work);
    QCOMPARE(pointsOf(work, 3), (QStringList{"5", "6", "7", "8"}));
    QCOMPARE(pointsOf(work, 2), (QStringList{"1", "2", "3"}));
    QCOMPARE(pointsOf(work, 1), expectedPoints(1, 2));
}

void TestGrids::clearAndLoadRows()
{
    RowWindow w({"100", "105", "110"});
    QVERIFY(w.exposed());
    w.click(2);
    // Clearing empties the keyed rows but keeps the grid's rows and its title.
    ClearGridRows(*w.grid, w.s);
    QCOMPARE(w.s.GridRowCount, 0);
    QCOMPARE(w.s.SelectedRow, GridState::None);
    QCOMPARE(w.keys(), (QStringList{"", "", "", ""}));
    QCOMPARE(w.grid->TextMatrix(0, 0), QStringLiteral("Elevation"));

    WorkTables work = tablesWith({2, 3}, 3);
    // Loads item 2, whose three points fill three rows; the grid ends with 5 rows, the title, the
    // three keyed rows and one empty row.
    LoadGridRows(*w.grid, w.s, work, 2);
    QCOMPARE(w.s.GridRowCount, 3);
    QCOMPARE(w.grid->Rows(), 5);
    QCOMPARE(w.keys(), (QStringList{"2.1.1", "2.2.1", "2.3.1", ""}));
    QCOMPARE(w.grid->TextMatrix(3, 2), QStringLiteral("2.3.3"));
    work.CurrentItem = work.SelectedItem = 2;
    // Storing the same rows back into item 2 leaves PointCount at 5.
    GridRowsToTable(*w.grid, w.s, work);
    QCOMPARE(pointsOf(work, 2, 2), expectedPoints(2, 3, 2));
    QCOMPARE(work.PointCount, 5);
}

QTEST_MAIN(TestGrids)
// A long keyed grid scrolled by its scroll bar, by TopRow and by the
// keyboard: the title row stays at the top as it was, the rows below it are
// the rows scrolled to, and the mouse finds each where it is seen.
void TestGrids::titleRowStaysWhileRowsScroll()
{
    QStringList keys;
    for (int k = 0; k < 60; ++k)
        keys << QString::number(100 + k);
    RowWindow w(keys);
    QVERIFY(w.exposed());
    const int frame = w.table->frameWidth();
    const int titleHeight = w.table->rowHeight(0);
    // The title row's strip in table coordinates, from the frame's edge and one row high; grabbing
    // it lets the tests compare what the titles look like.
    const QRect titles(frame, frame, w.table->viewport()->width(), titleHeight);
    auto titlesShown = [&] { return w.table->grab(titles).toImage(); };
    // The first row whose middle lies below the titles.
    auto firstRowShown = [&] {
        // A point just below the titles, mapped into the viewport; half a row further down is
        // inside the first data row shown.
        const QPoint below = w.table->viewport()->mapFrom(w.table, QPoint(titles.left() + 4, titles.bottom() + 1));
        return w.table->rowAt(below.y() + w.table->rowHeight(1) / 2);
    };
    auto clickAt = [&](QPoint inTable) {
        // Clicks go to whichever child widget lies under the point, as a real mouse click would.
        QWidget *target = w.table->childAt(inTable);
        QVERIFY(target);
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(w.table, inTable));
    };
    const QImage unscrolled = titlesShown();
    // The title background colour is checked at a point in column 1 before any scrolling.
    QCOMPARE(unscrolled.pixelColor(w.table->columnWidth(0) + 4, titleHeight / 2), QColor(0xC0, 0xC0, 0xC0));
    QCOMPARE(firstRowShown(), 1);

    QScrollBar *bar = w.table->verticalScrollBar();
    bar->setValue(bar->maximum());
    // Scrolled to the end, the rows below the titles are those from TopRow on, while the titles
    // look as they did.
    QVERIFY(w.grid->TopRow() > 30);
    QCOMPARE(firstRowShown(), w.grid->TopRow());
    QCOMPARE(titlesShown(), unscrolled);

    w.grid->setTopRow(20);
    QCOMPARE(w.grid->TopRow(), 20);
    QCOMPARE(firstRowShown(), 20);
    QCOMPARE(titlesShown(), unscrolled);

    // The row above the first one shown comes into sight below the titles.
    w.grid->setCurrentCell(20, 1);
    // Up from row 20, the first row shown, brings row 19 into view just below the titles.
    QTest::keyClick(w.table, Qt::Key_Up);
    QCOMPARE(w.grid->Row(), 19);
    QCOMPARE(firstRowShown(), 19);
    QCOMPARE(titlesShown(), unscrolled);

    // A click on the titles picks no row, the hidden ones behind them
    // included; one just below them picks the row seen there.
    const int x = w.table->columnWidth(0) + 10;
    // A click on the titles reports mouse row 0 and picks no row, though scrolled rows lie behind
    // them.
    clickAt(QPoint(x, titles.center().y()));
    QCOMPARE(w.grid->MouseRow(), 0);
    QCOMPARE(w.s.GridRow, GridState::None);
    clickAt(QPoint(x, titles.bottom() + w.table->rowHeight(19) / 2));
    QCOMPARE(w.grid->MouseRow(), 19);
    QCOMPARE(w.s.GridRow, 19);
    // Row 19 holds key 99 + 19 = 118, shown in the elevation box.
    QCOMPARE(Globsubs::ControlText(w.boxes.at(3)), QStringLiteral("118"));
    QCOMPARE(titlesShown(), unscrolled);

    // Scrolled sideways, the titles move with their columns.
    for (int c = 0; c < 3; ++c)
        w.table->setColumnWidth(c, 300);
    QScrollBar *across = w.table->horizontalScrollBar();
    // The scroll range is set only once the layout catches up, so the check is retried until it
    // is.
    QTRY_VERIFY(across->maximum() > 0);
    const QImage left = titlesShown();
    across->setValue(1);
    // How far column 0 moved left after scrolling, in pixels.
    const int shift = -w.table->columnViewportPosition(0);
    QVERIFY(shift > 0 && shift < left.width());
    const QImage right = titlesShown();
    // The titles after scrolling are those from before, moved left by the same shift.
    QCOMPARE(right.copy(0, 0, left.width() - shift, left.height()), left.copy(shift, 0, left.width() - shift, left.height()));
}

#include "tst_grids.moc"
