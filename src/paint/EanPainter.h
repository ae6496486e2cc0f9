#pragma once

#include "barcode/Symbology.h"

#include <QRectF>
#include <QString>

class QPainter;
struct TCodeDevice;

// An EAN-8 or EAN-13 symbol as a label holds it.
struct TEanCode {
    bool Ean13 = true;
    QString Code;
    bool CalcCheckDigit = false;
    QString AddOn;        // 2 or 5 digits beside an EAN-13, or empty
    double ModuleMm = 0;  // asked for; 0: as large as the box allows
    double BarReductionMm = 0;
};

// The narrowest module that retail scanners are specified for (80 % of the
// nominal 0.33 mm).
inline constexpr double MinRetailModuleMm = 0.264;

// The modules of an EAN-8 or EAN-13 from the left edge of its light margin
// to the right edge of its right one (or of its add-on's).
int EanSymbolModules(bool ean13, const QString &addOn);

// The width of one module, in millimetres, of a symbol fitted into a box of
// the given width with its quiet zones, on the grid of gridDpi (see
// GridModuleMm). It does not depend on the device that draws it: the
// designer, the preview and paper draw the symbol at the same size.
double EanModuleMm(bool ean13, double boxWidthMm, const QString &addOn, double askedMm, double gridDpi);

// Paints the symbol into its box (in the device's units): quiet zones inside
// the box, bars on whole dots of the grid where the device draws them and of
// equal width otherwise, guard bars longer than the others, and the digits
// under the bars in the EAN groups, and the add-on right of the symbol. A
// code that cannot be encoded gives a thin empty box.
void PaintEan(QPainter &painter, const QRectF &box, const TEanCode &code, const TCodeDevice &device);

// Paints a UPC-E (number system 0 or 1) the same way, at the module that
// LinearModuleMm gives it: the guard bars longer, the digits that its bars
// carry under them (the number system digit small at the left, the six
// digits under the bars, the check digit small at the right) when the code
// shows its text, an add-on right of the symbol.
void PaintUpcE(QPainter &painter, const QRectF &box, const TLabelCode &code, const TCodeDevice &device);
