#pragma once

#include "barcode/Symbology.h"
#include "paint/SymbolGrid.h"

#include <QRectF>
#include <QSizeF>

class QPainter;

// Every code a label can hold, through one call: EAN-8 and EAN-13 with their
// digit groups, the other linear symbologies with the line under the bars,
// and the 2D symbologies as square modules. Each keeps its light margins
// inside the box, and its modules are whole dots of the device it is made
// for (TDotGrid) where the box allows it.

// The grid, in dots per inch, that the code's modules are whole dots of:
// a device's own; for any printer 1/300 inch where the box holds a module
// on it that passes CodeFitProblem, else 1/600 inch where that holds one.
double CodeGridDpi(const TLabelCode &code, const QSizeF &boxMm, TDotGrid grid);

// Where a code in a box of that size is painted, on a painter of dpi units
// per inch on a device of deviceDpi (see TCodeDevice), for the grid.
TCodeDevice CodeDevice(const TLabelCode &code, const QSizeF &boxMm, TDotGrid grid, double dpi, double deviceDpi);

// Paints the code into its box (in the device's units), its modules on the
// device's grid. A code that cannot be encoded gives a thin empty box.
void PaintCode(QPainter &painter, const QRectF &box, const TLabelCode &code, const TCodeDevice &device);

// Where a code painted into the box (upright) may leave marks, about the
// box's centre: a linear code within its symbol and light margins, across
// the box from its top to its bottom, each edge on the dot the painter
// takes; PostNet within its own size; a 2D code within the box and a dot of
// the grid beyond it each way.
QRectF CodeReach(const TLabelCode &code, const QRectF &box, const TCodeDevice &device);

// The module, in millimetres, of the code in a box of that size made for
// the grid; 0 when the code cannot be encoded.
double CodeModuleMm(const TLabelCode &code, const QSizeF &boxMm, TDotGrid grid = TDotGrid::AnyPrinter());

// Why the code would not print readably in a box of that size on the grid,
// or empty: with its light margins whole, its module would be narrower than
// MinModuleMm (for any printer, two dots at 300 dpi), or, for EAN and UPC,
// than the MinRetailModuleMm that till scanners need; an ITF-14's module
// lies outside GS1's range for it (Itf14MinModuleMm to Itf14MaxModuleMm).
QString CodeFitProblem(const TLabelCode &code, const QSizeF &boxMm, TDotGrid grid = TDotGrid::AnyPrinter());
