// Painting a barcode symbol on a QPainter: bars rotated about the drawing's
// origin, and the human-readable text.
#include "barcode/Barcode.h"

#include "core/Rounding.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>

#include <cmath>
#include <numbers>

namespace {

// Takes long double so that the sine and cosine products keep their precision up to this single
// rounding step.
int roundInt(long double v) { return Rounding::RoundToInt(v); }

}  // namespace

// Sets only the size, in points; the rest stays as TFontDef initialises it.
TFontDef TBarcodeSymbol::DefaultShowTextFont()
{
    TFontDef font;
    font.Size = 8;
    return font;
}

// DoChange comes after the store, so whatever it triggers already sees the new font; it runs even
// when value equals the old one.
void TBarcodeSymbol::SetShowTextFont(const TFontDef &value)
{
    FShowTextFont = value;
    DoChange();
}

// FAngle is in degrees. The bars and both canvas sizes take their angle from here, so they stay in
// agreement.
double TBarcodeSymbol::alpha() const { return FAngle / 180.0 * std::numbers::pi; }

// Turns the point about (0, 0), counterclockwise on screen for a positive angle because y grows
// downwards: at 90 degrees (10, 0) becomes (0, -10).
QPoint TBarcodeSymbol::RotatePoint(QPoint point, double alpha)
{
    const long double s = std::sin(static_cast<long double>(alpha));
    const long double c = std::cos(static_cast<long double>(alpha));
    return QPoint(roundInt(point.x() * c + point.y() * s), roundInt(-point.x() * s + point.y() * c));
}

// Finds where the unrotated top left corner must go so that the box around the rotated symbol
// starts at point. The signs of sine and cosine tell which corners end up leftmost and topmost. At
// 90 degrees a symbol 100 wide reaches from y = -100 to 0, so the offset is (0, 100).
QPoint TBarcodeSymbol::RotationOrigin(QPoint point, QSize size, double alpha)
{
    const long double s = std::sin(static_cast<long double>(alpha));
    const long double c = std::cos(static_cast<long double>(alpha));
    const long double w = size.width();
    const long double h = size.height();
    // A NaN counts as not negative.
    const bool sNeg = s < 0;
    const bool cNeg = c < 0;
    QPoint offset;
    if (!sNeg && !cNeg)
        offset = QPoint(0, roundInt(w * s));
    else if (!sNeg && cNeg)
        offset = QPoint(-roundInt(w * c), roundInt(w * s - h * c));
    else if (sNeg && !cNeg)
        offset = QPoint(-roundInt(h * s), 0);
    else
        offset = QPoint(-roundInt(w * c) - roundInt(h * s), -roundInt(h * c));
    return point + offset;
}

void TBarcodeSymbol::DrawBarcode(QPainter &canvas)
{
    const QFont font = canvas.font();
    const QPen pen = canvas.pen();
    const QBrush brush = canvas.brush();
    const QString pattern = BuildPattern();
    // The bars go first, because the text cells are filled and must cover them.
    DrawBars(pattern, canvas);
    if (FShowText != bcoNone)
        DrawText(canvas);
    canvas.setFont(font);
    canvas.setPen(pen);
    canvas.setBrush(brush);
}

void TBarcodeSymbol::DrawBars(const QString &pattern, QPainter &canvas)
{
    // The text does not use this angle; only the bars turn.
    const double a = alpha();
    const QPoint origin = RotationOrigin(QPoint(FLeft, FTop), QSize(Width(), FHeight), a);
    int x = 0;
    for (QChar c : pattern) {
        const TBarElement e = DecodeElement(c);
        const QColor color = Colors::ToQColor(e.Kind == blWhite ? FColor : FColorBar);
        canvas.setPen(QPen(color, 1));
        canvas.setBrush(color);
        // Multiplying before dividing keeps the integer result close: a height of 53 gives 21,
        // where dividing first would give 20.
        const int h = e.Kind == blBlackHalf ? FHeight * 2 / 5 : FHeight;
        // The far edge lies at Width - 1 because the outline pen adds a pixel: an element 3 wide
        // at x = 0 runs from 0 to 2, and the next starts at 3. Spaces are painted too, in FColor,
        // so they cover what was behind them.
        const QPoint corners[4] = {
            RotatePoint(QPoint(x, 0), a) + origin,
            RotatePoint(QPoint(x, h), a) + origin,
            RotatePoint(QPoint(x + e.Width - 1, h), a) + origin,
            RotatePoint(QPoint(x + e.Width - 1, 0), a) + origin,
        };
        canvas.drawPolygon(corners, 4);
        x += e.Width;
    }
}

QString TBarcodeSymbol::DisplayText() const
{
    // For EAN the digits that the bars carry, check digit included.
    switch (FTyp) {
    case bcCodeEAN8:
        // The EAN cases repeat the padding and cutting of Encoders::Ean8 and Encoders::Ean13;
        // change them together, or the printed digits will differ from the bars.
        return FCheckSum ? ApplyCheckSum(PadWithZeros(7).right(7)) : PadWithZeros(8);
    case bcCodeEAN13:
        return FCheckSum ? ApplyCheckSum(PadWithZeros(12)) : PadWithZeros(13);
    default:
        return FText;
    }
}

// Restores only the font itself; the pen and brush it changes are put back by DrawBarcode.
void TBarcodeSymbol::DrawText(QPainter &canvas)
{
    const QFont previous = canvas.font();
    canvas.setFont(FShowTextFont.ToQFont());
    canvas.setPen(Colors::ToQColor(FShowTextFont.Color));
    canvas.setBrush(QColor(Qt::white));
    // Must follow setFont, since it measures the font now on the canvas, at the resolution of its
    // device.
    const QFontMetrics metrics(canvas.font(), canvas.device());

    // Text output fills the text's cell with the brush colour.
    auto textOut = [&](int x, int y, const QString &text) {
        const QRect cell(x, y, metrics.horizontalAdvance(text), metrics.height());
        canvas.fillRect(cell, canvas.brush());
        // y is the top of the cell, while drawText expects the baseline, hence the ascent.
        canvas.drawText(QPoint(x, y + metrics.ascent()), text);
    };

    const QString s = DisplayText();
    int x = FLeft;
    if (FShowTextPosition == stpTopRight || FShowTextPosition == stpBottomRight)
        x = Width() + FLeft - metrics.horizontalAdvance(s);
    else if (FShowTextPosition == stpTopCenter || FShowTextPosition == stpBottomCenter)
        x = FLeft + (Width() - metrics.horizontalAdvance(s)) / 2;
    const bool top = FShowTextPosition == stpTopLeft || FShowTextPosition == stpTopRight
        || FShowTextPosition == stpTopCenter;
    // At the bottom the cell ends at FTop + FHeight, so the text lies over the lower part of the
    // bars rather than below them.
    const int y = top ? FTop : FTop + FHeight - metrics.height();

    if (FShowText == bcoCode || FShowText == bcoBoth)
        textOut(x, y, s);
    if (FShowText == bcoTyp || FShowText == bcoBoth) {
        // The font's height as a negative pixel count for a point size: the
        // name stands two and a half font heights above Top.
        const int dpi = canvas.device() ? canvas.device()->logicalDpiY() : 96;
        const int f = -roundInt(static_cast<long double>(FShowTextFont.Size) * dpi / 72.0L);
        // The name starts at FLeft whatever FShowTextPosition says. A 12 point font at 96 dpi
        // gives f = -16, so its cell begins 40 pixels above FTop.
        textOut(FLeft, FTop + roundInt(f * 2.5L), TypeName());
    }
    canvas.setFont(previous);
}

// Width of the box around the rotated symbol. The absolute values keep both terms positive in
// every quadrant, and the added half pushes a fraction upwards: 100 by 50 at 45 degrees is 106.07,
// which becomes 107.
int TBarcodeSymbol::CanvasWidth()
{
    const long double a = alpha();
    return roundInt(std::fabs(std::cos(a)) * Width() + std::fabs(std::sin(a)) * FHeight + 0.5L);
}

int TBarcodeSymbol::CanvasHeight()
{
    const long double a = alpha();
    return roundInt(std::fabs(std::sin(a)) * Width() + std::fabs(std::cos(a)) * FHeight + 0.5L);
}
