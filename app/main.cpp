#include "core/QvForm.h"
#include "core/frmMain.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvale"));
    frmMain *main = frmMain::instance();
    main->load();
    // Start-up leaves the window closed when another editor works in this
    // folder; it has told the user so.
    if (!main->isLoaded())
        return 1;
    Globsubs::ShowForm(main);
    return QApplication::exec();
}
