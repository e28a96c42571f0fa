/*
 * Keeps the input file's Local Land Use section in step with the local land-use file. At Open,
 * MergeLocalLandUse tells which named land uses the local file defines otherwise, then adds to the
 * local file the section's definitions it lacks. At save, SectionToSave rebuilds the section from
 * the local definitions of the land uses that the sub-area and alternate working files name,
 * keeping old lines for names the local file lacks, and WriteSection then writes those bytes.
 * Section lines are fixed columns: a 50-column name, then four 5-column curve numbers for soil
 * groups A to D. Names are matched through NameKey throughout.
 */
#include "core/logic/LocalLandUseSection.h"
#include "core/logic/DetailLine.h"
#include "core/logic/Dialogs.h"
#include "core/logic/Editglob.h"
#include "core/logic/Fields.h"
#include "core/logic/InputFileStore.h"
#include "core/logic/MessageText.h"
#include "core/logic/TextFile.h"
#include "sections/network/logic/NetworkLines.h"
#include "sections/runoff/logic/StandardLandUse.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>

using LocalLandUseData::LocalLandUse;
using LocalLandUseData::NameKey;

namespace LocalLandUseSection {

// The first line of every section BuildSection writes; every reader here skips index 0 as this
// line.
const QString Header = QStringLiteral("LOCAL LAND USE:");

namespace {
// Name in columns 1..50, then group g in columns 51+5g..55+5g, so group D sits in 66..70;
// ParseSectionLine reads the same columns back.
constexpr int NameWidth = 50;
constexpr int CurveNumberWidth = 5;
} // namespace

// Writes the trimmed name, then the four curve numbers. NameFits and CurveNumberTooLong check the
// widths, and BuildSection calls both before it writes a line.
QString SectionLine(const LocalLandUse &landUse)
{
    QString line;
    Globsubs::AppendField(line, TextFile::trimBlanks(landUse.Name), NameWidth, false);
    for (const QString &cn : landUse.CN)
        Globsubs::AppendField(line, cn, CurveNumberWidth, true);
    return line;
}

bool NameFits(const LocalLandUse &landUse) { return TextFile::trimBlanks(landUse.Name).size() <= NameWidth; }

// Formats each curve number alone, as SectionLine does, and measures it. Returns the first group
// whose field outgrows 5 columns (0 for A to 3 for D), or -1 when all four fit.
int CurveNumberTooLong(const LocalLandUse &landUse)
{
    for (int g = 0; g < 4; ++g) {
        QString field;
        Globsubs::AppendField(field, landUse.CN[std::size_t(g)], CurveNumberWidth, true);
        if (field.size() > CurveNumberWidth)
            return g;
    }
    return -1;
}

// Adds the trimmed bytes of columns 31..65 of every line that DetailLine::IsLandRow takes for a
// land row to `names`, once each. A line of 30 characters or fewer, or a blank name, adds nothing.
void CollectNamedLandUses(TextFile::LineReader &reader, QSet<QByteArray> &names)
{
    QByteArrayView piece;
    bool ended = true;
    while (reader.readLinePiece(piece, ended)) {
        // The first piece of a line is all of it or far longer than column 65.
        if (piece.size() > 30 && DetailLine::IsLandRow(QLatin1StringView(piece.data(), piece.size()))) {
            // Offset 30 is column 31; at most 35 bytes are taken, so a line ending before column
            // 65 gives only what it has.
            QByteArrayView name = piece.sliced(30, std::min<qsizetype>(35, piece.size() - 30));
            while (!name.isEmpty() && name.front() == ' ')
                name = name.sliced(1);
            while (!name.isEmpty() && name.back() == ' ')
                name.chop(1);
            // Looked up without a copy; copied only when new.
            if (!name.isEmpty() && !names.contains(QByteArray::fromRawData(name.data(), name.size())))
                names.insert(name.toByteArray());
        }
        // The rest of a long line lies past the name's columns.
        while (!ended && reader.readLinePiece(piece, ended))
            continue;
    }
}

// Reads the fixed columns back untrimmed: the name from 1..50, and group g from 51+5g..55+5g.
LocalLandUse ParseSectionLine(const QString &line)
{
    LocalLandUse landUse;
    landUse.Name = TextFile::cols(line, 1, 50);
    for (int g = 0; g < 4; ++g)
        landUse.CN[g] = TextFile::cols(line, 51 + 5 * g, 55 + 5 * g);
    return landUse;
}

// Returns the section lines, header first and a blank line last. The first local definition of
// each named key is written once, then the old section's lines for named keys still unwritten are
// copied verbatim. An empty list means either that no local land use is named, or, with `error`
// set, that a named one cannot be written.
QStringList BuildSection(const QList<LocalLandUse> &local, const QStringList &named, const QStringList &oldSection,
                         QString *error)
{
    // Keys of the named land uses; blank names give none.
    QSet<QString> wanted;
    for (const QString &name : named)
        if (!TextFile::isBlank(name))
            wanted.insert(NameKey(name));

    QStringList lines;
    QSet<QString> written;
    for (const LocalLandUse &landUse : local) {
        const QString key = NameKey(landUse.Name);
        // `written` stops a duplicate local name from adding a second line, so only its first
        // definition counts.
        if (wanted.contains(key) && !written.contains(key)) {
            if (!NameFits(landUse)) {
                const QString name = TextFile::trimBlanks(landUse.Name);
                if (error)
                    *error = QStringLiteral("the local land use \"%1\" has a name of %2 characters, longer than the %3 "
                                            "columns the Local Land Use section gives it. Give it a shorter name in "
                                            "File > Local Land Use.")
                                 .arg(name)
                                 .arg(name.size())
                                 .arg(NameWidth);
                return {};
            }
            // Written with a point added, "wide" would read back as "wide."
            // everywhere the section goes, and 6O as 6 to anyone who reads
            // numbers loosely.
            if (const int g = LocalLandUseData::CurveNumberNotNumber(landUse.CN); g >= 0) {
                if (error)
                    *error = QStringLiteral("the local land use \"%1\" has the curve number %2 for soil group %3, "
                                            "which is not a number. Change it in File > Local Land Use.")
                                 .arg(TextFile::trimBlanks(landUse.Name),
                                      TextFile::trimBlanks(landUse.CN[std::size_t(g)]), QChar(u'A' + g));
                return {};
            }
            if (const int g = CurveNumberTooLong(landUse); g >= 0) {
                if (error)
                    *error = QStringLiteral("the local land use \"%1\" has the curve number %2 for soil group %3, "
                                            "longer than the %4 columns the Local Land Use section gives it. "
                                            "Change it in File > Local Land Use.")
                                 .arg(TextFile::trimBlanks(landUse.Name),
                                      TextFile::trimBlanks(landUse.CN[std::size_t(g)]), QChar(u'A' + g))
                                 .arg(CurveNumberWidth);
                return {};
            }
            written.insert(key);
            lines << SectionLine(landUse);
        }
    }
    // No named local definition: the old lines are not copied on their own, and the caller leaves
    // the section as it stands.
    if (lines.isEmpty())
        return {};
    // A definition that came with the opened file and is still named stays,
    // also when this computer's local file lacks it.
    for (qsizetype i = 1; i < oldSection.size(); ++i) {
        const QString &line = oldSection.at(i);
        if (TextFile::isBlank(line))
            continue;
        // A kept old line goes in unchanged, so its columns stay as the opened file wrote them.
        const QString key = NameKey(ParseSectionLine(line).Name);
        if (wanted.contains(key) && !written.contains(key)) {
            written.insert(key);
            lines << line;
        }
    }
    lines.prepend(Header);
    lines << QString();
    return lines;
}

// Adds to `local`, in section order, each definition whose key neither `local` nor the standard
// table holds. An over-long name is cut to MaxNameLength and trimmed before matching. Unholdable
// names go to refusedNames, non-numeric curve numbers to notNumbers, and added cut names to
// cutNames. A known or standard name is skipped silently, even when it would have been cut or
// refused.
MergeResult MergeSection(QList<LocalLandUse> &local, const QStringList &sectionLines)
{
    MergeResult result;
    QSet<QString> known;
    for (const LocalLandUse &landUse : local)
        known.insert(NameKey(landUse.Name));
    for (qsizetype i = 1; i < sectionLines.size(); ++i) {
        const QString &line = sectionLines.at(i);
        if (TextFile::isBlank(line))
            continue;
        LocalLandUse landUse = ParseSectionLine(line);
        if (landUse.Name.isEmpty())
            continue;
        const QString found = landUse.Name;
        const bool cut = found.size() > LocalLandUseData::MaxNameLength;
        if (cut)
            landUse.Name = TextFile::trimBlanks(found.left(LocalLandUseData::MaxNameLength));
        const QString key = NameKey(landUse.Name);
        // FindStandardLandUse gives a table row, 0 for none, so > 0 means the standard table
        // already defines the name.
        if (known.contains(key) || Standard_Land_Use::FindStandardLandUse(landUse.Name) > 0)
            continue;
        if (!LocalLandUseData::CanHold(landUse)) {
            result.refusedNames << found;
            continue;
        }
        if (const int g = LocalLandUseData::CurveNumberNotNumber(landUse.CN); g >= 0) {
            result.notNumbers << QStringLiteral("%1: %2 for soil group %3")
                                     .arg(found, landUse.CN[std::size_t(g)], QChar(u'A' + g));
            continue;
        }
        if (cut)
            result.cutNames << found;
        // Marked known so a later line in the section with the same key is skipped.
        known.insert(key);
        local << landUse;
        ++result.added;
    }
    return result;
}

// The local file's land uses, followed by the working section's definitions for keys the local
// file lacks. A local definition wins a clash, and among section duplicates the first line wins.
QList<LocalLandUse> ProjectLandUses()
{
    using namespace Editglob;
    QList<LocalLandUse> landUses = LocalLandUseData::Read(LocalLandUseFile);
    QSet<QString> defined;
    for (const LocalLandUse &landUse : std::as_const(landUses))
        defined.insert(NameKey(landUse.Name));
    const QStringList section = TextFile::readLines(TmpFile[SecLocalLandUse]);
    for (qsizetype i = 1; i < section.size(); ++i) {
        if (TextFile::isBlank(section.at(i)))
            continue;
        LocalLandUse landUse = ParseSectionLine(section.at(i));
        // No LAND AREA line can name a longer one.
        if (landUse.Name.isEmpty() || !NetworkLines::LandUseNameFits(landUse.Name))
            continue;
        if (const QString key = NameKey(landUse.Name); !defined.contains(key)) {
            defined.insert(key);
            landUses << landUse;
        }
    }
    return landUses;
}

namespace {

// True when each group matches as trimmed text or, failing that, both texts parse to the same
// value. A text that does not parse differs from any other text.
bool SameCurveNumbers(const std::array<QString, 4> &a, const std::array<QString, 4> &b)
{
    for (std::size_t g = 0; g < 4; ++g) {
        const QString x = TextFile::trimBlanks(a[g]), y = TextFile::trimBlanks(b[g]);
        if (x == y)
            continue;
        // 66 and the section's 66. are one curve number.
        const std::optional<double> vx = LocalLandUseData::CurveNumberValue(x);
        const std::optional<double> vy = LocalLandUseData::CurveNumberValue(y);
        if (!vx || !vy || *vx != *vy)
            return false;
    }
    return true;
}

// Example: {"66", "", "77", " 80"} gives "66 - 77 80".
QString CurveNumbersText(const std::array<QString, 4> &cn)
{
    QStringList texts;
    for (const QString &c : cn)
        texts << (TextFile::isBlank(c) ? QStringLiteral("-") : TextFile::trimBlanks(c));
    return texts.join(QLatin1Char(' '));
}

} // namespace

// Gives a line "name: the local A B C D, before whose A B C D" for each named key defined in
// `local` whose curve numbers differ from the section's definition or, lacking one, the standard
// table's. Lines come once per key, in case-insensitive name order; names with neither definition
// are skipped.
QStringList Redefined(const QList<LocalLandUse> &local, const QStringList &named, const QStringList &section)
{
    QHash<QString, qsizetype> localAt;
    // Walked backwards so each key ends mapped to its first index: the compared definition is the
    // one BuildSection would write.
    for (qsizetype i = local.size() - 1; i >= 0; --i)
        localAt.insert(NameKey(local.at(i).Name), i);
    QHash<QString, LocalLandUse> before;
    // Also backwards, so the first section line for a key wins; index 0, the header, is left out.
    for (qsizetype i = section.size() - 1; i >= 1; --i)
        if (!TextFile::isBlank(section.at(i))) {
            const LocalLandUse landUse = ParseSectionLine(section.at(i));
            before.insert(NameKey(landUse.Name), landUse);
        }
    QStringList sorted = named;
    sorted.sort(Qt::CaseInsensitive);
    QStringList redefined;
    QSet<QString> told;
    for (const QString &name : std::as_const(sorted)) {
        const QString key = NameKey(name);
        const qsizetype at = localAt.value(key, -1);
        if (key.isEmpty() || at < 0 || told.contains(key))
            continue;
        told.insert(key);
        std::array<QString, 4> cn;
        QString whose;
        if (const auto found = before.constFind(key); found != before.constEnd()) {
            cn = found->CN;
            whose = QStringLiteral("the Local Land Use section's");
        } else if (const int row = Standard_Land_Use::FindStandardLandUse(name); row > 0) {
            using Standard_Land_Use::StdLandUse;
            // The table's column 1 gives the name shown in the message, and columns 2..5 give the
            // curve numbers of groups A..D.
            cn = {StdLandUse[2][row], StdLandUse[3][row], StdLandUse[4][row], StdLandUse[5][row]};
            whose = QStringLiteral("the standard land use ") + StdLandUse[1][row] + QStringLiteral("'s");
        } else {
            continue;
        }
        const LocalLandUse &now = local.at(at);
        if (SameCurveNumbers(now.CN, cn))
            continue;
        redefined << QStringLiteral("%1: the local %2, before %3 %4")
                         .arg(TextFile::trimBlanks(name), CurveNumbersText(now.CN), whose, CurveNumbersText(cn));
    }
    return redefined;
}

namespace {

// The named land uses that neither the standard table nor the section lines
// (header first) define, in the order of their names.
QStringList Undefined(const QStringList &named, const QStringList &section)
{
    QSet<QString> defined;
    for (qsizetype i = 1; i < section.size(); ++i)
        if (!TextFile::isBlank(section.at(i)))
            defined.insert(NameKey(ParseSectionLine(section.at(i)).Name));
    QStringList undefined;
    // A name the section defines, or the standard table holds (row other than 0), is not listed.
    for (const QString &name : named)
        if (!defined.contains(NameKey(name)) && Standard_Land_Use::FindStandardLandUse(name) == 0)
            undefined << name;
    undefined.sort(Qt::CaseInsensitive);
    return undefined;
}

} // namespace

namespace {

// The land uses that the sub-areas and the alternates name, once each; false,
// with the file and the reason, when a working file could not be read.
bool NamedLandUses(QStringList &named, QString *error)
{
    using namespace Editglob;
    // Names are gathered as bytes so each is converted once. The set gives `named` no particular
    // order; Redefined and Undefined sort for themselves.
    QSet<QByteArray> namedBytes;
    const auto collect = [&namedBytes](TextFile::LineReader &reader) { CollectNamedLandUses(reader, namedBytes); };
    // A missing working file reads as no names. One that is there and cannot be read whole stops
    // here, and `error` names it.
    for (int section : {SecAlternate, SecSubArea})
        if (!InputFileStore::ReadWorkingFile(TmpFile[section], collect, error))
            return false;
    named.reserve(namedBytes.size());
    for (const QByteArray &name : std::as_const(namedBytes))
        named << QString::fromLatin1(name);
    return true;
}

// The opening of the message that lists Redefined land uses.
QString RedefinedNote(const QString &named, const QString &gives)
{
    return QStringLiteral("The local land-use file ") + Editglob::LocalLandUseFile
           + QStringLiteral(" defines these land uses that ") + named
           + QStringLiteral(" otherwise than before. Their areas are now weighed with the local curve numbers "
                            "(soil groups A B C D), which the saved file ")
           + gives + QStringLiteral(" them:\n");
}

// At Open: the land uses the opened file's sub-areas and alternates name
// that the local land-use file defines otherwise than the file did
// (`section`, the file's Local Land Use section, header first).
void TellRedefined(const QStringList &section)
{
    using namespace Editglob;
    const QList<LocalLandUse> local = LocalLandUseData::Read(LocalLandUseFile);
    // Most local land uses are defined as the file had them: then no name
    // the sub-areas give can be told of, and they need not be read.
    QStringList localNames;
    for (const LocalLandUse &landUse : local)
        localNames << landUse.Name;
    if (Redefined(local, localNames, section).isEmpty())
        return;
    QStringList named;
    // With no error wanted, an unreadable working file just leaves the note out at Open.
    if (!NamedLandUses(named, nullptr) || named.isEmpty())
        return;
    // The second pass keeps the report to names the sub-areas and alternates actually give.
    const QStringList redefined = Redefined(local, named, section);
    if (!redefined.isEmpty())
        Dialogs::message(RedefinedNote(QStringLiteral("the opened file's sub-areas name"),
                                       QStringLiteral("will give"))
                             + MessageText::NameLines(redefined),
                         Dialogs::Buttons::OK, Dialogs::Icon::Exclamation, QStringLiteral("Local Land Use"));
}

} // namespace

// Builds the bytes a save would write into `bytes`, without writing them; a null array means the
// section stays as it is. False, with `error`, when a sub-area, alternate or Local Land Use
// working file cannot be read whole, or a named local land use cannot be written. When given,
// `undefinedNote` gets the warnings about undefined and redefined land uses.
bool SectionToSave(QString *error, QString *undefinedNote, QByteArray *bytes)
{
    using namespace Editglob;
    QString unreadable;
    const QList<LocalLandUse> local = LocalLandUseData::Read(LocalLandUseFile, nullptr, nullptr, &unreadable);
    // A working file that is there and cannot be read whole would drop the
    // definitions of the names it holds: the section is then not rebuilt.
    QStringList named;
    if (!NamedLandUses(named, error))
        return false;
    const QString path = TmpFile[SecLocalLandUse];
    QStringList section;
    const auto keep = [&section](TextFile::LineReader &reader) {
        for (QString line; reader.readLine(line);)
            section << line;
    };
    if (!InputFileStore::ReadWorkingFile(path, keep, error))
        return false;
    // With no local land use to read (none there, or a file that could not
    // be read) the section stays as it is: every definition the project
    // holds is kept.
    QString refused;
    const QStringList lines = local.isEmpty() ? QStringList() : BuildSection(local, named, section, &refused);
    // BuildSection's empty result is a refusal only when it set the reason; otherwise the old
    // section stays.
    if (!refused.isEmpty()) {
        if (error)
            *error = refused;
        return false;
    }
    // The model cannot run a file that names a land use it does not define:
    // the save says which, and why.
    if (undefinedNote) {
        undefinedNote->clear();
        // Checked against the rebuilt section when there is one, else against the section left in
        // place.
        if (const QStringList undefined = Undefined(named, lines.isEmpty() ? section : lines); !undefined.isEmpty()) {
            const QString file = QStringLiteral("The local land-use file ") + LocalLandUseFile;
            const QString define = QStringLiteral("\nDefine them in File > Local Land Use and save again.");
            QString why;
            // The first matching case gives the reason: an unreadable file, then a folder, then a
            // missing file, and only then a file that lacks the definitions.
            if (!unreadable.isEmpty())
                why = file + QStringLiteral(" could not be read: ") + unreadable
                      + QStringLiteral("\nSave again once it can be read.");
            else if (QFileInfo(LocalLandUseFile).isDir())
                why = file + QStringLiteral(" is a folder.\nSave again once the file stands in its place.");
            else if (!QFileInfo::exists(LocalLandUseFile))
                why = file + QStringLiteral(" is not there.") + define;
            else
                why = file + QStringLiteral(" does not define them.") + define;
            *undefinedNote = QStringLiteral("The Local Land Use section of the saved file does not define these "
                                            "land uses that its sub-areas name, so the model cannot run it:\n")
                             + MessageText::NameLines(undefined) + QLatin1Char('\n') + why;
        }
    }
    // An area saved on another definition of its land use is weighed with
    // the local one from now on: the save says which.
    if (undefinedNote && !lines.isEmpty()) {
        // Compared with the section as it stood before the rebuild, so each line tells what the
        // saved file used to give.
        if (const QStringList redefined = Redefined(local, named, section); !redefined.isEmpty()) {
            if (!undefinedNote->isEmpty())
                *undefinedNote += QStringLiteral("\n\n");
            *undefinedNote += RedefinedNote(QStringLiteral("the sub-areas name"), QStringLiteral("now gives"))
                              + MessageText::NameLines(redefined);
        }
    }
    *bytes = lines.isEmpty() ? QByteArray() : TextFile::joinLines(lines);
    return true;
}

// Writes `bytes` over the Local Land Use working file with an atomic writer. A null array, or
// bytes the file already holds, writes nothing and succeeds.
bool WriteSection(const QByteArray &bytes, QString *error)
{
    const QString path = Editglob::TmpFile[Editglob::SecLocalLandUse];
    // Most saves build the section that the last one wrote: an unchanged
    // file is left alone, which spares a sync.
    if (bytes.isNull() || TextFile::holdsBytes(path, bytes))
        return true;
    QString reason;
    if (TextFile::writeBytes(path, bytes, TextFile::LineWriter::Atomic, &reason))
        return true;
    if (error)
        *error = QStringLiteral("the Local Land Use working file ") + path + QStringLiteral(" could not be written: ")
                 + reason;
    return false;
}

// SectionToSave, then WriteSection. When the write fails, the note is cleared, since it describes
// a section that was not written.
bool BuildLocalLandUseSection(QString *error, QString *undefinedNote)
{
    QByteArray bytes;
    if (!SectionToSave(error, undefinedNote, &bytes))
        return false;
    if (WriteSection(bytes, error))
        return true;
    if (undefinedNote)
        undefinedNote->clear();
    return false;
}

// At Open: tells of redefined land uses, then merges the opened section into the local land-use
// file. That file is written back, with its kept lines, only when at least one definition was
// added. The redefinition check runs first and runs even when the section could not be opened;
// then it compares only with the standard table.
void MergeLocalLandUse()
{
    using namespace Editglob;
    bool opened = false;
    const QStringList section = TextFile::readLines(TmpFile[SecLocalLandUse], &opened);
    TellRedefined(section);
    if (!opened || section.isEmpty())
        return;
    QList<LocalItems::KeptLine> kept;
    QString unreadable;
    QList<LocalLandUse> local = LocalLandUseData::Read(LocalLandUseFile, nullptr, &kept, &unreadable);
    // Written over, the file would lose the land uses it holds.
    if (!unreadable.isEmpty()) {
        Dialogs::message(QStringLiteral("The local land-use file ") + LocalLandUseFile
                             + QStringLiteral(" could not be read: ") + unreadable
                             + QStringLiteral("\nIt was not updated with the land uses of the opened file."),
                         Dialogs::Buttons::OK, Dialogs::Icon::Exclamation, QStringLiteral("Local Land Use"));
        return;
    }
    // The notes below are shown even when nothing was added.
    const MergeResult result = MergeSection(local, section);
    QString notes;
    if (!result.cutNames.isEmpty())
        notes += QStringLiteral("These land-use names are longer than %1 characters and were cut to %1:\n")
                     .arg(LocalLandUseData::MaxNameLength)
                 + MessageText::NameLines(result.cutNames) + QLatin1Char('\n');
    if (!result.refusedNames.isEmpty())
        notes += QStringLiteral("These land-use names hold characters the local land-use file cannot hold and "
                                "were not added:\n")
                 + MessageText::NameLines(result.refusedNames) + QLatin1Char('\n');
    if (!result.notNumbers.isEmpty())
        notes += QStringLiteral("These land uses have a curve number that is not a number and were not added:\n")
                 + MessageText::NameLines(result.notNumbers) + QLatin1Char('\n');
    if (!notes.isEmpty())
        Dialogs::message(QStringLiteral("Local Land Use section of the opened file:\n") + notes,
                         Dialogs::Buttons::OK, Dialogs::Icon::Exclamation, QStringLiteral("Local Land Use"));
    // Nothing added: the local file is left as it was.
    if (result.added == 0)
        return;
    QString error;
    if (!LocalLandUseData::Write(LocalLandUseFile, local, &error, kept))
        Dialogs::message(QStringLiteral("The local land-use file ") + LocalLandUseFile
                             + QStringLiteral(" could not be written: ") + error
                             + QStringLiteral("\nIt was not updated with the land uses of the opened file."),
                         Dialogs::Buttons::OK, Dialogs::Icon::Exclamation, QStringLiteral("Local Land Use"));
}

} // namespace LocalLandUseSection
