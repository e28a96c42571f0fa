/*
 * Gives each window a load and unload cycle on one long-lived object. load builds a fresh central
 * widget, has the subclass fill it and runs Form_Load; unload or an accepted close discards that
 * widget, so the next load starts over. A close asks Form_QueryUnload, or Form_UnloadUnasked after
 * a settled logout, unless unload() ordered it. A registry maps names to factories and keeps one
 * live instance per name, made on first get.
 */
#include "core/QvForm.h"
#include "core/BoxInput.h"
#include "core/SessionEnd.h"

#include "core/WindowPlace.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QHash>
#include <QScreen>
#include <QStyle>
#include <QWidget>

QvForm::QvForm(QWidget *parent) : QMainWindow(parent)
{
    // Closing only hides the window, so the object and the members Form_Load does not reset
    // survive until it opens again.
    setAttribute(Qt::WA_DeleteOnClose, false);
}

QvForm::~QvForm() = default;

void QvForm::load()
{
    if (loaded_)
        return;
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralWidget"));
    setCentralWidget(central);
    // Set before buildControls and Form_Load, so an unload called from inside them finds a loaded
    // window and clears it; the check below then stops the load.
    loaded_ = true;
    buildControls(central);
    Form_Load();
    if (!loaded_)
        return;
    BoxInput::KeepOneLine(central);
    loadFinished();
}

QString QvForm::ShortCaption() const
{
    // A caption without the separator comes back whole.
    return windowTitle().section(QStringLiteral("   Current File - "), 0, 0);
}

void QvForm::unload()
{
    if (!loaded_)
        return;
    // Tells closeEvent that code ordered this close, so nothing is asked.
    unloading_ = true;
    close();
    unloading_ = false;
    if (loaded_) { // close() does nothing on a hidden window
        Form_Unload();
        discardControls();
    }
}

void QvForm::fitTitle()
{
    adjustSize();
    // Window managers draw the caption in a bold face of about the program's
    // size, beside an icon and three buttons each about as wide as the bar is
    // high.
    QFont bold = QApplication::font();
    bold.setBold(true);
    const int bar = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    // A caption 300 px wide with a 30 px bar asks for 450 px, capped at the screen's free width
    // less one bar.
    int wanted = QFontMetrics(bold).horizontalAdvance(windowTitle()) + 5 * bar;
    if (const QScreen *s = screen())
        wanted = std::min(wanted, s->availableGeometry().width() - bar);
    if (wanted > width())
        resize(wanted, height());
}

void QvForm::discardControls()
{
    loaded_ = false;
    // deleteLater frees the old controls only once control is back in the event loop.
    if (QWidget *central = takeCentralWidget())
        central->deleteLater();
}

void QvForm::closeEvent(QCloseEvent *event)
{
    // A window that is not loaded closes without any question.
    if (!loaded_) {
        event->accept();
        return;
    }
    // After a settled logout nobody is there to answer a question.
    if (!unloading_ && !(SessionEnd::Settled() ? Form_UnloadUnasked() : Form_QueryUnload())) {
        event->ignore();
        return;
    }
    event->accept();
    Form_Unload();
    discardControls();
}

bool QvForm::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && loaded_)
        Form_Activate();
    return QMainWindow::event(event);
}

namespace Forms {

namespace {
// The tables are never destroyed: every window lives for the whole run, and
// stays reachable to the end.
QHash<QString, Factory> &factories()
{
    // Made on first use, so registrations run by static initialisers in any file find the table
    // ready.
    static auto *f = new QHash<QString, Factory>;
    return *f;
}
QHash<QString, QPointer<QvForm>> &instances()
{
    static auto *i = new QHash<QString, QPointer<QvForm>>;
    return *i;
}
} // namespace

bool registerForm(const QString &name, Factory factory)
{
    // Registering a name again replaces its factory.
    factories().insert(name, std::move(factory));
    return true;
}

bool isRegistered(const QString &name) { return factories().contains(name); }

QvForm *get(const QString &name)
{
    // operator[] adds an empty slot for a new name; a null slot, never filled or whose window was
    // deleted, makes a new window.
    QPointer<QvForm> &slot = instances()[name];
    if (!slot) {
        const auto it = factories().constFind(name);
        if (it == factories().constEnd())
            return nullptr;
        slot = (*it)();
        slot->setObjectName(name);
    }
    return slot;
}

QList<QvForm *> created()
{
    QList<QvForm *> list;
    // Empty slots, left by names asked for but not registered or by deleted windows, are skipped.
    for (const auto &p : instances())
        if (p)
            list.append(p);
    return list;
}

} // namespace Forms

namespace Globsubs {

void ShowForm(QvForm *frm, const QWidget *after)
{
    if (!frm)
        return;
    frm->load();
    // Both states are cleared so the window shows at normal size before it is placed.
    frm->setWindowState(frm->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    WindowPlace::After(frm, after);
    BringToFront(frm);
}

void BringToFront(QWidget *window)
{
    // Only minimised is cleared: a maximised window stays maximised.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

void ShowForm(const QString &name) { ShowForm(Forms::get(name)); }

} // namespace Globsubs
