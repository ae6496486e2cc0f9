/*
 * Turns a linear code into a row of light and dark elements counted in modules, and from that row
 * either measures the symbol or paints it. Measuring and painting both start from encode, and both
 * take the module from moduleMm, so a size asked for beforehand agrees with what is painted for
 * the same box and grid. PaintLinear converts that module to device units, lays out the bars on
 * the device's dots and then adds bearer bars, add-on and text. PostNet is painted apart from
 * this, at fixed sizes. A code that cannot be encoded gives a size of zero or an invalid one, and
 * PaintLinear hands its box to PaintUnencodable.
 */
#include "paint/LinearPainter.h"

#include "barcode/BarcodeErrors.h"
#include "core/Units.h"
#include "paint/SymbolGrid.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

struct Bars {
    std::vector<TBarElement> Elements;
    double Modules = 0;  // of the bars alone
    QString Text;
    QString AddOn;
    int Quiet = 0;  // light margin each side, in narrow modules

    // Modules from the symbol's left edge to its right one, light margins
    // included.
    double Total() const
    {
        // An add-on's modules take the place of the right margin: 95 modules of bars with a margin
        // of 10 make 115 without an add-on, and 105 plus the add-on's own with one.
        const int addOn = AddOnModules(AddOn);
        return Quiet + Modules + (addOn > 0 ? addOn : Quiet);
    }
};

std::optional<Bars> encodeBars(const TLabelCode &code)
{
    const TLinearData data = LinearData(code);
    if (data.Data.isEmpty())
        return std::nullopt;  // nothing to encode (GS1 data that does not parse)
    Bars bars;
    try {
        // The check digit is asked for only where the symbology offers the choice, so a flag set
        // on another symbology has no effect. The ratio below is treated likewise, with 2.0 where
        // there is none to choose.
        const TLinearPattern encoded =
            EncodeLinear({data.Type, data.Data, code.CalcCheckDigit && SymbologyInfo(code.Symbology).CheckDigitOption});
        bars.Text = data.Text.isEmpty() ? encoded.Text : data.Text;
        bars.Elements =
            PatternElements(encoded.Pattern, WidthClasses(data.Type, HasRatio(code.Symbology) ? code.Ratio : 2.0));
    } catch (const EBarcodeError &) {
        // Data that the symbology refuses ends as no bars; other exceptions pass through to the
        // caller.
        return std::nullopt;
    }
    // An add-on text set on a symbology that takes none is dropped here, so that it neither widens
    // the symbol nor gets painted.
    if (SymbologyInfo(code.Symbology).AddOnOption)
        bars.AddOn = code.AddOn;
    bars.Quiet = QuietModules(data.Type);
    for (const TBarElement &e : bars.Elements)
        bars.Modules += e.Modules;
    return bars;
}

std::optional<Bars> encode(const TLabelCode &code)
{
    return KeptEncoding<std::optional<Bars>>(code, [&code] { return encodeBars(code); });
}

}  // namespace

int QuietModules(TSymbology type)
{
    switch (type) {
    case TSymbology::UpcA:
    case TSymbology::UpcE:
    case TSymbology::UpcE1:
        return 9;
    case TSymbology::UpcSupp2:
    case TSymbology::UpcSupp5:
        return 5;
    default:
        return 10;
    }
}

namespace {

// The module of the bars in a box of that width: ITF-14's no larger than
// GS1 allows.
double moduleMm(const Bars &bars, const TLabelCode &code, double boxWidthMm, double gridDpi)
{
    const double width =
        code.Symbology == TSymbology::Itf14 ? std::min(boxWidthMm, bars.Total() * Itf14MaxModuleMm) : boxWidthMm;
    return SymbolModuleMm(bars.Total(), width, code.ModuleMm, gridDpi);
}

}  // namespace

double LinearSymbolModules(const TLabelCode &code)
{
    const auto bars = encode(code);
    return bars && bars->Modules > 0 ? bars->Total() : 0;
}

double LinearModuleMm(const TLabelCode &code, double boxWidthMm, double gridDpi)
{
    const auto bars = encode(code);
    if (!bars || bars->Modules <= 0)
        return 0;
    return moduleMm(*bars, code, boxWidthMm, gridDpi);
}

// The size comes from the number of bars, not from their modules: n bars span n - 1 pitches and
// one bar width. At 22 bars to the inch, each 0.020" wide, 32 bars take 31 / 22 + 0.020, about
// 1.43 inches. A code that does not encode gives an invalid QSizeF, one without dark bars gives 0
// by 0.
QSizeF PostNetSizeMm(const TLabelCode &code)
{
    const auto bars = encode(code);
    if (!bars)
        return {};
    int count = 0;
    for (const auto &element : bars->Elements)
        count += element.Kind != blWhite;
    return {count > 0 ? (count - 1) * PostNetPitchMm + PostNetBarMm : 0, count > 0 ? PostNetTallMm : 0};
}

namespace {

// PostNet as the postal service prints it, whatever the box: bars 0.020"
// wide, 22 to the inch, full bars 0.125" and half bars 0.050" tall,
// standing on one baseline, centred in the box.
void paintPostNet(QPainter &painter, const QRectF &box, const Bars &bars, double dpi)
{
    const auto dots = [dpi](double mm) { return Units::MmToDots(TMillimetres(mm), dpi); };
    int count = 0;
    for (const auto &element : bars.Elements)
        count += element.Kind != blWhite;
    const double width = dots((count - 1) * PostNetPitchMm + PostNetBarMm);
    const double left = box.left() + (box.width() - width) / 2;
    // Half a full bar below the box's middle: in a box 100 high, bars 30 tall stand on 65 and
    // reach up to 35.
    const double baseline = box.top() + (box.height() + dots(PostNetTallMm)) / 2;
    QList<QRectF> black;
    int k = 0;
    // White elements are skipped and their widths unused: the pitch times the bar's number k
    // places each bar.
    for (const auto &[modules, kind] : bars.Elements) {
        if (kind == blWhite)
            continue;
        const double height = dots(kind == blBlack ? PostNetTallMm : PostNetShortMm);
        black << QRectF(left + dots(k++ * PostNetPitchMm), baseline - height, dots(PostNetBarMm), height);
    }
    FillBars(painter, black, TCodeDevice{dpi});  // its own sizes, not the grid's
}

}  // namespace

void PaintLinear(QPainter &painter, const QRectF &box, const TLabelCode &code, const TCodeDevice &device)
{
    const auto bars = encode(code);
    if (!bars || bars->Modules <= 0) {
        PaintUnencodable(painter, box, device.Dpi);
        return;
    }
    if (code.Symbology == TSymbology::PostNet) {
        paintPostNet(painter, box, *bars, device.Dpi);
        return;
    }
    const int quiet = bars->Quiet;
    const double total = bars->Total();
    // The module is chosen in millimetres, from the box's width at the device's resolution, and
    // only then turned into painter units.
    const double module =
        device.ModuleUnits(moduleMm(*bars, code, Units::DotsToMm(box.width(), device.Dpi).Value(), device.GridDpi));
    const double reduction = Units::MmToDots(TMillimetres(code.BarReductionMm), device.Dpi);
    // Each element's edges on the device's dots where it has them.
    const auto snap = [&device](double v) { return device.Snap(v); };
    const double width = bars->Modules * module;
    const double symbolLeft = snap(box.left() + (box.width() - total * module) / 2);
    const double start = symbolLeft + quiet * module;
    const double top = snap(box.top());
    const double bottom = snap(box.bottom());
    // Ten modules high, but at most 30% of the box: with a module of 4 dots, 40 in a box 200 high
    // and 30 in one 100 high.
    const double textHeight = code.ShowText ? snap(std::min(module * 10, (bottom - top) * 0.3)) : 0;
    const double bearer = code.Symbology == TSymbology::Itf14 ? snap(Itf14BearerModules * module) : 0;
    // From the top down lie the upper bearer, the bars, the lower bearer and the text band;
    // without bearer or text the bars fill the box's height.
    const double barTop = top + bearer;
    const double barBottom = bottom - textHeight - bearer;

    QList<QRectF> black;
    double x = 0;
    for (const auto &[modules, kind] : bars->Elements) {
        // Edges are snapped, not widths, so neighbours share an edge and rounding does not add up
        // along the symbol. With a module of 2.4 snapped to whole dots, the edges fall at 2, 5 and
        // 7 rather than drifting to 2, 4 and 6.
        const double left = start + snap(x * module);
        const double right = start + snap((x + modules) * module);
        if (kind == blBlack)
            black << QRectF(left, barTop, right - left, barBottom - barTop);
        else if (kind == blBlackHalf)  // short bars stand on the baseline
            black << QRectF(left, barBottom - (barBottom - barTop) * 2 / 5, right - left, (barBottom - barTop) * 2 / 5);
        x += modules;
    }
    // The bar reduction goes to the bars and the add-on; the bearer bars are filled without it.
    FillBars(painter, black, device, reduction);
    if (bearer > 0)
        FillBars(
            painter,
            {QRectF(symbolLeft, top, total * module, bearer), QRectF(symbolLeft, barBottom, total * module, bearer)},
            device);
    // After the loop x is the sum of all elements, so the add-on is placed from the right edge of
    // the last one.
    PaintAddOn(painter, bars->AddOn, start + snap(x * module), barTop, barBottom, module, device, reduction);
    if (textHeight <= 0 || bars->Text.isEmpty())
        return;
    QFont font = SymbolTextFont();
    // Qt resolves a point size against the paint device's logical resolution, which may differ
    // from device.Dpi, so the band's height is converted with that one.
    const int deviceDpi = painter.device() ? painter.device()->logicalDpiY() : 96;
    // An em as tall as the band: capitals and the descent fit under the bars.
    font.setPointSizeF(std::max(0.01, Units::DotsToPoints(textHeight, deviceDpi)));
    // As wide as the bars at most.
    const double natural = QFontMetricsF(font, painter.device()).horizontalAdvance(bars->Text);
    // The size shrinks in proportion: text 200 wide over bars 150 wide is set at three quarters.
    if (natural > width)
        font.setPointSizeF(font.pointSizeF() * width / natural);
    // The painter keeps this font and pen after the call.
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(start, bottom - textHeight, width, textHeight), Qt::AlignHCenter | Qt::AlignBottom,
                     bars->Text);
}
