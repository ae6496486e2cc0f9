#pragma once

#include "barcode/Symbology.h"

#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;
struct TCodeDevice;

// The light margin each side of the bars, in narrow modules.
int QuietModules(TSymbology type);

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

// Paints the symbol into its box (in the device's units): quiet zones inside
// the box, bars of whole dots of the grid where the device draws them, the
// code as text centred under the
// bars when asked for, an add-on beside the bars where the symbology takes
// one; PostNet in its own size (PostNetSizeMm). A code that cannot be
// encoded gives a thin empty box.
void PaintLinear(QPainter &painter, const QRectF &box, const TLabelCode &code, const TCodeDevice &device);
