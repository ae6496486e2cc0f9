#pragma once

#include "barcode/Barcode.h"

#include <QRectF>
#include <QString>

class QPainter;

// A linear barcode of any symbology the encoder knows, as a label holds it.
struct TLinearCode {
    TBarcodeType Type = bcCode128B;
    QString Code;
    bool CalcCheckDigit = false;
    double Ratio = 2.5;  // wide to narrow, for symbologies of two widths
    bool ShowText = true;
};

// The light margin each side of the bars, in narrow modules.
int QuietModules(TBarcodeType type);

// The narrow module, in millimetres, of the symbol fitted into a box of the
// given width with its quiet zones: whole 1/300 inch where the box allows
// it, as EAN symbols are; 0 when the code cannot be encoded.
double LinearModuleMm(const TLinearCode &code, double boxWidthMm);

// Paints the symbol into its box (device units at the given dots per inch):
// quiet zones inside the box, bars of whole device dots where the device's
// resolution is a multiple of 300 dpi, the code as text centred under the
// bars. A code that cannot be encoded gives a thin empty box.
void PaintLinear(QPainter &painter, const QRectF &box, const TLinearCode &code, double dpi);
