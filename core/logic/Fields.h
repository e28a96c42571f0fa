#pragma once
// The fixed-column field writer and the checks that entry windows run on the
// text of an entry box. Pure functions: no messages, no widgets.
#include <QString>
#include <optional>

namespace Globsubs {

// Appends one field: a number field is trimmed and gets a "." when it has none
// and room for it (before the exponent of a number: 1.E1); then the text is
// blank-filled to `width` (never cut).
void AppendField(QString &line, const QString &value, int width, bool isNumber);
void AppendField(QString &line, int value, int width, bool isNumber);
void AppendField(QString &line, double value, int width, bool isNumber);

// What a one-line box keeps of text entered at once (a paste): its first line
// without its line end (CR LF, LF or a lone CR), every tab or other control
// character a blank, and every character beyond Latin-1 the "?" a record is
// written with (an accent that follows its letter first joins it, as in "é").
// A record never holds a control character: a reader of columns would find
// the fields after a tab moved, and a reader of lines would end the record at
// a CR. The box then shows the bytes that will be written.
QString OneLineEntry(QStringView text);
// Whether a record holds `text` as it stands: Latin-1 without a control
// character (C0, DEL or C1) or a line end.
bool RecordCanHold(QStringView text);

void AddDecimalPoint(QString &text, int width);
void PadField(int width, QString &text);

// Plain decimal text of a number, without exponent or leading blank.
QString NumberText(double value);

// Strict number reading of typed text: surrounding blanks, an optional sign,
// digits with at most one ".", an optional exponent. No locale, no inf or nan.
std::optional<double> ParseNumber(const QString &text);

// True when `text` is a number that can be written into a field of `width`
// columns without changing more than its last decimals: its whole part (sign
// included) fits.
bool FitsNumberField(const QString &text, int width);

void CheckLength(int minLen, int maxLen, const QString &text, bool &ok, QString &result);
void CheckIntegerRange(bool allowBlank, double min, double max, const QString &text, bool &ok,
                       short &value);
void CheckAtLeast(bool allowBlank, double min, const QString &text, bool &ok);
void CheckGreaterThan(bool allowBlank, double min, const QString &text, bool &ok);
void CheckNumeric(bool allowBlank, const QString &text, bool &ok);
void CheckRange(bool allowBlank, double min, double max, const QString &text, bool &ok);

} // namespace Globsubs
