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

TEanCode eanCode(const TLabelCode &code)
{
    return TEanCode{code.Symbology == TSymbology::Ean13,
                    code.Code,
                    code.CalcCheckDigit,
                    code.AddOn,
                    code.ModuleMm,
                    code.BarReductionMm};
}

double matrixModuleMm(const TMatrixSymbol &symbol, const QSizeF &boxMm, double askedMm)
{
    const double quiet = 2.0 * symbol.QuietModules;
    return std::min(SymbolModuleMm(symbol.Columns + quiet, boxMm.width(), askedMm),
                    SymbolModuleMm(symbol.Height() + quiet, boxMm.height(), askedMm));
}

// The dark modules row by row, each run of them as one rectangle.
void paintMatrix(QPainter &painter, const QRectF &box, const TMatrixSymbol &symbol, const TLabelCode &code, double dpi)
{
    const bool grid = OnModuleGrid(dpi);
    const auto snap = [grid](double v) { return grid ? std::round(v) : v; };
    const QSizeF boxMm(Units::DotsToMm(box.width(), dpi).Value(), Units::DotsToMm(box.height(), dpi).Value());
    const double module = ModuleDots(matrixModuleMm(symbol, boxMm, code.ModuleMm), dpi);
    const double left = snap(box.left() + (box.width() - symbol.Columns * module) / 2);
    double y = snap(box.top() + (box.height() - symbol.Height() * module) / 2);
    QList<QRectF> runs;
    for (std::size_t r = 0; r < symbol.Rows.size(); ++r) {
        const std::vector<bool> &row = symbol.Rows[r];
        const double height = symbol.RowHeights[r] * module;
        for (int c = 0; c < symbol.Columns;) {
            if (!row[std::size_t(c)]) {
                ++c;
                continue;
            }
            int end = c;
            while (end < symbol.Columns && row[std::size_t(end)])
                ++end;
            runs << QRectF(left + c * module, y, (end - c) * module, height);
            c = end;
        }
        y += height;
    }
    FillBars(painter, runs, Units::MmToDots(TMillimetres(code.BarReductionMm), dpi));
}

// GS1's range of the module of ITF-14 on cartons. The painter keeps a
// module chosen by the box within it; a module asked for must lie in it.
QString itf14ModuleProblem(const TLabelCode &code, double module)
{
    if (code.Symbology != TSymbology::Itf14)
        return QString();
    const double asked = AskedModuleMm(code.ModuleMm);
    if (module >= Itf14MinModuleMm - 1e-9 && asked <= Itf14MaxModuleMm + 1e-9)
        return QString();
    return QCoreApplication::translate("CodePainter",
                                       "Modul je %1 mm, a ITF-14 traži modul od %2 do %3 mm. Proširite barkod ili "
                                       "promijenite modul.")
        .arg(Numbers::FormatGeneral(Rounding::RoundTo(asked > 0 ? asked : module, 3)),
             Numbers::FormatGeneral(Itf14MinModuleMm), Numbers::FormatGeneral(Itf14MaxModuleMm));
}

}  // namespace

void PaintCode(QPainter &painter, const QRectF &box, const TLabelCode &code, double dpi)
{
    if (isEan(code.Symbology)) {
        PaintEan(painter, box, eanCode(code), dpi);
    } else if (code.Symbology == TSymbology::UpcE || code.Symbology == TSymbology::UpcE1) {
        PaintUpcE(painter, box, code, dpi);
    } else if (!IsTwoDimensional(code.Symbology)) {
        PaintLinear(painter, box, code, dpi);
    } else if (const auto symbol = EncodeMatrix(code)) {
        paintMatrix(painter, box, *symbol, code, dpi);
    } else {
        PaintUnencodable(painter, box, dpi);
    }
}

double CodeModuleMm(const TLabelCode &code, const QSizeF &boxMm)
{
    if (isEan(code.Symbology))
        return EanModuleMm(code.Symbology == TSymbology::Ean13, boxMm.width(),
                           code.Symbology == TSymbology::Ean13 ? code.AddOn : QString(), code.ModuleMm);
    if (!IsTwoDimensional(code.Symbology))
        return LinearModuleMm(code, boxMm.width());
    const auto symbol = EncodeMatrix(code);
    return symbol ? matrixModuleMm(*symbol, boxMm, code.ModuleMm) : 0;
}

QString CodeFitProblem(const TLabelCode &code, const QSizeF &boxMm)
{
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
    const double module = CodeModuleMm(code, boxMm);
    if (module <= 0)
        return QString();  // not encodable: said by the scan check
    const double shown = Rounding::RoundTo(module, 3);
    if (QString p = itf14ModuleProblem(code, module); !p.isEmpty())
        return p;
    if (const double asked = AskedModuleMm(code.ModuleMm); asked > 0 && module < asked - 1e-9)
        return QCoreApplication::translate("CodePainter",
                                           "Modul od %1 mm ne stane u okvir: stane najviše %2 mm. Proširite "
                                           "barkod ili smanjite modul.")
            .arg(Numbers::FormatGeneral(Rounding::RoundTo(asked, 3)), Numbers::FormatGeneral(shown));
    if (module < MinModuleMm() - 1e-9)
        return QCoreApplication::translate("CodePainter",
                                           "Okvir je premalen za kod: modul bi bio %1 mm, a pisač ispisuje "
                                           "najmanje %2 mm. Proširite barkod ili skratite kod.")
            .arg(Numbers::FormatGeneral(shown), Numbers::FormatGeneral(Rounding::RoundTo(MinModuleMm(), 3)));
    if (IsRetail(code.Symbology) && module < MinRetailModuleMm - 1e-9)
        return QCoreApplication::translate("CodePainter",
                                           "Crtice su preuske: modul je %1 mm, a blagajnički čitači traže "
                                           "barem %2 mm. Proširite barkod.")
            .arg(Numbers::FormatGeneral(shown), Numbers::FormatGeneral(MinRetailModuleMm));
    return QString();
}
