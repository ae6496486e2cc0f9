#include "fields/NumberText.h"

#include "core/DataTable.h"

#include <QString>

#include <optional>

namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\u00A0' || c == u'\u202F'; }
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
// A blank or an apostrophe: thousands only.
bool isGrouping(QChar c) { return isBlank(c) || c == u'\''; }
bool isCurrency(QChar c) { return c.category() == QChar::Symbol_Currency; }

// A unit after the number: "€", "EUR", "kg", "€/kg", "%", "kom.", "m²".
bool isUnit(QStringView text)
{
    bool named = false;
    for (const QChar c : text) {
        if (c.isLetter() || isCurrency(c) || c == u'%')
            named = true;
        else if (c != u'/' && c != u'.' && c != u'\u00B2' && c != u'\u00B3' && c != u'\u00B0')
            return false;
    }
    return named;
}

// The digits before the decimal mark: plain, or grouped by one character.
bool isIntegerPart(QStringView part, QChar group)
{
    QChar separator;
    qsizetype run = 0;  // digits since the last separator
    qsizetype groups = 0;
    for (qsizetype i = 0; i < part.size(); ++i) {
        const QChar c = part[i];
        if (isDigit(c)) {
            ++run;
            continue;
        }
        if (c != group && !isGrouping(c))
            return false;
        if (separator.isNull())
            separator = c;
        if (c != separator)
            return false;
        // The first group has one to three digits and no leading zero;
        // every later one three.
        if (groups == 0 ? (run < 1 || run > 3 || part[0] == u'0') : run != 3)
            return false;
        ++groups;
        run = 0;
    }
    return groups == 0 || run == 3;
}

// The number the body reads as with that decimal mark, the other one
// grouping; nullopt when it is no number so read, TooLarge in *tooLarge.
std::optional<TDecimal> readBody(QStringView sign, QStringView body, QChar mark, bool *tooLarge)
{
    const QChar group = mark == u',' ? QLatin1Char('.') : QLatin1Char(',');
    const qsizetype at = body.indexOf(mark);
    const QStringView integer = at < 0 ? body : body.left(at);
    const QStringView decimals = at < 0 ? QStringView() : body.mid(at + 1);
    if (at >= 0 && (decimals.isEmpty() || decimals.contains(mark)))
        return std::nullopt;
    for (const QChar c : decimals)
        if (!isDigit(c))
            return std::nullopt;
    if (!isIntegerPart(integer, group) || (integer.isEmpty() && decimals.isEmpty()))
        return std::nullopt;
    QString digits = sign.toString();
    for (const QChar c : integer)
        if (isDigit(c))
            digits += c;
    if (!decimals.isEmpty())
        digits += QLatin1Char('.') + decimals.toString();
    const auto value = TDecimal::FromText(digits);
    if (!value)
        *tooLarge = true;
    return value;
}

}  // namespace

TNumberReading ReadNumberText(QStringView text)
{
    qsizetype i = 0;
    qsizetype end = text.size();
    while (i < end && isBlank(text[i]))
        ++i;
    while (end > i && isBlank(text[end - 1]))
        --end;
    // A currency before the number: a sign, or a code of three capitals.
    if (i < end && isCurrency(text[i])) {
        ++i;
    } else if (end - i > 3 && text[i].isUpper() && text[i + 1].isUpper() && text[i + 2].isUpper()
               && text[i].unicode() < 128 && text[i + 1].unicode() < 128 && text[i + 2].unicode() < 128
               && !text[i + 3].isLetter()) {
        i += 3;
    }
    while (i < end && isBlank(text[i]))
        ++i;
    QStringView sign;
    if (i < end && (text[i] == u'-' || text[i] == u'\u2212' || text[i] == u'+')) {
        sign = text[i] == u'+' ? QStringView() : QStringView(u"-");
        ++i;
    }
    // The body: digits and separators, a blank only between digits.
    const qsizetype first = i;
    while (i < end
           && (isDigit(text[i]) || text[i] == u'.' || text[i] == u','
               || (isGrouping(text[i]) && i + 1 < end && isDigit(text[i + 1]) && i > first))) {
        ++i;
    }
    const QStringView body = text.mid(first, i - first);
    while (i < end && isBlank(text[i]))
        ++i;
    TNumberReading reading;
    if (body.isEmpty() || (i < end && !isUnit(text.mid(i, end - i))))
        return reading;
    bool tooLarge = false;
    const auto comma = readBody(sign, body, QLatin1Char(','), &tooLarge);
    const auto point = readBody(sign, body, QLatin1Char('.'), &tooLarge);
    if (tooLarge)
        reading.Kind = TNumberReading::TooLarge;
    else if (comma && point)
        reading.Kind = *comma == *point ? TNumberReading::Plain : TNumberReading::Either;
    else if (comma)
        reading.Kind = TNumberReading::CommaOnly;
    else if (point)
        reading.Kind = TNumberReading::PointOnly;
    reading.Comma = comma.value_or(TDecimal());
    reading.Point = point.value_or(TDecimal());
    if (reading.Kind == TNumberReading::Either)
        reading.Mark = body.contains(u',') ? QLatin1Char(',') : QLatin1Char('.');
    return reading;
}

TDecimalMark DecideDecimalMark(const TDataTable &table, int column)
{
    bool comma = false;
    bool point = false;
    for (int record = 0; record < table.RecordCount() && !(comma && point); ++record) {
        if (table.Value(record, column).Kind != TValueKind::Text)
            continue;  // a workbook's number, shown in the desktop's format
        const QString field = table.Field(record, column);
        // Without a comma or a point a field reads the same either way:
        // it tells nothing of the mark, and is not read.
        if (!field.contains(u',') && !field.contains(u'.'))
            continue;
        const TNumberReading reading = ReadNumberText(field);
        comma = comma || reading.Kind == TNumberReading::CommaOnly;
        point = point || reading.Kind == TNumberReading::PointOnly;
    }
    return comma && point ? TDecimalMark::Both
        : comma           ? TDecimalMark::Comma
        : point           ? TDecimalMark::Point
                          : TDecimalMark::Unknown;
}
