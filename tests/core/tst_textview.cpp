/*
 * Tests a read-only text viewer and the line index behind it. The data-driven cases build an Index
 * from raw bytes and check how it splits lines on CR, LF and CR runs, its longest line, and the
 * text between two positions, including clamping. The widget cases show a TextView through
 * ViewFixture and drive it with mouse, key, wheel and context-menu events. They then check the
 * selection, the clipboard, scrolling and painting. The system clipboard is shared, so tests seed
 * it before checking whether it was written.
 */
#include "core/logic/TextLines.h"
#include "core/TextView.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>

using TextLines::Index;
using TextLines::Position;
using ByteLines = QList<QByteArray>;

// Registers Position with the meta-type system so QTest::addColumn<Position> and QFETCH can hold
// it in test rows.
Q_DECLARE_METATYPE(Position)

namespace {
// Collects every line of the index, in order, as byte arrays so a whole split can be checked with
// one QCOMPARE.
ByteLines linesOf(const Index &index)
{
    ByteLines out;
    for (qsizetype n = 0; n < index.lineCount(); ++n)
        out << index.line(n).toByteArray();
    return out;
}

// A view in a shown window, in the fixed-pitch font the viewer uses.
struct ViewFixture
{
    // The font is set before the text and size so that the metrics the view lays out with are the
    // ones charWidth() and lineHeight() read back. ok stays false if the window is never exposed,
    // and each test checks it before sending events.
    explicit ViewFixture(const QByteArray &bytes, QSize size = QSize(400, 200))
    {
        QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setPointSize(10);
        view.setFont(font);
        view.setBytes(bytes);
        view.resize(size);
        view.show();
        ok = QTest::qWaitForWindowExposed(&view);
    }
    QWidget *viewport() const { return view.viewport(); }
    // The font is fixed-pitch, so every character has the advance of 'M' and column * charWidth()
    // gives an x offset.
    int charWidth() const { return view.fontMetrics().horizontalAdvance(QLatin1Char('M')); }
    int lineHeight() const { return view.fontMetrics().lineSpacing(); }
    // The viewport point at the left edge of a column, halfway down a line
    // (both counted from the top-left of what is in sight).
    QPoint at(int line, int column) const { return QPoint(4 + column * charWidth(), line * lineHeight() + lineHeight() / 2); }
    void press(QPoint p, Qt::KeyboardModifiers mods = {}) { QTest::mousePress(viewport(), Qt::LeftButton, mods, p); }
    // Builds the move event by hand with the left button in the held-buttons state, so the view
    // sees a drag rather than a hover.
    void drag(QPoint p)
    {
        QMouseEvent move(QEvent::MouseMove, p, viewport()->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport(), &move);
    }
    void release(QPoint p) { QTest::mouseRelease(viewport(), Qt::LeftButton, {}, p); }

    TextView view;
    bool ok = false;
};

// Each line is its number padded with dots to width, then CR LF, e.g. n = 3 gives "3........." (10
// bytes). count lines give count + 1 index lines, because the final line end leaves an empty last
// line.
QByteArray numberedLines(int count, int width = 10)
{
    QByteArray text;
    for (int n = 0; n < count; ++n)
        text += QByteArray::number(n).leftJustified(width, '.') + "\r\n";
    return text;
}
} // namespace

class TestTextView : public QObject
{
    Q_OBJECT
private slots:
    void lineIndex_data();
    void lineIndex();
    void selectionText_data();
    void selectionText();
    void dragSelectsAndCopies();
    void shiftClickAndShiftKeys();
    void keysAndWheelScroll();
    void dragPastEdgeScrolls();
    void selectionIsPainted();
    void contextMenu();
};

void TestTextView::lineIndex_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<ByteLines>("lines");
    QTest::addColumn<int>("longest");
    QTest::newRow("CR LF") << QByteArray("ab\r\ncde\r\n") << ByteLines{"ab", "cde", ""} << 3;
    QTest::newRow("LF") << QByteArray("ab\ncde\n") << ByteLines{"ab", "cde", ""} << 3;
    QTest::newRow("mixed") << QByteArray("ab\r\ncde\nf") << ByteLines{"ab", "cde", "f"} << 3;
    QTest::newRow("no final line end") << QByteArray("ab\r\ncdefg") << ByteLines{"ab", "cdefg"} << 5;
    // An empty input still has one empty line, and the longest line is 0.
    QTest::newRow("empty file") << QByteArray() << ByteLines{""} << 0;
    QTest::newRow("blank lines") << QByteArray("\r\n\n\r\n") << ByteLines{"", "", "", ""} << 0;
    QTest::newRow("Latin-1 bytes") << QByteArray("caf\xe9\r\n\xb5\xff\x80\n") << ByteLines{"caf\xe9", "\xb5\xff\x80", ""} << 4;
    QTest::newRow("lone CR ends a line") << QByteArray("a\rb\nc\r") << ByteLines{"a", "b", "c", ""} << 1;
    // Any run of CRs followed by an LF counts as a single line end: "cd\r\r\r\n" yields just "cd".
    QTest::newRow("CRs before an LF are one line end")
        << QByteArray("ab\r\r\ncd\r\r\r\ne") << ByteLines{"ab", "cd", "e"} << 2;
    // Trailing CRs with no LF each end a line: "a\r\r\rb\r\r" yields a, "", "", b, "", "".
    QTest::newRow("CRs without an LF each end a line") << QByteArray("a\r\r\rb\r\r") << ByteLines{"a", "", "", "b", "", ""} << 1;
    QTest::newRow("long lines, one kind of line end each")
        << QByteArray(300, 'x') + "\r" + QByteArray(700, 'y') + "\r\r\n" + QByteArray(1500, 'z') + "\n"
        << ByteLines{QByteArray(300, 'x'), QByteArray(700, 'y'), QByteArray(1500, 'z'), ""} << 1500;
    QTest::newRow("form feeds are characters") << QByteArray("a\f\r\n\fb") << ByteLines{"a\f", "\fb"} << 2;
    // The explicit length 5 keeps the NUL byte, which the plain const char* constructor would stop
    // at.
    QTest::newRow("NUL bytes") << QByteArray("a\0b\nc", 5) << ByteLines{QByteArray("a\0b", 3), "c"} << 3;
}

void TestTextView::lineIndex()
{
    QFETCH(QByteArray, bytes);
    QFETCH(ByteLines, lines);
    QFETCH(int, longest);
    const Index index(bytes);
    QCOMPARE(linesOf(index), lines);
    QCOMPARE(index.longestLine(), qsizetype(longest));
    // The index keeps the original bytes unchanged, line ends included.
    QCOMPARE(index.bytes(), bytes);
    QCOMPARE(index.lineStart(0), qsizetype(0));
    // The whole text is the lines joined by LF, every byte one character.
    QCOMPARE(index.plainText(), QString::fromLatin1(lines.join('\n')));
    // end() is the last line at its full length, e.g. "ab\r\ncdefg" gives {1, 5}.
    QCOMPARE(index.end(), (Position{index.lineCount() - 1, lines.last().size()}));
}

void TestTextView::selectionText_data()
{
    QTest::addColumn<Position>("from");
    QTest::addColumn<Position>("to");
    QTest::addColumn<QString>("text");
    QTest::newRow("nothing") << Position{1, 2} << Position{1, 2} << "";
    QTest::newRow("inside a line") << Position{1, 1} << Position{1, 4} << "eco";
    QTest::newRow("either order") << Position{1, 4} << Position{1, 1} << "eco";
    QTest::newRow("across lines") << Position{0, 3} << Position{1, 2} << "st\nse";
    QTest::newRow("up to a line end") << Position{0, 2} << Position{1, 0} << "rst\n";
    QTest::newRow("over a blank line") << Position{1, 4} << Position{3, 2} << "nd\n\nla";
    QTest::newRow("form feed and Latin-1 kept") << Position{3, 0} << Position{4, 3} << QString::fromLatin1("last\f\n\xe9t\xe9");
    QTest::newRow("backwards across lines") << Position{4, 1} << Position{2, 0} << QString::fromLatin1("\nlast\f\n\xe9");
    QTest::newRow("past the ends clamps") << Position{0, 99} << Position{99, 99} << QString::fromLatin1("\nsecond\n\nlast\f\n\xe9t\xe9");
    QTest::newRow("before the start clamps") << Position{-3, -1} << Position{0, 5} << "first";
}

void TestTextView::selectionText()
{
    QFETCH(Position, from);
    QFETCH(Position, to);
    QFETCH(QString, text);
    // The lines are "first", "second", "", "last\f" and "\xe9t\xe9". Line ends come back as LF,
    // and form feed and Latin-1 bytes stay as characters.
    const Index index(QByteArray("first\r\nsecond\r\n\r\nlast\f\r\n\xe9t\xe9"));
    QCOMPARE(index.text(from, to), text);
}

void TestTextView::dragSelectsAndCopies()
{
    ViewFixture f("first line\r\nsecond line\r\nthird \xe9\r\n");
    QVERIFY(f.ok);
    QVERIFY(f.view.isReadOnly());
    // Seeds the clipboard so the next check can tell that Ctrl+C with no selection wrote nothing.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    // Nothing selected: Ctrl+C leaves the clipboard alone.
    QTest::keyClick(&f.view, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));

    f.press(f.at(0, 6));
    f.drag(f.at(1, 3));
    f.drag(f.at(2, 7));
    f.release(f.at(2, 7));
    QCOMPARE(f.view.selectedText(), QStringLiteral("line\nsecond line\nthird \xe9"));
    QTest::keyClick(&f.view, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("line\nsecond line\nthird \xe9"));

    // A drag back above its start selects backwards; a click clears it.
    f.press(f.at(1, 6));
    f.drag(f.at(0, 0));
    QCOMPARE(f.view.selectedText(), QStringLiteral("first line\nsecond"));
    f.release(f.at(0, 0));
    f.press(f.at(1, 2));
    f.release(f.at(1, 2));
    QVERIFY(!f.view.hasSelection());

    // Select-all runs to the empty line after the final CR LF, so the text ends with "\n".
    QTest::keyClick(&f.view, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(f.view.selectedText(), QStringLiteral("first line\nsecond line\nthird \xe9\n"));
    QTest::keyClick(&f.view, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), f.view.toPlainText());
}

void TestTextView::shiftClickAndShiftKeys()
{
    ViewFixture f("alpha\r\nbeta\r\ngamma\r\ndelta");
    QVERIFY(f.ok);
    // The plain click sets the anchor at (0, 2). The shift-click then extends from it to (1, 3)
    // without moving it.
    f.press(f.at(0, 2));
    f.release(f.at(0, 2));
    f.press(f.at(1, 3), Qt::ShiftModifier);
    QCOMPARE(f.view.selectedText(), QStringLiteral("pha\nbet"));
    // Shift with the keys moves the free end; the anchor stays at the click.
    QTest::keyClick(&f.view, Qt::Key_Right, Qt::ShiftModifier);
    // The first Right reaches the end of "beta". The second crosses the line end to (2, 0).
    QTest::keyClick(&f.view, Qt::Key_Right, Qt::ShiftModifier); // over the line end
    QCOMPARE(f.view.selectedText(), QStringLiteral("pha\nbeta\n"));
    QTest::keyClick(&f.view, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&f.view, Qt::Key_End, Qt::ShiftModifier);
    QCOMPARE(f.view.selectedText(), QStringLiteral("pha\nbeta\ngamma\ndelta"));
    QTest::keyClick(&f.view, Qt::Key_Home, Qt::ShiftModifier);
    QCOMPARE(f.view.selectedText(), QStringLiteral("pha\nbeta\ngamma\n"));
    // Two Ups from (3, 0) reach (1, 0). Left then crosses the line end to (0, 5), leaving "pha".
    QTest::keyClick(&f.view, Qt::Key_Up, Qt::ShiftModifier);
    QTest::keyClick(&f.view, Qt::Key_Up, Qt::ShiftModifier);
    QTest::keyClick(&f.view, Qt::Key_Left, Qt::ShiftModifier); // back over the line end
    QCOMPARE(f.view.selectedText(), QStringLiteral("pha"));
    QTest::keyClick(&f.view, Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(f.view.selectedText(), QStringLiteral("ph"));
    // Ctrl+Shift+Home puts the cursor at (0, 0), before the anchor, so the selection is "al".
    QTest::keyClick(&f.view, Qt::Key_Home, Qt::ShiftModifier | Qt::ControlModifier);
    QCOMPARE(f.view.selectedText(), QStringLiteral("al"));
    QTest::keyClick(&f.view, Qt::Key_End, Qt::ShiftModifier | Qt::ControlModifier);
    QCOMPARE(f.view.selectedText(), QStringLiteral("pha\nbeta\ngamma\ndelta"));
    // Up past the first line stops at the start; down past the last at the end.
    QTest::keyClick(&f.view, Qt::Key_PageUp, Qt::ShiftModifier);
    QCOMPARE(f.view.selectedText(), QStringLiteral("al"));
    QTest::keyClick(&f.view, Qt::Key_PageDown, Qt::ShiftModifier);
    QCOMPARE(f.view.selectedText(), QStringLiteral("pha\nbeta\ngamma\ndelta"));
}

void TestTextView::keysAndWheelScroll()
{
    // 200 numbered lines plus a 300-character line, each ending in CR LF, give 202 index lines (0
    // to 201).
    QByteArray text = numberedLines(200);
    text += QByteArray(300, 'x') + "\r\n";
    ViewFixture f(text);
    QVERIFY(f.ok);
    TextView &v = f.view;
    // Counts only whole lines that fit in the viewport.
    const int page = f.viewport()->height() / f.lineHeight();
    QVERIFY(page > 2);
    QCOMPARE(v.firstVisibleLine(), 0);
    // With nothing selected, Down scrolls the view by one line.
    QTest::keyClick(&v, Qt::Key_Down);
    QCOMPARE(v.firstVisibleLine(), 1);
    QTest::keyClick(&v, Qt::Key_PageDown);
    QCOMPARE(v.firstVisibleLine(), 1 + page);
    QTest::keyClick(&v, Qt::Key_PageUp);
    QTest::keyClick(&v, Qt::Key_Up);
    QCOMPARE(v.firstVisibleLine(), 0);
    QTest::keyClick(&v, Qt::Key_End, Qt::ControlModifier);
    // The last line (empty, after the final line end) is the bottom one in sight.
    QCOMPARE(v.firstVisibleLine(), 202 - page);
    QCOMPARE(v.positionAt(f.at(page - 1, 0)), (Position{201, 0}));
    QTest::keyClick(&v, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(v.firstVisibleLine(), 0);

    // The width comes from the longest line.
    QScrollBar *h = v.horizontalScrollBar();
    // The longest line is 300 characters. A bound of 290 leaves slack for margins.
    QVERIFY(h->maximum() > 290 * f.charWidth() - f.viewport()->width());
    // Right scrolls by one character width, so the left edge of column 0 on screen now maps to
    // column 1 of the text.
    QTest::keyClick(&v, Qt::Key_Right);
    QCOMPARE(h->value(), f.charWidth());
    QCOMPARE(v.positionAt(f.at(0, 0)), (Position{0, 1}));
    QTest::keyClick(&v, Qt::Key_Left);
    QCOMPARE(h->value(), 0);
    // A larger font widens the text.
    const int narrow = h->maximum();
    QFont big = v.font();
    big.setPointSize(20);
    v.setFont(big);
    QVERIFY(h->maximum() > narrow);

    const QPoint p = f.at(1, 1);
    // An angle delta of -120 is one wheel notch downwards, which is expected to scroll
    // QApplication::wheelScrollLines() lines.
    QWheelEvent wheel(p, f.viewport()->mapToGlobal(p), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(f.viewport(), &wheel);
    QCOMPARE(v.firstVisibleLine(), QApplication::wheelScrollLines());

    // A new text starts again from the top with nothing selected.
    QTest::keyClick(&v, Qt::Key_A, Qt::ControlModifier);
    v.setBytes("short");
    QCOMPARE(v.firstVisibleLine(), 0);
    QVERIFY(!v.hasSelection());
    // "short" fits in the viewport, so there is nothing to scroll vertically.
    QCOMPARE(v.verticalScrollBar()->maximum(), 0);
}

void TestTextView::dragPastEdgeScrolls()
{
    ViewFixture f(numberedLines(100));
    QVERIFY(f.ok);
    const int page = f.viewport()->height() / f.lineHeight();
    f.press(f.at(0, 2));
    // A point 5 pixels below the viewport, so each move lies past the bottom edge.
    const QPoint below(f.at(0, 3).x(), f.viewport()->height() + 5);
    // Each move past the edge scrolls, so five moves are expected to scroll at least five lines.
    for (int i = 0; i < 5; ++i)
        f.drag(below);
    f.release(below);
    QVERIFY(f.view.firstVisibleLine() >= 5);
    const Position end = f.view.selectionCursor();
    QVERIFY(end.line >= page + 4);
    QVERIFY(end.line < f.view.firstVisibleLine() + page);
    // The press was at column 2 of "0.........", so the selection starts with its remaining 8
    // dots.
    QVERIFY(f.view.selectedText().startsWith(QStringLiteral("........\n1.........\n")));
}

void TestTextView::selectionIsPainted()
{
    ViewFixture f("abcdefgh\r\nijkl\r\n");
    QVERIFY(f.ok);
    // Columns 2 up to 5. The test expects column 5 to be unhighlighted, so the end is exclusive.
    f.view.setSelection({0, 2}, {0, 5});
    const QImage image = f.viewport()->grab().toImage();
    const QColor highlight = f.view.palette().color(QPalette::Highlight);
    const QColor base = f.view.palette().color(QPalette::Base);
    // Samples one pixel inside the left edge of a cell, on the top pixel row of its line.
    const auto cell = [&](int line, int column) { return image.pixelColor(f.at(line, column).x() + 1, line * f.lineHeight()); };
    QCOMPARE(cell(0, 1), base);
    QCOMPARE(cell(0, 2), highlight);
    QCOMPARE(cell(0, 4), highlight);
    QCOMPARE(cell(0, 5), base);
    QCOMPARE(cell(1, 0), base);
}

void TestTextView::contextMenu()
{
    ViewFixture f("one\r\ntwo");
    QVERIFY(f.ok);
    // Sends a mouse-reason context menu event, then looks for a QMenu child of the view. The test
    // relies on the menu still existing after sendEvent returns, and yields no actions if none is
    // found.
    const auto openMenu = [&] {
        QContextMenuEvent event(QContextMenuEvent::Mouse, f.at(0, 1), f.viewport()->mapToGlobal(f.at(0, 1)));
        QApplication::sendEvent(f.viewport(), &event);
        QMenu *menu = f.view.findChild<QMenu *>();
        return menu ? menu->actions() : QList<QAction *>();
    };
    QList<QAction *> actions = openMenu();
    // Action 0 copies the selection and action 1 selects all.
    QCOMPARE(actions.size(), 2);
    QVERIFY(!actions.at(0)->isEnabled()); // nothing to copy yet
    actions.at(1)->trigger();
    QCOMPARE(f.view.selectedText(), QStringLiteral("one\ntwo"));
    // Waits until the closed menu is gone, so the next openMenu cannot find the old menu instead
    // of the new one.
    f.view.findChild<QMenu *>()->close();
    QTRY_VERIFY(!f.view.findChild<QMenu *>());

    (*QGuiApplication::clipboard()).setText(QString());
    actions = openMenu();
    QVERIFY(actions.at(0)->isEnabled());
    actions.at(0)->trigger();
    QCOMPARE((*QGuiApplication::clipboard()).text(), QStringLiteral("one\ntwo"));
}

// Supplies main, which creates the application object the widgets need and runs each private slot
// as a test. The data functions feed the rows of their matching slots.
QTEST_MAIN(TestTextView)
#include "tst_textview.moc"
