#pragma once

#include "barcode/Barcode.h"

#include <QString>

#include <optional>
#include <vector>

// Which error-correction levels a symbology offers.
enum class TCorrectionKind { None, Qr, Aztec };

struct TSymbologyInfo {
    TSymbology Id;
    const char *Key;      // its name in definition files; never changes
    const char *Caption;  // its name in the designer
    const char *Group;    // the designer's group it is listed under
    int Zint;             // zint's symbology for a 2D one, 0 for a linear one
    bool CheckDigitOption;
    bool AddOnOption;  // a 2- or 5-digit EAN/UPC add-on
    TCorrectionKind Correction;
};

// In the designer's order, grouped.
const std::vector<TSymbologyInfo> &Symbologies();
const TSymbologyInfo &SymbologyInfo(TSymbology symbology);
std::optional<TSymbology> SymbologyFromKey(const QString &key);
bool IsTwoDimensional(TSymbology symbology);
// EAN and UPC, the codes of shop tills.
bool IsRetail(TSymbology symbology);
// Whether its bars have two widths whose ratio the user sets (2.0 to 3.0;
// MinRatio says from where).
bool HasRatio(TSymbology symbology);
// Whether a human-readable line goes under the bars (linear codes).
bool HasTextOption(TSymbology symbology);

// The error-correction levels of a kind, lowest first, as files and the
// designer name them (QR "L", "M", "Q", "H"; Aztec "10", "23", "36", "50").
QStringList CorrectionKeys(TCorrectionKind kind);
QStringList CorrectionCaptions(TCorrectionKind kind);
// The name and the group heading the user reads, in the language in force.
QString SymbologyCaption(TSymbology symbology);
QString SymbologyGroupCaption(TSymbology symbology);

// A code as a label holds it.
struct TLabelCode {
    TSymbology Symbology = TSymbology::Ean13;
    QString Code = QString();
    bool CalcCheckDigit = false;
    double Ratio = 2.5;         // wide to narrow, for symbologies with a ratio
    int Correction = 1;         // index into CorrectionKeys of the symbology
    bool ShowText = true;       // the human-readable line of a linear code
    QString AddOn = QString();  // digits of an EAN/UPC add-on, or empty
    double ModuleMm = 0;        // the module asked for (X dimension); 0: as large as the box allows
    double BarReductionMm = 0;  // taken off every bar's width, for ink that spreads

    bool operator==(const TLabelCode &) const = default;
};

// The ranges of those two, in millimetres.
inline constexpr double MaxModuleMm = 5;
inline constexpr double MaxBarReductionMm = 0.2;

// What the encoder gets for a linear code: its type, its data and the line
// printed under the bars. GS1 element strings lose their brackets, and an
// element string of variable length that is not the last ends with the
// group separator, which the encoder writes as FNC1.
struct TLinearData {
    TSymbology Type;
    QString Data;
    QString Text;  // empty: the encoder's own display text
};
TLinearData LinearData(const TLabelCode &code);
// PostNet's correction digit: what brings the sum of the digits to a
// multiple of ten.
QChar PostNetCheckDigit(const QString &digits);
