/*
 * Sends a label's code to the painter of its kind and answers questions about its size: module
 * width, the area it may mark, and why it would not fit. Painting and measuring must agree, so
 * both take the module from the same fitting functions, on the grid that CodeGridDpi picks.
 * moduleOnGrid is the measuring core: it needs an explicit grid, which lets CodeGridDpi try two
 * grids before one is settled. Sizes are millimetres while a module is chosen and device units
 * once drawing starts.
 */
#include "paint/CodePainter.h"

#include "barcode/MatrixCode.h"
#include "core/NumberFormat.h"
#include "core/Rounding.h"
#include "core/Units.h"
#include "paint/EanPainter.h"
#include "paint/LinearPainter.h"
#include "paint/SymbolGrid.h"

#include <QCoreApplication>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

bool isEan(TSymbology symbology) { return symbology == TSymbology::Ean8 || symbology == TSymbology::Ean13; }

// Sizing and painting both come through here, so the module measured and the symbol drawn belong
// to the same encoding. An empty result means the code cannot be encoded: moduleOnGrid turns it
// into 0, PaintCode into the thin box.
std::optional<TMatrixSymbol> encodeMatrix(const TLabelCode &code)
{
    return KeptEncoding<std::optional<TMatrixSymbol>>(code, [&code] { return EncodeMatrix(code); });
}

TEanCode eanCode(const TLabelCode &code)
{
    // Filled by position, so the order must follow the fields of TEanCode; the two widths at the
    // end are both doubles and would swap without an error.
    return TEanCode{code.Symbology == TSymbology::Ean13,
                    code.Code,
                    code.CalcCheckDigit,
                    code.AddOn,
                    code.ModuleMm,
                    code.BarReductionMm};
}

// The smaller of the two fits wins, since modules are square and the light margin must fit on all
// four sides. With 21 columns and QuietModules of 4, the width has to hold 21 + 8 = 29 modules.
double matrixModuleMm(const TMatrixSymbol &symbol, const QSizeF &boxMm, double askedMm, double gridDpi)
{
    const double quiet = 2.0 * symbol.QuietModules;
    return std::min(SymbolModuleMm(symbol.Columns + quiet, boxMm.width(), askedMm, gridDpi),
                    SymbolModuleMm(symbol.Height() + quiet, boxMm.height(), askedMm, gridDpi));
}

// The dark modules row by row, each run of them as one rectangle.
void paintMatrix(QPainter &painter, const QRectF &box, const TMatrixSymbol &symbol, const TLabelCode &code,
                 const TCodeDevice &device)
{
    const QSizeF boxMm(Units::DotsToMm(box.width(), device.Dpi).Value(),
                       Units::DotsToMm(box.height(), device.Dpi).Value());
    const double module = device.ModuleUnits(matrixModuleMm(symbol, boxMm, code.ModuleMm, device.GridDpi));
    // Centres the dark area alone; the light margins are what remains around it, because the
    // module was chosen with them counted in.
    const double left = device.Snap(box.left() + (box.width() - symbol.Columns * module) / 2);
    double y = device.Snap(box.top() + (box.height() - symbol.Height() * module) / 2);
    QList<QRectF> runs;
    for (std::size_t r = 0; r < symbol.Rows.size(); ++r) {
        const std::vector<bool> &row = symbol.Rows[r];
        const double height = symbol.RowHeights[r] * module;
        for (int c = 0; c < symbol.Columns;) {
            if (!row[std::size_t(c)]) {
                ++c;
                continue;
            }
            // Neighbouring dark modules become one rectangle, so no seam can show between them. A
            // row of dark, dark, light, dark gives one rectangle two modules wide at column 0 and
            // one of a single module at column 3.
            int end = c;
            while (end < symbol.Columns && row[std::size_t(end)])
                ++end;
            runs << QRectF(left + c * module, y, (end - c) * module, height);
            c = end;
        }
        // Rows may differ in height, so the position is summed up rather than computed from the
        // row's index; a row without dark modules still takes its space.
        y += height;
    }
    FillBars(painter, runs, device, Units::MmToDots(TMillimetres(code.BarReductionMm), device.Dpi));
}

// UPC-E falls to the linear branch, which is also where PaintUpcE takes its module from. The
// add-on counts for EAN-13 alone, as in PaintEan. Only the 2D branch has to encode the code here
// to learn its size.
double moduleOnGrid(const TLabelCode &code, const QSizeF &boxMm, double gridDpi)
{
    if (isEan(code.Symbology))
        return EanModuleMm(code.Symbology == TSymbology::Ean13, boxMm.width(),
                           code.Symbology == TSymbology::Ean13 ? code.AddOn : QString(), code.ModuleMm, gridDpi);
    if (!IsTwoDimensional(code.Symbology))
        return LinearModuleMm(code, boxMm.width(), gridDpi);
    const auto symbol = encodeMatrix(code);
    return symbol ? matrixModuleMm(*symbol, boxMm, code.ModuleMm, gridDpi) : 0;
}

// GS1's range of the module of ITF-14 on cartons. The painter keeps a
// module chosen by the box within it; a module asked for must lie in it.
QString itf14ModuleProblem(const TLabelCode &code, double module, double gridDpi)
{
    if (code.Symbology != TSymbology::Itf14)
        return QString();
    const double asked = AskedModuleMm(code.ModuleMm, gridDpi);
    // The lower limit is tested on the module that results, the upper one on the module asked for.
    // The 1e-9 keeps floating-point error from rejecting a module that lies exactly on a limit.
    if (module >= Itf14MinModuleMm - 1e-9 && asked <= Itf14MaxModuleMm + 1e-9)
        return QString();
    return QCoreApplication::translate("CodePainter",
                                       "Modul je %1 mm, a ITF-14 traži modul od %2 do %3 mm. Proširite barkod ili "
                                       "promijenite modul.")
        .arg(Numbers::FormatGeneral(Rounding::RoundTo(asked > 0 ? asked : module, 3)),
             Numbers::FormatGeneral(Itf14MinModuleMm), Numbers::FormatGeneral(Itf14MaxModuleMm));
}

// The narrowest module that the symbology's scanners are specified for, 0
// for those that read any module a printer makes.
double scannerMinimumMm(TSymbology symbology)
{
    if (symbology == TSymbology::Itf14)
        return Itf14MinModuleMm;
    return IsRetail(symbology) ? MinRetailModuleMm : 0;
}

}  // namespace

double CodeGridDpi(const TLabelCode &code, const QSizeF &boxMm, TDotGrid grid)
{
    if (grid.IsDevice())
        return grid.Dpi;
    // A module asked for is taken on the common grid, and so is one that
    // scanners accept there or that no grid would make acceptable.
    const double minimum = scannerMinimumMm(code.Symbology);
    // Example: an EAN-13 without add-on has 113 modules, so a 36 mm box allows 0.319 mm for each.
    // At 300 dpi that leaves 3 whole dots, 0.254 mm, below the 0.264 mm minimum; at 600 dpi it
    // leaves 7 dots, 0.296 mm, so the finer grid is taken.
    if (minimum <= 0 || code.ModuleMm > 0 || moduleOnGrid(code, boxMm, AnyPrinterDpi) >= minimum - 1e-9)
        return AnyPrinterDpi;
    return moduleOnGrid(code, boxMm, FineAnyPrinterDpi) >= minimum - 1e-9 ? FineAnyPrinterDpi : AnyPrinterDpi;
}

TCodeDevice CodeDevice(const TLabelCode &code, const QSizeF &boxMm, TDotGrid grid, double dpi, double deviceDpi)
{
    // The box must be the one later painted into: another size may lead to another grid, and so to
    // another module than CodeModuleMm reports.
    return TCodeDevice::Of(dpi, deviceDpi, CodeGridDpi(code, boxMm, grid));
}

void PaintCode(QPainter &painter, const QRectF &box, const TLabelCode &code, const TCodeDevice &device)
{
    // The order matters: EAN and UPC-E are not two-dimensional either, so after the linear test
    // they would lose their longer guard bars and digit groups.
    if (isEan(code.Symbology)) {
        PaintEan(painter, box, eanCode(code), device);
    } else if (code.Symbology == TSymbology::UpcE || code.Symbology == TSymbology::UpcE1) {
        PaintUpcE(painter, box, code, device);
    } else if (!IsTwoDimensional(code.Symbology)) {
        PaintLinear(painter, box, code, device);
    } else if (const auto symbol = encodeMatrix(code)) {
        paintMatrix(painter, box, *symbol, code, device);
    } else {
        PaintUnencodable(painter, box, device.Dpi);
    }
}

QRectF CodeReach(const TLabelCode &code, const QRectF &box, const TCodeDevice &device)
{
    // One dot of the grid in painter units: with 1200 units per inch and a 300 dpi grid, off the
    // device's dots, it is 4 units.
    const double dot = device.OnGrid() ? device.Step : device.Dpi / device.GridDpi;
    const QRectF around = box.adjusted(-dot, -dot, dot, dot);
    // PostNet has a fixed size and may be larger than its box, so the area is the union of both,
    // around the same centre.
    if (code.Symbology == TSymbology::PostNet) {
        const QSizeF mm = PostNetSizeMm(code);
        const QSizeF own(Units::MmToDots(TMillimetres(mm.width()), device.Dpi),
                         Units::MmToDots(TMillimetres(mm.height()), device.Dpi));
        return around.united(QRectF(box.center() - QPointF(own.width() / 2, own.height() / 2), own));
    }
    if (IsTwoDimensional(code.Symbology))
        return around;
    const double boxMm = Units::DotsToMm(box.width(), device.Dpi).Value();
    const bool ean = isEan(code.Symbology);
    const QString addOn = code.Symbology == TSymbology::Ean13 ? code.AddOn : QString();
    const double modules =
        ean ? EanSymbolModules(code.Symbology == TSymbology::Ean13, addOn) : LinearSymbolModules(code);
    // Must stay the same calculation as in the painters, down to the dropped EAN-8 add-on, or the
    // area would no longer match the bars.
    const double moduleMm = ean
        ? EanModuleMm(code.Symbology == TSymbology::Ean13, boxMm, addOn, code.ModuleMm, device.GridDpi)
        : LinearModuleMm(code, boxMm, device.GridDpi);
    if (modules <= 0 || moduleMm <= 0)
        return around;  // the thin box of a code that cannot be encoded
    // As the painters place the symbol: centred, its edges on the dots.
    const double width = modules * device.ModuleUnits(moduleMm);
    const double left = device.Snap(box.left() + (box.width() - width) / 2);
    const double top = device.Snap(box.top());
    // The height is the difference of two snapped edges, as paintSymbol takes it; snapping the
    // height itself could put the bottom on another dot.
    return QRectF(left, top, width, device.Snap(box.bottom()) - top);
}

double CodeModuleMm(const TLabelCode &code, const QSizeF &boxMm, TDotGrid grid)
{
    return moduleOnGrid(code, boxMm, CodeGridDpi(code, boxMm, grid));
}

// The first problem found is the one told, so the order of the tests decides the message.
// Comparisons use the unrounded module; rounding to three decimals is for the text only.
QString CodeFitProblem(const TLabelCode &code, const QSizeF &boxMm, TDotGrid grid)
{
    // Comes first because PostNet does not scale with the box, so the module tests below say
    // nothing about it.
    if (code.Symbology == TSymbology::PostNet) {
        const QSizeF needed = PostNetSizeMm(code);
        if (needed.width() <= boxMm.width() + 1e-9 && needed.height() <= boxMm.height() + 1e-9)
            return QString();
        return QCoreApplication::translate("CodePainter",
                                           "Okvir je premalen za PostNet, koji ima svoju veličinu: treba "
                                           "barem %1 × %2 mm.")
            .arg(Numbers::FormatGeneral(Rounding::RoundTo(needed.width(), 1)),
                 Numbers::FormatGeneral(Rounding::RoundTo(needed.height(), 1)));
    }
    const double gridDpi = CodeGridDpi(code, boxMm, grid);
    const double module = moduleOnGrid(code, boxMm, gridDpi);
    if (module <= 0)
        return QString();  // not encodable: said by the scan check
    const double shown = Rounding::RoundTo(module, 3);
    if (QString p = itf14ModuleProblem(code, module, gridDpi); !p.isEmpty())
        return p;
    // A PDF for any printer must print on the coarsest of them.
    const double narrowest = MinModuleMm(grid.IsDevice() ? grid.Dpi : AnyPrinterDpi);
    // The module asked for is compared as the grid gives it, not as typed, so rounding to whole
    // dots is not mistaken for a box that is too small.
    if (const double asked = AskedModuleMm(code.ModuleMm, gridDpi); asked > 0 && module < asked - 1e-9)
        return QCoreApplication::translate("CodePainter",
                                           "Modul od %1 mm ne stane u okvir: stane najviše %2 mm. Proširite "
                                           "barkod ili smanjite modul.")
            .arg(Numbers::FormatGeneral(Rounding::RoundTo(asked, 3)), Numbers::FormatGeneral(shown));
    if (module < narrowest - 1e-9)
        return QCoreApplication::translate("CodePainter",
                                           "Okvir je premalen za kod: modul bi bio %1 mm, a pisač ispisuje "
                                           "najmanje %2 mm. Proširite barkod ili skratite kod.")
            .arg(Numbers::FormatGeneral(shown), Numbers::FormatGeneral(Rounding::RoundTo(narrowest, 3)));
    // Only EAN and UPC get this far, as an ITF-14 below its minimum has already returned. A 0.254
    // mm module, 3 dots at 300 dpi, passes the printer's two-dot limit of 0.169 mm and stops here.
    if (module < scannerMinimumMm(code.Symbology) - 1e-9)
        return QCoreApplication::translate("CodePainter",
                                           "Crtice su preuske: modul je %1 mm, a blagajnički čitači traže "
                                           "barem %2 mm. Proširite barkod.")
            .arg(Numbers::FormatGeneral(shown), Numbers::FormatGeneral(scannerMinimumMm(code.Symbology)));
    return QString();
}
