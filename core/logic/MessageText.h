#pragma once
// How a message names many things and still fits the screen.
#include <QString>
#include <QStringList>

namespace MessageText {

// How many names a list in a message shows before it is cut.
constexpr qsizetype ShownNames = 10;

// `names` one to a line, cut after the first `shown` to a last line
// "and N more".
QString NameLines(const QStringList &names, qsizetype shown = ShownNames);

} // namespace MessageText
