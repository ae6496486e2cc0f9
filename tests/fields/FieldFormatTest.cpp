// Number and date patterns: digits, optional digits, the decimal and the
// thousands separator told apart by what follows, text around them, and
// rounding half away from zero to the pattern's decimals.
#include "fields/FieldFormat.h"

#include <gtest/gtest.h>

namespace {

// The check is not fatal, since a fatal one can't be used in a function that returns a value. A
// pattern that fails to read is reported with its fault, and a default format lets the other cases
// run on.
TFieldFormat format(const char *written)
{
    TFieldFormat::TReadFault fault{};
    const auto f = TFieldFormat::Read(QString::fromUtf8(written), &fault);
    EXPECT_TRUE(f) << written << " fault " << int(fault.Fault);
    return f.value_or(TFieldFormat());
}

TEST(FieldFormatTest, NumberPatterns)
{
    const struct {
        // In "#.##0" the point groups thousands, in "0.000" it is the decimal sign. A backslash
        // makes the next character plain text, so "\0 0" shows 7 as "0 7".
        const char *Pattern;
        const char *Value;
        // A '0' place always prints, a '#' place only when it has a digit: "0,0#" gives 1,5 but
        // 1,26, and "#" shows zero as nothing. The minus of a negative value stands at its digits,
        // after any leading text, and is dropped when rounding leaves zero.
        const char *Shown;
    } cases[] = {
        {"0,00 €", "1.99", "1,99 €"},
        {"0,00", "1.005", "1,01"},
        {"0,00", "2.675", "2,68"},
        {"0,00", "0.125", "0,13"},
        {"0,00", "-1.005", "-1,01"},
        {"0,00", "-0.004", "0,00"},
        {"#.##0,00", "1234.56", "1.234,56"},
        {"#.##0,00", "1234567.891", "1.234.567,89"},
        {"#.##0,00", "12", "12,00"},
        {"#,##0.00", "1234.56", "1,234.56"},
        {"#.##0", "1234.5", "1.235"},
        {"#,##0", "999", "999"},
        {"0.000", "1.5", "1.500"},
        {"0,0#", "1.5", "1,5"},
        {"0,0#", "1.256", "1,26"},
        {"0,##", "2", "2"},
        {"0,##", "2.1", "2,1"},
        {"0000", "1", "0001"},
        {"0000", "12345", "12345"},
        {"#", "0", ""},
        {"#,##", "0.5", ",5"},
        {"0 %", "17", "17 %"},
        {"-0 %", "20", "-20 %"},
        {"€ 0,00", "-3.5", "€ -3,50"},
        {"0,00 €/kg", "19.96", "19,96 €/kg"},
        {"0,00 €/100 g", "1.994", "1,99 €/100 g"},
        {"0,00.", "3", "3,00."},
        {"Cijena: 0,00", "3", "Cijena: 3,00"},
        {"\\0 0", "7", "0 7"},
        {"0\\,00", "7", "7,00"},
        {"0,00 \\}\\;\\\\", "1", "1,00 };\\"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(format(c.Pattern).Number(*TDecimal::FromText(QString::fromLatin1(c.Value))),
                  QString::fromUtf8(c.Shown))
            << c.Pattern << " of " << c.Value;
    // The value itself is in range, but rounding to the pattern's zero decimals reaches 10^28, so
    // Number gives nothing.
    EXPECT_FALSE(format("0").Number(*TDecimal::FromText(u"9999999999999999999999999999.5")));
}

TEST(FieldFormatTest, DatePatterns)
{
    // Day and month have one digit each, so that d and dd, and M and MM, show different texts.
    const QDate date(2026, 3, 7);
    const struct {
        const char *Pattern;
        const char *Shown;
    } cases[] = {
        {"dd.MM.yyyy", "07.03.2026"}, {"d.M.yyyy.", "7.3.2026."},
        {"yyyy-MM-dd", "2026-03-07"}, {"d. MMMM yyyy.", "7. ožujka 2026."},
        {"dd.MM.yy", "07.03.26"},     {"Rok: dd.MM.", "Rok: 07.03."},
        {"\\dan d.", "dan 7."},
    };
    for (const auto &c : cases) {
        const TFieldFormat f = format(c.Pattern);
        // Letters decide the kind: an unescaped d, M or y makes a date pattern. In "\dan d." the
        // first d is escaped, so only the last one is the day.
        EXPECT_TRUE(f.IsDate()) << c.Pattern;
        EXPECT_EQ(f.Date(date), QString::fromUtf8(c.Shown)) << c.Pattern;
    }
    // yyyy fills to four digits, so year 33 has leading zeros.
    EXPECT_EQ(format("yyyy").Date(QDate(33, 1, 1)), QStringLiteral("0033"));
    // MMMM gives the Croatian month name in the genitive, the form used after a day: prosinca, not
    // prosinac.
    EXPECT_EQ(format("d. MMMM").Date(QDate(2026, 12, 31)), QStringLiteral("31. prosinca"));
}

TEST(FieldFormatTest, FormatsThatAreNone)
{
    const struct {
        const char *Pattern;
        TFieldFormat::TFault Fault;
        // The run of letters that is no date part, taken whole: "dd.MMM" reports MMM, not the
        // valid dd before it. Empty for the other faults.
        const char *Detail;
    } cases[] = {
        {"€", TFieldFormat::NoPlaceholder, ""},        {"\\0", TFieldFormat::NoPlaceholder, ""},
        {"0;0", TFieldFormat::Semicolon, ""},          {"#.##0,##0", TFieldFormat::MixedGrouping, ""},
        {"ddd", TFieldFormat::UnknownDatePart, "ddd"}, {"dd.MMM", TFieldFormat::UnknownDatePart, "MMM"},
        {"y", TFieldFormat::UnknownDatePart, "y"},
    };
    for (const auto &c : cases) {
        // Zeroed before each case, so that nothing carries over from the pattern before.
        TFieldFormat::TReadFault fault{};
        EXPECT_FALSE(TFieldFormat::Read(QString::fromUtf8(c.Pattern), &fault)) << c.Pattern;
        EXPECT_EQ(fault.Fault, c.Fault) << c.Pattern;
        EXPECT_EQ(fault.Detail, QString::fromUtf8(c.Detail)) << c.Pattern;
    }
}

}  // namespace
