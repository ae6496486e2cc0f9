#pragma once

#include "barcode/Symbology.h"

#include <QRectF>
#include <QString>

class QPainter;

// The light margin each side of the bars, in narrow modules.
int QuietModules(TBarcodeType type);

// The narrow module, in millimetres, of the symbol fitted into a box of the
// given width with its quiet zones: whole 1/300 inch where the box allows
// it, as EAN symbols are; 0 when the code cannot be encoded.
double LinearModuleMm(const TLabelCode &code, double boxWidthMm);

// Paints the symbol into its box (device units at the given dots per inch):
// quiet zones inside the box, bars of whole device dots where the device's
// resolution is a multiple of 300 dpi, the code as text centred under the
// bars when asked for, an add-on beside the bars where the symbology takes
// one. A code that cannot be encoded gives a thin empty box.
void PaintLinear(QPainter &painter, const QRectF &box, const TLabelCode &code, double dpi);
