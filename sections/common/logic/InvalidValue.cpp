/*
 * Turns an invalid value into the text the user reads, with the record name before the field when
 * one is given, and shows it in a warning box.
 */
#include "sections/common/logic/InvalidValue.h"

#include "core/logic/Dialogs.h"
#include "core/logic/TextFile.h"

namespace InvalidValues {

QString Message(const InvalidValue &value)
{
    QString where = value.fieldName;
    if (!value.recordName.isEmpty())
        where = value.recordName + QStringLiteral(" - ") + where;
    if (!value.reason.isEmpty())
        return where + QStringLiteral(": ") + value.reason;
    // Without a reason the value itself is blamed, quoted with its blanks trimmed.
    return QStringLiteral("%1: \"%2\" is not a valid value.").arg(where, TextFile::trimBlanks(value.text));
}

void Tell(const InvalidValue &value, const QString &title)
{
    Dialogs::message(Message(value), Dialogs::Buttons::OK, Dialogs::Icon::Exclamation, title);
}

} // namespace InvalidValues
