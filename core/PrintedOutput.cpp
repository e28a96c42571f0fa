#include "core/PrintedOutput.h"
#include "core/logic/PrintedFile.h"

#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>

PrintoutFile::PrintoutFile(QPrinter &printer)
{
    if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty())
        return;
    target_ = printer.outputFileName();
    if (!QFileInfo(target_).isFile())
        return;
    // Through a link the printout replaces the file the link reaches, not the link.
    resolved_ = QFileInfo(target_).canonicalFilePath();
    const QFileInfo target(resolved_);
    auto beside = std::make_unique<QTemporaryFile>(target.absolutePath() + QStringLiteral("/.") + target.fileName()
                                                   + QStringLiteral(".XXXXXX"));
    // A folder that takes no new file: the print goes where it was sent.
    if (!beside->open())
        return;
    // Named before it is closed: the PDF engine opens it by its name.
    const QString name = beside->fileName();
    beside->close();
    QFile::setPermissions(name, target.permissions());
    printer.setOutputFileName(name);
    beside_ = std::move(beside);
}

// A printout left beside the file, not whole, goes with this.
PrintoutFile::~PrintoutFile() = default;

QString PrintoutFile::place()
{
    if (target_.isEmpty())
        return QString();
    const QString written = beside_ ? beside_->fileName() : target_;
    QString why = PrintedFile::WhyNotWhole(written);
    if (why.isEmpty() && beside_) {
        if (std::rename(QFile::encodeName(written).constData(), QFile::encodeName(resolved_).constData()) == 0)
            beside_->setAutoRemove(false); // it is the printout now
        else
            why = QStringLiteral("it could not take the place of the older printout: ") + qt_error_string(errno);
    }
    return why.isEmpty() ? QString() : PrintedFile::NotWrittenMessage(target_, why);
}
