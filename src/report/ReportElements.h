#pragma once

#include "barcode/Symbology.h"
#include "core/Units.h"
#include "graphics/FontDef.h"
#include "graphics/Picture.h"
#include "graphics/ShapeDef.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class TReportRegion;

// One element of the page. Its box (Left, Top, Width, Height) is in
// thousandths of a millimetre from the top-left corner of the paper,
// whatever units the report works in.
class TReportElement {
public:
    enum class Kind { Region, Shape, Line, Memo, Image, BarCode };

    virtual ~TReportElement() = default;
    virtual Kind ElementKind() const = 0;

    TThousandths Left{};
    TThousandths Top{};
    TThousandths Width{};
    TThousandths Height{};
    bool Visible = true;
    // Texts, pictures and codes are drawn turned clockwise by 0, 90, 180 or
    // 270 degrees about the box's centre; the box is what they cover.
    int Rotation = 0;

    // The region the element was placed inside, or nullptr.
    TReportRegion *Region() const { return m_region; }

private:
    friend class TReport;
    TReportRegion *m_region = nullptr;
};

// A box that holds other elements; what lies inside is drawn clipped to it.
// Its pen draws the box's outline (width in screen pixels).
class TReportRegion : public TReportElement {
public:
    Kind ElementKind() const override { return Kind::Region; }

    std::int32_t PenWidth = 1;
    TPenStyle PenStyle = TPenStyle::psSolid;
    TColor PenColor = clBlack;
    bool Transparent = true;
    QString Caption;
    // Whether the region is a label printed on this page (a sheet's filled
    // cell that the page prints), as a run counts its labels.
    bool HoldsLabel = false;

    const std::vector<std::unique_ptr<TReportElement>> &Children() const { return m_children; }
    // Destroys the elements inside the region from the n-th on.
    void KeepFirstChildren(size_t n)
    {
        if (m_children.size() > n)
            m_children.resize(n);
    }

private:
    friend class TReport;
    std::vector<std::unique_ptr<TReportElement>> m_children;
};

class TReportShape : public TReportElement {
public:
    Kind ElementKind() const override { return Kind::Shape; }
    TShapeType Shape = TShapeType::stRectangle;
    TPenDef Pen;  // width in screen pixels
    TBrushDef Brush;
};

class TReportLine : public TReportElement {
public:
    Kind ElementKind() const override { return Kind::Line; }
    TLineDirection Direction = TLineDirection::ldHorizontal;
    TPenDef Pen;  // width in screen pixels
};

// Lines of text drawn one under the other from the box's top-left corner,
// each wrapped to the box's width (see FitText).
class TReportMemo : public TReportElement {
public:
    Kind ElementKind() const override { return Kind::Memo; }
    QStringList Lines;
    TFontDef Font;
    TTextAlign Align = TTextAlign::Left;
    bool Shrink = false;
};

// A picture stretched to the box, or at its natural size from the box's
// top-left corner, clipped to the box.
class TReportImage : public TReportElement {
public:
    Kind ElementKind() const override { return Kind::Image; }
    bool Stretch = true;
    TPicture Picture;
};

// A code of any symbology fitted into the box with its light margins.
class TReportBarCode : public TReportElement {
public:
    Kind ElementKind() const override { return Kind::BarCode; }
    TLabelCode Code;
};
