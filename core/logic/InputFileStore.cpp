#include "core/logic/InputFileStore.h"
#include "core/logic/Editglob.h"

#include <QFileInfo>

#include <algorithm>

namespace InputFileStore {

namespace {

QString UnreadableWorkingFile(const QString &path, const QString &reason)
{
    return QStringLiteral("the working file ") + path + QStringLiteral(" could not be read: ") + reason;
}

} // namespace

QString HeaderKey(const QString &line)
{
    // A tab before or after a header is what an editor made of the blanks
    // there: the fields after it may have moved into the first 40 columns.
    QStringView key = QStringView(line).left(40);
    while (!key.isEmpty() && (key.front() == QLatin1Char(' ') || key.front() == QLatin1Char('\t')))
        key = key.sliced(1);
    if (const qsizetype tab = key.indexOf(QLatin1Char('\t')); tab >= 0)
        key.truncate(tab);
    return TextFile::withoutBlanks(key).toString().toUpper();
}

int SectionOfHeader(const QString &key, QString &line)
{
    QString k = key;
    if (k == QLatin1String("QV-31: BETA TEST") || k == QLatin1String("QV-31: VERSION 2001")) {
        const QString header = Editglob::SectionNames[Editglob::SecIdentifier];
        // The new header takes the old one's place; what stood after it keeps
        // its columns where blanks leave room, and is never overwritten.
        qsizetype end = 0;
        while (end < line.size() && (line.at(end) == QLatin1Char(' ') || line.at(end) == QLatin1Char('\t')))
            ++end;
        end += k.size();
        QString rest = line.mid(end);
        if (header.size() <= end) {
            rest.prepend(QString(end - header.size(), QLatin1Char(' ')));
        } else {
            qsizetype room = 0;
            while (room < rest.size() && room < header.size() - end && rest.at(room) == QLatin1Char(' '))
                ++room;
            rest.remove(0, room);
        }
        line = header + rest;
        k = header.toUpper();
    }
    for (int i = 1; i <= Editglob::SectionCount; ++i)
        if (Editglob::SectionNames[i].toUpper() == k)
            return i;
    return 0;
}

namespace {

// Passes on a line from its first piece, reading the rest of it piece by piece;
// spaces are only counted until something else comes, so a line of any length
// costs a bounded buffer. False for a blank line (spaces and tabs only), which
// is not written. A null `writer` only reads past the line.
bool PassLine(TextFile::LineReader &reader, QByteArrayView piece, bool ended, TextFile::LineWriter *writer)
{
    if (ended && TextFile::isBlankOrTabs(piece))
        return false;
    qsizetype spaces = 0;
    bool blank = true;
    for (;;) {
        if (blank && TextFile::isBlank(piece)) {
            spaces += piece.size();
        } else {
            if (writer) {
                if (blank)
                    writer->writeSpaces(spaces);
                writer->write(piece);
            }
            blank = false;
        }
        if (ended || !reader.readLinePiece(piece, ended))
            break; // a read error ends the line like its end
    }
    if (!blank && writer)
        writer->endLine();
    return !blank;
}

// The section a line begins when its first 40 columns hold a header with its
// colon; 0 for any other line.
int SectionBegunBy(QByteArrayView piece)
{
    const QByteArrayView start = piece.first(std::min<qsizetype>(piece.size(), 40));
    // Every header has its colon: most records are passed at once.
    if (!start.contains(':'))
        return 0;
    QString line = QString::fromLatin1(start);
    return SectionOfHeader(HeaderKey(line), line);
}

// Whether a line that holds a header in its first 40 columns may be a record
// of `section` as the editor writes it, so that it is read as that record and
// begins no section. The records written there leave columns 1-10 blank (an
// identifier from column 11 on may read like "Sub-Area:"), but for the names
// that stand from column 1, which fill their line to a width no header line
// the editor writes has: an alternate's identifier and description 80 columns
// or more, a land use's name and curve numbers 70. A header is at most 40
// wide, or 80 with the fields of the run identifier or the duration increment.
bool MayBeRecord(int section, QByteArrayView piece)
{
    const bool nameFirst = !TextFile::isBlank(piece.first(std::min<qsizetype>(piece.size(), 10)));
    // Columns 1-40 hold the header and blanks: what follows in 41-50 is a
    // field of the run identifier's or the duration increment's header line
    // (trimmed or whole), never a name the user would space so far out.
    if (nameFirst && piece.size() > 40
        && !TextFile::isBlank(piece.sliced(40, std::min<qsizetype>(piece.size() - 40, 10))))
        return false;
    switch (section) {
    case Editglob::SecLocalLandUse:
        return piece.size() > 50 && piece.size() <= 70;
    case Editglob::SecAlternate:
        return !nameFirst || piece.size() >= 80;
    case Editglob::SecIdentifier:
        // Past its description lines the editor writes nothing there.
        return false;
    default:
        return !nameFirst;
    }
}

// Whether a line is one of the marks a merge leaves around lines in conflict.
bool IsMergeMark(QByteArrayView line)
{
    if (line.size() < 7)
        return false;
    const char c = line.front();
    if (c != '<' && c != '>' && c != '=' && c != '|')
        return false;
    for (qsizetype i = 1; i < 7; ++i)
        if (line[i] != c)
            return false;
    const QByteArrayView rest = line.sliced(7);
    // The middle mark stands alone; the others may name their side.
    return c == '=' ? TextFile::isBlank(rest) : rest.isEmpty() || rest.front() == ' ';
}

QString SectionName(int section) { return QLatin1Char('"') + Editglob::SectionNames[section] + QLatin1Char('"'); }

QString LineSpan(qsizetype first, qsizetype last)
{
    return first == last ? QStringLiteral("line %1").arg(first) : QStringLiteral("lines %1-%2").arg(first).arg(last);
}

QString Enumeration(const QStringList &items)
{
    return items.size() < 2 ? items.value(0)
                            : items.first(items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ")
                                  + items.last();
}

// Lines of one kind that a note names: the first few, and how many there are.
struct NamedLines
{
    static constexpr qsizetype Shown = 10;
    QList<qsizetype> first;
    qsizetype count = 0;
    QList<int> sections;

    void add(qsizetype line, int section)
    {
        if (count++ < Shown)
            first << line;
        if (section > 0 && !sections.contains(section))
            sections << section;
    }
    // "Line 5", "Lines 5, 6 and 9", cut short after the first few.
    QString lines() const
    {
        QStringList numbers;
        for (qsizetype line : first)
            numbers << QString::number(line);
        if (count > Shown)
            numbers << QStringLiteral("%1 more").arg(count - Shown);
        return (count == 1 ? QStringLiteral("Line ") : QStringLiteral("Lines ")) + Enumeration(numbers);
    }
    QString ofSections() const
    {
        QStringList names;
        for (int section : sections)
            names << SectionName(section);
        if (names.isEmpty())
            return QString();
        return (names.size() == 1 ? QStringLiteral(" of the section ") : QStringLiteral(" of the sections "))
               + Enumeration(names);
    }
};

// What reading a file found that its look may not tell.
struct ReadNotes
{
    // The first and last line of each copy of a section.
    std::array<QList<std::pair<qsizetype, qsizetype>>, 16> copies;
    NamedLines tabs;
    NamedLines marks;
    QStringList descriptions;

    // Tabs and merge marks in a line that is not blank.
    void look(QByteArrayView piece, qsizetype line, int section)
    {
        if (piece.contains('\t'))
            tabs.add(line, section);
        if (IsMergeMark(piece))
            marks.add(line, section);
    }

    // A description line that reads like a header is in doubt only when the
    // section goes on after the description lines, which the editor never
    // writes: `pending` holds such lines until the section shows which.
    QList<std::pair<qsizetype, int>> pending;

    void description(qsizetype line, int header)
    {
        if (descriptions.size() == NamedLines::Shown)
            return;
        descriptions << QStringLiteral("Line %1 reads like the header %2 but stands where the description lines of "
                                       "the section %3 stand: it was read as a description line. If it begins that "
                                       "section, put a blank line before it and open the file again.")
                            .arg(line)
                            .arg(SectionName(header), SectionName(Editglob::SecIdentifier));
    }

    QStringList notes() const
    {
        QStringList out;
        for (int section = 1; section <= Editglob::SectionCount; ++section) {
            const auto &copiesOf = copies[std::size_t(section)];
            if (copiesOf.size() < 2)
                continue;
            // A file that repeats a section without end is named in short.
            constexpr qsizetype Shown = 5;
            QStringList spans;
            for (qsizetype i = 0; i < copiesOf.size(); ++i) {
                if (i == Shown && copiesOf.size() > Shown + 1) {
                    spans << QStringLiteral("%1 more").arg(copiesOf.size() - Shown - 1);
                    i = copiesOf.size() - 1;
                }
                spans << QStringLiteral("at ") + LineSpan(copiesOf[i].first, copiesOf[i].second);
            }
            const QString kept = LineSpan(copiesOf.last().first, copiesOf.last().second);
            out << QStringLiteral("The section %1 appears %2: %3. The copy at %4 is the one read; a Save keeps it "
                                  "alone and drops the %5.")
                       .arg(SectionName(section),
                            copiesOf.size() == 2 ? QStringLiteral("twice")
                                                 : QStringLiteral("%1 times").arg(copiesOf.size()),
                            Enumeration(spans), kept,
                            copiesOf.size() == 2 ? QStringLiteral("other") : QStringLiteral("others"));
        }
        if (tabs.count > 0)
            out << tabs.lines() + tabs.ofSections() + (tabs.count == 1 ? QStringLiteral(" holds") : QStringLiteral(" hold"))
                       + QStringLiteral(" tabs. A tab counts as one column in this file, so the fields after it are "
                                        "not in the columns where they seem to be, and the windows read them where "
                                        "they are. Replace the tabs by blanks in a text editor before editing these "
                                        "lines.");
        if (marks.count > 0)
            out << marks.lines() + marks.ofSections()
                       + (marks.count == 1 ? QStringLiteral(" is a mark") : QStringLiteral(" are marks"))
                       + QStringLiteral(" that a merge left around lines in conflict: both versions of those lines "
                                        "were read, and the marks as lines of their own. Settle the conflict in a "
                                        "text editor and open the file again.");
        out << descriptions;
        return out;
    }
};

enum class SectionEnd { Input, Blank, Header };

// Copies a section from `reader` (positioned after its header line, held in
// `header`) into `writer`, up to a blank line, the end of the input, or a line
// that begins another section, which is then left in `piece` and `ended`.
// Without `headerEnded` the header line did not end within the piece it came
// in, and its rest follows in `reader`. `line` counts the lines read.
SectionEnd CopySection(TextFile::LineReader &reader, const QString &header, bool headerEnded, int section,
                       TextFile::LineWriter &writer, qsizetype &line, ReadNotes &notes, QByteArrayView &piece,
                       bool &ended)
{
    writer.write(QByteArrayView(header.toLatin1()));
    while (!headerEnded && reader.readLinePiece(piece, headerEnded))
        writer.write(piece);
    writer.endLine();
    auto &copy = notes.copies[std::size_t(section)];
    copy.append({line, line});
    // The records are copied as bytes: they pass through unchanged.
    const auto tellDescriptions = [&notes] {
        if (notes.pending.isEmpty())
            return;
        for (const auto &[at, header] : std::as_const(notes.pending))
            notes.description(at, header);
        notes.pending.clear();
    };
    notes.pending.clear();
    for (qsizetype record = 1; reader.readLinePiece(piece, ended); ++record) {
        ++line;
        if (const int next = SectionBegunBy(piece)) {
            // The run identifier's description lines are free text.
            if (section == Editglob::SecIdentifier && record <= 2) {
                notes.pending.append({line, next});
            } else if (!MayBeRecord(section, piece)) {
                tellDescriptions();
                return SectionEnd::Header;
            }
        }
        if (ended && TextFile::isBlankOrTabs(piece))
            return SectionEnd::Blank;
        notes.look(piece, line, section);
        if (!PassLine(reader, piece, ended, &writer))
            return SectionEnd::Blank;
        if (record > 2)
            tellDescriptions();
        copy.last().second = line;
    }
    return SectionEnd::Input;
}

// Reads sections from `reader`; `open(section, writer)` opens the writer of a
// section's working file.
template <class OpenSection> SplitResult SplitFrom(TextFile::LineReader &reader, OpenSection open)
{
    SplitResult result;
    result.opened = true;
    ReadNotes notes;
    QByteArrayView piece;
    bool ended = true;
    bool writeOk = true;
    qsizetype line = 0;
    // A header that ended the section before it has been read already.
    bool headerRead = false;
    while (headerRead || reader.readLinePiece(piece, ended)) {
        if (!headerRead)
            ++line;
        headerRead = false;
        // The key lies in the first 40 columns: a foreign file's long first
        // line is never read whole.
        const QString key = HeaderKey(QString::fromLatin1(piece.first(std::min<qsizetype>(piece.size(), 40))));
        // A blank line is passed over; one with something after a long run of
        // spaces has an empty key and stops the reading below.
        if (TextFile::isBlankOrTabs(piece) && (ended || !PassLine(reader, piece, ended, nullptr)))
            continue;
        // The end-of-file mark where a header belongs, with only blank lines
        // after it: what an older program wrote after the file's end.
        if (ended && piece == QByteArrayView("\x1A") && reader.onlyBlankLinesLeft())
            break;
        QString probe;
        if (SectionOfHeader(key, probe) == 0) {
            result.unknownKey = key;
            notes.look(piece, line, 0);
            break;
        }
        QString header = QString::fromLatin1(piece);
        const int section = SectionOfHeader(key, header);
        notes.look(piece, line, section);
        TextFile::LineWriter writer;
        open(section, writer);
        const SectionEnd end = CopySection(reader, header, ended, section, writer, line, notes, piece, ended);
        if (!writer.commit())
            writeOk = false;
        if (end == SectionEnd::Input)
            break;
        headerRead = end == SectionEnd::Header;
    }
    result.writeFailed = !writeOk;
    result.readError = reader.errorString();
    result.notes = notes.notes();
    return result;
}

// Writes the sections in save order; `open(section, reader)` opens a
// section's working file, Absent when it has none. False, with `error`, when
// a working file could not be read whole.
template <class OpenSection> bool JoinInto(TextFile::LineWriter &writer, OpenSection open, QString *error)
{
    for (int section : SaveOrder) {
        TextFile::LineReader reader;
        const WorkingFile opened = open(section, reader);
        if (opened == WorkingFile::Unreadable)
            return false;
        if (opened == WorkingFile::Absent)
            continue;
        QByteArrayView piece;
        bool ended = true;
        bool any = false;
        while (reader.readLinePiece(piece, ended))
            any = PassLine(reader, piece, ended, &writer) || any;
        if (!ReadWhole(reader, error))
            return false;
        // A working file without a line (the main window makes an empty one
        // for every section it lists) is no section: a blank line for it would grow the file
        // at every save.
        if (any)
            writer.writeLine(QString());
    }
    return true;
}

} // namespace

QString ReadNotesMessage(const QString &inputPath, const SplitResult &result)
{
    if (result.notes.isEmpty())
        return QString();
    return QStringLiteral("The input file ") + inputPath + QStringLiteral(" was read with these notes:\n\n")
           + result.notes.join(QStringLiteral("\n\n"));
}

SplitResult Split(const QString &inputPath, const std::array<QString, 17> &tmpFile)
{
    TextFile::LineReader reader;
    reader.passOverEndMark();
    if (!reader.open(inputPath)) {
        SplitResult result;
        result.readError = reader.errorString();
        return result;
    }
    return SplitFrom(reader, [&tmpFile](int section, TextFile::LineWriter &writer) {
        writer.open(tmpFile[section], TextFile::LineWriter::Truncate);
    });
}

SplitResult SplitBytes(const QByteArray &input, std::array<QByteArray, 17> &sections)
{
    TextFile::LineReader reader;
    reader.passOverEndMark();
    reader.openBytes(input);
    return SplitFrom(reader, [&sections](int section, TextFile::LineWriter &writer) {
        writer.openBuffer(&sections[std::size_t(section)]);
    });
}

WorkingFile OpenWorkingFile(TextFile::LineReader &reader, const QString &path, QString *error)
{
    if (reader.open(path))
        return WorkingFile::Opened;
    // A dangling link counts as missing, as it does for the section's readers.
    if (!QFileInfo::exists(path))
        return WorkingFile::Absent;
    if (error)
        *error = UnreadableWorkingFile(path, reader.errorString());
    return WorkingFile::Unreadable;
}

bool ReadWhole(const TextFile::LineReader &reader, QString *error)
{
    if (!reader.failed())
        return true;
    if (error)
        *error = UnreadableWorkingFile(reader.fileName(), reader.errorString());
    return false;
}

bool ReadWorkingFile(const QString &path, const std::function<void(TextFile::LineReader &)> &read, QString *error)
{
    TextFile::LineReader reader;
    const WorkingFile opened = OpenWorkingFile(reader, path, error);
    if (opened == WorkingFile::Opened)
        read(reader);
    return opened == WorkingFile::Absent || (opened == WorkingFile::Opened && ReadWhole(reader, error));
}

bool Join(const std::array<QString, 17> &tmpFile, const QString &outputPath, QString *error)
{
    return Join(tmpFile, {}, outputPath, error);
}

bool Join(const std::array<QString, 17> &tmpFile, const std::array<QByteArray, 17> &given, const QString &outputPath,
          QString *error)
{
    TextFile::LineWriter writer;
    if (!writer.open(outputPath, TextFile::LineWriter::Atomic)) {
        if (error)
            *error = writer.errorString();
        return false;
    }
    // Left uncommitted, the save file goes and the input file stays as it was.
    if (!JoinInto(writer, [&](int section, TextFile::LineReader &reader) {
            if (const QByteArray &bytes = given[std::size_t(section)]; !bytes.isNull()) {
                reader.openBytes(bytes);
                return WorkingFile::Opened;
            }
            return OpenWorkingFile(reader, tmpFile[section], error);
        }, error))
        return false;
    const bool ok = writer.commit();
    if (!ok && error)
        *error = writer.errorString();
    return ok;
}

QByteArray JoinBytes(const std::array<QByteArray, 17> &sections)
{
    QByteArray out;
    TextFile::LineWriter writer;
    writer.openBuffer(&out);
    JoinInto(writer, [&sections](int section, TextFile::LineReader &reader) {
        const QByteArray &bytes = sections[std::size_t(section)];
        if (bytes.isNull())
            return WorkingFile::Absent;
        reader.openBytes(bytes);
        return WorkingFile::Opened;
    }, nullptr);
    writer.commit();
    return out;
}

} // namespace InputFileStore
