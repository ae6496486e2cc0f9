#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

enum TCheckSumMethod { csmNone, csmModulo10 };
enum TBarLineKind { blWhite, blBlack, blBlackHalf };

// Every kind of code: the linear symbologies of the encoder, the 2D
// symbologies that zint encodes, and the encoder's own variants that the
// designer does not offer (an EAN/UPC add-on, GS1-128 in one code set).
enum class TSymbology : int {
    Ean8,
    Ean13,
    UpcA,
    UpcE,
    UpcE1,
    Code128A,
    Code128B,
    Code128C,
    Gs1_128,
    Code39,
    Code39FullAscii,
    Code93,
    Code93FullAscii,
    Interleaved2of5,
    Industrial2of5,
    Matrix2of5,
    Codabar,
    Msi,
    PostNet,
    QrCode,
    DataMatrix,
    Gs1DataMatrix,
    Pdf417,
    Aztec,
    Code128,  // code sets chosen for the fewest codewords
    Itf14,    // the GS1 carton code: 14 digits in interleaved 2 of 5
    // The encoder's own.
    UpcSupp2,  // the 2-digit add-on
    UpcSupp5,  // the 5-digit add-on
    Gs1_128A,  // GS1-128 in code set A, B or C alone
    Gs1_128B,
    Gs1_128C,
};

// What a linear encoder is asked for.
struct TLinearInput {
    TSymbology Type = TSymbology::Ean13;
    QString Data;
    bool CheckDigit = false;  // the symbology's check digit is computed and added
    TCheckSumMethod Method = csmModulo10;
};

// A linear symbol as its encoder writes it.
struct TLinearPattern {
    // One character per element: "0".."3" a space, "5".."8" a bar, "A".."D"
    // a half-height bar, of width class 0..3 (see WidthClasses).
    QString Pattern;
    // The data as encoded: trimmed, padded, with the check digit where the
    // symbology writes it into its data (UPC-E: the one its bars carry).
    QString Data;
    // The line printed under the bars: for EAN-8 and EAN-13 exactly the
    // digits that the bars carry, check digit included; otherwise Data.
    QString Text;
};

// Encodes the data as the symbology's bars and spaces. Raises EBarcodeError
// (see BarcodeErrors.h) for data it cannot hold, or for a 2D symbology.
TLinearPattern EncodeLinear(const TLinearInput &input);

// One element of a symbol: its width in modules and its kind.
struct TBarElement {
    double Modules;
    TBarLineKind Kind;
};

// The widths in modules of the four width classes: the narrow module, the
// wide one at the ratio, and one and a half and twice the wide one. The
// ratio of a type with two widths is brought into MinRatio..MaxRatio; it is
// held to tenths of a module, so that 2.5 stays exact.
std::array<double, 4> WidthClasses(TSymbology type, double ratio = 2.0);
// The elements of a pattern at those widths.
std::vector<TBarElement> PatternElements(const QString &pattern, const std::array<double, 4> &classes);

// Whether the symbology has bars of two widths only, narrow and wide, whose
// ratio the symbol holds (the 2 of 5 family, Code 39, Codabar; the EAN and
// UPC encoders take one too); the narrowest ratio it holds (2.0 for one
// without a ratio of its own) and the widest.
bool HasTwoWidths(TSymbology type);
double MinRatio(TSymbology type);
inline constexpr double MaxRatio = 3.0;

// The name the encoders' messages start with.
inline constexpr const char *EncoderName = "TBarcodeSymbol";

// The 5-digit add-on check: the last character of s is dropped, the rest
// weighs 3 and 9 alternately from the right; the result is the shortened s
// followed by the last digit of the weighted sum.
QString SupplementCheckDigit(const QString &s);

// Module widths "1".."4", alternating bar and space from a bar, as pattern
// characters.
QString WidthsToPattern(const QString &widths);

// The sum of the decimal digits of a non-negative number.
int DigitSum(std::int64_t value);
