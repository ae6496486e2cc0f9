#pragma once

#include <QFont>
#include <QRectF>

class QPainter;

// What the barcode painters share: the module grid, the text font, and the
// mark of a code that cannot be encoded.

// The width of one module, in millimetres, for a symbol of the given number
// of modules (quiet zones included) in a box of the given width. It does not
// depend on the device: where the box allows it the module is a whole number
// of 1/300 inch, which is whole dots on every printer of 300, 600 or 1200
// dpi; in a box too small even for that, the box divided evenly.
double GridModuleMm(double totalModules, double boxWidthMm);

// Whether the device's dots fall on that grid (300 dpi and its multiples),
// and the grid's step in the device's dots.
bool OnModuleGrid(double dpi);
double GridStepDots(double dpi);

// The monospaced, unhinted font of the text under the bars.
QFont SymbolTextFont();

// A thin empty box where a code that cannot be encoded would stand.
void PaintUnencodable(QPainter &painter, const QRectF &box, double dpi);
