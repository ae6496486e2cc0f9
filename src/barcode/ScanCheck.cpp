#include "barcode/ScanCheck.h"

#include "barcode/BarcodeErrors.h"
#include "barcode/CheckDigit.h"
#include "core/NumberFormat.h"

namespace {

struct Retail {
    TBarcodeType Type;
    const char *Name;
    int Length;  // digits in the symbol, check digit included
};

constexpr Retail kRetail[] = {{bcCodeEAN8, "EAN-8", 8}, {bcCodeEAN13, "EAN-13", 13}, {bcCodeUPC_A, "UPC-A", 12}};

const Retail *retail(TBarcodeType type)
{
    for (const Retail &r : kRetail)
        if (r.Type == type)
            return &r;
    return nullptr;
}

QString retailProblem(const Retail &r, const QString &code, bool calcCheckDigit)
{
    if (code.isEmpty())
        return QStringLiteral("Upišite kod.");
    if (!Numbers::IsDecimalDigits(code))
        return QStringLiteral("Kod smije sadržavati samo znamenke.");
    const int wanted = calcCheckDigit ? r.Length - 1 : r.Length;
    if (code.size() != wanted) {
        const QString what = calcCheckDigit ? QStringLiteral("%1 znamenki bez kontrolnog broja").arg(wanted)
                                            : QStringLiteral("%1 znamenki s kontrolnim brojem").arg(wanted);
        return QStringLiteral("%1 treba %2 (upisano: %3).").arg(QLatin1String(r.Name), what).arg(code.size());
    }
    if (!calcCheckDigit) {
        const QChar check = CheckSumModulo10(code.left(r.Length - 1)).back();
        if (code.back() != check)
            return QStringLiteral("Kontrolni broj treba biti %1.").arg(check);
    }
    return QString();
}

}  // namespace

QString ScanProblem(TBarcodeType type, const QString &code, bool calcCheckDigit)
{
    const QString trimmed = Numbers::TrimBlanks(code);
    if (const Retail *r = retail(type)) {
        const QString problem = retailProblem(*r, trimmed, calcCheckDigit);
        if (!problem.isEmpty())
            return problem;
    }
    TBarcodeSymbol symbol;
    symbol.SetTyp(type);
    symbol.SetChecksum(calcCheckDigit);
    symbol.SetText(code);
    try {
        symbol.BuildPattern();
    } catch (const EBarcodeError &e) {
        return e.Message();
    }
    return QString();
}
