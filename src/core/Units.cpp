#include "core/Units.h"

#include "core/Rounding.h"

namespace Units {

namespace {
constexpr long double kInchPerMm = static_cast<long double>(InchPerMm);
}

std::int32_t MmToThousandths(double mm)
{
    const float single = static_cast<float>(mm);
    return Rounding::RoundToInt(static_cast<long double>(single) * 1000.0L);
}

std::int32_t ThousandthsToPixels(std::int32_t thousandths, double ppi)
{
    return Rounding::RoundToInt(thousandths / 1000.0L * kInchPerMm * ppi);
}

std::int32_t MmToPixels(double mm, double ppi)
{
    return ThousandthsToPixels(MmToThousandths(mm), ppi);
}

std::int32_t PixelsToThousandths(double pixels, double ppi)
{
    if (ppi <= 0)
        return 0;
    return Rounding::RoundToInt(pixels / static_cast<long double>(ppi) / kInchPerMm * 1000.0L);
}

double PixelsToMm(double pixels, double ppi)
{
    return PixelsToThousandths(pixels, ppi) / 1000.0;
}

}  // namespace Units
