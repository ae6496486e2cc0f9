// Numbers as data files write them, with a decimal comma or point, and the
// decimal mark of a column decided by all its fields.
#include "fields/NumberText.h"
#include "core/CsvFile.h"

#include <gtest/gtest.h>

namespace {

// Every row is read once, and its kind is compared along with whichever of the two readings it
// gives. The rows fix how a single mark is judged: three digits after it leave the text open, so
// "1.234" is Either, while "1.99" can only be a decimal point. "0,125" is CommaOnly although three
// digits follow, since a thousands group does not start from a lone zero, and the repeated point
// in "1.234.567" can only group.
TEST(NumberTextTest, TextsReadWithEitherMark)
{
    using R = TNumberReading;
    const struct {
        const char *Text;
        R::TKind Kind;
        // Both readings are spelled with a decimal point and no grouping, whatever the text used;
        // an empty string means that reading is not compared.
        const char *Comma;  // read with a decimal comma
        const char *Point;  // read with a decimal point
    } cases[] = {
        {"12", R::Plain, "12", "12"},
        {"-3", R::Plain, "-3", "-3"},
        {"1 234", R::Plain, "1234", "1234"},
        {"1\u00A0234\u00A0567", R::Plain, "1234567", "1234567"},
        {"1,99", R::CommaOnly, "1.99", ""},
        {"0,125", R::CommaOnly, "0.125", ""},
        {",5", R::CommaOnly, "0.5", ""},
        {"1.234,56", R::CommaOnly, "1234.56", ""},
        {"1 234,56", R::CommaOnly, "1234.56", ""},
        {"1.234.567", R::CommaOnly, "1234567", ""},
        {"1.99", R::PointOnly, "", "1.99"},
        {"1,234.56", R::PointOnly, "", "1234.56"},
        {"1'234.5", R::PointOnly, "", "1234.5"},
        {"1.234", R::Either, "1234", "1.234"},
        {"2,675", R::Either, "2.675", "2675"},
        {"-12.500", R::Either, "-12500", "-12.5"},
        // A currency before, a unit after.
        {"1,99 €", R::CommaOnly, "1.99", ""},
        {"€ 1.99", R::PointOnly, "", "1.99"},
        {"€1,99", R::CommaOnly, "1.99", ""},
        {"EUR 12", R::Plain, "12", "12"},
        {"-1,99 EUR", R::CommaOnly, "-1.99", ""},
        {"\u2212"
         "5",
         R::Plain, "-5", "-5"},
        {" 250 g ", R::Plain, "250", "250"},
        {"2,5 €/kg", R::CommaOnly, "2.5", ""},
        {"25%", R::Plain, "25", "25"},
        {"3 kom.", R::Plain, "3", "3"},
        {"12 m²", R::Plain, "12", "12"},
        // No numbers.
        {"", R::NotANumber, "", ""},
        {"-", R::NotANumber, "", ""},
        {"abc", R::NotANumber, "", ""},
        {"A4", R::NotANumber, "", ""},
        {"12.", R::NotANumber, "", ""},
        {"1,", R::NotANumber, "", ""},
        {"1.2.3", R::NotANumber, "", ""},
        {"1.23,4", R::NotANumber, "", ""},
        {"1,234,5", R::NotANumber, "", ""},
        {"12 34", R::NotANumber, "", ""},
        {"1.234 567", R::NotANumber, "", ""},
        {"0.125.000", R::NotANumber, "", ""},
        {"31.12.2026", R::NotANumber, "", ""},
        {"5 5 €", R::NotANumber, "", ""},
        {"1,99 € 2", R::NotANumber, "", ""},
        {"12-3", R::NotANumber, "", ""},
        {"99999999999999999999999999999", R::TooLarge, "", ""},
    };
    for (const auto &c : cases) {
        // The texts hold no-break spaces, currency signs and a Unicode minus, so they are decoded
        // as UTF-8 rather than Latin-1.
        const R r = ReadNumberText(QString::fromUtf8(c.Text));
        EXPECT_EQ(r.Kind, c.Kind) << c.Text;
        if (*c.Comma) {
            EXPECT_EQ(r.Comma.ToString().toStdString(), c.Comma) << c.Text;
        }
        // Trailing zeros go in the reading: "-12.500" gives "-12.5" here and "-12500" with a
        // decimal comma.
        if (*c.Point) {
            EXPECT_EQ(r.Point.ToString().toStdString(), c.Point) << c.Text;
        }
    }
    // The table leaves Mark out; for a text that reads two ways it is the character found in the
    // text, not a decision about its meaning.
    EXPECT_EQ(ReadNumberText(u"1.234").Mark, QLatin1Char('.'));
    EXPECT_EQ(ReadNumberText(u"2,675").Mark, QLatin1Char(','));
}

// A column's mark: what its fields that read one way only say; a field
// that reads two ways ("1.234") or the same either way ("12") says nothing.
TEST(NumberTextTest, ColumnsDecideTheirMark)
{
    // Semicolons part the fields, so the commas stay inside the numbers. In the first column only
    // "1,99" decides; in the fourth "1,99" and "2.50" contradict each other, which gives Both.
    const TDataTable table = *ParseCsv(QStringLiteral("Zarez;Tocka;Neodluceno;Oboje;Tekst\n"
                                                      "1.234;1.234;1.234;1,99;Kava\n"
                                                      "1,99;2.50;12;2.50;\n"
                                                      "2,675;7;;;-\n"));
    // In the order of the header's columns; a new column needs an entry here and a higher bound in
    // the loop.
    const TDecimalMark expected[] = {TDecimalMark::Comma, TDecimalMark::Point, TDecimalMark::Unknown,
                                     TDecimalMark::Both, TDecimalMark::Unknown};
    for (int column = 0; column < 5; ++column)
        EXPECT_EQ(DecideDecimalMark(table, column), expected[column]) << table.Columns()[column].toStdString();
}

}  // namespace
