/*
 * Works out sizes and positions for objects on the printable area, as plain calculations that keep
 * no state between calls. New objects get a starting size by kind, and FreePlace() looks for a
 * corner for a box that must already fit the area. KeptInside() fits a single box by cutting and
 * moving it. For several boxes moved together, TBoxSpan gathers their outer edges in exact
 * thousandths, and ShiftKeptInside() then limits the move along one axis per call.
 */
#include "designer/Placement.h"

#include "label/StickyObject.h"
#include "paint/CodePainter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double PictureMm = 25;
constexpr double ShapeMm = 15;
constexpr double LineLengthMm = 25;
constexpr double LineBoxMm = 2.5;
constexpr double GoodModuleMm = 0.33;

// Each side is cut on its own, so proportions may change: 25 x 2.5 in an area 20 wide becomes 20 x
// 2.5.
QSizeF atMost(const QSizeF &size, const QSizeF &area)
{
    return {std::min(size.width(), area.width()), std::min(size.height(), area.height())};
}

// Where taken boxes overlap one another the shared part counts twice, so this ranks places rather
// than measuring area. It is exactly 0 when nothing counts, which FreePlace() tests for.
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

QSizeF NewObjectSize(int kind, const TNewObjectRoom &room)
{
    const QSizeF &area = room.Area;
    // Pictures and shapes are bounded by the shorter side to stay square: on 70 x 20 a picture is
    // 20 x 20 and a shape 10 x 10.
    const double side = std::min(area.width(), area.height());
    switch (kind) {
    case sotText:
        return atMost({area.width(), room.TextLineMm}, area);
    case sotImage:
        return atMost({PictureMm, PictureMm}, {side, side});
    case sotShape: {
        const double shape = std::min(ShapeMm, side / 2);
        return {shape, shape};
    }
    case sotLine:
        return atMost({LineLengthMm, LineBoxMm}, area);
    case sotBarCode:
        return atMost({room.CodeWidthMm, room.CodeHeightMm}, area);
    default:
        return {};
    }
}

QSizeF ScanningCodeSize(const TLabelCode &code)
{
    const bool square = IsTwoDimensional(code.Symbology);
    const auto box = [square](double width) { return QSizeF(width, square ? width : width * 0.7); };
    // From the modules across a wide box, then up to where the module,
    // held to whole dots, reaches the size wanted.
    constexpr double Trial = 100;
    const double module = CodeModuleMm(code, box(Trial));
    // Without a module there is nothing to scale, and the division below would fail; a box 30 wide
    // stands in.
    if (module <= 0)
        return box(30);
    // Starts a tenth below the proportional estimate, since whole dots make the module grow in
    // jumps. A module of 1 mm at the trial width gives 100 / 1 * 0.33 * 0.9 = 29.7 mm. The cap of
    // 1000 mm ends the search if the module never gets there.
    double width = Trial / module * GoodModuleMm * 0.9;
    while (CodeModuleMm(code, box(width)) < GoodModuleMm - 1e-9 && width < 10 * Trial)
        width += 0.1;
    return box(width);
}

TLineDirection DraggedLineDirection(const QPointF &from, const QPointF &to)
{
    const double dx = to.x() - from.x(), dy = to.y() - from.y();
    // Within about 15 degrees of level or upright.
    constexpr double Nearly = 0.27;
    // A drag of (20, 4) is level, as 4 <= 5.4; (20, -10) is neither level nor upright and rises,
    // since y grows downwards. A drag of no length counts as horizontal.
    if (std::abs(dy) <= Nearly * std::abs(dx))
        return TLineDirection::ldHorizontal;
    if (std::abs(dx) <= Nearly * std::abs(dy))
        return TLineDirection::ldVertical;
    return (dx > 0) == (dy > 0) ? TLineDirection::ldFalling : TLineDirection::ldRising;
}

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
    // Sorted so that the first place without cover is the highest, then the leftmost. For a 20 x
    // 10 box in 50 x 30 with (0, 0, 30, 10) taken, x = 0 covers 200 and x = 30 covers nothing,
    // giving (30, 0).
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    QPointF best;
    double least = std::numeric_limits<double>::max();
    for (double y : ys) {
        if (y < -1e-9 || y + size.height() > area.height() + 1e-9)
            continue;
        for (double x : xs) {
            if (x < -1e-9 || x + size.width() > area.width() + 1e-9)
                continue;
            const double cover = covered(QRectF(QPointF(x, y), size), taken);
            // Strictly less, so the earlier place wins a tie. A box larger than the area passes no
            // candidate and gets (0, 0).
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
    // Cut to size first: otherwise the upper bounds of the clamps could fall below 0, which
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
    // The start is applied last and so wins over the end. A span of 10 to 50 in a room of 60 asked
    // to move 30 moves 10; one of 5 to 85 moves -5.
    const std::int64_t held = std::max(std::min<std::int64_t>(shift.Value(), end), -std::int64_t(from.Value()));
    return TThousandths(std::int32_t(std::clamp<std::int64_t>(held, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max())));
}
