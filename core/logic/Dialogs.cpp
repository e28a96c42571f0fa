/*
 * Sends every dialog the program shows through ask. ask gives the Request to the handler from
 * setHandler when one is installed, otherwise to the real dialogs from setRealDialogs, and
 * otherwise returns a default Response, which answers Cancel with an empty name. Each helper fills
 * a Request of one kind and reads back its answer. saveFileAskingToReplace alternates saveFile and
 * askToReplace until a name is accepted or the dialog is cancelled.
 */
#include "core/logic/Dialogs.h"

#include <QFileInfo>
#include <QStringList>

namespace Dialogs {


namespace {
// Function-local statics are built on first use, so a handler can be installed before any other
// code here runs.
Handler &currentHandler()
{
    static Handler handler;
    return handler;
}
Handler &realHandler()
{
    static Handler handler;
    return handler;
}
} // namespace

Handler setHandler(Handler handler)
{
    // The previous handler is handed back so that a test can put it in place again when it ends.
    Handler old = std::move(currentHandler());
    currentHandler() = std::move(handler);
    return old;
}

void setRealDialogs(Handler handler)
{
    realHandler() = std::move(handler);
}

Response ask(const Request &request)
{
    // An installed handler comes before the real dialogs, so a test's script answers even when the
    // window library has installed its own.
    if (currentHandler())
        return currentHandler()(request);
    if (realHandler())
        return realHandler()(request);
    return {};
}

Answer message(const QString &text, Buttons buttons, Icon icon, const QString &title,
               std::optional<Answer> defaultButton)
{
    Request r;
    r.kind = Kind::Message;
    r.text = text;
    r.buttons = buttons;
    r.icon = icon;
    r.title = title;
    r.defaultButton = defaultButton;
    return ask(r).answer;
}

static QString fileDialog(Kind kind, const QString &title, const QString &filter, int filterIndex,
                          const QString &initialDir, const QString &fileName)
{
    Request r;
    r.kind = kind;
    r.title = title;
    r.filter = filter;
    r.filterIndex = filterIndex;
    r.initialDir = initialDir;
    r.fileName = fileName;
    const Response response = ask(r);
    // On Cancel the result is empty whatever name the handler returned.
    return response.answer == Answer::Cancel ? QString() : response.fileName;
}

QString openFile(const QString &title, const QString &filter, int filterIndex,
                 const QString &initialDir, const QString &fileName)
{
    return fileDialog(Kind::OpenFile, title, filter, filterIndex, initialDir, fileName);
}

QString saveFile(const QString &title, const QString &filter, int filterIndex,
                 const QString &initialDir, const QString &fileName)
{
    return fileDialog(Kind::SaveFile, title, filter, filterIndex, initialDir, fileName);
}

QString saveFileAskingToReplace(const QString &title, const QString &filter, int filterIndex,
                                const QString &initialDir, const QString &fileName)
{
    QString chosen = saveFile(title, filter, filterIndex, initialDir, fileName);
    // The question goes through the seam as every other; the real dialog is
    // told not to ask it a second time.
    while (!chosen.isEmpty() && QFileInfo::exists(chosen)) {
        // Yes keeps the existing name. An empty name (Cancel) ends the loop before this question
        // is asked.
        if (askToReplace(chosen, title))
            break;
        // After No the dialog reopens on the refused file's absolute path with no starting folder,
        // so the user begins where they were.
        chosen = saveFile(title, filter, filterIndex, QString(), QFileInfo(chosen).absoluteFilePath());
    }
    return chosen;
}

bool askToReplace(const QString &path, const QString &title)
{
    // No is the default, so Return never replaces a file.
    return message(QFileInfo(path).fileName() + QStringLiteral(" already exists.\nDo you want to replace it?"),
                   Buttons::YesNo, Icon::Exclamation, title, Answer::No)
           == Answer::Yes;
}

bool print(QPrinter *printer, const QString &title, int minPage, int maxPage, int options)
{
    Request r;
    r.kind = Kind::Print;
    r.title = title;
    r.printer = printer;
    r.minPage = minPage;
    r.maxPage = maxPage;
    r.printOptions = options;
    // Any answer but Cancel counts as a choice to print.
    return ask(r).answer != Answer::Cancel;
}

QString toQtFilter(const QString &filter)
{
    QStringList parts = filter.split(QLatin1Char('|'));
    // Trailing empty parts are dropped, so "Text|*.a|" gives the same result as "Text|*.a".
    while (!parts.isEmpty() && parts.last().isEmpty())
        parts.removeLast();
    QStringList out;
    // The description already names the pattern; Qt reads the pattern from it.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString &desc = parts.at(i);
        const QString &pattern = parts.at(i + 1);
        out << (desc.contains(QLatin1Char('(')) ? desc : desc + QStringLiteral(" (") + pattern + QLatin1Char(')'));
    }
    return out.join(QStringLiteral(";;"));
}

} // namespace Dialogs
