/*
 * Turns a choice of records, typed as a list of numbers and a column comparison, into indexes of a
 * table's records. ChooseRecords drives it: ParseRecordList and then ParseRecordFilter read the
 * two texts, and PassesFilter tests the records still chosen. Typed numbers count from 1 and
 * indexes from 0; ChooseRecords shifts them one way, RecordListText the other. A failure gives an
 * empty optional and, where error is not null, a message.
 */
#include "core/RecordChoice.h"

#include "core/CellFormat.h"
#include "core/DateText.h"

#include <QCollator>
#include <QCoreApplication>
#include <QDate>
#include <QRegularExpression>

#include <array>

namespace {

bool fail(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}

// Accepts whole numbers from 1 up. Refusing 0 leaves it free to mean "to the end" in a range; a
// number too large for an int is refused too.
std::optional<int> recordNumber(QStringView text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok && n >= 1 ? std::optional(n) : std::nullopt;
}

// A date as a spreadsheet counts it.
std::optional<double> dateOf(const QString &text)
{
    const auto date = ReadDateText(text);
    if (!date)
        return std::nullopt;
    // Midnight makes the serial a whole number, so two texts that name the same day compare equal.
    return DateTimeToSerial(QDateTime(*date, QTime(0, 0)));
}

// The number a text shows, with a symbol or unit around it ("1,99 €",
// "25%", "3 kom"): a decimal comma or point, thousands grouped by the other
// or by blanks.
std::optional<double> numberOf(const QString &text)
{
    // No digit may follow once other text has ended the number, so "2 x 3" is not a number.
    static const QRegularExpression shown(QStringLiteral("^[^\\d+-]*([+-]?\\d[\\d.,\\s'\u00A0\u202F]*)([^\\d]*)$"));
    const auto m = shown.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    QString digits = m.captured(1);
    digits.remove(QRegularExpression(QStringLiteral("[\\s'\u00A0\u202F]")));
    const qsizetype comma = digits.lastIndexOf(QLatin1Char(','));
    const qsizetype point = digits.lastIndexOf(QLatin1Char('.'));
    // The last of the two separators is the decimal one, unless the other
    // is missing and it stands before three digits more than once.
    const QChar decimal = comma > point ? QLatin1Char(',') : QLatin1Char('.');
    // In "1.234,56 €" the comma comes last, so the point groups and the result is 1234.56.
    // "1.234.567" holds its point twice, so that is removed as well and gives 1234567. A single
    // separator is decimal: "1,234" is 1.234.
    const QChar group = decimal == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
    if (digits.count(decimal) > 1)
        digits.remove(decimal);
    digits.remove(group);
    digits.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = digits.toDouble(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

// Needs only == and < of T, so numbers and TCaseless can share it. Contains is answered by
// PassesFilter before it gets here.
template <class T>
bool compare(const T &field, const T &value, TRecordFilter::TOperator op)
{
    switch (op) {
    case TRecordFilter::Equal:
        return field == value;
    case TRecordFilter::NotEqual:
        return !(field == value);
    case TRecordFilter::Less:
        return field < value;
    case TRecordFilter::Greater:
        return value < field;
    case TRecordFilter::LessOrEqual:
        return !(value < field);
    case TRecordFilter::GreaterOrEqual:
        return !(field < value);
    case TRecordFilter::Contains:
        return false;
    }
    return false;
}

// Texts in the order of the Croatian alphabet (č after c, dž after d),
// without regard to case, wherever the program runs.
const QCollator &collator()
{
    static const QCollator croatian = [] {
        QCollator c{QLocale(QLocale::Croatian, QLocale::Croatia)};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return croatian;
}

// Lets compare work on texts: equality ignores case, and the order comes from the collator.
struct TCaseless {
    QString Text;
    bool operator==(const TCaseless &o) const { return Text.compare(o.Text, Qt::CaseInsensitive) == 0; }
    bool operator<(const TCaseless &o) const { return collator().compare(Text, o.Text) < 0; }
};

}  // namespace

// Gives the ranges as typed, overlaps included: "5-20, 33, 100-" becomes (5, 20), (33, 33) and
// (100, 0). Whether a table has those records is for ChooseRecords to check.
std::optional<TRecordRanges> ParseRecordList(const QString &text, QString *error)
{
    TRecordRanges ranges;
    static const QRegularExpression split(QStringLiteral("[,;]"));
    for (const QString &part : text.split(split)) {
        const QString item = part.trimmed();
        if (item.isEmpty())
            continue;
        // The first dash splits the item, so "-5" has no first number and is refused.
        const qsizetype dash = item.indexOf(QLatin1Char('-'));
        const auto first = recordNumber(dash < 0 ? QStringView(item) : QStringView(item).left(dash));
        const QStringView rest = dash < 0 ? QStringView() : QStringView(item).mid(dash + 1).trimmed();
        const auto last = dash < 0 ? first : rest.isEmpty() ? std::optional(0) : recordNumber(rest);
        // A last of 0 is the open end and must skip the test of order, or "100-" would be refused
        // as running backwards.
        if (!first || !last || (*last != 0 && *last < *first)) {
            fail(error,
                 QCoreApplication::translate("RecordChoice", "„%1” nije broj zapisa ni raspon (npr. 5-20, 33)")
                     .arg(item));
            return std::nullopt;
        }
        ranges.emplace_back(*first, *last);
    }
    // Separators alone, such as ",", are an error, while a blank text gives an empty list.
    if (ranges.empty() && !text.trimmed().isEmpty()) {
        fail(error,
             QCoreApplication::translate("RecordChoice", "„%1” nije broj zapisa ni raspon (npr. 5-20, 33)")
                 .arg(text.trimmed()));
        return std::nullopt;
    }
    return ranges;
}

// Only neighbours are compared, so the records must be ascending for runs to be found: 4, 5, 6, 32
// gives "5-7, 33".
QString RecordListText(const std::vector<int> &records)
{
    QStringList parts;
    for (std::size_t i = 0; i < records.size();) {
        std::size_t j = i;
        while (j + 1 < records.size() && records[j + 1] == records[j] + 1)
            ++j;
        parts << (j == i ? QString::number(records[i] + 1)
                         : QStringLiteral("%1-%2").arg(records[i] + 1).arg(records[j] + 1));
        i = j + 1;
    }
    return parts.join(QStringLiteral(", "));
}

QString TRecordFilter::OperatorText(TOperator op)
{
    // Indexed by the operator's value, so the order here must follow TOperator.
    static const std::array<const char *, 7> texts{"=", "!=", "<", ">", "<=", ">=", "~"};
    return QString::fromLatin1(texts[std::size_t(op)]);
}

QString TRecordFilter::Text() const { return Column + OperatorText(Operator) + Value; }

std::optional<TRecordFilter> ParseRecordFilter(const QString &text, QString *error)
{
    // The first operator, the longer where two start at one place.
    const struct {
        const char16_t *Text;
        TRecordFilter::TOperator Op;
    } operators[] = {{u"!=", TRecordFilter::NotEqual},
                     {u"<>", TRecordFilter::NotEqual},
                     {u"\u2260", TRecordFilter::NotEqual},
                     {u"<=", TRecordFilter::LessOrEqual},
                     {u">=", TRecordFilter::GreaterOrEqual},
                     {u"=", TRecordFilter::Equal},
                     {u"<", TRecordFilter::Less},
                     {u">", TRecordFilter::Greater},
                     {u"~", TRecordFilter::Contains}};
    qsizetype at = -1;
    qsizetype length = 0;
    TRecordFilter filter;
    for (const auto &o : operators) {
        const QString op = QString::fromUtf16(o.Text);
        const qsizetype found = text.indexOf(op);
        // In "Cijena<=10" both "<=" and "<" are found at 6 and the longer wins; the "=" at 7
        // starts too late to count.
        if (found >= 0 && (at < 0 || found < at || (found == at && op.size() > length))) {
            at = found;
            length = op.size();
            filter.Operator = o.Op;
        }
    }
    filter.Column = at < 0 ? QString() : text.left(at).trimmed();
    if (at < 0 || filter.Column.isEmpty()) {
        fail(error,
             QCoreApplication::translate(
                 "RecordChoice", "„%1” nije usporedba stupca s vrijednošću (npr. Cijena>10, Akcija=da, Naziv~med)")
                 .arg(text.trimmed()));
        return std::nullopt;
    }
    // Trimmed before the quotes come off, so blanks inside the quotes stay part of the value. The
    // value may be empty.
    filter.Value = text.mid(at + length).trimmed();
    if (filter.Value.size() >= 2 && filter.Value.startsWith(QLatin1Char('"'))
        && filter.Value.endsWith(QLatin1Char('"')))
        filter.Value = filter.Value.mid(1, filter.Value.size() - 2);
    return filter;
}

// The filter's value picks the kind of comparison. A date is tried before a number, because
// numberOf would read "31.12.2026" as 31122026.
bool PassesFilter(const TRecordFilter &filter, const TDataTable &table, int record, int column)
{
    const QString field = table.Field(record, column).trimmed();
    if (filter.Operator == TRecordFilter::Contains)
        return field.contains(filter.Value, Qt::CaseInsensitive);
    // A field that is no date or number never equals, nor comes before or
    // after, one: only "not equal" lets it through.
    if (const auto value = dateOf(filter.Value)) {
        if (const auto date = dateOf(field))
            return compare(*date, *value, filter.Operator);
        // A field whose text does not read as a date may still carry one as its stored value. The
        // floor drops the time of day, so 46000.75 is compared as day 46000.
        const TFieldValue kept = table.Value(record, column);
        if (kept.Kind == TValueKind::Date)
            return compare(std::floor(kept.Number), *value, filter.Operator);
        return filter.Operator == TRecordFilter::NotEqual;
    }
    if (const auto value = numberOf(filter.Value)) {
        if (const auto number = numberOf(field))
            return compare(*number, *value, filter.Operator);
        return filter.Operator == TRecordFilter::NotEqual;
    }
    return compare(TCaseless{field}, TCaseless{filter.Value}, filter.Operator);
}

std::optional<std::vector<int>> ChooseRecords(const TDataTable &table, const TRecordChoice &choice, QString *error)
{
    const int count = table.RecordCount();
    // One flag for each record: the list sets flags and the filter clears them. Overlapping ranges
    // therefore choose a record once, and the result follows the table's order, not the list's.
    std::vector<char> chosen(std::size_t(count), 1);
    if (!choice.Records.trimmed().isEmpty()) {
        const auto ranges = ParseRecordList(choice.Records, error);
        if (!ranges)
            return std::nullopt;
        std::fill(chosen.begin(), chosen.end(), 0);
        for (const auto &[first, last] : *ranges) {
            // Checked before the range is used as indexes. In a table of 5 records, "2-8" fails
            // and the message names 8, while "7-" fails naming 7.
            if (first > count || last > count) {
                fail(error,
                     QCoreApplication::translate("RecordChoice", "zapisa %1 nema: datoteka ima %2 zapisa")
                         .arg(QString::number(std::max(first, last)), QString::number(count)));
                return std::nullopt;
            }
            for (int k = first; k <= (last == 0 ? count : last); ++k)
                chosen[std::size_t(k - 1)] = 1;
        }
    }
    if (!choice.Where.trimmed().isEmpty()) {
        const auto filter = ParseRecordFilter(choice.Where, error);
        if (!filter)
            return std::nullopt;
        const int column = table.ColumnIndex(filter->Column);
        if (column < 0) {
            fail(error,
                 QCoreApplication::translate("RecordChoice", "stupca „%1” nema u datoteci podataka (stupci: %2)")
                     .arg(filter->Column, table.Columns().join(QStringLiteral(", "))));
            return std::nullopt;
        }
        for (int k = 0; k < count; ++k)
            if (chosen[std::size_t(k)] && !PassesFilter(*filter, table, k, column))
                chosen[std::size_t(k)] = 0;
    }
    std::vector<int> records;
    for (int k = 0; k < count; ++k)
        if (chosen[std::size_t(k)])
            records.push_back(k);
    return records;
}
