/*
 * Reads and writes comma-separated item files as bytes, and turns their lines into fixed-width
 * records and back. Reading runs every line through ForEachItemLine and LineItems and keeps each
 * line's raw text beside its items. Writing picks a form for each item through FormOf and gives no
 * bytes at all if any item has no form the reader would take back unchanged. ReadRecords splits
 * the lines into records and kept lines, and each kept line counts the records read before it.
 * RecordLines needs those counts and each record's Origin to put the lines back in order and to
 * reuse a record's own text while its items are unchanged.
 */
#include "sections/runoff/logic/LocalItems.h"
#include "core/logic/TextFile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace LocalItems {

namespace {

// The items of one line (line end left out); none when it is blank. The
// scans go over the bytes themselves: every line of a file passes here.
QStringList LineItems(QByteArrayView line)
{
    QStringList items;
    const char *const begin = line.data();
    const char *const end = begin + line.size();
    // Each comma can start at most one more item, so commas plus one is an upper bound; a comma
    // inside quotes only makes the reserve larger than needed.
    items.reserve(std::count(begin, end, ',') + 1);
    const char *pos = begin;
    for (;;) {
        while (pos < end && *pos == ' ')
            ++pos;
        if (pos >= end) {
            // Nothing before the line end: an item only when a comma asked for one.
            if (!items.isEmpty())
                items << QString();
            return items;
        }
        const char *comma;
        QByteArrayView text;
        if (*pos == '"') {
            // The item runs to the closing quote, or to the line end when none is found.
            const char *const first = ++pos;
            const char *const quote = std::find(first, end, '"');
            text = QByteArrayView(first, quote - first);
            // The comma search starts at the closing quote, so anything between it and the comma
            // is dropped: `"b,c" x,y` reads as "b,c" and "y".
            comma = std::find(quote, end, ',');
        } else {
            comma = std::find(pos, end, ',');
            const char *last = comma;
            // Leading blanks were skipped above, so only trailing blanks are trimmed here.
            while (last > pos && last[-1] == ' ')
                --last;
            text = QByteArrayView(pos, last - pos);
        }
        items << QString::fromLatin1(text);
        if (comma >= end)
            return items;
        pos = comma + 1;
    }
}

// Calls `take(items, text)` for each line that holds an item.
template <class Take> void ForEachItemLine(QByteArrayView bytes, Take take)
{
    qsizetype pos = 0;
    QByteArrayView text;
    while (TextFile::nextLine(bytes, pos, text))
        if (QStringList items = LineItems(text); !items.isEmpty())
            take(std::move(items), text);
}

} // namespace

QList<QStringList> ReadItemLines(QByteArrayView bytes)
{
    QList<QStringList> lines;
    ForEachItemLine(bytes, [&lines](QStringList &&items, QByteArrayView) { lines << std::move(items); });
    return lines;
}

QList<ItemLine> ReadLines(QByteArrayView bytes)
{
    QList<ItemLine> lines;
    ForEachItemLine(bytes, [&lines](QStringList &&items, QByteArrayView text) {
        // The raw text is kept so that a record written back unchanged can reuse its line exactly.
        lines << ItemLine{std::move(items), text.toByteArray()};
    });
    return lines;
}

QList<ItemLine> ReadItemFile(const QString &path, bool *opened, QString *unreadable)
{
    // `opened` is reset first so that every early return leaves it false.
    if (opened)
        *opened = false;
    // A missing file holds nothing to lose, and a folder in its place takes
    // no write.
    if (!QFileInfo::exists(path) || QFileInfo(path).isDir())
        return {};
    // Only an existing file that is not a folder gets here, so only a failed read sets
    // `unreadable`; a missing file leaves it untouched, and the caller can tell the two apart.
    QString reason;
    const std::optional<QByteArray> bytes = TextFile::readAllBytes(path, &reason);
    if (!bytes) {
        if (unreadable)
            *unreadable = reason;
        return {};
    }
    if (opened)
        *opened = true;
    return ReadLines(*bytes);
}

namespace {

enum class Form { Quoted, Bare, None };

// How `text` is written so that the reader takes it back unchanged; for
// None, `why` tells what no form can carry.
Form FormOf(const QString &text, QString *why = nullptr)
{
    const auto none = [why](const char *reason) {
        if (why)
            *why = QString::fromLatin1(reason);
        return Form::None;
    };
    bool quote = false;
    bool comma = false;
    for (QChar c : text) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            return none("it holds a line end");
        if (c.unicode() > 0xFF)
            return none("it holds a character outside Latin-1");
        quote = quote || c == QLatin1Char('"');
        comma = comma || c == QLatin1Char(',');
    }
    // Any text without a double quote is written quoted, even empty text, which comes back as one
    // empty item from `""`.
    if (!quote)
        return Form::Quoted;
    // Bare: the reader ends it at a comma, takes a quote first as the start
    // of a quoted item, and drops blanks around it.
    if (comma)
        return none("it holds a double quote and a comma");
    // The text is not empty here because it holds a quote.
    if (text.front() == QLatin1Char('"'))
        return none("it starts with a double quote");
    if (text.front() == QLatin1Char(' ') || text.back() == QLatin1Char(' '))
        return none("it holds a double quote and starts or ends with a blank");
    return Form::Bare;
}

} // namespace

bool CanQuoteItem(const QString &text) { return FormOf(text) == Form::Quoted; }

bool CanWriteItem(const QString &text) { return FormOf(text) != Form::None; }

namespace {

// Appends the items of one line and its line end; false when an item fails
// CanWriteItem.
bool AppendItems(QByteArray &bytes, const QStringList &items)
{
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0)
            bytes += ',';
        const QString &item = items.at(i);
        const Form form = FormOf(item);
        // The line may already be partly appended at this point; WriteLines then returns nothing,
        // so those bytes are never used.
        if (form == Form::None)
            return false;
        if (form == Form::Quoted)
            bytes += '"';
        // Every character is Latin-1 here (FormOf): one byte each, copied
        // without a converted copy of the item.
        const qsizetype at = bytes.size();
        // The buffer is grown once and filled in place, one byte for each QChar.
        bytes.resize(at + item.size());
        char *out = bytes.data() + at;
        for (QChar c : item)
            *out++ = char(c.unicode());
        if (form == Form::Quoted)
            bytes += '"';
    }
    // Lines built from items always end in CR LF, whatever line end the file was read with.
    bytes += "\r\n";
    return true;
}

} // namespace

std::optional<QByteArray> WriteItemLines(const QList<QStringList> &lines, qsizetype *unwritableLine)
{
    QList<ItemLine> items;
    items.reserve(lines.size());
    for (const QStringList &line : lines)
        items << ItemLine{line, {}};
    return WriteLines(items, unwritableLine);
}

std::optional<QByteArray> WriteLines(const QList<ItemLine> &lines, qsizetype *unwritableLine)
{
    QByteArray bytes;
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const ItemLine &line = lines.at(n);
        // A line with text is written exactly as it stands and its items are not checked; a line
        // with neither text nor items is skipped.
        if (!line.Text.isEmpty()) {
            bytes += line.Text;
            bytes += "\r\n";
        } else if (!line.Items.isEmpty() && !AppendItems(bytes, line.Items)) {
            if (unwritableLine)
                *unwritableLine = n;
            return std::nullopt;
        }
    }
    return bytes;
}

bool WriteItemFile(const QString &path, const QList<ItemLine> &lines, const QString &recordNoun, QString *error)
{
    qsizetype bad = -1;
    const std::optional<QByteArray> bytes = WriteLines(lines, &bad);
    if (!bytes) {
        // Told before the file is touched: it stays as it was.
        if (error) {
            // `bad` is always set when WriteLines fails, and the record is named by its first
            // item.
            const QStringList &items = lines.at(bad).Items;
            for (const QString &item : items) {
                QString why;
                if (FormOf(item, &why) != Form::None)
                    continue;
                *error = QStringLiteral("the ") + recordNoun + QStringLiteral(" \"") + items.first()
                         + QStringLiteral("\" has the field \"") + item
                         + QStringLiteral("\", which no record of the file can hold as it is: ") + why
                         + QLatin1Char('.');
                break;
            }
        }
        return false;
    }
    return TextFile::writeBytes(path, *bytes, TextFile::LineWriter::Atomic, error);
}

QList<RecordLine> ReadRecords(const QList<ItemLine> &lines, qsizetype width, QList<KeptLine> *kept)
{
    QList<RecordLine> records;
    records.reserve(lines.size());
    for (const ItemLine &line : lines) {
        // Relies on each line holding at least one item, as lines from the reader do. `Before` is
        // the number of records read so far.
        if (TextFile::isBlank(line.Items.first())) {
            if (kept)
                *kept << KeptLine{records.size(), line.Text};
            continue;
        }
        QStringList read = line.Items;
        // Trailing empty items are dropped only past `width`: with width 2, `x,1,,` keeps "x","1";
        // with width 3 it keeps "x","1","".
        while (read.size() > width && read.last().isEmpty())
            read.removeLast();
        QStringList items;
        items.reserve(width);
        // The record is cut to `width` items, while `read` keeps any extra items for writing back.
        items.append(read.constBegin(), read.constBegin() + std::min(read.size(), width));
        while (items.size() < width)
            items << QString();
        const qsizetype index = records.size();
        records << RecordLine{std::move(items), Origin{std::move(read), line.Text, index}};
    }
    return records;
}

QList<ItemLine> RecordLines(const QList<RecordLine> &records, const QList<KeptLine> &kept)
{
    QList<ItemLine> lines;
    lines.reserve(records.size() + kept.size() + 1);
    qsizetype k = 0;
    bool endsKept = false;
    // Emits, in order, every kept line that belongs before the record read at place `before`.
    const auto keep = [&](qsizetype before) {
        for (; k < kept.size() && kept.at(k).Before <= before; ++k) {
            lines << ItemLine{{QString()}, kept.at(k).Text};
            endsKept = true;
        }
    };
    for (const RecordLine &record : records) {
        const Origin &from = record.From;
        // A record made here (Index -1) emits no kept lines, so any still pending wait for a later
        // record that was read, or for the end.
        if (from.Index >= 0)
            keep(from.Index);
        const qsizetype width = record.Items.size();
        // A line shorter than the record read its missing items as empty.
        bool same = !from.Line.isEmpty();
        for (qsizetype i = 0; same && i < width; ++i)
            same = record.Items.at(i) == (i < from.Read.size() ? from.Read.at(i) : QString());
        if (same)
            lines << ItemLine{record.Items, from.Line};
        else
            lines << ItemLine{record.Items + from.Read.mid(width), {}};
        endsKept = false;
    }
    // Kept lines that no later record passed go at the end.
    keep(std::numeric_limits<qsizetype>::max());
    // This terminator has one empty item and no text, so WriteLines writes it as `""`.
    if (!endsKept)
        lines << ItemLine{{QString()}, {}};
    return lines;
}

QString UnreadableAtOpening(const QString &fileNoun, const QString &path, const QString &records,
                            const QString &reason)
{
    // The path is inserted as given, with no quoting.
    return QStringLiteral("The ") + fileNoun + QLatin1Char(' ') + path + QStringLiteral(" could not be read: ") + reason
           + QStringLiteral("\nIts ") + records + QStringLiteral(" are not shown here, and Accept will not write over it.");
}

QString NotWrittenOverUnread(const QString &fileNoun, const QString &path, const QString &records)
{
    return QStringLiteral("The ") + fileNoun + QLatin1Char(' ') + path
           + QStringLiteral(" was not written: it could not be read when this window opened, and written now it would "
                            "lose the ")
           + records + QStringLiteral(" it holds.\nClose this window and open it again once the file can be read.");
}

} // namespace LocalItems
