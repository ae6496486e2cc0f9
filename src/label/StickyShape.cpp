/*
 * Stores a shape's outline and fill in a definition file, reads them back, and hands them to a
 * report for paper or to the painter for the designer. The report element takes the pen as it is,
 * while the designer's view scales the pen by the zoom and keeps thin shapes visible.
 */
#include "label/StickyShape.h"

#include "label/ObjectKeys.h"
#include "report/Report.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

constexpr double ShapeMm = 15;

// The box that a shape fills and outlines in its view: at least a pixel
// each way, so that a bar thinner than a pixel shows.
QRectF atLeastOnePixel(const QRectF &box)
{
    // Growth is about the centre: a bar 0.4 pixels wide centred at 10 is drawn from 9.5 to 10.5.
    const double width = std::max(1.0, box.width()), height = std::max(1.0, box.height());
    return QRectF(box.center().x() - width / 2, box.center().y() - height / 2, width, height);
}

}  // namespace

// A pen of 1 at zoom 0.5 still gives 1, and a pen of 0 stays 0 instead of being raised to a
// visible line.
double ShownPenWidth(const TPenDef &pen, double zoom) { return pen.Width > 0 ? std::max(1.0, pen.Width * zoom) : 0.0; }

TStickyShape::TStickyShape(const TObjectParent &) : TStickyShape()
{
    m_element.Width = m_element.Height = TLabelPixels(65);
}

void TStickyShape::WriteKeys(TKeyWriter &keys) const
{
    // Shape and brush style are stored as their enum numbers, so renumbering either enum would
    // change what existing files mean.
    keys.Int(QStringLiteral("ShapeType"), int(m_element.Shape));
    WritePen(keys, m_element.Pen);
    keys.Color(QStringLiteral("BrushColor"), m_element.Brush.Color);
    keys.Int(QStringLiteral("BrushStyle"), int(m_element.Brush.Style));
}

void TStickyShape::ReadKeys(const TKeyReader &keys, QStringList *)
{
    m_element.Shape = keys.Code("ShapeType", 6, TShapeType::stRectangle);
    m_element.Pen = ReadPen(keys);
    m_element.Brush.Color = keys.Color("BrushColor", clWhite);
    m_element.Brush.Style = keys.Code("BrushStyle", 8, TBrushStyle::bsClear);
}

QSizeF TStickyShape::StartSize(const QSizeF &area) const
{
    // Half the shorter side, at most 15 mm: an area of 40 x 20 mm gives 10 mm each way.
    const double shape = std::min(ShapeMm, std::min(area.width(), area.height()) / 2);
    return {shape, shape};
}

QString TStickyShape::PastTheEdge(const QString &sides) const
{
    return QCoreApplication::translate("StickyObject", "Oblik izlazi izvan naljepnice: %1.").arg(sides);
}

TReportElement *TStickyShape::AddElement(TReport &report, TReportRegion *region, const TCellValues &) const
{
    auto *shape = report.Create<TReportShape>(region);
    shape->Shape = m_element.Shape;
    shape->Pen = m_element.Pen;
    shape->Brush = m_element.Brush;
    return shape;
}

QString TStickyShape::Show(QPainter &painter, const TShownBox &shown) const
{
    PaintShape(painter, atLeastOnePixel(shown.Box), m_element.Shape, m_element.Pen,
               ShownPenWidth(m_element.Pen, shown.Zoom), m_element.Brush);
    return QString();
}
