/*
 * Converts lengths between millimetres, whole thousandths of a millimetre, label pixels, dots and
 * points. Millimetres reach pixels, and pixels reach millimetres, by way of whole thousandths, so
 * two roundings can add up. The dot and point conversions work in double and round nothing.
 */
#include "core/Units.h"

#include "core/Rounding.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Units {

namespace {
constexpr long double kInchPerMm = static_cast<long double>(InchPerMm);
constexpr double kMmPerInch = 25.4;
constexpr double kThousandthsPerMm = 1000.0;
constexpr double kThousandthsPerInch = kThousandthsPerMm * kMmPerInch;
constexpr double kPointsPerInch = 72.0;
}  // namespace

TThousandths MmToThousandths(TMillimetres mm)
{
    // Beyond the 32-bit range of thousandths the result is held at its end;
    // the value is narrowed to single precision only within it.
    constexpr double limit = 2.2e6;
    // The limit is 2.2e9 thousandths, just past the largest 32-bit value, so a clamped length
    // still saturates in RoundToInt. Single precision can change the result: 1.00050001 mm becomes
    // about 1.00049996 and gives 1000, where RoundToThousandths gives 1001.
    const float single = static_cast<float>(std::clamp(mm.Value(), -limit, limit));
    return TThousandths(Rounding::RoundToInt(static_cast<long double>(single) * kThousandthsPerMm));
}

TLabelPixels ThousandthsToPixels(TThousandths thousandths, double ppi)
{
    return TLabelPixels(
        Rounding::RoundToInt(thousandths.Value() / static_cast<long double>(kThousandthsPerMm) * kInchPerMm * ppi));
}

TLabelPixels MmToPixels(TMillimetres mm, double ppi) { return ThousandthsToPixels(MmToThousandths(mm), ppi); }

TThousandths PixelsToThousandths(TLabelPixels pixels, double ppi)
{
    // A resolution of zero or less yields zero length instead of reaching the division.
    if (ppi <= 0)
        return TThousandths(0);
    return TThousandths(
        Rounding::RoundToInt(pixels.Value() / static_cast<long double>(ppi) / kInchPerMm * kThousandthsPerMm));
}

TThousandths RoundToThousandths(TMillimetres mm)
{
    return TThousandths(
        Rounding::RoundToInt(static_cast<long double>(mm.Value()) * static_cast<long double>(kThousandthsPerMm)));
}

TMillimetres RoundMm(TMillimetres mm, int decimals) { return TMillimetres(Rounding::RoundTo(mm.Value(), decimals)); }

TMillimetres ThousandthsToMm(TThousandths thousandths) { return TMillimetres(thousandths.Value() / kThousandthsPerMm); }

double ThousandthsToDots(TThousandths thousandths, double dpi)
{
    // One inch is 25400 thousandths, so that length at 300 dpi gives 300 dots.
    return thousandths.Value() / kThousandthsPerInch * dpi;
}

double MmToDots(TMillimetres mm, double dpi) { return mm.Value() / kMmPerInch * dpi; }

TMillimetres DotsToMm(double dots, double dpi) { return TMillimetres(dots / dpi * kMmPerInch); }

double DotsToPoints(double dots, double dpi) { return dots / dpi * kPointsPerInch; }

double PointsToDots(double points, double dpi) { return points / kPointsPerInch * dpi; }

TLabelPixels MmToPixelsTruncated(TMillimetres mm, double ppi)
{
    // Only the last step truncates, towards zero: 1.9 pixels become 1 and -1.9 become -1, where
    // MmToPixels gives 2 and -2.
    return TLabelPixels(static_cast<std::int32_t>(
        std::trunc(MmToThousandths(mm).Value() / static_cast<long double>(kThousandthsPerMm) * kInchPerMm * ppi)));
}

TThousandths AddThousandths(TThousandths a, TThousandths b)
{
    // The sum is formed in 64 bits because signed 32-bit overflow is undefined; 2147483647 + 1 is
    // held at 2147483647.
    return TThousandths(std::int32_t(std::clamp<std::int64_t>(std::int64_t(a.Value()) + b.Value(),
                                                              std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max())));
}

// The result is a whole number of thousandths: one pixel at 96 ppi gives 0.265 mm.
TMillimetres PixelsToMm(TLabelPixels pixels, double ppi) { return ThousandthsToMm(PixelsToThousandths(pixels, ppi)); }

}  // namespace Units
