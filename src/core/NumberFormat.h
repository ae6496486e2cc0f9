#pragma once

#include "core/Units.h"

#include <QChar>
#include <QString>

#include <cstdint>
#include <optional>

class QLocale;

// The user's regional number format and the number texts built on it:
// lengths as ",0.00", the general format of the catalogue files, and the
// tolerant reading where an unreadable number counts as 0.
struct NumberFormat {
    QChar DecimalSeparator = QLatin1Char(',');
    QChar ThousandSeparator = QLatin1Char('.');

    static NumberFormat FromLocale(const QLocale &locale);
};

namespace Numbers {

// The format in force; read once at start (SetFormat(FromLocale(system))).
const NumberFormat &Format();
void SetFormat(const NumberFormat &format);

// ",0.00": at least one integer digit, two decimals, thousands grouped.
QString FormatLength(TMillimetres value, const NumberFormat &format = Format());

// The general format: the shortest text of the value to 15 significant
// digits, no grouping, no trailing zeros, E notation below 1E-5 or from
// 1E15 on ("2,5E-6", "1E15").
QString FormatGeneral(double value, const NumberFormat &format = Format());

// A number in the given format, blanks around it allowed; nullopt when the
// text is not one.
std::optional<double> ParseFloat(const QString &text, const NumberFormat &format = Format());
double ReadFloat(const QString &text, double fallback = 0, const NumberFormat &format = Format());

// A number whose decimal separator may be either "." or ",", as the
// catalogue holds numbers written under any regional format (no grouping);
// unreadable is the fallback.
double ReadFloatAnySeparator(QStringView text, double fallback = 0);

// A decimal integer, blanks around it allowed; nullopt when the text is not
// one or does not fit.
std::optional<std::int64_t> ParseInt64(QStringView text);
std::int32_t ReadInt(QStringView text, std::int32_t fallback = 0);

// An integer as the label files hold it: decimal, or hexadecimal after "$"
// or "0x" (up to eight digits, taken as a 32-bit pattern); a sign may lead.
std::optional<std::int32_t> ParseIniInt(QStringView text);
std::optional<std::int32_t> ParseIniInt(QLatin1StringView text);

// The text without the blanks and control characters (codes up to 32) at
// either end.
QString TrimBlanks(const QString &text);

// True when the text is a non-empty run of the digits 0..9 and nothing else.
bool IsDecimalDigits(QStringView text);

}  // namespace Numbers
