#include "core/logic/FileNames.h"
#include "core/logic/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace Run_Save_Open {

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

bool SameFile(const QString &a, const QString &b) { return ResolvedPath(a) == ResolvedPath(b); }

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
