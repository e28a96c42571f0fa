// The storm analysis window: records keyed by storm and rain gage, stored
// field by field into the grid, deleted by a right click, written at Accept.
#include "DialogScript.h"
#include "EntryDriver.h"

#include "core/FlexGrid.h"
#include "core/Help_Stuff.h"
#include "core/logic/IdentifierLists.h"
#include "sections/setup/logic/UnitSystem.h"
#include "sections/setup/frmStorm.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QMenu>
#include <QTableWidget>

using namespace Qt::StringLiterals;

using namespace EntryDriver;
using namespace Editglob;

namespace {

// The window's name, as open() and the section list know it.
const QString Name = QStringLiteral("frmStorm");
// The section header, padded to 40 columns as the window writes it.
const QByteArray Header = QByteArray("STORM ANALYSIS:").leftJustified(40);

// Builds one record line from fields in grid column order: storm, rain gage, start, rain, rain
// table, condition, 2-year; tenColumns gets 10 and the field list.
QByteArray record(QList<QByteArray> fields) { return tenColumns(10, fields); }

// Header first, then each record, every line ending in CRLF; an empty list gives the header alone.
QByteArray file(QList<QByteArray> lines)
{
    QByteArray bytes = Header + "\r\n";
    for (const QByteArray &l : lines)
        bytes += l + "\r\n";
    return bytes;
}

// qobject_cast yields null if the named window is not a frmStorm, which entersOneRecord checks.
frmStorm *openStorm() { return qobject_cast<frmStorm *>(open(Name)); }

// Combos and boxes share field numbers, so combo n and box n belong to the same field: 1 storm, 2
// rain gage, 5 rain table.
QComboBox *combo(QWidget *form, int n)
{
    return control<QComboBox>(form, QStringLiteral("Cmbinp_") + QString::number(n));
}

// Types into an identifier combo and leaves it with Enter.
void enterId(QWidget *form, int n, const QString &text)
{
    QComboBox *c = combo(form, n);
    c->setFocus(Qt::MouseFocusReason);
    // Selecting all and deleting first makes the new text replace the old; an empty text leaves
    // the combo blank, which the tests use to clear a gage.
    c->lineEdit()->selectAll();
    QTest::keyClick(c->lineEdit(), Qt::Key_Delete);
    QTest::keyClicks(c->lineEdit(), text);
    QTest::keyClick(c->lineEdit(), Qt::Key_Return);
}

// Types into a number box and leaves it with Enter.
void enterNumber(QWidget *form, int n, const QString &text)
{
    // Enter after retyping runs the box's check; a passing value is stored in the grid, a failing
    // one turns red.
    retype(form, n, text);
    enter(form, n);
}

void clickRow(QWidget *form, int row, Qt::MouseButton button = Qt::LeftButton)
{
    QTableWidget *t = grid(form);
    const QModelIndex index = t->model()->index(row, 0);
    // Scrolled first, so that the rectangle of a row below the view lies inside the viewport and
    // the click lands on it; row 0 is the title row.
    t->scrollTo(index);
    QTest::mouseClick(t->viewport(), button, {}, t->visualRect(index).center());
}

QString cell(QWidget *form, int row, int col)
{
    const QTableWidgetItem *item = grid(form)->item(row, col);
    // A cell never filled has no item and reads as an empty string; entersOneRecord relies on that
    // null item before storing.
    return item ? item->text() : QString();
}

QStringList rowTexts(QWidget *form, int row)
{
    QStringList texts;
    // Seven columns, trimmed so padded cells compare with plain values.
    for (int c = 0; c < 7; ++c)
        texts << cell(form, row, c).trimmed();
    return texts;
}

QStringList boxTexts(QWidget *form)
{
    QStringList texts;
    // Box 1 is hidden and follows the storm combo; box 6 holds the condition set by the options.
    for (int n = 1; n <= 7; ++n)
        texts << box(form, n)->text();
    return texts;
}

int checkedOption(QWidget *form)
{
    // The three condition options of group opt1; 0 when none is checked, as for a condition of 4.
    for (int k = 1; k <= 3; ++k)
        if (opt(form, QStringLiteral("opt1"), k)->isChecked())
            return k;
    return 0;
}

// S1/G1 is complete, S2 has a blank rain gage, start and 2-year; they load as grid rows 1 and 2.
const QByteArray TwoRecords = file({record({"S1", "G1", "2.", "3.5", "Type II", "2", "1.2"}),
                                    record({"S2", "", "", "4.", "Type IA", "3", ""})});

} // namespace

class TestStorm : public QObject
{
    Q_OBJECT
private slots:
    // Runs after the last test; windows that a test leaves open are left to deleteWindows.
    void cleanupTestCase() { deleteWindows(); }
    void entersOneRecord();
    void loadsGridListsAndGageTable();
    void shortAndLongLines();
    void emptySection_data();
    void emptySection();
    void cancelWritesNothing();
    void checks_data();
    void checks();
    void keyLookup();
    void recordChosenByKeyIsInView();
    void firstIdentifierTakenWhenLeft_data();
    void firstIdentifierTakenWhenLeft();
    void popupsAndOtherWindowsDoNotLeave();
    void clearedGageNeverDuplicatesKey();
    void acceptRefusesRedField();
    void unstoredRecordIsNotDroppedSilently();
    void condition_data();
    void condition();
    void conditionOptionStores();
    void identifiersCutToTen();
    void deleteQuestion();
    void deleteKeepsOneBlankRow();
    void help();
};

void TestStorm::entersOneRecord()
{
    ProgramFolder folder;
    frmStorm *form = openStorm();
    QVERIFY(form);
    // The caption ends with the current file name from Editglob, after three blanks.
    QCOMPARE(form->windowTitle(), QStringLiteral("Storm Anaylsis   Current File - ") + FileName);
    QCOMPARE(label(form, u"lblHeader"_s)->text(), QStringLiteral("Storm Analysis:"));
    QCOMPARE(control<QPushButton>(form, u"cmdFinished"_s)->text(), QStringLiteral("Accept Changes  (Close)"));
    QCOMPARE(control<QPushButton>(form, u"cmdCancel"_s)->text(), QStringLiteral("      No Changes    (Close)"));
    // A title row and ten record rows, even with no records.
    QCOMPARE(grid(form)->rowCount(), 11);
    QCOMPARE(cell(form, 0, 4), QStringLiteral("Rain Table Id"));
    // The titles are readable on their grey row.
    QCOMPARE(grid(form)->item(0, 4)->foreground().color(), QColor(Qt::black));
    // A new window starts with condition 2 checked.
    QCOMPARE(checkedOption(form), 2);
    // Box 1 stays hidden: the storm combo takes its place.
    QVERIFY(!box(form, 1)->isVisible());

    // Enter moves storm, rain gage, start, rain, rain table, 2-year, storm.
    enterId(form, 1, u"S1"_s);
    QCOMPARE(focused(), combo(form, 2));
    enterId(form, 2, u"G1"_s);
    QCOMPARE(focused(), box(form, 3));
    enterNumber(form, 3, u"2"_s);
    QCOMPARE(focused(), box(form, 4));
    enterNumber(form, 4, u"3.5"_s);
    QCOMPARE(focused(), combo(form, 5));
    QCOMPARE(grid(form)->item(1, 0), nullptr); // no rain table yet: not stored
    enterId(form, 5, u"Type II"_s);
    // After the rain table the focus skips the condition, which the options set, and goes to the
    // 2-year box.
    QCOMPARE(focused(), box(form, 7));
    // The record is stored as soon as the rain table is given, with the default condition "2" and
    // a blank 2-year.
    QCOMPARE(rowTexts(form, 1), (QStringList{u"S1"_s, u"G1"_s, u"2"_s, u"3.5"_s, u"Type II"_s, u"2"_s, u""_s}));
    enterNumber(form, 7, u"1.2"_s);
    // The last field returns the focus to the storm combo for the next record.
    QCOMPARE(focused(), combo(form, 1));
    // Cyan marks a value that passed its check and was stored.
    QCOMPARE(color(form, 7), Colors::Cyan);
    accept(form);
    QVERIFY(!form->isLoaded());
    QVERIFY(DataChanged);
    // Compared with a golden file rather than bytes built here.
    QCOMPARE(ProgramFolder::readBytes(folder.tmp(SecStorm)), golden(u"storm_one.tmp"_s));
}

void TestStorm::loadsGridListsAndGageTable()
{
    ProgramFolder folder;
    // Three records: G1 appears twice with 2-year values 3.5 and 3.8, G2 once with none, and the
    // rain table is spelled MyTable once and mytable once.
    ProgramFolder::writeBytes(
        folder.tmp(SecStorm),
        file({record({"S1", "G1", "2.", "3.5", "Type II", "2", "3.5"}),
              record({"S2", "G1", "", "4.", "MyTable", "3", "3.8"}),
              record({"S2", "G2", "", "4.", "mytable", "1", ""})}));
    // A sub-area working file whose record names gage G9 after its own identifier and outlet.
    ProgramFolder::writeBytes(folder.tmp(SecSubArea),
                              QByteArray("SUB-AREA:").leftJustified(40) + "\r\n" + QByteArray(10, ' ')
                                  + QByteArray("A1").leftJustified(10) + QByteArray("OUTLET").leftJustified(10)
                                  + "G9\r\n");
    frmStorm *form = openStorm();
    // Row 3 keeps its rain table as written, in lower case.
    QCOMPARE(rowTexts(form, 3), (QStringList{u"S2"_s, u"G2"_s, u""_s, u"4."_s, u"mytable"_s, u"1"_s, u""_s}));
    QCOMPARE(grid(form)->rowCount(), 11);
    // Three records, while the grid keeps its 11 rows.
    QCOMPARE(form->gridState().GridRowCount, 3);
    // Gages are counted from the storm records only; G9 from the sub-areas is not among them.
    QCOMPARE(RainGageCount, 2);
    // The gage tables are filled from index 1.
    QCOMPARE(RainGageIds.mid(1, 2), (QList<QString>{u"G1"_s, u"G2"_s}));
    // G1 takes 3.8, the value of its later record, and G2 with a blank 2-year gets 0.
    QCOMPARE(RainGageTwoYear.mid(1, 2), (QList<float>{3.8f, 0.0f}));
    QStringList gages;
    for (int i = 0; i < combo(form, 2)->count(); ++i)
        gages << combo(form, 2)->itemText(i);
    // The gage list joins the storm gages and those of the sub-areas.
    QCOMPARE(gages, (QStringList{u"G1"_s, u"G2"_s, u"G9"_s}));
    QCOMPARE(combo(form, 5)->count(), 11); // ten standard names and MyTable once
    // The spelling read first is the one listed, and mytable adds no second entry.
    QCOMPARE(combo(form, 5)->itemText(10), QStringLiteral("MyTable"));
    // Two distinct storms, S1 and S2, although S2 has two records.
    QCOMPARE(combo(form, 1)->count(), 2);
    // The storm combo opens blank rather than on the first storm.
    QCOMPARE(combo(form, 1)->currentText(), QString());
    cancel(form);
}

void TestStorm::shortAndLongLines()
{
    ProgramFolder folder;
    // The first record stops after its start field, and "EXTRA" follows the second record on the
    // same line.
    ProgramFolder::writeBytes(folder.tmp(SecStorm),
                              Header + "\r\n" + QByteArray(10, ' ') + "S1        G1        1.\r\n"
                                  + record({"S2", "", "", "4.", "Type I", "2", "2.1"}) + "EXTRA\r\n");
    frmStorm *form = openStorm();
    // Fields missing from a short line read as blanks.
    QCOMPARE(rowTexts(form, 1), (QStringList{u"S1"_s, u"G1"_s, u"1."_s, u""_s, u""_s, u""_s, u""_s}));
    accept(form);
    // Accept writes the short record with blank fields and drops the text past the last field.
    QCOMPARE(ProgramFolder::readBytes(folder.tmp(SecStorm)),
             file({record({"S1", "G1", "1.", "", "", "", ""}), record({"S2", "", "", "4.", "Type I", "2", "2.1"})}));
}

void TestStorm::emptySection_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("header only") << QByteArray(Header + "\r\n");
}

void TestStorm::emptySection()
{
    QFETCH(QByteArray, before);
    ProgramFolder folder;
    // The "missing" row writes no file at all.
    if (!before.isEmpty())
        ProgramFolder::writeBytes(folder.tmp(SecStorm), before);
    DataChanged = false;
    frmStorm *form = openStorm();
    // No records either way.
    QCOMPARE(form->gridState().GridRowCount, 0);
    accept(form);
    QVERIFY(DataChanged);
    // An empty section is written as an empty file, not as the header alone, and Accept still sets
    // DataChanged.
    QCOMPARE(ProgramFolder::readBytes(folder.tmp(SecStorm)), QByteArray());
}

void TestStorm::cancelWritesNothing()
{
    ProgramFolder folder;
    ProgramFolder::writeBytes(folder.tmp(SecStorm), TwoRecords);
    DataChanged = false;
    frmStorm *form = openStorm();
    clickRow(form, 1);
    // The number goes into the grid at once, yet Cancel must leave the file as read.
    enterNumber(form, 4, u"9"_s);
    QCOMPARE(cell(form, 1, 3), QStringLiteral("9"));
    cancel(form);
    QVERIFY(!DataChanged);
    QCOMPARE(ProgramFolder::readBytes(folder.tmp(SecStorm)), TwoRecords);
}

void TestStorm::checks_data()
{
    // field is the box number, text what is entered, ok whether it passes.
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    // Start may be 0 but not negative; rain and the 2-year value must be above 0; a blank passes.
    QTest::newRow("start 0") << 3 << "0" << true;
    QTest::newRow("start negative") << 3 << "-1" << false;
    QTest::newRow("start text") << 3 << "abc" << false;
    QTest::newRow("rain 0") << 4 << "0" << false;
    QTest::newRow("rain 0.1") << 4 << "0.1" << true;
    QTest::newRow("rain text") << 4 << "1x" << false;
    QTest::newRow("2-yr 0") << 7 << "0" << false;
    QTest::newRow("2-yr 2") << 7 << "2" << true;
    QTest::newRow("blank") << 4 << "" << true;
}

void TestStorm::checks()
{
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(bool, ok);
    ProgramFolder folder;
    ProgramFolder::writeBytes(folder.tmp(SecStorm), TwoRecords);
    frmStorm *form = openStorm();
    clickRow(form, 1);
    QCOMPARE(boxTexts(form), (QStringList{u"S1"_s, u"G1"_s, u"2."_s, u"3.5"_s, u"Type II"_s, u"2"_s, u"1.2"_s}));
    // Box n shows grid column n - 1 of the chosen row.
    const QString before = cell(form, 1, field - 1);
    enterNumber(form, field, text);
    // A blank shows white, a passing value cyan, a failing one red.
    QCOMPARE(color(form, field), ok ? (text.isEmpty() ? Colors::White : Colors::Cyan) : Colors::Red);
    // A failed field keeps the focus and leaves the grid alone.
    QWidget *next = field == 3 ? static_cast<QWidget *>(box(form, 4)) : combo(form, field == 4 ? 5 : 1);
    QCOMPARE(focused(), ok ? next : static_cast<QWidget *>(box(form, field)));
    // A passing value replaces the cell; a failing one leaves what was there.
    QCOMPARE(cell(form, 1, field - 1), ok ? text : before);
    cancel(form);
}

void TestStorm::keyLookup()
{
    ProgramFolder folder;
    ProgramFolder::writeBytes(folder.tmp(SecStorm), TwoRecords);
    frmStorm *form = openStorm();

    // A number before any storm identifier fails.
    enterNumber(form, 4, u"5"_s);
    QCOMPARE(color(form, 4), Colors::Red);
    QCOMPARE(focused(), box(form, 4));

    // A typed prefix of a listed storm stays as typed.
    enterId(form, 1, u"S"_s);
    QCOMPARE(box(form, 1)->text(), QStringLiteral("S"));

    // The pair of an existing row shows that row.
    enterId(form, 1, u"S1"_s);
    enterId(form, 2, u"G1"_s);
    // The pair S1/G1 finds row 1 and fills every box from it.
    QCOMPARE(form->gridState().GridRow, 1);
    QCOMPARE(boxTexts(form), (QStringList{u"S1"_s, u"G1"_s, u"2."_s, u"3.5"_s, u"Type II"_s, u"2"_s, u"1.2"_s}));

    // Letter case counts: s1 is another storm, a new record of the fields.
    enterId(form, 1, u"s1"_s);
    // s1 is added as row 3 with the other fields shown copied into it.
    QCOMPARE(form->gridState().GridRowCount, 3);
    QCOMPARE(rowTexts(form, 3), (QStringList{u"s1"_s, u"G1"_s, u"2."_s, u"3.5"_s, u"Type II"_s, u"2"_s, u"1.2"_s}));
    // Row 1 keeps S1 unchanged.
    QCOMPARE(rowTexts(form, 1), (QStringList{u"S1"_s, u"G1"_s, u"2."_s, u"3.5"_s, u"Type II"_s, u"2"_s, u"1.2"_s}));
    // Three records still fit, so the grid keeps 11 rows.
    QCOMPARE(grid(form)->rowCount(), 11);

    // A blank rain table keeps a new record out and marks the field.
    clickRow(form, 4);
    // Row 4 is past the records: every box is blank but the default condition 2.
    QCOMPARE(boxTexts(form), (QStringList{u""_s, u""_s, u""_s, u""_s, u""_s, u"2"_s, u""_s}));
    enterId(form, 1, u"S7"_s);
    enterId(form, 5, u""_s);
    // A blank rain table fails, keeps the focus and adds no record.
    QCOMPARE(color(form, 5), Colors::Red);
    QCOMPARE(focused(), combo(form, 5));
    QCOMPARE(form->gridState().GridRowCount, 3);
    // The combo's own background stays red after the focus has left it and come back.
    box(form, 3)->setFocus(Qt::MouseFocusReason);
    combo(form, 5)->setFocus(Qt::MouseFocusReason);
    QCOMPARE(Globsubs::BackColor(combo(form, 5)), Colors::Red);
    cancel(form);
}

// The grid shows its title row and ten records, so a record that the key
// lookup scrolls to the ninth row shown is seen whole.
void TestStorm::recordChosenByKeyIsInView()
{
    ProgramFolder folder;
    QList<QByteArray> lines;
    // 45 records, S1 to S45, all with gage G.
    for (int i = 1; i <= 45; ++i)
        lines << record({"S" + QByteArray::number(i), "G", "", "1.", "Type I", "2", ""});
    ProgramFolder::writeBytes(folder.tmp(SecStorm), file(lines));
    frmStorm *form = openStorm();
    enterId(form, 1, u"S42"_s);
    enterId(form, 2, u"G"_s);
    // Row 42 holds S42.
    QCOMPARE(form->gridState().GridRow, 42);
    // The top row shown becomes 34, so rows 34 to 43 are shown and row 42 is the ninth of them.
    QCOMPARE(form->grid()->TopRow(), 34);
    QTableWidget *t = grid(form);
    // The whole cell of row 42 lies inside the viewport.
    QVERIFY(t->viewport()->rect().contains(t->visualRect(t->model()->index(42, 0))));
    QCOMPARE(box(form, 1)->text(), QStringLiteral("S42"));
    cancel(form);
}

void TestStorm::firstIdentifierTakenWhenLeft_data()
{
    // The identifier is left either by Tab or by a mouse click on box 3.
    QTest::addColumn<bool>("byTab");
    QTest::newRow("Tab") << true;
    QTest::newRow("mouse") << false;
}

void TestStorm::firstIdentifierTakenWhenLeft()
{
    QFETCH(bool, byTab);
    ProgramFolder folder;
    frmStorm *form = openStorm();
    // The storm identifier has the focus as the window opens: typing goes there.
    QCOMPARE(focused(), combo(form, 1));
    // Typed without setting the focus first.
    QTest::keyClicks(combo(form, 1)->lineEdit(), u"S1"_s);
    if (byTab) {
        QTest::keyClick(combo(form, 1)->lineEdit(), Qt::Key_Tab);
        QCOMPARE(focused(), combo(form, 2));
    } else {
        click(box(form, 3));
    }
    // Either way of leaving takes S1 into the storm field.
    QCOMPARE(box(form, 1)->text(), QStringLiteral("S1"));
    enterNumber(form, 3, u"2"_s);
    QCOMPARE(color(form, 3), Colors::Cyan);
    enterId(form, 5, u"Type II"_s);
    // Gage blank and condition 2 by default: the record is stored once the rain table is given,
    // even without a gage.
    QCOMPARE(rowTexts(form, 1), (QStringList{u"S1"_s, u""_s, u"2"_s, u""_s, u"Type II"_s, u"2"_s, u""_s}));
    accept(form);
    // The start typed as "2" is written as "2.".
    QCOMPARE(ProgramFolder::readBytes(folder.tmp(SecStorm)),
             file({record({"S1", "", "2.", "", "Type II", "2", ""})}));
}

void TestStorm::popupsAndOtherWindowsDoNotLeave()
{
    ProgramFolder folder;
    ProgramFolder::writeBytes(folder.tmp(SecStorm), TwoRecords);
    frmStorm *form = openStorm();
    QComboBox *storm = combo(form, 1);
    storm->setFocus(Qt::MouseFocusReason);
    // A prefix shared by S1 and S2.
    QTest::keyClicks(storm->lineEdit(), u"S"_s);
    // Its own list, a context menu and another window take nothing: a
    // prefix would otherwise become a record's key.
    storm->showPopup();
    // QTRY_VERIFY retries until the popup's list view is visible.
    QTRY_VERIFY(storm->view()->isVisible());
    storm->hidePopup();
    QMenu menu;
    menu.addAction(QStringLiteral("Copy"));
    menu.popup(storm->mapToGlobal(QPoint(2, 2)));
    QTRY_VERIFY(menu.isVisible());
    menu.close();
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QApplication::setActiveWindow(form);
    QVERIFY(QTest::qWaitForWindowActive(form));
    // None of the popup, the menu or the other window took "S" into the storm field.
    QCOMPARE(box(form, 1)->text(), QString());
    QTest::keyClicks(storm->lineEdit(), u"1"_s);
    // Focus is set again without a mouse or Tab reason.
    storm->setFocus(Qt::OtherFocusReason);
    // The typed text stayed in the combo and now reads S1.
    QCOMPARE(storm->currentText(), QStringLiteral("S1"));
    // Leaving it for a field of the window takes it once.
    QTest::keyClick(storm->lineEdit(), Qt::Key_Tab);
    QCOMPARE(box(form, 1)->text(), QStringLiteral("S1"));
    enterId(form, 2, u"G1"_s);
    // The pair S1/G1 is the existing row 1.
    QCOMPARE(form->gridState().GridRow, 1);
    QCOMPARE(boxTexts(form), (QStringList{u"S1"_s, u"G1"_s, u"2."_s, u"3.5"_s, u"Type II"_s, u"2"_s, u"1.2"_s}));
    cancel(form);
}

void TestStorm::clearedGageNeverDuplicatesKey()
{
    ProgramFolder folder;
    ProgramFolder::writeBytes(folder.tmp(SecStorm), TwoRecords);
    frmStorm *form = openStorm();
    // S2 has a blank rain gage; giving it G1 and clearing it again must find
    // the S2 row, not turn the shown row into a second (S2, blank) record.
    clickRow(form, 2);
    enterId(form, 2, u"G1"_s);
    // S2/G1 did not exist, so a third record is made from the shown fields, at row 3.
    QCOMPARE(form->gridState().GridRowCount, 3);
    QCOMPARE(form->gridState().GridRow, 3);
    enterId(form, 2, u""_s);
    // Clearing the gage again finds S2's own row 2 rather than adding another.
    QCOMPARE(form->gridState().GridRow, 2);
    QCOMPARE(boxTexts(form), (QStringList{u"S2"_s, u""_s, u""_s, u"4."_s, u"Type IA"_s, u"3"_s, u""_s}));
    // Row 3 stays as it was made.
    QCOMPARE(rowTexts(form, 3), (QStringList{u"S2"_s, u"G1"_s, u""_s, u"4."_s, u"Type IA"_s, u"3"_s, u""_s}));

    // Clearing the gage of S1's record makes a record of its own and keeps S1/G1.
    clickRow(form, 1);
    enterId(form, 2, u""_s);
    // S1 with a blank gage did not exist, so a fourth record is made.
    QCOMPARE(form->gridState().GridRowCount, 4);
    QCOMPARE(rowTexts(form, 1), (QStringList{u"S1"_s, u"G1"_s, u"2."_s, u"3.5"_s, u"Type II"_s, u"2"_s, u"1.2"_s}));
    QCOMPARE(rowTexts(form, 4), (QStringList{u"S1"_s, u""_s, u"2."_s, u"3.5"_s, u"Type II"_s, u"2"_s, u"1.2"_s}));
    accept(form);
    // Accept writes the records in grid order, new ones after those read.
    QCOMPARE(ProgramFolder::readBytes(folder.tmp(SecStorm)),
             file({record({"S1", "G1", "2.", "3.5", "Type II", "2", "1.2"}),
                   record({"S2", "", "", "4.", "Type IA", "3", ""}),
                   record({"S2", "G1", "", "4.", "Type IA", "3", ""}),
                   record({"S1", "", "2.", "3.5", "Type II", "2", "1.2"})}));
}

// A stored record edited to a value that fails its check: Accept names the
// field instead of dropping the edit.
void TestStorm::acceptRefusesRedField()
{
    ProgramFolder folder;
    ProgramFolder::writeBytes(folder.tmp(SecStorm), TwoRecords);
    frmStorm *form = openStorm();
    clickRow(form, 1);
    // Rain must be above 0, so -1 fails.
    enterNumber(form, 4, "-1");
    QCOMPARE(color(form, 4), Colors::Red);
    DialogScript dialogs;
    dialogs.answer(Dialogs::Answer::OK);
    accept(form);
    QCOMPARE(dialogs.messages().size(), 1);
    // The message begins with the quoted field name.
    QVERIFY2(dialogs.messages().first().startsWith(QStringLiteral("\"Gage Rainfall\"")),
             qPrintable(dialogs.messages().first()));
    QVERIFY(form->isLoaded());
    // The focus goes back to the failing box.
    QCOMPARE(focused(), box(form, 4));
    // The file is unchanged.
    QCOMPARE(ProgramFolder::readBytes(folder.tmp(SecStorm)), TwoRecords);
}

void TestStorm::unstoredRecordIsNotDroppedSilently()
{
    ProgramFolder folder;
    ProgramFolder::writeBytes(folder.tmp(SecStorm), TwoRecords);
    frmStorm *form = openStorm();
    // A new pair with a rain value but no rain table is entered but not stored, so there are still
    // two records.
    enterId(form, 1, u"S9"_s);
    enterId(form, 2, u"G9"_s);
    enterNumber(form, 4, u"2.5"_s);
    QCOMPARE(form->gridState().GridRowCount, 2);

    DialogScript dialogs;
    // No keeps the window and its entries.
    dialogs.answer(Dialogs::Answer::No);
    accept(form);
    QCOMPARE(dialogs.asked().size(), 1);
    const Dialogs::Request &q = dialogs.asked().first();
    QCOMPARE(q.title, QStringLiteral("Storm Anaylsis"));
    QCOMPARE(q.buttons, Dialogs::Buttons::YesNo);
    QCOMPARE(q.icon, Dialogs::Icon::Question);
    // The question names the missing field.
    QVERIFY(q.text.contains(QStringLiteral("Rain Table Identifier")));
    QVERIFY(form->isLoaded());
    // The missing rain table is marked red and takes the focus.
    QCOMPARE(color(form, 5), Colors::Red);
    QCOMPARE(Globsubs::BackColor(combo(form, 5)), Colors::Red);
    QCOMPARE(focused(), combo(form, 5));
    QCOMPARE(ProgramFolder::readBytes(folder.tmp(SecStorm)), TwoRecords);

    // Completing it stores it, and Accept asks nothing more.
    enterId(form, 5, u"Type III"_s);
    accept(form);
    // No further question.
    QCOMPARE(dialogs.asked().size(), 1);
    QCOMPARE(ProgramFolder::readBytes(folder.tmp(SecStorm)),
             TwoRecords + record({"S9", "G9", "", "2.5", "Type III", "2", ""}) + "\r\n");

    // Yes drops the entries and writes the grid.
    form = openStorm();
    // A start value with no storm or gage is an entry that is not stored.
    enterNumber(form, 3, u"1"_s);
    dialogs.answer(Dialogs::Answer::Yes);
    accept(form);
    // Yes closes the window and the file stays as before.
    QCOMPARE(dialogs.asked().size(), 2);
    QVERIFY(!form->isLoaded());
    QCOMPARE(ProgramFolder::readBytes(folder.tmp(SecStorm)),
             TwoRecords + record({"S9", "G9", "", "2.5", "Type III", "2", ""}) + "\r\n");

    // A shown record, or blank fields, ask nothing.
    form = openStorm();
    // A record shown and then a blank row chosen leave nothing unstored.
    clickRow(form, 2);
    clickRow(form, 5);
    QCOMPARE(boxTexts(form), (QStringList{u""_s, u""_s, u""_s, u""_s, u""_s, u"2"_s, u""_s}));
    accept(form);
    QCOMPARE(dialogs.asked().size(), 2);
    // The script reports nothing unexpected.
    QVERIFY(!dialogs.unexpected());
}

void TestStorm::condition_data()
{
    // stored is the condition read from the file, option the radio button checked (0 for none),
    // written what box 6 shows and Accept writes.
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("option");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("1") << QByteArray("1") << 1 << QByteArray("1");
    // 2.5 checks option 2 but stays 2.5 in the box and the file.
    QTest::newRow("2.5 to even") << QByteArray("2.5") << 2 << QByteArray("2.5");
    QTest::newRow("3.4") << QByteArray("3.4") << 3 << QByteArray("3.4");
    QTest::newRow("blank") << QByteArray("") << 2 << QByteArray("2");
    // Values with no matching option, such as 4, 0.3 or a ten-digit number, check none and are
    // kept as read.
    QTest::newRow("4") << QByteArray("4") << 0 << QByteArray("4");
    QTest::newRow("0.3") << QByteArray("0.3") << 0 << QByteArray("0.3");
    QTest::newRow("huge") << QByteArray("9999999999") << 0 << QByteArray("9999999999");
    // Text, a blank or 0 fall back to condition 2, written as "2".
    QTest::newRow("text is the default") << QByteArray("X") << 2 << QByteArray("2");
    QTest::newRow("0 is the default") << QByteArray("0") << 2 << QByteArray("2");
}

void TestStorm::condition()
{
    QFETCH(QByteArray, stored);
    QFETCH(int, option);
    QFETCH(QByteArray, written);
    ProgramFolder folder;
    ProgramFolder::writeBytes(folder.tmp(SecStorm),
                              file({record({"S1", "G1", "2.", "3.5", "Type II", stored, "1.2"})}));
    frmStorm *form = openStorm();
    clickRow(form, 1);
    QCOMPARE(checkedOption(form), option);
    QCOMPARE(box(form, 6)->text(), QString::fromLatin1(written));
    // Storing another field keeps the condition as shown.
    enterNumber(form, 4, u"3.6"_s);
    accept(form);
    QCOMPARE(ProgramFolder::readBytes(folder.tmp(SecStorm)),
             file({record({"S1", "G1", "2.", "3.6", "Type II", written, "1.2"})}));
}

void TestStorm::conditionOptionStores()
{
    ProgramFolder folder;
    ProgramFolder::writeBytes(folder.tmp(SecStorm), TwoRecords);
    frmStorm *form = openStorm();
    clickRow(form, 1);
    QRadioButton *three = opt(form, QStringLiteral("opt1"), 3);
    // Clicking option 3 stores "3" in column 5 of the record at once.
    QTest::mouseClick(three, Qt::LeftButton, {}, QPoint(4, 4));
    QVERIFY(three->isChecked());
    QCOMPARE(cell(form, 1, 5), QStringLiteral("3"));
    // Box 6 turns cyan like a stored field.
    QCOMPARE(color(form, 6), Colors::Cyan);
    // Tab follows the layout: storm, gage, start, rain, rain table, the
    // option (which passes the focus on) and the 2-year box.
    combo(form, 1)->setFocus(Qt::MouseFocusReason);
    // Starting from the storm combo, each Tab must land on the next of these.
    const QList<QWidget *> order{combo(form, 2), box(form, 3), box(form, 4), combo(form, 5), box(form, 7)};
    for (QWidget *next : order) {
        QTest::keyClick(focused(), Qt::Key_Tab);
        QCOMPARE(focused(), next);
    }
    // The record keeps condition 3 through the Tabs.
    QCOMPARE(rowTexts(form, 1), (QStringList{u"S1"_s, u"G1"_s, u"2."_s, u"3.5"_s, u"Type II"_s, u"3"_s, u"1.2"_s}));
    cancel(form);
}

void TestStorm::identifiersCutToTen()
{
    ProgramFolder folder;
    frmStorm *form = openStorm();
    // A 13-character identifier.
    enterId(form, 1, u"ABCDEFGHIJKLM"_s);
    // Cut to its first ten characters in the combo, in box 1 and in the combo's list.
    QCOMPARE(combo(form, 1)->currentText(), QStringLiteral("ABCDEFGHIJ"));
    QCOMPARE(box(form, 1)->text(), QStringLiteral("ABCDEFGHIJ"));
    QVERIFY(combo(form, 1)->findText(u"ABCDEFGHIJ"_s) >= 0);
    // Picking from the list works like typing.
    combo(form, 5)->setFocus(Qt::MouseFocusReason);
    // Setting the index alone stores nothing; Return then takes it as a typed name.
    combo(form, 5)->setCurrentIndex(combo(form, 5)->findText(u"Type NM65"_s));
    QTest::keyClick(combo(form, 5)->lineEdit(), Qt::Key_Return);
    // The new record has no gage, start or rain, and condition 2.
    QCOMPARE(rowTexts(form, 1), (QStringList{u"ABCDEFGHIJ"_s, u""_s, u""_s, u""_s, u"Type NM65"_s, u"2"_s, u""_s}));
    cancel(form);
}

void TestStorm::deleteQuestion()
{
    ProgramFolder folder;
    ProgramFolder::writeBytes(folder.tmp(SecStorm), TwoRecords);
    frmStorm *form = openStorm();
    DialogScript dialogs;

    // Title row with nothing selected, and the blank row, ask nothing.
    clickRow(form, 0, Qt::RightButton);
    // Row 3 is the blank row after the two records.
    clickRow(form, 3, Qt::RightButton);
    QCOMPARE(dialogs.asked().size(), 0);
    // The blank row shows blank boxes with condition 2.
    QCOMPARE(boxTexts(form), (QStringList{u""_s, u""_s, u""_s, u""_s, u""_s, u"2"_s, u""_s}));

    dialogs.answer(Dialogs::Answer::No);
    clickRow(form, 1, Qt::RightButton);
    QCOMPARE(dialogs.asked().size(), 1);
    const Dialogs::Request &q = dialogs.asked().first();
    QCOMPARE(q.text, QStringLiteral("Delete Storm Id - Rain Gage Id combination Row ?"));
    QCOMPARE(q.title, QStringLiteral("Storm Analysis"));
    QCOMPARE(q.buttons, Dialogs::Buttons::YesNo);
    // No is the default button.
    QCOMPARE(q.defaultButton, std::optional(Dialogs::Answer::No));
    QCOMPARE(q.icon, Dialogs::Icon::Question);
    // No keeps both records.
    QCOMPARE(form->gridState().GridRowCount, 2);

    // The title row asks about the selected record.
    dialogs.answer(Dialogs::Answer::Yes);
    // Row 1 is still selected from the last right click, so a right click on the title row deletes
    // it.
    clickRow(form, 0, Qt::RightButton);
    QCOMPARE(dialogs.asked().size(), 2);
    QCOMPARE(form->gridState().GridRowCount, 1);
    // S2 moves up to row 1 and is shown.
    QCOMPARE(rowTexts(form, 1), (QStringList{u"S2"_s, u""_s, u""_s, u"4."_s, u"Type IA"_s, u"3"_s, u""_s}));
    QCOMPARE(boxTexts(form), (QStringList{u"S2"_s, u""_s, u""_s, u"4."_s, u"Type IA"_s, u"3"_s, u""_s}));
    // Its condition 3 checks option 3.
    QCOMPARE(checkedOption(form), 3);

    // Deleting the last record leaves blank fields with condition 2.
    dialogs.answer(Dialogs::Answer::Yes);
    clickRow(form, 1, Qt::RightButton);
    QCOMPARE(form->gridState().GridRowCount, 0);
    // With no records the boxes are blank and the condition returns to 2.
    QCOMPARE(boxTexts(form), (QStringList{u""_s, u""_s, u""_s, u""_s, u""_s, u"2"_s, u""_s}));
    QCOMPARE(checkedOption(form), 2);
    QCOMPARE(grid(form)->rowCount(), 11);
    accept(form);
    // No records: an empty file.
    QCOMPARE(ProgramFolder::readBytes(folder.tmp(SecStorm)), QByteArray());
    QVERIFY(!dialogs.unexpected());
}

void TestStorm::deleteKeepsOneBlankRow()
{
    ProgramFolder folder;
    QList<QByteArray> lines;
    for (int i = 1; i <= 10; ++i)
        lines << record({"S" + QByteArray::number(i), "G", "", "1.", "Type I", "2", ""});
    ProgramFolder::writeBytes(folder.tmp(SecStorm), file(lines));
    frmStorm *form = openStorm();
    // Ten records plus the title row and one blank row make 12.
    QCOMPARE(grid(form)->rowCount(), 12);
    // A key found below the ninth row scrolls the grid to it.
    enterId(form, 1, u"S10"_s);
    enterId(form, 2, u"G"_s);
    // Row 10 is found and the top row shown becomes 2, so rows 2 to 11 are shown and row 10 is the
    // ninth.
    QCOMPARE(form->gridState().GridRow, 10);
    QCOMPARE(form->grid()->TopRow(), 2);

    DialogScript dialogs;
    dialogs.answer(Dialogs::Answer::Yes);
    // Right click on row 3, S3, answered Yes.
    clickRow(form, 3, Qt::RightButton);
    // Back to 11 rows: one blank row is kept after the records.
    QCOMPARE(grid(form)->rowCount(), 11);
    QCOMPARE(form->gridState().GridRowCount, 9);
    // S4 moves up to row 3 and is shown.
    QCOMPARE(rowTexts(form, 3).first(), QStringLiteral("S4"));
    QCOMPARE(box(form, 1)->text(), QStringLiteral("S4"));
    // Row 10 is now the blank row.
    QCOMPARE(rowTexts(form, 10), (QStringList{u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s}));

    // A new record after the last one adds the blank row back.
    clickRow(form, 10);
    // A new storm, stored once its rain table is given.
    enterId(form, 1, u"S11"_s);
    enterId(form, 5, u"Type II"_s);
    QCOMPARE(form->gridState().GridRowCount, 10);
    // The grid grows again to keep a blank row after the last record.
    QCOMPARE(grid(form)->rowCount(), 12);
    accept(form);
    // S3 was at index 2 of the list; S11 is written last with the default condition.
    lines.removeAt(2);
    lines << record({"S11", "", "", "", "Type II", "2", ""});
    QCOMPARE(ProgramFolder::readBytes(folder.tmp(SecStorm)), file(lines));
}

void TestStorm::help()
{
    ProgramFolder folder;
    // The help list shipped with the program replaces the one the windows read.
    QFile::copy(QStringLiteral(QV_RESOURCES_DIR "/QuorvaleHelp.lst"), HelpListFile);
    frmStorm *form = openStorm();
    // The storm window's help key is SA.
    QCOMPARE(Help_Stuff::FormHelpKey, QStringLiteral("SA"));
    auto *help = control<QPlainTextEdit>(form, u"txtHelp"_s);
    QVERIFY(!help->isVisible());
    // Label 4 belongs to the rain field, whose help names "Gage Rainfall".
    QTest::mouseClick(label(form, u"lblInput_4"_s), Qt::LeftButton);
    QVERIFY(help->isVisible());
    QVERIFY(help->toPlainText().contains(QStringLiteral("Gage Rainfall")));
    QTest::mouseClick(label(form, u"lblHeader"_s), Qt::LeftButton);
    // The header shows the section help; a second press hides it.
    QVERIFY(help->toPlainText().startsWith(QStringLiteral("          Storm Analysis ")));
    QTest::mouseClick(label(form, u"lblHeader"_s), Qt::LeftButton);
    QVERIFY(!help->isVisible());
    // Start is in hours; box 7's unit label follows DepthUnit from the unit system.
    QCOMPARE(label(form, u"lblInUnit_3"_s)->text(), QStringLiteral("hr"));
    QCOMPARE(label(form, u"lblInUnit_7"_s)->text(), DepthUnit);
    cancel(form);
}

QTEST_MAIN(TestStorm)
#include "tst_storm.moc"
