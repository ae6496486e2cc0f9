/*
 * Asks for a label's shape, its size and its count across and down the sheet, and keeps the counts
 * within what the paper holds. A change of shape sets the ranges of the size fields first and then
 * works out both counts again; a change of a size works out the count that depends on it. Choosing
 * a product stores it and accepts the dialog at once, whatever the fields hold.
 */
#include "designer/DimEditForm.h"

#include "catalogue/Dimension.h"
#include "widgets/FieldGuards.h"
#include "widgets/Messages.h"
#include "widgets/NumberField.h"
#include "widgets/ProductDialog.h"

#include <QButtonGroup>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <cmath>

namespace {

QDoubleSpinBox *lengthField(const char *name, QWidget *parent)
{
    auto *field = new TNumberField(parent);
    field->setObjectName(QLatin1String(name));
    return field;
}

QLabel *label(const char *name, const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

// Whole labels only: 210 mm of paper over a size of 60 gives 3.5, so 3. A size of zero or less
// gives 0 instead of a division.
int fitting(TMillimetres paper, double size) { return size > 0 ? int(std::trunc(paper.Value() / size)) : 0; }

}  // namespace

TfrmDimEdit::TfrmDimEdit(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDimEdit"));
    setWindowTitle(tr("Nova dimenzija"));
    setFixedSize(388, 173);

    rgStickyType = new QGroupBox(tr("Tip naljepnice"), this);
    rgStickyType->setObjectName(QStringLiteral("rgStickyType"));
    auto *types = new QVBoxLayout(rgStickyType);
    m_types = new QButtonGroup(this);
    const QString names[] = {tr("pravokutnik"), tr("krug")};
    for (int i = 0; i < 2; ++i) {
        auto *radio = new QRadioButton(names[i], rgStickyType);
        // The button's id is the type that StickyType returns, so the order of the names is fixed:
        // 0 rectangle, 1 circle.
        m_types->addButton(radio, i);
        types->addWidget(radio);
    }
    // Checked before applyLimits runs below, as that reads the type from the buttons.
    m_types->button(0)->setChecked(true);

    lblWidthObject = label("lblWidthObject", tr("Širina"), this);
    seWidthObject = lengthField("seWidthObject", this);
    lblWidthUnit = new QLabel(QStringLiteral("mm"), this);
    lblHeightObject = label("lblHeightObject", tr("Visina"), this);
    seHeightObject = lengthField("seHeightObject", this);
    lblHeightUnit = new QLabel(QStringLiteral("mm"), this);
    seMaxCol = new TIntField(this);
    seMaxCol->setObjectName(QStringLiteral("seMaxCol"));
    SetRangeReason(*seMaxCol, tr("toliko ih stane u širinu A4"));
    seMaxCol->setRange(1, 21);
    seMaxCol->setValue(10);
    seMaxRow = new TIntField(this);
    seMaxRow->setObjectName(QStringLiteral("seMaxRow"));
    SetRangeReason(*seMaxRow, tr("toliko ih stane u visinu A4"));
    seMaxRow->setRange(1, 297);
    seMaxRow->setValue(10);

    auto *fields = new QGridLayout;
    fields->addWidget(lblWidthObject, 0, 0);
    fields->addWidget(seWidthObject, 0, 1);
    fields->addWidget(lblWidthUnit, 0, 2);
    fields->addWidget(lblHeightObject, 1, 0);
    fields->addWidget(seHeightObject, 1, 1);
    fields->addWidget(lblHeightUnit, 1, 2);
    fields->addWidget(label("lblMaxCol", tr("Broj stupaca"), this), 2, 0);
    fields->addWidget(seMaxCol, 2, 1);
    fields->addWidget(label("lblMaxRow", tr("Broj redova"), this), 3, 0);
    fields->addWidget(seMaxRow, 3, 1);

    btnSave = new QPushButton(tr("Spremi"), this);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnCancel = new QPushButton(tr("Odustani"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnFromProduct = new QPushButton(tr("Iz proizvoda…"), this);
    btnFromProduct->setObjectName(QStringLiteral("btnFromProduct"));
    // Enter does not press this button even when it has the focus.
    btnFromProduct->setAutoDefault(false);
    btnFromProduct->setToolTip(tr("Dimenzija proizvoda po proizvođaču i oznaci"));
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(rgStickyType);
    buttons->addWidget(btnFromProduct);
    buttons->addStretch();
    auto *row = new QHBoxLayout;
    row->addWidget(btnSave);
    row->addWidget(btnCancel);
    buttons->addLayout(row);

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    // The ranges come before the values, because a spin box pulls a value into the range it has at
    // that moment.
    applyLimits();
    seWidthObject->setValue(10.0);
    seHeightObject->setValue(10.0);
    // Before the sizes are touched every count up to the page's is allowed.
    seMaxCol->setRange(1, 21);
    seMaxRow->setRange(1, 297);

    // Connected only now, so that setting the first values runs none of the handlers. idClicked
    // answers the user's click alone, not a setChecked from code.
    connect(m_types, &QButtonGroup::idClicked, this, [this] { typeChanged(); });
    connect(seWidthObject, &QDoubleSpinBox::valueChanged, this, [this](double v) { widthChanged(v); });
    connect(seHeightObject, &QDoubleSpinBox::valueChanged, this, [this](double v) { heightChanged(v); });
    connect(btnSave, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnFromProduct, &QPushButton::clicked, this, [this] {
        TfrmProducts products(this);
        // A cancelled product list leaves this dialog open with its fields as they were.
        if (ExecDialog(products) != QDialog::Accepted || !products.Chosen())
            return;
        m_product = *products.Chosen();
        accept();
    });
    // Comes last because it reaches only the fields that exist when it is called.
    KeepWheelForFocusedFields(this);
}

int TfrmDimEdit::StickyType() const { return m_types->checkedId(); }

void TfrmDimEdit::SetStickyType(int type)
{
    m_types->button(type)->setChecked(true);
    // Called by hand, since checking a button from code sends no idClicked.
    typeChanged();
}

TMillimetres TfrmDimEdit::WidthValue() const { return FieldLength(*seWidthObject); }
TMillimetres TfrmDimEdit::HeightValue() const { return FieldLength(*seHeightObject); }
int TfrmDimEdit::MaxCol() const { return seMaxCol->value(); }
int TfrmDimEdit::MaxRow() const { return seMaxRow->value(); }

void TfrmDimEdit::typeChanged()
{
    // The height is only hidden for a circle: its field keeps its value, HeightValue still returns
    // it, and it counts again once the type is a rectangle.
    const bool circle = StickyType() == 1;
    lblWidthObject->setText(circle ? tr("Promjer") : tr("Širina"));
    for (QWidget *w : {static_cast<QWidget *>(lblHeightObject), static_cast<QWidget *>(seHeightObject),
                       static_cast<QWidget *>(lblHeightUnit)})
        w->setVisible(!circle);
    // Limits first, as they may change the sizes that the counts are worked out from. The two
    // calls after it are needed even so: a size that already lies within the new range does not
    // change and sends no signal.
    applyLimits();
    widthChanged(seWidthObject->value());
    heightChanged(seHeightObject->value());
}

void TfrmDimEdit::applyLimits()
{
    if (StickyType() == 1) {
        // A rectangle 100 mm wide becomes a circle of 60 mm, which on A4 leaves at most 3 columns
        // and 4 rows. Going back to a rectangle does not bring the 100 back.
        seWidthObject->setRange(20, 60);
        SetRangeReason(*seWidthObject, tr("promjer kruga je od 20 do 60 mm"));
        return;
    }
    seWidthObject->setRange(10, PaperWidth.Value());
    seHeightObject->setRange(10, PaperHeight.Value());
    SetRangeReason(*seWidthObject, tr("širina A4"));
    SetRangeReason(*seHeightObject, tr("visina A4"));
}

void TfrmDimEdit::widthChanged(double value)
{
    // A lower maximum also pulls the count down: 10 columns become 3 at 60 mm. A smaller size
    // later raises the maximum but leaves the count at 3.
    if (value > 0)
        seMaxCol->setMaximum(fitting(PaperWidth, value));
    // A circle is as tall as it is wide: its diameter limits the rows too.
    if (value > 0 && StickyType() == 1)
        seMaxRow->setMaximum(fitting(PaperHeight, value));
}

void TfrmDimEdit::heightChanged(double value)
{
    // For a circle the hidden height must not replace the row limit that the diameter has set.
    if (value > 0 && StickyType() != 1)
        seMaxRow->setMaximum(fitting(PaperHeight, value));
}
