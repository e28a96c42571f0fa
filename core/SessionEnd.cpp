#include "core/SessionEnd.h"

#include "core/FileMenu.h"
#include "core/logic/Editglob.h"

#include <QApplication>
#include <QEvent>
#include <QSessionManager>

namespace SessionEnd {

namespace {

// A logout cancelled by another program leaves the editor running: once the
// user types or clicks in it again, closing it asks as ever.
class UserActs : public QObject
{
public:
    static void watch()
    {
        static UserActs *watcher = nullptr;
        if (!watcher) {
            watcher = new UserActs;
            qApp->installEventFilter(watcher);
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            Editglob::Program.SessionEndSettled = false;
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

class QtManager : public Manager
{
public:
    explicit QtManager(QSessionManager &manager) : manager_(manager) {}
    bool allowsInteraction() override { return manager_.allowsInteraction(); }
    void cancel() override { manager_.cancel(); }

private:
    QSessionManager &manager_;
};

} // namespace

void CommitData(Manager &manager)
{
    Editglob::Program.SessionEndSettled = false;
    if (manager.allowsInteraction() && !FileMenu::ConfirmEnd()) {
        manager.cancel();
        return;
    }
    UserActs::watch();
    Editglob::Program.SessionEndSettled = true;
}

bool Settled() { return Editglob::Program.SessionEndSettled; }

void Connect()
{
    static bool connected = false;
    if (connected || !qApp)
        return;
    connected = true;
    // Qt 6 closes no window on its own here: the questions are the editor's.
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, qApp, [](QSessionManager &session) {
        QtManager manager(session);
        CommitData(manager);
    });
}

} // namespace SessionEnd
