/*
 * Works out from one label size its caption, its catalogue line, its range check and the default
 * sheet margins. The text methods branch on the shape, while the margins go through Width() and
 * Height(), so circles and rectangles share one calculation. Left and top margins are rounded;
 * right and bottom take what then remains, so that each pair adds up to the free space.
 */
#include "catalogue/Dimension.h"

#include "core/NumberFormat.h"
#include "core/Rounding.h"

using namespace Units::Literals;

TMillimetres TDimension::Width() const { return IsCircle() ? m_fi : m_width; }

TMillimetres TDimension::Height() const { return IsCircle() ? m_fi : m_height; }

QString TDimension::Caption(const NumberFormat &format) const
{
    if (IsCircle())
        return QStringLiteral("fi ") + Numbers::FormatLength(m_fi, format);
    return Numbers::FormatLength(m_width, format) + QStringLiteral(" x ") + Numbers::FormatLength(m_height, format);
}

QString TDimension::AsString(const NumberFormat &format) const
{
    const QString counts = QString::number(m_maxCol) + QLatin1Char(';') + QString::number(m_maxRow) + QLatin1Char(';');
    // The 0 in the width's place marks a circle; a valid rectangle cannot have it, since its width
    // is at least 10 mm.
    if (IsCircle())
        return QStringLiteral("0;") + Numbers::FormatLength(m_fi, format) + QLatin1Char(';') + counts;
    return Numbers::FormatLength(m_width, format) + QLatin1Char(';') + Numbers::FormatLength(m_height, format)
        + QLatin1Char(';') + counts;
}

// The limits are inclusive and apply to the measures alone; the label counts are not looked at.
bool TDimension::IsValid() const
{
    switch (m_stickyType) {
    case stRectangle:
        return m_width >= 10_mm && m_width <= PaperWidth && m_height >= 10_mm && m_height <= PaperHeight;
    case stCircle:
        return m_fi >= 20_mm && m_fi <= 60_mm;
    }
    return false;
}

namespace {
// What count labels of a length leave of the paper's length, and half of it
// rounded to a tenth, in extended precision as the margins were first
// worked out.
long double leftOver(TMillimetres paper, TMillimetres length, std::int32_t count)
{
    // Goes below zero when the labels are too wide together: three of 80 mm on 210 mm give -30.
    return static_cast<long double>(paper.Value()) - static_cast<long double>(length.Value()) * count;
}

TMillimetres halfLeftOver(TMillimetres paper, TMillimetres length, std::int32_t count)
{
    return TMillimetres(Rounding::RoundTo(leftOver(paper, length, count) / 2.0L, 1));
}
}  // namespace

TMillimetres TDimension::DefLeft() const { return halfLeftOver(PaperWidth, Width(), m_maxCol); }

// Three labels of 69.98 mm leave 0.06 mm: the left margin rounds 0.03 to 0.0 and the right one
// gets the whole 0.06.
TMillimetres TDimension::DefRight() const
{
    return TMillimetres(static_cast<double>(leftOver(PaperWidth, Width(), m_maxCol) - DefLeft().Value()));
}

TMillimetres TDimension::DefTop() const { return halfLeftOver(PaperHeight, Height(), m_maxRow); }

TMillimetres TDimension::DefBottom() const
{
    return TMillimetres(static_cast<double>(leftOver(PaperHeight, Height(), m_maxRow) - DefTop().Value()));
}
