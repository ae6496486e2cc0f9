#pragma once

#include "core/Units.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <limits>
#include <vector>

// Where a new or pasted object goes on a label's printable area. All in
// millimetres from the area's top-left corner, or in its exact thousandths.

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
