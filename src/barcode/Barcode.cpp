#include "barcode/Barcode.h"

#include "barcode/BarcodeErrors.h"
#include "barcode/CheckDigit.h"
#include "barcode/Encoders.h"
#include "core/NumberFormat.h"
#include "core/Rounding.h"

#include <algorithm>
#include <cmath>

namespace {

struct TypeInfo {
    bool DigitsOnly;
    double MinRatio;  // 0: the ratio is not held
};

// In the order of TBarcodeType.
constexpr TypeInfo kTypes[BarcodeTypeCount] = {
    {true, 2.0},   // 2 of 5 interleaved
    {true, 2.0},   // 2 of 5 industrial
    {true, 2.25},  // 2 of 5 matrix
    {false, 2.0},  // Code 39
    {false, 2.0},  // Code 39 extended
    {false, 0},    // Code 128 A
    {false, 0},    // Code 128 B
    {true, 0},     // Code 128 C
    {false, 0},    // Code 93
    {false, 0},    // Code 93 extended
    {true, 0},     // MSI
    {true, 0},     // PostNet
    {false, 2.0},  // Codabar
    {true, 2.0},   // EAN-8
    {true, 2.0},   // EAN-13
    {true, 2.0},   // UPC-A
    {true, 2.0},   // UPC-E0
    {true, 2.0},   // UPC-E1
    {true, 2.0},   // UPC add-on of 2
    {true, 2.0},   // UPC add-on of 5
    {false, 0},    // EAN-128 A
    {false, 0},    // EAN-128 B
    {true, 0},     // EAN-128 C
    {false, 0},    // Code 128, shortest
    {false, 0},    // GS1-128
};

bool validType(int type) { return type >= 0 && type < BarcodeTypeCount; }

// The width classes are counted in tenths of the narrow module.
constexpr int UnitsPerModule = 10;

// For EAN the digits that the bars carry, check digit included.
QString displayText(const TEncoding &encoded)
{
    switch (encoded.Type) {
    case bcCodeEAN8:
        return encoded.CheckDigit ? encoded.ApplyCheckSum(encoded.PadWithZeros(7).right(7)) : encoded.PadWithZeros(8);
    case bcCodeEAN13:
        return encoded.CheckDigit ? encoded.ApplyCheckSum(encoded.PadWithZeros(12)) : encoded.PadWithZeros(13);
    default:
        return encoded.Data;
    }
}

}  // namespace

TLinearPattern EncodeLinear(const TLinearInput &input)
{
    if (!validType(input.Type))
        throw EBarcodeError(QStringLiteral("%1: wrong BarcodeType").arg(QLatin1String(EncoderName)));
    TEncoding encoding{input};
    if (kTypes[input.Type].DigitsOnly) {
        encoding.Data = Numbers::TrimBlanks(encoding.Data);
        for (QChar c : encoding.Data)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                throw EBarcodeError(QStringLiteral("Barcode must be numeric"));
    }
    TLinearPattern encoded;
    encoded.Pattern = EncodeSymbol(encoding);
    encoded.Data = encoding.Data;
    encoded.Text = displayText(encoding);
    return encoded;
}

bool HasTwoWidths(TBarcodeType type) { return MinRatio(type) > 0; }

double MinRatio(TBarcodeType type) { return validType(type) ? kTypes[type].MinRatio : 0; }

std::array<double, 4> WidthClasses(TBarcodeType type, double ratio)
{
    if (HasTwoWidths(type))
        ratio = std::isnan(ratio) ? MinRatio(type) : std::clamp(ratio, MinRatio(type), MaxRatio);
    const std::int64_t wide = Rounding::RoundToInt(static_cast<long double>(UnitsPerModule) * ratio);
    const auto modules = [](std::int64_t units) { return double(units) / UnitsPerModule; };
    return {1.0, modules(wide), modules(wide * 3 / 2), modules(wide * 2)};
}

std::vector<TBarElement> PatternElements(const QString &pattern, const std::array<double, 4> &classes)
{
    std::vector<TBarElement> elements;
    elements.reserve(pattern.size());
    for (QChar c : pattern) {
        const char16_t u = c.unicode();
        if (u >= '0' && u <= '3')
            elements.push_back({classes[u - '0'], blWhite});
        else if (u >= '5' && u <= '8')
            elements.push_back({classes[u - '5'], blBlack});
        else if (u >= 'A' && u <= 'D')
            elements.push_back({classes[u - 'A'], blBlackHalf});
        else
            throw EBarcodeError(QStringLiteral("%1: internal Error").arg(QLatin1String(EncoderName)));
    }
    return elements;
}

QString TEncoding::PadWithZeros(int n) const
{
    return Data.size() >= n ? Data : QString(n - Data.size(), QLatin1Char('0')) + Data;
}

QString TEncoding::ApplyCheckSum(const QString &s) const { return Method == csmModulo10 ? CheckSumModulo10(s) : s; }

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
