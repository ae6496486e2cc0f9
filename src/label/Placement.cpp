/*
 * Finds places for boxes on an area and limits how far they move. FreePlace tries corners derived
 * from the boxes already there and scores each by the overlap that covered sums up, while
 * KeptInside shrinks and moves one box. TBoxSpan gathers the outer edges of several boxes, and
 * ShiftKeptInside limits one shift for such a span, working in whole thousandths.
 */
#include "label/Placement.h"

#include "label/StickyObject.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

QSizeF atMost(const QSizeF &size, const QSizeF &area)
{
    return {std::min(size.width(), area.width()), std::min(size.height(), area.height())};
}

// Overlaps are added box by box, so a spot under two taken boxes counts twice.
double covered(const QRectF &box, const std::vector<QRectF> &taken)
{
    double sum = 0;
    for (const QRectF &other : taken) {
        const QRectF common = box.intersected(other);
        // Boxes that only touch, or meet within rounding, leave each other free.
        if (common.width() > 1e-3 && common.height() > 1e-3)
            sum += common.width() * common.height();
    }
    return sum;
}

}  // namespace

QPointF FreePlace(const QSizeF &size, const QSizeF &area, const std::vector<QRectF> &taken)
{
    // The corners a box can fill a gap from: the area's edges and the right
    // and bottom edges of what is there.
    std::vector<double> xs{0, area.width() - size.width()};
    std::vector<double> ys{0, area.height() - size.height()};
    for (const QRectF &box : taken) {
        xs.push_back(box.right());
        ys.push_back(box.bottom());
    }
    // Sorted, the first free corner is the highest and then the leftmost. With an area 100 wide, a
    // box 30 wide and a taken one from 0 to 40 at the top, x runs 0, 40, 70 and 40 is the first
    // free.
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    QPointF best;
    double least = std::numeric_limits<double>::max();
    for (double y : ys) {
        // A box larger than the area passes at no corner, and the result stays (0, 0).
        if (y < -1e-9 || y + size.height() > area.height() + 1e-9)
            continue;
        for (double x : xs) {
            if (x < -1e-9 || x + size.width() > area.width() + 1e-9)
                continue;
            const double cover = covered(QRectF(QPointF(x, y), size), taken);
            // Strictly less, so that of equal covers the earlier corner stays.
            if (cover < least) {
                least = cover;
                best = QPointF(x, y);
            }
            if (cover == 0)
                return best;
        }
    }
    return best;
}

QRectF KeptInside(const QRectF &box, const QSizeF &area)
{
    // Shrinking comes first: it keeps the upper bounds below from falling under 0, which
    // std::clamp does not allow.
    const QSizeF size = atMost(box.size(), area);
    const double left = std::clamp(box.left(), 0.0, area.width() - size.width());
    const double top = std::clamp(box.top(), 0.0, area.height() - size.height());
    return {QPointF(left, top), size};
}

void TBoxSpan::Add(const TElementBox &box, TThousandths left, TThousandths top)
{
    Left = std::min(Left, left);
    Top = std::min(Top, top);
    Right = std::max(Right, Units::AddThousandths(left, box.ExactWidth()));
    Bottom = std::max(Bottom, Units::AddThousandths(top, box.ExactHeight()));
}

TThousandths ShiftKeptInside(TThousandths from, TThousandths to, TThousandths shift, TThousandths room)
{
    // In 64 bits: a file's places may lie anywhere in the 32-bit range.
    const std::int64_t end = std::int64_t(room.Value()) - to.Value();
    // The start is applied last and so wins. From 10 to 60 in a room of 100, a shift of 70 becomes
    // 40 and one of -30 becomes -10; from 10 to 160, any shift becomes -10.
    const std::int64_t held = std::max(std::min<std::int64_t>(shift.Value(), end), -std::int64_t(from.Value()));
    return TThousandths(std::int32_t(std::clamp<std::int64_t>(held, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max())));
}
