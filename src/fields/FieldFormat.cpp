/*
 * Turns a written format into literal text plus digit or date rules, then writes values by them.
 * Read first pairs each character with an escape mark, so that later tests can tell a pattern
 * character from plain text. It then looks for a digit placeholder, which makes a number pattern,
 * and only without one tries date letters. The result fills either the number members or m_parts,
 * and m_date tells the caller whether Number or Date applies.
 */
#include "fields/FieldFormat.h"

#include <QLocale>

#include <algorithm>

namespace {

// A character of a format, and whether a backslash wrote it as it stands.
struct TFormatChar {
    QChar Char;
    bool Escaped;
};

bool isPlaceholder(const TFormatChar &c) { return !c.Escaped && (c.Char == u'0' || c.Char == u'#'); }
bool isSeparator(const TFormatChar &c) { return !c.Escaped && (c.Char == u'.' || c.Char == u','); }
bool isDateLetter(const TFormatChar &c) { return !c.Escaped && (c.Char == u'd' || c.Char == u'M' || c.Char == u'y'); }

QString textOf(const std::vector<TFormatChar> &chars, std::size_t from, std::size_t to)
{
    QString text;
    for (std::size_t i = from; i < to; ++i)
        text += chars[i].Char;
    return text;
}

// Only "0"s, then only "#"s.
bool areDecimals(const std::vector<TFormatChar> &chars, std::size_t from, std::size_t to)
{
    // The caller passes a slice of the number's run, which holds no escaped characters, so
    // comparing Char alone is enough. "0##" passes; in "##0" the scan stops at the "0" and fails.
    std::size_t i = from;
    while (i < to && chars[i].Char == u'0')
        ++i;
    while (i < to && chars[i].Char == u'#')
        ++i;
    return i == to;
}

bool isDatePart(char letter, int count)
{
    switch (letter) {
    case 'd':
        return count == 1 || count == 2;
    case 'M':
        return count == 1 || count == 2 || count == 4;
    default:
        return count == 2 || count == 4;
    }
}

QString twoDigits(int n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); }

}  // namespace

std::optional<TFieldFormat> TFieldFormat::Read(QStringView written, TReadFault *fault)
{
    std::vector<TFormatChar> chars;
    for (qsizetype i = 0; i < written.size(); ++i) {
        if (written[i] == u'\\') {
            // A backslash at the very end stands for itself. Either way the character is marked
            // escaped, so "\0" is text and cannot start a number.
            chars.push_back({i + 1 < written.size() ? written[++i] : QLatin1Char('\\'), true});
        } else if (written[i] == u';') {
            *fault = {Semicolon, {}};
            return std::nullopt;
        } else {
            chars.push_back({written[i], false});
        }
    }
    TFieldFormat format;
    const auto first = std::find_if(chars.begin(), chars.end(), isPlaceholder);
    if (first != chars.end()) {
        // The number: from the first placeholder to the last one of its run.
        const auto start = std::size_t(first - chars.begin());
        std::size_t end = start;
        // end moves only on a placeholder, so separators after the last digit stay outside the
        // number: in "0, kom" the comma goes to the suffix.
        for (std::size_t k = start; k < chars.size() && (isPlaceholder(chars[k]) || isSeparator(chars[k])); ++k)
            if (isPlaceholder(chars[k]))
                end = k + 1;
        std::vector<std::size_t> separators;
        for (std::size_t k = start; k < end; ++k)
            if (isSeparator(chars[k]))
                separators.push_back(k);
        std::size_t decimal = end;  // none
        if (!separators.empty()) {
            const std::size_t last = separators.back();
            // "#.##0,00" has separators at 1 and 5; the comma is not repeated and "00" follows it,
            // so decimal becomes 5 and only the dot is left to group. In "#.##0" the dot is
            // followed by "##0", which areDecimals refuses, so it groups.
            const bool repeated = std::any_of(separators.begin(), separators.end() - 1,
                                              [&](std::size_t k) { return chars[k].Char == chars[last].Char; });
            if (!repeated && areDecimals(chars, last + 1, end)) {
                decimal = last;
                separators.pop_back();
            }
        }
        for (const std::size_t k : separators) {
            // A null m_grouping means no separator was seen yet. "#.##0,##0" fails here: its comma
            // is not a decimal separator, so dot and comma would both group.
            if (!format.m_grouping.isNull() && format.m_grouping != chars[k].Char) {
                *fault = {MixedGrouping, {}};
                return std::nullopt;
            }
            format.m_grouping = chars[k].Char;
        }
        format.m_prefix = textOf(chars, 0, start);
        format.m_suffix = textOf(chars, end, chars.size());
        // Without a decimal separator, decimal still equals end and the whole run is counted.
        format.m_minIntegerDigits =
            int(std::count_if(chars.begin() + qsizetype(start), chars.begin() + qsizetype(std::min(decimal, end)),
                              [](const TFormatChar &c) { return !c.Escaped && c.Char == u'0'; }));
        if (decimal < end) {
            format.m_decimalSeparator = chars[decimal].Char;
            format.m_maxDecimals = int(end - decimal - 1);
            format.m_minDecimals =
                int(std::count_if(chars.begin() + qsizetype(decimal + 1), chars.begin() + qsizetype(end),
                                  [](const TFormatChar &c) { return c.Char == u'0'; }));
        }
        return format;
    }
    if (std::none_of(chars.begin(), chars.end(), isDateLetter)) {
        *fault = {NoPlaceholder, {}};
        return std::nullopt;
    }
    format.m_date = true;
    for (std::size_t k = 0; k < chars.size();) {
        if (!isDateLetter(chars[k])) {
            if (format.m_parts.empty() || format.m_parts.back().Letter)
                format.m_parts.push_back({});
            format.m_parts.back().Literal += chars[k++].Char;
            continue;
        }
        const auto letter = char(chars[k].Char.unicode());
        int count = 0;
        // A run ends where the letter changes, so "ddMM" gives two parts, while "ddd" is counted
        // whole and refused.
        for (; k < chars.size() && isDateLetter(chars[k]) && chars[k].Char == QLatin1Char(letter); ++k)
            ++count;
        if (!isDatePart(letter, count)) {
            *fault = {UnknownDatePart, QString(count, QLatin1Char(letter))};
            return std::nullopt;
        }
        format.m_parts.push_back({{}, letter, count});
    }
    return format;
}

std::optional<QString> TFieldFormat::Number(const TDecimal &value) const
{
    const auto rounded = value.Rounded(m_maxDecimals);
    if (!rounded)
        return std::nullopt;
    QString integer = rounded->IntegerDigits();
    // A zero integer part is emptied so that only the pattern's "0"s bring digits back: "0" pads
    // it to "0" again, "#" leaves it empty.
    if (integer == QLatin1String("0"))
        integer.clear();
    integer = integer.rightJustified(m_minIntegerDigits, QLatin1Char('0'));
    // Padding comes first so that added zeros are grouped too: 5 in "0.000,00" becomes "0005",
    // then "0.005". Going from the right keeps the remaining insert points valid: 1234567 gets a
    // separator at 4, then at 1.
    if (!m_grouping.isNull())
        for (qsizetype at = integer.size() - 3; at > 0; at -= 3)
            integer.insert(at, m_grouping);
    QString decimals = rounded->DecimalDigits(m_maxDecimals);
    // "0.0##" keeps one to three decimals: "500" is cut to "5", and "000" to "0", where
    // m_minDecimals stops the loop.
    while (decimals.size() > m_minDecimals && decimals.endsWith(QLatin1Char('0')))
        decimals.chop(1);
    QString text = m_prefix;
    if (rounded->IsNegative())
        text += QLatin1Char('-');
    text += integer;
    if (!decimals.isEmpty())
        text += m_decimalSeparator + decimals;
    return text + m_suffix;
}

QString TFieldFormat::Date(const QDate &date) const
{
    static const QLocale croatian(QLocale::Croatian, QLocale::Croatia);
    QString text;
    for (const TPart &part : m_parts) {
        switch (part.Letter) {
        case 'd':
            text += part.Count == 1 ? QString::number(date.day()) : twoDigits(date.day());
            break;
        // monthName gives the form used inside a date; standaloneMonthName would give the
        // nominative.
        case 'M':
            text += part.Count == 1 ? QString::number(date.month())
                : part.Count == 2   ? twoDigits(date.month())
                                    : croatian.monthName(date.month(), QLocale::LongFormat);
            break;
        case 'y': {
            // The sign is set aside while the digits are cut or padded: 2026 gives "26" for yy,
            // and year 987 gives "0987" for yyyy.
            const int year = date.year();
            const QString digits = part.Count == 2
                ? twoDigits(std::abs(year) % 100)
                : QString::number(std::abs(year)).rightJustified(4, QLatin1Char('0'));
            text += (year < 0 ? QStringLiteral("-") : QString()) + digits;
            break;
        }
        default:
            text += part.Literal;
        }
    }
    return text;
}
