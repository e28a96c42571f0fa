#include "core/PrintedOutput.h"
#include "core/logic/Editglob.h"
#include "core/logic/FileNames.h"
#include "core/logic/PrintedFile.h"
#include "core/logic/SafeReplace.h"
#include "core/logic/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>

namespace PrintedOutput {

QString Print(QPrinter &printer, const std::function<bool(QPrinter &)> &paint, const QString &failed)
{
    const QString target = printer.outputFileName();
    if (printer.outputFormat() != QPrinter::PdfFormat || target.isEmpty())
        return paint(printer) ? QString() : failed;

    // Through a chain of links the printout goes to the file at its end.
    const QFileInfo place(Run_Save_Open::ResolvedPath(target));
    const bool older = place.isFile();
    // No page can be started where there is no folder.
    if (!QFileInfo(place.absolutePath()).isDir())
        return failed;
    // A printout the user made read-only is not replaced.
    if (older && !place.isWritable())
        return PrintedFile::NotWrittenOverMessage(target);
    // Painted aside first (the PDF engine writes the file it is given from
    // its start and cannot be checked before), then saved as every file is:
    // the file keeps what the user set on it, and a kill leaves it whole.
    QString reason;
    QString painting = SafeReplace::NewOwnFile(QDir::tempPath(), place.fileName(), &reason);
    if (painting.isEmpty())
        painting = SafeReplace::NewOwnFile(Editglob::TempDir, place.fileName(), &reason);
    if (painting.isEmpty())
        return failed + QStringLiteral("\nNo file could be made to print into: ") + reason
               + (older ? QStringLiteral(".\n") + PrintedFile::OlderKept() : QStringLiteral("."));
    printer.setOutputFileName(painting);
    const bool painted = paint(printer);
    printer.setOutputFileName(target);
    QString why = painted ? PrintedFile::WhyNotWhole(painting) : QString();
    std::optional<QByteArray> bytes;
    if (painted && why.isEmpty() && !(bytes = TextFile::readAllBytes(painting, &reason)))
        why = QStringLiteral("it could not be read back: ") + reason;
    QFile::remove(painting);
    if (!painted)
        return older ? failed + u'\n' + PrintedFile::OlderKept() : failed;
    if (!why.isEmpty())
        return PrintedFile::NotWrittenMessage(target, why, older);
    reason.clear();
    const SafeReplace::Outcome outcome = SafeReplace::WriteOrOffer(
        target,
        [&bytes](const QString &path, QString *error) {
            return TextFile::writeBytes(path, *bytes, TextFile::LineWriter::Atomic, error);
        },
        QStringLiteral("The printout could not be given the name ") + target + QLatin1Char('.'),
        QStringLiteral("Printer Error"), QString(), &reason);
    if (outcome == SafeReplace::Outcome::Written)
        return QString();
    // The user, told why, chose to leave the file as it was.
    if (outcome == SafeReplace::Outcome::Cancelled)
        return QString();
    // No new file could be made there, and none could be written in place.
    const QString elsewhere = SafeReplace::LastRefusal() ? QStringLiteral("\nPrint to a file in another folder.")
                                                         : QString();
    return PrintedFile::NotPlacedMessage(target, reason, older) + elsewhere;
}

} // namespace PrintedOutput
