#pragma once

#include <cstdint>
#include <limits>
// Qt's moc cannot read <compare> or <concepts> when it meets them first in
// a header it scans; it needs nothing of them.
#ifndef Q_MOC_RUN
#include <compare>
#include <concepts>
#endif

// Conversions between millimetres, thousandths of a millimetre and label
// pixels (screen pixels at a given pixels-per-inch). Every length that
// crosses between millimetres and pixels goes through these functions.

// A length counted in one unit. Each unit is a type of its own, so that a
// length in one never passes for another or for a plain number: it is made
// from a number only by name (TThousandths(n)), by a literal (70_mm, 189_px)
// or by the conversions below, and lengths add to and take from lengths of
// the same unit only.
template <class Number, class Unit>
class TLength {
public:
    constexpr TLength() = default;
    constexpr explicit TLength(Number value) : m_value(value) {}
    constexpr Number Value() const { return m_value; }
    constexpr auto operator<=>(const TLength &) const = default;
    constexpr TLength operator-() const { return TLength(-m_value); }
    constexpr TLength operator+(TLength other) const { return TLength(m_value + other.m_value); }
    constexpr TLength operator-(TLength other) const { return TLength(m_value - other.m_value); }
    constexpr TLength &operator+=(TLength other) { return *this = *this + other; }
    constexpr TLength &operator-=(TLength other) { return *this = *this - other; }
    // A length in a unit with fractions is also taken times or over a
    // number, and two such give their ratio.
    constexpr TLength operator*(double factor) const requires std::floating_point<Number>
    {
        return TLength(m_value * factor);
    }
    constexpr TLength operator/(double divisor) const requires std::floating_point<Number>
    {
        return TLength(m_value / divisor);
    }
    constexpr double operator/(TLength other) const requires std::floating_point<Number>
    {
        return m_value / other.m_value;
    }
    friend constexpr TLength operator*(double factor, TLength length) requires std::floating_point<Number>
    {
        return length * factor;
    }

private:
    Number m_value = 0;
};

// Millimetres, as the catalogue holds sizes, margins and gaps and as the
// page is laid out.
using TMillimetres = TLength<double, struct MillimetresUnit>;
// Whole thousandths of a millimetre, as the page model and the objects'
// exact boxes hold geometry.
using TThousandths = TLength<std::int32_t, struct ThousandthsUnit>;
// Whole label pixels: screen pixels at the screen's pixels per inch, as
// objects are placed and sized in the designer's view at 100 % and as the
// original program's files hold them.
using TLabelPixels = TLength<std::int32_t, struct LabelPixelsUnit>;

// The range of a length, as that of its 32-bit count.
template <>
struct std::numeric_limits<TThousandths> : std::numeric_limits<std::int32_t> {
    static constexpr TThousandths min() noexcept { return TThousandths(numeric_limits<std::int32_t>::min()); }
    static constexpr TThousandths max() noexcept { return TThousandths(numeric_limits<std::int32_t>::max()); }
    static constexpr TThousandths lowest() noexcept { return min(); }
};

namespace Units {
inline namespace Literals {

// 70_mm, 0.5_mm: the literal's digits over a power of ten, both exact in
// double precision, so that the one division rounds the decimal as the
// compiler would read it. Digits and one point only.
template <char... Chars>
consteval TMillimetres operator""_mm()
{
    double digits = 0;
    double scale = 1;
    bool point = false;
    for (const char c : {Chars...}) {
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9')
            throw "a length literal takes digits and one point";
        digits = digits * 10 + (c - '0');
        if (point)
            scale *= 10;
    }
    if (digits > 9007199254740992.0 || scale > 1e22)
        throw "a length literal of too many digits";
    return TMillimetres(digits / scale);
}

// 189_px: a count of label pixels.
consteval TLabelPixels operator""_px(unsigned long long value)
{
    if (value > static_cast<unsigned long long>(std::numeric_limits<std::int32_t>::max()))
        throw "a pixel literal beyond the 32-bit range";
    return TLabelPixels(static_cast<std::int32_t>(value));
}

}  // namespace Literals

// The inch-per-millimetre factor, a single-precision constant on purpose:
// label geometry saved by earlier versions depends on its exact value.
inline constexpr float InchPerMm = 0.03937f;

// Millimetres, taken in single precision, as whole thousandths (rounded).
TThousandths MmToThousandths(TMillimetres mm);

// Thousandths of a millimetre to whole pixels at the given PPI (rounded).
TLabelPixels ThousandthsToPixels(TThousandths thousandths, double ppi);

// The two-step rule: millimetres -> thousandths -> pixels.
TLabelPixels MmToPixels(TMillimetres mm, double ppi);

// Pixels to whole thousandths of a millimetre at the given PPI (rounded).
TThousandths PixelsToThousandths(TLabelPixels pixels, double ppi);

// Millimetres as whole thousandths, rounded in full precision (the page
// model's own rule, without the single-precision step of MmToThousandths).
TThousandths RoundToThousandths(TMillimetres mm);

// A length without its sign.
constexpr TMillimetres Abs(TMillimetres mm) { return mm < TMillimetres() ? -mm : mm; }

// Millimetres rounded half to even to the given decimals.
TMillimetres RoundMm(TMillimetres mm, int decimals);

// Thousandths of a millimetre as millimetres.
TMillimetres ThousandthsToMm(TThousandths thousandths);

// A length in thousandths of a millimetre, or in millimetres, as device dots
// at the given dots per inch (not rounded).
double ThousandthsToDots(TThousandths thousandths, double dpi);
double MmToDots(TMillimetres mm, double dpi);
// Device dots at the given dots per inch as millimetres, and as typographic
// points (1/72 inch).
TMillimetres DotsToMm(double dots, double dpi);
double DotsToPoints(double dots, double dpi);
double PointsToDots(double points, double dpi);

// Millimetres as label pixels through whole thousandths, the fraction cut
// off rather than rounded.
TLabelPixels MmToPixelsTruncated(TMillimetres mm, double ppi);

// The sum of two lengths in thousandths, held to the 32-bit range.
TThousandths AddThousandths(TThousandths a, TThousandths b);

// Pixels to millimetres, through whole thousandths.
TMillimetres PixelsToMm(TLabelPixels pixels, double ppi);

}  // namespace Units
