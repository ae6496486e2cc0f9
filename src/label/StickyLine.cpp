/*
 * Implements the line object: a box, a pen and one of four directions that says how the line runs
 * through the box. The direction comes from the file or from the drag that placed the line, and is
 * handed with the pen to the designer's painting and to the report element alike.
 */
#include "label/StickyLine.h"

#include "label/ObjectKeys.h"
#include "label/StickyShape.h"
#include "report/Report.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace {

constexpr double LineLengthMm = 25;
constexpr double LineBoxMm = 2.5;

// In the order of TLineDirection's values, since the direction is cast to a position here and
// back; a change of order in one alone would turn saved lines.
const QStringList DirectionNames = {QStringLiteral("Horizontal"), QStringLiteral("Vertical"), QStringLiteral("Falling"),
                                    QStringLiteral("Rising")};

}  // namespace

TStickyLine::TStickyLine(const TObjectParent &) : TStickyLine()
{
    m_element.Width = TLabelPixels(100);
    m_element.Height = TLabelPixels(10);
}

void TStickyLine::WriteKeys(TKeyWriter &keys) const
{
    keys.String(QStringLiteral("LineDirection"), DirectionNames.value(int(m_element.Direction)));
    WritePen(keys, m_element.Pen);
}

void TStickyLine::ReadKeys(const TKeyReader &keys, QStringList *)
{
    // A missing or unknown name reads as position 0, Horizontal.
    m_element.Direction = static_cast<TLineDirection>(keys.Named("LineDirection", DirectionNames, 0));
    m_element.Pen = ReadPen(keys);
}

QSizeF TStickyLine::StartSize(const QSizeF &area) const
{
    return {std::min(LineLengthMm, area.width()), std::min(LineBoxMm, area.height())};
}

// Only the slope counts, not which end came first. With y growing downwards, a drag by (100, 20)
// is horizontal as 20 is within 27, (100, 50) and (-100, -50) are falling, and (100, -50) is
// rising. A drag without movement gives horizontal.
TLineDirection DraggedLineDirection(const QPointF &from, const QPointF &to)
{
    const double dx = to.x() - from.x(), dy = to.y() - from.y();
    // Within about 15 degrees of level or upright.
    constexpr double Nearly = 0.27;
    if (std::abs(dy) <= Nearly * std::abs(dx))
        return TLineDirection::ldHorizontal;
    if (std::abs(dx) <= Nearly * std::abs(dy))
        return TLineDirection::ldVertical;
    // Neither difference can be zero here, as the tests above have caught those, so comparing the
    // signs is enough.
    return (dx > 0) == (dy > 0) ? TLineDirection::ldFalling : TLineDirection::ldRising;
}

void TStickyLine::PlacedByDrag(const QPointF &from, const QPointF &to)
{
    m_element.Direction = DraggedLineDirection(from, to);
}

QString TStickyLine::PastTheEdge(const QString &sides) const
{
    return QCoreApplication::translate("StickyObject", "Linija izlazi izvan naljepnice: %1.").arg(sides);
}

TReportElement *TStickyLine::AddElement(TReport &report, TReportRegion *region, const TCellValues &) const
{
    auto *line = report.Create<TReportLine>(region);
    line->Direction = m_element.Direction;
    line->Pen = m_element.Pen;
    return line;
}

QString TStickyLine::Show(QPainter &painter, const TShownBox &shown) const
{
    PaintLine(painter, shown.Box, m_element.Direction, m_element.Pen, ShownPenWidth(m_element.Pen, shown.Zoom));
    return QString();
}

QSizeF TStickyLine::LeastShownSize(double zoom) const
{
    // Keeps a thick level or upright line from being shown in a box thinner than its stroke: a
    // horizontal pen of 3 at zoom 2 needs a height of 6, and at zoom 0.25 the 0.75 is raised to 1.
    // Slanting lines keep 1 by 1.
    QSizeF least(1, 1);
    const double stroke = std::max(1.0, m_element.Pen.Width * zoom);
    if (m_element.Direction == TLineDirection::ldHorizontal)
        least.setHeight(stroke);
    else if (m_element.Direction == TLineDirection::ldVertical)
        least.setWidth(stroke);
    return least;
}
