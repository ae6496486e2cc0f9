// Decimal arithmetic: exact sums, differences and products, quotients
// rounded half away from zero to 38 significant digits, rounding to a
// format's decimals as prices are rounded, and overflow past 10^28.
#include "fields/Decimal.h"

#include <gtest/gtest.h>

namespace {

// The optional is dereferenced unchecked, so the text must be one that FromText accepts: a number
// below 10^28. Texts meant to be refused go to FromText directly, as in ReadsTextsAndDoubles.
TDecimal d(const char *text) { return *TDecimal::FromText(QString::fromLatin1(text)); }

// An empty optional becomes the word "overflow", so one string comparison covers both a value and
// a refused result. A division by zero is empty too and would read the same, hence its own check
// after the arithmetic cases.
std::string text(const std::optional<TDecimal> &value)
{
    return value ? value->ToString().toStdString() : std::string("overflow");
}

TEST(DecimalTest, ArithmeticIsDecimal)
{
    // The quotients' digits are Python's decimal module's, at 38 digits and
    // ROUND_HALF_UP (half away from zero).
    const struct {
        const char *A;
        // '+', '-' and '*' are matched by name; any other character divides.
        char Op;
        const char *B;
        // Written as ToString gives it, without trailing zeros: 1.005 - 0.005 is "1", not "1.000".
        // The 38 digits count from the first nonzero one, so 1/3 has 38 decimals, while 1/0.0003
        // has four digits before the point and 34 after it.
        const char *Result;
    } cases[] = {
        {"0.1", '+', "0.2", "0.3"},
        {"1.99", '*', "3", "5.97"},
        {"1.005", '-', "0.005", "1"},
        {"-2.5", '+', "2.5", "0"},
        {"0.000001", '*', "0.00001", "0.00000000001"},
        {"99999999999999999999999999.99", '+', "0.01", "100000000000000000000000000"},
        {"1", '/', "3", "0.33333333333333333333333333333333333333"},
        {"2", '/', "3", "0.66666666666666666666666666666666666667"},
        {"-2", '/', "3", "-0.66666666666666666666666666666666666667"},
        {"1", '/', "7", "0.14285714285714285714285714285714285714"},
        {"4.99", '/', "250", "0.01996"},
        {"1", '/', "0.0003", "3333.3333333333333333333333333333333333"},
        {"123456789.123456789", '/', "0.000987654321", "124999998985.93749887517578126406030273"},
        {"1", '/', "1024", "0.0009765625"},
        {"10", '/', "4", "2.5"},
        // Past 10^28.
        {"9999999999999999999999999999", '+', "1", "overflow"},
        {"100000000000000", '*', "100000000000000", "overflow"},
        {"1", '/', "0.00000000000000000000000000001", "overflow"},
    };
    for (const auto &c : cases) {
        // Both operands must themselves be in range; only the result may leave it.
        // 9999999999999999999999999999 is 10^28 - 1 and still reads, and adding 1 reaches the
        // first magnitude refused.
        const TDecimal a = d(c.A), b = d(c.B);
        const auto result = c.Op == '+' ? a.Plus(b)
            : c.Op == '-'               ? a.Minus(b)
            : c.Op == '*'               ? a.Times(b)
                                        : a.DividedBy(b);
        EXPECT_EQ(text(result), c.Result) << c.A << ' ' << c.Op << ' ' << c.B;
    }
    // A default TDecimal is zero, and dividing by it gives an empty optional.
    EXPECT_FALSE(d("1").DividedBy(TDecimal()));
}

TEST(DecimalTest, RoundsHalfAwayFromZero)
{
    const struct {
        const char *Value;
        // Negative counts go left of the point: 1250 to -2 decimals rounds at the hundreds and
        // gives 1300.
        int Decimals;
        const char *Rounded;
    } cases[] = {
        {"1.005", 2, "1.01"},
        {"2.675", 2, "2.68"},
        {"0.125", 2, "0.13"},
        {"-1.005", 2, "-1.01"},
        {"-0.125", 2, "-0.13"},
        {"1.0049", 2, "1"},
        {"-0.004", 2, "0"},
        {"2.5", 0, "3"},
        {"-2.5", 0, "-3"},
        {"1250", -2, "1300"},
        {"1.99", 5, "1.99"},
        {"0.999", 2, "1"},
        {"9999999999999999999999999999.5", 0, "overflow"},
    };
    // Each value is rounded once, from all its digits: 1.0049 goes down to 1, where rounding first
    // to 1.005 and then again would give 1.01. The last case is in range until rounding carries it
    // to 10^28.
    for (const auto &c : cases)
        EXPECT_EQ(text(d(c.Value).Rounded(c.Decimals)), c.Rounded) << c.Value << " to " << c.Decimals;
    // No negative zero.
    EXPECT_FALSE(d("-0.004").Rounded(2)->IsNegative());
}

TEST(DecimalTest, ReadsTextsAndDoubles)
{
    const struct {
        const char *Text;
        const char *Value;  // nullptr: not a number
    } texts[] = {
        {"1.99", "1.99"},
        {"-0.50", "-0.5"},
        {"+3", "3"},
        {".5", "0.5"},
        {"1.", "1"},
        {"007", "7"},
        {"1.5e-7", "0.00000015"},
        {"1e+3", "1000"},
        {"0.000", "0"},
        {"", nullptr},
        {".", nullptr},
        {"1,5", nullptr},
        {"1e", nullptr},
        {"1 2", nullptr},
        // 40 significant digits keep 38, rounded.
        {"1.234567890123456789012345678901234567891", "1.2345678901234567890123456789012345679"},
        {"10000000000000000000000000000", nullptr},
    };
    // The has_value check runs for each text; the value is compared only where there is one and
    // one is expected, since a null Value can't be compared as a string.
    for (const auto &t : texts) {
        const auto value = TDecimal::FromText(QString::fromLatin1(t.Text));
        EXPECT_EQ(value.has_value(), t.Value != nullptr) << t.Text;
        if (value && t.Value) {
            EXPECT_EQ(value->ToString().toStdString(), t.Value) << t.Text;
        }
    }
    // A spreadsheet's 1.99 is the shortest decimal of its double.
    EXPECT_EQ(TDecimal::FromDouble(1.99)->ToString(), QStringLiteral("1.99"));
    // The double nearest 2.675 lies slightly below it and would round to 2.67 if its binary value
    // were used. Taking the shortest decimal first restores the tie, which goes up to 2.68.
    EXPECT_EQ(TDecimal::FromDouble(2.675)->Rounded(2)->ToString(), QStringLiteral("2.68"));
    // ToString takes the decimal sign as an argument and writes small values out in full, without
    // an exponent.
    EXPECT_EQ(TDecimal::FromDouble(-1e-7)->ToString(QLatin1Char(',')), QStringLiteral("-0,0000001"));
    EXPECT_FALSE(TDecimal::FromDouble(1e30));
    EXPECT_FALSE(TDecimal::FromDouble(std::numeric_limits<double>::quiet_NaN()));
}

TEST(DecimalTest, ComparesAndConverts)
{
    // Must stay strictly ascending without equal values, because the expected sign comes from the
    // indices alone. 12 and 1200 share their leading digits and differ only in scale.
    const char *ascending[] = {"-1000", "-1.5", "-0.001", "0", "0.0000001", "0.1", "0.25", "1", "1.5", "12", "1200"};
    for (std::size_t i = 0; i < std::size(ascending); ++i)
        for (std::size_t j = 0; j < std::size(ascending); ++j)
            EXPECT_EQ(d(ascending[i]).Compare(d(ascending[j])),
                      i < j       ? -1
                          : i > j ? 1
                                  : 0)
                << ascending[i] << " vs " << ascending[j];
    EXPECT_EQ(d("1.50"), d("1.5"));
    EXPECT_EQ(d("1200").ToInt64(), 1200);
    EXPECT_EQ(d("-30").ToInt64(), -30);
    // ToInt64 refuses rather than truncates: a fraction gives nothing, and so does 10^21, which is
    // past the 64-bit range.
    EXPECT_FALSE(d("1.5").ToInt64());
    EXPECT_FALSE(d("1000000000000000000000").ToInt64());
    // The lowest 64-bit value has no positive counterpart in its type, so its sign can't be split
    // off by a plain negation.
    EXPECT_EQ(TDecimal::FromInt(std::numeric_limits<std::int64_t>::min()).ToString(),
              QStringLiteral("-9223372036854775808"));
    // The digits are cut at the point, not rounded, and a value below 1 still gives one "0".
    EXPECT_EQ(d("1234.5").IntegerDigits(), QStringLiteral("1234"));
    EXPECT_EQ(d("0.05").IntegerDigits(), QStringLiteral("0"));
    // The decimals are filled with zeros on the right to the count asked for, and the zero right
    // after the point is kept: 0.05 at 4 is "0500".
    EXPECT_EQ(d("0.05").DecimalDigits(4), QStringLiteral("0500"));
    EXPECT_EQ(d("1200").DecimalDigits(2), QStringLiteral("00"));
}

}  // namespace
