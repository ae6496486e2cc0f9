#pragma once

#include "graphics/Colors.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>

enum TCheckSumMethod { csmNone, csmModulo10 };
enum TBarcodeOption { bcoNone, bcoCode, bcoTyp, bcoBoth };
enum TShowTextPosition { stpTopLeft, stpTopRight, stpTopCenter, stpBottomLeft, stpBottomRight, stpBottomCenter };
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

// One pattern element: its width in pixels and its kind.
struct TBarElement {
    int Width;
    TBarLineKind Kind;
};

// The text and settings of one barcode, and its encoding into a pattern of
// bars and spaces. Each character of a pattern is one element: "0".."3" a
// space, "5".."8" a bar, "A".."D" a half-height bar, of width class 0..3.
// Encoding errors are raised as EBarcodeError (see BarcodeErrors.h).
class TBarcodeSymbol {
public:
    using TNotifyEvent = std::function<void(TBarcodeSymbol *)>;

    TBarcodeSymbol() = default;
    virtual ~TBarcodeSymbol() = default;
    TBarcodeSymbol(const TBarcodeSymbol &) = delete;
    TBarcodeSymbol &operator=(const TBarcodeSymbol &) = delete;

    // Copies every setting but the font, without notification.
    void Assign(const TBarcodeSymbol &source);

    // The setters notify (call OnChange) as their comments say.
    std::int32_t Height() const { return FHeight; }
    void SetHeight(std::int32_t value);  // when it differs
    const QString &Text() const { return FText; }
    void SetText(const QString &value);  // when it differs
    std::int32_t Top() const { return FTop; }
    void SetTop(std::int32_t value);  // when it differs
    std::int32_t Left() const { return FLeft; }
    void SetLeft(std::int32_t value);  // when it differs
    std::int32_t Modul() const { return FModul; }
    void SetModul(std::int32_t value);  // 1..49 only; always
    double Ratio() const { return FRatio; }
    void SetRatio(double value);  // when it differs
    TBarcodeType Typ() const { return FTyp; }
    void SetTyp(TBarcodeType value);  // when it differs
    bool Checksum() const { return FCheckSum; }
    void SetChecksum(bool value);  // when it differs
    TCheckSumMethod CheckSumMethod() const { return FCheckSumMethod; }
    void SetCheckSumMethod(TCheckSumMethod value) { FCheckSumMethod = value; }
    double Angle() const { return FAngle; }
    void SetAngle(double value);  // when it differs
    TBarcodeOption ShowText() const { return FShowText; }
    void SetShowText(TBarcodeOption value);  // when it differs
    TShowTextPosition ShowTextPosition() const { return FShowTextPosition; }
    void SetShowTextPosition(TShowTextPosition value);  // when it differs
    TColor Color() const { return FColor; }
    void SetColor(TColor value) { FColor = value; }
    TColor ColorBar() const { return FColorBar; }
    void SetColorBar(TColor value) { FColorBar = value; }
    const TNotifyEvent &OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent value) { FOnChange = std::move(value); }

    // Total pixel width of the pattern. Writing rescales Modul so that the
    // pattern comes as close to the width as whole modules allow.
    int Width();
    void SetWidth(int value);

    QString TypeName() const;
    static QString TypeName(TBarcodeType type);
    // Whether the symbology has bars of two widths only, narrow and wide,
    // whose ratio the symbol holds (the 2 of 5 family, Code 39, Codabar).
    static bool HasTwoWidths(TBarcodeType type);
    // The narrowest and widest ratio the symbology holds (0 for one
    // without a ratio); a ratio outside them is brought inside.
    static double MinRatio(TBarcodeType type);
    static constexpr double MaxRatio = 3.0;

    // Computes the width classes, checks and trims the text of digits-only
    // types, and returns the pattern of the current type and text.
    QString BuildPattern();
    TBarElement DecodeElement(QChar c) const;
    // Text preceded by "0"s up to n characters.
    QString PadWithZeros(int n) const;
    // s with its check digit for csmModulo10; s unchanged for csmNone.
    QString ApplyCheckSum(const QString &s) const;

    // The pixel widths of the four width classes, as the last BuildPattern
    // computed them.
    const std::array<std::int8_t, 4> &Modules() const { return modules; }

    // The code as printed under the bars: for EAN-8 and EAN-13 exactly the
    // digits that the bars carry, check digit included; otherwise Text.
    QString DisplayText() const;

    // Stores a rewritten text without notification; the encoders use it.
    void StoreText(const QString &value) { FText = value; }

    static constexpr const char *ClassName = "TBarcodeSymbol";

protected:
    virtual void DoChange();

private:
    template <class T>
    void setNotifying(T &field, const T &value);
    void ComputeWidthClasses();
    int patternWidth(const QString &pattern) const;

    std::int32_t FHeight = 0;
    QString FText;
    std::int32_t FTop = 0;
    std::int32_t FLeft = 0;
    std::int32_t FModul = 1;
    double FRatio = 2.0;
    TBarcodeType FTyp = bcCodeEAN13;
    bool FCheckSum = false;
    TBarcodeOption FShowText = bcoNone;
    double FAngle = 0.0;
    TColor FColor = clWhite;
    TColor FColorBar = clBlack;
    TCheckSumMethod FCheckSumMethod = csmModulo10;
    TNotifyEvent FOnChange;
    std::array<std::int8_t, 4> modules{};
    TShowTextPosition FShowTextPosition = stpTopLeft;
};

// The 5-digit add-on check: the last character of s is dropped, the rest
// weighs 3 and 9 alternately from the right; the result is the shortened s
// followed by the last digit of the weighted sum.
QString SupplementCheckDigit(const QString &s);

// Module widths "1".."4", alternating bar and space from a bar, as pattern
// characters.
QString WidthsToPattern(const QString &widths);

// The sum of the decimal digits of a non-negative number.
int DigitSum(std::int64_t value);
