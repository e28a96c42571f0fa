#pragma once
// Checks on a file that a print to a PDF file has just written. Qt's PDF
// engine reports success even when its writes failed (a full disk), so what
// reached the disk is read back.
#include <QString>

namespace PrintedFile {

// Why the PDF file at `path` does not hold a whole document, or empty: it is
// missing or empty, ends before the document's end, or lacks a part (its
// cross-reference table is not where the document says).
QString WhyNotWhole(const QString &path);

// What the user is told about a print to `path` that is not whole for `why`;
// `olderKept` when the file keeps the older printout it held.
QString NotWrittenMessage(const QString &path, const QString &why, bool olderKept = false);

// A whole printout that could not take the name `path` for `reason`.
QString NotPlacedMessage(const QString &path, const QString &reason, bool olderKept);

// The older printout `path` may not be written (read-only), so nothing was printed.
QString NotWrittenOverMessage(const QString &path);

// The line that says a file keeps the older printout it held.
QString OlderKept();

} // namespace PrintedFile
