#pragma once

#include "graphics/ShapeDef.h"
#include "label/StickyObject.h"

struct TLineElement : TElementBox {
    TLineDirection Direction = TLineDirection::ldHorizontal;
    TPenDef Pen;

    bool operator==(const TLineElement &) const = default;
};

// A line across, down or corner to corner of its box.
class TStickyLine : public TFixedKind<TStickyLine> {
public:
    TStickyLine() : TFixedKind(TObjectKind::Line, m_element) {}
    // A new line of 100 x 10 pixels.
    explicit TStickyLine(const TObjectParent &parent);
    TLineElement &Element() { return m_element; }
    const TLineElement &Element() const { return m_element; }
    bool operator==(const TStickyLine &) const = default;

    void WriteKeys(TKeyWriter &keys) const override;
    void ReadKeys(const TKeyReader &keys, QStringList *leftOut) override;
    bool Turns() const override { return false; }
    QSizeF StartSize(const QSizeF &area) const override;
    void PlacedByDrag(const QPointF &from, const QPointF &to) override;
    QString PastTheEdge(const QString &sides) const override;
    TReportElement *AddElement(TReport &report, TReportRegion *region, const TCellValues &cell) const override;
    QString Show(QPainter &painter, const TShownBox &shown) const override;
    // Across or down its whole stroke, which paper draws about the middle
    // of the box however thin it is.
    QSizeF LeastShownSize(double zoom) const override;

private:
    TLineElement m_element;
};

// The direction of a line drawn by a drag from one point to another: along
// the drag, or across the page or down it where the drag nearly is.
TLineDirection DraggedLineDirection(const QPointF &from, const QPointF &to);
