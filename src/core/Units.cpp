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

std::int32_t MmToThousandths(double mm)
{
    // Beyond the 32-bit range of thousandths the result is held at its end;
    // the value is narrowed to single precision only within it.
    constexpr double limit = 2.2e6;
    const float single = static_cast<float>(std::clamp(mm, -limit, limit));
    return Rounding::RoundToInt(static_cast<long double>(single) * kThousandthsPerMm);
}

std::int32_t ThousandthsToPixels(std::int32_t thousandths, double ppi)
{
    return Rounding::RoundToInt(thousandths / static_cast<long double>(kThousandthsPerMm) * kInchPerMm * ppi);
}

std::int32_t MmToPixels(double mm, double ppi) { return ThousandthsToPixels(MmToThousandths(mm), ppi); }

std::int32_t PixelsToThousandths(double pixels, double ppi)
{
    if (ppi <= 0)
        return 0;
    return Rounding::RoundToInt(pixels / static_cast<long double>(ppi) / kInchPerMm * kThousandthsPerMm);
}

std::int32_t RoundToThousandths(double mm)
{
    return Rounding::RoundToInt(static_cast<long double>(mm) * static_cast<long double>(kThousandthsPerMm));
}

double ThousandthsToMm(double thousandths) { return thousandths / kThousandthsPerMm; }

double ThousandthsToDots(double thousandths, double dpi) { return thousandths / kThousandthsPerInch * dpi; }

double MmToDots(double mm, double dpi) { return mm / kMmPerInch * dpi; }

double DotsToMm(double dots, double dpi) { return dots / dpi * kMmPerInch; }

double DotsToPoints(double dots, double dpi) { return dots / dpi * kPointsPerInch; }

double PointsToDots(double points, double dpi) { return points / kPointsPerInch * dpi; }

double MmToPixelsTruncated(double mm, double ppi)
{
    return static_cast<double>(
        std::trunc(MmToThousandths(mm) / static_cast<long double>(kThousandthsPerMm) * kInchPerMm * ppi));
}

std::int32_t AddThousandths(std::int32_t a, std::int32_t b)
{
    return std::int32_t(std::clamp<std::int64_t>(std::int64_t(a) + b, std::numeric_limits<std::int32_t>::min(),
                                                 std::numeric_limits<std::int32_t>::max()));
}

double PixelsToMm(double pixels, double ppi) { return ThousandthsToMm(PixelsToThousandths(pixels, ppi)); }

}  // namespace Units
