#include "report/EanSymbolPainter.h"

#include "barcode/Barcode.h"
#include "barcode/BarcodeErrors.h"
#include "core/Units.h"
#include "report/ReportElements.h"

#include <QFont>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct EanLayout {
    // The light margins that scanners need, inside the element's box:
    // EAN-13 11 modules left (where its first digit stands) and 7 right,
    // EAN-8 7 and 7.
    int LeftQuiet;
    int RightQuiet;
    std::vector<std::pair<int, int>> Guards;  // element index ranges, inclusive
    // Digit groups: first digit index, count, first module of the group
    // (counted from the start guard).
    struct Group {
        int FirstDigit;
        int Count;
        int Module;
    };
    std::vector<Group> Groups;
};

EanLayout layoutFor(bool ean13)
{
    if (ean13)
        return {11, 7, {{0, 2}, {27, 31}, {56, 58}}, {{0, 1, -8}, {1, 6, 3}, {7, 6, 50}}};
    return {7, 7, {{0, 2}, {19, 23}, {40, 42}}, {{0, 4, 3}, {4, 4, 36}}};
}

bool isGuard(const EanLayout &layout, int element)
{
    return std::any_of(layout.Guards.begin(), layout.Guards.end(),
                       [element](const auto &g) { return element >= g.first && element <= g.second; });
}

void paintUnencodable(QPainter &painter, const QRectF &box, double dpi)
{
    painter.setPen(QPen(Qt::black, std::max(1.0, Units::MmToDots(0.1, dpi))));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box);
}

}  // namespace

void PaintEanSymbol(QPainter &painter, const QRectF &box, const TReportBarCode &element, double dpi)
{
    const bool ean13 = element.BarCodeType != bcEAN_8;
    TBarcodeSymbol symbol;
    symbol.SetTyp(ean13 ? bcCodeEAN13 : bcCodeEAN8);
    symbol.SetText(element.Data);
    symbol.SetChecksum(element.CalcCheckDigit);
    QString pattern;
    QString digits;
    try {
        pattern = symbol.BuildPattern();
        digits = symbol.DisplayText();
    } catch (const EBarcodeError &) {
        paintUnencodable(painter, box, dpi);
        return;
    }

    const EanLayout layout = layoutFor(ean13);
    const int modules = ean13 ? 95 : 67;
    const int total = layout.LeftQuiet + modules + layout.RightQuiet;
    // Whole device units per module where the box allows it, so that every
    // bar edge lands on the device grid; a preview too coarse for that
    // scales the modules instead.
    const double fit = box.width() / total;
    const double module = fit >= 1 ? std::floor(fit) : fit;
    const double x0 = std::round(box.left() + (box.width() - total * module) / 2) + layout.LeftQuiet * module;
    const double top = std::round(box.top());
    const double height = std::round(box.bottom()) - top;
    const double digitHeight = std::round(std::min(module * 9, height * 0.3));
    const double barBottom = top + height - digitHeight;
    const double guardBottom = barBottom + std::round(digitHeight / 2);

    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    double x = x0;
    for (int i = 0; i < pattern.size(); ++i) {
        const TBarElement e = symbol.DecodeElement(pattern[i]);
        const double w = e.Width * module;
        if (e.Kind != blWhite)
            painter.fillRect(QRectF(x, top, w, (isGuard(layout, i) ? guardBottom : barBottom) - top), Qt::black);
        x += w;
    }

    if (digitHeight <= 0)
        return;
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    const int deviceDpi = painter.device() ? painter.device()->logicalDpiY() : 96;
    font.setPointSizeF(std::max(0.1, digitHeight * 0.8 * 72.0 / deviceDpi));
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (const auto &group : layout.Groups) {
        for (int k = 0; k < group.Count; ++k) {
            const QRectF slot(x0 + (group.Module + 7 * k) * module, barBottom, 7 * module, top + height - barBottom);
            painter.drawText(slot, Qt::AlignHCenter | Qt::AlignBottom, digits.mid(group.FirstDigit + k, 1));
        }
    }
}
