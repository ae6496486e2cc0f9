#pragma once

#include "graphics/FontDef.h"
#include "graphics/Picture.h"
#include "graphics/ShapeDef.h"
#include "paint/EanPainter.h"

#include <QFont>
#include <QRectF>
#include <QStringList>
#include <QTextOption>

#include <functional>
#include <memory>

class QPainter;
class QPaintDevice;

// The drawing of label objects, shared by the designer, the sheet preview,
// the printer, PDF and PNG. Each function takes the object's box in the
// painter's units and the device's dots per inch (painter units per inch),
// so that the same object gives the same marks at any resolution. Shapes
// are drawn by PaintShape, barcodes by PaintEan.

// A label text's font on a device: the point size maps exactly onto the
// given dots per inch (no whole-pixel rounding), and outlines are not
// hinted, so that text keeps its width at every resolution.
QFont DeviceFont(const TFontDef &font, double dpi, const QPaintDevice *device);

// How label text is laid out, in the designer's text box and on paper:
// outline (design) metrics, lines as they are given.
QTextOption LabelTextOption();

// The distance from one line of the text to the next, in dots.
double TextLineHeight(const TFontDef &font, double dpi);

// The layouts of a fitted text's lines, which PaintText draws.
struct TLaidText;

// A text laid out in its box, as it is drawn.
struct TFittedText {
    QStringList Lines;  // every line drawn, wrapped to the box's width
    TFontDef Font;      // the font drawn, made smaller when shrunk to fit
    bool Fits = true;   // whether every line that holds a word lies in the box
    // The lines as laid out, shaped once for the fit and the drawing; none
    // for a text longer than a piece (see FitText), whose lines are laid
    // out again as they are drawn.
    std::shared_ptr<const TLaidText> Laid{};
};

// Lays the text's lines out in a box of the given size in millimetres. A
// line break within a line starts a new line; a line wider than the box
// wraps at word boundaries, and inside a word only where that word alone is
// wider. The text fits when its lines, up to the last that holds more than
// spaces, are no more than the box's height takes. A text of thousands of
// characters that does not fit is laid out only up to the first line past
// the box's height that holds more than spaces: no line after it is drawn.
// With shrink, a text that does not fit is laid out again half a point
// smaller until it does, down to MinShrinkPoints.
TFittedText FitText(const QStringList &lines, const TFontDef &font, const QSizeF &boxMm, bool shrink);
// Each thread keeps the texts it fitted last, with their layouts, enough
// for a sheet's page (which a preview repaints, and a print checks before
// it draws it); a thread that draws page after page, each of texts of its
// own (a drawing thread of a print), keeps a few, and less memory, after
// this.
void KeepFewTextFits();

// Paints the text into the box (device units at dpi) one line under the
// other from its top, each line placed across the box as aligned, clipped to
// the box where its ink reaches out of it: the lines that FitText gives for
// the box's size in millimetres, boxMm, the one the text's fit is checked
// against, drawn from the layout of that fit, each a line height of the font
// below the one before, as FitText counts them. Returns whether the text
// fits. Leaves the painter's pen the text's colour.
bool PaintText(QPainter &painter, const QRectF &box, const QSizeF &boxMm, const QStringList &lines,
               const TFontDef &font, double dpi, TTextAlign align = TTextAlign::Left, bool shrink = false);

// Whether a rotation is one that objects take: 0, 90, 180 or 270 degrees
// clockwise.
bool IsObjectRotation(int degrees);
// The box an object's content is laid out in: for 90 and 270 degrees the
// width and height change places.
QSizeF UnrotatedSize(const QSizeF &size, int degrees);
// Calls paint with the painter turned clockwise by the rotation about the
// box's centre and the box as the turned painter sees it (its unrotated
// size). The centre goes to a whole dot (a whole number of grain units), so
// that whole dots in the turned frame stay whole dots on the device.
void PaintRotated(QPainter &painter, const QRectF &box, int degrees, const std::function<void(const QRectF &)> &paint,
                  double grain = 1);

// Paints the picture stretched to the box: an image smoothly scaled, a
// drawing clipped to the box as TPicture::Draw draws it (paths in a PDF,
// the device's own dots on a raster).
void PaintPicture(QPainter &painter, const QRectF &box, const TPicture &picture);
