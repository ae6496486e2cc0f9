#include "paint/LinearPainter.h"

#include "barcode/BarcodeErrors.h"
#include "core/Units.h"
#include "paint/SymbolGrid.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>
#include <optional>
#include <vector>

namespace {

// The pattern is measured in tenths of a narrow module, so that a ratio of
// 2.5 stays exact.
constexpr int UnitsPerModule = 10;

struct Bars {
    QString Pattern;
    std::vector<std::pair<double, TBarLineKind>> Elements;  // width in modules
    double Modules = 0;                                     // of the bars alone
    QString Text;
};

std::optional<Bars> encode(const TLinearCode &code)
{
    TBarcodeSymbol symbol;
    symbol.SetTyp(code.Type);
    symbol.SetText(code.Code);
    symbol.SetChecksum(code.CalcCheckDigit);
    symbol.SetModul(UnitsPerModule);
    symbol.SetRatio(TBarcodeSymbol::HasTwoWidths(code.Type) ? code.Ratio : 2.0);
    Bars bars;
    try {
        bars.Pattern = symbol.BuildPattern();
        bars.Text = symbol.DisplayText();
    } catch (const EBarcodeError &) {
        return std::nullopt;
    }
    for (QChar c : bars.Pattern) {
        const TBarElement e = symbol.DecodeElement(c);
        const double modules = double(e.Width) / UnitsPerModule;
        bars.Elements.emplace_back(modules, e.Kind);
        bars.Modules += modules;
    }
    return bars;
}

}  // namespace

int QuietModules(TBarcodeType type)
{
    switch (type) {
    case bcCodeUPC_A:
    case bcCodeUPC_E0:
    case bcCodeUPC_E1:
        return 9;
    case bcCodeUPC_Supp2:
    case bcCodeUPC_Supp5:
        return 5;
    default:
        return 10;
    }
}

double LinearModuleMm(const TLinearCode &code, double boxWidthMm)
{
    const auto bars = encode(code);
    if (!bars || bars->Modules <= 0)
        return 0;
    return GridModuleMm(bars->Modules + 2 * QuietModules(code.Type), boxWidthMm);
}

void PaintLinear(QPainter &painter, const QRectF &box, const TLinearCode &code, double dpi)
{
    const auto bars = encode(code);
    if (!bars || bars->Modules <= 0) {
        PaintUnencodable(painter, box, dpi);
        return;
    }
    const int quiet = QuietModules(code.Type);
    const bool grid = OnModuleGrid(dpi);
    double module = Units::MmToDots(GridModuleMm(bars->Modules + 2 * quiet, Units::DotsToMm(box.width(), dpi)), dpi);
    if (grid)
        module = std::round(module);
    // Each element's edges on whole dots where the device allows it.
    const auto snap = [grid](double v) { return grid ? std::round(v) : v; };
    const double width = bars->Modules * module;
    const double start = snap(box.left() + (box.width() - width) / 2);
    const double top = snap(box.top());
    const double bottom = snap(box.bottom());
    const double textHeight = code.ShowText ? snap(std::min(module * 10, (bottom - top) * 0.3)) : 0;
    const double barBottom = bottom - textHeight;

    painter.setPen(Qt::NoPen);
    double x = 0;
    for (const auto &[modules, kind] : bars->Elements) {
        const double left = start + snap(x * module);
        const double right = start + snap((x + modules) * module);
        if (kind == blBlack)
            painter.fillRect(QRectF(left, top, right - left, barBottom - top), Qt::black);
        else if (kind == blBlackHalf)  // short bars stand on the baseline
            painter.fillRect(QRectF(left, barBottom - (barBottom - top) * 2 / 5, right - left, (barBottom - top) * 2 / 5),
                             Qt::black);
        x += modules;
    }
    if (textHeight <= 0 || bars->Text.isEmpty())
        return;
    QFont font = SymbolTextFont();
    const int deviceDpi = painter.device() ? painter.device()->logicalDpiY() : 96;
    font.setPointSizeF(std::max(0.01, Units::DotsToPoints(textHeight / 0.8, deviceDpi)));
    // As wide as the bars at most.
    const double natural = QFontMetricsF(font, painter.device()).horizontalAdvance(bars->Text);
    if (natural > width)
        font.setPointSizeF(font.pointSizeF() * width / natural);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(start, barBottom, width, textHeight), Qt::AlignHCenter | Qt::AlignBottom, bars->Text);
}
