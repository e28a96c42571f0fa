/*
 * Shows the program's dialogs with Qt's own. showReal reads a Request's kind and runs a message
 * box, an open or save file dialog, a print dialog or a print preview, then returns the answer
 * and, for files, the chosen name. messageBox maps the request's buttons and icon to Qt's, makes
 * boxes without a Cancel-like button impossible to dismiss, and moves lines the screen cannot hold
 * into the details. answerOf reads the answer back from the box. realDialogsInstalled hands
 * showReal to setRealDialogs during static initialisation.
 */
#include "core/RealDialogs.h"

#include "core/WindowPlace.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QFileDialog>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>

#include <algorithm>

// The real dialogs behind the seam: installed when the window library loads.
namespace Dialogs {

namespace {

QMessageBox::StandardButtons toStandard(Buttons b)
{
    switch (b) {
    case Buttons::OK: return QMessageBox::Ok;
    case Buttons::OKCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Buttons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    case Buttons::AbortRetryIgnore: return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    }
    // Reached only for a value outside the listed cases.
    return QMessageBox::Ok;
}

QMessageBox::Icon toIcon(Icon i)
{
    switch (i) {
    case Icon::None: return QMessageBox::NoIcon;
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Information: return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

// A question without Cancel must be answered: Qt would take Escape and the
// close box as its No (or Abort) button.
bool dismissable(Buttons b)
{
    // A YesNo box, for example, gets false: Escape and the close box do nothing, and only Yes or
    // No close it.
    return b == Buttons::OK || b == Buttons::OKCancel || b == Buttons::YesNoCancel || b == Buttons::RetryCancel;
}

class MessageBox : public QMessageBox
{
public:
    MessageBox(Icon icon, const QString &title, const QString &text, StandardButtons buttons, QWidget *parent,
               bool mayDismiss)
        : QMessageBox(icon, title, text, buttons, parent), mayDismiss_(mayDismiss)
    {
        // Without the close button the title bar offers no way out; CustomizeWindowHint makes the
        // hints given here the ones used.
        if (!mayDismiss_)
            setWindowFlags((windowFlags() & ~Qt::WindowCloseButtonHint) | Qt::CustomizeWindowHint);
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // Escape is swallowed so that it cannot choose a button.
        if (!mayDismiss_ && event->matches(QKeySequence::Cancel)) {
            event->accept();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent *event) override
    {
        // A close that no button caused, as from the window manager, is refused; after a click the
        // box closes through here with clickedButton set.
        if (!mayDismiss_ && !clickedButton()) {
            event->ignore();
            return;
        }
        QMessageBox::closeEvent(event);
    }

private:
    bool mayDismiss_;
};

QMessageBox::StandardButton toStandard(Answer a)
{
    switch (a) {
    case Answer::OK: return QMessageBox::Ok;
    case Answer::Yes: return QMessageBox::Yes;
    case Answer::No: return QMessageBox::No;
    case Answer::Retry: return QMessageBox::Retry;
    case Answer::Abort: return QMessageBox::Abort;
    case Answer::Ignore: return QMessageBox::Ignore;
    case Answer::Cancel: return QMessageBox::Cancel;
    }
    return QMessageBox::NoButton;
}

Answer fromStandard(int b)
{
    switch (b) {
    case QMessageBox::Ok: return Answer::OK;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Retry: return Answer::Retry;
    case QMessageBox::Abort: return Answer::Abort;
    case QMessageBox::Ignore: return Answer::Ignore;
    // Cancel also stands for NoButton and any button not listed.
    default: return Answer::Cancel;
    }
}

// A text taller than the screen would push the box's buttons below it: the
// lines that do not fit go to the details, which scroll. The room left is for
// the title bar, the margins, the buttons and the details once shown.
void fitToScreen(QMessageBox &box, const QString &text, const QScreen *screen)
{
    if (!screen)
        return;
    const QFontMetrics metrics(box.font());
    // At least 1, so the division below never divides by zero.
    const int lineHeight = std::max(1, metrics.lineSpacing());
    const int room = screen->availableGeometry().height() - 300;
    // A 1080 px high screen with 16 px lines leaves 780 px, so 48 lines; however small the screen,
    // 3 lines stay.
    const int linesShown = std::max(3, room / lineHeight);
    // A line wider than the box is wrapped over several.
    const int wrapWidth = std::max(200, std::min(400, screen->availableGeometry().width() / 3));
    const QStringList lines = text.split(QLatin1Char('\n'));
    QList<int> heights;
    int total = 0;
    for (const QString &line : lines)
        total += heights.emplace_back(1 + metrics.horizontalAdvance(line) / wrapWidth);
    if (total <= linesShown)
        return;
    // The last line of the box says where the others are.
    int used = 0;
    qsizetype kept = 0;
    // Lines are kept while they fit in one row fewer than shown, keeping the last row for the
    // note; since the total exceeds the rows shown, the loop stops before the end of the list.
    while (used + heights.at(kept) <= linesShown - 1)
        used += heights.at(kept++);
    // The first line is always kept, even when it alone is taller than the room.
    kept = std::max<qsizetype>(kept, 1);
    const QStringList cut = lines.mid(kept);
    box.setText(lines.first(kept).join(QLatin1Char('\n'))
                + QStringLiteral("\n(%1 more lines under Show Details)").arg(cut.size()));
    box.setDetailedText(cut.join(QLatin1Char('\n')));
}

QString filterAt(const QString &qtFilter, int index)
{
    const QStringList parts = qtFilter.split(QStringLiteral(";;"));
    // The index counts from 1; 0 or one past the filters gives an empty selection.
    if (index >= 1 && index <= parts.size())
        return parts.at(index - 1);
    return QString();
}

Response showReal(const Request &r)
{
    const QString title = r.title.isEmpty() ? QString::fromLatin1(AppTitle) : r.title;
    // Without a parent the dialog belongs to the active window.
    QWidget *parent = r.parent ? r.parent : QApplication::activeWindow();
    switch (r.kind) {
    case Kind::Message: {
        const std::unique_ptr<QMessageBox> box = messageBox(r, parent);
        box->exec();
        return {answerOf(*box), {}};
    }
    case Kind::OpenFile:
    case Kind::SaveFile: {
        const QString qtFilter = toQtFilter(r.filter);
        QString selected = filterAt(qtFilter, r.filterIndex);
        QString start = r.initialDir;
        if (!r.fileName.isEmpty())
            start = r.initialDir.isEmpty() ? r.fileName : r.initialDir + r.fileName;
        const QString name = r.kind == Kind::OpenFile
            ? QFileDialog::getOpenFileName(parent, r.title, start, qtFilter, &selected)
            : QFileDialog::getSaveFileName(parent, r.title, start, qtFilter, &selected,
                                           QFileDialog::DontConfirmOverwrite);
        // An empty name means the user cancelled.
        if (name.isEmpty())
            return {Answer::Cancel, {}};
        return {Answer::OK, name};
    }
    case Kind::Print: {
        // Without a printer the dialog could only print to nowhere.
        if (!(r.printOptions & PrintToFile) && QPrinterInfo::availablePrinterNames().isEmpty()) {
            QMessageBox box(QMessageBox::Warning, QApplication::applicationName(),
                            QStringLiteral("No printer is installed, so nothing can be printed."), QMessageBox::Ok,
                            parent);
            box.exec();
            return {Answer::Cancel, {}};
        }
        QPrintDialog dialog(r.printer, parent);
        if (!r.title.isEmpty())
            dialog.setWindowTitle(r.title);
        // A page range is offered only when the request gives a positive last page.
        if (r.maxPage > 0)
            dialog.setMinMax(r.minPage, r.maxPage);
        dialog.setOption(QAbstractPrintDialog::PrintSelection, r.printOptions & PrintSelection);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, r.printOptions & PrintPageRange);
        dialog.setOption(QAbstractPrintDialog::PrintToFile, r.printOptions & PrintToFile);
        return {dialog.exec() == QDialog::Accepted ? Answer::OK : Answer::Cancel, {}};
    }
    case Kind::PrintPreview: {
        QPrintPreviewDialog dialog(r.printer, parent);
        if (!r.title.isEmpty())
            dialog.setWindowTitle(r.title);
        // Like the program's windows, not centred over the plot.
        WindowPlace::AtTopLeft(&dialog);
        const auto paint = r.paint;
        // Each time the preview asks, the request's paint draws it; an empty paint leaves the
        // pages blank.
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                         [paint](QPrinter *p) { if (paint) paint(p); });
        return {dialog.exec() == QDialog::Accepted ? Answer::OK : Answer::Cancel, {}};
    }
    }
    return {};
}

} // namespace

std::unique_ptr<QMessageBox> messageBox(const Request &request, QWidget *parent)
{
    const QString title = request.title.isEmpty() ? QString::fromLatin1(AppTitle) : request.title;
    auto box = std::make_unique<MessageBox>(toIcon(request.icon), title, request.text, toStandard(request.buttons),
                                            parent, dismissable(request.buttons));
    if (request.defaultButton)
        box->setDefaultButton(toStandard(*request.defaultButton));
    // The parent's screen sets the room, else the primary screen.
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    fitToScreen(*box, request.text, screen);
    return box;
}

Answer answerOf(const QMessageBox &box)
{
    QAbstractButton *clicked = box.clickedButton();
    // A box closed without a button, by Escape or the close box where allowed, reads as Cancel.
    return clicked ? fromStandard(box.standardButton(clicked)) : Answer::Cancel;
}

// The comma expression installs showReal while statics are initialised and yields true for the
// constant.
const bool realDialogsInstalled = (setRealDialogs(showReal), true);

} // namespace Dialogs
