/*
 * Turns a typed date into a QDate by two anchored patterns, the dotted day-month-year first and
 * then the ISO one.
 */
#include "core/DateText.h"

#include <QRegularExpression>

std::optional<QDate> ReadDateText(const QString &text)
{
    static const QRegularExpression dotted(QStringLiteral("^(\\d{1,2})\\.\\s*(\\d{1,2})\\.\\s*(\\d{4})\\.?$"));
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
    const QString t = text.trimmed();
    QDate date;
    if (const auto m = dotted.match(t); m.hasMatch())
        date = QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    else if (const auto m = iso.match(t); m.hasMatch())
        date = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // A default QDate is invalid too, so this one test refuses both unmatched text and impossible
    // days such as 31.2.2026.
    if (!date.isValid())
        return std::nullopt;
    return date;
}
