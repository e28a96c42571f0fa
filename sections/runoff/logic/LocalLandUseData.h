#pragma once
// The local land-use file (Local_Land_Use_Data.txt): the user's own land uses
// with their runoff curve numbers for the hydrologic soil groups A to D. One
// record a line, five items (name, CN A, CN B, CN C, CN D), quoted unless
// they hold a quote; the last line is the terminator, one empty item.
#include "sections/network/logic/NetworkLines.h"
#include "sections/runoff/logic/LocalItems.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace LocalLandUseData {

// A name must fit the name columns of a LAND AREA line.
constexpr int MaxNameLength = NetworkLines::LandUseNameWidth;

struct LocalLandUse
{
    QString Name;                // as read or typed
    std::array<QString, 4> CN;   // curve numbers of groups A to D, as texts
    LocalItems::Origin Origin{}; // its line, for one read from the file
};

// The records of the file's bytes: the first five items of each line (missing
// ones empty), with the items a line holds past them in Origin; a line whose
// name is blank (the terminator) names no land use and goes to `kept`,
// wherever it stands.
QList<LocalLandUse> Parse(QByteArrayView bytes, QList<LocalItems::KeptLine> *kept = nullptr);
// The same from lines already read (LocalItems::ReadLines).
QList<LocalLandUse> FromLines(const QList<LocalItems::ItemLine> &lines, QList<LocalItems::KeptLine> *kept = nullptr);
// The same from the file; an empty list when it cannot be read, with the
// reason in `unreadable` when it is there (LocalItems::ReadItemFile).
QList<LocalLandUse> Read(const QString &path, bool *opened = nullptr, QList<LocalItems::KeptLine> *kept = nullptr,
                         QString *unreadable = nullptr);

// True when the record's line holds items past its five.
bool HasExtraItems(const LocalLandUse &record);

// Bytes of the records and the kept lines (LocalItems::RecordLines): a
// record as it was read is its line as it stands. Nothing when a field
// cannot be written to be read back as it is.
std::optional<QByteArray> Bytes(const QList<LocalLandUse> &records, const QList<LocalItems::KeptLine> &kept = {});
// Replaces the file through a save file; false with the reason when it could
// not be written (the old file then stays as it was).
bool Write(const QString &path, const QList<LocalLandUse> &records, QString *error,
           const QList<LocalItems::KeptLine> &kept = {});

// True when every field of a record the program adds can be written between
// quotes, as the records it writes are.
bool CanAdd(const LocalLandUse &record);
// True when every field can be written in some form and read back as it is,
// as every record the file holds can.
bool CanHold(const LocalLandUse &record);

// The check of the curve number of group `group` (0 for A to 3 for D): blank
// (the land use is not on that group) or a number from 30 to 100 not below
// the curve number of the group before it.
bool CurveNumberPasses(const std::array<QString, 4> &cn, int group);
// The order part of that check alone: blank, group A, or not below the
// curve number of the group before it.
bool CurveNumberInOrder(const std::array<QString, 4> &cn, int group);

// A curve number as the grid and the Local Land Use section take it: read
// strictly, so that 6O is no number and never counts as 6. Nothing for a
// blank one or one that is no number.
std::optional<double> CurveNumberValue(const QString &text);
// The first curve number (0 for group A to 3 for D) that is neither blank nor
// a number; -1 when there is none.
int CurveNumberNotNumber(const std::array<QString, 4> &cn);

// Land-use names are matched trimmed and without regard to case.
QString NameKey(const QString &name);

// A land use as a message names it: its name in quotes and its curve numbers
// ("-" for a blank one).
QString Described(const LocalLandUse &landUse);
// One text for each name that more than one land use matches, naming them
// all in file order ("Lot 7" 45 66 77 83, then "LOT 7" 40 60 70 80).
QStringList MatchedAlike(const QList<LocalLandUse> &landUses);

} // namespace LocalLandUseData
