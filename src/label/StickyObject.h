#pragma once

#include "barcode/Barcode.h"
#include "core/Units.h"
#include "graphics/Picture.h"
#include "label/ObjectKind.h"
#include "paint/DotGrid.h"

#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

class QPainter;
class TDimension;
class TKeyReader;
class TKeyWriter;
class TPicture;
class TReport;
class TReportElement;
class TReportRegion;
class TSticky;
class TStickyObject;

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

// The panel that objects are created on: its size gives a new text its box
// and its font name gives a new text its font.
struct TObjectParent {
    TLabelPixels Width;
    TLabelPixels Height;
    QString FontName = QStringLiteral("Tahoma");
    // The symbology a new code starts as: the kind the shop uses most.
    TSymbology CodeSymbology = TSymbology::Ean13;
};

// How a text counts its labels for "broj": the first number and the step
// of its numbering ("Počni sa", "Povećaj za"), 1 and 1 for every other.
struct TLabelNumbering {
    std::int64_t Start = 1;
    std::int64_t Step = 1;
};

// What a cell of a sheet puts into the objects it draws: its place among
// the cells, which numbered texts count by, and the values of its label:
// its data record, its running number, today's date, which fill the
// fields ("${Column}", "${=EXPRESSION;FORMAT}", see TFieldText).
class TCellValues {
public:
    explicit TCellValues(int index) : m_index(index) {}
    virtual ~TCellValues() = default;
    int Index() const { return m_index; }
    // The text with its fields filled in for the cell's label, "broj"
    // counted as the numbering says; nullopt where a field cannot be
    // filled, which the values then keep to be told (the sheet's problems).
    // As it is where the cell takes no values.
    virtual std::optional<QString> Filled(const QString &text, TLabelNumbering = {}) const { return text; }
    // Whether the object prints on the cell's label: its "Ispiši ako"
    // holds. False where it cannot be decided, which the values keep too.
    virtual bool Prints(const TStickyObject &) const { return true; }
    // The picture that a picture's name with fields ("${Slika}") names for
    // the cell's label, or none (the sheet's pictures' problems say why).
    virtual std::optional<TPicture> FieldPicture(const QString &) const { return std::nullopt; }

private:
    int m_index;
};

// Where the designer shows an object: its exact box and the whole view, in
// the view's pixels, and how many of them a label's inch and a label pixel
// take.
struct TShownBox {
    QRectF Box;
    QRect View;
    double Dpi = 96;
    double Zoom = 1;
};

// One object on a label. Each kind is a class of its own, which owns its
// element (the object's geometry and looks) and holds what differs from
// kind to kind: how its definition file holds it, how it is drawn, what
// would make it print wrong, what a sheet makes of it. The code that all
// kinds share calls them through this interface.
class TStickyObject {
public:
    virtual ~TStickyObject() = default;
    TStickyObject(const TStickyObject &) = delete;

    TObjectKind Kind() const { return m_kind; }
    TElementBox &Box() { return *m_box; }
    const TElementBox &Box() const { return *m_box; }

    // A new object of the same kind with every setting of this one.
    virtual std::unique_ptr<TStickyObject> Clone() const = 0;
    // Whether the other is of the same kind with the same settings.
    virtual bool SameAs(const TStickyObject &other) const = 0;
    // Takes every setting of the other, which is of the same kind.
    virtual void Assign(const TStickyObject &other) = 0;

    // The kind's keys in the object's section of a definition file, beside
    // those of its box, in the order they are written.
    virtual void WriteKeys(TKeyWriter &keys) const = 0;
    // Reads them; what the original program leaves out, the kind leaves out
    // too, with a line for each in *leftOut.
    virtual void ReadKeys(const TKeyReader &keys, QStringList *leftOut) = 0;
    // Whether "Zakret" turns it.
    virtual bool Turns() const = 0;
    // The size, in millimetres, that a new object of the kind starts at in
    // a room of that size (the printable area, or what a click leaves of it
    // right and below): none larger than the room, but a code that would
    // not scan smaller, which is then held inside the area.
    virtual QSizeF StartSize(const QSizeF &area) const = 0;
    // Placed by a drag from one point to another of the area: what the drag
    // gives it beyond its box (a line runs along it).
    virtual void PlacedByDrag(const QPointF &, const QPointF &) {}
    // What is said of it when its box reaches past its label's edge on the
    // sides named ("desno 1,80 mm").
    virtual QString PastTheEdge(const QString &sides) const = 0;
    // Why it would not scan as typed (a code), or empty; a code filled from a
    // data file is judged record by record when the sheet prints.
    virtual QString ScanProblemAsTyped() const { return QString(); }
    // What it shows that may hold fields "${Column}" of a data file, as
    // written: a text's paragraphs, whatever lines its box wraps them into
    // (a field may be wrapped in its middle), a code's data.
    virtual QStringList FieldTexts() const = 0;
    // Whether it prints differently from cell to cell without any field (a
    // numbered text).
    virtual bool VariesByCell() const = 0;
    // Why it would print wrong in a cell with those values, on codes of the
    // grid's dots (a text that does not fit, a code that would not scan), or
    // empty.
    virtual QString PrintProblem(const TCellValues &cell, TDotGrid grid) const = 0;
    // The element that a sheet's cell draws of it, created in the region
    // with the cell's values; the sheet gives it its place.
    virtual TReportElement *AddElement(TReport &report, TReportRegion *region, const TCellValues &cell) const = 0;
    // Draws it as the designer shows it: as paper has it, with what paper
    // would not show (an empty picture's place, what fills a code) and what
    // would print wrong marked. Returns what the designer says of it where
    // the pointer rests, or empty.
    virtual QString Show(QPainter &painter, const TShownBox &shown) const = 0;
    // The least width and height, in pixels of the area at the zoom, that
    // its drawing takes: a pixel each way for most kinds.
    virtual QSizeF LeastShownSize(double zoom) const;
    // The file of Data/ that it draws (a picture's copy), which a copy of it
    // carries to the clipboard and into another design; empty for none. It
    // takes another name, and the picture read from that file.
    virtual QString PictureFile() const { return QString(); }
    virtual void SetPictureFile(const QString &) {}
    virtual void SetPicture(const TPicture &) {}

    // "Ispiši ako": the condition on a record's values under which it
    // prints (see TFieldCondition), as written; empty, it always prints.
    // Every kind has it; the definition file keeps it as "PrintIf", which
    // the original program passes by.
    const QString &PrintIf() const { return m_printIf; }
    void SetPrintIf(const QString &condition) { m_printIf = condition; }

    // The kinds compare and copy their settings with the condition; the
    // kind and the element that Box() names stay the object's own.
    bool operator==(const TStickyObject &other) const { return m_kind == other.m_kind && m_printIf == other.m_printIf; }

protected:
    TStickyObject(TObjectKind kind, TElementBox &box) : m_kind(kind), m_box(&box) {}
    TStickyObject &operator=(const TStickyObject &other)
    {
        m_printIf = other.m_printIf;
        return *this;
    }

private:
    TObjectKind m_kind;
    TElementBox *m_box;
    QString m_printIf;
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
        return other.Kind() == Kind() && kind() == static_cast<const TKind &>(other);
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

// A kind that prints the same in every cell and cannot print wrong as it
// is drawn (a picture, a shape, a line): it shows no fields and no numbers
// (but a picture that a field names, whose own FieldTexts say so), and has
// no problem of its own.
template <class TKind>
class TFixedKind : public TStickyKind<TKind> {
public:
    QStringList FieldTexts() const override { return {}; }
    bool VariesByCell() const override { return false; }
    QString PrintProblem(const TCellValues &, TDotGrid) const override { return QString(); }

protected:
    using TStickyKind<TKind>::TStickyKind;
};

// The objects of one label, in creation order, which is ascending tag order
// and drawing order.
using TStickyObjectList = std::vector<std::unique_ptr<TStickyObject>>;

// A new object of the kind with its creation defaults, outside any list.
std::unique_ptr<TStickyObject> NewStickyObject(TObjectKind kind, const TObjectParent &parent);
// Creates an object of the kind with its creation defaults and the next free
// tag of the list, and appends it to the list.
TStickyObject *CreateStickyObject(const TObjectParent &parent, TObjectKind kind, TStickyObjectList &list);
// The same with the tag given, as a file names it.
TStickyObject *CreateStickyObject(const TObjectParent &parent, TObjectKind kind, TStickyObjectList &list,
                                  std::int32_t tag);
// The kind that a definition file's "Type" names, or nullptr when this
// version knows no such kind; its object appended to the list with the tag.
TStickyObject *CreateStickyObjectOfType(const TObjectParent &parent, std::int32_t type, TStickyObjectList &list,
                                        std::int32_t tag);
// The object of the list with the tag, or nullptr.
TStickyObject *FindStickyObject(const TStickyObjectList &list, std::int32_t tag);
// Why the objects of the list would not scan as typed, one line each;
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
