#include "core/PrintedOutput.h"
#include "core/logic/PrintedFile.h"

#include <QPrinter>

QString UnwrittenPrintout(const QPrinter &printer)
{
    if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty())
        return QString();
    const QString why = PrintedFile::WhyNotWhole(printer.outputFileName());
    return why.isEmpty() ? QString() : PrintedFile::NotWrittenMessage(printer.outputFileName(), why);
}
