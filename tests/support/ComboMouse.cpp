#include "ComboMouse.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>

namespace ComboMouse {

namespace {

// Which global point the pointer was last seen at by a widget: a pointer
// moved through the window system arrives when the system delivers it, later
// on a busy machine.
class PointerSeen : public QObject
{
public:
    explicit PointerSeen(QWidget *widget) : QObject(widget) { widget->installEventFilter(this); }
    QPoint last() const { return last_; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseMove)
            last_ = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
        return false;
    }

private:
    QPoint last_{-1, -1};
};

// Moves the pointer to `local` in `widget` and waits until the widget has
// seen it there.
bool MoveTo(QWidget *widget, const PointerSeen &seen, QPoint local)
{
    const QPoint global = widget->mapToGlobal(local);
    // A pointer already there would not move: it comes from beside it.
    if (QCursor::pos() == global)
        QTest::mouseMove(widget, local + QPoint(1, 0));
    QTest::mouseMove(widget, local);
    return QTest::qWaitFor([&] { return seen.last() == global; }, 10000);
}

} // namespace

bool Pick(QComboBox *combo, int entry)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.subControls = QStyle::SC_All;
    const QRect arrow = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, combo);
    const QPoint pressed = combo->mapToGlobal(arrow.center());
    QTest::mouseClick(combo, Qt::LeftButton, {}, arrow.center());
    QAbstractItemView *view = combo->view();
    // Open and ready for a click: shown by the window system and holding the
    // pointer, as a list does that the user can click in.
    QWidget *list = view->window();
    if (!QTest::qWaitFor([view, list] { return view->isVisible() && QApplication::activePopupWidget() == list; }, 10000)
        || !QTest::qWaitForWindowExposed(list, 10000))
        return false;
    QWidget *viewport = view->viewport();
    const PointerSeen seen(viewport);
    // The list takes no release close to the press that opened it until the
    // pointer has travelled away from there: first the corner of the list
    // farthest from the press, then the entry.
    const int right = viewport->width() - 2;
    const int bottom = viewport->height() - 2;
    QPoint away(1, 1);
    for (const QPoint corner : {QPoint(right, 1), QPoint(1, bottom), QPoint(right, bottom)})
        if ((viewport->mapToGlobal(corner) - pressed).manhattanLength()
            > (viewport->mapToGlobal(away) - pressed).manhattanLength())
            away = corner;
    const QPoint item = view->visualRect(combo->model()->index(entry, 0)).center();
    if (!MoveTo(viewport, seen, away) || !MoveTo(viewport, seen, item))
        return false;
    QTest::mouseClick(viewport, Qt::LeftButton, {}, item);
    return QTest::qWaitFor([view] { return !view->isVisible(); }, 10000) && combo->currentIndex() == entry;
}

} // namespace ComboMouse
