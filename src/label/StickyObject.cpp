#include "label/StickyObject.h"

#include "barcode/Barcode.h"
#include "barcode/BarcodeErrors.h"
#include "barcode/ScanCheck.h"
#include "catalogue/Catalogue.h"
#include "core/NumberFormat.h"
#include "core/Overhang.h"
#include "core/Rounding.h"
#include "graphics/Screen.h"
#include "paint/CodePainter.h"
#include "paint/EanPainter.h"
#include "paint/LabelPainter.h"

#include <QCoreApplication>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <unordered_set>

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

QString TTextElement::Paragraphs() const
{
    QString text;
    for (qsizetype i = 0; i < Lines.size(); ++i) {
        if (i > 0 && !SoftBreaks.contains(int(i)))
            text += QLatin1Char('\n');
        text += Lines[i];
    }
    return text;
}

bool TTextElement::operator==(const TTextElement &other) const
{
    return static_cast<const TElementBox &>(*this) == other && Lines == other.Lines && Align == other.Align
        && std::equal(SoftBreaks.begin(), SoftBreaks.end(), other.SoftBreaks.begin(), other.SoftBreaks.end())
        && Font == other.Font && Shrink == other.Shrink;
}

TBarCodeElement::TBarCodeElement()
{
    Width = TLabelPixels(100);
    Height = TLabelPixels(50);
}

void TStickyText::RecalcMaxLines()
{
    // The height of "a" as a line of text, as the designer and paper lay it.
    const double lineHeight = TextLineHeight(m_element.Font, Screen::PixelsPerInch());
    // A turned text's lines run along its box's height.
    const double height = UnrotatedSize(QSizeF(m_element.PixelRect().size()), m_element.Rotation).height();
    m_maxLines = lineHeight > 0 ? std::int32_t(std::trunc(height / lineHeight)) : 0;
}

void TStickyBarCode::SetSymbology(TSymbology value) { m_code.Symbology = value; }

void TStickyBarCode::SetCodeType(std::int32_t value)
{
    SetSymbology(value == 0 ? TSymbology::Ean8 : TSymbology::Ean13);
}

QString TStickyBarCode::ScanProblem() const { return ::ScanProblem(m_code); }

double TStickyBarCode::ModuleMm() const
{
    return CodeModuleMm(m_code, UnrotatedSize(m_element.MmRect().size(), m_element.Rotation));
}

QString TStickyBarCode::FitProblem() const
{
    return CodeFitProblem(m_code, UnrotatedSize(m_element.MmRect().size(), m_element.Rotation));
}

void TStickyBarCode::SetCode(const QString &value) { m_code.Code = value; }

void TStickyBarCode::SetAddsCheckDigit(bool value) { m_code.CalcCheckDigit = value; }

void TStickyBarCode::SetRatio(double value) { m_code.Ratio = std::clamp(value, 2.0, MaxRatio); }

void TStickyBarCode::SetCorrection(int value) { m_code.Correction = std::clamp(value, 0, 3); }

void TStickyBarCode::SetShowText(bool value) { m_code.ShowText = value; }

void TStickyBarCode::SetAddOn(const QString &value) { m_code.AddOn = value; }

void TStickyBarCode::SetModuleMm(double value) { m_code.ModuleMm = std::clamp(value, 0.0, MaxModuleMm); }

void TStickyBarCode::SetBarReductionMm(double value)
{
    m_code.BarReductionMm = std::clamp(value, 0.0, MaxBarReductionMm);
}

namespace {

std::unique_ptr<TStickyObject> makeObject(const TObjectParent &parent, int kind)
{
    switch (kind) {
    case sotText: {
        auto text = std::make_unique<TStickyText>();
        text->Element().Width = parent.Width;
        text->Element().Height = parent.Height;
        text->Element().Font.Name = parent.FontName;
        text->Element().Font.Size = 12;
        return text;
    }
    case sotImage: {
        auto image = std::make_unique<TStickyImage>();
        image->Element().Width = image->Element().Height = TLabelPixels(105);
        return image;
    }
    case sotBarCode:
        return std::make_unique<TStickyBarCode>();
    case sotShape: {
        auto shape = std::make_unique<TStickyShape>();
        shape->Element().Width = shape->Element().Height = TLabelPixels(65);
        return shape;
    }
    case sotLine: {
        auto line = std::make_unique<TStickyLine>();
        line->Element().Width = TLabelPixels(100);
        line->Element().Height = TLabelPixels(10);
        return line;
    }
    default:
        return nullptr;
    }
}

}  // namespace

TStickyObject *CreateStickyObject(const TObjectParent &parent, int kind, TStickyObjectList &list)
{
    return CreateStickyObject(parent, kind, list, NextObjectTag(list));
}

TStickyObject *CreateStickyObject(const TObjectParent &parent, int kind, TStickyObjectList &list, std::int32_t tag)
{
    auto object = makeObject(parent, kind);
    if (!object)
        return nullptr;
    object->Box().Top = TLabelPixels();
    object->Box().Left = TLabelPixels();
    object->Box().Tag = tag;
    list.push_back(std::move(object));
    return list.back().get();
}

QStringList ScanProblems(const TStickyObjectList &list)
{
    QStringList problems;
    for (const auto &object : list) {
        if (object->ObjectType() != sotBarCode)
            continue;
        const auto &code = static_cast<const TStickyBarCode &>(*object);
        // Filled from a data file: judged record by record when the sheet prints.
        if (TakesDataFields(code.Code()))
            continue;
        if (QString p = code.ScanProblem(); !p.isEmpty())
            problems << p;
    }
    return problems;
}

namespace {

TOverhang labelOverhang(const TElementBox &box, const TDimension &size, const TSticky &design)
{
    const auto mm = [](TThousandths length) -> long double { return Units::ThousandthsToMm(length).Value(); };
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
    const char *const past[] = {
        QT_TRANSLATE_NOOP("StickyObject", "Tekst izlazi izvan naljepnice: %1."),
        QT_TRANSLATE_NOOP("StickyObject", "Slika izlazi izvan naljepnice: %1."),
        QT_TRANSLATE_NOOP("StickyObject", "Barkod izlazi izvan naljepnice: %1."),
        QT_TRANSLATE_NOOP("StickyObject", "Oblik izlazi izvan naljepnice: %1."),
        QT_TRANSLATE_NOOP("StickyObject", "Linija izlazi izvan naljepnice: %1."),
    };
    return QCoreApplication::translate("StickyObject", past[object.ObjectType()]).arg(overhang.Sides());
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
    if (top < MaxObjectTag)
        return top + 1;
    // At the top of the range: the smallest tag not in use, so that the
    // object still loads again.
    std::unordered_set<std::int32_t> used;
    for (const auto &o : list)
        used.insert(o->Box().Tag);
    std::int32_t free = 1;
    while (used.count(free))
        ++free;
    return free;
}
