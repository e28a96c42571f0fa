#pragma once
// The local soil file (Local_Soil_HSG.txt): the user's own soils with the
// hydrologic soil groups that apply to each. Written one soil a line, two
// items (the identifier and its group text, "A/C/D"), quoted unless they hold
// a quote; the last line is the end record, one empty item. Read item by item,
// as other programs may write it, whatever the line breaks: a blank
// identifier is passed over, and the group text is the item after the
// identifier, on its line or the next. Past a group text, an item that is
// not followed by a group text stays with the soil, with the rest of its
// line, so a line with an item too many does not shift the soils after it.
#include "sections/runoff/logic/LocalItems.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace LocalSoilData {

struct LocalSoil
{
    QString Id;                  // as read
    QString Groups;              // the group text as stored
    LocalItems::Origin Origin{}; // its line, for one read from the file
    // For a soil read from lines that hold the soils after it too: how many
    // of them. Those have no line of their own (Origin.Line empty).
    qsizetype Following = 0;
};

// The soils, each with the items past its two in Origin and with its line, or
// its two lines, as the file holds them; the lines that hold only blank items
// go to `kept`.
QList<LocalSoil> Parse(QByteArrayView bytes, QList<LocalItems::KeptLine> *kept = nullptr);
// The same from lines already read (LocalItems::ReadLines).
QList<LocalSoil> FromLines(const QList<LocalItems::ItemLine> &lines, QList<LocalItems::KeptLine> *kept = nullptr);
// The same from the file; `unreadable` as for LocalItems::ReadItemFile.
QList<LocalSoil> Read(const QString &path, bool *opened = nullptr, QList<LocalItems::KeptLine> *kept = nullptr,
                      QString *unreadable = nullptr);

// True when the soil's line holds items past its two.
bool HasExtraItems(const LocalSoil &soil);

// The letters A to D found in a group text, upper-cased, as four flags.
std::array<bool, 4> GroupFlags(const QString &groups);
// The letters of the set flags in the order A to D, joined by "/".
QString GroupText(const std::array<bool, 4> &flags);

// Bytes of the soils and the kept lines (LocalItems::RecordLines): soils as
// they were read are their lines as they stand, a changed one a line of its
// own (and so is each soil that shared lines with it).
// Nothing when a field cannot be written to be read back as it is. A soil
// that ends its line without a group text reads back the same only while the
// line after it starts with a blank item, as it did when read: the kept
// lines must go with the soils, and the window writes no soil without groups.
std::optional<QByteArray> Bytes(const QList<LocalSoil> &soils, const QList<LocalItems::KeptLine> &kept = {});
bool Write(const QString &path, const QList<LocalSoil> &soils, QString *error,
           const QList<LocalItems::KeptLine> &kept = {});

} // namespace LocalSoilData
