/*
 * Builds the designer's property column and keeps it in step with the document's current object.
 * Changes come in through the document's SelectionChanged and ObjectChanged signals and are shown
 * in the fields; typing goes the other way, through SetBox, Turn, SetPrintIf and Changed on the
 * document. The kinds' groups share one TGroupContext with the owner, the document and the Filling
 * flag. Signal blockers, that flag and Qt signals sent for user input alone keep the first path
 * from starting the second.
 */
#include "designer/PropertyGroups.h"

#include "core/ScopedFlag.h"
#include "designer/FieldMarks.h"
#include "label/LabelDocument.h"
#include "widgets/NumberField.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

namespace {

// The one place of the designer that knows which group is whose.
std::unique_ptr<TPropertyGroup> newGroup(TObjectKind kind, TGroupContext &context)
{
    // Each kind in ObjectKinds needs a case here: the constructor uses the result at once, and a
    // null group would be dereferenced there.
    switch (kind) {
    case TObjectKind::Text:
        return NewTextGroup(context);
    case TObjectKind::Image:
        return NewImageGroup(context);
    case TObjectKind::BarCode:
        return NewBarCodeGroup(context);
    case TObjectKind::Shape:
        return NewShapeGroup(context);
    case TObjectKind::Line:
        return NewLineGroup(context);
    }
    return nullptr;
}

TNumberField *lengthField(const char *name, QWidget *parent)
{
    // The lower bound is fixed here; the upper one depends on the label and comes from
    // SetLabelSize.
    TNumberField *field = LengthField(name, parent);
    field->setMinimum(0);
    return field;
}

}  // namespace

// The groups get a reference to m_context, so it must be declared before m_groups: it is then
// built first and destroyed last.
TPropertyGroups::TPropertyGroups(QWidget *owner, QBoxLayout *column, TLabelDocument &document, QString dataFolder)
    : QObject(owner), m_context{owner, document, std::move(dataFolder), {}}
{
    // Both boxes must exist before showCurrent runs at the end, since it writes to their fields.
    column->addWidget(buildPosition());
    column->addWidget(buildPrintIf());
    for (const TObjectKind kind : ObjectKinds) {
        m_groups.push_back(newGroup(kind, m_context));
        column->addWidget(m_groups.back()->Box());
    }
    connect(&document, &TLabelDocument::SelectionChanged, this, &TPropertyGroups::showCurrent);
    // Changes to other selected objects are skipped, as the column shows the current one alone.
    // The kind's group gets Follow here and not a full FillFrom.
    connect(&document, &TLabelDocument::ObjectChanged, this, [this](TStickyObject *object) {
        if (object != m_context.Document.Current())
            return;
        showPosition(*object);
        showPrintIf(object);
        Group(object->Kind()).Follow(*object);
    });
    showCurrent();
}

TPropertyGroups::~TPropertyGroups() = default;

QGroupBox *TPropertyGroups::buildPosition()
{
    QWidget *owner = m_context.Owner;
    gbPosition = new QGroupBox(tr("Pozicija i dimenzije objekta"), owner);
    gbPosition->setObjectName(QStringLiteral("gbPosition"));
    auto *position = new QGridLayout(gbPosition);
    seTopObject = lengthField("seTopObject", owner);
    seLeftObject = lengthField("seLeftObject", owner);
    seWidthObject = lengthField("seWidthObject", owner);
    seHeightObject = lengthField("seHeightObject", owner);
    // The row order is the grid order. The third entry is the text that positionTyped hands to
    // SetBox, so top and left share one.
    const std::tuple<const char *, TNumberField *, QString> fields[] = {
        {QT_TR_NOOP("Gore"), seTopObject, tr("položaj objekta")},
        {QT_TR_NOOP("Lijevo"), seLeftObject, tr("položaj objekta")},
        {QT_TR_NOOP("Širina"), seWidthObject, tr("širinu objekta")},
        {QT_TR_NOOP("Visina"), seHeightObject, tr("visinu objekta")}};
    for (int i = 0; i < 4; ++i) {
        const auto &[caption, field, what] = fields[i];
        position->addWidget(new QLabel(tr(caption), owner), i, 0);
        position->addWidget(field, i, 1);
        // The text is copied into the lambda because the table is gone when this method returns.
        connect(field, &QDoubleSpinBox::valueChanged, this, [this, what = what] { positionTyped(what); });
    }
    cbRotation = new QComboBox(owner);
    cbRotation->setObjectName(QStringLiteral("cbRotation"));
    // The degrees travel as item data, so showPosition and the handler below work by value and not
    // by row.
    for (int degrees : {0, 90, 180, 270})
        cbRotation->addItem(QStringLiteral("%1°").arg(degrees), degrees);
    position->addWidget(new QLabel(tr("Zakret"), owner), 4, 0);
    position->addWidget(cbRotation, 4, 1);
    // Qt sends activated for the user's choice and not for setCurrentIndex, so showing an object
    // does not turn it.
    connect(cbRotation, &QComboBox::activated, this, [this] {
        if (TStickyObject *object = m_context.Document.Current())
            m_context.Document.Turn(*object, cbRotation->currentData().toInt());
    });
    gbPosition->setEnabled(false);
    return gbPosition;
}

QGroupBox *TPropertyGroups::buildPrintIf()
{
    QWidget *owner = m_context.Owner;
    gbPrintIf = new QGroupBox(tr("Ispiši ako"), owner);
    gbPrintIf->setObjectName(QStringLiteral("gbPrintIf"));
    auto *layout = new QVBoxLayout(gbPrintIf);
    edtPrintIf = new QLineEdit(owner);
    edtPrintIf->setObjectName(QStringLiteral("edtPrintIf"));
    edtPrintIf->setPlaceholderText(tr("uvijek"));
    layout->addWidget(edtPrintIf);
    // textEdited is not sent for setText, so this handler sees typing alone.
    connect(edtPrintIf, &QLineEdit::textEdited, this, &TPropertyGroups::printIfTyped);
    gbPrintIf->setEnabled(false);
    showPrintIf(nullptr);
    return gbPrintIf;
}

void TPropertyGroups::showPrintIf(const TStickyObject *object)
{
    // What is typed can come back here through ObjectChanged. The comparison then skips setText,
    // which would move the cursor to the end of the line.
    const QString condition = object ? object->PrintIf() : QString();
    if (edtPrintIf->text() != condition) {
        const QSignalBlocker quiet(edtPrintIf);
        edtPrintIf->setText(condition);
    }
    // Runs even when the text is unchanged: typed text already equals the object's condition, yet
    // its problem has to be judged anew.
    MarkLine(*edtPrintIf, ConditionProblem(condition),
             tr("Objekt se ispisuje samo na naljepnicama čiji podaci zadovoljavaju ovaj izraz, na primjer "
                "„StaraCijena” (polje je popunjeno) ili „Najniza30 > Cijena”. Prazno: ispisuje se uvijek."));
}

void TPropertyGroups::printIfTyped(const QString &condition)
{
    TStickyObject *current = m_context.Document.Current();
    if (!current)
        return;
    // Every selected object takes it, and the step holds them all.
    for (TStickyObject *object : m_context.Document.Selection())
        object->SetPrintIf(condition);
    // A second loop, so that with three objects selected all three hold the new condition before
    // the first Changed call.
    for (TStickyObject *object : m_context.Document.Selection())
        m_context.Document.Changed(*object, tr("uvjet „Ispiši ako”"));
}

TPropertyGroup &TPropertyGroups::Group(TObjectKind kind) const
{
    // The kind must have a group, as the search result is not checked. One star is for the
    // iterator, the other for the unique_ptr.
    return **std::find_if(m_groups.begin(), m_groups.end(), [kind](const auto &g) { return g->Kind() == kind; });
}

void TPropertyGroups::FillFrom(TStickyObject &object)
{
    // Fill sets widgets that send the same signals as a user's edit; the flag is up for the whole
    // call, in the context the groups share.
    ScopedFlag filling(m_context.Filling);
    Group(object.Kind()).Fill(object);
}

void TPropertyGroups::SetTextTyped(std::function<bool(TStickyText &, const QString &)> typed)
{
    m_context.TextTyped = std::move(typed);
}

bool TPropertyGroups::InsertField(const QString &field)
{
    TStickyObject *object = m_context.Document.Current();
    return object && Group(object->Kind()).InsertField(field);
}

void TPropertyGroups::SetLabelSize(double widthMm, double heightMm)
{
    for (TNumberField *f : {seTopObject, seHeightObject}) {
        // Lowering a maximum clamps the value and sends valueChanged. Blocked, a field at 80 drops
        // to 50 on a 50 mm label without rewriting the object's box.
        const QSignalBlocker quiet(f);
        f->setMaximum(heightMm);
    }
    for (TNumberField *f : {seLeftObject, seWidthObject}) {
        const QSignalBlocker quiet(f);
        f->setMaximum(widthMm);
    }
}

void TPropertyGroups::showCurrent()
{
    TStickyObject *object = m_context.Document.Current();
    for (const auto &group : m_groups)
        group->Box()->setVisible(object && group->Kind() == object->Kind());
    gbPosition->setEnabled(object != nullptr);
    gbPrintIf->setEnabled(object != nullptr);
    showPrintIf(object);
    // With nothing selected the fields go to 0 quietly, and the return keeps the calls below from
    // dereferencing null.
    if (!object) {
        for (TNumberField *f : {seTopObject, seLeftObject, seWidthObject, seHeightObject}) {
            const QSignalBlocker quiet(f);
            f->setValue(0);
        }
        return;
    }
    FillFrom(*object);
    showPosition(*object);
    Group(object->Kind()).Follow(*object);
}

void TPropertyGroups::showPosition(const TStickyObject &object)
{
    const TElementBox &b = object.Box();
    cbRotation->setEnabled(object.Turns());
    // findData gives -1 for an angle not in the list, and max turns that into the first row, 0°.
    cbRotation->setCurrentIndex(std::max(0, cbRotation->findData(b.Rotation)));
    const std::pair<TNumberField *, TThousandths> fields[] = {{seWidthObject, b.ExactWidth()},
                                                              {seHeightObject, b.ExactHeight()},
                                                              {seTopObject, b.ExactTop()},
                                                              {seLeftObject, b.ExactLeft()}};
    for (const auto &[field, value] : fields) {
        // Compared in whole thousandths of a millimetre: a field at 12.5 matches a box value of
        // 12500 and is left alone.
        if (Units::RoundToThousandths(FieldLength(*field)) == value)
            continue;
        // Unblocked, writing the width would run positionTyped, which reads all four fields while
        // the later ones still hold old values.
        const QSignalBlocker quiet(field);
        ShowFieldValue(*field, Units::ThousandthsToMm(value));
    }
}

void TPropertyGroups::positionTyped(const QString &what)
{
    TStickyObject *object = m_context.Document.Current();
    if (!object)
        return;
    // All four fields are read whichever one was typed in, so they must already show this object.
    const auto mm = [](const TNumberField *field) { return FieldLength(*field).Value(); };
    m_context.Document.SetBox(*object, QRectF(mm(seLeftObject), mm(seTopObject), mm(seWidthObject), mm(seHeightObject)),
                              what);
}
