#pragma once

#include <QRectF>

class QPainter;
class TReportBarCode;

// Paints an EAN-8 or EAN-13 element fitted into its box (device units):
// bars on whole device units where the box is wide enough for that, guard
// bars longer than the others, the digits under the bars in the usual EAN
// groups. A code that cannot be encoded gives a thin empty box.
void PaintEanSymbol(QPainter &painter, const QRectF &box, const TReportBarCode &element, double dpi);
