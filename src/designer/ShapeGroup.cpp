// "Oblik": a shape's kind, outline and fill.
#include "designer/PropertyGroup.h"
#include "label/LabelDocument.h"
#include "label/StickyShape.h"
#include "widgets/ColorBox.h"
#include "widgets/DrawnIcon.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPainter>
#include <QSpinBox>

namespace {

// The number is the code that apply casts to TShapeType, not the row. The fifth row, Krug, gives 5
// and the sixth, Elipsa, gives 4, so rows may be reordered but a number must stay with its
// caption.
constexpr TPickEntry kShapeKinds[] = {
    {QT_TRANSLATE_NOOP("TPropertyGroups", "Pravokutnik"), 0},
    {QT_TRANSLATE_NOOP("TPropertyGroups", "Kvadrat"), 1},
    {QT_TRANSLATE_NOOP("TPropertyGroups", "Zaobljeni pravokutnik"), 2},
    {QT_TRANSLATE_NOOP("TPropertyGroups", "Zaobljeni kvadrat"), 3},
    {QT_TRANSLATE_NOOP("TPropertyGroups", "Krug"), 5},
    {QT_TRANSLATE_NOOP("TPropertyGroups", "Elipsa"), 4},
};
// Codes for TPenStyle, again apart from the rows: the first row gives 5 and the second 0.
constexpr TPickEntry kPenStyles[] = {
    {QT_TRANSLATE_NOOP("TPropertyGroups", "Prazno"), 5},
    {QT_TRANSLATE_NOOP("TPropertyGroups", "Linija"), 0},
    {QT_TRANSLATE_NOOP("TPropertyGroups", "Crte"), 1},
    {QT_TRANSLATE_NOOP("TPropertyGroups", "Točke"), 2},
    {QT_TRANSLATE_NOOP("TPropertyGroups", "Crta-točka"), 3},
    {QT_TRANSLATE_NOOP("TPropertyGroups", "Crta-točka-točka"), 4},
};
// Codes for TBrushStyle. The fifth row gives 6, so the row index can't stand in for the code.
constexpr TPickEntry kBrushStyles[] = {
    {QT_TRANSLATE_NOOP("TPropertyGroups", "Prazno"), 1},
    {QT_TRANSLATE_NOOP("TPropertyGroups", "Puno"), 0},
    {QT_TRANSLATE_NOOP("TPropertyGroups", "Horizontalne linije"), 2},
    {QT_TRANSLATE_NOOP("TPropertyGroups", "Vertikalne linije"), 3},
    {QT_TRANSLATE_NOOP("TPropertyGroups", "Horiz. i vert. linije"), 6},
    {QT_TRANSLATE_NOOP("TPropertyGroups", "Dijagonalno 1"), 4},
    {QT_TRANSLATE_NOOP("TPropertyGroups", "Dijagonalno 2"), 5},
    {QT_TRANSLATE_NOOP("TPropertyGroups", "Obje dijagonale"), 7},
};

// Fill copies a shape's element into the six widgets and apply copies the six back, so a new
// property needs a line in both, and one in the forOthers part of apply.
class TShapeGroup final : public TPropertyGroup {
    // Sets the translation context for tr to TPropertyGroups, the one that the QT_TRANSLATE_NOOP
    // texts in this file are marked with.
    Q_DECLARE_TR_FUNCTIONS(TPropertyGroups)
public:
    explicit TShapeGroup(TGroupContext &context);

    TObjectKind Kind() const override { return TObjectKind::Shape; }
    TPlacingCommand Command() const override;
    void Fill(TStickyObject &object) override;

private:
    // Writes all six widgets to the shown shape, whichever of them changed, then carries the
    // difference to the other shapes.
    void apply();

    QComboBox *cbShapeKind = nullptr;
    TColorBox *cbPenColor = nullptr;
    QSpinBox *sePenSize = nullptr;
    QComboBox *cbPenStyle = nullptr;
    TColorBox *cbBrushColor = nullptr;
    QComboBox *cbBrushStyle = nullptr;
};

TShapeGroup::TShapeGroup(TGroupContext &context) : TPropertyGroup(context, "gbShapeProperties", tr("Oblik"))
{
    QWidget *owner = m_context.Owner;
    auto *form = new QFormLayout(m_box);
    cbShapeKind =
        named(PickList("cbShapeKind", kShapeKinds, owner), QT_TRANSLATE_NOOP("TPropertyGroups", "vrstu oblika"));
    form->addRow(tr("Vrsta"), cbShapeKind);
    auto *pen = new QGroupBox(tr("Okvir"), owner);
    auto *penForm = new QFormLayout(pen);
    cbPenColor = named(ColorBox("cbPenColor", owner), QT_TRANSLATE_NOOP("TPropertyGroups", "boju okvira"));
    sePenSize = named(new QSpinBox(owner), QT_TRANSLATE_NOOP("TPropertyGroups", "debljinu okvira"));
    sePenSize->setObjectName(QStringLiteral("sePenSize"));
    // The spin box clamps to this range, so Fill shows a width of 12 as 10.
    sePenSize->setRange(1, 10);
    sePenSize->setSuffix(QStringLiteral(" px"));
    sePenSize->setValue(1);
    cbPenStyle = named(PickList("cbPenStyle", kPenStyles, owner), QT_TRANSLATE_NOOP("TPropertyGroups", "stil okvira"));
    penForm->addRow(tr("Boja"), cbPenColor);
    penForm->addRow(tr("Debljina"), sePenSize);
    penForm->addRow(tr("Stil"), cbPenStyle);
    form->addRow(pen);
    auto *brush = new QGroupBox(tr("Površina"), owner);
    auto *brushForm = new QFormLayout(brush);
    cbBrushColor = named(ColorBox("cbBrushColor", owner), QT_TRANSLATE_NOOP("TPropertyGroups", "boju ispune"));
    cbBrushStyle =
        named(PickList("cbBrushStyle", kBrushStyles, owner), QT_TRANSLATE_NOOP("TPropertyGroups", "stil ispune"));
    brushForm->addRow(tr("Boja"), cbBrushColor);
    brushForm->addRow(tr("Stil"), cbBrushStyle);
    form->addRow(brush);

    // Connected last, so that the values set while building, such as the pen size of 1, do not run
    // apply on half-made widgets.
    for (QComboBox *list : {cbShapeKind, cbPenStyle, cbBrushStyle})
        connect(list, &QComboBox::currentIndexChanged, this, [this] { apply(); });
    for (TColorBox *box : {cbPenColor, cbBrushColor})
        connect(box, &TColorBox::ValueChosen, this, [this] { apply(); });
    connect(sePenSize, &QSpinBox::valueChanged, this, [this] { apply(); });
}

TPlacingCommand TShapeGroup::Command() const
{
    return {"btnShape", tr("Dodaj oblik"), DrawnIcon([](QPainter &p) {
                p.setPen(QPen(Qt::black, 1.5));
                p.setBrush(QColor(0xff, 0xd0, 0x60));
                p.drawEllipse(3, 3, 18, 18);
            })};
}

void TShapeGroup::apply()
{
    // Without a shape to edit there is nothing to write to, and the widgets' values are dropped.
    auto *shape = shown<TStickyShape>();
    if (!shape)
        return;
    TShapeElement &e = shape->Element();
    // A copy and not a reference: e is overwritten in the next lines, and the old values are
    // needed for the comparison below.
    const TShapeElement before = e;
    e.Shape = static_cast<TShapeType>(PickedCode(cbShapeKind));
    e.Pen.Color = cbPenColor->Value();
    e.Pen.Width = sePenSize->value();
    e.Pen.Style = static_cast<TPenStyle>(PickedCode(cbPenStyle));
    e.Brush.Color = cbBrushColor->Value();
    e.Brush.Style = static_cast<TBrushStyle>(PickedCode(cbBrushStyle));
    changed(*shape);
    // Copied after the changed call, so it holds the element as that call leaves it.
    const TShapeElement after = e;
    // The other shapes are handed old and new values property by property. When the pen size goes
    // from 1 to 3, the width gets 1 and 3 while the other five get equal pairs, which tells the
    // edited property from those that may differ between the shapes.
    forOthers<TStickyShape>([&](TStickyShape &other) {
        TShapeElement &o = other.Element();
        TakeChanged(o.Shape, before.Shape, after.Shape);
        TakeChanged(o.Pen.Color, before.Pen.Color, after.Pen.Color);
        TakeChanged(o.Pen.Width, before.Pen.Width, after.Pen.Width);
        TakeChanged(o.Pen.Style, before.Pen.Style, after.Pen.Style);
        TakeChanged(o.Brush.Color, before.Brush.Color, after.Brush.Color);
        TakeChanged(o.Brush.Style, before.Brush.Style, after.Brush.Style);
    });
}

void TShapeGroup::Fill(TStickyObject &object)
{
    // The cast relies on the caller having picked this group by the object's kind, as
    // TPropertyGroups::FillFrom does.
    const TShapeElement &e = static_cast<TStickyShape &>(object).Element();
    PickCode(cbShapeKind, int(e.Shape));
    cbPenColor->SetValue(e.Pen.Color);
    // setValue sends valueChanged, which leads to apply while the widgets below still hold the
    // previous shape's values; this is why FillFrom raises the Filling flag around the call.
    sePenSize->setValue(e.Pen.Width);
    PickCode(cbPenStyle, int(e.Pen.Style));
    cbBrushColor->SetValue(e.Brush.Color);
    PickCode(cbBrushStyle, int(e.Brush.Style));
}

}  // namespace

// The way in from outside, as the class itself is local to this file; newGroup calls it for
// TObjectKind::Shape.
std::unique_ptr<TPropertyGroup> NewShapeGroup(TGroupContext &context) { return std::make_unique<TShapeGroup>(context); }
