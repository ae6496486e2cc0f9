#pragma once

#include "graphics/Colors.h"

#include <QRectF>

#include <cstdint>

class QPainter;

// Shapes, pens and brushes as label files and the sheet page describe them.
enum class TShapeType : std::int32_t { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };
// psInsideFrame draws a solid line inside the shape's outline.
enum class TPenStyle : std::int32_t { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
enum class TBrushStyle : std::int32_t {
    bsSolid,
    bsClear,
    bsHorizontal,
    bsVertical,
    bsFDiagonal,
    bsBDiagonal,
    bsCross,
    bsDiagCross
};

// Which way a line crosses its box: through the middle across or down, or
// from corner to corner, falling (top left to bottom right) or rising.
enum class TLineDirection : std::int32_t { ldHorizontal, ldVertical, ldFalling, ldRising };

struct TPenDef {
    TColor Color = clBlack;
    std::int32_t Width = 1;  // label pixels
    TPenStyle Style = TPenStyle::psSolid;

    bool operator==(const TPenDef &) const = default;
};

struct TBrushDef {
    TColor Color = clWhite;
    TBrushStyle Style = TBrushStyle::bsSolid;

    bool operator==(const TBrushDef &) const = default;
};

// Paints a shape into a box. penWidth is the pen's width in the painter's
// units; the line is drawn inside the box so that the shape never reaches
// beyond it. Squares and circles are centred in the box.
void PaintShape(QPainter &painter, const QRectF &box, TShapeType shape, const TPenDef &pen, double penWidth,
                const TBrushDef &brush);

// Paints a line across its box as the direction says, with flat ends at the
// box's edges. penWidth is in the painter's units.
void PaintLine(QPainter &painter, const QRectF &box, TLineDirection direction, const TPenDef &pen, double penWidth);
