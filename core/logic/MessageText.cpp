#include "core/logic/MessageText.h"

namespace MessageText {

QString NameLines(const QStringList &names, qsizetype shown)
{
    // One line for "and 1 more" would hide no line: the name takes it.
    if (names.size() <= shown + 1)
        return names.join(QLatin1Char('\n'));
    return names.first(shown).join(QLatin1Char('\n')) + QStringLiteral("\nand %1 more").arg(names.size() - shown);
}

} // namespace MessageText
