#pragma once

#include "barcode/Symbology.h"
#include "core/Units.h"
#include "graphics/ShapeDef.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <limits>
#include <vector>

// Where the designer puts a new object and how large it starts. All in
// millimetres from the printable area's top-left corner.

// What a new object's size depends on besides its kind.
struct TNewObjectRoom {
    QSizeF Area;             // the printable area
    double TextLineMm = 0;   // one line of the default font
    double CodeWidthMm = 0;  // the default code at a module that scans well
    double CodeHeightMm = 0;
};

// The size a new object of the kind starts at: a text one line high across
// the area, a code as wide as scans well, a picture, shape or line at its
// usual size; none larger than the area.
QSizeF NewObjectSize(int kind, const TNewObjectRoom &room);

// The box of a code whose module scans well at a till (a third of a
// millimetre, on whole printer dots): a linear code about 0.7 times as
// high as wide, a 2D code square.
QSizeF ScanningCodeSize(const TLabelCode &code);

// The direction of a line drawn by a drag from one point to another: along
// the drag, or across the page or down it where the drag nearly is.
TLineDirection DraggedLineDirection(const QPointF &from, const QPointF &to);

// The top-left corner for a box of that size inside the area where it
// covers none of the taken boxes, the highest such place and then the
// leftmost; where there is none, the place where it covers the least.
QPointF FreePlace(const QSizeF &size, const QSizeF &area, const std::vector<QRectF> &taken);

// The box moved, and made no larger than the area, so that it lies inside
// the area.
QRectF KeptInside(const QRectF &box, const QSizeF &area);

// What several boxes cover together, in exact thousandths from the area's
// corner; nothing before the first box is taken in.
struct TBoxSpan {
    TThousandths Left = std::numeric_limits<TThousandths>::max();
    TThousandths Top = std::numeric_limits<TThousandths>::max();
    TThousandths Right = std::numeric_limits<TThousandths>::min();
    TThousandths Bottom = std::numeric_limits<TThousandths>::min();
    // Takes in a box of its own size with its corner at the place given.
    void Add(const struct TElementBox &box, TThousandths left, TThousandths top);
};

// How far boxes that together span from `from` to `to` along one side of
// the area may move of the shift asked for and stay inside the area, whose
// length is room: the shift, held so that they end inside; boxes longer
// than the area go to its start.
TThousandths ShiftKeptInside(TThousandths from, TThousandths to, TThousandths shift, TThousandths room);
