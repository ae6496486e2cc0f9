#include "paint/SymbolGrid.h"

#include "core/Units.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr double ModuleQuantumDpi = 300;

}  // namespace

double GridModuleMm(double totalModules, double boxWidthMm)
{
    const double quantum = Units::DotsToMm(1, ModuleQuantumDpi);
    const double fit = std::max(0.0, boxWidthMm) / totalModules;
    const double quanta = std::floor(fit / quantum + 1e-9);
    return quanta >= 1 ? quanta * quantum : fit;
}

bool OnModuleGrid(double dpi)
{
    const double ratio = dpi / ModuleQuantumDpi;
    return ratio >= 1 && std::abs(ratio - std::round(ratio)) < 1e-9;
}

double GridStepDots(double dpi) { return dpi / ModuleQuantumDpi; }

QFont SymbolTextFont()
{
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::Monospace);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

void PaintUnencodable(QPainter &painter, const QRectF &box, double dpi)
{
    const double pen = std::max(1.0, Units::MmToDots(0.1, dpi));
    painter.setPen(QPen(Qt::black, pen));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box.adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2));
}
