#pragma once
// File-name routines of the project: the base name to which the output
// extensions are appended, and the folder of a file.
#include <QString>

#include <functional>

namespace Run_Save_Open {

// The base of a file name to which an extension is appended: the name up to
// and including the last "." of its file part, or the name and a "." when the
// file part has none.
QString StripExtension(const QString &name);

// `name` with ".inp" added when its file part has no "." at all, so that the
// input file and its outputs share one base name.
QString WithInputExtension(const QString &name);

// True when `name` could name a file: not empty and free of control
// characters, NUL bytes and characters that could not be decoded.
bool IsPlausibleFileName(const QString &name);

// The folder of a full file name, with its final separator; the name itself
// when it holds no separator.
QString GetPath(const QString &name);

// Position of the last folder separator ("/" or "\"), -1 when there is none.
qsizetype LastSeparator(const QString &name);

// The file that `name` reaches as the file system resolves it, links
// included: its canonical path when it is there; the target of a link to a
// file not there yet (a save writes through the link); else the name in its
// folder's canonical path.
QString ResolvedPath(const QString &name);

// True when both names reach the same file. Two files that are there are one
// when the system says so (device and file number), whatever their spellings,
// links and hard links included; a name not there yet (an output a run will
// write) is compared with the other as their folder compares names.
bool SameFile(const QString &a, const QString &b);

// True when `name` reaches a file in `folder` or in a folder below it.
bool InFolder(const QString &name, const QString &folder);

// True when the folder `folder` takes a name in other capitals for the same
// name (exFAT, FAT, a Windows share), as the folder itself answers: one of
// its names looked up in other capitals reaches the same file.
bool FolderIgnoresCase(const QString &folder);

// Stands in for the folder's answer, since no disk that ignores capitals is
// at hand in a test; an empty probe asks the folder again. Returns the probe
// it replaces.
using FolderCaseProbe = std::function<bool(const QString &folder)>;
FolderCaseProbe setFolderCaseProbe(FolderCaseProbe probe);

// Why the system cannot follow the links of `name` to their end (a loop, or
// more links than it follows), or empty. Such a name reaches no file that a
// check could know, nor a new one.
QString UnfollowableLinks(const QString &name);

} // namespace Run_Save_Open
