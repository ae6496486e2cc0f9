#include "paint/SymbolGrid.h"

#include "barcode/Barcode.h"
#include "barcode/BarcodeErrors.h"
#include "core/Units.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <cmath>

using namespace Units::Literals;

namespace {

// One dot of the grid, in millimetres.
double dotMm(double gridDpi) { return Units::DotsToMm(1, gridDpi).Value(); }

}  // namespace

double GridModuleMm(double totalModules, double boxWidthMm, double gridDpi)
{
    const double dot = dotMm(gridDpi);
    const double fit = std::max(0.0, boxWidthMm) / totalModules;
    const double dots = std::floor(fit / dot + 1e-9);
    return dots >= 1 ? dots * dot : fit;
}

double AskedModuleMm(double askedMm, double gridDpi)
{
    const double dot = dotMm(gridDpi);
    return askedMm > 0 ? std::max(1.0, std::round(askedMm / dot)) * dot : 0;
}

double SymbolModuleMm(double totalModules, double boxWidthMm, double askedMm, double gridDpi)
{
    const double asked = AskedModuleMm(askedMm, gridDpi);
    if (asked > 0 && asked * totalModules <= boxWidthMm + 1e-9)
        return asked;
    return GridModuleMm(totalModules, boxWidthMm, gridDpi);
}

double MinModuleMm(double gridDpi) { return 2 * dotMm(gridDpi); }

TCodeDevice TCodeDevice::Of(double dpi, double deviceDpi, double gridDpi)
{
    const double ratio = deviceDpi / gridDpi;
    const bool whole = ratio >= 1 - 1e-9 && std::abs(ratio - std::round(ratio)) < 1e-9;
    return TCodeDevice{dpi, gridDpi, whole ? std::round(ratio) : 0};
}

double TCodeDevice::Snap(double units) const { return Step > 0 ? std::round(units / Step) * Step : units; }

double TCodeDevice::ModuleUnits(double moduleMm) const
{
    const double units = Units::MmToDots(TMillimetres(moduleMm), Dpi);
    if (Step <= 0)
        return units;
    // A module of whole dots keeps them whatever correction of scale the
    // painter's units carry.
    const double dots = moduleMm / dotMm(GridDpi);
    if (dots >= 1 - 1e-6)
        return std::round(dots) * Step;
    return units >= 1 - 1e-6 ? std::floor(units + 1e-6) : units;
}

QFont SymbolTextFont()
{
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::Monospace);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

void PaintUnencodable(QPainter &painter, const QRectF &box, double dpi)
{
    const double pen = std::max(1.0, Units::MmToDots(0.1_mm, dpi));
    // Pen and brush stay set on the painter after the return; PaintRefusedCode draws its cross
    // with this pen.
    painter.setPen(QPen(Qt::black, pen));
    painter.setBrush(Qt::NoBrush);
    // A stroke lies half on either side of its outline, so half a pen of inset keeps it inside the
    // box.
    painter.drawRect(box.adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2));
}

void PaintRefusedCode(QPainter &painter, const QRectF &box, const QString &reason, double dpi)
{
    PaintUnencodable(painter, box, dpi);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawLine(box.topLeft(), box.bottomRight());
    painter.drawLine(box.topRight(), box.bottomLeft());
    // The reason as large as fits, up to 2.5 mm; in a box too small for
    // even small letters, the cross alone.
    const QRectF room = box.adjusted(box.width() / 10, box.height() / 10, -box.width() / 10, -box.height() / 10);
    const int flags = Qt::AlignCenter | Qt::TextWordWrap;
    QFont font = painter.font();
    QRectF used;
    // A box 100 dots high at 300 dpi starts at 20 pixels, a fifth of its height, as 2.5 mm would
    // be about 30. Under 27.5 dots of height the loop does not run.
    for (int pixels = int(std::lround(std::min(Units::MmToDots(2.5_mm, dpi), box.height() / 5))); pixels >= 6;
         --pixels) {
        font.setPixelSize(pixels);
        painter.setFont(font);
        used = painter.boundingRect(room, flags, reason);
        if (room.contains(used))
            break;
        // Forgets the size that did not fit, so that after the last one the test below finds
        // nothing to draw.
        used = QRectF();
    }
    if (!used.isEmpty()) {
        // Clears the cross from behind the letters.
        painter.fillRect(used, Qt::white);
        painter.setPen(Qt::darkRed);
        painter.drawText(room, flags, reason);
    }
    painter.restore();
}

void PaintWrongMark(QPainter &painter, const QRectF &box, const QString &reason, double dpi)
{
    PaintRefusedCode(painter, box, reason, dpi);
    painter.save();
    // Just inside the crossed box's black outline.
    const double outline = std::max(1.0, Units::MmToDots(0.1_mm, dpi));
    const double pen = std::max(2.0, Units::MmToDots(0.4_mm, dpi));
    const double in = outline + pen / 2;
    painter.setPen(QPen(Qt::red, pen));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box.adjusted(in, in, -in, -in));
    painter.restore();
}

namespace {

constexpr int AddOnGapModules = 9;
constexpr int AddOnQuietModules = 5;

}  // namespace

int AddOnModules(const QString &addOn)
{
    if (addOn.size() != 2 && addOn.size() != 5)
        return 0;
    // 34 modules for two digits, 61 for five.
    return AddOnGapModules + (addOn.size() == 2 ? 20 : 47) + AddOnQuietModules;
}

void PaintAddOn(QPainter &painter, const QString &addOn, double x, double top, double barBottom, double module,
                const TCodeDevice &device, double reduction)
{
    if (AddOnModules(addOn) == 0)
        return;
    const TSymbology type = addOn.size() == 2 ? TSymbology::UpcSupp2 : TSymbology::UpcSupp5;
    std::vector<TBarElement> elements;
    try {
        elements = PatternElements(EncodeLinear({type, addOn}).Pattern, WidthClasses(type));
    } catch (const EBarcodeError &) {
        return;
    }
    const double digitHeight = device.Snap(std::min(module * 9, (barBottom - top) * 0.3));
    const double start = x + AddOnGapModules * module;
    QList<QRectF> bars;
    double at = 0;
    for (const TBarElement &e : elements) {
        if (e.Kind != blWhite)
            bars << QRectF(start + at * module, top + digitHeight, e.Modules * module, barBottom - top - digitHeight);
        at += e.Modules;
    }
    FillBars(painter, bars, device, reduction);
    // The digits' ink nine tenths of the band's height, standing on its
    // bottom, so that none of it reaches above the box.
    QFont font = SymbolTextFont();
    const int deviceDpi = painter.device() ? painter.device()->logicalDpiY() : 96;
    font.setPointSizeF(std::max(0.01, Units::DotsToPoints(digitHeight, deviceDpi)));
    const QRectF ink = QFontMetricsF(font, painter.device()).tightBoundingRect(addOn);
    if (ink.height() > 0)
        font.setPointSizeF(font.pointSizeF() * digitHeight * 0.9 / ink.height());
    const double width = QFontMetricsF(font, painter.device()).horizontalAdvance(addOn);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(start + (at * module - width) / 2, top + digitHeight), addOn);
}

void FillBars(QPainter &painter, const QList<QRectF> &bars, const TCodeDevice &device, double reduction)
{
    // On a device's dots each edge moves in by a hair of a dot, so that
    // every way of turning shapes into dots (taking a dot by its centre, or
    // by any part of it that a shape touches) gives each bar its whole dots.
    // A reduction on the dots is whole dots, half from each edge and an odd
    // one from the right; elsewhere half each side.
    const double hair = device.OnGrid() ? device.Step / 20 : 0;
    QList<QRectF> drawn;
    drawn.reserve(bars.size());
    for (const QRectF &bar : bars) {
        double cut = reduction > 0 ? std::max(0.0, std::min(reduction, bar.width() - 1)) : 0;
        double left = cut / 2;
        if (device.OnGrid()) {
            cut = std::floor(cut / device.Step + 1e-6) * device.Step;
            left = std::floor(cut / device.Step / 2) * device.Step;
        }
        drawn << bar.adjusted(left + hair, hair, -(cut - left) - hair, -hair);
    }
    if (painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster) {
        for (const QRectF &bar : drawn)
            painter.fillRect(bar, Qt::black);
        return;
    }
    // The pen and brush are set only where they change: each change is
    // written into a PDF's page.
    painter.setPen(Qt::NoPen);
    if (const QBrush black(Qt::black); painter.brush() != black)
        painter.setBrush(black);
    painter.drawRects(drawn.constData(), int(drawn.size()));
}
