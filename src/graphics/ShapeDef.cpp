/*
 * Paints shapes and lines with QPainter, turning the pen and brush definitions into Qt's. Both
 * painting functions take colour and style from the pen definition but its width as a separate
 * argument, in the painter's own units. They leave the pen and brush they set on the painter, so a
 * caller that needs the earlier ones has to save them.
 */
#include "graphics/ShapeDef.h"

#include <QPainter>

#include <algorithm>

namespace {

Qt::PenStyle qtPenStyle(TPenStyle style)
{
    switch (style) {
    case TPenStyle::psDash:
        return Qt::DashLine;
    case TPenStyle::psDot:
        return Qt::DotLine;
    case TPenStyle::psDashDot:
        return Qt::DashDotLine;
    case TPenStyle::psDashDotDot:
        return Qt::DashDotDotLine;
    case TPenStyle::psClear:
        return Qt::NoPen;
    // Needs no style of its own: PaintShape insets the outline whatever its style.
    case TPenStyle::psSolid:
    case TPenStyle::psInsideFrame:
        break;
    }
    return Qt::SolidLine;
}

Qt::BrushStyle qtBrushStyle(TBrushStyle style)
{
    switch (style) {
    case TBrushStyle::bsClear:
        return Qt::NoBrush;
    case TBrushStyle::bsHorizontal:
        return Qt::HorPattern;
    case TBrushStyle::bsVertical:
        return Qt::VerPattern;
    // The diagonals cross over between the two enums; pairing them by name would mirror the
    // hatching.
    case TBrushStyle::bsFDiagonal:
        return Qt::BDiagPattern;  // rising from left to right
    case TBrushStyle::bsBDiagonal:
        return Qt::FDiagPattern;
    case TBrushStyle::bsCross:
        return Qt::CrossPattern;
    case TBrushStyle::bsDiagCross:
        return Qt::DiagCrossPattern;
    case TBrushStyle::bsSolid:
        break;
    }
    return Qt::SolidPattern;
}

}  // namespace

void PaintShape(QPainter &painter, const QRectF &box, TShapeType shape, const TPenDef &pen, double penWidth,
                const TBrushDef &brush)
{
    QRectF r = box;
    if (shape == TShapeType::stSquare || shape == TShapeType::stRoundSquare || shape == TShapeType::stCircle) {
        const double side = std::min(r.width(), r.height());
        // Centred on the longer side: a 40 x 20 box at the origin gives a square from x = 10 to
        // 30.
        r = QRectF(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
    }
    // Qt draws a pen of width 0 as a one-pixel line at any scale, so such a width has to count as
    // no outline.
    const bool hasPen = pen.Style != TPenStyle::psClear && penWidth > 0;
    if (hasPen) {
        // Qt centres a stroke on its path, so half the width goes inwards: a pen of 2 in a 40 x 20
        // box follows a 38 x 18 path. The cap at the shorter side keeps the path from turning
        // inside out.
        const double inset = std::min(penWidth, std::min(r.width(), r.height())) / 2;
        r.adjust(inset, inset, -inset, -inset);
        QPen p(Colors::ToQColor(pen.Color), penWidth, qtPenStyle(pen.Style));
        // Qt's default bevel join would cut off the corners of a rectangle.
        p.setJoinStyle(Qt::MiterJoin);
        painter.setPen(p);
    } else {
        painter.setPen(Qt::NoPen);
    }
    // Set only where it changes: each change is written into a PDF's page.
    if (const QBrush fill(Colors::ToQColor(brush.Color), qtBrushStyle(brush.Style)); painter.brush() != fill)
        painter.setBrush(fill);
    switch (shape) {
    case TShapeType::stRectangle:
    case TShapeType::stSquare:
        painter.drawRect(r);
        break;
    case TShapeType::stRoundRect:
    case TShapeType::stRoundSquare: {
        // Taken from the inset path, so a thicker pen gives a smaller radius.
        const double radius = std::min(r.width(), r.height()) / 4;
        painter.drawRoundedRect(r, radius, radius);
        break;
    }
    case TShapeType::stEllipse:
    case TShapeType::stCircle:
        painter.drawEllipse(r);
        break;
    }
}

void PaintLine(QPainter &painter, const QRectF &box, TLineDirection direction, const TPenDef &pen, double penWidth)
{
    if (pen.Style == TPenStyle::psClear || penWidth <= 0)
        return;
    QPen p(Colors::ToQColor(pen.Color), penWidth, qtPenStyle(pen.Style));
    // Qt's default square cap would lengthen the line by half the pen width at each end, past the
    // box.
    p.setCapStyle(Qt::FlatCap);
    painter.setPen(p);
    if (painter.brush().style() != Qt::NoBrush)
        painter.setBrush(Qt::NoBrush);
    const QPointF c = box.center();
    switch (direction) {
    case TLineDirection::ldHorizontal:
        painter.drawLine(QPointF(box.left(), c.y()), QPointF(box.right(), c.y()));
        break;
    case TLineDirection::ldVertical:
        painter.drawLine(QPointF(c.x(), box.top()), QPointF(c.x(), box.bottom()));
        break;
    case TLineDirection::ldFalling:
        painter.drawLine(box.topLeft(), box.bottomRight());
        break;
    case TLineDirection::ldRising:
        painter.drawLine(box.bottomLeft(), box.topRight());
        break;
    }
}
