#pragma once
// What every print to a file goes through.
#include <QString>

#include <memory>

class QPrinter;
class QTemporaryFile;

// A print to a PDF file that is there already is written beside it first and
// takes its place only once it is whole, so a print that fails (a full disk)
// leaves the older printout as it was. A print to a new file is written where
// it goes.
class PrintoutFile
{
public:
    // Made once the print dialog has named the file.
    explicit PrintoutFile(QPrinter &printer);
    ~PrintoutFile();
    PrintoutFile(const PrintoutFile &) = delete;
    PrintoutFile &operator=(const PrintoutFile &) = delete;

    // Called once the printout has ended: what to tell the user when it did
    // not reach its PDF file whole; empty when it did, or printed to no file.
    QString place();

private:
    QString target_;
    QString resolved_; // the file a print onto an existing one replaces
    std::unique_ptr<QTemporaryFile> beside_;
};
