#pragma once
// The checks of the reach and sub-area windows' fields on the texts of a
// record: the windows run them as a box is left, and Accept on every record
// it would write or hand back. A blank value is never refused here: a field
// left out is the window's own question.
#include "sections/common/logic/InvalidValue.h"
#include "sections/common/logic/SubAreaRecord.h"
#include "sections/network/logic/ReachRecord.h"

#include <QList>
#include <functional>
#include <optional>

namespace NetworkChecks {

// Field `field` of a reach whose fields `valueOf` gives: lengths, base flow
// and split flows are numbers, a split goes by a cross section or by its
// flows (not both), and its drainage area is a fraction, which the base
// data (not an alternate, `alternate`) need wherever a split reach is named.
bool ReachFieldPasses(int field, const std::function<QString(int)> &valueOf, bool alternate);

// The first value of `reaches` that fails its check (record from 1), in
// file order. A value that the reach of the same identifier held in `asRead`
// passes: a file made elsewhere may give a split both a cross section and
// flows.
std::optional<InvalidValue> FirstReachFault(const QList<ReachRecord> &reaches, const QList<ReachRecord> &asRead,
                                            bool alternate);

// Field `field` of a sub-area: its drainage area and time of concentration
// are above 0, its weighted curve number from 30 to 100; the other fields
// have no check.
bool SubAreaFieldPasses(int field, const QString &text);

// The field number of a fault in a land row's land-use name; the fault's row
// is the land row's place.
constexpr int LandUseNameField = 26;

// The caption of sub-area field 1 to 6, of the sheet and shallow lengths (12
// and 16, as the time-of-concentration window names them), or of a land
// row's land-use name.
QString SubAreaCaption(int field);

// The first of a sub-area's own values (fields 4 to 6) in `subAreas` that
// fails, or of its land rows' names that a LAND AREA line cannot hold (record
// from 1). The land rows' areas and the flow segments are their detail
// windows' to check; a name that does not fit is one the land-use window
// neither shows nor changes.
std::optional<InvalidValue> FirstSubAreaFault(const QList<SubAreaRecord> &subAreas);

// An alternate writes its SPLIT FLOW, SHEET and SHALLOW lines only with their
// first field (the split reach, the sheet and the shallow length): the first
// record (from 1) holding a value on such a line while that field is blank.
// The fault names the blank field, with the reason, so that the value is
// given its field or cleared, never dropped without a word.
std::optional<InvalidValue> FirstUnwrittenAlternateValue(const QList<ReachRecord> &reaches);
std::optional<InvalidValue> FirstUnwrittenAlternateValue(const QList<SubAreaRecord> &subAreas);

} // namespace NetworkChecks
