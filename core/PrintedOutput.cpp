#include "core/PrintedOutput.h"
#include "core/logic/PrintedFile.h"

#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PrintedOutput {

namespace {

// Makes a new empty file beside `target` (hidden, named after it), with the
// permissions of `older` when there is one and of a new file otherwise.
// Returns its name, or empty with `reason` set.
QString makeBeside(const QFileInfo &target, const QFileInfo *older, QString &reason)
{
    const QString stem = target.absolutePath() + QStringLiteral("/.") + target.fileName() + u'.';
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString name = stem;
        for (int i = 0; i < 6; ++i)
            name += QLatin1Char(Letters[QRandomGenerator::global()->bounded(int(sizeof Letters - 1))]);
        const QByteArray path = QFile::encodeName(name);
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            reason = qt_error_string(errno);
            return QString();
        }
        struct stat st;
        if (older && ::stat(QFile::encodeName(older->absoluteFilePath()).constData(), &st) == 0)
            ::fchmod(fd, st.st_mode & 07777);
        ::close(fd);
        return name;
    }
    reason = qt_error_string(EEXIST);
    return QString();
}

} // namespace

QString Print(QPrinter &printer, const std::function<bool(QPrinter &)> &paint, const QString &failed)
{
    const QString target = printer.outputFileName();
    if (printer.outputFormat() != QPrinter::PdfFormat || target.isEmpty())
        return paint(printer) ? QString() : failed;

    // Through a link the printout replaces the file the link reaches, not the link.
    const QFileInfo named(target);
    const bool older = named.isFile();
    const bool there = named.exists() || named.isSymLink();
    const QFileInfo place(older            ? named.canonicalFilePath()
                          : named.isSymLink() ? named.symLinkTarget()
                                              : named.absoluteFilePath());
    // A printout the user made read-only is not replaced by a rename beside it.
    if (older && !place.isWritable())
        return PrintedFile::NotWrittenOverMessage(target);
    QString reason;
    const QString beside = makeBeside(place, older ? &place : nullptr, reason);
    if (beside.isEmpty()) {
        // Written over in place, the older printout would be lost to a print that fails.
        if (older)
            return PrintedFile::NotBesideMessage(target, reason);
        // Nothing to keep: where the folder takes the file itself, it is written there.
        const bool painted = paint(printer);
        const QString why = painted ? PrintedFile::WhyNotWhole(target) : QString();
        if (painted && why.isEmpty())
            return QString();
        if (!there)
            QFile::remove(target);
        return painted ? PrintedFile::NotWrittenMessage(target, why, false) : failed;
    }

    printer.setOutputFileName(beside);
    const bool painted = paint(printer);
    printer.setOutputFileName(target);
    const QString why = painted ? PrintedFile::WhyNotWhole(beside) : QString();
    if (painted && why.isEmpty()) {
        if (std::rename(QFile::encodeName(beside).constData(), QFile::encodeName(place.filePath()).constData()) == 0)
            return QString();
        reason = qt_error_string(errno);
    }
    QFile::remove(beside);
    if (!painted)
        return older ? failed + u'\n' + PrintedFile::OlderKept() : failed;
    return why.isEmpty() ? PrintedFile::NotPlacedMessage(target, reason, older)
                         : PrintedFile::NotWrittenMessage(target, why, older);
}

} // namespace PrintedOutput
