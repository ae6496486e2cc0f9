#pragma once

#include <cstdint>

// Conversions between millimetres, thousandths of a millimetre and label
// pixels (screen pixels at a given pixels-per-inch). Every length that
// crosses between millimetres and pixels goes through these functions.
// A length in whole thousandths of a millimetre, as the page model holds
// geometry.
using TThousandths = std::int32_t;

namespace Units {

// The inch-per-millimetre factor, a single-precision constant on purpose:
// label geometry saved by earlier versions depends on its exact value.
inline constexpr float InchPerMm = 0.03937f;

// Millimetres, taken in single precision, as whole thousandths (rounded).
std::int32_t MmToThousandths(double mm);

// Thousandths of a millimetre to whole pixels at the given PPI (rounded).
std::int32_t ThousandthsToPixels(std::int32_t thousandths, double ppi);

// The two-step rule: millimetres -> thousandths -> pixels.
std::int32_t MmToPixels(double mm, double ppi);

// Pixels to whole thousandths of a millimetre at the given PPI (rounded).
std::int32_t PixelsToThousandths(double pixels, double ppi);

// Millimetres as whole thousandths, rounded in full precision (the page
// model's own rule, without the single-precision step of MmToThousandths).
std::int32_t RoundToThousandths(double mm);

// Thousandths of a millimetre as millimetres.
double ThousandthsToMm(double thousandths);

// A length in thousandths of a millimetre, or in millimetres, as device dots
// at the given dots per inch (not rounded).
double ThousandthsToDots(double thousandths, double dpi);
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
std::int32_t AddThousandths(std::int32_t a, std::int32_t b);

// Pixels to millimetres, through whole thousandths.
double PixelsToMm(double pixels, double ppi);

}  // namespace Units
