#include "core/BoxInput.h"
#include "core/logic/Fields.h"

#include <QFocusEvent>
#include <QLineEdit>

#include <algorithm>
#include <utility>

namespace BoxInput {

namespace {

const QString WatcherName = QStringLiteral("oneLineWatcher");

// Follows one box: what the user's edit brought in is what differs between
// the text before it and after it.
class OneLineWatcher : public QObject
{
public:
    explicit OneLineWatcher(QLineEdit *edit) : QObject(edit), edit_(edit), before_(edit->text())
    {
        setObjectName(WatcherName);
        // textEdited (a change by the user) comes before textChanged, which
        // every change sends; mending in the latter leaves the box's own
        // followers, the combo box among them, with the mended text last.
        connect(edit, &QLineEdit::textEdited, this, [this] { edited_ = true; });
        connect(edit, &QLineEdit::textChanged, this, &OneLineWatcher::changed);
        edit->installEventFilter(this);
        showStart();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Left for another control (not for a menu or another window, which
        // hand the box back as it was).
        if (watched == edit_ && event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                showStart();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void changed(const QString &text)
    {
        const bool edited = std::exchange(edited_, false);
        if (edited && !Globsubs::RecordCanHold(text)) {
            const qsizetype shorter = std::min(before_.size(), text.size());
            qsizetype head = 0;
            while (head < shorter && before_.at(head) == text.at(head))
                ++head;
            qsizetype tail = 0;
            while (tail < shorter - head && before_.at(before_.size() - 1 - tail) == text.at(text.size() - 1 - tail))
                ++tail;
            const QString entered = Globsubs::OneLineEntry(QStringView(text).sliced(head, text.size() - head - tail));
            const QString kept = text.first(head) + entered + text.last(tail);
            if (kept != text) {
                before_ = kept;
                edit_->setText(kept);
                edit_->setCursorPosition(int(head + entered.size()));
                return;
            }
        }
        before_ = text;
        if (!edited)
            showStart();
    }

    // A box narrower than its value shows the value's start, not its tail
    // ("2000.75" of 12000.75), unless the user is at work in it. What the
    // user types stays where it is typed.
    void showStart()
    {
        if (!edit_->hasFocus())
            edit_->setCursorPosition(0);
    }

    QLineEdit *edit_; // the parent: it outlives this
    QString before_;
    bool edited_ = false;
};

} // namespace

void KeepOneLine(QWidget *root)
{
    if (!root)
        return;
    for (QLineEdit *edit : root->findChildren<QLineEdit *>())
        if (!edit->findChild<QObject *>(WatcherName, Qt::FindDirectChildrenOnly))
            new OneLineWatcher(edit);
}

} // namespace BoxInput
