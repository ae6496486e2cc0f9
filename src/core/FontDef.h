#pragma once

#include "core/Colors.h"

#include <QFont>
#include <QString>

#include <cstdint>

class QPaintDevice;

// Where a text's lines stand across its box.
enum class TTextAlign { Left, Center, Right };

// The font sizes a label text takes, in points.
inline constexpr int MinFontPoints = 1;
inline constexpr int MaxFontPoints = 400;

// A font as labels describe it: name, size in points, colour and style.
struct TFontDef {
    QString Name;           // empty: the platform's default font
    std::int32_t Size = 12;  // points
    TColor Color = clWindowText;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strikeout = false;

    bool operator==(const TFontDef &) const = default;

    QFont ToQFont() const;
};

// A paint device whose dots per inch are the given value, for measuring text
// in label pixels.
QPaintDevice &MeasuringDevice(double ppi);
