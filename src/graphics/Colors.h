#pragma once

#include <QColor>
#include <QString>

#include <cstdint>
#include <optional>

// A colour as the label files store it: 0x00BBGGRR for a plain colour (red
// in the low byte), 0xFF0000nn for system colour nn of the user interface,
// and the two specials clNone and clDefault.
using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x00000000;
inline constexpr TColor clWhite = 0x00FFFFFF;
inline constexpr TColor clRed = 0x000000FF;
inline constexpr TColor clFuchsia = 0x00FF00FF;
inline constexpr TColor clWindowText = 0xFF000008;
inline constexpr TColor clWindow = 0xFF000005;
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;

namespace Colors {

// The colour's name (clBlack, clWindowText, ...) or "$" with eight upper-case
// hexadecimal digits.
QString ToString(TColor color);
// A name of the table (any case) or an integer (decimal, "$" or "0x" hex);
// nullopt for anything else.
std::optional<TColor> FromString(const QString &text);

// The colour to paint with. System colours take the classic Windows
// defaults, so that a label prints the same on every machine; clNone is
// transparent and clDefault black.
QColor ToQColor(TColor color);
// A plain colour from a QColor.
TColor FromQColor(const QColor &color);

struct NamedColor {
    const char *Name;
    TColor Value;
};
// The 52 named colours, in the order of the colour lists.
const NamedColor *NamedColors();
int NamedColorCount();

// A style sheet's colour for warnings in the windows: dark red on a light
// look, a light red on a dark one.
QString WarningStyle();

}  // namespace Colors
