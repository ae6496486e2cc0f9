// "Barkod": a code's symbology, data and the settings its symbology has.
#include "barcode/ScanCheck.h"
#include "core/ScopedFlag.h"
#include "designer/FieldMarks.h"
#include "designer/PropertyGroup.h"
#include "graphics/Colors.h"
#include "label/LabelDocument.h"
#include "label/StickyBarCode.h"
#include "widgets/DrawnIcon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The symbologies under a heading for each group; a heading cannot be chosen.
QComboBox *symbologyList(QWidget *owner)
{
    // The list is shown as a flat model of headings and items, so a row number is not a symbology;
    // each item carries its own id instead.
    auto *box = new QComboBox(owner);
    box->setObjectName(QStringLiteral("cbSymbology"));
    auto *model = new QStandardItemModel(box);
    QString group;
    for (const TSymbologyInfo &info : Symbologies()) {
        // A heading is added whenever the caption differs from the one before, so the entries of a
        // group have to follow each other in Symbologies(); a group that came back later would get
        // a second heading.
        if (SymbologyGroupCaption(info.Id) != group) {
            group = SymbologyGroupCaption(info.Id);
            auto *heading = new QStandardItem(group);
            heading->setFlags(Qt::NoItemFlags);
            QFont bold = heading->font();
            bold.setBold(true);
            heading->setFont(bold);
            model->appendRow(heading);
        }
        auto *item = new QStandardItem(QStringLiteral("    ") + SymbologyCaption(info.Id));
        // This is the value that pickSymbology() searches for and pickedSymbology() reads back;
        // headings have none.
        item->setData(int(info.Id), Qt::UserRole);
        model->appendRow(item);
    }
    box->setModel(model);
    // Counts the headings too, so that the list opens at full length without scrolling.
    box->setMaxVisibleItems(model->rowCount());
    return box;
}

// A length of a fraction of a millimetre, from 0 to the maximum, shown to
// the thousandth.
QDoubleSpinBox *fineLengthField(const char *name, double maximum, double step, QWidget *owner)
{
    auto *field = new QDoubleSpinBox(owner);
    field->setObjectName(QLatin1String(name));
    field->setRange(0, maximum);
    // The field rounds its value to the decimals shown, and with the default of two a step of
    // 0.005 mm would be lost.
    field->setDecimals(3);
    field->setSingleStep(step);
    field->setSuffix(QStringLiteral(" mm"));
    return field;
}

// Shows one code's settings and carries the user's changes back. Fill() copies a code into the
// fields; the handlers set up in connectFields() pass a change through apply() to the shown code
// and the other selected ones, except for the typed text, which goes to the shown code alone. The
// fields also exist while no code is shown, so whatever touches a code first asks shown() for it.
class TBarCodeGroup final : public TPropertyGroup {
    Q_DECLARE_TR_FUNCTIONS(TPropertyGroups)
public:
    explicit TBarCodeGroup(TGroupContext &context);

    TObjectKind Kind() const override { return TObjectKind::BarCode; }
    TPlacingCommand Command() const override;
    void Fill(TStickyObject &object) override;
    bool InsertField(const QString &field) override;
    // A code's bars narrow and widen with its box.
    void Follow(TStickyObject &) override { showProblem(); }
    // The content can be typed as soon as a new code is placed.
    void Placed(TStickyObject &) override { edtBarCode->setFocus(); }

private:
    void buildSettings(QVBoxLayout *layout);
    void connectFields();
    // Applies a change of one setting to the shown code and the other
    // selected ones.
    void apply(const std::function<void(TStickyBarCode &)> &what);
    TSymbology pickedSymbology() const;
    void pickSymbology(TSymbology symbology);
    // Only the settings that the chosen symbology has.
    void showSettings();
    // Says under the code why the shown code would not scan as typed, or
    // that its bars are narrower than retail scanners are made for.
    void showProblem();

    QGroupBox *rgBarCodeType = nullptr;
    QComboBox *cbSymbology = nullptr;
    QLineEdit *edtBarCode = nullptr;
    QCheckBox *cbControlNumber = nullptr;
    QLabel *lblCodeProblem = nullptr;
    // Holds the rows that showSettings() shows or hides for the chosen symbology.
    QFormLayout *m_settings = nullptr;
    QDoubleSpinBox *seRatio = nullptr;
    QComboBox *cbErrorCorrection = nullptr;
    QLineEdit *edtAddOn = nullptr;
    QDoubleSpinBox *seModule = nullptr;
    QDoubleSpinBox *seBarReduction = nullptr;
    QCheckBox *cbShowText = nullptr;
    // Why the label could not hold the box that the chosen symbology scans
    // in, said while the shown code does not fit its box.
    QString m_tooSmall;
};

TBarCodeGroup::TBarCodeGroup(TGroupContext &context) : TPropertyGroup(context, "gbBarCodeProperties", tr("Barkod"))
{
    QWidget *owner = m_context.Owner;
    auto *layout = new QVBoxLayout(m_box);
    rgBarCodeType = new QGroupBox(tr("Tip barkoda"), owner);
    rgBarCodeType->setObjectName(QStringLiteral("rgBarCodeType"));
    cbSymbology = named(symbologyList(rgBarCodeType), QT_TRANSLATE_NOOP("TPropertyGroups", "vrstu barkoda"));
    (new QVBoxLayout(rgBarCodeType))->addWidget(cbSymbology);
    // Gives showSettings() below a definite symbology to lay the rows out for before any code has
    // been shown.
    pickSymbology(TSymbology::Ean13);
    edtBarCode = named(new QLineEdit(owner), QT_TRANSLATE_NOOP("TPropertyGroups", "sadržaj barkoda"));
    edtBarCode->setObjectName(QStringLiteral("edtBarCode"));
    cbControlNumber = named(CheckBox("cbControlNumber", tr("Izračunaj kontrolni broj"), owner),
                            QT_TRANSLATE_NOOP("TPropertyGroups", "kontrolni broj"));
    layout->addWidget(rgBarCodeType);
    layout->addWidget(new QLabel(tr("Barkod"), owner));
    layout->addWidget(edtBarCode);
    lblCodeProblem = new QLabel(owner);
    lblCodeProblem->setObjectName(QStringLiteral("lblCodeProblem"));
    lblCodeProblem->setWordWrap(true);
    lblCodeProblem->setStyleSheet(Colors::WarningStyle());
    layout->addWidget(lblCodeProblem);
    layout->addWidget(cbControlNumber);
    buildSettings(layout);
    cbShowText = named(CheckBox("cbShowText", tr("Tekst ispod crtica"), owner),
                       QT_TRANSLATE_NOOP("TPropertyGroups", "tekst ispod barkoda"));
    layout->addWidget(cbShowText);
    layout->addStretch();
    // Comes after all the fields exist and before they are connected: it alters the ratio's
    // minimum and the list of correction levels, which must not run handlers yet.
    showSettings();
    connectFields();
}

void TBarCodeGroup::buildSettings(QVBoxLayout *layout)
{
    QWidget *owner = m_context.Owner;
    auto *settings = m_settings = new QFormLayout;
    layout->addLayout(settings);
    seRatio = named(new QDoubleSpinBox(owner), QT_TRANSLATE_NOOP("TPropertyGroups", "omjer crta"));
    seRatio->setObjectName(QStringLiteral("seRatio"));
    // The widest range of any symbology here; showSettings() sets the lower end again for the
    // chosen one.
    seRatio->setRange(2.0, 3.0);
    seRatio->setSingleStep(0.1);
    seRatio->setDecimals(2);
    settings->addRow(tr("Omjer širokih i uskih crta"), seRatio);
    cbErrorCorrection = named(new QComboBox(owner), QT_TRANSLATE_NOOP("TPropertyGroups", "ispravljanje pogrešaka"));
    cbErrorCorrection->setObjectName(QStringLiteral("cbErrorCorrection"));
    settings->addRow(tr("Ispravljanje pogrešaka"), cbErrorCorrection);
    edtAddOn = named(new QLineEdit(owner), QT_TRANSLATE_NOOP("TPropertyGroups", "dodatak barkoda"));
    edtAddOn->setObjectName(QStringLiteral("edtAddOn"));
    edtAddOn->setPlaceholderText(tr("2 ili 5 znamenki"));
    settings->addRow(tr("Dodatak"), edtAddOn);
    seModule = named(fineLengthField("seModule", MaxModuleMm, 0.01, owner),
                     QT_TRANSLATE_NOOP("TPropertyGroups", "modul barkoda"));
    // Shown in place of the number at the minimum, so a module of 0 means that the box decides the
    // width.
    seModule->setSpecialValueText(tr("prema okviru"));
    seModule->setToolTip(tr("Širina najuže crte (X). Prema okviru: najšira koja stane."));
    settings->addRow(tr("Modul (X)"), seModule);
    seBarReduction = named(fineLengthField("seBarReduction", MaxBarReductionMm, 0.005, owner),
                           QT_TRANSLATE_NOOP("TPropertyGroups", "stanjivanje crta"));
    seBarReduction->setToolTip(tr("Za pisače čija se tinta razlije: svaka crta toliko uža."));
    settings->addRow(tr("Stanjivanje crta"), seBarReduction);
}

void TBarCodeGroup::connectFields()
{
    // Another kind of code takes the box that it scans in, in the same
    // step, and is what the next new code starts as.
    connect(cbSymbology, &QComboBox::activated, this, [this] {
        // activated() comes only from the user's choice, so pickSymbology() does not lead here
        // when Fill() calls it.
        showSettings();
        const TSymbology symbology = pickedSymbology();
        const QSizeF area = m_context.Document.AreaMm();
        m_context.Document.SetNewCodeSymbology(symbology);
        // Cleared before the codes are changed, because the change below fills it again.
        m_tooSmall.clear();
        apply([this, symbology, area](TStickyBarCode &b) {
            b.SetSymbology(symbology);
            // Only the first message is kept. The shown code is changed before the others, so its
            // own message wins when several codes do not fit.
            if (const QString problem = b.GrowToScan(area); !problem.isEmpty() && m_tooSmall.isEmpty())
                m_tooSmall = problem;
        });
        // apply() checks before it makes the change, so the grown box and m_tooSmall are taken
        // into account only by this second call.
        showProblem();
    });
    // clicked() is not sent by setChecked(), so filling the fields does not come back here and
    // Filling need not be asked.
    connect(cbControlNumber, &QCheckBox::clicked, this,
            [this](bool on) { apply([on](TStickyBarCode &b) { b.SetAddsCheckDigit(on); }); });
    connect(seRatio, &QDoubleSpinBox::valueChanged, this, [this](double value) {
        // valueChanged() is sent for setValue() as well as for typing, so without this test a
        // value being filled in would be applied to the selected codes as if the user had changed
        // it.
        if (!m_context.Filling)
            apply([value](TStickyBarCode &b) { b.SetRatio(value); });
    });
    // The level is the row in the list, the same number that Fill() sets as the current index.
    connect(cbErrorCorrection, &QComboBox::activated, this,
            [this](int level) { apply([level](TStickyBarCode &b) { b.SetCorrection(level); }); });
    connect(cbShowText, &QCheckBox::clicked, this,
            [this](bool on) { apply([on](TStickyBarCode &b) { b.SetShowText(on); }); });
    connect(edtAddOn, &QLineEdit::textEdited, this,
            [this](const QString &text) { apply([text](TStickyBarCode &b) { b.SetAddOn(text); }); });
    connect(seModule, &QDoubleSpinBox::valueChanged, this, [this](double value) {
        if (m_context.Filling)
            return;
        apply([value](TStickyBarCode &b) { b.SetModuleMm(value); });
        // Asked again because FitProblem() judges the code as it stands, and the check inside
        // apply() still saw the old module.
        showProblem();
    });
    connect(seBarReduction, &QDoubleSpinBox::valueChanged, this, [this](double value) {
        if (!m_context.Filling)
            apply([value](TStickyBarCode &b) { b.SetBarReductionMm(value); });
    });
    connect(edtBarCode, &QLineEdit::textChanged, this, [this](const QString &text) {
        showProblem();
        // Does not go through apply(): the typed text goes to the shown code only, and the other
        // selected codes keep their own.
        if (auto *barcode = shown<TStickyBarCode>()) {
            barcode->SetCode(text);
            changed(*barcode);
        }
    });
}

TPlacingCommand TBarCodeGroup::Command() const
{
    return {"btnBarCode", tr("Dodaj barkod"), DrawnIcon([](QPainter &p) {
                // Nine bars with gaps of one between them. The first stands at 3 and is 1 wide,
                // the second starts at 5 and is 2 wide, the third starts at 8, and the last ends
                // at 25.
                int x = 3;
                for (int w : {1, 2, 1, 3, 1, 1, 2, 1, 2})
                    p.fillRect(x, 4, w, 16, IconInk()), x += w + 1;
            })};
}

void TBarCodeGroup::apply(const std::function<void(TStickyBarCode &)> &what)
{
    // Runs also when no code is shown, since the fields can be checked by themselves. It comes
    // before the change, so a handler whose change affects the fit calls it once more.
    showProblem();
    if (auto *barcode = shown<TStickyBarCode>()) {
        what(*barcode);
        changed(*barcode);
        forOthers<TStickyBarCode>(what);
    }
}

TSymbology TBarCodeGroup::pickedSymbology() const
{
    return static_cast<TSymbology>(cbSymbology->currentData().toInt());
}

void TBarCodeGroup::pickSymbology(TSymbology symbology)
{
    // A symbology that is not in the list gives index -1, which leaves nothing chosen;
    // pickedSymbology() then reads 0.
    cbSymbology->setCurrentIndex(cbSymbology->findData(int(symbology)));
}

void TBarCodeGroup::showSettings()
{
    const TSymbology symbology = pickedSymbology();
    const TSymbologyInfo &info = SymbologyInfo(symbology);
    cbControlNumber->setVisible(info.CheckDigitOption);
    // Hides the caption together with its field; hiding the field alone would leave the caption
    // standing in the form.
    const auto showRow = [this](QWidget *field, bool on) { m_settings->setRowVisible(field, on); };
    showRow(seRatio, HasRatio(symbology));
    // A value under the new minimum is moved up to it by the spin box, which sends valueChanged().
    // Outside of filling, the raised ratio therefore also reaches the selected codes.
    seRatio->setMinimum(MinRatio(symbology));
    showRow(edtAddOn, info.AddOnOption);
    const QStringList captions = CorrectionCaptions(info.Correction);
    // The list is filled anew only when its length or first caption differs, so that moving
    // between symbologies with the same levels keeps the chosen one.
    if (cbErrorCorrection->count() != captions.size() || cbErrorCorrection->itemText(0) != captions.value(0)) {
        // The level shown is the shown code's own.
        const auto *barcode = shown<TStickyBarCode>();
        // With no code shown, the row chosen so far is carried over to the new list.
        const int level = barcode ? barcode->LabelCode().Correction : cbErrorCorrection->currentIndex();
        cbErrorCorrection->clear();
        cbErrorCorrection->addItems(captions);
        cbErrorCorrection->setCurrentIndex(std::clamp(level, 0, int(captions.size()) - 1));
    }
    showRow(cbErrorCorrection, !captions.isEmpty());
    cbShowText->setVisible(HasTextOption(symbology));
}

void TBarCodeGroup::showProblem()
{
    // Starts from the shown code's settings and lays the fields over them, because the fields can
    // be ahead of the code: apply() and the text's handler both come here before they change it.
    // With no code shown, the remaining settings are the defaults.
    TLabelCode code;
    const auto *barcode = shown<TStickyBarCode>();
    if (barcode)
        code = barcode->LabelCode();
    code.Symbology = pickedSymbology();
    code.Code = edtBarCode->text();
    code.CalcCheckDigit = cbControlNumber->isChecked();
    code.AddOn = edtAddOn->text();
    QStringList problems;
    // A text that takes data fields is not yet the text that will be encoded, so neither its
    // scanning nor its fit is judged as typed.
    if (QString p = ScanProblem(code); !p.isEmpty() && !TakesDataFields(code.Code))
        problems << p;
    if (barcode)
        if (QString w = barcode->FitProblem(); !w.isEmpty() && !TakesDataFields(code.Code))
            problems << w << m_tooSmall;
    QStringList unreadable;
    for (const TFieldMark &mark : FieldMarks(code.Code))
        unreadable << mark.Message;
    // Called also when nothing is unreadable, with an empty message, so that the line follows
    // every change of the text.
    MarkLine(*edtBarCode, unreadable.join(QLatin1Char('\n')), QString());
    problems << unreadable;
    // m_tooSmall is added above even when it is empty; without this it would leave a blank line in
    // the label.
    problems.removeAll(QString());
    lblCodeProblem->setText(problems.join(QLatin1Char('\n')));
    lblCodeProblem->setVisible(!problems.isEmpty());
}

bool TBarCodeGroup::InsertField(const QString &field)
{
    // There is no code to put the field into, and the caller learns so from the result.
    if (!shown<TStickyBarCode>())
        return false;
    // While the user is in the line, the field goes in at the cursor and replaces selected text.
    // Otherwise the cursor is first put at the end, which also drops a selection, so that nothing
    // already typed is replaced.
    if (!edtBarCode->hasFocus())
        edtBarCode->end(false);
    edtBarCode->insert(field);
    return true;
}

void TBarCodeGroup::Fill(TStickyObject &object)
{
    const TLabelCode &code = static_cast<TStickyBarCode &>(object).LabelCode();
    // A message left from the code shown before does not belong to this one.
    m_tooSmall.clear();
    pickSymbology(code.Symbology);
    // Has to come after the symbology and before the values: it sets the ratio's minimum and the
    // list of levels, and against those of the previous symbology the ratio could be raised or the
    // level find no row.
    showSettings();
    cbControlNumber->setChecked(code.CalcCheckDigit);
    seRatio->setValue(code.Ratio);
    cbErrorCorrection->setCurrentIndex(code.Correction);
    cbShowText->setChecked(code.ShowText);
    edtAddOn->setText(code.AddOn);
    seModule->setValue(code.ModuleMm);
    seBarReduction->setValue(code.BarReductionMm);
    // Set after the other fields, because its handler runs showProblem(), which reads them.
    edtBarCode->setText(code.Code);
    // Needed although the text's handler checks too: setting the same text again sends no signal,
    // while other settings may have changed.
    showProblem();
}

}  // namespace

std::unique_ptr<TPropertyGroup> NewBarCodeGroup(TGroupContext &context)
{
    return std::make_unique<TBarCodeGroup>(context);
}
