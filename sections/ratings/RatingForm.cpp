/*
 * A record window for rating tables: structure or cross-section items, chosen by rating_.section.
 * Each item has header boxes and point rows. Loading parses the lines with Struct or Xsect into
 * Items and spreads them over the work tables. Showing a record fills the grid from the point
 * table. Typing a first-row-box value finds or inserts its grid row, and the later row boxes write
 * into that row while checking that values rise from row to row. Accept checks every item through
 * RatingChecks and writes the lines for the chosen section. The plot button appears only when the
 * chosen record has two rows or more.
 */
#include "sections/ratings/RatingForm.h"

#include "core/AlignedCells.h"
#include "core/Colors.h"
#include "core/FlexGrid.h"
#include "core/GridStuff.h"
#include "core/logic/IdentifierLists.h"
#include "core/logic/Dialogs.h"
#include "core/logic/Editglob.h"
#include "core/logic/LeadingNumber.h"
#include "core/logic/TextFile.h"
#include "plots/logic/PlotModel.h"
#include "sections/common/ValueGridPanel.h"
#include "sections/common/logic/RecordList.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>

using namespace RatingFormats;
using RatingChecks::Section;

namespace {
// The grid's starting row count: the title row and 10 data rows. A right-click delete never takes
// it below this.
constexpr int StartRows = 11;
// The least column width, given in twips and converted to pixels.
constexpr int ColumnTwips = 850;
// The number of grid rows kept in view; scrollToRow keeps the chosen row inside them.
constexpr int VisibleRows = 9;

Qt::Alignment Centred(int) { return Qt::AlignCenter; }
} // namespace

RatingForm::RatingForm(const Setup &setup, const RecordSetup &records, const RatingSetup &rating)
    : RecordForm(setup, records), rating_(rating)
{
}

// ---- Controls ----

void RatingForm::addBoxRow(QGridLayout *layout, int row, int index, const QString &caption, const QString &unit,
                           bool withUnit)
{
    // The label goes in column 0 and the box in column 1; the unit label takes column 2 only when
    // withUnit is set.
    layout->addWidget(addFieldLabel(index, caption), row, 0);
    layout->addWidget(addBox(index, FieldWidth), row, 1);
    if (withUnit)
        layout->addWidget(addUnitLabel(QStringLiteral("lblInUnit"), index, unit), row, 2);
}

void RatingForm::buildControls(QWidget *central)
{
    RecordForm::buildControls(central);
    // The row boxes exist only once the base has built the fields, so the array is collected
    // afterwards.
    boxes_ = ControlArray::find(central, QStringLiteral("txtinp"));
}

void RatingForm::buildFields(QGridLayout *layout)
{
    QWidget *parent = layout->parentWidget() ? layout->parentWidget() : centralWidget();
    // buildBoxes returns the next free layout row, and the comment, grid and buttons go below it.
    int row = buildBoxes(layout);

    auto *comment1 = new QLabel(rating_.comment1, parent);
    comment1->setObjectName(QStringLiteral("lblComment_1"));
    layout->addWidget(comment1, row++, 0, 1, 3);

    const int cols = int(rating_.gridTitles.size());
    auto *table = new QTableWidget(StartRows, cols, parent);
    table->setObjectName(QStringLiteral("MSFlexGrid1"));
    table->setItemDelegate(new AlignedCells(Centred, table));
    grid_ = new FlexGrid(table);
    grid_->setFixedRows(1);
    // A column is wide enough for its title on one line: a cell leaves a
    // margin on either side of its text, and elides what does not fit.
    const int margin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
    const QFontMetrics metrics = table->fontMetrics();
    int gridWidth = 0;
    for (int c = 0; c < cols; ++c) {
        grid_->setTextMatrix(0, c, rating_.gridTitles[c]);
        // For example, a title 70 pixels wide with a margin of 3 needs 70 + 6 + 2 = 78 pixels,
        // unless the converted 850 twips is wider.
        const int width = std::max(ColumnTwips / Plots::TwipsPerPixel,
                                   metrics.horizontalAdvance(rating_.gridTitles[c]) + 2 * margin + 2);
        table->setColumnWidth(c, width);
        gridWidth += width;
    }
    if (rating_.titleRowTwips > 0)
        table->setRowHeight(0, rating_.titleRowTwips / Plots::TwipsPerPixel);
    // The table asks for the sum of its column widths plus 40 pixels.
    table->setMinimumWidth(gridWidth + 40);
    grid_->setRowsShown(VisibleRows);
    layout->addWidget(table, row++, 0, 1, 3);
    connect(grid_, &FlexGrid::MouseDown, this, [this](int r, int) { MSFlexGrid1_MouseDown(r); });
    // Mouse releases on the grid reach MSFlexGrid1_MouseUp through eventFilter, which is where a
    // right-click delete is handled.
    table->viewport()->installEventFilter(this);

    cmdPlot_ = new QPushButton(QStringLiteral("Display Data"), parent);
    cmdPlot_->setObjectName(QStringLiteral("CmdPlot"));
    // The button stays hidden until updatePlotButton finds a record with more than one row.
    cmdPlot_->setVisible(false);
    layout->addWidget(cmdPlot_, row, 0);
    connect(cmdPlot_, &QPushButton::clicked, this, &RatingForm::CmdPlot_Click);
    auto *del = new QPushButton(rating_.deleteCaption, parent);
    del->setObjectName(QStringLiteral("cmdDelCur"));
    layout->addWidget(del, row, 1);
    connect(del, &QPushButton::clicked, this, &RatingForm::cmdDelCur_Click);
}

// ---- Load ----

void RatingForm::setDefaults()
{
    GridState &s = data_.Grid;
    s = GridState();
    s.BoxBase = rating_.firstRowBox;
    // Column 0 holds the key of a row. Row 0 is the title, so data starts at row 1, and no row is
    // chosen or counted at the start.
    s.KeyCol = 0;
    s.NameKeyCol = GridState::None;
    s.FirstDataCol = 0;
    s.FirstDataRow = 1;
    s.GridRowCount = 0;
    s.GridRow = GridState::None;
    s.SelectedRow = GridState::None;
    // deleted_ lets Accept write an empty section after every record was deleted.
    deleted_ = false;
}

void RatingForm::readRecords(const QStringList &lines)
{
    const Items read = rating_.section == Section::Structure ? Struct::Parse(lines) : Xsect::Parse(lines);
    ToWorkTables(read, recordSetup().headerFields, recordSetup().pointFields, data_.Work);
}

void RatingForm::finishLoad()
{
    // The grid sits on its first data row. finishLoad then clears the identifier, so no record is
    // shown until one is chosen.
    grid_->setRow(1);
    data_.Grid.GridRow = 1;
    fillIdentifierList();
    // Nothing is shown until an identifier is chosen.
    clearIdentifier();
}

// ---- Records ----

QList<QStringList> RatingForm::shownRows(int k) const
{
    QList<QStringList> rows;
    const WorkTables &w = data_.Work;
    // A record without points shows no rows.
    if (!w.HasPoints(k))
        return rows;
    const int fields = recordSetup().pointFields;
    rows.reserve(w.ItemLastPoint[k] - w.ItemFirstPoint[k] + 1);
    for (int p = w.ItemFirstPoint[k]; p <= w.ItemLastPoint[k]; ++p) {
        // A point whose first field is blank has no key and is not shown, so grid rows and points
        // need not line up; showInvalidValue counts around this.
        if (TextFile::isBlank(w.PointTable.value(1, p)))
            continue;
        QStringList row;
        for (int f = 1; f <= fields; ++f)
            row << w.PointTable.value(f, p);
        rows << row;
    }
    return rows;
}

void RatingForm::fillGrid(int k)
{
    GridState &s = data_.Grid;
    FlexGrid &grid = *grid_;
    // Old rows are cleared first, and the row count only grows here, never shrinks.
    Grid_Stuff::ClearGridRows(grid, s);
    const QList<QStringList> rows = shownRows(k);
    const int n = int(rows.size());
    QTableWidget *table = grid.table();
    table->setUpdatesEnabled(false);
    // An empty row always follows the data.
    if (grid.Rows() < n + 2)
        grid.setRows(n + 2);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            grid.setTextMatrix(r + 1, c, rows[r][c]);
    table->setUpdatesEnabled(true);
    s.GridRowCount = n;
    // The empty row after the data is chosen and its blanks fill the row boxes, ready for a new
    // row.
    s.GridRow = n + 1;
    grid.setRow(s.GridRow);
    Globsubs::GridRowToBoxes(boxes_, grid, s);
}

void RatingForm::showRecord(int k)
{
    showHeader(k);
    fillGrid(k);
    updatePlotButton();
}

void RatingForm::storeRecord(int k)
{
    storeHeader(k);
    WorkTables &w = data_.Work;
    // The selection and the current item are set before GridRowsToTable copies the grid rows back
    // into the point table.
    w.SelectedItem = selectedRecord();
    w.CurrentItem = k;
    Grid_Stuff::GridRowsToTable(*grid_, data_.Grid, w);
}

void RatingForm::clearFields()
{
    // Box 1, the identifier, is left alone; every other box is emptied and turned white.
    for (int i = 2; i <= rating_.lastBox; ++i) {
        setBoxText(i, QString());
        SetBackColor(txtinp(i), Colors::White);
        if (QComboBox *combo = Cmbinp(i)) {
            combo->setEditText(QString());
            Globsubs::SetBackColor(combo, Colors::White);
        }
    }
    GridState &s = data_.Grid;
    Grid_Stuff::ClearGridRows(*grid_, s);
    s.GridRow = s.FirstDataRow;
    grid_->setRow(s.GridRow);
    updatePlotButton();
}

void RatingForm::removeRecord(int k)
{
    RecordForm::removeRecord(k);
    deleted_ = true;
}

Items RatingForm::items() const
{
    return FromWorkTables(data_.Work, recordSetup().headerFields, recordSetup().pointFields);
}

QStringList RatingForm::writtenLines(const Items &records) const
{
    return rating_.section == Section::Structure ? Struct::Lines(records) : Xsect::Lines(records);
}

QStringList RatingForm::buildRecords() const { return writtenLines(items()); }

// ---- Boxes ----

int RatingForm::passColor(int) const { return Colors::White; }

int RatingForm::nextBox(int n) const
{
    // Tabbing past the last box comes back to the first row box. For example, with row boxes 5 to
    // 8, n = 9 gives 5.
    if (n > rating_.lastBox)
        return rating_.firstRowBox;
    return n;
}

EntryForm::ColorRule RatingForm::checkField(int index)
{
    // A missing box counts as empty text.
    const QString text = txtinp(index) ? txtinp(index)->text() : QString();
    // With no record chosen, every non-blank value fails.
    const bool chosen = selectedRecord() > 0;
    const bool blank = TextFile::isBlank(text);
    GridState &s = data_.Grid;
    ColorRule rule = ColorRule::Apply;
    if (index == 1) {
        // The identifier has no rule of its own.
    } else if (index == rating_.firstRowBox) {
        if (blank) {
            rule = ColorRule::Keep;
        } else {
            // A valid key places its row, found or inserted by key. An invalid one sets GridRow to
            // None, so the values that follow are written into no row.
            FieldOK = chosen && RatingChecks::Passes(rating_.section, index, text);
            if (FieldOK)
                placeRow();
            else
                s.GridRow = GridState::None;
        }
    } else if (index > rating_.firstRowBox) {
        // A cross section's top width is checked blank too: only the first row may go without one.
        const bool checkedBlank = rating_.section == Section::CrossSection && index == 9;
        if (blank && !checkedBlank) {
            rule = ColorRule::Keep;
        } else {
            // The last argument tells Passes whether the chosen row is the first data row.
            FieldOK = chosen && RatingChecks::Passes(rating_.section, index, text, s.GridRow <= s.FirstDataRow);
            // Only with a placed row is the value put into its cell and checked against the rows
            // around it.
            if (FieldOK && s.GridRow > 0)
                checkRowValue(index);
        }
    } else if (blank) {
        rule = ColorRule::Keep;
    } else {
        FieldOK = chosen && RatingChecks::Passes(rating_.section, index, text);
    }
    updatePlotButton();
    return rule;
}

void RatingForm::placeRow()
{
    GridState &s = data_.Grid;
    s.KeyBox = txtinp(rating_.firstRowBox);
    // FindOrInsertGridRow uses the key box's text to find the row with that key, or to insert one.
    Grid_Stuff::FindOrInsertGridRow(*grid_, s);
    Grid_Stuff::SelectGridRow(*grid_, s, boxes_, true);
    scrollToRow();
}

void RatingForm::checkRowValue(int index)
{
    GridState &s = data_.Grid;
    // Column 0 is the first row box. For example, with firstRowBox 5, box 7 writes column 2.
    const int col = index - rating_.firstRowBox;
    const QString text = txtinp(index)->text();
    grid_->setTextMatrix(s.GridRow, col, text);
    // The friction slope may rise or fall; the other values rise with the elevation.
    if (rating_.section == Section::CrossSection && index == 10)
        return;
    const double value = Globsubs::LeadingNumber(text);
    // The value must lie strictly between the rows above and below. For example, with 100 above
    // and 110 below, 105 passes but 110 fails. GridRow < GridRowCount means a next data row
    // exists.
    if (s.GridRow > s.FirstDataRow && !(value > Globsubs::LeadingNumber(grid_->TextMatrix(s.GridRow - 1, col))))
        FieldOK = false;
    if (s.GridRow < s.GridRowCount && !(value < Globsubs::LeadingNumber(grid_->TextMatrix(s.GridRow + 1, col))))
        FieldOK = false;
}

void RatingForm::scrollToRow()
{
    // Scrolls so the chosen row is the last of the nine in view. For example, row 12 gives a top
    // row of 4.
    const int row = data_.Grid.GridRow;
    if (row > VisibleRows)
        grid_->setTopRow(row - (VisibleRows - 1));
}

void RatingForm::txtinp_KeyPress(int &Index, int &KeyAscii)
{
    // Only Tab (9) and Enter (13) are handled here.
    if (KeyAscii != 9 && KeyAscii != 13)
        return;
    ValidateField(Index);
    int next = Index + 1;
    // The check is isEmpty rather than isBlank, so a key box that holds only spaces still lets
    // focus move on.
    if (next > rating_.firstRowBox && boxText(rating_.firstRowBox).isEmpty())
        next = rating_.firstRowBox; // the row's values need its elevation first
    else if (next > rating_.lastBox)
        wrapToNextRow();
    Index = nextBox(next) - 1;
    NextField(Index);
    // Setting KeyAscii to 0 takes the key out of the box's text.
    KeyAscii = 0;
}

void RatingForm::txtinp_LostFocus(int Index)
{
    // The key press has already validated the box, so a focus loss caused by that move is not
    // checked a second time.
    if (movingByKey())
        return;
    ValidateField(Index);
}

void RatingForm::wrapToNextRow()
{
    GridState &s = data_.Grid;
    // With no row chosen (for example None), the row after the data is taken. For example, with 4
    // data rows it is row 5. Otherwise the next row is taken, and the grid grows when that row
    // lies past its end.
    s.GridRow = s.GridRow < s.FirstDataRow ? s.GridRowCount + 1 : s.GridRow + 1;
    if (s.GridRow >= grid_->Rows())
        grid_->setRows(s.GridRow + 1);
    Grid_Stuff::SelectGridRow(*grid_, s, boxes_, true);
    scrollToRow();
}

void RatingForm::updatePlotButton()
{
    if (cmdPlot_)
        cmdPlot_->setVisible(data_.Work.HasItem(selectedRecord()) && data_.Grid.GridRowCount > 1);
}

// ---- Grid ----

void RatingForm::MSFlexGrid1_MouseDown(int row)
{
    GridState &s = data_.Grid;
    // Clicks on the title row, or before loading, are ignored.
    if (!isLoaded() || row < s.FirstDataRow)
        return;
    // Clicks below the data land on the first empty row. For example, with 3 data rows, a click on
    // row 8 chooses row 4.
    s.GridRow = std::min(row, s.GridRowCount + 1);
    Grid_Stuff::SelectGridRow(*grid_, s, boxes_, true);
}

void RatingForm::MSFlexGrid1_MouseUp(Qt::MouseButton button)
{
    GridState &s = data_.Grid;
    if (!isLoaded())
        return;
    // Any button other than the right one, or no data row chosen, just moves focus to the first
    // row box.
    if (button != Qt::RightButton || s.GridRow < s.FirstDataRow || s.GridRow > s.GridRowCount) {
        focusBox(rating_.firstRowBox);
        return;
    }
    // Deleting a row must be confirmed with Yes; the default answer is No.
    if (Dialogs::message(rating_.rowQuestion, Dialogs::Buttons::YesNo, Dialogs::Icon::Question, setup().title,
                         Dialogs::Answer::No)
        != Dialogs::Answer::Yes)
        return;
    Grid_Stuff::DeleteGridRow(*grid_, s, boxes_);
    // A trailing row is removed only when the grid has at least StartRows + 1 rows, so it keeps at
    // least StartRows rows.
    if (grid_->Rows() >= StartRows + 1)
        grid_->RemoveItem(s.GridRowCount + 1);
    updatePlotButton();
}

bool RatingForm::eventFilter(QObject *watched, QEvent *event)
{
    if (isLoaded() && grid_ && watched == grid_->table()->viewport() && event->type() == QEvent::MouseButtonRelease)
        MSFlexGrid1_MouseUp(static_cast<QMouseEvent *>(event)->button());
    if (isLoaded() && event->type() == QEvent::FocusIn) {
        // The values of a row cannot be reached before its elevation.
        for (int i = rating_.firstRowBox + 1; i <= rating_.lastBox; ++i)
            if (watched == txtinp(i) && boxText(rating_.firstRowBox).isEmpty()) {
                focusBox(rating_.firstRowBox);
                // Returning true swallows the focus event after focus is sent back to the first
                // row box.
                return true;
            }
    }
    return RecordForm::eventFilter(watched, event);
}

// ---- Commands ----

void RatingForm::cmdDelCur_Click()
{
    if (!isLoaded())
        return;
    deleteChosenRecord();
    if (cmdPlot_)
        cmdPlot_->setVisible(false);
}

void RatingForm::CmdPlot_Click()
{
    if (!isLoaded())
        return;
    const int k = selectedRecord();
    if (!data_.Work.HasItem(k)) {
        Dialogs::message(QStringLiteral("None Selected"), Dialogs::Buttons::OK, Dialogs::Icon::None);
        return;
    }
    // The shown record is stored first, so the plot uses the values in the boxes and grid.
    storeShownRecord();
    const QList<QStringList> rows = shownRows(k);
    // A rating is drawn from two points at least.
    if (rows.size() < 2) {
        updatePlotButton();
        return;
    }
    // Tag holds the plotted record's number as text.
    Tag = QString::number(k);
    const QString id = data_.Work.ItemHeader.value(1, k);
    SeriesPlot::Show(rating_.plotKind == Plots::KindStructure ? Plots::StructureRequest(k, id, rows)
                                                              : Plots::CrossSectionRequest(k, id, rows));
}

void RatingForm::showInvalidValue(const InvalidValue &value)
{
    const int k = value.record;
    showStoredRecord(k);
    if (value.row >= 0) {
        // The grid shows the rows that have an elevation.
        GridState &s = data_.Grid;
        int gridRow = 0;
        const WorkTables &w = data_.Work;
        // value.row counts points from ItemFirstPoint, while the grid shows only points that have
        // a key. For example, with keys "100", "" and "105", point row 2 is grid row 2.
        for (int p = w.ItemFirstPoint[k]; p <= w.ItemFirstPoint[k] + value.row; ++p)
            if (!TextFile::isBlank(w.PointTable.value(1, p)))
                ++gridRow;
        s.GridRow = gridRow;
        Grid_Stuff::SelectGridRow(*grid_, s, boxes_, true);
        scrollToRow();
    }
    SetBackColor(txtinp(value.field), Colors::Red);
    focusField(value.field);
}

std::optional<InvalidValue> RatingForm::firstInvalidValue()
{
    // A row box's value that failed is in no row yet.
    if (const auto shown = redBox(2, rating_.lastBox))
        return shown;
    // The shown record is stored before items() reads the work tables, so its edits are checked.
    storeShownRecord();
    const Items all = items();
    const auto fault = RatingChecks::FirstFault(rating_.section, all);
    if (!fault)
        return std::nullopt;
    const Item &item = all[fault->item];
    // Header box b holds header value b - 1, since box 1 is the identifier; a row box holds row
    // value box - firstRowBox.
    const QString text = fault->row < 0 ? item.header.value(fault->box - 1)
                                        : item.rows[fault->row].value(fault->box - rating_.firstRowBox);
    // fault->item counts from 0, and records count from 1.
    return invalidValue(fault->item + 1, fault->row, fault->box, text);
}

void RatingForm::cmdFinished_Click()
{
    // Accept stops when the window is not loaded, when a value was typed with no record chosen, or
    // when a value is invalid.
    if (!isLoaded() || refuseValueWithoutRecord(2, rating_.lastBox) || refuseInvalid())
        return;
    // With no records and no deletions, an empty list is written and the window closes only if
    // that write succeeds. Otherwise writeAndClose writes the built lines.
    if (data_.Work.ItemCount == 0 && !deleted_) {
        // Nothing was entered: the section stays absent and nothing has changed.
        if (!writeWorkingFile({}))
            return;
        unload();
        return;
    }
    writeAndClose();
}
