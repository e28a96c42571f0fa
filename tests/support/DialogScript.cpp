/*
 * Installs itself as the dialog handler on construction and puts back the previous handler on
 * destruction, so scripts must end in the reverse order they began. Each request is recorded and
 * then answered by the oldest queued responder. Every builder method queues its responder through
 * respond. With nothing queued, the request fails the test and is answered Cancel.
 */
#include "DialogScript.h"

#include <QPrinter>
#include <QTest>

DialogScript::DialogScript()
{
    previous_ = Dialogs::setHandler([this](const Dialogs::Request &r) { return handle(r); });
}

DialogScript::~DialogScript()
{
    Dialogs::setHandler(previous_);
}

Dialogs::Response DialogScript::handle(const Dialogs::Request &r)
{
    // Only the printer and paint pointers are dropped from the record; the responder below still
    // gets them through the original request.
    Dialogs::Request copy = r;
    copy.printer = nullptr;
    copy.paint = nullptr;
    asked_.append(copy);
    if (queue_.isEmpty()) {
        unexpected_ = true;
        QTest::qFail(qPrintable(QStringLiteral("unexpected dialog: \"%1\" (%2)").arg(r.text, r.title)),
                     __FILE__, __LINE__);
        return {Dialogs::Answer::Cancel, {}};
    }
    // takeFirst answers dialogs in queue order: queuing answer(Yes) then answer(No) gives the
    // first dialog Yes and the second No.
    return queue_.takeFirst()(r);
}

DialogScript &DialogScript::answer(Dialogs::Answer a)
{
    return respond([a](const Dialogs::Request &) { return Dialogs::Response{a, {}}; });
}

DialogScript &DialogScript::answers(const QString &names)
{
    // Empty items are skipped and the comparison is case sensitive, so "yes,,No" queues Yes then
    // Cancel.
    for (const QString &a : names.split(QLatin1Char(','), Qt::SkipEmptyParts))
        answer(a == QLatin1String("yes") ? Dialogs::Answer::Yes
               : a == QLatin1String("no") ? Dialogs::Answer::No
               : a == QLatin1String("ok") ? Dialogs::Answer::OK
                                           : Dialogs::Answer::Cancel);
    return *this;
}

DialogScript &DialogScript::chooseFile(const QString &path)
{
    return respond([path](const Dialogs::Request &) { return Dialogs::Response{Dialogs::Answer::OK, path}; });
}

DialogScript &DialogScript::cancelFile()
{
    return answer(Dialogs::Answer::Cancel);
}

DialogScript &DialogScript::print(std::function<void(QPrinter *)> setup, bool accept)
{
    return respond([setup, accept](const Dialogs::Request &r) {
        if (r.printer && setup)
            setup(r.printer);
        // Painting happens only for an accepted preview that carries both pointers; a plain print
        // dialog just gets the printer setup.
        if (accept && r.kind == Dialogs::Kind::PrintPreview && r.paint && r.printer)
            r.paint(r.printer);
        return Dialogs::Response{accept ? Dialogs::Answer::OK : Dialogs::Answer::Cancel, {}};
    });
}

DialogScript &DialogScript::printToPdf(const QString &path, bool accept)
{
    return print(
        [path](QPrinter *p) {
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(path);
        },
        accept);
}

DialogScript &DialogScript::respond(std::function<Dialogs::Response(const Dialogs::Request &)> responder)
{
    queue_.append(std::move(responder));
    return *this;
}

QStringList DialogScript::messages() const
{
    QStringList texts;
    for (const auto &r : asked_)
        if (r.kind == Dialogs::Kind::Message)
            texts << r.text;
    return texts;
}

void DialogScript::clear()
{
    // The handler stays installed; only the script, the record and the failure flag are reset.
    queue_.clear();
    asked_.clear();
    unexpected_ = false;
}
