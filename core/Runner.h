#pragma once
// Starting the external programs (model engine, converters) and waiting for
// them while every window stays usable.
#include "core/logic/CallShell.h"
#include "core/logic/Editglob.h"

#include <QDateTime>
#include <QString>

class QvForm;

namespace Run_Save_Open {

// Writes the control file `controlFileName` (in the program folder) for
// `runFile` (by default the current file), starts `programFileName` from the
// program folder maximised and waits for it, then opens the output viewer as
// the run asks. The file to process, the base of its outputs and whether the
// viewer is wanted (DisplayTitle not blank) are taken before the program
// starts, so a file or a viewer opened during the wait does not change what is
// shown after it. NotStarted when the control file could not be
// written or the program could not be started; the caller then shows
// RunProgramTitle & " - NOT FOUND". Abandoned when the user chose to end the
// editor during the wait: the program goes on running, nothing is shown, and
// the caller must stop where it is.
// What the outputs named after the file (the viewer's) are is taken before
// the program runs and compared after it: an output the run did not write is
// never shown as its own, and is named as an earlier run's. When `ending` is
// given it receives how the program ended and the caller tells the user;
// otherwise a program that crashed or returned an error code is told here,
// with its output that may be incomplete, and so are outputs whose disk
// cannot tell whether the run rewrote them as they were.
CallShell::WaitResult RunProgram(const QString &controlFileName, const QString &programFileName,
                                 QString runFile = Editglob::FileName, CallShell::Ending *ending = nullptr);

// What an output file was before a program ran: a file that the program left
// as it was is no output of that run, though an older run may have written it.
class OutputStamp
{
public:
    explicit OutputStamp(const QString &path);
    // The file is still as it was when stamped (also: still missing).
    bool unchanged() const;

private:
    QString path_;
    bool existed_ = false;
    qint64 size_ = 0;
    QDateTime modified_;
};

// "\nIts error file is <output's base>err." when the program left one; else empty.
QString ErrorFileNote(const QString &output);

// Appends the reformatter's Stream Cross Section records (from `reformatted`,
// by default the file named by FileName, line 6 on) to the cross-section
// working file, after its last
// non-blank line. Its header (line 5) starts a missing or empty working file.
// When the file is missing or empty, or it or the working file cannot be read
// whole, line 5 is no Stream Cross Section header, or the working file cannot
// be written, the user is told which file and why (for a missing or empty
// file, with the reformatter's error file when there is one), the working file
// stays as it was, and the result is false. A file the run did not write
// (`written` false) counts as missing, and `ended`, when not empty, then says
// how the reformatter ended.
bool AppendHecRasSection(QString reformatted = Editglob::FileName, bool written = true,
                         const QString &ended = QString());

// Brings the View menu of `frm` (a window with the menu "mnuView" and the
// actions "mnuViewItem_<n>") up to date.
void UpdateViewMenu(QvForm *frm);

// Whether `path` is an output of an earlier version that a save could not
// remove, still as it was then: it is no output of the project in the editor.
bool UnremovedOutput(const QString &path);
// Keeps the outputs a save could not remove beside the working files, for
// ReOpen Last Session.
void KeepUnremovedOutputs();

// Whether plots of the current project's printed page are offered: the project
// is named, unchanged since it was opened or saved, and its printed-page file
// can be opened and is no output a save could not remove.
bool PrintedPageOffered();

} // namespace Run_Save_Open

namespace Run_Save_Open {

// The viewer's file after a run: 5 (error file) when `errorFile` holds more
// than one line, else 4 (printed page) when the viewer is wanted, else
// `current`. Reads at most two lines.
int ChooseViewFileIndex(const QString &errorFile, int current, bool viewerWanted);

} // namespace Run_Save_Open
