/*
 * Works out how far a dragged box must move to line up with nearby lines or the grid, treating the
 * two axes separately, and gathers the lines of other boxes to test against.
 */
#include "designer/Snapping.h"

#include <cmath>

namespace {

struct AxisSnap {
    double Delta = 0;
    std::optional<double> Guide;
};

// The nearest of the features (edges, centre) to the nearest line.
AxisSnap snapAxis(const double (&features)[3], const std::vector<double> &lines, double grid, double tolerance)
{
    AxisSnap best;
    // Starts at the tolerance and shrinks to the closest distance so far; on a tie the later pair
    // wins.
    double distance = tolerance;
    for (const double line : lines)
        for (const double feature : features)
            if (const double d = std::abs(line - feature); d <= distance) {
                distance = d;
                best = {line - feature, line};
            }
    if (best.Guide || grid <= 0)
        return best;
    const double corner = features[0];
    // With a grid of 1, a corner at 12.3 rounds to 12, a move of -0.3 that is dropped if the
    // tolerance is 0.2.
    const double onGrid = std::round(corner / grid) * grid;
    if (std::abs(onGrid - corner) <= tolerance)
        best.Delta = onGrid - corner;
    return best;
}

}  // namespace

TSnap SnapBox(const QRectF &box, const TSnapLines &lines, double grid, double tolerance)
{
    const double xs[3] = {box.left(), box.center().x(), box.right()};
    const double ys[3] = {box.top(), box.center().y(), box.bottom()};
    const AxisSnap x = snapAxis(xs, lines.X, grid, tolerance);
    const AxisSnap y = snapAxis(ys, lines.Y, grid, tolerance);
    return {x.Delta, y.Delta, x.Guide, y.Guide};
}

void AddBoxLines(TSnapLines &lines, const QRectF &box)
{
    lines.X.insert(lines.X.end(), {box.left(), box.center().x(), box.right()});
    lines.Y.insert(lines.Y.end(), {box.top(), box.center().y(), box.bottom()});
}
