// "Linija": a line's direction and pen.
#include "designer/PropertyGroup.h"
#include "label/LabelDocument.h"
#include "label/StickyLine.h"
#include "widgets/ColorBox.h"
#include "widgets/DrawnIcon.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPainter>
#include <QSpinBox>

namespace {

// apply() casts these codes straight to TPenStyle and Fill() looks them up again, so each must
// equal its enumerator's value; the order of the rows is free.
constexpr TPickEntry kLinePenStyles[] = {
    {QT_TRANSLATE_NOOP("TPropertyGroups", "Linija"), 0},
    {QT_TRANSLATE_NOOP("TPropertyGroups", "Crte"), 1},
    {QT_TRANSLATE_NOOP("TPropertyGroups", "Točke"), 2},
    {QT_TRANSLATE_NOOP("TPropertyGroups", "Crta-točka"), 3},
    {QT_TRANSLATE_NOOP("TPropertyGroups", "Crta-točka-točka"), 4},
};
// The same holds for TLineDirection: picking "Okomito" stores static_cast<TLineDirection>(1).
constexpr TPickEntry kLineDirections[] = {
    {QT_TRANSLATE_NOOP("TPropertyGroups", "Vodoravno"), 0},
    {QT_TRANSLATE_NOOP("TPropertyGroups", "Okomito"), 1},
    {QT_TRANSLATE_NOOP("TPropertyGroups", "Dijagonala ↘"), 2},
    {QT_TRANSLATE_NOOP("TPropertyGroups", "Dijagonala ↗"), 3},
};

// Values travel two ways: Fill() copies the element into the fields, and a field's signal runs
// apply(), which writes the fields back. Filling the fields emits those same signals, so Fill()
// relies on its caller having set Filling in the context; shown() then yields null and apply()
// stops.
class TLineGroup final : public TPropertyGroup {
    Q_DECLARE_TR_FUNCTIONS(TPropertyGroups)
public:
    explicit TLineGroup(TGroupContext &context);

    TObjectKind Kind() const override { return TObjectKind::Line; }
    TPlacingCommand Command() const override;
    void Fill(TStickyObject &object) override;

private:
    void apply();

    QComboBox *cbLineDirection = nullptr;
    TColorBox *cbLineColor = nullptr;
    QSpinBox *seLineWidth = nullptr;
    QComboBox *cbLineStyle = nullptr;
};

TLineGroup::TLineGroup(TGroupContext &context) : TPropertyGroup(context, "gbLineProperties", tr("Linija"))
{
    QWidget *owner = m_context.Owner;
    auto *form = new QFormLayout(m_box);
    cbLineDirection = named(PickList("cbLineDirection", kLineDirections, owner),
                            QT_TRANSLATE_NOOP("TPropertyGroups", "smjer linije"));
    cbLineColor = named(ColorBox("cbLineColor", owner), QT_TRANSLATE_NOOP("TPropertyGroups", "boju linije"));
    seLineWidth = named(new QSpinBox(owner), QT_TRANSLATE_NOOP("TPropertyGroups", "debljinu linije"));
    seLineWidth->setObjectName(QStringLiteral("seLineWidth"));
    // A new spin box holds 0, so this range moves it to 1 and emits valueChanged; nothing is
    // connected yet.
    seLineWidth->setRange(1, 20);
    seLineWidth->setSuffix(QStringLiteral(" px"));
    cbLineStyle =
        named(PickList("cbLineStyle", kLinePenStyles, owner), QT_TRANSLATE_NOOP("TPropertyGroups", "stil linije"));
    form->addRow(tr("Smjer"), cbLineDirection);
    form->addRow(tr("Boja"), cbLineColor);
    form->addRow(tr("Debljina"), seLineWidth);
    form->addRow(tr("Stil"), cbLineStyle);
    // Connected only once all four fields exist, because apply() reads every one of them. With the
    // group as context object, sender() inside changed() gives the field, from which the change
    // takes its name.
    for (QComboBox *list : {cbLineDirection, cbLineStyle})
        connect(list, &QComboBox::currentIndexChanged, this, [this] { apply(); });
    connect(cbLineColor, &TColorBox::ValueChosen, this, [this] { apply(); });
    connect(seLineWidth, &QSpinBox::valueChanged, this, [this] { apply(); });
}

TPlacingCommand TLineGroup::Command() const
{
    return {"btnLine", tr("Dodaj liniju"), DrawnIcon([](QPainter &p) {
                p.setPen(QPen(IconInk(), 2.5));
                p.drawLine(4, 20, 20, 4);
            })};
}

void TLineGroup::apply()
{
    auto *line = shown<TStickyLine>();
    if (!line)
        return;
    TLineElement &e = line->Element();
    // A copy, not a reference: e is overwritten below, and the difference from this copy tells
    // which field the user touched.
    const TLineElement before = e;
    e.Direction = static_cast<TLineDirection>(PickedCode(cbLineDirection));
    e.Pen.Color = cbLineColor->Value();
    e.Pen.Width = seLineWidth->value();
    e.Pen.Style = static_cast<TPenStyle>(PickedCode(cbLineStyle));
    changed(*line);
    const TLineElement after = e;
    // With the width going from 2 to 5, only Pen.Width differs between before and after, so
    // another selected line takes 5 and keeps its own colour, style and direction.
    forOthers<TStickyLine>([&](TStickyLine &other) {
        TLineElement &o = other.Element();
        TakeChanged(o.Direction, before.Direction, after.Direction);
        TakeChanged(o.Pen.Color, before.Pen.Color, after.Pen.Color);
        TakeChanged(o.Pen.Width, before.Pen.Width, after.Pen.Width);
        TakeChanged(o.Pen.Style, before.Pen.Style, after.Pen.Style);
    });
}

// The cast is unchecked, so the caller must pass an object of this group's Kind().
void TLineGroup::Fill(TStickyObject &object)
{
    const TLineElement &e = static_cast<TStickyLine &>(object).Element();
    PickCode(cbLineDirection, int(e.Direction));
    cbLineColor->SetValue(e.Pen.Color);
    seLineWidth->setValue(e.Pen.Width);
    PickCode(cbLineStyle, int(e.Pen.Style));
}

}  // namespace

std::unique_ptr<TPropertyGroup> NewLineGroup(TGroupContext &context) { return std::make_unique<TLineGroup>(context); }
