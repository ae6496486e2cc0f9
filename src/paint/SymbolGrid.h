#pragma once

#include "paint/DotGrid.h"

#include <QFont>
#include <QList>
#include <QRectF>

class QPainter;

// What the barcode painters share: the module grid, the text font, and the
// mark of a code that cannot be encoded.

// The functions below take the grid as its dots per inch (gridDpi > 0).

// The width of one module, in millimetres, for a symbol of the given number
// of modules (quiet zones included) in a box of the given width: a whole
// number of dots of the grid where the box allows it; in a box too small
// even for one, the box divided evenly.
double GridModuleMm(double totalModules, double boxWidthMm, double gridDpi);
// The module of such a symbol: the one asked for (a whole number of dots,
// the nearest, one at least) when the box holds it, otherwise
// GridModuleMm; 0 asks for none.
double SymbolModuleMm(double totalModules, double boxWidthMm, double askedMm, double gridDpi);
// The module asked for as SymbolModuleMm takes it.
double AskedModuleMm(double askedMm, double gridDpi);

// Whether a device of dpi units per inch draws the grid's dots as whole
// units (its resolution a whole multiple of the grid's), and a grid dot in
// the device's units.
bool OnModuleGrid(double dpi, double gridDpi);
double GridStepDots(double dpi, double gridDpi);
// One dot of the grid, the narrowest module that prints as one.
double MinModuleMm(double gridDpi);
// A module of that width in the device's units: whole grid dots where the
// device draws them and the module is one at least (else whole units of the
// device), so that no bar rounds away or the symbol outgrows its box;
// otherwise as it is.
double ModuleDots(double moduleMm, double dpi, double gridDpi);

// The monospaced, unhinted font of the text under the bars.
QFont SymbolTextFont();

// Fills the bars (or module runs) of a symbol black. A raster image fills
// each on its own; a PDF or printer gets them as one drawing, without a
// change of state for every bar.
// Each bar loses the reduction (in the device's units) from its width, half
// on either side, keeping one dot at least.
void FillBars(QPainter &painter, const QList<QRectF> &bars, double reduction = 0);

// A thin empty box where a code that cannot be encoded would stand.
void PaintUnencodable(QPainter &painter, const QRectF &box, double dpi);
// A crossed box with the reason in it, in place of a code that would not
// scan, so that no plausible symbol stands for it.
void PaintRefusedCode(QPainter &painter, const QRectF &box, const QString &reason, double dpi);

// An EAN/UPC add-on of 2 or 5 digits: the modules it takes beside the main
// symbol (the gap, its bars and its light margin), 0 for none.
int AddOnModules(const QString &addOn);
// Paints the add-on with its left edge (the gap's start) at x: bars from
// below the digits down to barBottom, the digits above them.
void PaintAddOn(QPainter &painter, const QString &addOn, double x, double top, double barBottom, double module,
                bool grid, double reduction = 0);
