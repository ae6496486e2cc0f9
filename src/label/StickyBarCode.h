#pragma once

#include "barcode/Symbology.h"
#include "label/StickyObject.h"

struct TBarCodeElement : TElementBox {
    TBarCodeElement();

    bool operator==(const TBarCodeElement &) const = default;
};

// A code of any symbology, with its light margins inside its box.
class TStickyBarCode : public TStickyKind<TStickyBarCode> {
public:
    TStickyBarCode() : TStickyKind(TObjectKind::BarCode, m_element) {}
    explicit TStickyBarCode(const TObjectParent &parent);
    TBarCodeElement &Element() { return m_element; }
    const TBarCodeElement &Element() const { return m_element; }
    bool operator==(const TStickyBarCode &) const = default;

    // The code with every setting, as it is drawn.
    const TLabelCode &LabelCode() const { return m_code; }
    TSymbology Symbology() const { return m_code.Symbology; }
    void SetSymbology(TSymbology value);
    // 0 for EAN-8, 1 for every other symbology, as older files hold it.
    std::int32_t CodeType() const { return m_code.Symbology == TSymbology::Ean8 ? 0 : 1; }
    // 0 EAN-8, anything else EAN-13.
    void SetCodeType(std::int32_t value);
    // The code as typed (without the check digit when AddsCheckDigit is set).
    const QString &Code() const { return m_code.Code; }
    void SetCode(const QString &value);
    // The check digit is computed and appended.
    bool AddsCheckDigit() const { return m_code.CalcCheckDigit; }
    void SetAddsCheckDigit(bool value);
    void SetRatio(double value);
    void SetCorrection(int value);
    void SetShowText(bool value);
    void SetAddOn(const QString &value);
    // The module asked for (0: as large as the box allows) and what every
    // bar loses for ink that spreads, in millimetres.
    void SetModuleMm(double value);
    void SetBarReductionMm(double value);

    // Why the code would not scan as typed, or empty (see ScanProblem).
    QString ScanProblem() const;
    // The symbol's module in millimetres, as its box gives it, and why the
    // box is too small for the code (see CodeFitProblem), or empty.
    double ModuleMm() const;
    QString FitProblem() const;
    // Why the code is drawn as a crossed box in the designer (it would not
    // scan, or its box is too small for it), or empty when the symbol is
    // drawn; a code filled from a data file is judged when the sheet prints.
    QString ShownProblem() const;
    // Grows the box, as little as it takes, until the code scans (see
    // SmallestScanningSize), held inside the printable area of that size in
    // millimetres; when the area cannot hold such a box, the box takes what
    // it can and the reason is returned, in Croatian.
    QString GrowToScan(const QSizeF &area);

    void WriteKeys(TKeyWriter &keys) const override;
    void ReadKeys(const TKeyReader &keys, QStringList *leftOut) override;
    bool Turns() const override { return true; }
    QSizeF StartSize(const QSizeF &area) const override;
    QString PastTheEdge(const QString &sides) const override;
    QString ScanProblemAsTyped() const override;
    QStringList FieldTexts() const override { return {m_code.Code}; }
    bool VariesByCell() const override { return false; }
    QString PrintProblem(const TCellValues &cell, TDotGrid grid) const override;
    TReportElement *AddElement(TReport &report, TReportRegion *region, const TCellValues &cell) const override;
    QString Show(QPainter &painter, const TShownBox &shown) const override;

private:
    void readSettings(const TKeyReader &keys);

    TBarCodeElement m_element;
    TLabelCode m_code{.Symbology = TSymbology::Ean8};
};

// The box of a code whose module scans well at a till (a third of a
// millimetre, on whole printer dots): a linear code about 0.7 times as
// high as wide, a 2D code square.
QSizeF ScanningCodeSize(const TLabelCode &code);
// The smallest box grown from that one (neither side smaller) in which the
// code scans: no fit problem for any printer; the box itself where it
// scans already, and ScanningCodeSize's box (or larger) where no smaller
// one does.
QSizeF SmallestScanningSize(const TLabelCode &code, const QSizeF &from);
