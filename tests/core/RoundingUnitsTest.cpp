/*
 * Checks the arithmetic that turns lengths into pixels, dots and thousandths of a millimetre. The
 * first tests pin the rounding: exact halves go to the even neighbour, and a value too large for a
 * 32-bit integer stops at its limits. The unit tests run worked lengths through the conversions,
 * and static assertions make the build fail if one unit can stand in for another. The last tests
 * cover the operators and the _mm literal that the others write their lengths with.
 */
#include "core/Rounding.h"
#include "core/Units.h"
#include "support/Lengths.h"

#include <gtest/gtest.h>

#include <limits>
#include <type_traits>

namespace {

TEST(RoundingTest, HalvesGoToTheEvenNeighbour)
{
    // 2.5 falls to 2 while 3.5 climbs to 4, and their negatives mirror them. The last two rows lie
    // just off the half, where the nearer integer wins and evenness plays no part.
    const struct {
        long double Value;
        long double Expected;
    } cases[] = {{0.5L, 0}, {1.5L, 2}, {2.5L, 2}, {3.5L, 4}, {-2.5L, -2}, {-3.5L, -4}, {2.4999L, 2}, {2.5001L, 3}};
    for (const auto &c : cases)
        EXPECT_EQ(Rounding::RoundHalfEven(c.Value), c.Expected) << double(c.Value);
}

TEST(RoundingTest, RoundToDecimals)
{
    // In tenths 9.75 is 97.5, whose even neighbour is 98; 9.25 is 92.5 and goes to 92.
    EXPECT_DOUBLE_EQ(Rounding::RoundTo(9.75L, 1), 9.8);
    EXPECT_DOUBLE_EQ(Rounding::RoundTo(9.25L, 1), 9.2);
    EXPECT_DOUBLE_EQ(Rounding::RoundTo(1.005L, 2), 1.0);
    EXPECT_DOUBLE_EQ(Rounding::RoundTo(-19.5L, 0), -20);
}

TEST(RoundingTest, RoundToIntHoldsTheRange)
{
    // Casting an out-of-range floating value to an integer is undefined in C++, so the limits must
    // apply before the cast. NaN compares false with both limits and needs its own answer, zero.
    EXPECT_EQ(Rounding::RoundToInt(1e20L), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(Rounding::RoundToInt(-1e20L), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(Rounding::RoundToInt(std::numeric_limits<long double>::quiet_NaN()), 0);
}

TEST(UnitsTest, MillimetresToLabelPixels)
{
    // 50 mm at 96 ppi is 50 * 0.03937 * 96 = 188.98, so 189 pixels; 297 mm comes to 1122.52 and
    // goes up to 1123.
    const struct {
        double Mm;
        double Ppi;
        int Pixels;
    } cases[] = {
        {50, 96, 189},  {25, 96, 94},    {2, 96, 8},     {30, 96, 113}, {0, 96, 0},
        {210, 96, 794}, {297, 96, 1123}, {50, 120, 236}, {-2, 96, -8},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Units::MmToPixels(TMillimetres(c.Mm), c.Ppi), TLabelPixels(c.Pixels)) << c.Mm << " mm at " << c.Ppi;
}

TEST(UnitsTest, MillimetresAreTakenInSinglePrecision)
{
    // 0.0125 is exact in double (12.5 thousandths would round to 12) but
    // slightly above in single precision.
    EXPECT_EQ(Units::MmToThousandths(0.0125_mm), TThousandths(13));
    EXPECT_EQ(Units::MmToThousandths(70.1_mm), TThousandths(70100));
}

TEST(UnitsTest, PixelsToThousandths)
{
    // 189 / 96 / 0.03937 * 1000 = 50006.35...
    EXPECT_EQ(Units::PixelsToThousandths(189_px, 96), TThousandths(50006));
    EXPECT_EQ(Units::PixelsToThousandths(8_px, 96), TThousandths(2117));
    // The millimetres come back rounded to whole thousandths: 8 pixels are 2.11667 mm, given as
    // 2.117.
    EXPECT_DOUBLE_EQ(Units::PixelsToMm(8_px, 96).Value(), 2.117);
    EXPECT_EQ(Units::PixelsToThousandths(8_px, 0), TThousandths(0));
}

TEST(UnitsTest, DotsAndWholeThousandths)
{
    // Dots take the inch as exactly 25.4 mm: 210 / 25.4 * 300. The factor 0.03937 would give
    // 2480.31 and fail here.
    EXPECT_DOUBLE_EQ(Units::ThousandthsToDots(TThousandths(210000), 300), 2480.314960629921);  // A4 width at 300 dpi
    EXPECT_DOUBLE_EQ(Units::ThousandthsToDots(TThousandths(25400), 600), 600);
    EXPECT_DOUBLE_EQ(Units::MmToDots(25.4_mm, 96), 96);
    EXPECT_DOUBLE_EQ(Units::ThousandthsToMm(TThousandths(12345)).Value(), 12.345);
    // The page model rounds in full precision: 0.0625 mm is 62.5 thousandths,
    // an exact half, which goes to the even 62.
    EXPECT_EQ(Units::RoundToThousandths(0.0625_mm), TThousandths(62));
    EXPECT_EQ(Units::RoundToThousandths(TMillimetres(1e300)).Value(), std::numeric_limits<std::int32_t>::max());
    // Whole label pixels with the fraction cut off: 2 mm is 7.87 pixels.
    EXPECT_EQ(Units::MmToPixelsTruncated(2_mm, 96), 7_px);
    EXPECT_EQ(Units::MmToPixels(2_mm, 96), 8_px);
    // Held, never wrapped.
    EXPECT_EQ(Units::MmToThousandths(TMillimetres(1e300)).Value(), std::numeric_limits<std::int32_t>::max());
    const TThousandths longest = std::numeric_limits<TThousandths>::max();
    // For a type without its own specialisation std::numeric_limits quietly returns a
    // default-constructed value; these two lines show that TThousandths has one.
    EXPECT_EQ(longest.Value(), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(std::numeric_limits<TThousandths>::min().Value(), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(Units::AddThousandths(longest, TThousandths(5)), longest);
    EXPECT_EQ(Units::AddThousandths(TThousandths(-7), TThousandths(5)), TThousandths(-2));
}

// Millimetres, thousandths, label pixels and plain numbers (dots, points)
// do not pass for one another: each is made by name or by a conversion.
static_assert(!std::is_convertible_v<double, TMillimetres>);
static_assert(!std::is_convertible_v<int, TMillimetres>);
static_assert(!std::is_convertible_v<TMillimetres, double>);
// is_constructible is the stricter question: it rules out the explicit conversion too, where
// is_convertible rules out only the silent one.
static_assert(!std::is_constructible_v<TMillimetres, TThousandths>);
static_assert(!std::is_constructible_v<TThousandths, TMillimetres>);
static_assert(!std::is_convertible_v<std::int32_t, TThousandths>);
// Asks whether a call with these argument types would compile. Taking the address inside decltype
// works only while the function has a single overload.
static_assert(!std::is_invocable_v<decltype(&Units::MmToPixels), double, double>);
static_assert(!std::is_invocable_v<decltype(&Units::MmToPixels), TThousandths, double>);
static_assert(!std::is_invocable_v<decltype(&Units::ThousandthsToPixels), TMillimetres, double>);
static_assert(!std::is_invocable_v<decltype(&Units::RoundToThousandths), double>);
static_assert(!std::is_convertible_v<std::int32_t, TLabelPixels>);
static_assert(!std::is_convertible_v<TLabelPixels, std::int32_t>);
static_assert(!std::is_constructible_v<TThousandths, TLabelPixels>);
static_assert(!std::is_constructible_v<TLabelPixels, TThousandths>);
static_assert(!std::is_invocable_v<decltype(&Units::PixelsToThousandths), TThousandths, double>);
static_assert(!std::is_invocable_v<decltype(&Units::PixelsToThousandths), double, double>);
static_assert(!std::is_invocable_v<decltype(&Units::PixelsToMm), TMillimetres, double>);
static_assert(std::is_same_v<decltype(Units::ThousandthsToPixels(TThousandths(), 96)), TLabelPixels>);

TEST(UnitsTest, MillimetresAddAndScaleAsLengths)
{
    EXPECT_EQ(70_mm + 2.5_mm, 72.5_mm);
    EXPECT_EQ(70_mm - 2.5_mm, 67.5_mm);
    EXPECT_EQ(3 * 37_mm, 111_mm);
    EXPECT_EQ(37_mm * 3, 111_mm);
    EXPECT_EQ(70_mm / 2, 35_mm);
    EXPECT_DOUBLE_EQ(210_mm / 70_mm, 3);
    EXPECT_EQ(-(19.5_mm), TMillimetres(-19.5));
    EXPECT_LT(0.1_mm, 0.2_mm);
    EXPECT_EQ(Units::Abs(-2.5_mm), 2.5_mm);
    EXPECT_EQ(Units::Abs(2.5_mm), 2.5_mm);
    EXPECT_EQ(Units::RoundMm(19.556_mm, 2), 19.56_mm);
    // Exact halves go to the even neighbour.
    EXPECT_EQ(Units::RoundMm(0.125_mm, 2), 0.12_mm);
    EXPECT_EQ(Units::RoundMm(2.5_mm, 0), 2_mm);
}

TEST(UnitsTest, ALengthLiteralIsTheDecimalAsTheCompilerReadsIt)
{
    // The literal is rounded once, to the double nearest the decimal. Read
    // as a long double first and then narrowed, 0.002877 would come out one
    // step off.
    EXPECT_EQ((0.002877_mm).Value(), 0.002877);
    // EXPECT_DOUBLE_EQ would accept a difference of four steps and miss an error of one, so these
    // compare exactly.
    EXPECT_EQ((0.1_mm).Value(), 0.1);
    EXPECT_EQ((1.0005_mm).Value(), 1.0005);
    EXPECT_EQ((215.9_mm).Value(), 215.9);
    EXPECT_EQ((24.871_mm).Value(), 24.871);
    EXPECT_EQ((297_mm).Value(), 297.0);
    EXPECT_EQ((0_mm).Value(), 0.0);
}

}  // namespace
