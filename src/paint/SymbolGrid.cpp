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

bool OnModuleGrid(double dpi, double gridDpi)
{
    const double ratio = dpi / gridDpi;
    return ratio >= 1 - 1e-9 && std::abs(ratio - std::round(ratio)) < 1e-9;
}

double GridStepDots(double dpi, double gridDpi) { return dpi / gridDpi; }

double MinModuleMm(double gridDpi) { return dotMm(gridDpi); }

double ModuleDots(double moduleMm, double dpi, double gridDpi)
{
    const double dots = Units::MmToDots(TMillimetres(moduleMm), dpi);
    if (!OnModuleGrid(dpi, gridDpi))
        return dots;
    const double step = GridStepDots(dpi, gridDpi);
    const double steps = std::floor(dots / step + 1e-6);
    if (steps >= 1)
        return steps * step;
    return dots >= 1 - 1e-6 ? std::floor(dots + 1e-6) : dots;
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
    painter.setPen(QPen(Qt::black, pen));
    painter.setBrush(Qt::NoBrush);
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
    for (int pixels = int(std::lround(std::min(Units::MmToDots(2.5_mm, dpi), box.height() / 5))); pixels >= 6;
         --pixels) {
        font.setPixelSize(pixels);
        painter.setFont(font);
        used = painter.boundingRect(room, flags, reason);
        if (room.contains(used))
            break;
        used = QRectF();
    }
    if (!used.isEmpty()) {
        painter.fillRect(used, Qt::white);
        painter.setPen(Qt::darkRed);
        painter.drawText(room, flags, reason);
    }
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
    return AddOnGapModules + (addOn.size() == 2 ? 20 : 47) + AddOnQuietModules;
}

void PaintAddOn(QPainter &painter, const QString &addOn, double x, double top, double barBottom, double module,
                bool grid, double reduction)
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
    const auto snap = [grid](double v) { return grid ? std::round(v) : v; };
    const double digitHeight = snap(std::min(module * 9, (barBottom - top) * 0.3));
    const double start = x + AddOnGapModules * module;
    QList<QRectF> bars;
    double at = 0;
    for (const TBarElement &e : elements) {
        if (e.Kind != blWhite)
            bars << QRectF(start + at * module, top + digitHeight, e.Modules * module, barBottom - top - digitHeight);
        at += e.Modules;
    }
    FillBars(painter, bars, reduction);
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

void FillBars(QPainter &painter, const QList<QRectF> &bars, double reduction)
{
    QList<QRectF> reduced;
    if (reduction > 0) {
        reduced.reserve(bars.size());
        for (const QRectF &bar : bars) {
            const double cut = std::min(reduction, bar.width() - 1) / 2;
            reduced << (cut > 0 ? bar.adjusted(cut, 0, -cut, 0) : bar);
        }
    }
    const QList<QRectF> &drawn = reduction > 0 ? reduced : bars;
    if (painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster) {
        for (const QRectF &bar : drawn)
            painter.fillRect(bar, Qt::black);
        return;
    }
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawRects(drawn.constData(), int(drawn.size()));
    painter.restore();
}
