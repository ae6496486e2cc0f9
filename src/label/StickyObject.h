#pragma once

#include "barcode/Symbology.h"
#include "core/Units.h"
#include "graphics/Colors.h"
#include "graphics/FontDef.h"
#include "graphics/Picture.h"
#include "graphics/ShapeDef.h"

#include <QRect>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

class TSticky;
class TDimension;

enum TStickyObjectType : std::uint8_t { sotText = 0, sotImage = 1, sotBarCode = 2, sotShape = 3, sotLine = 4 };

// Where an element sits on the label's printable area, in label pixels, and
// the object's tag.
//
// Beside the pixels the box keeps its exact place in thousandths of a
// millimetre, which is what is drawn. A pixel value written on its own (a
// handle drag, an older file) makes its exact value follow it: an exact
// value counts only while it still rounds to the pixel value beside it.
struct TElementBox {
    TLabelPixels Left;
    TLabelPixels Top;
    TLabelPixels Width;
    TLabelPixels Height;
    std::int32_t Tag = 0;
    // Texts, pictures and codes turn clockwise by 0, 90, 180 or 270 degrees
    // about the box's centre; the box is what they cover on the label.
    std::int32_t Rotation = 0;

    TThousandths ExactLeft() const { return exact(Left, m_exactLeft); }
    TThousandths ExactTop() const { return exact(Top, m_exactTop); }
    TThousandths ExactWidth() const { return exact(Width, m_exactWidth); }
    TThousandths ExactHeight() const { return exact(Height, m_exactHeight); }
    // Each also sets its pixel value.
    void SetExactLeft(TThousandths value) { setExact(Left, m_exactLeft, value); }
    void SetExactTop(TThousandths value) { setExact(Top, m_exactTop, value); }
    void SetExactWidth(TThousandths value) { setExact(Width, m_exactWidth, value); }
    void SetExactHeight(TThousandths value) { setExact(Height, m_exactHeight, value); }
    // The box in label pixels, and setting it.
    QRect PixelRect() const;
    void SetPixelRect(const QRect &pixels);
    // The exact box in millimetres, and setting it (rounded to thousandths).
    QRectF MmRect() const;
    void SetMmRect(const QRectF &mm);

    bool operator==(const TElementBox &) const = default;

private:
    static TThousandths exact(TLabelPixels pixels, TThousandths stored);
    static void setExact(TLabelPixels &pixels, TThousandths &stored, TThousandths value);

    TThousandths m_exactLeft{};
    TThousandths m_exactTop{};
    TThousandths m_exactWidth{};
    TThousandths m_exactHeight{};
};

struct TTextElement : TElementBox {
    QStringList Lines;  // the lines as the word-wrapping text box shows them
    TTextAlign Align = TTextAlign::Left;
    // Indexes of the lines that continue the line before them because it
    // wrapped; every other line follows a line break that the user typed.
    QList<int> SoftBreaks;
    TFontDef Font;
    // A text too long for its box is drawn in a smaller font, down to
    // MinShrinkPoints, rather than losing lines.
    bool Shrink = false;

    // The text as the user typed it: the lines joined, with a line break
    // only where the user put one.
    QString Paragraphs() const;

    // Field by field; the soft breaks element by element, as QList compares
    // two empty lists with a null pointer into memcmp.
    bool operator==(const TTextElement &other) const;
};

struct TImageElement : TElementBox {
    TPicture Picture;  // always drawn stretched to the box

    bool operator==(const TImageElement &) const = default;
};

struct TShapeElement : TElementBox {
    TShapeType Shape = TShapeType::stRectangle;
    TPenDef Pen;
    TBrushDef Brush;

    bool operator==(const TShapeElement &) const = default;
};

struct TLineElement : TElementBox {
    TLineDirection Direction = TLineDirection::ldHorizontal;
    TPenDef Pen;

    bool operator==(const TLineElement &) const = default;
};

struct TBarCodeElement : TElementBox {
    TBarCodeElement();

    bool operator==(const TBarCodeElement &) const = default;
};

// One object on a label. It owns its element, whose fields are the object's
// geometry and looks; the object adds its kind and what the element has no
// place for.
class TStickyObject {
public:
    virtual ~TStickyObject() = default;
    TStickyObject(const TStickyObject &) = delete;

    TStickyObjectType ObjectType() const { return m_type; }
    TElementBox &Box() { return *m_box; }
    const TElementBox &Box() const { return *m_box; }

    // A new object of the same kind with every setting of this one.
    virtual std::unique_ptr<TStickyObject> Clone() const = 0;
    // Whether the other is of the same kind with the same settings.
    virtual bool SameAs(const TStickyObject &other) const = 0;
    // Takes every setting of the other, which is of the same kind.
    virtual void Assign(const TStickyObject &other) = 0;

    // The kinds compare and copy their settings; the kind and the element
    // that Box() names stay the object's own.
    bool operator==(const TStickyObject &other) const { return m_type == other.m_type; }

protected:
    TStickyObject(TStickyObjectType type, TElementBox &box) : m_type(type), m_box(&box) {}
    TStickyObject &operator=(const TStickyObject &) { return *this; }

private:
    TStickyObjectType m_type;
    TElementBox *m_box;
};

// What every kind of object does alike with its settings: copies and
// comparisons of the whole object.
template <class TKind>
class TStickyKind : public TStickyObject {
public:
    std::unique_ptr<TStickyObject> Clone() const override
    {
        auto copy = std::make_unique<TKind>();
        *copy = kind();
        return copy;
    }
    bool SameAs(const TStickyObject &other) const override
    {
        return other.ObjectType() == ObjectType() && kind() == static_cast<const TKind &>(other);
    }
    void Assign(const TStickyObject &other) override
    {
        static_cast<TKind &>(*this) = static_cast<const TKind &>(other);
    }

protected:
    using TStickyObject::TStickyObject;

private:
    const TKind &kind() const { return static_cast<const TKind &>(*this); }
};

class TStickyText : public TStickyKind<TStickyText> {
public:
    TStickyText() : TStickyKind(sotText, m_element) {}
    TTextElement &Element() { return m_element; }
    const TTextElement &Element() const { return m_element; }
    bool operator==(const TStickyText &) const = default;

    std::int32_t MaxLines() const { return m_maxLines; }
    void SetMaxLines(std::int32_t value) { m_maxLines = value; }
    bool AutoNumber() const { return m_autoNumber; }
    void SetAutoNumber(bool value) { m_autoNumber = value; }
    std::int32_t AutoNumberStart() const { return m_autoNumberStart; }
    void SetAutoNumberStart(std::int32_t value) { m_autoNumberStart = value; }
    std::int32_t AutoNumberStep() const { return m_autoNumberStep; }
    void SetAutoNumberStep(std::int32_t value) { m_autoNumberStep = value; }
    std::int32_t AutoNumberEnd() const { return m_autoNumberEnd; }
    void SetAutoNumberEnd(std::int32_t value) { m_autoNumberEnd = value; }

    // How many lines of the font fit into the element's height.
    void RecalcMaxLines();

private:
    TTextElement m_element;
    std::int32_t m_maxLines = 0;
    bool m_autoNumber = false;
    std::int32_t m_autoNumberStart = 0;
    std::int32_t m_autoNumberStep = 0;
    std::int32_t m_autoNumberEnd = 0;
};

class TStickyImage : public TStickyKind<TStickyImage> {
public:
    TStickyImage() : TStickyKind(sotImage, m_element) {}
    TImageElement &Element() { return m_element; }
    const TImageElement &Element() const { return m_element; }
    bool operator==(const TStickyImage &) const = default;

    // File name, without folder, of the picture's copy in Data/.
    const QString &ImageName() const { return m_imageName; }
    void SetImageName(const QString &value) { m_imageName = value; }

private:
    TImageElement m_element;
    QString m_imageName;
};

class TStickyShape : public TStickyKind<TStickyShape> {
public:
    TStickyShape() : TStickyKind(sotShape, m_element) {}
    TShapeElement &Element() { return m_element; }
    const TShapeElement &Element() const { return m_element; }
    bool operator==(const TStickyShape &) const = default;

private:
    TShapeElement m_element;
};

class TStickyLine : public TStickyKind<TStickyLine> {
public:
    TStickyLine() : TStickyKind(sotLine, m_element) {}
    TLineElement &Element() { return m_element; }
    const TLineElement &Element() const { return m_element; }
    bool operator==(const TStickyLine &) const = default;

private:
    TLineElement m_element;
};

class TStickyBarCode : public TStickyKind<TStickyBarCode> {
public:
    TStickyBarCode() : TStickyKind(sotBarCode, m_element) {}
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

private:
    TBarCodeElement m_element;
    TLabelCode m_code{.Symbology = TSymbology::Ean8};
};

// The panel that objects are created on: its size gives a new text its box
// and its font name gives a new text its font.
struct TObjectParent {
    TLabelPixels Width;
    TLabelPixels Height;
    QString FontName = QStringLiteral("Tahoma");
};

// The objects of one label, in creation order, which is ascending tag order
// and drawing order.
using TStickyObjectList = std::vector<std::unique_ptr<TStickyObject>>;

// Creates an object of the kind with its creation defaults and the next free
// tag of the list, and appends it to the list. nullptr for a kind outside
// 0..4.
TStickyObject *CreateStickyObject(const TObjectParent &parent, int kind, TStickyObjectList &list);
// The same with the tag given, as a file names it.
TStickyObject *CreateStickyObject(const TObjectParent &parent, int kind, TStickyObjectList &list, std::int32_t tag);
// The object of the list with the tag, or nullptr.
TStickyObject *FindStickyObject(const TStickyObjectList &list, std::int32_t tag);
// Why the barcodes of the list would not scan as typed, one line each;
// those that take fields from a data file are left to the sheet.
QStringList ScanProblems(const TStickyObjectList &list);
// Why the object would print cut off at its label's edge (a label of the
// size, on the design whose margins its place starts from, as a sheet puts
// it in its cell, which cuts off what lies beyond; a round label at its
// square), one line in Croatian naming the sides; empty when it lies on its
// label.
QString EdgeProblem(const TStickyObject &object, const TDimension &size, const TSticky &design);
// Whether a code takes fields from a data file ("${EAN}"): it is judged
// record by record when the sheet prints, not as typed.
inline bool TakesDataFields(const QString &code) { return code.contains(QLatin1String("${")); }
// Tags run from 1 to MaxObjectTag; the next is one above the largest, or at
// the top of the range the smallest one free, so that it never wraps.
inline constexpr std::int32_t MaxObjectTag = std::numeric_limits<std::int32_t>::max();
std::int32_t NextObjectTag(const TStickyObjectList &list);
