#pragma once

#include <QFont>
#include <QList>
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
// The module of such a symbol: the one asked for (a whole number of 1/300
// inch, the nearest, one at least) when the box holds it, otherwise
// GridModuleMm; 0 asks for none.
double SymbolModuleMm(double totalModules, double boxWidthMm, double askedMm);
// The module asked for as SymbolModuleMm takes it.
double AskedModuleMm(double askedMm);

// Whether the device's dots fall on that grid (300 dpi and its multiples),
// and the grid's step in the device's dots.
bool OnModuleGrid(double dpi);
double GridStepDots(double dpi);
// The narrowest module that prints as one: one dot at 300 dpi.
double MinModuleMm();
// A module of that width in the device's dots: whole dots on the grid where
// it is at least one, so that no bar rounds away or the symbol outgrows
// its box; otherwise as it is.
double ModuleDots(double moduleMm, double dpi);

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
