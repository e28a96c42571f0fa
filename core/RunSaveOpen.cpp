#include "core/RunSaveOpen.h"
#include "core/logic/FileNames.h"
#include "core/logic/FileStamp.h"
#include "core/logic/Dialogs.h"
#include "core/logic/Editglob.h"
#include "core/logic/InputFileStore.h"
#include "core/logic/LocalLandUseSection.h"
#include "core/logic/SafeReplace.h"
#include "core/ProjectEvents.h"
#include "core/Runner.h"
#include "core/QvForm.h"
#include "core/logic/TextFile.h"
#include "core/logic/WorkingFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace Editglob;

namespace Run_Save_Open {

namespace {

// What it means to the user that `name` could not be remembered.
QString NotRemembered(const QString &name, const QString &reason)
{
    const QString path = TmpFile[FileNameSlot];
    QString text = QStringLiteral("The name of this file could not be remembered in ") + path + QStringLiteral(": ")
                   + reason + QStringLiteral("\nAt the next start, ReOpen Last Session will not name this file");
    const QString held = TextFile::readPathFile(path);
    if (!held.isEmpty() && held != name)
        return text + QStringLiteral("; it will name ") + held
               + QStringLiteral(", and a Save after it would write over that file.");
    return text + QLatin1Char('.');
}

// Remembers `name`, and tells the user when it could not.
void RememberOrTell(const QString &name)
{
    QString error;
    if (!RememberFileName(name, &error))
        Dialogs::message(NotRemembered(name, error), Dialogs::Buttons::OK, Dialogs::Icon::Exclamation,
                         QStringLiteral("Quorvale System"));
}

// Empties `~filename.tmp` where it stands, so that it names nothing and can
// be written again in a folder without room, or removes it when it cannot be
// emptied (a read-only file that a new name can still replace); true when it
// names nothing now.
bool ForgetQuietly()
{
    const QString path = TmpFile[FileNameSlot];
    return !QFileInfo(path).isFile() || QFileInfo(path).size() == 0
           || TextFile::writeBytes(path, {}, TextFile::LineWriter::Truncate) || TextFile::removeFile(path);
}

// Why the project in the editor is not whole, or empty: its working folder or
// working files that held its sections are gone.
QString IncompleteProject()
{
    const QStringList gone = WorkingFolder::GoneWorkingFiles();
    const bool folderGone = !QFileInfo(TempDir).isDir();
    if (gone.isEmpty() && !folderGone)
        return QString();
    QString why = QStringLiteral("the project in the editor is incomplete.\n");
    if (folderGone)
        why += QStringLiteral("The working folder ") + TempDir + QStringLiteral(" is gone");
    if (!gone.isEmpty())
        why += (folderGone ? QStringLiteral(", and with it these working files, which held sections of the project:\n")
                           : QStringLiteral("These working files, which held sections of the project, are gone or "
                                            "empty:\n"))
               + gone.join(QLatin1Char('\n'));
    else
        why += QLatin1Char('.');
    return why + QStringLiteral("\nSaved now, the file would lose what they held, so nothing was written and nothing "
                                "was changed.");
}

// Whether the working folder is this editor's, taken back when it was
// removed while the editor ran; told, with what follows (`consequence`),
// when another editor holds it now: its files are that editor's project.
bool WorkingFolderIsOurs(const QString &consequence)
{
    QString other;
    if (TakeBackWorkingFolder(&other))
        return true;
    Dialogs::message(QStringLiteral("The working folder ") + TempDir
                         + QStringLiteral(" was removed while this editor ran, and another Quorvale editor (") + other
                         + QStringLiteral(") has taken it since: the working files there are that editor's, so ")
                         + consequence,
                     Dialogs::Buttons::OK, Dialogs::Icon::Critical, QStringLiteral("Quorvale System"));
    return false;
}

// The working files that still hold data of the last project, and what
// follows from it.
QString NotCleared(const QStringList &kept, const QString &consequence)
{
    const bool one = kept.size() == 1;
    return (one ? QStringLiteral("This working file") : QStringLiteral("These working files"))
           + QStringLiteral(" of the last project could not be removed or emptied:\n") + kept.join(QLatin1Char('\n'))
           + (one ? QStringLiteral("\nIt still holds") : QStringLiteral("\nThey still hold"))
           + QStringLiteral(" data of that project, so ") + consequence;
}

} // namespace

QString MainCaption() { return EditorTitle + QStringLiteral("   Current File - ") + FileName; }

void ShowProjectInCaption() { emit ProjectEvents::instance().titleChanged(MainCaption()); }

QStringList DeleteWorkingFiles()
{
    // Only the program's own files: anything else in the folder is the
    // user's, even when it looks like a working file. The name goes first and
    // the mark of an open cut short last: a kill on the way leaves an untitled
    // project, never a name over part of its sections.
    QStringList paths{TmpFile[FileNameSlot]};
    for (int i = 1; i <= SectionCount; ++i)
        paths << TmpFile[i];
    // Forgotten first: a kill on the way leaves no record naming a file as
    // one that held data and is gone.
    WorkingFolder::ForgetWorkingFiles();
    paths << WorkingFolder::OpeningFile();
    QStringList kept;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const QString &path = paths.at(i);
        QString reason;
        if (TextFile::removeFile(path, &reason) || QFileInfo(path).size() == 0
            || TextFile::writeBytes(path, {}, TextFile::LineWriter::Truncate, &reason))
            continue;
        if (i >= 1 && i <= SectionCount)
            kept << path + QStringLiteral(": ") + reason;
    }
    WorkingFolder::RemoveCutWrites();
    return kept;
}

bool RememberFileName(const QString &name, QString *error)
{
    // A save names the file that the open already remembered: rewritten
    // unchanged, it would cost a sync and nothing more.
    const QString path = TmpFile[FileNameSlot];
    const QByteArray bytes = TextFile::pathFileBytes(name, false);
    if (TextFile::holdsBytes(path, bytes))
        return true;
    QString reason;
    if (TextFile::writePathFile(path, name, false, &reason))
        return true;
    // A temp folder that takes no new file may still let this one be
    // rewritten where it stands. One short write: a crash leaves little room
    // for anything between the old name and the new.
    if (QFileInfo(path).isFile() && TextFile::writeBytes(path, bytes, TextFile::LineWriter::Truncate))
        return true;
    if (error)
        *error = reason;
    return false;
}

void ForgetFileName()
{
    ForgetProjectStamp();
    const QString path = TmpFile[FileNameSlot];
    // A folder in its place names nothing.
    if (!QFileInfo(path).isFile())
        return;
    // Emptied first, so that a file that cannot be removed names nothing.
    QString reason;
    const bool emptied =
        QFileInfo(path).size() == 0 || TextFile::writeBytes(path, {}, TextFile::LineWriter::Truncate, &reason);
    if (TextFile::removeFile(path, reason.isEmpty() ? &reason : nullptr) || emptied)
        return;
    Dialogs::message(QStringLiteral("The name of the last input file could not be removed from ") + path
                         + QStringLiteral(": ") + reason
                         + QStringLiteral("\nAt the next start, ReOpen Last Session will still name ")
                         + TextFile::readPathFile(path)
                         + QStringLiteral(": a Save after it would write what the working files then hold over that file."),
                     Dialogs::Buttons::OK, Dialogs::Icon::Exclamation, QStringLiteral("Quorvale System"));
}

bool NewFile()
{
    SetFileName(UntitledName);
    ProposedSaveName.clear();
    emit ProjectEvents::instance().saveEnabledChanged(false);
    emit ProjectEvents::instance().saveAsEnabledChanged(true);
    if (!WorkingFolderIsOurs(QStringLiteral("nothing there was cleared, and no file was opened or imported.")))
        return false;
    const QStringList kept = DeleteWorkingFiles();
    if (!kept.isEmpty())
        Dialogs::message(NotCleared(kept, QStringLiteral("the project, untitled now, is not empty; no file was "
                                                         "opened or imported into it.")),
                         Dialogs::Buttons::OK, Dialogs::Icon::Critical, QStringLiteral("Quorvale System"));
    ForgetFileName();
    return kept.isEmpty();
}

void OpenInputFile()
{
    if (FileName.isEmpty())
        return;
    ProposedSaveName.clear();
    if (!WorkingFolderIsOurs(FileName + QStringLiteral(" was not opened."))) {
        SetFileName(UntitledName);
        return;
    }
    const QStringList kept = DeleteWorkingFiles();

    const QFileInfo info(FileName);
    bool partial = false;
    // Taken before the read: a change made while it reads is one since.
    FileStamp asRead;
    if (!kept.isEmpty()) {
        // Opened under its name, the file would take that data at the next save.
        Dialogs::message(NotCleared(kept, FileName + QStringLiteral(" was not opened: a save would write that "
                                                                    "data into it.")),
                         Dialogs::Buttons::OK, Dialogs::Icon::Critical, QStringLiteral("Quorvale System"));
        SetFileName(UntitledName);
    } else if (!info.isFile()) {
        Dialogs::message(QStringLiteral("Error --- File ") + FileName + QStringLiteral(" Not Found"),
                         Dialogs::Buttons::OK, Dialogs::Icon::Exclamation);
        SetFileName(UntitledName);
    } else {
        // Marked while the working files hold only part of the file: a
        // session that ends here is told so at its ReOpen.
        const QString opening = WorkingFolder::OpeningFile();
        TextFile::writePathFile(opening, FileName, false);
        asRead = StampFile(FileName);
        const InputFileStore::SplitResult result = InputFileStore::Split(FileName, TmpFile);
        if (!TextFile::removeFile(opening) && QFileInfo(opening).size() > 0)
            TextFile::writeBytes(opening, {}, TextFile::LineWriter::Truncate);
        // Lines shaped by hand or by other tools are named, whatever else is told.
        if (const QString notes = InputFileStore::ReadNotesMessage(FileName, result); !notes.isEmpty())
            Dialogs::message(notes, Dialogs::Buttons::OK, Dialogs::Icon::Exclamation, QStringLiteral("Quorvale System"));
        if (!result.opened) {
            // Opened empty under its name, the file would be overwritten by the next save.
            Dialogs::message(QStringLiteral("The input file ") + FileName + QStringLiteral(" could not be read: ")
                                 + result.readError,
                             Dialogs::Buttons::OK, Dialogs::Icon::Critical, QStringLiteral("Quorvale System"));
            SetFileName(UntitledName);
        } else if (result.writeFailed) {
            // Without its working files the project would only seem to be open.
            Dialogs::message(QStringLiteral("The working files in ") + TempDir
                                 + QStringLiteral(" could not be written, so ") + FileName
                                 + QStringLiteral(" could not be opened completely."),
                             Dialogs::Buttons::OK, Dialogs::Icon::Critical, QStringLiteral("Quorvale System"));
            partial = true;
            ProposedSaveName = FileName;
            SetFileName(UntitledName);
        } else if (!result.readError.isEmpty()) {
            Dialogs::message(QStringLiteral("The input file ") + FileName
                                 + QStringLiteral(" could not be read to its end: ") + result.readError
                                 + QStringLiteral("\nWhat was read is open as an untitled project."),
                             Dialogs::Buttons::OK, Dialogs::Icon::Critical, QStringLiteral("Quorvale System"));
            partial = true;
            ProposedSaveName = FileName;
            SetFileName(UntitledName);
        } else if (!result.unknownKey.isNull()) {
            // A foreign file's first line may be binary and of any length.
            Dialogs::message(QStringLiteral("Section Header: ") + TextFile::readable(result.unknownKey, 40)
                                 + QStringLiteral(" not found! "),
                             Dialogs::Buttons::OK, Dialogs::Icon::Exclamation);
            // What was read is only part of the file: the project becomes
            // untitled, so a save cannot overwrite the whole file with it.
            partial = true;
            ProposedSaveName = FileName;
            SetFileName(UntitledName);
        }
    }

    if (IsUntitled())
        ForgetFileName();
    else
        RememberOrTell(FileName);
    if (!IsUntitled())
        StampProjectFile(asRead);
    if (!IsUntitled() || partial) {
        LocalLandUseSection::MergeLocalLandUse();
        Globsubs::ShowForm(QStringLiteral("frmQV31"));
    } else {
        Globsubs::ShowForm(QStringLiteral("frmMain"));
    }
}

namespace {

// Removes the outputs of the file's earlier version; says which could not be
// removed, and why. Those are no output of the saved file until written.
QString RemoveOutputs(const QString &input)
{
    QStringList left;
    const QString base = StripExtension(input);
    for (const char *ext : {"out", "hyd", "ecn", "err", "dbg"}) {
        // An input file named like one of its outputs must survive its own save.
        const QString output = base + QLatin1String(ext);
        QString why;
        if (SameFile(output, input) || TextFile::removeFile(output, &why))
            continue;
        left << output + QStringLiteral(": ") + why;
        const FileSnapshot now = FileSnapshot::of(output, false);
        UnremovedOutputs.removeIf([&now](const FileSnapshot &kept) {
            return kept.device == now.device && kept.inode == now.inode;
        });
        UnremovedOutputs << now;
    }
    if (left.isEmpty())
        return QString();
    KeepUnremovedOutputs();
    QString text = QStringLiteral("These outputs of its earlier version could not be removed:\n")
                   + left.join(QLatin1Char('\n')) + QLatin1Char('\n');
#ifdef Q_OS_UNIX
    // The system's reason alone blames the file.
    struct stat folder {};
    if (::stat(QFile::encodeName(GetPath(base)).constData(), &folder) == 0 && (folder.st_mode & S_ISVTX))
        text += QStringLiteral("In the shared folder ") + GetPath(base)
                + QStringLiteral(" only the owner of a file may remove it.\n");
#endif
    return text + QStringLiteral("They are not shown as the output of the saved file until a run writes them.");
}

} // namespace

bool SaveInputFile()
{
    // A project opened there before such files were refused, or converted there.
    if (const QString refusal = RefusedSaveName(FileName); !refusal.isEmpty()) {
        Dialogs::message(refusal, Dialogs::Buttons::OK, Dialogs::Icon::Exclamation, QStringLiteral("Quorvale System"));
        return false;
    }
    if (const QString incomplete = IncompleteProject(); !incomplete.isEmpty()) {
        Dialogs::message(QStringLiteral("The input file ") + FileName + QStringLiteral(" could not be saved: ")
                             + incomplete,
                         Dialogs::Buttons::OK, Dialogs::Icon::Critical, QStringLiteral("Quorvale System"));
        return false;
    }
    if (WorkingFolderLost()) {
        Dialogs::message(QStringLiteral("The input file ") + FileName
                             + QStringLiteral(" could not be saved: ") + WorkingFolderLostReason()
                             + QStringLiteral("\nSaved now, the file could take that project, so nothing was written "
                                              "and nothing was changed. Open the file again to go on with it."),
                         Dialogs::Buttons::OK, Dialogs::Icon::Critical, QStringLiteral("Quorvale System"));
        return false;
    }
    if (!AgreedToReplaceChangedFile(FileName))
        return false;
    QString error;
    QString undefined;
    // Built in memory: a program folder without room keeps no save from
    // writing the whole project onto another disk.
    std::array<QByteArray, 17> given;
    bool written = LocalLandUseSection::SectionToSave(&error, &undefined, &given[SecLocalLandUse]);
    // A kill while the file is written leaves an untitled project, not the
    // name of the file it was saved into before.
    const QString held = TextFile::readPathFile(TmpFile[FileNameSlot]);
    const bool renamed = written && !held.isEmpty() && held != FileName && ForgetQuietly();
    // Nothing is written unless every working file was read: saved without
    // one, the file would lose a section, or definitions its sub-areas name.
    const bool built = written;
    written = written && InputFileStore::Join(TmpFile, given, FileName, &error);
    // A folder that takes no new file, or a share that cannot replace one:
    // the user chooses a way that keeps the old file safe.
    SafeReplace::Choice choice = SafeReplace::Choice::Cancel;
    const bool asked = built && !written && SafeReplace::LastRefusal();
    if (asked) {
        choice = SafeReplace::AskOtherWay(QStringLiteral("The input file ") + FileName
                                              + QStringLiteral(" could not be saved."),
                                          QStringLiteral("Quorvale System"));
        if (choice == SafeReplace::Choice::InPlace) {
            const SafeReplace::InPlaceAgreed agreed(FileName);
            error.clear();
            written = InputFileStore::Join(TmpFile, given, FileName, &error);
        }
    }
    if (!written) {
        if (renamed)
            RememberOrTell(held);
        if (choice == SafeReplace::Choice::SaveAs)
            return SaveAsInputFile(QStringLiteral("Save As"));
        if (asked && choice == SafeReplace::Choice::Cancel)
            return false;
        Dialogs::message(QStringLiteral("The input file ") + FileName
                             + QStringLiteral(" could not be saved: ") + error
                             + QStringLiteral("\nNothing was changed; the data are still in the editor."),
                         Dialogs::Buttons::OK, Dialogs::Icon::Critical, QStringLiteral("Quorvale System"));
        return false;
    }
    QString landUse;
    const bool landUseKept = LocalLandUseSection::WriteSection(given[SecLocalLandUse], &landUse);
    ProposedSaveName.clear();
    const bool remembered = RememberFileName(FileName, &error);
    StampProjectFile();
    DataChanged = false;
    QString saved = QStringLiteral("Data Saved in file: ") + FileName;
    if (!undefined.isEmpty())
        saved += QStringLiteral("\n\n") + undefined;
    if (!landUseKept) {
        landUse[0] = landUse[0].toUpper();
        saved += QStringLiteral("\n\n") + landUse
                 + QStringLiteral("\nThe saved file is whole; the working files still hold the section as it was "
                                  "before, and the next save builds it again.");
    }
    if (!remembered)
        saved += QStringLiteral("\n\n") + NotRemembered(FileName, error);
    const QString unremoved = RemoveOutputs(FileName);
    if (!unremoved.isEmpty())
        saved += QStringLiteral("\n\n") + unremoved;
    Dialogs::message(saved, Dialogs::Buttons::OK,
                     remembered && undefined.isEmpty() && landUseKept && unremoved.isEmpty()
                         ? Dialogs::Icon::None
                         : Dialogs::Icon::Exclamation,
                     QStringLiteral("Quorvale System"));
    emit ProjectEvents::instance().outputsChanged(FileName);
    return true;
}

QString NotAProjectFile(const QString &name)
{
    if (const QString links = UnfollowableLinks(name); !links.isEmpty())
        return QStringLiteral("The name ") + name + QStringLiteral(" cannot be followed to a file: ") + links
               + QLatin1Char('.');
    const QString temp = QDir(TempDir).canonicalPath();
    if (temp.isEmpty() || !InFolder(name, temp))
        return QString();
    return QStringLiteral("The file ") + name + QStringLiteral(" is in the folder ") + TempDir
           + QStringLiteral(", which holds the working files: the program itself writes and removes the files there.");
}

QString RefusedSaveName(const QString &chosen)
{
    const QString why = NotAProjectFile(chosen);
    if (why.isEmpty())
        return why;
    return why + (UnfollowableLinks(chosen).isEmpty() ? QStringLiteral("\nChoose a name in another folder.")
                                                      : QStringLiteral("\nChoose another name."));
}

QString RefusedOpenName(const QString &chosen)
{
    const QString why = NotAProjectFile(chosen);
    if (why.isEmpty() || !UnfollowableLinks(chosen).isEmpty())
        return why;
    return why + QStringLiteral("\nCopy it into another folder to open it.");
}

bool AgreedToReplace(const QString &chosen, const QString &dialogTitle)
{
    const QFileInfo target(ResolvedPath(chosen));
    if (!target.exists() || target.isDir() || (!IsUntitled() && SameFile(chosen, FileName)))
        return true;
    return Dialogs::askToReplace(chosen, dialogTitle);
}

bool SaveAsInputFile(const QString &dialogTitle)
{
    QString proposed;
    const QString current = IsUntitled() ? ProposedSaveName : FileName;
    if (!current.isEmpty())
        proposed = current.mid(LastSeparator(current) + 1);
    const QString chosen = WithInputExtension(Dialogs::saveFile(
        dialogTitle, QStringLiteral("Input File (*.inp)|*.inp|All files (*.*)|*.*"), 1, LastDir, proposed));
    QDir::setCurrent(AppDir);
    if (chosen.isEmpty())
        return false;
    LastDir = GetPath(chosen);

    bool saved = false;
    const QString refusal = RefusedSaveName(chosen);
    if (!refusal.isEmpty())
        Dialogs::message(refusal, Dialogs::Buttons::OK, Dialogs::Icon::Exclamation, QStringLiteral("Quorvale System"));
    const bool agreed = refusal.isEmpty() && AgreedToReplace(chosen, dialogTitle)
                        && Dialogs::message(QStringLiteral("Save: ") + chosen, Dialogs::Buttons::YesNo,
                                            Dialogs::Icon::Question, QStringLiteral("Quorvale System"))
                               == Dialogs::Answer::Yes;
    if (agreed) {
        const QString previous = FileName;
        SetFileName(chosen);
        saved = SaveInputFile();
        if (saved) {
            ShowProjectInCaption();
            DataChanged = false;
        } else {
            SetFileName(previous); // the project keeps the name it had
        }
    }
    emit ProjectEvents::instance().saveEnabledChanged(true);
    // A save remembered its file itself; a working folder that is gone, or
    // another editor's now, was told of by the save.
    if (!saved && !IsUntitled() && QFileInfo(TempDir).isDir() && !WorkingFolderLost())
        RememberOrTell(FileName);
    return saved;
}

} // namespace Run_Save_Open
