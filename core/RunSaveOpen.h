#pragma once
// Creating, opening, saving and save-as of the project.
#include "core/logic/Editglob.h"
#include "core/logic/FileNames.h"
#include <QString>
#include <QStringList>

namespace Run_Save_Open {

// False when a working file of the last project could be neither removed nor
// emptied; the user was told which and why.
bool NewFile();
void OpenInputFile();
// Returns false when the input file could not be written (the user was told).
bool SaveInputFile();
// Returns false when cancelled or when the save failed.
bool SaveAsInputFile(const QString &dialogTitle = QString());

// Why `name` cannot be a project's file, or empty: its links cannot be
// followed to their end, or it lies in the working folder, whose files the
// program itself writes and removes.
QString NotAProjectFile(const QString &name);
// Why no save may write `chosen`, or empty.
QString RefusedSaveName(const QString &chosen);
// Why no Open may take `chosen` for the project's file, or empty.
QString RefusedOpenName(const QString &chosen);
// True when a save may write `chosen`: an existing file other than the
// project's own is replaced only when the user agrees to the question asked
// over `dialogTitle`.
bool AgreedToReplace(const QString &chosen, const QString &dialogTitle);

// The main window's caption for the current project: the editor's title and
// the current file.
QString MainCaption();
// The main window's caption follows the project now, not at the end of the
// command: a project cleared before a wait is seen as such during it.
void ShowProjectInCaption();

// Deletes the program's working files, the remembered file name included,
// and nothing else of the temp folder. A file that cannot be removed is
// emptied in place, since an empty working file is an absent section.
// Returns, one line each, the sections' working files that could be neither,
// with the reason (the remembered file name is left to its own routines).
QStringList DeleteWorkingFiles();

// Writes `~filename.tmp` with the one line `name`; false, with the reason,
// when it failed.
bool RememberFileName(const QString &name, QString *error = nullptr);

// Makes `~filename.tmp` name no file, for a project that has none, and
// forgets what the project's file was; tells the user when it still names one.
void ForgetFileName();

} // namespace Run_Save_Open
