#pragma once

#include "barcode/Symbology.h"
#include "paint/DotGrid.h"

#include <QFont>
#include <QList>
#include <QRectF>

#include <deque>
#include <utility>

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

// The narrowest module that prints reliably: two dots of the grid (a single
// dot of a thermal head spreads or drops, and readers lose it).
double MinModuleMm(double gridDpi);

// Where a code is painted: the painter's units per inch (at which lengths in
// millimetres become units, a printer's correction of scale included), the
// grid its modules are whole dots of, and one dot of that grid in the
// painter's units where the device's dots are whole units of it (a printer,
// an image), 0 where they are not (a screen).
struct TCodeDevice {
    double Dpi = 96;
    double GridDpi = AnyPrinterDpi;
    double Step = 0;

    // On a device of deviceDpi units per inch before any correction of scale.
    static TCodeDevice Of(double dpi, double deviceDpi, double gridDpi);
    bool OnGrid() const { return Step > 0; }
    // The position on the nearest dot of the grid where the device draws
    // them; otherwise as it is.
    double Snap(double units) const;
    // A module in units: whole dots of the grid where the device draws them
    // and the module is one at least (else whole units), so that no bar
    // rounds away or the symbol outgrows its box; otherwise as it is.
    double ModuleUnits(double moduleMm) const;
};

// What encode() gives for the code, kept for the last codes drawn on each
// thread: a sheet repeats its codes in every cell of a design, and each
// cell asks where its code reaches before it is drawn. A few are kept, so
// that a sheet of codes that all differ (from a data file) pays no more
// than a few comparisons for them. Encoded is copied out, so that no later
// encoding moves it.
template <class Encoded, class Encode>
Encoded KeptEncoding(const TLabelCode &code, Encode &&encode)
{
    constexpr std::size_t kept = 8;
    thread_local std::deque<std::pair<TLabelCode, Encoded>> encodings;
    for (const auto &[known, encoded] : encodings)
        if (known == code)
            return encoded;
    if (encodings.size() >= kept)
        encodings.pop_back();
    return encodings.emplace_front(code, encode()).second;
}

// The monospaced, unhinted font of the text under the bars.
QFont SymbolTextFont();

// Fills the bars (or module runs) of a symbol black. A raster image fills
// each on its own; a PDF or printer gets them as one drawing, without a
// change of state for every bar, and the painter keeps no pen and a black
// brush.
// Each bar loses the reduction (in the device's units) from its width, half
// on either side, keeping one dot at least.
void FillBars(QPainter &painter, const QList<QRectF> &bars, const TCodeDevice &device, double reduction = 0);

// A thin empty box where a code that cannot be encoded would stand.
void PaintUnencodable(QPainter &painter, const QRectF &box, double dpi);
// A crossed box with the reason in it, in place of a code that would not
// scan, so that no plausible symbol stands for it.
void PaintRefusedCode(QPainter &painter, const QRectF &box, const QString &reason, double dpi);
// What the windows put over something that would print wrong, never paper:
// the crossed box with the reason, framed in red. The designer marks an
// object so, the sheet's preview a label.
void PaintWrongMark(QPainter &painter, const QRectF &box, const QString &reason, double dpi);

// An EAN/UPC add-on of 2 or 5 digits: the modules it takes beside the main
// symbol (the gap, its bars and its light margin), 0 for none.
int AddOnModules(const QString &addOn);
// Paints the add-on with its left edge (the gap's start) at x: bars from
// below the digits down to barBottom, the digits above them.
void PaintAddOn(QPainter &painter, const QString &addOn, double x, double top, double barBottom, double module,
                const TCodeDevice &device, double reduction = 0);
