#pragma once
// The comma-and-quote item files of the program folder (the local land-use and
// local soil files). An item ends at a comma or at the line end (CR LF, LF or a
// lone CR); double quotes around an item are removed, and a quoted item may
// hold commas. An unquoted item loses its surrounding blanks, a quoted one
// keeps them. Text after a closing quote up to the next comma is dropped, and
// a quote that is never closed ends at its line end. Lines with no item (empty
// or blank) are passed over. Bytes are Latin-1.
//
// An item is written quoted when it holds no double quote. One that does
// was read bare and is written bare again, as long as the reader takes it
// back whole: no comma, no blank at either end, no quote first. So every item
// read from a file is written back as it was read; a record written back as
// it was read is its line as it stands, with whatever the reader passed over.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace LocalItems {

// An item line and its text as the file holds it, line end left out.
struct ItemLine
{
    QStringList Items;
    QByteArray Text;
};

// The items of each line that holds any, in file order.
QList<QStringList> ReadItemLines(QByteArrayView bytes);
// The same, each with its text.
QList<ItemLine> ReadLines(QByteArrayView bytes);

// The lines of the file; an empty list (and `opened` false) when it could not
// be read. A file that is there and could not be read also gives the reason
// in `unreadable`: written over, it would lose what it holds.
QList<ItemLine> ReadItemFile(const QString &path, bool *opened = nullptr, QString *unreadable = nullptr);

// True when `text` can be written between double quotes and read back
// unchanged: no double quote, no line-end character, nothing outside Latin-1.
// A name the program adds must pass it.
bool CanQuoteItem(const QString &text);

// True when `text` can be written as one item in some form and read back
// unchanged.
bool CanWriteItem(const QString &text);

// The bytes of the lines. Lines without items are left out. Nothing when an
// item fails CanWriteItem; `unwritableLine` then tells its line.
std::optional<QByteArray> WriteItemLines(const QList<QStringList> &lines, qsizetype *unwritableLine = nullptr);
// The same for lines of which some carry their text: those are written as
// the text stands, the others from their items.
std::optional<QByteArray> WriteLines(const QList<ItemLine> &lines, qsizetype *unwritableLine = nullptr);

// Replaces the file through a save file: the old file stays whole on failure,
// and `error` then tells why. An item that fails CanWriteItem writes nothing;
// `error` names its record by the record's first item and `recordNoun`
// ("land use").
bool WriteItemFile(const QString &path, const QList<ItemLine> &lines, const QString &recordNoun,
                   QString *error = nullptr);

// Records. A line whose first item is not blank is a record of a fixed number
// of items (missing ones read empty). A hand-typed line may hold more; those
// items stay with the record, so that writing it back never drops one. Any
// other line names no record (the terminator, one empty item, or a stray
// one) and is kept as it stands, in its place.

// What a record read from a file keeps of its line.
struct Origin
{
    // The items the line reads as: the record's, then those past them up to
    // the last one that is not empty (a trailing comma carries nothing).
    QStringList Read;
    QByteArray Line;      // as the file holds it
    qsizetype Index = -1; // its place among the records read; -1: made here
};

// A line naming no record, after the first `Before` records read.
struct KeptLine
{
    qsizetype Before = 0;
    QByteArray Text;
};

struct RecordLine
{
    QStringList Items; // exactly the record's items
    Origin From{};
};

// The records of the lines, `width` items each; the lines naming none go to
// `kept` when it is given.
QList<RecordLine> ReadRecords(const QList<ItemLine> &lines, qsizetype width, QList<KeptLine> *kept);

// The lines that write the records and the kept lines back: a record that
// still reads as its line did is that line as it stands, another one its
// items and then the items its line held past them; each kept line stands
// before the first record read after it, or at the end. A terminator (one
// empty item) ends the lines unless a kept line does.
QList<ItemLine> RecordLines(const QList<RecordLine> &records, const QList<KeptLine> &kept);

// What a window that edits the file `path` of `records` ("land uses") tells
// when the file is there and could not be read (`reason`): at its opening,
// and when Accept would write over it.
QString UnreadableAtOpening(const QString &fileNoun, const QString &path, const QString &records,
                            const QString &reason);
QString NotWrittenOverUnread(const QString &fileNoun, const QString &path, const QString &records);

} // namespace LocalItems
