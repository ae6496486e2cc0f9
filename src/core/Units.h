#pragma once

#include <compare>
#include <cstdint>
#include <limits>

// Conversions between millimetres, thousandths of a millimetre and label
// pixels (screen pixels at a given pixels-per-inch). Every length that
// crosses between millimetres and pixels goes through these functions.

// A length in whole thousandths of a millimetre, as the page model and the
// objects' exact boxes hold geometry. A type of its own, so that a count of
// pixels never passes for one: it is made from a number only by name
// (TThousandths(n)) or by the conversions below.
class TThousandths {
public:
    constexpr TThousandths() = default;
    constexpr explicit TThousandths(std::int32_t value) : m_value(value) {}
    constexpr std::int32_t Value() const { return m_value; }
    constexpr auto operator<=>(const TThousandths &) const = default;
    constexpr TThousandths operator-() const { return TThousandths(-m_value); }
    // Lengths add to and take from lengths of the same unit only.
    constexpr TThousandths operator+(TThousandths other) const { return TThousandths(m_value + other.m_value); }
    constexpr TThousandths operator-(TThousandths other) const { return TThousandths(m_value - other.m_value); }
    constexpr TThousandths &operator+=(TThousandths other) { return *this = *this + other; }
    constexpr TThousandths &operator-=(TThousandths other) { return *this = *this - other; }

private:
    std::int32_t m_value = 0;
};

// The range of a length, as that of its 32-bit count.
template <>
struct std::numeric_limits<TThousandths> : std::numeric_limits<std::int32_t> {
    static constexpr TThousandths min() noexcept { return TThousandths(numeric_limits<std::int32_t>::min()); }
    static constexpr TThousandths max() noexcept { return TThousandths(numeric_limits<std::int32_t>::max()); }
    static constexpr TThousandths lowest() noexcept { return min(); }
};

namespace Units {

// The inch-per-millimetre factor, a single-precision constant on purpose:
// label geometry saved by earlier versions depends on its exact value.
inline constexpr float InchPerMm = 0.03937f;

// Millimetres, taken in single precision, as whole thousandths (rounded).
TThousandths MmToThousandths(double mm);

// Thousandths of a millimetre to whole pixels at the given PPI (rounded).
std::int32_t ThousandthsToPixels(TThousandths thousandths, double ppi);

// The two-step rule: millimetres -> thousandths -> pixels.
std::int32_t MmToPixels(double mm, double ppi);

// Pixels to whole thousandths of a millimetre at the given PPI (rounded).
TThousandths PixelsToThousandths(double pixels, double ppi);

// Millimetres as whole thousandths, rounded in full precision (the page
// model's own rule, without the single-precision step of MmToThousandths).
TThousandths RoundToThousandths(double mm);

// Thousandths of a millimetre as millimetres.
double ThousandthsToMm(TThousandths thousandths);

// A length in thousandths of a millimetre, or in millimetres, as device dots
// at the given dots per inch (not rounded).
double ThousandthsToDots(TThousandths thousandths, double dpi);
double MmToDots(double mm, double dpi);
// Device dots at the given dots per inch as millimetres, and as typographic
// points (1/72 inch).
double DotsToMm(double dots, double dpi);
double DotsToPoints(double dots, double dpi);
double PointsToDots(double points, double dpi);

// Millimetres as label pixels through whole thousandths, the fraction cut
// off rather than rounded.
double MmToPixelsTruncated(double mm, double ppi);

// The sum of two lengths in thousandths, held to the 32-bit range.
TThousandths AddThousandths(TThousandths a, TThousandths b);

// Pixels to millimetres, through whole thousandths.
double PixelsToMm(double pixels, double ppi);

}  // namespace Units
