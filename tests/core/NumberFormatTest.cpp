/*
 * Checks how numbers become text and text becomes numbers, under a decimal comma and a decimal
 * point. Lengths have a fixed form for display, while the general form is short and must read back
 * to the same value. Reading comes in two kinds: the Parse functions answer nothing for a bad
 * text, and the Read functions answer a fallback given by the caller. The formats are passed in,
 * so the results do not depend on the computer's regional settings.
 */
#include "core/NumberFormat.h"
#include "support/Formats.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// A length with its text under each of the two formats.
struct LengthCase {
    double Value;
    const char *Comma;
    const char *Point;
};

TEST(NumberFormatTest, LengthsUseTwoDecimalsAndGroupThousands)
{
    // Rounding comes before the sign and the grouping: 99.999 becomes 100,00, and -0.001 becomes
    // 0,00 without a minus.
    const LengthCase cases[] = {
        {210, "210,00", "210.00"},
        {37.5, "37,50", "37.50"},
        {17.8, "17,80", "17.80"},
        {0, "0,00", "0.00"},
        {-19.5, "-19,50", "-19.50"},
        {1234.5, "1.234,50", "1,234.50"},
        {1234567.891, "1.234.567,89", "1,234,567.89"},
        {0.004, "0,00", "0.00"},
        {-0.001, "0,00", "0.00"},
        {99.999, "100,00", "100.00"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Numbers::FormatLength(TMillimetres(c.Value), DecimalComma()), QString::fromUtf8(c.Comma)) << c.Value;
        EXPECT_EQ(Numbers::FormatLength(TMillimetres(c.Value), DecimalPoint()), QString::fromUtf8(c.Point)) << c.Value;
    }
}

// Comma is the text expected under a decimal comma; the point is checked once, after the loop.
struct GeneralCase {
    double Value;
    const char *Comma;
};

TEST(NumberFormatTest, GeneralFormatIsShortestToFifteenDigits)
{
    // Fifteen digits hide the error of binary fractions: 0.1 + 0.2 is stored as
    // 0.30000000000000004 and shows as 0,3. They also set where exponents begin. 123456789012345
    // has 15 digits and is written out, while 1e15 would need 16 and becomes 1E15. At the small
    // end 0.000025 is still written out and 0.0000025 is not.
    const GeneralCase cases[] = {
        {3, "3"},
        {4.5, "4,5"},
        {0, "0"},
        {-19.5, "-19,5"},
        {0.1 + 0.2, "0,3"},
        {19.5 - 9.8, "9,7"},
        {0.00001, "0,00001"},
        {0.000025, "0,000025"},
        {0.0000025, "2,5E-6"},
        {2.5e-6, "2,5E-6"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},
        {1.5e20, "1,5E20"},
        {-2.5e-6, "-2,5E-6"},
        {1000, "1000"},
        {0.5, "0,5"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Numbers::FormatGeneral(c.Value, DecimalComma()), QString::fromUtf8(c.Comma)) << c.Value;
    EXPECT_EQ(Numbers::FormatGeneral(4.5, DecimalPoint()), QStringLiteral("4.5"));
}

TEST(NumberFormatTest, GeneralFormatReadsBackToTheSameValue)
{
    // The fallback of -1 is not among the values, so a text that cannot be read shows up as a
    // difference.
    for (double v : {0.1, 9.7, 70.123456789, -0.05, 123.456, 2.5e-6, 1e15, 297.0 - 8 * 37.0})
        EXPECT_DOUBLE_EQ(Numbers::ReadFloat(Numbers::FormatGeneral(v, DecimalComma()), -1, DecimalComma()), v) << v;
}

// No value means the text must be refused.
struct ParseCase {
    const char *Text;
    std::optional<double> Comma;
};

TEST(NumberFormatTest, ReadingIsTolerantAndStrict)
{
    // Blanks around the number, a plus sign and a missing digit on one side of the comma are
    // accepted. A point is refused under a decimal comma even as a thousands separator, so the
    // "1.234,50" that FormatLength writes is not a text for ParseFloat.
    const ParseCase cases[] = {
        {"4,5", 4.5},
        {" 4,5 ", 4.5},
        {"-2,5E-6", -2.5e-6},
        {"1E3", 1000.0},
        {"1e+3", 1000.0},
        {"5,", 5.0},
        {",5", 0.5},
        {"+7", 7.0},
        {"4.5", std::nullopt},
        {"1.234,5", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"E5", std::nullopt},
        {"5E", std::nullopt},
        {",", std::nullopt},
        {"1E999", std::nullopt},
        {"4,5x", std::nullopt},
    };
    for (const auto &c : cases) {
        const auto v = Numbers::ParseFloat(QString::fromUtf8(c.Text), DecimalComma());
        EXPECT_EQ(v.has_value(), c.Comma.has_value()) << c.Text;
        // A case where only one side has a value has already failed above; this guards the two
        // dereferences.
        if (v && c.Comma) {
            EXPECT_DOUBLE_EQ(*v, *c.Comma) << c.Text;
        }
        // The same text through ReadFloat: a refusal must turn into the fallback, here 0.
        EXPECT_EQ(Numbers::ReadFloat(QString::fromUtf8(c.Text), 0, DecimalComma()), c.Comma.value_or(0)) << c.Text;
    }
    EXPECT_EQ(Numbers::ReadFloat(QStringLiteral("4.5"), 0, DecimalPoint()), 4.5);
}

TEST(NumberFormatTest, IntegersAreDecimalAndFitOrFallBack)
{
    EXPECT_EQ(Numbers::ReadInt(QStringLiteral(" 42 ")), 42);
    EXPECT_EQ(Numbers::ReadInt(QStringLiteral("-7")), -7);
    EXPECT_EQ(Numbers::ReadInt(QStringLiteral("2147483647")), 2147483647);
    // One more than the largest 32-bit integer gives the fallback and does not wrap round to a
    // negative number.
    EXPECT_EQ(Numbers::ReadInt(QStringLiteral("2147483648"), 9), 9);
    EXPECT_EQ(Numbers::ReadInt(QStringLiteral("4,5"), 9), 9);
    EXPECT_EQ(Numbers::ReadInt(QStringLiteral(""), 9), 9);
    EXPECT_EQ(Numbers::ReadInt(QStringLiteral("-"), 9), 9);
    EXPECT_EQ(Numbers::ParseInt64(QStringLiteral("9223372036854775807")), std::int64_t(9223372036854775807LL));
    EXPECT_EQ(Numbers::ParseInt64(QStringLiteral("-9223372036854775808")), std::numeric_limits<std::int64_t>::min());
    EXPECT_FALSE(Numbers::ParseInt64(QStringLiteral("9223372036854775808")));
    EXPECT_FALSE(Numbers::ParseInt64(QStringLiteral("99999999999999999999999")));
}

// The label files' integers read the same from bytes as from decoded text.
TEST(NumberFormatTest, IniIntegersReadAlikeFromBytesAndText)
{
    // Hex digits are taken as the 32 bits of a signed integer, so $FFFFFFFF is -1, and nine digits
    // are too many. A decimal number must fit the signed range itself, so 2147483648 is refused.
    const struct {
        const char *Text;
        std::optional<std::int32_t> Value;
    } cases[] = {
        {"12", 12},
        {"007", 7},
        {" 5 ", 5},
        {"-3", -3},
        {"+4", 4},
        {"$FF", 255},
        {"0x10", 16},
        {"$FFFFFFFF", -1},
        {"", {}},
        {"abc", {}},
        {"123456789", 123456789},
        {"2147483648", {}},
        {"4,5", {}},
        {"$123456789", {}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Numbers::ParseIniInt(QStringView(QString::fromLatin1(c.Text))), c.Value) << c.Text;
        // The overload for bytes is separate from the one for decoded text, so a rule changed in
        // one has to be changed in the other.
        EXPECT_EQ(Numbers::ParseIniInt(QLatin1StringView(c.Text)), c.Value) << c.Text;
    }
}

TEST(NumberFormatTest, DecimalDigitsOnly)
{
    EXPECT_TRUE(Numbers::IsDecimalDigits(QStringLiteral("000123")));
    // The last of these is an Arabic digit one. Unicode counts it as a decimal digit, so a test by
    // character class would let it through; only 0 to 9 may pass. An empty text is refused too.
    for (const char *bad : {"", "12a", "-1", "+1", " 1", "../1", "1.0", "١"})
        EXPECT_FALSE(Numbers::IsDecimalDigits(QString::fromUtf8(bad))) << bad;
}

}  // namespace
