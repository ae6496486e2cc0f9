#pragma once

#include "graphics/Colors.h"

#include <QFont>
#include <QString>

#include <cstdint>

class QPaintDevice;

// Where a text's lines stand across its box.
enum class TTextAlign { Left, Center, Right };

// The font sizes a label text takes, in points, in steps of half a point.
inline constexpr int MinFontPoints = 1;
inline constexpr int MaxFontPoints = 400;
inline constexpr double FontPointStep = 0.5;
// The smallest size a text is shrunk to so that it fits its box.
inline constexpr int MinShrinkPoints = 4;
// The size nearest to a value, in steps of half a point, within the range.
double FontPointsNearest(double points);

// A font as labels describe it: name, size in points, colour and style.
struct TFontDef {
    QString Name;      // empty: the platform's default font
    double Size = 12;  // points, in steps of half a point
    TColor Color = clWindowText;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strikeout = false;

    bool operator==(const TFontDef &) const = default;

    QFont ToQFont() const;
};

// A paint device whose dots per inch are the given value, for measuring text
// in label pixels; each thread has its own.
QPaintDevice &MeasuringDevice(double ppi);
