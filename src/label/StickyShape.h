#pragma once

#include "graphics/ShapeDef.h"
#include "label/StickyObject.h"

struct TShapeElement : TElementBox {
    TShapeType Shape = TShapeType::stRectangle;
    TPenDef Pen;
    TBrushDef Brush;

    bool operator==(const TShapeElement &) const = default;
};

// A rectangle, square, rounded one, circle or ellipse, outlined and filled.
class TStickyShape : public TFixedKind<TStickyShape> {
public:
    TStickyShape() : TFixedKind(TObjectKind::Shape, m_element) {}
    // A new shape of 65 pixels.
    explicit TStickyShape(const TObjectParent &parent);
    TShapeElement &Element() { return m_element; }
    const TShapeElement &Element() const { return m_element; }
    bool operator==(const TStickyShape &) const = default;

    void WriteKeys(TKeyWriter &keys) const override;
    void ReadKeys(const TKeyReader &keys, QStringList *leftOut) override;
    bool Turns() const override { return false; }
    QSizeF StartSize(const QSizeF &area) const override;
    QString PastTheEdge(const QString &sides) const override;
    TReportElement *AddElement(TReport &report, TReportRegion *region, const TCellValues &cell) const override;
    QString Show(QPainter &painter, const TShownBox &shown) const override;

private:
    TShapeElement m_element;
};

// A pen's width in the designer's pixels, at least one where it has any.
double ShownPenWidth(const TPenDef &pen, double zoom);
