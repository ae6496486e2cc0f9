#include "core/Rounding.h"
#include "core/Units.h"
#include "support/Lengths.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(RoundingTest, HalvesGoToTheEvenNeighbour)
{
    const struct {
        long double Value;
        long double Expected;
    } cases[] = {{0.5L, 0}, {1.5L, 2}, {2.5L, 2}, {3.5L, 4}, {-2.5L, -2}, {-3.5L, -4}, {2.4999L, 2}, {2.5001L, 3}};
    for (const auto &c : cases)
        EXPECT_EQ(Rounding::RoundHalfEven(c.Value), c.Expected) << double(c.Value);
}

TEST(RoundingTest, RoundToDecimals)
{
    EXPECT_DOUBLE_EQ(Rounding::RoundTo(9.75L, 1), 9.8);
    EXPECT_DOUBLE_EQ(Rounding::RoundTo(9.25L, 1), 9.2);
    EXPECT_DOUBLE_EQ(Rounding::RoundTo(1.005L, 2), 1.0);
    EXPECT_DOUBLE_EQ(Rounding::RoundTo(-19.5L, 0), -20);
}

TEST(RoundingTest, RoundToIntHoldsTheRange)
{
    EXPECT_EQ(Rounding::RoundToInt(1e20L), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(Rounding::RoundToInt(-1e20L), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(Rounding::RoundToInt(std::numeric_limits<long double>::quiet_NaN()), 0);
}

TEST(UnitsTest, MillimetresToLabelPixels)
{
    const struct {
        double Mm;
        double Ppi;
        int Pixels;
    } cases[] = {
        {50, 96, 189},  {25, 96, 94},    {2, 96, 8},     {30, 96, 113}, {0, 96, 0},
        {210, 96, 794}, {297, 96, 1123}, {50, 120, 236}, {-2, 96, -8},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Units::MmToPixels(c.Mm, c.Ppi), c.Pixels) << c.Mm << " mm at " << c.Ppi;
}

TEST(UnitsTest, MillimetresAreTakenInSinglePrecision)
{
    // 0.0125 is exact in double (12.5 thousandths would round to 12) but
    // slightly above in single precision.
    EXPECT_EQ(Units::MmToThousandths(0.0125), TThousandths(13));
    EXPECT_EQ(Units::MmToThousandths(70.1), TThousandths(70100));
}

TEST(UnitsTest, PixelsToThousandths)
{
    // 189 / 96 / 0.03937 * 1000 = 50006.35...
    EXPECT_EQ(Units::PixelsToThousandths(189, 96), TThousandths(50006));
    EXPECT_EQ(Units::PixelsToThousandths(8, 96), TThousandths(2117));
    EXPECT_DOUBLE_EQ(Units::PixelsToMm(8, 96), 2.117);
    EXPECT_EQ(Units::PixelsToThousandths(8, 0), TThousandths(0));
}

TEST(UnitsTest, DotsAndWholeThousandths)
{
    EXPECT_DOUBLE_EQ(Units::ThousandthsToDots(TThousandths(210000), 300), 2480.314960629921);  // A4 width at 300 dpi
    EXPECT_DOUBLE_EQ(Units::ThousandthsToDots(TThousandths(25400), 600), 600);
    EXPECT_DOUBLE_EQ(Units::MmToDots(25.4, 96), 96);
    EXPECT_DOUBLE_EQ(Units::ThousandthsToMm(TThousandths(12345)), 12.345);
    // The page model rounds in full precision: 0.0625 mm is 62.5 thousandths,
    // an exact half, which goes to the even 62.
    EXPECT_EQ(Units::RoundToThousandths(0.0625), TThousandths(62));
    EXPECT_EQ(Units::RoundToThousandths(1e300).Value(), std::numeric_limits<std::int32_t>::max());
    // Whole label pixels with the fraction cut off: 2 mm is 7.87 pixels.
    EXPECT_EQ(Units::MmToPixelsTruncated(2, 96), 7);
    EXPECT_EQ(Units::MmToPixels(2, 96), 8);
    // Held, never wrapped.
    EXPECT_EQ(Units::MmToThousandths(1e300).Value(), std::numeric_limits<std::int32_t>::max());
    const TThousandths longest = std::numeric_limits<TThousandths>::max();
    EXPECT_EQ(longest.Value(), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(std::numeric_limits<TThousandths>::min().Value(), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(Units::AddThousandths(longest, TThousandths(5)), longest);
    EXPECT_EQ(Units::AddThousandths(TThousandths(-7), TThousandths(5)), TThousandths(-2));
}

}  // namespace
