#pragma once

#include "barcode/Symbology.h"

#include <QRectF>
#include <QString>

class QPainter;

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

// The width of one module, in millimetres, of a symbol fitted into a box of
// the given width with its quiet zones. It does not depend on the device:
// the designer, the preview and paper draw the symbol at the same size.
// Where the box allows it the module is a whole number of 1/300 inch, which
// is whole dots on every printer of 300, 600 or 1200 dpi.
double EanModuleMm(bool ean13, double boxWidthMm, const QString &addOn = QString(), double askedMm = 0);

// Paints the symbol into its box (device units at the given dots per inch):
// quiet zones inside the box, bars on whole device dots where the device's
// resolution is a multiple of 300 dpi and of equal width otherwise, guard
// bars longer than the others, and the digits under the bars in the EAN
// groups, and the add-on right of the symbol. A code that cannot be encoded gives a thin empty box.
void PaintEan(QPainter &painter, const QRectF &box, const TEanCode &code, double dpi);

// Paints a UPC-E (number system 0 or 1) the same way, at the module that
// LinearModuleMm gives it: the guard bars longer, the digits that its bars
// carry under them (the number system digit small at the left, the six
// digits under the bars, the check digit small at the right) when the code
// shows its text, an add-on right of the symbol.
void PaintUpcE(QPainter &painter, const QRectF &box, const TLabelCode &code, double dpi);
