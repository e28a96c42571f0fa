#pragma once
// What every print goes through.
#include <QString>

#include <functional>

class QPrinter;

namespace PrintedOutput {

// Prints through `paint`, which draws the printout on the printer it is
// handed and returns false when the printer failed. A print to a PDF file is
// written beside the file and takes its name only once it reads back whole, so
// a print that fails (a full disk) leaves no file under a new name and the
// older printout under a name in use as it was; where no file can be made
// beside an older printout, nothing is printed over it. Returns what to tell
// the user: empty when the printout was made, `failed` when the printer
// failed, else why the PDF file does not hold it.
QString Print(QPrinter &printer, const std::function<bool(QPrinter &)> &paint, const QString &failed);

} // namespace PrintedOutput
