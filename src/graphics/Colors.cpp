/*
 * Translates TColor values to and from text and QColor, and picks the colour of warning text. One
 * table of names serves both text directions and is also handed out for lists, so a value and its
 * name stay paired. A second table gives system colours fixed RGB values, which makes painting
 * independent of the desktop's palette; the warning style alone looks at that palette. Going
 * through QColor loses the system and special codes, while text keeps them.
 */
#include "graphics/Colors.h"

#include "core/NumberFormat.h"

#include <QGuiApplication>
#include <QPalette>

#include <array>

namespace Colors {

namespace {

constexpr std::array<NamedColor, 52> kNamed = {{
    {"clBlack", 0x00000000},
    {"clMaroon", 0x00000080},
    {"clGreen", 0x00008000},
    {"clOlive", 0x00008080},
    {"clNavy", 0x00800000},
    {"clPurple", 0x00800080},
    {"clTeal", 0x00808000},
    {"clGray", 0x00808080},
    {"clSilver", 0x00C0C0C0},
    {"clRed", 0x000000FF},
    {"clLime", 0x0000FF00},
    {"clYellow", 0x0000FFFF},
    {"clBlue", 0x00FF0000},
    {"clFuchsia", 0x00FF00FF},
    {"clAqua", 0x00FFFF00},
    {"clWhite", 0x00FFFFFF},
    {"clMoneyGreen", 0x00C0DCC0},
    {"clSkyBlue", 0x00F0CAA6},
    {"clCream", 0x00F0FBFF},
    {"clMedGray", 0x00A4A0A0},
    {"clActiveBorder", 0xFF00000A},
    {"clActiveCaption", 0xFF000002},
    {"clAppWorkSpace", 0xFF00000C},
    {"clBackground", 0xFF000001},
    {"clBtnFace", 0xFF00000F},
    {"clBtnHighlight", 0xFF000014},
    {"clBtnShadow", 0xFF000010},
    {"clBtnText", 0xFF000012},
    {"clCaptionText", 0xFF000009},
    {"clDefault", 0x20000000},
    {"clGradientActiveCaption", 0xFF00001B},
    {"clGradientInactiveCaption", 0xFF00001C},
    {"clGrayText", 0xFF000011},
    {"clHighlight", 0xFF00000D},
    {"clHighlightText", 0xFF00000E},
    {"clHotLight", 0xFF00001A},
    {"clInactiveBorder", 0xFF00000B},
    {"clInactiveCaption", 0xFF000003},
    {"clInactiveCaptionText", 0xFF000013},
    {"clInfoBk", 0xFF000018},
    {"clInfoText", 0xFF000017},
    {"clMenu", 0xFF000004},
    {"clMenuBar", 0xFF00001E},
    {"clMenuHighlight", 0xFF00001D},
    {"clMenuText", 0xFF000007},
    {"clNone", 0x1FFFFFFF},
    {"clScrollBar", 0xFF000000},
    {"cl3DDkShadow", 0xFF000015},
    {"cl3DLight", 0xFF000016},
    {"clWindow", 0xFF000005},
    {"clWindowFrame", 0xFF000006},
    {"clWindowText", 0xFF000008},
}};

// The classic Windows defaults of system colours 0..30, as 0xRRGGBB.
constexpr std::array<std::uint32_t, 31> kSystem = {
    0xC8C8C8, 0x000000, 0x99B4D1, 0xBFCDDB, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000, 0x000000, 0x000000, 0xB4B4B4,
    0xF4F7FC, 0xABABAB, 0x3399FF, 0xFFFFFF, 0xF0F0F0, 0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000, 0xFFFFFF, 0x696969,
    0xE3E3E3, 0x000000, 0xFFFFE1, 0x000000, 0x0066CC, 0xB9D1EA, 0xD7E4F2, 0x3399FF, 0xF0F0F0,
};

}  // namespace

// The array has no end marker, so walk it with NamedColorCount().
const NamedColor *NamedColors() { return kNamed.data(); }

int NamedColorCount() { return int(kNamed.size()); }

QString ToString(TColor color)
{
    for (const NamedColor &n : kNamed)
        if (n.Value == color)
            return QString::fromLatin1(n.Name);
    // An unnamed 0x000080FF becomes $000080FF; the zero padding keeps it at eight digits.
    return QStringLiteral("$%1").arg(color, 8, 16, QLatin1Char('0')).toUpper();
}

std::optional<TColor> FromString(const QString &text)
{
    const QString t = text.trimmed();
    for (const NamedColor &n : kNamed)
        if (t.compare(QLatin1String(n.Name), Qt::CaseInsensitive) == 0)
            return n.Value;
    if (const auto v = Numbers::ParseIniInt(t))
        return static_cast<TColor>(*v);
    return std::nullopt;
}

QColor ToQColor(TColor color)
{
    // Tested before the byte split below, which would turn 0x1FFFFFFF into opaque white.
    if (color == clNone)
        return QColor(Qt::transparent);
    if (color == clDefault)
        return QColor(Qt::black);
    if ((color & 0xFF000000u) == 0xFF000000u) {
        // The low byte alone selects the entry: 0xFF000005 gives index 5, white. Indexes from 31
        // up have no entry and paint black.
        const std::uint32_t index = color & 0xFFu;
        return index < kSystem.size() ? QColor(QRgb(kSystem[index])) : QColor(Qt::black);
    }
    // The top byte is ignored here; 0x000080FF splits into red 255, green 128 and blue 0.
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

TColor FromQColor(const QColor &color)
{
    // Alpha is dropped, so the transparent colour made from clNone comes back as 0, which is
    // clBlack.
    return TColor(color.red()) | (TColor(color.green()) << 8) | (TColor(color.blue()) << 16);
}

QString WarningStyle()
{
    // Lightness runs from 0 to 255, so 128 splits the range in half.
    const bool dark = QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
    return QStringLiteral("color: %1").arg(dark ? QStringLiteral("#ff7a7a") : QStringLiteral("#c00000"));
}

}  // namespace Colors
