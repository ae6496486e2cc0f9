#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

enum TCheckSumMethod { csmNone, csmModulo10 };
enum TBarLineKind { blWhite, blBlack, blBlackHalf };

enum TBarcodeType : int {
    bcCode_2_5_interleaved,
    bcCode_2_5_industrial,
    bcCode_2_5_matrix,
    bcCode39,
    bcCode39Extended,
    bcCode128A,
    bcCode128B,
    bcCode128C,
    bcCode93,
    bcCode93Extended,
    bcCodeMSI,
    bcCodePostNet,
    bcCodeCodabar,
    bcCodeEAN8,
    bcCodeEAN13,
    bcCodeUPC_A,
    bcCodeUPC_E0,
    bcCodeUPC_E1,
    bcCodeUPC_Supp2,
    bcCodeUPC_Supp5,
    bcCodeEAN128A,
    bcCodeEAN128B,
    bcCodeEAN128C,
    bcCode128,      // code sets chosen for the fewest codewords
    bcCodeGS1_128,  // the same, starting with FNC1; 0x1D in the data is FNC1
};
inline constexpr int BarcodeTypeCount = 25;

// What a linear encoder is asked for.
struct TLinearInput {
    TBarcodeType Type = bcCodeEAN13;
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
    // symbology writes it into its data.
    QString Data;
    // The line printed under the bars: for EAN-8 and EAN-13 exactly the
    // digits that the bars carry, check digit included; otherwise Data.
    QString Text;
};

// Encodes the data as the type's bars and spaces. Raises EBarcodeError (see
// BarcodeErrors.h) for data the type cannot hold.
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
std::array<double, 4> WidthClasses(TBarcodeType type, double ratio = 2.0);
// The elements of a pattern at those widths.
std::vector<TBarElement> PatternElements(const QString &pattern, const std::array<double, 4> &classes);

// Whether the type has bars of two widths only, narrow and wide, whose ratio
// the symbol holds (the 2 of 5 family, Code 39, Codabar); the narrowest and
// widest ratio it holds (0 for one without a ratio).
bool HasTwoWidths(TBarcodeType type);
double MinRatio(TBarcodeType type);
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
