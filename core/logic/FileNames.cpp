#include "core/logic/FileNames.h"
#include "core/logic/TextFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <utility>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace Run_Save_Open {

namespace {

FolderCaseProbe &folderCaseProbe()
{
    static FolderCaseProbe probe;
    return probe;
}

#ifdef Q_OS_UNIX
// The file `name` reaches as the system knows it: its device and file number.
std::optional<std::pair<dev_t, ino_t>> fileNumber(const QString &name, bool followLinks)
{
    struct stat st {};
    const QByteArray encoded = QFile::encodeName(name);
    if (name.isEmpty() || (followLinks ? ::stat(encoded.constData(), &st) : ::lstat(encoded.constData(), &st)) != 0)
        return std::nullopt;
    return std::pair{st.st_dev, st.st_ino};
}

// `name` with its ASCII letters in the other case; every folder that ignores
// capitals ignores them at least in these.
QString otherCapitals(const QString &name)
{
    QString other = name;
    for (QChar &c : other)
        if (c.unicode() < 0x80 && c.isLetter())
            c = c.isUpper() ? c.toLower() : c.toUpper();
    return other;
}

// Whether `folder` holds an entry spelled exactly `name`.
bool Lists(const QString &folder, const QString &name)
{
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext())
        if (entries.nextFileInfo().fileName() == name)
            return true;
    return false;
}

// Whether `entry` of `folder` reached in other capitals is the same entry; no
// answer when its name holds no letter to change. Some file systems (exFAT
// through FUSE) give each spelling a file number of its own, but list only
// the one name the file has.
std::optional<bool> sameInOtherCapitals(const QString &folder, const QString &entry)
{
    const QString other = otherCapitals(entry);
    if (other == entry)
        return std::nullopt;
    const auto one = fileNumber(folder + QLatin1Char('/') + entry, false);
    if (!one)
        return std::nullopt;
    const auto two = fileNumber(folder + QLatin1Char('/') + other, false);
    return two && (one == two || !Lists(folder, other));
}
#endif

} // namespace

qsizetype LastSeparator(const QString &name)
{
    return std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
}

QString StripExtension(const QString &name)
{
    // Only a dot of the file part counts: a dotted folder must never turn the
    // output files of one input file into files of another folder.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0 && dot > LastSeparator(name))
        return name.left(dot + 1);
    return name + QLatin1Char('.');
}

QString WithInputExtension(const QString &name)
{
    if (name.isEmpty() || name.mid(LastSeparator(name) + 1).contains(QLatin1Char('.')))
        return name;
    return name + QStringLiteral(".inp");
}

bool IsPlausibleFileName(const QString &name)
{
    if (name.isEmpty())
        return false;
    for (const QChar c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c == QChar::ReplacementCharacter)
            return false;
    return true;
}

QString GetPath(const QString &name)
{
    const qsizetype sep = LastSeparator(TextFile::trimBlanks(name));
    if (sep < 0)
        return name;
    // The position is counted in the trimmed name; leading blanks shift it.
    qsizetype lead = 0;
    while (lead < name.size() && name.at(lead) == QLatin1Char(' '))
        ++lead;
    return name.left(lead + sep + 1);
}

QString ResolvedPath(const QString &name)
{
    QFileInfo info(name);
    const QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    // A chain of links is followed as far as a save would follow it.
    for (int hops = 0; hops < 64 && info.isSymLink(); ++hops)
        info.setFile(info.symLinkTarget());
    const QString folder = info.absoluteDir().canonicalPath();
    return (folder.isEmpty() ? info.absolutePath() : folder) + QLatin1Char('/') + info.fileName();
}

bool SameFile(const QString &a, const QString &b)
{
    if (a == b)
        return true;
    bool bothThere = false;
#ifdef Q_OS_UNIX
    const auto numberA = fileNumber(a, true);
    const auto numberB = numberA ? fileNumber(b, true) : std::nullopt;
    if (numberA && numberA == numberB)
        return true;
    bothThere = numberA && numberB;
#endif
    const QString resolvedA = ResolvedPath(a);
    const QString resolvedB = ResolvedPath(b);
    if (resolvedA == resolvedB)
        return true;
    const qsizetype sepA = LastSeparator(resolvedA);
    const qsizetype sepB = LastSeparator(resolvedB);
    const QString fileA = resolvedA.mid(sepA + 1);
    const QString fileB = resolvedB.mid(sepB + 1);
    if (sepA <= 0 || sepB <= 0 || fileA.isEmpty() || fileA.compare(fileB, Qt::CaseInsensitive) != 0)
        return false;
    const QString folder = resolvedA.left(sepA);
    if (!SameFile(folder, resolvedB.left(sepB)))
        return false;
    if (fileA == fileB)
        return true;
    // Two spellings of one name in one folder: files that are there are two
    // only where the folder lists both; a name not there yet is the other
    // where the folder ignores capitals.
#ifdef Q_OS_UNIX
    if (bothThere)
        return !Lists(folder, fileA) || !Lists(folder, fileB);
#endif
    return FolderIgnoresCase(folder);
}

bool InFolder(const QString &name, const QString &folder)
{
    QString path = ResolvedPath(name);
    for (qsizetype sep = LastSeparator(path); sep > 0; sep = LastSeparator(path)) {
        path.truncate(sep);
        if (SameFile(path, folder))
            return true;
    }
    return false;
}

bool FolderIgnoresCase(const QString &folder)
{
    if (const FolderCaseProbe &probe = folderCaseProbe())
        return probe(folder);
#ifdef Q_OS_UNIX
    // The first name with a letter answers for the folder.
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext())
        if (const auto same = sameInOtherCapitals(folder, entries.nextFileInfo().fileName()))
            return *same;
    // A folder without such a name: its own name answers for the disk it is on.
    const QFileInfo self(QDir(folder).canonicalPath());
    const auto own = fileNumber(self.filePath(), true);
    const auto above = fileNumber(self.absolutePath(), true);
    if (own && above && own->first == above->first)
        return sameInOtherCapitals(self.absolutePath(), self.fileName()).value_or(false);
#endif
    return false;
}

FolderCaseProbe setFolderCaseProbe(FolderCaseProbe probe)
{
    FolderCaseProbe previous = std::move(folderCaseProbe());
    folderCaseProbe() = std::move(probe);
    return previous;
}

QString UnfollowableLinks(const QString &name)
{
#ifdef Q_OS_UNIX
    // Only the system knows how many links it follows; Qt's own resolution
    // follows more.
    struct stat st {};
    if (!name.isEmpty() && ::stat(QFile::encodeName(name).constData(), &st) != 0 && errno == ELOOP)
        return qt_error_string(ELOOP);
#else
    Q_UNUSED(name);
#endif
    return QString();
}

} // namespace Run_Save_Open
