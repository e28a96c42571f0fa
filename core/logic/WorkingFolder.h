#pragma once
// How the working folder stands beside what the editor left in it: which
// working files hold the project's sections, and the leftovers of writes that
// a kill cut short.
#include <QString>
#include <QStringList>

namespace WorkingFolder {

// Takes the working files for those of the project (at start and when the
// last session is opened again) and from then on follows every write and
// removal of them that the editor makes. Which of them held data is kept in
// a record beside them, so that one removed while no editor ran is missed
// as one removed while the editor runs is; a file that holds data counts
// too. False when that record is damaged: then only the files as they stand
// tell, and a file removed meanwhile cannot be told from one that was empty.
bool NoteWorkingFiles();

// The editor is about to remove every working file: from here on none of
// them is taken as holding data, unless it is still there afterwards.
void ForgetWorkingFiles();

// The record of which working files held data.
QString HeldRecordPath();

// The section working files that the editor left holding data and that are
// gone or empty now (something outside the editor removed them), one path a
// line; every one of them when the working folder itself is gone.
QStringList GoneWorkingFiles();

// The file that names the input file whose splitting into the working files
// is under way: there only while they hold part of it.
QString OpeningFile();

// Removes what writes cut short by a kill left behind, and nothing a user
// may have named so: in the working folder the new files meant to replace its files and
// the probes of its lock, and in the system's temporary folder this user's
// comparison folders, each only when the editor whose process number it
// carries no longer runs. Call it only while the working folder is this
// editor's.
void RemoveCutWrites();

// The name pattern of a folder for the comparison in the system's temporary
// folder, for QTemporaryDir: it carries this editor's process number, so
// that another editor can tell whether it is still in use.
QString ComparisonFolderTemplate();

// The name pattern, for QTemporaryFile, of the file a start makes in the
// working folder `folder` (ending in a separator) to learn whether a running
// editor's folder is the same one.
QString ProbeFileTemplate(const QString &folder);

} // namespace WorkingFolder
