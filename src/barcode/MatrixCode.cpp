#include "barcode/MatrixCode.h"

#include <zint.h>

#include <algorithm>
#include <memory>
#include <numeric>

#include <QCoreApplication>

namespace {

struct ZintDeleter {
    void operator()(zint_symbol *s) const { ZBarcode_Delete(s); }
};

// The light margin that TMatrixSymbol reports; it is not part of Rows or Height().
int quietModules(TSymbology symbology)
{
    switch (symbology) {
    case TSymbology::QrCode:
        return 4;
    case TSymbology::Pdf417:
        return 2;
    default:
        return 1;
    }
}

bool isAscii(const QString &text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 128; });
}

QString zintProblem(int rc, const QString &caption)
{
    if (rc == ZINT_ERROR_TOO_LONG)
        return QCoreApplication::translate("MatrixCode", "Kod je predug za %1.").arg(caption);
    return QCoreApplication::translate("MatrixCode", "Ovi podaci ne mogu se zapisati kao %1.").arg(caption);
}

}  // namespace

double TMatrixSymbol::Height() const { return std::accumulate(RowHeights.begin(), RowHeights.end(), 0.0); }

std::optional<TMatrixSymbol> EncodeMatrix(const TLabelCode &code, QString *problem)
{
    const TSymbologyInfo &info = SymbologyInfo(code.Symbology);
    const auto fail = [problem](const QString &why) {
        if (problem)
            *problem = why;
        return std::nullopt;
    };
    if (!IsTwoDimensional(info.Id))
        return fail(QCoreApplication::translate("MatrixCode", "%1 nije 2D kod.").arg(SymbologyCaption(info.Id)));
    if (code.Code.isEmpty())
        return fail(QCoreApplication::translate("MatrixCode", "Upišite kod."));
    std::unique_ptr<zint_symbol, ZintDeleter> s(ZBarcode_Create());
    if (!s)
        return fail(QCoreApplication::translate("MatrixCode", "Nema dovoljno memorije za kod."));
    s->symbology = info.Zint;
    // Text beyond ASCII goes in as UTF-8 marked with its ECI (26). zint would
    // choose ISO 8859-16 (ECI 18) for Croatian letters, which phones and till
    // scanners that pass over the ECI show as other letters; UTF-8 is what
    // they take the bytes for, and readers that honour the ECI need not
    // guess (without it zbar takes a short UTF-8 text for Shift JIS).
    s->input_mode = UNICODE_MODE;
    if (code.Symbology != TSymbology::Gs1DataMatrix && !isAscii(code.Code))
        s->eci = 26;
    const int level = std::clamp(code.Correction, 0, 3) + 1;
    switch (code.Symbology) {
    case TSymbology::QrCode:
    case TSymbology::Aztec:
        s->option_1 = level;
        break;
    case TSymbology::Gs1DataMatrix:
        // The element strings are checked against the program's own table
        // (ParseGs1), which knows identifiers and codes that zint's lacks.
        s->input_mode = GS1_MODE | GS1PARENS_MODE | GS1NOCHECK_MODE;
        s->option_3 = DM_SQUARE;
        break;
    case TSymbology::DataMatrix:
        s->option_3 = DM_SQUARE;
        break;
    default:
        break;
    }
    const QByteArray data = code.Code.toUtf8();
    const int rc =
        ZBarcode_Encode(s.get(), reinterpret_cast<const unsigned char *>(data.constData()), int(data.size()));
    if (rc >= ZINT_ERROR)
        return fail(zintProblem(rc, SymbologyCaption(info.Id)));
    TMatrixSymbol symbol;
    symbol.Columns = s->width;
    symbol.QuietModules = quietModules(code.Symbology);
    // Rows whose height zint leaves open share the symbol's height (PDF417's
    // rows are three modules high).
    const double openRow = s->rows > 0 ? std::max(1.0, double(s->height) / s->rows) : 1.0;
    for (int row = 0; row < s->rows; ++row) {
        std::vector<bool> modules(std::size_t(s->width));
        for (int col = 0; col < s->width; ++col)
            modules[std::size_t(col)] = (s->encoded_data[row][col >> 3] >> (col & 7)) & 1;
        symbol.Rows.push_back(std::move(modules));
        symbol.RowHeights.push_back(s->row_height[row] > 0 ? double(s->row_height[row]) : openRow);
    }
    return symbol;
}
