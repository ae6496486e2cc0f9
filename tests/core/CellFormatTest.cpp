// Numbers as a spreadsheet's format codes show them, with a decimal comma
// and a thousands dot unless the format names a locale of its own.
#include "core/CellFormat.h"

#include <gtest/gtest.h>

namespace {

// The decimal separator comes first and the thousands separator second. Swapping them would turn
// 1.234,50 into 1,234.50, which the table below expects just for the format that carries [$-409].
const NumberFormat comma{QLatin1Char(','), QLatin1Char('.')};

// Rounding works on the scaled value: 0.075 under 0% becomes 7.5 and shows as 8%, and 1234567
// under a format ending in a comma is divided by 1000 first and shows as 1.234,6. A value that
// rounds to zero loses its sign, so -0.4 shows as 0.
TEST(CellFormatTest, NumbersShowAsTheirFormatsSay)
{
    const struct {
        const char *Code;
        double Value;
        const char *Shown;
    } cases[] = {
        {"General", 0.1 + 0.2, "0,3"},
        {"General", 1234567.5, "1234567,5"},
        {"0", 1234.5, "1235"},
        {"0", -0.4, "0"},
        {"0.00", 1.005, "1,01"},  // half away from zero, as the decimal the cell holds
        {"0.00", 2.675, "2,68"},
        {"#,##0", 1234567.5, "1.234.568"},
        {"#,##0.00", -1234.5, "-1.234,50"},
        {"#,##0.00", 0.004, "0,00"},
        {"0.0#", 3.14159, "3,14"},
        {"0.0#", 3.1, "3,1"},
        {"#.##", 0.5, ",5"},
        {"00000", 42, "00042"},
        {"0%", 0.075, "8%"},
        {"0.00%", 0.12345, "12,35%"},
        {"0.00E+00", 12345, "1,23E+04"},
        {"#,##0.00\\ [$€-41A]", 1.99, "1,99 €"},
        {"#,##0.00\\ [$€-41A]", 1234.5, "1.234,50 €"},
        {"[$-409]#,##0.00", 1234.5, "1,234.50"},
        {"\"€ \"#,##0.00", -5, "-€ 5,00"},
        {"#,##0.00 \"kn\"", 12, "12,00 kn"},
        {"#,##0.00;[Red]-#,##0.00", -5, "-5,00"},
        {"#,##0.00;(#,##0.00)", -1.5, "(1,50)"},
        {"0.00;-0.00;\"nula\"", 0, "nula"},
        {"#,##0.0,", 1234567, "1.234,6"},  // in thousands
        {"d.m.yyyy", 46387, "31.12.2026"},
        {"dd.mm.yyyy", 46392, "05.01.2027"},
        {"dd\\.mm\\.yyyy", 46392, "05.01.2027"},
        {"yyyy-mm-dd", 46392, "2027-01-05"},
        {"dd.mm.yy hh:mm", 46387.75, "31.12.26 18:00"},
        {"h:mm", 0.5, "12:00"},
        {"h:mm AM/PM", 0.75, "6:00 PM"},
        {"[h]:mm:ss", 1.5, "36:00:00"},
        {"mm:ss", 0.0125, "18:00"},
        {"@", 5, "5"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TCellFormat(QString::fromUtf8(c.Code)).Format(c.Value, comma), QString::fromUtf8(c.Shown))
            << c.Code << " " << c.Value;
    // The built-in formats by number, as workbooks name them.
    EXPECT_EQ(TCellFormat(TCellFormat::BuiltIn(4)).Format(1234.5, comma), QStringLiteral("1.234,50"));
    EXPECT_EQ(TCellFormat(TCellFormat::BuiltIn(9)).Format(0.25, comma), QStringLiteral("25%"));
    EXPECT_EQ(TCellFormat(TCellFormat::BuiltIn(14)).Format(46387, comma), QStringLiteral("31.12.2026"));
    // Whether a format is a date depends on its code alone; no value is passed in.
    EXPECT_TRUE(TCellFormat(TCellFormat::BuiltIn(14)).IsDate());
    EXPECT_FALSE(TCellFormat(TCellFormat::BuiltIn(4)).IsDate());
    // The text takes the place of @, and the quoted literal in front of it is kept.
    EXPECT_EQ(TCellFormat(QStringLiteral("\"Šifra \"@")).FormatText(QStringLiteral("A1")), QStringLiteral("Šifra A1"));
    // Days as spreadsheets count them, both ways.
    EXPECT_EQ(SerialToDateTime(46387).date(), QDate(2026, 12, 31));
    // Serials 1 and 61 are 60 apart, yet 1 January and 1 March 1900 are 59 days apart.
    // Spreadsheets count a 29 February 1900 that did not exist, as serial 60, so the conversion
    // has to shift on one side of it.
    EXPECT_EQ(SerialToDateTime(1).date(), QDate(1900, 1, 1));
    EXPECT_EQ(SerialToDateTime(61).date(), QDate(1900, 3, 1));
    // With true the count starts from 1904, where day 0 is itself a date.
    EXPECT_EQ(SerialToDateTime(0, true).date(), QDate(1904, 1, 1));
    // The time is the fraction of a day: 18:00 is 18/24, or 0.75.
    EXPECT_DOUBLE_EQ(DateTimeToSerial(QDateTime(QDate(2026, 12, 31), QTime(18, 0))), 46387.75);
}

}  // namespace
