#include "core/Rounding.h"

#include <cfenv>
#include <cmath>
#include <limits>

namespace Rounding {

long double RoundHalfEven(long double value)
{
    // rint follows the current rounding mode, which is to-nearest-even
    // unless someone changed it; make that explicit for this call. (rint
    // rather than nearbyint: the same result, without saving and restoring
    // the floating-point environment on every call.)
    const int previous = std::fegetround();
    if (previous != FE_TONEAREST)
        std::fesetround(FE_TONEAREST);
    const long double result = std::rint(value);
    if (previous != FE_TONEAREST)
        std::fesetround(previous);
    return result;
}

double RoundTo(long double value, int decimals)
{
    long double scale = 1.0L;
    for (int i = 0; i < decimals; ++i)
        scale *= 10.0L;
    return static_cast<double>(RoundHalfEven(value * scale) / scale);
}

std::int32_t RoundToInt(long double value)
{
    if (std::isnan(value))
        return 0;
    const long double r = RoundHalfEven(value);
    constexpr auto lo = std::numeric_limits<std::int32_t>::min();
    constexpr auto hi = std::numeric_limits<std::int32_t>::max();
    if (r < lo)
        return lo;
    if (r > hi)
        return hi;
    // r is whole: converted in the current rounding mode it stays itself,
    // without the two switches of the mode that a cast (which truncates)
    // costs on the x87 unit.
    return static_cast<std::int32_t>(std::lrint(r));
}

}  // namespace Rounding
