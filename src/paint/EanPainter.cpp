#include "paint/EanPainter.h"

#include "barcode/Barcode.h"
#include "barcode/BarcodeErrors.h"
#include "core/Units.h"
#include "paint/LinearPainter.h"
#include "paint/SymbolGrid.h"

#include <QFont>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

namespace {

struct EanLayout {
    // The light margins that scanners need, inside the element's box:
    // EAN-13 11 modules left (where its first digit stands) and 7 right,
    // EAN-8 7 and 7.
    int LeftQuiet;
    int RightQuiet;
    int Modules;
    std::vector<std::pair<int, int>> Guards;  // element index ranges, inclusive
    // Digit groups: first digit index, count, first module of the group
    // (counted from the start guard), and whether its digits are the small
    // ones that stand outside the bars (UPC-E's number system and check
    // digit).
    struct Group {
        int FirstDigit;
        int Count;
        int Module;
        bool Small = false;
    };
    std::vector<Group> Groups;

    int Total() const { return LeftQuiet + Modules + RightQuiet; }
};

// An add-on takes the place of the right margin.
EanLayout layoutFor(bool ean13, const QString &addOn)
{
    EanLayout layout = ean13 ? EanLayout{11, 7, 95, {{0, 2}, {27, 31}, {56, 58}}, {{0, 1, -8}, {1, 6, 3}, {7, 6, 50}}}
                             : EanLayout{7, 7, 67, {{0, 2}, {19, 23}, {40, 42}}, {{0, 4, 3}, {4, 4, 36}}};
    if (ean13 && AddOnModules(addOn) > 0)
        layout.RightQuiet = AddOnModules(addOn);
    return layout;
}

// UPC-E: the light margins of the linear painter's UPC codes, 9 modules
// (the number system digit stands in the left one, the check digit in the
// right one or in the add-on's gap), guards of 3 and 6 elements, the six
// digits under the bars.
EanLayout upcELayout(TSymbology type, const QString &addOn)
{
    const int quiet = QuietModules(type);
    EanLayout layout{quiet, quiet, 51, {{0, 2}, {27, 32}}, {{0, 1, -8, true}, {1, 6, 3}, {7, 1, 52, true}}};
    if (AddOnModules(addOn) > 0)
        layout.RightQuiet = AddOnModules(addOn);
    return layout;
}

bool isGuard(const EanLayout &layout, int element)
{
    return std::any_of(layout.Guards.begin(), layout.Guards.end(),
                       [element](const auto &g) { return element >= g.first && element <= g.second; });
}

// The digits' font at an em size. A font made at a new size starts with
// no glyphs drawn, so the sizes in use are kept: a sheet repeats the same
// code size in every cell, and each repaint draws the same glyphs again.
QRawFont digitFont(double em)
{
    thread_local QRawFont outlines;
    thread_local std::map<double, QRawFont> sized;
    if (!outlines.isValid()) {
        QFont font = SymbolTextFont();
        font.setPixelSize(100);  // the outlines are scaled per size
        outlines = QRawFont::fromFont(font);
    }
    const auto found = sized.find(em);
    if (found != sized.end())
        return found->second;
    if (sized.size() >= 32)
        sized.clear();
    QRawFont raw = outlines;
    raw.setPixelSize(em);
    sized.emplace(em, raw);
    return raw;
}

// The small digits beside the bars, to the size of the others.
constexpr double SmallDigitScale = 0.7;

// The digits under the bars: each group as one run of glyphs, one digit to
// every seven modules, centred in the space below the bars; the small
// digits on the same baseline.
void paintDigits(QPainter &painter, const EanLayout &layout, const QString &digits, double x0, double module,
                 double top, double bottom)
{
    const double height = bottom - top;
    if (height <= 0)
        return;
    const double em = std::min(10 * module, height / 0.8);
    const QRawFont raw = digitFont(em);
    if (!raw.isValid())
        return;
    const double baseline = top + (height + raw.capHeight()) / 2;
    for (const auto &group : layout.Groups) {
        const QRawFont font = group.Small ? digitFont(em * SmallDigitScale) : raw;
        const QList<quint32> glyphs = font.glyphIndexesForString(digits.mid(group.FirstDigit, group.Count));
        if (glyphs.size() != group.Count)
            return;
        const double advance = font.advancesForGlyphIndexes(glyphs.mid(0, 1)).value(0).x();
        QGlyphRun run;
        run.setRawFont(font);
        run.setGlyphIndexes(glyphs);
        QList<QPointF> positions;
        for (int k = 0; k < group.Count; ++k)
            positions << QPointF(x0 + (group.Module + 7 * k) * module + (7 * module - advance) / 2, baseline);
        run.setPositions(positions);
        painter.setPen(Qt::black);
        painter.drawGlyphRun(QPointF(0, 0), run);
    }
}

// The symbol of the layout, its module given, into its box: the bars with
// the guards longer, the digits (none: bars to the bottom) and the add-on.
void paintSymbol(QPainter &painter, const QRectF &box, const EanLayout &layout,
                 const std::vector<TBarElement> &elements, const QString &digits, const QString &addOn, double moduleMm,
                 double barReductionMm, const TCodeDevice &device)
{
    const double module = device.ModuleUnits(moduleMm);
    const double reduction = Units::MmToDots(TMillimetres(barReductionMm), device.Dpi);
    const double x0 = device.Snap(box.left() + (box.width() - layout.Total() * module) / 2) + layout.LeftQuiet * module;
    const double top = device.Snap(box.top());
    const double height = device.Snap(box.bottom()) - top;
    const double digitHeight = digits.isEmpty() ? 0 : device.Snap(std::min(module * 9, height * 0.3));
    const double barBottom = top + height - digitHeight;
    const double guardBottom = barBottom + device.Snap(digitHeight / 2);

    QList<QRectF> bars;
    double x = x0;
    for (int i = 0; i < int(elements.size()); ++i) {
        const TBarElement &e = elements[i];
        const double w = e.Modules * module;
        if (e.Kind != blWhite)
            bars << QRectF(x, top, w, (isGuard(layout, i) ? guardBottom : barBottom) - top);
        x += w;
    }
    FillBars(painter, bars, device, reduction);
    if (!digits.isEmpty())
        paintDigits(painter, layout, digits, x0, module, barBottom, top + height);
    PaintAddOn(painter, addOn, x, top, guardBottom, module, device, reduction);
}

}  // namespace

int EanSymbolModules(bool ean13, const QString &addOn) { return layoutFor(ean13, addOn).Total(); }

double EanModuleMm(bool ean13, double boxWidthMm, const QString &addOn, double askedMm, double gridDpi)
{
    return SymbolModuleMm(EanSymbolModules(ean13, addOn), boxWidthMm, askedMm, gridDpi);
}

namespace {

// An EAN's elements and the digits under them; nothing when it cannot be
// encoded.
struct TEanSymbol {
    std::vector<TBarElement> Elements;
    QString Digits;
};

std::optional<TEanSymbol> encodeEan(const TEanCode &code)
{
    const TSymbology type = code.Ean13 ? TSymbology::Ean13 : TSymbology::Ean8;
    TLabelCode key;
    key.Symbology = type;
    key.Code = code.Code;
    key.CalcCheckDigit = code.CalcCheckDigit;
    return KeptEncoding<std::optional<TEanSymbol>>(key, [&]() -> std::optional<TEanSymbol> {
        try {
            const TLinearPattern encoded = EncodeLinear({type, code.Code, code.CalcCheckDigit});
            return TEanSymbol{PatternElements(encoded.Pattern, WidthClasses(type)), encoded.Text};
        } catch (const EBarcodeError &) {
            return std::nullopt;
        }
    });
}

}  // namespace

void PaintEan(QPainter &painter, const QRectF &box, const TEanCode &code, const TCodeDevice &device)
{
    const auto symbol = encodeEan(code);
    if (!symbol) {
        PaintUnencodable(painter, box, device.Dpi);
        return;
    }
    const QString addOn = code.Ean13 ? code.AddOn : QString();
    paintSymbol(
        painter, box, layoutFor(code.Ean13, addOn), symbol->Elements, symbol->Digits, addOn,
        EanModuleMm(code.Ean13, Units::DotsToMm(box.width(), device.Dpi).Value(), addOn, code.ModuleMm, device.GridDpi),
        code.BarReductionMm, device);
}

void PaintUpcE(QPainter &painter, const QRectF &box, const TLabelCode &code, const TCodeDevice &device)
{
    const TLinearData data = LinearData(code);
    std::vector<TBarElement> elements;
    QString digits;
    try {
        const TLinearPattern encoded = EncodeLinear({data.Type, data.Data, code.CalcCheckDigit});
        elements = PatternElements(encoded.Pattern, WidthClasses(data.Type));
        // The six digits and the check digit, after the number system.
        digits = QLatin1Char(code.Symbology == TSymbology::UpcE1 ? '1' : '0') + encoded.Data;
    } catch (const EBarcodeError &) {
        PaintUnencodable(painter, box, device.Dpi);
        return;
    }
    const double moduleMm = LinearModuleMm(code, Units::DotsToMm(box.width(), device.Dpi).Value(), device.GridDpi);
    if (moduleMm <= 0) {
        PaintUnencodable(painter, box, device.Dpi);
        return;
    }
    paintSymbol(painter, box, upcELayout(data.Type, code.AddOn), elements, code.ShowText ? digits : QString(),
                code.AddOn, moduleMm, code.BarReductionMm, device);
}
