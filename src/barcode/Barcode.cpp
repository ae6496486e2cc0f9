/*
 * Turns typed data into bars in two stages that share one table of linear symbologies.
 * EncodeLinear finds the type's row, checks digits where the row asks for it and lets the row's
 * encoder write a pattern of width-class characters. WidthClasses then gives the four classes
 * their sizes in modules, and PatternElements joins pattern and sizes into drawable elements. The
 * remaining functions are helpers for the encoders: padding, check digits and conversion of width
 * strings.
 */
#include "barcode/Barcode.h"

#include "barcode/BarcodeErrors.h"
#include "barcode/CheckDigit.h"
#include "barcode/Encoders.h"
#include "core/NumberFormat.h"
#include "core/Rounding.h"

#include <algorithm>
#include <cmath>

namespace {

// A type without a row counts as 2D: EncodeLinear rejects it and HasTwoWidths is false.
struct TLinearKind {
    TSymbology Id;
    bool DigitsOnly;
    double MinRatio;  // 0: the ratio is not held
    // Called once the text of a digits-only symbology is checked.
    QString (*Encode)(TEncoding &);
};

// Every symbology the linear encoder writes.
constexpr TLinearKind kLinear[] = {
    {TSymbology::Interleaved2of5, true, 2.0, Encoders::TwoOfFiveInterleaved},
    {TSymbology::Itf14, true, 2.25, Encoders::Itf14},
    {TSymbology::Industrial2of5, true, 2.0, Encoders::TwoOfFiveIndustrial},
    {TSymbology::Matrix2of5, true, 2.25, Encoders::TwoOfFiveMatrix},
    {TSymbology::Code39, false, 2.0, Encoders::Code39},
    {TSymbology::Code39FullAscii, false, 2.0, Encoders::Code39Extended},
    {TSymbology::Code128A, false, 0, Encoders::Code128},
    {TSymbology::Code128B, false, 0, Encoders::Code128},
    {TSymbology::Code128C, true, 0, Encoders::Code128},
    {TSymbology::Code93, false, 0, Encoders::Code93},
    {TSymbology::Code93FullAscii, false, 0, Encoders::Code93Extended},
    {TSymbology::Msi, true, 0, Encoders::Msi},
    {TSymbology::PostNet, true, 0, Encoders::PostNet},
    {TSymbology::Codabar, false, 2.0, Encoders::Codabar},
    {TSymbology::Ean8, true, 2.0, Encoders::Ean8},
    {TSymbology::Ean13, true, 2.0, Encoders::Ean13},
    {TSymbology::UpcA, true, 2.0, Encoders::UpcA},
    {TSymbology::UpcE, true, 2.0, Encoders::UpcE},
    {TSymbology::UpcE1, true, 2.0, Encoders::UpcE},
    {TSymbology::UpcSupp2, true, 2.0, Encoders::UpcSupp2},
    {TSymbology::UpcSupp5, true, 2.0, Encoders::UpcSupp5},
    {TSymbology::Gs1_128A, false, 0, Encoders::Code128},
    {TSymbology::Gs1_128B, false, 0, Encoders::Code128},
    {TSymbology::Gs1_128C, true, 0, Encoders::Code128},
    {TSymbology::Code128, false, 0, Encoders::Code128Shortest},
    {TSymbology::Gs1_128, false, 0, Encoders::Code128Shortest},
};

// The symbology's entry, or nullptr for a 2D one.
const TLinearKind *linearKind(TSymbology type)
{
    for (const TLinearKind &kind : kLinear)
        if (kind.Id == type)
            return &kind;
    return nullptr;
}

// The width classes are counted in tenths of the narrow module.
constexpr int UnitsPerModule = 10;

// For EAN the digits that the bars carry, check digit included.
QString displayText(const TEncoding &encoded)
{
    // The EAN encoders leave Data as typed, so their digits are worked out again here; these
    // expressions must match those in Ean8 and Ean13, or the printed line would differ from the
    // bars. With a check digit, EAN-8 "1234567" gives "12345670".
    switch (encoded.Type) {
    case TSymbology::Ean8:
        return encoded.CheckDigit ? encoded.ApplyCheckSum(encoded.PadWithZeros(7).right(7)) : encoded.PadWithZeros(8);
    case TSymbology::Ean13:
        return encoded.CheckDigit ? encoded.ApplyCheckSum(encoded.PadWithZeros(12)) : encoded.PadWithZeros(13);
    default:
        return encoded.Data;
    }
}

}  // namespace

TLinearPattern EncodeLinear(const TLinearInput &input)
{
    const TLinearKind *kind = linearKind(input.Type);
    if (!kind)
        throw EBarcodeError(QStringLiteral("%1: wrong BarcodeType").arg(QLatin1String(EncoderName)));
    TEncoding encoding{input};
    if (kind->DigitsOnly) {
        // Trimming comes before the check so that surrounding blanks are no error; other
        // symbologies keep theirs as data. The EAN and UPC encoders index their tables by digit,
        // so nothing but 0 to 9 may pass.
        encoding.Data = Numbers::TrimBlanks(encoding.Data);
        for (QChar c : encoding.Data)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                throw EBarcodeError(QStringLiteral("Barcode must be numeric"));
    }
    TLinearPattern encoded;
    encoded.Pattern = kind->Encode(encoding);
    // Read only after Encode has run, because encoders such as UpcA and UpcE replace Data with
    // what the bars carry.
    encoded.Data = encoding.Data;
    encoded.Text = displayText(encoding);
    return encoded;
}

bool HasTwoWidths(TSymbology type)
{
    const TLinearKind *kind = linearKind(type);
    return kind && kind->MinRatio > 0;
}

double MinRatio(TSymbology type)
{
    const TLinearKind *kind = linearKind(type);
    return kind && kind->MinRatio > 0 ? kind->MinRatio : 2.0;
}

std::array<double, 4> WidthClasses(TSymbology type, double ratio)
{
    // NaN would pass through clamp unchanged, so it becomes the narrowest ratio. Types without a
    // held ratio use the argument as given; the default 2.0 yields 1, 2, 3 and 4 modules, the
    // widths that WidthsToPattern's classes stand for.
    if (HasTwoWidths(type))
        ratio = std::isnan(ratio) ? MinRatio(type) : std::clamp(ratio, MinRatio(type), MaxRatio);
    const std::int64_t wide = Rounding::RoundToInt(static_cast<long double>(UnitsPerModule) * ratio);
    const auto modules = [](std::int64_t units) { return double(units) / UnitsPerModule; };
    // Whole tenths, with the half cut off: ratio 2.5 gives wide 25, then 37 and 50, so 1.0, 2.5,
    // 3.7 and 5.0 modules.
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
    // Longer data is returned whole, never cut; callers shorten or check the length themselves.
    return Data.size() >= n ? Data : QString(n - Data.size(), QLatin1Char('0')) + Data;
}

// With csmNone nothing is added, so twelve digits for EAN-13 stay twelve and fail its length
// check.
QString TEncoding::ApplyCheckSum(const QString &s) const { return Method == csmModulo10 ? CheckSumModulo10(s) : s; }

QString SupplementCheckDigit(const QString &s)
{
    const QString shortened = s.left(std::max<qsizetype>(0, s.size() - 1));
    // "123450" becomes "12345", weighs 15+36+9+18+3 = 81, and returns as "123451".
    return shortened + QChar('0' + WeightedDigitSum(shortened, 3, 9));
}

QString WidthsToPattern(const QString &widths)
{
    QString pattern(widths.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < widths.size(); ++i) {
        const char16_t w = widths.at(i).unicode() - '1';
        // Even places are bars, odd ones spaces: "2331112" becomes "6270506". Widths outside 1 to
        // 4 are not caught here.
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
