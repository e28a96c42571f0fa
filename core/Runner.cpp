#include "core/Runner.h"

#include "core/logic/CallShell.h"
#include "core/logic/Dialogs.h"
#include "core/logic/EarlierFile.h"
#include "core/logic/Editglob.h"
#include "core/logic/FileNames.h"
#include "core/logic/InputFileStore.h"
#include "core/ProjectEvents.h"
#include "core/QvForm.h"
#include "core/RunSaveOpen.h"
#include "core/frmFileDisp.h"
#include "core/logic/TextFile.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QMenu>

#include <algorithm>
#include <list>
#include <optional>

using namespace Editglob;

namespace Run_Save_Open {

int ChooseViewFileIndex(const QString &errorFile, int current, bool viewerWanted)
{
    // Only whether a second line exists matters: an output file may be large.
    if (TextFile::countLines(errorFile, 2) >= 2)
        return 5;
    return viewerWanted ? 4 : current;
}

namespace {

// A crash or an error code, told beside what is shown: the output may stop
// anywhere. Without a printed page the viewer cannot open and the run would
// seem to have done nothing. The earlier run's outputs that stay are named,
// so that the user knows they are not this run's; so are those that hold
// what they held before on a disk whose times cannot tell whether this run
// rewrote them.
void ReportRun(const QString &input, const CallShell::Ending &ended, const QString &printedPage, bool pageShown,
               bool pageWritten, const QStringList &earlier, const QStringList &unchanged)
{
    QStringList lines;
    if (!ended.ok())
        lines << QStringLiteral("The run of ") + input + QLatin1Char(' ') + CallShell::Describe(ended)
                     + QStringLiteral(": its output may be incomplete.");
    if (pageShown) {
        QFile file(printedPage);
        if (!pageWritten || !file.open(QIODevice::ReadOnly)) {
            const QString why = pageWritten && file.exists() ? QStringLiteral(" could not be opened.")
                                                             : QStringLiteral(" was not written.");
            lines << (lines.isEmpty() ? QStringLiteral("The run of ") + input
                                            + QStringLiteral(" has ended, but its printed-page file ")
                                      : QStringLiteral("Its printed-page file "))
                             + printedPage + why;
        }
    }
    if (lines.isEmpty() && unchanged.isEmpty())
        return;
    if (lines.isEmpty())
        lines << QStringLiteral("The run of ") + input + QStringLiteral(" has ended.");
    if (!earlier.isEmpty())
        lines << QStringLiteral("These files were not written by this run; they hold an earlier run's output:\n")
                     + earlier.join(QLatin1Char('\n'));
    if (!unchanged.isEmpty())
        lines << QStringLiteral("These files are unchanged: they hold the same bytes as before this run, and their "
                                "disk keeps times too coarse to tell whether the run wrote them:\n")
                     + unchanged.join(QLatin1Char('\n'));
    Dialogs::message(lines.join(QLatin1Char('\n')), Dialogs::Buttons::OK, Dialogs::Icon::Exclamation);
}

} // namespace

CallShell::WaitResult RunProgram(const QString &controlFileName, const QString &programFileName, QString runFile,
                                 CallShell::Ending *ending)
{
    // Everything this run needs of the project is taken now: a command chosen
    // during the wait may open another file.
    const QString base = StripExtension(runFile);
    const QString appDir = AppDir;
    // Whether the command shows its output too: a viewer opened during the
    // wait puts its titles in DisplayTitle, but the command did not ask for it.
    const bool viewerWanted = !TextFile::isBlank(DisplayTitle);

    if (!TextFile::writePathFile(appDir + controlFileName, runFile, true))
        return CallShell::WaitResult::NotStarted;
    // What each output is now: the last run's output can still be viewed and
    // plotted during the wait, and nothing is set on it that an editor ended
    // then would leave behind.
    // An input named like one of its outputs is no output of the run.
    std::list<EarlierFile> outputs;
    for (int n = 4; n <= 8; ++n)
        if (!SameFile(base + ViewExt[n], runFile))
            outputs.emplace_back(base + ViewExt[n], EarlierFile::Keep::Snapshot);
    CallShell::Ending ended;
    const CallShell::WaitResult result = CallShell::RunAndWait(appDir + programFileName, appDir, 3, &ended);
    if (ending)
        *ending = ended;
    if (result != CallShell::WaitResult::Finished)
        return result;

    // An error file or printed page the run did not write is never shown as its own.
    const auto written = [&outputs](const QString &path) {
        for (const EarlierFile &output : outputs)
            if (output.path() == path)
                return output.written();
        return true;
    };
    const QString errorFile = base + QStringLiteral("err");
    const QString printedPage = base + ViewExt[4];
    DisplayFile = base;
    ViewFileIndex = ChooseViewFileIndex(written(errorFile) ? errorFile : QString(), ViewFileIndex, viewerWanted);
    const bool pageShown = viewerWanted && ViewFileIndex == 4;
    const bool pageWritten = written(printedPage);
    if (viewerWanted && (!pageShown || pageWritten)) {
        emit ProjectEvents::instance().runOutputReady(runFile);
    } else if (viewerWanted) {
        // Open since before the run ended, it would go on showing another
        // file as if it were the run's.
        if (frmFileDisp *viewer = Forms::instance<frmFileDisp>(); viewer && viewer->isLoaded())
            viewer->unload();
    }
    if (!ending && !pageWritten)
        emit ProjectEvents::instance().printedPageNotWritten(runFile);
    QStringList earlier;
    QStringList unchanged;
    for (const EarlierFile &output : outputs) {
        if (output.unchanged())
            unchanged << output.path();
        else if (output.hadEarlier() && !output.written())
            earlier << output.path();
    }
    if (!ending)
        ReportRun(runFile, ended, printedPage, pageShown, pageWritten, earlier, unchanged);
    emit ProjectEvents::instance().outputsChanged(runFile);
    return CallShell::WaitResult::Finished;
}

OutputStamp::OutputStamp(const QString &path) : path_(path)
{
    const QFileInfo info(path);
    existed_ = info.exists();
    if (existed_) {
        size_ = info.size();
        modified_ = info.lastModified();
    }
}

bool OutputStamp::unchanged() const
{
    const QFileInfo info(path_);
    if (info.exists() != existed_)
        return false;
    return !existed_ || (info.size() == size_ && info.lastModified() == modified_);
}

QString ErrorFileNote(const QString &output)
{
    const QString errorFile = StripExtension(output) + QStringLiteral("err");
    return QFileInfo::exists(errorFile) ? QStringLiteral("\nIts error file is ") + errorFile + QLatin1Char('.')
                                        : QString();
}

bool AppendHecRasSection(QString reformatted, bool written, const QString &ended)
{
    auto nothingImported = [](const QString &why) {
        Dialogs::message(why + QStringLiteral("\nNothing was imported."), Dialogs::Buttons::OK,
                         Dialogs::Icon::Exclamation, QStringLiteral("Quorvale System"));
        return false;
    };
    // A reformatter that could not read its file writes only its error file,
    // which then says why.
    auto nothingWritten = [&nothingImported, &reformatted, &ended] {
        return nothingImported(QStringLiteral("The HEC-RAS reformatter wrote no cross sections into ") + reformatted
                               + QLatin1Char('.') + ErrorFileNote(reformatted)
                               + (ended.isEmpty() ? QString()
                                                  : QStringLiteral("\nThe HEC-RAS reformatter ") + ended
                                                        + QLatin1Char('.')));
    };
    // A file of an earlier run, left as it was, holds no cross sections of this one.
    if (!written)
        return nothingWritten();
    TextFile::LineReader reader;
    if (!reader.open(reformatted) && !QFileInfo::exists(reformatted))
        return nothingWritten();
    QString header;
    QString line;
    int read = 0;
    while (read < 5 && reader.readLine(line)) {
        header = line;
        ++read;
    }
    QStringList records;
    while (reader.readLine(line))
        records << line;
    // Part of the records, or none, would pass for all of them.
    if (reader.failed())
        return nothingImported(QStringLiteral("The file ") + reformatted + QStringLiteral(" could not be read: ")
                               + reader.errorString());
    reader.close();
    if (read == 0)
        return nothingWritten();
    QString rebuilt = header;
    if (read < 5 || InputFileStore::SectionOfHeader(InputFileStore::HeaderKey(header), rebuilt) != SecXsect)
        return nothingImported(QStringLiteral("The file ") + reformatted
                               + QStringLiteral(" holds no Stream Cross Section header on line 5."));

    // A working file that could not be read is no empty section: written
    // from what was read, it would lose the project's cross sections.
    const QString &workFile = TmpFile[SecXsect];
    QStringList lines;
    QString error;
    if (!InputFileStore::ReadWorkingFile(
            workFile,
            [&lines, &line](TextFile::LineReader &working) {
                while (working.readLine(line))
                    lines << line;
            },
            &error)) {
        // The store's reason reads as the end of a sentence.
        if (!error.isEmpty())
            error[0] = error[0].toUpper();
        return nothingImported(error + QLatin1Char('.'));
    }
    // The cross-section window stops reading at the first blank line, so the
    // records go right after the last line that holds something.
    while (!lines.isEmpty() && TextFile::isBlank(lines.last()))
        lines.removeLast();
    if (lines.isEmpty())
        lines << header;
    lines << records;
    if (!TextFile::writeLines(workFile, lines, &error))
        return nothingImported(QStringLiteral("The cross-section working file ") + workFile
                               + QStringLiteral(" could not be written:\n") + error);
    return true;
}

void UpdateViewMenu(QvForm *frm)
{
    if (!frm)
        return;
    auto *menu = frm->findChild<QMenu *>(QStringLiteral("mnuView"));
    auto item = [frm](int n) { return frm->findChild<QAction *>(QStringLiteral("mnuViewItem_%1").arg(n)); };
    auto enable = [&item](int n, bool on) {
        if (QAction *a = item(n))
            a->setEnabled(on);
    };
    for (int n : {0, 1, 4, 5, 6, 7, 8})
        enable(n, false);

    bool any = false;
    if (TextFile::countLines(TmpFile[SecReach], 2) >= 2) {
        enable(0, true);
        any = true;
    }
    if (DataChanged)
        return;
    // A project without a name has no files: "> Untitled <.out" in the
    // current folder is nobody's output.
    if (!IsUntitled()) {
        enable(1, true);
        any = true;
        const QString base = StripExtension(FileName);
        for (int n = 4; n <= 8; ++n) {
            if (!UnremovedOutput(base + ViewExt[n]) && TextFile::countLines(base + ViewExt[n], 2) >= 2) {
                enable(n, true);
                any = true;
            }
        }
    }
    if (menu)
        menu->menuAction()->setVisible(any);
}

namespace {

// Beside the working files, so that ReOpen Last Session in a later session
// does not offer them either.
QString KeptUnremovedPath() { return TempDir.isEmpty() ? QString() : TempDir + QStringLiteral("~unremoved.tmp"); }

QList<FileSnapshot> KeptUnremovedOutputs()
{
    QList<FileSnapshot> kept;
    const QString path = KeptUnremovedPath();
    const std::optional<QByteArray> bytes = path.isEmpty() ? std::nullopt : TextFile::readAllBytes(path);
    if (!bytes)
        return kept;
    for (const QByteArray &line : bytes->split('\n')) {
        const QList<QByteArray> fields = line.trimmed().split(' ');
        if (fields.size() != 5)
            continue;
        bool ok[5];
        FileSnapshot left;
        left.device = fields[0].toULongLong(&ok[0]);
        left.inode = fields[1].toULongLong(&ok[1]);
        left.size = fields[2].toLongLong(&ok[2]);
        left.modified = fields[3].toLongLong(&ok[3]);
        left.statusChanged = fields[4].toLongLong(&ok[4]);
        left.exists = ok[0] && ok[1] && ok[2] && ok[3] && ok[4];
        if (left.exists)
            kept << left;
    }
    return kept;
}

} // namespace

void KeepUnremovedOutputs()
{
    const QString path = KeptUnremovedPath();
    if (path.isEmpty())
        return;
    QList<FileSnapshot> all = UnremovedOutputs;
    for (const FileSnapshot &kept : KeptUnremovedOutputs())
        if (std::none_of(all.cbegin(), all.cend(), [&kept](const FileSnapshot &left) {
                return left.device == kept.device && left.inode == kept.inode;
            }))
            all << kept;
    QByteArray bytes;
    for (const FileSnapshot &left : all)
        bytes += QByteArray::number(left.device) + ' ' + QByteArray::number(left.inode) + ' '
                 + QByteArray::number(left.size) + ' ' + QByteArray::number(left.modified) + ' '
                 + QByteArray::number(left.statusChanged) + "\r\n";
    TextFile::writeBytes(path, bytes, TextFile::LineWriter::Atomic);
}

bool UnremovedOutput(const QString &path)
{
    QList<FileSnapshot> left = UnremovedOutputs;
    left << KeptUnremovedOutputs();
    if (left.isEmpty())
        return false;
    const FileSnapshot now = FileSnapshot::of(path, false);
    if (!now.exists)
        return false;
    // This session's entry comes first: it is the later.
    for (const FileSnapshot &earlier : left)
        if (earlier.device == now.device && earlier.inode == now.inode)
            return now.sameAs(earlier);
    return false;
}

bool PrintedPageOffered()
{
    if (DataChanged || FileName.isEmpty() || IsUntitled() || OutFileName.isEmpty() || UnremovedOutput(OutFileName))
        return false;
    QFile out(OutFileName);
    return out.open(QIODevice::ReadOnly);
}

} // namespace Run_Save_Open
