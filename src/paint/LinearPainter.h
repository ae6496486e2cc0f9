#pragma once

#include "barcode/Symbology.h"

#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;
struct TCodeDevice;

// The light margin each side of the bars, in narrow modules.
int QuietModules(TSymbology type);

// The narrow modules of the symbol from the left edge of its light margin
// to the right edge of its right one (or of its add-on's); 0 when the code
// cannot be encoded.
double LinearSymbolModules(const TLabelCode &code);

// The narrow module, in millimetres, of the symbol fitted into a box of the
// given width with its quiet zones: whole dots of the grid of gridDpi where
// the box allows it, as EAN symbols are; 0 when the code cannot be encoded.
double LinearModuleMm(const TLabelCode &code, double boxWidthMm, double gridDpi);

// PostNet's own geometry, in millimetres: the bar, the distance from one
// bar to the next, the full and the half bar.
inline constexpr double PostNetBarMm = 0.508;
inline constexpr double PostNetPitchMm = 25.4 / 22;
inline constexpr double PostNetTallMm = 3.175;
inline constexpr double PostNetShortMm = 1.27;
// The size PostNet's bars take, whatever the box.
QSizeF PostNetSizeMm(const TLabelCode &code);

// ITF-14 on cartons: GS1's range of its module, in millimetres, and its
// bearer bars above and below the bars, 4.8 mm at the largest module and
// as much thinner as the module is (4.7 modules: over the 2 that GS1 asks
// for at least).
inline constexpr double Itf14MinModuleMm = 0.495;
inline constexpr double Itf14MaxModuleMm = 1.016;
inline constexpr double Itf14BearerModules = 4.8 / Itf14MaxModuleMm;

// Paints the symbol into its box (in the device's units): quiet zones inside
// the box, bars of whole dots of the grid where the device draws them, the
// code as text centred under the bars when asked for, an add-on beside the
// bars where the symbology takes one; PostNet in its own size
// (PostNetSizeMm); ITF-14 with its bearer bars across the symbol and its
// light margins, its module no larger than Itf14MaxModuleMm. A code that
// cannot be encoded gives a thin empty box.
void PaintLinear(QPainter &painter, const QRectF &box, const TLabelCode &code, const TCodeDevice &device);
