#pragma once

#include "barcode/Symbology.h"

#include <QRectF>
#include <QSizeF>

class QPainter;

// Every code a label can hold, through one call: EAN-8 and EAN-13 with their
// digit groups, the other linear symbologies with the line under the bars,
// and the 2D symbologies as square modules. Each keeps its light margins
// inside the box, and its modules are whole 1/300 inch where the box allows
// it, so that they fall on whole dots at 300, 600 and 1200 dpi.

// Paints the code into its box (device units at the given dots per inch).
// A code that cannot be encoded gives a thin empty box.
void PaintCode(QPainter &painter, const QRectF &box, const TLabelCode &code, double dpi);

// The module, in millimetres, of the code in a box of that size; 0 when the
// code cannot be encoded.
double CodeModuleMm(const TLabelCode &code, const QSizeF &boxMm);

// Why the code would not print readably in a box of that size, or empty:
// with its light margins whole, its module would be narrower than one dot
// at 300 dpi, or, for EAN and UPC, than the MinRetailModuleMm that till
// scanners need; an ITF-14's module lies outside GS1's range for it
// (Itf14MinModuleMm to Itf14MaxModuleMm).
QString CodeFitProblem(const TLabelCode &code, const QSizeF &boxMm);
