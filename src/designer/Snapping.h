#pragma once

#include <QRectF>

#include <optional>
#include <vector>

// Where a box being dragged settles: its edges and centre go to a line
// near them, or else its corner to the grid. All in millimetres.
struct TSnapLines {
    std::vector<double> X;  // vertical lines
    std::vector<double> Y;  // horizontal lines
};

struct TSnap {
    double Dx = 0;  // how far to move the box
    double Dy = 0;
    std::optional<double> GuideX;  // the line it settled on, to show
    std::optional<double> GuideY;
};

// Lines win over the grid; a line or grid point further than the tolerance
// does not pull. A grid of 0 is no grid.
TSnap SnapBox(const QRectF &box, const TSnapLines &lines, double grid, double tolerance);

// The lines of a box that others snap to: its edges and its centre.
void AddBoxLines(TSnapLines &lines, const QRectF &box);
