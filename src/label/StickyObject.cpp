/*
 * Converts label boxes between pixels and exact lengths, adds objects to a label's list, finds
 * them by tag and collects their scan and edge warnings. Both ways of creating an object that
 * start without a checked kind or a tag end in the overload that takes the tag, which appends to
 * the list only when an object was really made. The objects word their own warnings; the code here
 * gathers them or decides whether to ask.
 */
#include "label/StickyObject.h"

#include "catalogue/Catalogue.h"
#include "core/Overhang.h"
#include "graphics/Screen.h"

#include <algorithm>
#include <unordered_set>

// At 96 pixels per inch a stored 10000 is 37.8 pixels, so it counts beside 38. Once a drag writes
// 40, the two disagree and the result comes from the pixels, 10583. The stale value stays stored,
// and counts again if the pixels go back to 38.
TThousandths TElementBox::exact(TLabelPixels pixels, TThousandths stored)
{
    const double ppi = Screen::PixelsPerInch();
    return Units::ThousandthsToPixels(stored, ppi) == pixels ? stored : Units::PixelsToThousandths(pixels, ppi);
}

void TElementBox::setExact(TLabelPixels &pixels, TThousandths &stored, TThousandths value)
{
    stored = value;
    pixels = Units::ThousandthsToPixels(value, Screen::PixelsPerInch());
}

QRect TElementBox::PixelRect() const { return QRect(Left.Value(), Top.Value(), Width.Value(), Height.Value()); }

void TElementBox::SetPixelRect(const QRect &pixels)
{
    // Only the pixels are written, so a side whose pixel value does not change keeps its exact
    // length.
    Left = TLabelPixels(pixels.left());
    Top = TLabelPixels(pixels.top());
    Width = TLabelPixels(pixels.width());
    Height = TLabelPixels(pixels.height());
}

QRectF TElementBox::MmRect() const
{
    const auto mm = [](TThousandths length) { return Units::ThousandthsToMm(length).Value(); };
    return QRectF(mm(ExactLeft()), mm(ExactTop()), mm(ExactWidth()), mm(ExactHeight()));
}

void TElementBox::SetMmRect(const QRectF &mm)
{
    const auto exact = [](double length) { return Units::RoundToThousandths(TMillimetres(length)); };
    SetExactLeft(exact(mm.left()));
    SetExactTop(exact(mm.top()));
    SetExactWidth(exact(mm.width()));
    SetExactHeight(exact(mm.height()));
}

QSizeF TStickyObject::LeastShownSize(double) const { return QSizeF(1, 1); }

TStickyObject *CreateStickyObject(const TObjectParent &parent, TObjectKind kind, TStickyObjectList &list)
{
    return CreateStickyObject(parent, kind, list, NextObjectTag(list));
}

TStickyObject *CreateStickyObject(const TObjectParent &parent, TObjectKind kind, TStickyObjectList &list,
                                  std::int32_t tag)
{
    auto object = NewStickyObject(kind, parent);
    if (!object)
        return nullptr;
    object->Box().Tag = tag;
    list.push_back(std::move(object));
    // The list owns the object through a pointer, so this address stays good while the vector
    // grows, until the object is removed.
    return list.back().get();
}

TStickyObject *CreateStickyObjectOfType(const TObjectParent &parent, std::int32_t type, TStickyObjectList &list,
                                        std::int32_t tag)
{
    // A number the kinds' type cannot hold is no kind either.
    if (type < 0 || type > std::numeric_limits<std::uint8_t>::max())
        return nullptr;
    // Without the range check, 259 would wrap to 3 in eight bits and create an object of another
    // kind.
    return CreateStickyObject(parent, TObjectKind(type), list, tag);
}

QStringList ScanProblems(const TStickyObjectList &list)
{
    QStringList problems;
    for (const auto &object : list)
        if (QString p = object->ScanProblemAsTyped(); !p.isEmpty())
            problems << p;
    return problems;
}

namespace {

TOverhang labelOverhang(const TElementBox &box, const TDimension &size, const TSticky &design)
{
    const auto mm = [](TThousandths length) -> long double { return Units::ThousandthsToMm(length).Value(); };
    // A box is measured from the design's margins: with a margin of 2 mm, a box at 50 mm and 30 mm
    // wide ends at 82 mm, 2 mm past the edge of an 80 mm label.
    const long double left = design.LeftMargin().Value() + mm(box.ExactLeft());
    const long double top = design.TopMargin().Value() + mm(box.ExactTop());
    return TOverhang::Of(left, top, left + mm(box.ExactWidth()), top + mm(box.ExactHeight()), 0, 0,
                         size.Width().Value(), size.Height().Value());
}

}  // namespace

QString EdgeProblem(const TStickyObject &object, const TDimension &size, const TSticky &design)
{
    // Within a label pixel of the edge is on it: the original program's
    // files place objects to whole pixels at 96 per inch, and a box ending on
    // the label's last pixel may end up to one past its exact edge.
    const TOverhang overhang = labelOverhang(object.Box(), size, design).Past(Units::PixelsToMm(TLabelPixels(1), 96));
    if (overhang.None())
        return QString();
    return object.PastTheEdge(overhang.Sides());
}

TStickyObject *FindStickyObject(const TStickyObjectList &list, std::int32_t tag)
{
    for (const auto &o : list)
        if (o->Box().Tag == tag)
            return o.get();
    return nullptr;
}

std::int32_t NextObjectTag(const TStickyObjectList &list)
{
    std::int32_t top = 0;
    for (const auto &o : list)
        top = std::max(top, o->Box().Tag);
    // An empty list gives 1, and tags 1, 2 and 5 give 6: the gap is left, so that appending keeps
    // the list in ascending tag order.
    if (top < MaxObjectTag)
        return top + 1;
    // At the top of the range: the smallest tag not in use, so that the
    // object still loads again.
    std::unordered_set<std::int32_t> used;
    for (const auto &o : list)
        used.insert(o->Box().Tag);
    // Tags 1, 2 and MaxObjectTag give 3.
    std::int32_t free = 1;
    while (used.count(free))
        ++free;
    return free;
}
