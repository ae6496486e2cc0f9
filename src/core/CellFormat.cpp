/*
 * Turns a spreadsheet number format code into text for a cell's value. The constructor splits the
 * code at its semicolons and parses each section once into tokens and flags; Format then picks a
 * section by the value's sign and walks its tokens, handing numbers to numberText and dates to
 * dateText. FormatText does the same for text cells with the section that holds "@". The parsed
 * sections are not changed after construction, and a format without any shows numbers in general
 * and text as it is. BuiltIn gives the codes for formats known by number alone, and the two
 * functions at the end convert between day serials and dates.
 */
#include "core/CellFormat.h"

#include <charconv>
#include <cmath>

// One piece of a parsed section. What decides how the other two fields are read, so code that
// changes a token's kind must leave them fitting the new one, as settleMinutes does when a Month
// becomes a Minute with the same letter count.
struct TCellFormat::TToken {
    enum Kind { Literal, Digit, Point, Percent, Exponent, Text, Year, Month, Day, Hour, Minute, Second, Elapsed, AmPm };
    Kind What;
    QString Chars;  // a Literal's text; the placeholder of a Digit ("0", "#", "?"); "E+" or "E-"
    // An AmPm part keeps the length of its spelling here, 5 for "AM/PM" and 3 for "A/P", and
    // dateText chooses between "AM" and "A" by it.
    int Count = 0;  // letters of a date or time part ("mmmm" 4); an Elapsed part's unit: 'h', 'm' or 's'
};

// One section of a code: its tokens in the order they are shown, and flags gathered while parsing
// that apply to the section as a whole. A comma that groups or scales leaves no token, just its
// mark in Grouped or Scale.
struct TCellFormat::TSection {
    std::vector<TToken> Tokens;
    // The section is the word General; its tokens stay empty and Format leaves the number to
    // Numbers::FormatGeneral.
    bool General = false;
    // Set by the first date, time or elapsed part. Parsing depends on it from there on: a later
    // "." or "/" is then no decimal point or fraction bar.
    bool Date = false;
    bool Grouped = false;
    int Scale = 0;  // thousands the number is divided by
    // The number of percent signs; each multiplies the number by 100.
    int Percent = 0;
    // Set by a "/" right after a digit placeholder, as in "# ?/?". Format shows such a section's
    // numbers in general.
    bool Fraction = false;
    bool TwelveHours = false;
    // The locale named in the section's brackets, else the one given to the constructor. When set,
    // it replaces the caller's separators and names the months and days.
    std::optional<QLocale> Locale;
};

namespace {

using TToken = TCellFormat::TToken;
using TSection = TCellFormat::TSection;

// The locales that Windows' language numbers name, as format codes carry
// them ("[$€-41A]"): those of the shops' region and their suppliers.
std::optional<QLocale> localeOfLcid(int lcid)
{
    const struct {
        int Lcid;
        QLocale::Language Language;
        QLocale::Territory Territory;
    } known[] = {
        {0x041A, QLocale::Croatian, QLocale::Croatia},      {0x101A, QLocale::Croatian, QLocale::BosniaAndHerzegowina},
        {0x0424, QLocale::Slovenian, QLocale::Slovenia},    {0x081A, QLocale::Serbian, QLocale::Serbia},
        {0x241A, QLocale::Serbian, QLocale::Serbia},        {0x141A, QLocale::Bosnian, QLocale::BosniaAndHerzegowina},
        {0x0407, QLocale::German, QLocale::Germany},        {0x0C07, QLocale::German, QLocale::Austria},
        {0x0410, QLocale::Italian, QLocale::Italy},         {0x040E, QLocale::Hungarian, QLocale::Hungary},
        {0x040C, QLocale::French, QLocale::France},         {0x0409, QLocale::English, QLocale::UnitedStates},
        {0x0809, QLocale::English, QLocale::UnitedKingdom}, {0x0C0A, QLocale::Spanish, QLocale::Spain},
        {0x0415, QLocale::Polish, QLocale::Poland},         {0x0405, QLocale::Czech, QLocale::CzechRepublic},
        {0x041B, QLocale::Slovak, QLocale::Slovakia},
    };
    // The language is in the low 16 bits; anything above them is masked off before comparing, so
    // 1041A finds the same entry as 041A.
    for (const auto &k : known)
        if (k.Lcid == (lcid & 0xFFFF))
            return QLocale(k.Language, k.Territory);
    // A number outside the table leaves the section without a locale of its own, and the
    // constructor then fills in its default.
    return std::nullopt;
}

// "[...]": a currency with its locale, an elapsed time, or a colour or a
// condition, which the text does not show.
void bracket(const QString &inside, TSection &section)
{
    const QString lower = inside.toLower();
    if (inside.startsWith(QLatin1Char('$'))) {
        // For "$€-41A" the dash is at 2, so the symbol is the one character "€" and the rest, read
        // as hexadecimal, is 0x041A. Without a dash everything after the "$" is the symbol; with
        // nothing before the dash, as in "$-41A", no literal is added.
        const qsizetype dash = inside.indexOf(QLatin1Char('-'));
        const QString symbol = inside.mid(1, dash < 0 ? -1 : dash - 1);
        if (!symbol.isEmpty())
            section.Tokens.push_back({TToken::Literal, symbol, 0});
        if (dash >= 0) {
            bool ok = false;
            const int lcid = inside.mid(dash + 1).toInt(&ok, 16);
            if (ok)
                section.Locale = localeOfLcid(lcid);
        }
    } else if (!lower.isEmpty() && (lower.count(lower.front()) == lower.size())
               && QStringLiteral("hms").contains(lower.front())) {
        // The content must be one letter repeated, so "h" and "ss" are elapsed times while "Red"
        // is not and leaves no trace. The letter itself goes into Count, where dateText reads the
        // unit from it.
        section.Tokens.push_back({TToken::Elapsed, QString(), lower.front().unicode()});
        section.Date = true;
    }
}

bool isDatePart(QChar c) { return QStringLiteral("ymdhsYMDHS").contains(c); }

// Whether the month part at the index is minutes: right after an hour, or
// right before a second, with only literals between.
void settleMinutes(std::vector<TToken> &tokens)
{
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        // Three or more letters are a month's name, never minutes.
        if (tokens[i].What != TToken::Month || tokens[i].Count > 2)
            continue;
        bool minute = false;
        // The nearest token that is not a literal decides, and the search ends there. In
        // "dd.mm.yyyy h:mm" the first "mm" follows a day and stays a month; the second follows the
        // hour and becomes minutes.
        for (std::size_t j = i; j-- > 0;) {
            if (tokens[j].What == TToken::Literal)
                continue;
            minute = tokens[j].What == TToken::Hour || tokens[j].What == TToken::Elapsed;
            break;
        }
        // Looking ahead is needed for codes without an hour: in "mm:ss" nothing stands before the
        // "mm", but the second after it settles it.
        for (std::size_t j = i + 1; !minute && j < tokens.size(); ++j) {
            if (tokens[j].What == TToken::Literal)
                continue;
            minute = tokens[j].What == TToken::Second;
            break;
        }
        if (minute)
            tokens[i].What = TToken::Minute;
    }
}

// Reads one section from left to right, each branch moving i to the last character it used so that
// the loop's own step goes past it. The order of the branches matters: quotes, escapes and
// brackets come first, so that letters and digits inside them are not taken for placeholders or
// date parts.
TSection parseSection(const QString &code)
{
    TSection section;
    if (code.trimmed().compare(QLatin1String("General"), Qt::CaseInsensitive) == 0) {
        section.General = true;
        return section;
    }
    auto &tokens = section.Tokens;
    // Neighbouring literals are joined into one token.
    const auto literal = [&tokens](const QString &text) {
        if (!tokens.empty() && tokens.back().What == TToken::Literal)
            tokens.back().Chars += text;
        else
            tokens.push_back({TToken::Literal, text, 0});
    };
    // The first point outside a date is the decimal point; a second one is shown as a plain
    // character.
    bool afterPoint = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        // Gives a null character past the end, which matches no placeholder or letter, so looking
        // ahead needs no bounds check.
        const auto next = [&](qsizetype k) { return i + k < code.size() ? code.at(i + k) : QChar(); };
        if (c == QLatin1Char('"')) {
            // A quote that is never closed takes the rest of the code as its text; an open bracket
            // below does likewise.
            const qsizetype end = code.indexOf(QLatin1Char('"'), i + 1);
            literal(code.mid(i + 1, end < 0 ? -1 : end - i - 1));
            i = end < 0 ? code.size() : end;
        } else if (c == QLatin1Char('\\')) {
            if (i + 1 < code.size())
                literal(QString(code.at(++i)));
        } else if (c == QLatin1Char('_')) {
            // The character after "_" stands for a width to leave free; it is skipped and one
            // space shown for it.
            ++i;
            literal(QStringLiteral(" "));
        } else if (c == QLatin1Char('*')) {
            // The character after "*" would fill the cell's width, which a plain text does not
            // have, so both are dropped.
            ++i;
        } else if (c == QLatin1Char('[')) {
            const qsizetype end = code.indexOf(QLatin1Char(']'), i + 1);
            bracket(code.mid(i + 1, end < 0 ? -1 : end - i - 1), section);
            i = end < 0 ? code.size() : end;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char('?')) {
            // One token for each placeholder, since numberText counts them to pad the number and
            // to know its decimals.
            tokens.push_back({TToken::Digit, QString(c), 0});
        } else if (c == QLatin1Char('.') && !afterPoint && !section.Date) {
            afterPoint = true;
            tokens.push_back({TToken::Point, QString(), 0});
        } else if (c == QLatin1Char(',')) {
            // Between digits it groups thousands; after the last it scales.
            const bool digitBefore = !tokens.empty() && tokens.back().What == TToken::Digit;
            // In "#,##0" a placeholder follows the comma, so it groups. In "0,," neither comma has
            // one after it, and as commas add no token the last token is still the digit for both:
            // Scale becomes 2 and 12000000 shows as 12.
            const QChar after = next(1);
            if (digitBefore && (after == QLatin1Char('0') || after == QLatin1Char('#') || after == QLatin1Char('?')))
                section.Grouped = true;
            else if (digitBefore || (!tokens.empty() && tokens.back().What == TToken::Literal && section.Scale > 0))
                ++section.Scale;
            else
                literal(QStringLiteral(","));
        } else if (c == QLatin1Char('%')) {
            ++section.Percent;
            tokens.push_back({TToken::Percent, QString(), 0});
        } else if ((c == QLatin1Char('E') || c == QLatin1Char('e'))
                   && (next(1) == QLatin1Char('+') || next(1) == QLatin1Char('-'))) {
            tokens.push_back({TToken::Exponent, QStringLiteral("E") + next(1), 0});
            ++i;
        } else if (c == QLatin1Char('@')) {
            tokens.push_back({TToken::Text, QString(), 0});
        } else if (c == QLatin1Char('/') && !section.Date && !tokens.empty() && tokens.back().What == TToken::Digit) {
            section.Fraction = true;
            literal(QStringLiteral("/"));
        } else if (code.mid(i, 5).compare(QLatin1String("AM/PM"), Qt::CaseInsensitive) == 0
                   || code.mid(i, 3).compare(QLatin1String("A/P"), Qt::CaseInsensitive) == 0) {
            const int length = code.mid(i, 5).compare(QLatin1String("AM/PM"), Qt::CaseInsensitive) == 0 ? 5 : 3;
            tokens.push_back({TToken::AmPm, QString(), length});
            section.TwelveHours = true;
            // Steps over the whole mark; otherwise the "M" in "AM/PM" would be read next as a
            // month.
            i += length - 1;
        } else if (isDatePart(c)) {
            const QChar lower = c.toLower();
            int count = 1;
            while (next(count).toLower() == lower)
                ++count;
            // An "m" is taken for a month here, whatever stands around it.
            const TToken::Kind kind = lower == QLatin1Char('y') ? TToken::Year
                : lower == QLatin1Char('m')                     ? TToken::Month
                : lower == QLatin1Char('d')                     ? TToken::Day
                : lower == QLatin1Char('h')                     ? TToken::Hour
                                                                : TToken::Second;
            tokens.push_back({kind, QString(), count});
            section.Date = true;
            i += count - 1;
        } else if (c == QLatin1Char('.') && section.Date && next(1) == QLatin1Char('0')) {
            // Fractions of a second: passed by.
            while (next(1) == QLatin1Char('0'))
                ++i;
        } else {
            literal(QString(c));
        }
    }
    // Has to wait until all tokens are there, because whether an "m" means minutes can depend on
    // what follows it.
    settleMinutes(tokens);
    return section;
}

// The value to 15 significant digits, as spreadsheets keep it, rounded half
// away from zero to the decimals: its whole part and its decimals' digits.
void decimalParts(double value, int decimals, QString &whole, QString &fraction)
{
    // A precision of 14 gives one digit before the point and 14 after it. Rounding is done on
    // these decimal digits and not on the binary value, so a number typed as 1234.565 rounds up to
    // 1234.57 even if its double lies slightly below the half.
    char buffer[64];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 14);
    const QByteArray text(buffer, qsizetype(written.ptr - buffer));
    // digits d0 d1 ... d14 stand for d0.d1... x 10^exponent.
    QByteArray digits = text.left(1) + text.mid(2, 14);
    int exponent = text.mid(text.indexOf('e') + 1).toInt();
    // For 1234.565 with 2 decimals the exponent is 3, so 6 digits are kept, "123456", and the
    // seventh, "5", rounds them up to "123457". A negative count means that even the first digit
    // lies beyond the place that decides the rounding, and the result is 0.
    const int keep = exponent + 1 + decimals;  // digits before the cut
    if (keep < 0) {
        digits = "0";
        exponent = 0;
    } else if (keep < digits.size()) {
        const bool up = digits.at(keep) >= '5';
        digits.truncate(keep);
        int k = keep - 1;
        // Carries through the nines. 9.996 with 2 decimals keeps "999", which turns to "000"; the
        // loop then runs off the front, a "1" is put before it and the exponent grows by one,
        // giving 10.00. The same path serves when no digit is kept: 0.007 becomes 0.01.
        for (; up && k >= 0 && digits.at(k) == '9'; --k)
            digits[k] = '0';
        if (up && k >= 0)
            ++digits[k];
        if (up && k < 0) {
            digits.prepend('1');
            ++exponent;
        }
        if (digits.isEmpty()) {
            digits = "0";
            exponent = 0;
        }
    }
    // Whole digits: exponent + 1 of them (none below 1).
    const int wholeCount = exponent + 1;
    // Places outside the kept digits read as zero: before them for small numbers such as 0.01,
    // after them for large numbers or many decimals.
    const auto digit = [&digits](int at) {
        return at >= 0 && at < digits.size() ? QChar::fromLatin1(digits.at(at)) : QLatin1Char('0');
    };
    whole.clear();
    fraction.clear();
    for (int k = 0; k < wholeCount; ++k)
        whole += digit(k);
    for (int k = 0; k < decimals; ++k)
        fraction += digit(wholeCount + k);
    while (whole.size() > 1 && whole.front() == QLatin1Char('0'))
        whole.remove(0, 1);
    if (whole.isEmpty())
        whole = QStringLiteral("0");
}

QString groupDigits(const QString &digits, QChar separator)
{
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // Counts from the right, so "1234567" gets its separators before the "2" and the "5". A
        // null separator leaves the digits ungrouped.
        if (i > 0 && (digits.size() - i) % 3 == 0 && !separator.isNull())
            out += separator;
        out += digits.at(i);
    }
    return out;
}

// The placeholders of a number's whole part and decimals.
struct TPlaceholders {
    QString Whole;
    QString Decimals;
    bool Point = false;
    int ExponentDigits = 0;
    QString ExponentSign;
};

// Sorts the digit placeholders by where they stand: before the point, after it, or after the
// exponent mark. "#,##0.00" gives Whole "###0" and Decimals "00".
TPlaceholders placeholders(const TSection &section)
{
    TPlaceholders p;
    bool exponent = false;
    for (const TToken &t : section.Tokens) {
        if (t.What == TToken::Point)
            p.Point = true;
        else if (t.What == TToken::Exponent) {
            exponent = true;
            p.ExponentSign = t.Chars;
        } else if (t.What == TToken::Digit) {
            if (exponent)
                ++p.ExponentDigits;
            else
                (p.Point ? p.Decimals : p.Whole) += t.Chars;
        }
    }
    return p;
}

// The number's digits by the placeholders: "0" always a digit, "#" only a
// significant one, "?" a space in its place.
QString numberText(double value, const TSection &section, const NumberFormat &separators)
{
    // The sign is dropped here; Format adds it, or the negative section's own literals show it.
    const TPlaceholders p = placeholders(section);
    double v = std::fabs(value) * std::pow(100.0, section.Percent) / std::pow(1000.0, section.Scale);
    QString exponentText;
    if (!p.ExponentSign.isEmpty()) {
        int exponent = v == 0 ? 0 : int(std::floor(std::log10(v)));
        const int wholeDigits = std::max<qsizetype>(1, p.Whole.size());
        // Brings the exponent down to a multiple of the number of whole placeholders. With
        // "##0.0E+0" 12345 has exponent 4, lowered to 3, and shows as 12.3E+3 with a decimal
        // point. The remainder is made positive first, so that 0.00012 goes from -4 down to -6 and
        // shows as 120.0E-6.
        exponent -= exponent % wholeDigits < 0 ? exponent % wholeDigits + wholeDigits : exponent % wholeDigits;
        v /= std::pow(10.0, exponent);
        QString digits = QString::number(std::abs(exponent));
        digits = digits.rightJustified(std::max<qsizetype>(p.ExponentDigits, digits.size()), QLatin1Char('0'));
        // A minus is shown for a negative exponent in either form; a plus just for "E+".
        exponentText = QStringLiteral("E")
            + (exponent < 0                                      ? QStringLiteral("-")
                   : p.ExponentSign.mid(1) == QLatin1String("+") ? QStringLiteral("+")
                                                                 : QString())
            + digits;
    }
    QString whole, fraction;
    decimalParts(v, int(p.Decimals.size()), whole, fraction);
    // Decimals from the right: a "#" drops a trailing zero, a "?" blanks it.
    for (qsizetype k = fraction.size() - 1; k >= 0 && fraction.at(k) == QLatin1Char('0'); --k) {
        // A "0" placeholder keeps its zero and everything to its left. With "0.0#" 1.50 loses its
        // last zero and 1.00 becomes 1.0.
        if (p.Decimals.at(k) == QLatin1Char('0'))
            break;
        if (p.Decimals.at(k) == QLatin1Char('#'))
            fraction.chop(1);
        else
            fraction[k] = QLatin1Char(' ');
    }
    const qsizetype zeros = p.Whole.count(QLatin1Char('0'));
    // Without a "0" before the point a zero whole part is left out: "#.00" shows one half with
    // nothing before the separator.
    if (whole == QLatin1String("0") && zeros == 0)
        whole.clear();
    if (whole.size() < zeros)
        whole = whole.rightJustified(zeros, QLatin1Char('0'));
    // Comes after the padding, so that zeros added by "0,000" are grouped as well.
    if (section.Grouped)
        whole = groupDigits(whole, separators.ThousandSeparator);
    QString text = whole;
    // The separator stays even when all decimals were dropped, so "0.##" shows 5 with a bare
    // separator after it.
    if (p.Point)
        text += separators.DecimalSeparator + fraction;
    return text + exponentText;
}

QString twoDigits(int n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); }

QString dateText(double serial, const TSection &section, const QLocale &names)
{
    // To the second, as the cell shows it.
    const double seconds = std::round(serial * 86400.0);
    const QDateTime at = SerialToDateTime(seconds / 86400.0);
    const QDate date = at.date();
    const QTime time = at.time();
    QString out;
    for (const TToken &t : section.Tokens) {
        switch (t.What) {
        case TToken::Year:
            out += t.Count <= 2 ? twoDigits(date.year() % 100) : QString::number(date.year());
            break;
        case TToken::Month:
            out += t.Count == 1 ? QString::number(date.month())
                : t.Count == 2  ? twoDigits(date.month())
                : t.Count == 3  ? names.monthName(date.month(), QLocale::ShortFormat)
                : t.Count == 4  ? names.monthName(date.month(), QLocale::LongFormat)
                                : names.monthName(date.month(), QLocale::NarrowFormat);
            break;
        case TToken::Day:
            out += t.Count == 1 ? QString::number(date.day())
                : t.Count == 2  ? twoDigits(date.day())
                : t.Count == 3  ? names.dayName(date.dayOfWeek(), QLocale::ShortFormat)
                                : names.dayName(date.dayOfWeek(), QLocale::LongFormat);
            break;
        case TToken::Hour: {
            int hour = time.hour();
            // Hours 0 and 12 both show as 12, and 13 as 1.
            if (section.TwelveHours)
                hour = hour % 12 == 0 ? 12 : hour % 12;
            out += t.Count == 1 ? QString::number(hour) : twoDigits(hour);
            break;
        }
        case TToken::Minute:
            out += t.Count == 1 ? QString::number(time.minute()) : twoDigits(time.minute());
            break;
        case TToken::Second:
            out += t.Count == 1 ? QString::number(time.second()) : twoDigits(time.second());
            break;
        case TToken::Elapsed: {
            // Elapsed time counts from serial 0 and is not cut at a day: 1.5 in "[h]:mm" is 129600
            // seconds and shows as 36:00, the minutes coming from the time of day.
            const double unit = t.Count == 'h' ? 3600 : t.Count == 'm' ? 60 : 1;
            out += QString::number(qint64(std::floor(seconds / unit)));
            break;
        }
        case TToken::AmPm:
            out += t.Count == 5 ? (time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"))
                                : (time.hour() < 12 ? QStringLiteral("A") : QStringLiteral("P"));
            break;
        case TToken::Literal:
            out += t.Chars;
            break;
        default:
            break;
        }
    }
    return out;
}

// Splits a code into its sections at ";" outside quotes and brackets.
QStringList sectionCodes(const QString &code)
{
    QStringList sections;
    QString current;
    bool quoted = false;
    int brackets = 0;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        // An escaped character is copied along with its backslash, so that neither "\;" ends a
        // section nor an escaped quote opens a text.
        if (c == QLatin1Char('\\') && !quoted && i + 1 < code.size()) {
            current += c;
            current += code.at(++i);
            continue;
        }
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (!quoted && c == QLatin1Char('['))
            ++brackets;
        else if (!quoted && c == QLatin1Char(']'))
            brackets = std::max(0, brackets - 1);
        if (c == QLatin1Char(';') && !quoted && brackets == 0) {
            sections << current;
            current.clear();
        } else {
            current += c;
        }
    }
    return sections << current;
}

NumberFormat separatorsOf(const QLocale &locale) { return NumberFormat::FromLocale(locale); }

}  // namespace

TCellFormat::TCellFormat(const QString &code, const std::optional<QLocale> &locale)
{
    auto sections = std::make_shared<std::vector<TSection>>();
    for (const QString &section : sectionCodes(code)) {
        sections->push_back(parseSection(section));
        // A locale in the code's own brackets wins over the one passed in.
        if (!sections->back().Locale)
            sections->back().Locale = locale;
    }
    m_sections = std::move(sections);
}

// Judged by the first section alone, the one used for positive numbers.
bool TCellFormat::IsDate() const { return m_sections && !m_sections->empty() && m_sections->front().Date; }

// Chooses the section by sign: the second for negative numbers, the third for zero, the first for
// the rest and wherever the wanted one does not exist. negativeSection tells Format that the
// section shows the sign itself.
const TSection *TCellFormat::sectionFor(double value, bool &negativeSection) const
{
    negativeSection = false;
    if (!m_sections)
        return nullptr;
    const std::vector<TSection> &sections = *m_sections;
    // A text section (the fourth, or one holding "@") is not for numbers.
    std::size_t numeric = sections.size();
    // In "0;@" the second section is for text, so -5 falls to the first and gets its minus from
    // Format. The first section is kept even if it is "@", which Format then shows in general.
    while (numeric > 1
           && (numeric == 4
               || std::any_of(sections[numeric - 1].Tokens.begin(), sections[numeric - 1].Tokens.end(),
                              [](const TToken &t) { return t.What == TToken::Text; })))
        --numeric;
    if (numeric == 0)
        return nullptr;
    if (value < 0 && numeric >= 2) {
        negativeSection = true;
        return &sections[1];
    }
    // The third section may be empty, as in "0;-0;", and a zero then shows as nothing.
    if (value == 0 && numeric >= 3)
        return &sections[2];
    return &sections[0];
}

QString TCellFormat::Format(double value, const NumberFormat &separators) const
{
    bool negativeSection = false;
    const TSection *section = sectionFor(value, negativeSection);
    if (!section || section->General || !std::isfinite(value))
        return Numbers::FormatGeneral(value, section && section->Locale ? separatorsOf(*section->Locale) : separators);
    const NumberFormat shown = section->Locale ? separatorsOf(*section->Locale) : separators;
    // Serial 2958465 is 31 December 9999. The limit stops at .99999 of that day because dateText
    // rounds to the second, and a value closer to midnight would move into the year 10000.
    if (section->Date) {
        // A date before the first day, or past the last that spreadsheets
        // know, shows as they show it: not as a date.
        if (value < 0 || value > 2958465.99999)
            return QStringLiteral("#######");
        return dateText(value, *section, section->Locale ? *section->Locale : QLocale());
    }
    const bool hasDigits = std::any_of(section->Tokens.begin(), section->Tokens.end(),
                                       [](const TToken &t) { return t.What == TToken::Digit; });
    // A fraction, and a number in a text's format, show in general.
    const bool textFormat = std::any_of(section->Tokens.begin(), section->Tokens.end(),
                                        [](const TToken &t) { return t.What == TToken::Text; });
    if (section->Fraction || (textFormat && !hasDigits))
        return Numbers::FormatGeneral(value, shown);
    QString out;
    bool numberDone = false;
    const QString number = hasDigits ? numberText(value, *section, shown) : QString();
    // A single section shows a negative number's sign before all of it,
    // unless its digits round to nothing.
    const bool zero = number.isEmpty()
        || std::all_of(number.begin(), number.end(), [](QChar c) { return !c.isDigit() || c == QLatin1Char('0'); });
    // -5 in "0" shows as -5, while "0;(0)" shows it as (5) without a minus. -0.4 in "0" shows as
    // 0, its digits being all zeros.
    if (value < 0 && !negativeSection && !zero)
        out += QLatin1Char('-');
    for (const TToken &t : section->Tokens) {
        if (t.What == TToken::Literal)
            out += t.Chars;
        else if (t.What == TToken::Percent)
            out += QLatin1Char('%');
        else if (t.What == TToken::Text)
            out += QString();
        else if (!numberDone && (t.What == TToken::Digit || t.What == TToken::Point)) {
            // The finished number stands at the first digit or point; the placeholders after it
            // add nothing, as numberText has used them all.
            out += number;
            numberDone = true;
        }
    }
    return out;
}

// A text is put in place of "@" among the literals, so that "No. "@ shows A7 as No. A7. If several
// sections hold "@", the last one is used; if none does, the text is returned unchanged.
QString TCellFormat::FormatText(const QString &text) const
{
    const TSection *textSection = nullptr;
    if (!m_sections)
        return text;
    for (const TSection &s : *m_sections)
        if (std::any_of(s.Tokens.begin(), s.Tokens.end(), [](const TToken &t) { return t.What == TToken::Text; }))
            textSection = &s;
    if (!textSection)
        return text;
    QString out;
    for (const TToken &t : textSection->Tokens)
        out += t.What == TToken::Text ? text : t.What == TToken::Literal ? t.Chars : QString();
    return out;
}

// The code for a format number that a workbook uses without defining it; ReadBiffSheet asks here
// when the file has no FORMAT record for the number. Numbers without a case of their own, 0 among
// them, give General.
QString TCellFormat::BuiltIn(int id)
{
    switch (id) {
    case 1:
        return QStringLiteral("0");
    case 2:
        return QStringLiteral("0.00");
    case 3:
    case 5:
        return QStringLiteral("#,##0");
    case 4:
    case 7:
        return QStringLiteral("#,##0.00");
    case 6:
        return QStringLiteral("#,##0;-#,##0");
    case 8:
        return QStringLiteral("#,##0.00;-#,##0.00");
    case 9:
        return QStringLiteral("0%");
    case 10:
        return QStringLiteral("0.00%");
    case 11:
        return QStringLiteral("0.00E+00");
    case 12:
        return QStringLiteral("# ?/?");
    case 13:
        return QStringLiteral("# ?\?/?\?");
    case 15:
        return QStringLiteral("d-mmm-yy");
    case 16:
        return QStringLiteral("d-mmm");
    case 17:
        return QStringLiteral("mmm-yy");
    case 18:
        return QStringLiteral("h:mm AM/PM");
    case 19:
        return QStringLiteral("h:mm:ss AM/PM");
    case 20:
        return QStringLiteral("h:mm");
    case 21:
        return QStringLiteral("h:mm:ss");
    case 22:
        return QStringLiteral("dd.mm.yyyy h:mm");
    case 37:
        return QStringLiteral("#,##0 ;(#,##0)");
    case 38:
        return QStringLiteral("#,##0 ;[Red](#,##0)");
    case 39:
        return QStringLiteral("#,##0.00;(#,##0.00)");
    case 40:
        return QStringLiteral("#,##0.00;[Red](#,##0.00)");
    case 45:
        return QStringLiteral("mm:ss");
    case 46:
        return QStringLiteral("[h]:mm:ss");
    case 47:
        // Parsed as minutes, since a second follows them; the ".0" is passed over.
        return QStringLiteral("mmss.0");
    case 48:
        return QStringLiteral("##0.0E+0");
    case 49:
        return QStringLiteral("@");
    default:
        // The short date, and the dates of the Asian built-ins.
        if (id == 14 || (id >= 27 && id <= 36) || (id >= 50 && id <= 58))
            return QStringLiteral("dd.mm.yyyy");
        return QStringLiteral("General");
    }
}

// The whole part of the serial is the day and its fraction the time, given in UTC so that no
// change to summer time can shift it.
QDateTime SerialToDateTime(double serial, bool from1904)
{
    if (from1904)
        serial += 1462;
    // Before Excel's 29 February 1900 its days count from 31 December 1899.
    const QDate base = serial < 61 ? QDate(1899, 12, 31) : QDate(1899, 12, 30);
    // Rounding down and not towards zero keeps the time positive for negative serials: -0.25 is
    // day -1 at 18:00.
    const double day = std::floor(serial);
    const qint64 ms = qint64(std::llround((serial - day) * 86400000.0));
    // The milliseconds are added to midnight because they can round up to a full day, which then
    // becomes the next date.
    return QDateTime(base.addDays(qint64(day)), QTime(0, 0), Qt::UTC).addMSecs(ms);
}

// The reverse of SerialToDateTime in the 1900 system. The date and time are taken as they stand,
// without converting their time zone.
double DateTimeToSerial(const QDateTime &dateTime)
{
    const QDate base(1899, 12, 30);
    const double days = double(base.daysTo(dateTime.date()));
    const double serial = days + double(dateTime.time().msecsSinceStartOfDay()) / 86400000.0;
    // Before 1 March 1900 one day is taken off to match Excel's count: 1 January is 2 days after
    // the base and gives 1, 28 February gives 59 and 1 March gives 61. Serial 60 therefore does
    // not survive a round trip; it comes back as 61.
    return serial < 61 ? serial - 1 : serial;
}
