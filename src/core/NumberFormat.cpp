/*
 * Writes lengths and general numbers as text under a regional format and reads numbers back from
 * text, allowing blanks around them. The format in force is one shared object, reached through
 * current, which serves when a caller passes no other. Writing takes fixed or scientific text from
 * std::to_chars apart and rebuilds it with the format's separators. Reading checks the text
 * character by character; the Parse functions return nullopt for what they refuse, and the Read
 * functions put a fallback in its place.
 */
#include "core/NumberFormat.h"

#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

NumberFormat NumberFormat::FromLocale(const QLocale &locale)
{
    // QLocale gives each separator as a string, of which only the first character is kept. Without
    // a group separator the null QChar remains, which groupThousands takes as no grouping.
    NumberFormat f;
    const QString dec = locale.decimalPoint();
    const QString group = locale.groupSeparator();
    f.DecimalSeparator = dec.isEmpty() ? QLatin1Char('.') : dec.at(0);
    f.ThousandSeparator = group.isEmpty() ? QChar() : group.at(0);
    return f;
}

namespace Numbers {

namespace {

NumberFormat &current()
{
    // Built from the system locale at the first call. Format returns a reference to this same
    // object, so a reference held by a caller shows the new separators after SetFormat.
    static NumberFormat format = NumberFormat::FromLocale(QLocale::system());
    return format;
}

// Takes bare digits: a sign would count as a digit and shift the groups, so FormatLength removes
// it first.
QString groupThousands(const QString &digits, QChar separator)
{
    if (separator.isNull() || digits.size() <= 3)
        return digits;
    QString out;
    // The first group is what is left over from groups of three: 1234567 has lead 1 and gets
    // separators before indices 1 and 4. With six digits lead is 0, and i > 0 keeps a separator
    // from the front.
    const qsizetype lead = digits.size() % 3;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (i - lead) % 3 == 0)
            out += separator;
        out += digits.at(i);
    }
    return out;
}

// Only ASCII digits count, unlike QChar::isDigit; the parsers rely on this when they narrow a
// character to char or subtract '0'.
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// The text without the blanks and control characters (codes up to 32) at
// either end, without copying it.
QStringView trimBlanks(QStringView text)
{
    qsizetype b = 0;
    qsizetype e = text.size();
    while (b < e && text.at(b).unicode() <= 0x20)
        ++b;
    while (e > b && text.at(e - 1).unicode() <= 0x20)
        --e;
    return text.mid(b, e - b);
}

}  // namespace

const NumberFormat &Format() { return current(); }

void SetFormat(const NumberFormat &format) { current() = format; }

QString FormatLength(TMillimetres length, const NumberFormat &format)
{
    const double value = length.Value();
    if (!std::isfinite(value))
        return FormatGeneral(value, format);
    // The largest double has 309 digits before the point, so with sign, point and two decimals 313
    // characters are the most needed.
    char buf[400];
    const auto written = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 2);
    QString text = QString::fromLatin1(buf, written.ptr - buf);
    bool negative = text.startsWith(QLatin1Char('-'));
    if (negative)
        text.remove(0, 1);
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    const QString whole = text.left(dot);
    const QString decimals = text.mid(dot + 1);
    // A small negative such as -0.004 rounds to -0.00 and loses its sign here. The rounded text is
    // tested because the value itself is not zero.
    if (negative && whole == QLatin1String("0") && decimals == QLatin1String("00"))
        negative = false;
    return (negative ? QStringLiteral("-") : QString()) + groupThousands(whole, format.ThousandSeparator)
        + format.DecimalSeparator + decimals;
}

QString FormatGeneral(double value, const NumberFormat &format)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (value == 0)
        return QStringLiteral("0");

    char buf[64];
    // One digit before the point and 14 after it make the 15 significant digits. The exponent is
    // read from the rounded text, so 999999999999999.9 becomes 1.00000000000000e+15 and is written
    // as 1E15.
    const auto written = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
    // buf: [-]d.dddddddddddddde[+-]XX
    QString text = QString::fromLatin1(buf, written.ptr - buf);
    const bool negative = text.startsWith(QLatin1Char('-'));
    if (negative)
        text.remove(0, 1);
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    const int exponent = text.mid(e + 1).toInt();
    QString digits = text.left(e).remove(QLatin1Char('.'));
    while (digits.size() > 1 && digits.endsWith(QLatin1Char('0')))
        digits.chop(1);

    QString out;
    if (exponent < -5 || exponent >= 15) {
        out = digits.left(1);
        if (digits.size() > 1)
            out += format.DecimalSeparator + digits.mid(1);
        out += QLatin1Char('E') + QString::number(exponent);
    } else if (exponent < 0) {
        // 0.025 has exponent -2 and digits 25, so one zero goes between the separator and the
        // digits.
        out = QStringLiteral("0") + format.DecimalSeparator + QString(-exponent - 1, QLatin1Char('0')) + digits;
    } else {
        // 1200 has digits 12 and exponent 3, so two zeros are added; 12.5 has digits 125 and
        // exponent 1, so the separator goes after the second digit.
        const qsizetype wholeDigits = exponent + 1;
        if (digits.size() <= wholeDigits) {
            out = digits + QString(wholeDigits - digits.size(), QLatin1Char('0'));
        } else {
            out = digits.left(wholeDigits) + format.DecimalSeparator + digits.mid(wholeDigits);
        }
    }
    return negative ? QLatin1Char('-') + out : out;
}

namespace {

// A decimal number with either of two decimal separators (or one, given
// twice). The characters go to from_chars as they are written; a short
// number needs no allocation.
std::optional<double> parseFloat(QStringView text, QChar separator, QChar alternative)
{
    const QStringView t = trimBlanks(text);
    std::string c;
    qsizetype i = 0;
    // from_chars takes a "-" but no "+".
    if (i < t.size() && (t.at(i) == QLatin1Char('+') || t.at(i) == QLatin1Char('-')))
        if (t.at(i++) == QLatin1Char('-'))
            c += '-';
    // Counts the digits on both sides of the separator, so ",5" and "5," are numbers while a lone
    // sign or separator is not.
    int mantissaDigits = 0;
    while (i < t.size() && isDigit(t.at(i))) {
        c += char(t.at(i++).unicode());
        ++mantissaDigits;
    }
    if (i < t.size() && (t.at(i) == separator || t.at(i) == alternative)) {
        c += '.';
        ++i;
        while (i < t.size() && isDigit(t.at(i))) {
            c += char(t.at(i++).unicode());
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0)
        return std::nullopt;
    if (i < t.size() && (t.at(i) == QLatin1Char('e') || t.at(i) == QLatin1Char('E'))) {
        c += 'e';
        ++i;
        if (i < t.size() && (t.at(i) == QLatin1Char('+') || t.at(i) == QLatin1Char('-')))
            c += char(t.at(i++).unicode());
        int exponentDigits = 0;
        while (i < t.size() && isDigit(t.at(i))) {
            c += char(t.at(i++).unicode());
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return std::nullopt;
    }
    // Anything left over refuses the text, grouping included: with a comma as separator, 1.234,5
    // stops at the point.
    if (i != t.size())
        return std::nullopt;
    double v = 0;
    const auto [end, error] = std::from_chars(c.data(), c.data() + c.size(), v);
    // A number too large for a double, such as 1E999, comes back with an error code and is
    // refused.
    if (error != std::errc() || end != c.data() + c.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

}  // namespace

std::optional<double> ParseFloat(const QString &text, const NumberFormat &format)
{
    return parseFloat(text, format.DecimalSeparator, format.DecimalSeparator);
}

double ReadFloat(const QString &text, double fallback, const NumberFormat &format)
{
    return ParseFloat(text, format).value_or(fallback);
}

double ReadFloatAnySeparator(QStringView text, double fallback)
{
    // 1,234 and 1.234 read as the same number here, and a text holding both separators gives the
    // fallback.
    return parseFloat(text, QLatin1Char(','), QLatin1Char('.')).value_or(fallback);
}

std::optional<std::int64_t> ParseInt64(QStringView text)
{
    const QStringView t = trimBlanks(text);
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t.at(i) == QLatin1Char('+') || t.at(i) == QLatin1Char('-')))
        negative = t.at(i++) == QLatin1Char('-');
    if (i == t.size())
        return std::nullopt;
    std::uint64_t magnitude = 0;
    // The magnitude of the smallest int64, one more than the largest: only a negative number may
    // reach it.
    constexpr std::uint64_t limit = std::uint64_t(std::numeric_limits<std::int64_t>::max()) + 1;
    for (; i < t.size(); ++i) {
        if (!isDigit(t.at(i)))
            return std::nullopt;
        const unsigned digit = t.at(i).unicode() - '0';
        // Tests before multiplying whether magnitude * 10 + digit would pass the limit, so the
        // unsigned arithmetic cannot wrap.
        if (magnitude > (limit - digit) / 10)
            return std::nullopt;
        magnitude = magnitude * 10 + digit;
    }
    if (!negative && magnitude == limit)
        return std::nullopt;
    // The subtraction is unsigned because negating 2^63 as a signed number would overflow.
    return negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
}

std::int32_t ReadInt(QStringView text, std::int32_t fallback)
{
    const auto v = ParseInt64(text);
    if (!v || *v < std::numeric_limits<std::int32_t>::min() || *v > std::numeric_limits<std::int32_t>::max())
        return fallback;
    return static_cast<std::int32_t>(*v);
}

namespace {

// The common case, a few plain digits, read without copying the text.
template <class View>
std::optional<std::int32_t> plainDigits(View text)
{
    // Nine digits reach at most 999999999, which fits an int32, so the loop needs no overflow
    // test. Signs, blanks, hexadecimal and longer numbers are left to the full reading in
    // ParseIniInt.
    if (text.isEmpty() || text.size() > 9)
        return std::nullopt;
    std::int32_t value = 0;
    for (const QChar c : text) {
        if (!isDigit(c))
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

}  // namespace

std::optional<std::int32_t> ParseIniInt(QLatin1StringView text)
{
    if (const auto value = plainDigits(text))
        return value;
    return ParseIniInt(QStringView(QString(text)));
}

std::optional<std::int32_t> ParseIniInt(QStringView text)
{
    if (const auto value = plainDigits(text))
        return value;
    QString t = TrimBlanks(text.toString());
    bool negative = false;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        negative = t.startsWith(QLatin1Char('-'));
        t.remove(0, 1);
    }
    qsizetype hexStart = -1;
    if (t.startsWith(QLatin1Char('$')))
        hexStart = 1;
    else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        hexStart = 2;
    if (hexStart < 0) {
        // ParseInt64 would accept a second sign, or blanks after the first; this test refuses
        // texts such as "+-5" and "- 5".
        if (!IsDecimalDigits(t))
            return std::nullopt;
        // The sign goes back on before parsing so that -2147483648 passes the range test.
        const auto v = ParseInt64(negative ? QStringLiteral("-") + t : t);
        if (!v || *v < std::numeric_limits<std::int32_t>::min() || *v > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        return static_cast<std::int32_t>(*v);
    }
    const QString digits = t.mid(hexStart);
    if (digits.isEmpty() || digits.size() > 8)
        return std::nullopt;
    bool ok = false;
    const std::uint32_t bits = digits.toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    // The bits are taken as a signed pattern, so $FFFFFFFF is -1. Negation works on the unsigned
    // bits, since the smallest int32 has no positive counterpart.
    const auto value = static_cast<std::int32_t>(bits);
    return negative ? static_cast<std::int32_t>(0u - bits) : value;
}

QString TrimBlanks(const QString &text)
{
    const QStringView t = trimBlanks(text);
    // Equal length means nothing was cut, and the QString can be returned without building a new
    // one.
    return t.size() == text.size() ? text : t.toString();
}

bool IsDecimalDigits(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (QChar ch : text)
        if (!isDigit(ch))
            return false;
    return true;
}

}  // namespace Numbers
