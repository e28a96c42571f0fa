#pragma once
// The check that follows every print to a file.
#include <QString>

class QPrinter;

// What to tell the user when the print that `printer` has just ended did not
// reach its PDF file whole; empty when it did, or when it printed to no file.
QString UnwrittenPrintout(const QPrinter &printer);
