#include "barcode/Barcode.h"

#include "barcode/BarcodeErrors.h"
#include "barcode/CheckDigit.h"
#include "barcode/Encoders.h"
#include "core/NumberFormat.h"
#include "core/Rounding.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

struct TypeInfo {
    const char *Name;
    bool DigitsOnly;
    double MinRatio;  // 0: the ratio is not held
};

// In the order of TBarcodeType.
constexpr TypeInfo kTypes[BarcodeTypeCount] = {
    {"2_5_interleaved", true, 2.0},
    {"2_5_industrial", true, 2.0},
    {"2_5_matrix", true, 2.25},
    {"Code39", false, 2.0},
    {"Code39 Extended", false, 2.0},
    {"Code128A", false, 0},
    {"Code128B", false, 0},
    {"Code128C", true, 0},
    {"Code93", false, 0},
    {"Code93 Extended", false, 0},
    {"MSI", true, 0},
    {"PostNet", true, 0},
    {"Codebar", false, 2.0},
    {"EAN8", true, 2.0},
    {"EAN13", true, 2.0},
    {"UPC_A", true, 2.0},
    {"UPC_E0", true, 2.0},
    {"UPC_E1", true, 2.0},
    {"UPC Supp2", true, 2.0},
    {"UPC Supp5", true, 2.0},
    {"EAN128A", false, 0},
    {"EAN128B", false, 0},
    {"EAN128C", true, 0},
    {"Code128", false, 0},
    {"GS1-128", false, 0},
};

bool validType(int type) { return type >= 0 && type < BarcodeTypeCount; }

// Width classes live in signed 8-bit fields: hold them to 0..127 rather
// than let them wrap.
std::int8_t holdClass(std::int64_t width) { return static_cast<std::int8_t>(std::clamp<std::int64_t>(width, 0, 127)); }

}  // namespace

void TBarcodeSymbol::Assign(const TBarcodeSymbol &source)
{
    FHeight = source.FHeight;
    FText = source.FText;
    FTop = source.FTop;
    FLeft = source.FLeft;
    FModul = source.FModul;
    FRatio = source.FRatio;
    FTyp = source.FTyp;
    FCheckSum = source.FCheckSum;
    FShowText = source.FShowText;
    FShowTextPosition = source.FShowTextPosition;
    FAngle = source.FAngle;
    FColor = source.FColor;
    FColorBar = source.FColorBar;
    FCheckSumMethod = source.FCheckSumMethod;
    FOnChange = source.FOnChange;
}

void TBarcodeSymbol::DoChange()
{
    if (FOnChange)
        FOnChange(this);
}

template <class T>
void TBarcodeSymbol::setNotifying(T &field, const T &value)
{
    if (field == value)
        return;
    field = value;
    DoChange();
}

void TBarcodeSymbol::SetHeight(std::int32_t value) { setNotifying(FHeight, value); }
void TBarcodeSymbol::SetText(const QString &value) { setNotifying(FText, value); }
void TBarcodeSymbol::SetTop(std::int32_t value) { setNotifying(FTop, value); }
void TBarcodeSymbol::SetLeft(std::int32_t value) { setNotifying(FLeft, value); }
void TBarcodeSymbol::SetTyp(TBarcodeType value) { setNotifying(FTyp, value); }
void TBarcodeSymbol::SetChecksum(bool value) { setNotifying(FCheckSum, value); }
void TBarcodeSymbol::SetAngle(double value) { setNotifying(FAngle, value); }
void TBarcodeSymbol::SetShowText(TBarcodeOption value) { setNotifying(FShowText, value); }
void TBarcodeSymbol::SetShowTextPosition(TShowTextPosition value) { setNotifying(FShowTextPosition, value); }
// A NaN never equals anything, so it always notifies.
void TBarcodeSymbol::SetRatio(double value) { setNotifying(FRatio, value); }

void TBarcodeSymbol::SetModul(std::int32_t value)
{
    if (value < 1 || value > 49)
        return;
    FModul = value;
    DoChange();
}

bool TBarcodeSymbol::HasTwoWidths(TBarcodeType type) { return MinRatio(type) > 0; }

double TBarcodeSymbol::MinRatio(TBarcodeType type) { return validType(type) ? kTypes[type].MinRatio : 0; }

QString TBarcodeSymbol::TypeName(TBarcodeType type)
{
    return validType(type) ? QString::fromLatin1(kTypes[type].Name) : QString();
}

QString TBarcodeSymbol::TypeName() const { return TypeName(FTyp); }

void TBarcodeSymbol::ComputeWidthClasses()
{
    if (validType(FTyp) && kTypes[FTyp].MinRatio > 0) {
        const double lo = kTypes[FTyp].MinRatio;
        if (std::isnan(FRatio) || FRatio < lo)
            SetRatio(lo);
        else if (FRatio > MaxRatio)
            SetRatio(MaxRatio);
    }
    const std::int64_t c1 = Rounding::RoundToInt(static_cast<long double>(FModul) * FRatio);
    modules[0] = holdClass(FModul);
    modules[1] = holdClass(c1);
    modules[2] = holdClass(c1 * 3 / 2);
    modules[3] = holdClass(c1 * 2);
}

QString TBarcodeSymbol::BuildPattern()
{
    ComputeWidthClasses();
    if (validType(FTyp) && kTypes[FTyp].DigitsOnly) {
        FText = Numbers::TrimBlanks(FText);
        for (QChar c : FText)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                throw EBarcodeError(QStringLiteral("Barcode must be numeric"));
    }
    if (!validType(FTyp))
        throw EBarcodeError(QStringLiteral("%1: wrong BarcodeType").arg(QLatin1String(ClassName)));
    return EncodeSymbol(*this);
}

TBarElement TBarcodeSymbol::DecodeElement(QChar c) const
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '3')
        return {modules[u - '0'], blWhite};
    if (u >= '5' && u <= '8')
        return {modules[u - '5'], blBlack};
    if (u >= 'A' && u <= 'D')
        return {modules[u - 'A'], blBlackHalf};
    throw EBarcodeError(QStringLiteral("%1: internal Error").arg(QLatin1String(ClassName)));
}

int TBarcodeSymbol::patternWidth(const QString &pattern) const
{
    // Summed in 64 bits: millions of characters of text would overflow an
    // int; such a symbol is as wide as an int goes.
    std::int64_t sum = 0;
    for (QChar c : pattern)
        sum += DecodeElement(c).Width;
    return int(std::min<std::int64_t>(sum, std::numeric_limits<int>::max()));
}

int TBarcodeSymbol::Width() { return patternWidth(BuildPattern()); }

void TBarcodeSymbol::SetWidth(int value)
{
    const int s = Width();
    if (s > 0) {
        const std::int64_t modul = static_cast<std::int64_t>(FModul) * value / s;
        if (modul >= 1 && modul <= 49)
            SetModul(static_cast<std::int32_t>(modul));
    }
}

QString TBarcodeSymbol::PadWithZeros(int n) const
{
    return FText.size() >= n ? FText : QString(n - FText.size(), QLatin1Char('0')) + FText;
}

QString TBarcodeSymbol::ApplyCheckSum(const QString &s) const
{
    return FCheckSumMethod == csmModulo10 ? CheckSumModulo10(s) : s;
}

QString SupplementCheckDigit(const QString &s)
{
    const QString shortened = s.left(std::max<qsizetype>(0, s.size() - 1));
    return shortened + QChar('0' + WeightedDigitSum(shortened, 3, 9));
}

QString WidthsToPattern(const QString &widths)
{
    QString pattern(widths.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < widths.size(); ++i) {
        const char16_t w = widths.at(i).unicode() - '1';
        pattern[i] = QChar(char16_t(w + (i % 2 == 0 ? '5' : '0')));
    }
    return pattern;
}

int DigitSum(std::int64_t value)
{
    int sum = 0;
    for (; value > 0; value /= 10)
        sum += int(value % 10);
    return sum;
}

QString TBarcodeSymbol::DisplayText() const
{
    // For EAN the digits that the bars carry, check digit included.
    switch (FTyp) {
    case bcCodeEAN8:
        return FCheckSum ? ApplyCheckSum(PadWithZeros(7).right(7)) : PadWithZeros(8);
    case bcCodeEAN13:
        return FCheckSum ? ApplyCheckSum(PadWithZeros(12)) : PadWithZeros(13);
    default:
        return FText;
    }
}
