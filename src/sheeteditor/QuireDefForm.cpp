/*
 * Edits one sheet of labels in a working copy, so that the catalogue's own sheet stays as it is
 * until save() succeeds. The constructor makes the controls alone; Prepare() has to follow, as it
 * makes m_quire, the copy, and m_sheet, which places the labels on it. A change in a field goes to
 * m_quire and then through rebuild() to the page shown. m_drawDisabled tells changes made by the
 * code from those of the user: while it is set, the guarded handlers do nothing, so code that
 * fills fields sets it first. edited() and savedState() gather what the fields and the sheet hold,
 * for saving and for noticing unsaved changes.
 */
#include "sheeteditor/QuireDefForm.h"

#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueStore.h"
#include "catalogue/EntrySave.h"
#include "catalogue/FileForms.h"
#include "core/ScopedFlag.h"
#include "graphics/Colors.h"
#include "graphics/Screen.h"
#include "label/StickyObject.h"
#include "sheet/QuireLayout.h"
#include "sheet/QuireSheet.h"
#include "sheet/SheetProblems.h"
#include "sheeteditor/QuantityPictureFields.h"
#include "sheeteditor/RecordsPanel.h"
#include "sheeteditor/ReportViewer.h"
#include "widgets/FieldGuards.h"
#include "widgets/Messages.h"
#include "widgets/NumberField.h"
#include "widgets/ScrollingColumn.h"
#include "widgets/SizeList.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QSpinBox *countField(const char *name, QWidget *parent)
{
    auto *field = new TIntField(parent);
    field->setObjectName(QLatin1String(name));
    return field;
}

// Without the auto default, Enter in a number field does not print, fill or clear the sheet.
QPushButton *button(const char *name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

}  // namespace

// The history is given restore() as the way back to an earlier state. It has nothing to go back to
// until Prepare() starts it with the sheet's first state.
TfrmQuireDef::TfrmQuireDef(TCatalogue &catalogue, QWidget *parent)
    : QDialog(parent), m_catalogue(catalogue),
      m_history(std::make_unique<TSheetHistory>([this](const TSheetState &state) { restore(state); }))
{
    setObjectName(QStringLiteral("frmQuireDef"));
    setWindowTitle(tr("Definicija arka"));
    // Opens at its own size; a person may make it larger, or smaller on a
    // small or magnified screen, where the controls' column scrolls.
    // The size it was last left at, or its own.
    resize(Screen::FittedWindowSize(
        m_catalogue.Settings.SheetEditorSize.isEmpty() ? QSize(991, 720) : m_catalogue.Settings.SheetEditorSize));
    setMinimumSize(760, 520);
    buildControls();
    KeepWheelForFocusedFields(this);
    LeaveShortcutsToWindow(this, {actUndo, actRedo});
}

// The sheet goes with the members, before the base class deletes the child widgets. A signal from
// a widget in between must find the flag set, or its handler would reach a sheet that is gone.
TfrmQuireDef::~TfrmQuireDef() { m_drawDisabled = true; }

// Makes all the controls and lays them out: the settings in a column that scrolls, the buttons
// below it, the page and the records on the right. The connections come last, as they need every
// control to exist, and so the starting values set on the way call no handler.
void TfrmQuireDef::buildControls()
{
    auto *left = new QWidget(this);
    left->setFixedWidth(330);
    auto *column = new QVBoxLayout(left);
    column->setContentsMargins(0, 0, 0, 0);
    buildNameAndSize(column);
    buildMargins(column);
    buildSheetBox(column);
    buildStickyBox(column);
    buildWorkOn(column);
    buildDataControls(column);
    QGridLayout *buttons = buildButtons();

    vQuire = new TReportViewer(this);
    vQuire->setObjectName(QStringLiteral("vQuire"));
    lblSheetWarning = new QLabel(this);
    lblSheetWarning->setObjectName(QStringLiteral("lblSheetWarning"));
    lblSheetWarning->setWordWrap(true);
    lblSheetWarning->setStyleSheet(Colors::WarningStyle() + QStringLiteral("; font-weight: bold"));
    lblSheetWarning->hide();
    // The page, and the records of its data file to choose from.
    pnRecords = new TRecordsPanel(this);
    // It gives way to the page as the window narrows.
    pnRecords->setMinimumSize(240, 200);
    auto *views = new QTabWidget(this);
    views->setObjectName(QStringLiteral("twViews"));
    views->addTab(vQuire, tr("Pregled"));
    views->addTab(pnRecords, tr("Zapisi"));
    auto *right = new QVBoxLayout;
    auto *history = new QHBoxLayout;
    right->addLayout(history);
    right->addWidget(lblSheetWarning);
    right->addWidget(views, 1);
    auto *layout = new QHBoxLayout(this);
    auto *leftSide = new QVBoxLayout;
    leftSide->addWidget(ScrollingColumn(left, "saControls", this), 1);
    leftSide->addLayout(buttons);  // always in reach
    layout->addLayout(leftSide);
    layout->addLayout(right, 1);
    buildHistory(layout, history);

    // Margins and counts mean nothing before a size is chosen. showSize() enables them then.
    for (QWidget *w :
         {static_cast<QWidget *>(seLeft), static_cast<QWidget *>(seRight), static_cast<QWidget *>(seTop),
          static_cast<QWidget *>(seBottom), static_cast<QWidget *>(seRowCount), static_cast<QWidget *>(seColumnCount)})
        w->setEnabled(false);
    connectControls();
    connectHistory();
}

void TfrmQuireDef::buildNameAndSize(QVBoxLayout *column)
{
    auto *form = new QFormLayout;
    edtName = new QLineEdit(this);
    edtName->setObjectName(QStringLiteral("edtName"));
    cbDim = new QComboBox(this);
    cbDim->setObjectName(QStringLiteral("cbDim"));
    ShowSheetCounts(cbDim);
    form->addRow(tr("Naziv arka"), edtName);
    btnFromProduct = button("btnFromProduct", tr("Iz proizvoda…"), this);
    btnFromProduct->setToolTip(tr("Dimenzija, margine i razmaci proizvoda po proizvođaču i oznaci"));
    auto *sizeRow = new QHBoxLayout;
    sizeRow->addWidget(cbDim, 1);
    sizeRow->addWidget(btnFromProduct);
    form->addRow(tr("Dimenzija"), sizeRow);
    lblProduct = new QLabel(this);
    lblProduct->setObjectName(QStringLiteral("lblProduct"));
    lblProduct->setWordWrap(true);
    form->addRow(lblProduct);
    column->addLayout(form);
}

void TfrmQuireDef::buildMargins(QVBoxLayout *column)
{
    auto *margins = new QGroupBox(tr("Margine arka"), this);
    auto *marginGrid = new QGridLayout(margins);
    seLeft = LengthField("seLeft", this);
    seRight = LengthField("seRight", this);
    seTop = LengthField("seTop", this);
    seBottom = LengthField("seBottom", this);
    marginGrid->addWidget(new QLabel(tr("Lijeva"), this), 0, 0);
    marginGrid->addWidget(seLeft, 0, 1);
    marginGrid->addWidget(new QLabel(tr("Desna"), this), 0, 2);
    marginGrid->addWidget(seRight, 0, 3);
    marginGrid->addWidget(new QLabel(tr("Gornja"), this), 1, 0);
    marginGrid->addWidget(seTop, 1, 1);
    marginGrid->addWidget(new QLabel(tr("Donja"), this), 1, 2);
    marginGrid->addWidget(seBottom, 1, 3);
    column->addWidget(margins);
}

void TfrmQuireDef::buildSheetBox(QVBoxLayout *column)
{
    auto *sheetBox = new QGroupBox(tr("Arak"), this);
    auto *sheetForm = new QFormLayout(sheetBox);
    cbLines = new QCheckBox(tr("Prikaži okvire"), this);
    cbLines->setObjectName(QStringLiteral("cbLines"));
    cbLines->setChecked(true);
    seRowCount = countField("seRowCount", this);
    seColumnCount = countField("seColumnCount", this);
    seRowDistance = LengthField("seRowDistance", this);
    seColumnDistance = LengthField("seColumnDistance", this);
    sheetForm->addRow(cbLines);
    cbOriginalPlacement = new QCheckBox(tr("Smještaj kao u izvornom programu"), this);
    cbOriginalPlacement->setObjectName(QStringLiteral("cbOriginalPlacement"));
    cbOriginalPlacement->setToolTip(tr("Naljepnice bez svojih unutarnjih margina, a polja na cijelim pikselima "
                                       "(96 po inču), kao što ih je smještao izvorni program: za arke pretisnute "
                                       "prema njegovu ispisu"));
    // Enabled by showSize() once the sheet has a size.
    cbOriginalPlacement->setEnabled(false);
    sheetForm->addRow(cbOriginalPlacement);
    cbPaper = new QComboBox(this);
    cbPaper->setObjectName(QStringLiteral("cbPaper"));
    // Each entry carries the paper's id as its data. paperChanged() and showPaper() go by the id,
    // so the text shown can be translated freely.
    for (const TPaper &paper : StandardPapers())
        cbPaper->addItem(paper.Id, paper.Id);
    cbPaper->addItem(tr("Vlastiti"), QStringLiteral("Custom"));
    cbPaper->addItem(tr("Rola"), RollPaper().Id);
    sePaperWidth = LengthField("sePaperWidth", this);
    sePaperHeight = LengthField("sePaperHeight", this);
    SetFieldRange(*sePaperWidth, 10, 841);
    SetFieldRange(*sePaperHeight, 10, 1189);
    sheetForm->addRow(tr("Papir"), cbPaper);
    sheetForm->addRow(tr("Širina papira"), sePaperWidth);
    sheetForm->addRow(tr("Visina papira"), sePaperHeight);
    sheetForm->addRow(tr("Redaka"), seRowCount);
    sheetForm->addRow(tr("Stupaca"), seColumnCount);
    sheetForm->addRow(tr("Razmak između redova"), seRowDistance);
    sheetForm->addRow(tr("Razmak između stupaca"), seColumnDistance);
    column->addWidget(sheetBox);
}

void TfrmQuireDef::buildStickyBox(QVBoxLayout *column)
{
    auto *stickyBox = new QGroupBox(tr("Naljepnica"), this);
    auto *stickyColumn = new QVBoxLayout(stickyBox);
    lvStickyList = new QTreeWidget(this);
    lvStickyList->setObjectName(QStringLiteral("lvStickyList"));
    lvStickyList->setHeaderLabels({tr("Ime")});
    lvStickyList->setRootIsDecorated(false);
    lvStickyList->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvStickyList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    stickyColumn->addWidget(lvStickyList);
    column->addWidget(stickyBox, 1);
}

// The buttons' ids are their places in the list: 0 the sheet, 1 a row, 2 a cell, 3 a column.
// workModeChanged() and ChooseCells rely on these numbers, so the order of the names must not
// change alone.
void TfrmQuireDef::buildWorkOn(QVBoxLayout *column)
{
    rgWorkOn = new QGroupBox(tr("Radi sa"), this);
    rgWorkOn->setObjectName(QStringLiteral("rgWorkOn"));
    auto *modes = new QGridLayout(rgWorkOn);
    m_workModes = new QButtonGroup(this);
    const QString modeNames[] = {tr("arkom"), tr("retkom"), tr("poljem"), tr("stupcem")};
    for (int i = 0; i < 4; ++i) {
        auto *radio = new QRadioButton(modeNames[i], rgWorkOn);
        m_workModes->addButton(radio, i);
        modes->addWidget(radio, i / 2, i % 2);
    }
    m_workModes->button(0)->setChecked(true);
    seRowWork = countField("seRowWork", this);
    seColumnWork = countField("seColumnWork", this);
    seRowWork->setValue(1);
    seColumnWork->setValue(1);
    // Matches mode 0, checked above. No signal has reached workModeChanged() yet, so the fields
    // are set by hand.
    seRowWork->setEnabled(false);
    seColumnWork->setEnabled(false);
    modes->addWidget(new QLabel(tr("Redak"), this), 2, 0);
    modes->addWidget(seRowWork, 2, 1);
    modes->addWidget(new QLabel(tr("Stupac"), this), 3, 0);
    modes->addWidget(seColumnWork, 3, 1);
    column->addWidget(rgWorkOn);
}

// The layout returned has no parent. It is owned once buildControls() adds it to the left side.
QGridLayout *TfrmQuireDef::buildButtons()
{
    auto *buttons = new QGridLayout;
    btnFillQuire = button("btnFillQuire", tr("Ispuni"), this);
    btnClearQuire = button("btnClearQuire", tr("Isprazni"), this);
    btnPrint = button("btnPrint", tr("Ispiši arak"), this);
    btnTestPrint = button("btnTestPrint", tr("Probni ispis"), this);
    btnTestPrint->setToolTip(tr("Okviri svih naljepnica i ono što je u njima, na običnom papiru, da se prisloni uz "
                                "arak pod svjetlom"));
    btnSavePdf = button("btnSavePdf", tr("Spremi PDF"), this);
    btnSave = button("btnSave", tr("Spremi"), this);
    btnCancel = button("btnCancel", tr("Odustani"), this);
    buttons->addWidget(btnFillQuire, 0, 0);
    buttons->addWidget(btnClearQuire, 0, 1);
    buttons->addWidget(btnPrint, 1, 0);
    buttons->addWidget(btnTestPrint, 1, 1);
    buttons->addWidget(btnSavePdf, 2, 0, 1, 2);
    buttons->addWidget(btnSave, 3, 0);
    buttons->addWidget(btnCancel, 3, 1);
    return buttons;
}

void TfrmQuireDef::connectControls()
{
    // This signal also comes when the code changes the index, so cbDimChange() tests the flag.
    connect(cbDim, &QComboBox::currentIndexChanged, this, [this] { cbDimChange(); });
    connect(btnFromProduct, &QPushButton::clicked, this, [this] { chooseProduct(); });
    connect(cbPaper, &QComboBox::activated, this, [this] { paperChanged(); });
    for (TNumberField *f : {sePaperWidth, sePaperHeight})
        connect(f, &QDoubleSpinBox::valueChanged, this, [this] {
            // The fields are filled for every paper, but a change in them makes a new paper just
            // when the user's own paper is chosen.
            if (!m_drawDisabled && cbPaper->currentData().toString() == QLatin1String("Custom"))
                paperChanged();
        });
    // The field goes along, so that the one handler knows which margin was changed.
    for (TNumberField *f : {seLeft, seRight, seTop, seBottom})
        connect(f, &QDoubleSpinBox::valueChanged, this, [this, f] { marginChanged(f); });
    // A change by the user reaches the sheet and rebuilds the grid.
    auto onUserChange = [this](auto *field, auto setter) {
        using Field = std::remove_pointer_t<decltype(field)>;
        // The field's type is deduced, so one helper serves whole numbers and lengths alike.
        connect(field, &Field::valueChanged, this, [this, setter](auto v) {
            if (m_drawDisabled)
                return;
            setter(*m_quire, v);
            rebuild();
        });
    };
    onUserChange(seRowCount, [](TQuire &q, int v) { q.SetRowUser(v); });
    onUserChange(seColumnCount, [](TQuire &q, int v) { q.SetColumnUser(v); });
    onUserChange(static_cast<QDoubleSpinBox *>(seRowDistance),
                 [](TQuire &q, double v) { q.SetRowDistance(TMillimetres(v)); });
    onUserChange(static_cast<QDoubleSpinBox *>(seColumnDistance),
                 [](TQuire &q, double v) { q.SetColumnDistance(TMillimetres(v)); });
    connect(m_workModes, &QButtonGroup::idClicked, this, [this] { workModeChanged(); });
    // clicked comes from the user alone and needs no test of the flag. toggled, used for the next
    // box, also comes from setChecked() in showPlacement() and so needs it.
    connect(cbLines, &QCheckBox::clicked, this, [this](bool on) { m_sheet->Frames().Show(on); });
    connect(cbOriginalPlacement, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_drawDisabled)
            m_sheet->SetOriginalPlacement(on);
    });
    connect(btnFillQuire, &QPushButton::clicked, this, [this] { fillQuire(); });
    connect(btnClearQuire, &QPushButton::clicked, this, [this] { clearQuire(); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { printQuire(); });
    connect(btnTestPrint, &QPushButton::clicked, this, [this] { testPrint(); });
    connect(btnSavePdf, &QPushButton::clicked, this, [this] { savePdf(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { save(); });
    connect(btnChooseData, &QPushButton::clicked, this, [this] { chooseData(); });
    connect(cbDataSheet, &QComboBox::activated, this, [this] { chooseDataSheet(); });
    connect(pnRecords, &TRecordsPanel::ChoiceChanged, this, [this] { showData(); });
    // Either setting can change what the line of records, labels and pages says, and showData()
    // refreshes that line with the rest.
    for (auto changed : {&TQuantityPictureFields::QuantityColumnChanged, &TQuantityPictureFields::PictureFolderChanged})
        connect(m_quantityPicture, changed, this, [this] { showData(); });
    connect(btnClearData, &QPushButton::clicked, this, [this] {
        // An empty path takes the data file away.
        m_sheet->SetDataFile(QString());
        showData();
    });
    connect(seFirstCell, &QSpinBox::valueChanged, this, [this](int cell) {
        // showData() sets the range and value of this very field. Without the test it would be
        // called again from within itself.
        if (m_drawDisabled)
            return;
        m_sheet->SetFirstCell(cell);
        showData();
    });
    // The field counts pages from 1, the sheet from 0: page 3 in the field is ShowPage(2).
    connect(sePage, &QSpinBox::valueChanged, this, [this](int page) {
        if (!m_drawDisabled)
            m_sheet->ShowPage(page - 1);
    });
    connect(btnCancel, &QPushButton::clicked, this, [this] { reject(); });
}

// Loads the sheet that QuireIndex names, or starts a new one when the index is outside the
// catalogue's list. The flag stays set while the fields are filled, so that half-filled fields do
// not reach the sheet.
void TfrmQuireDef::Prepare()
{
    m_drawDisabled = true;
    const bool existing = QuireIndex >= 0 && QuireIndex < int(m_catalogue.Quires.size());
    // The sizes that some design has, and an existing sheet's own size even
    // when no design has it any more, so that the sheet can still be saved.
    const TDimension *own = existing ? m_catalogue.Quires[QuireIndex]->Dim() : nullptr;
    cbDim->clear();
    for (const auto &d : m_catalogue.Dimensions)
        if (m_catalogue.FindStickyByDim(d.get()) || d.get() == own)
            AddSize(cbDim, *d);
    // Adding the first size selects it. A new sheet has to start with none chosen.
    cbDim->setCurrentIndex(-1);

    if (existing) {
        // A copy: the catalogue's sheet is replaced by CommitEntry in save(), and stays as it was
        // on cancelling.
        m_quire = std::make_unique<TQuire>(*m_catalogue.Quires[QuireIndex]);
        // What the file holds at opening is kept for save(), which hands it to SaveEntry so that a
        // change made by another program in the meantime can be noticed.
        m_onDisk = ReadEntryOnDisk(m_catalogue, TEntryKind::Quire, m_quire->ID());
    } else {
        // m_onDisk is not filled here, which is how save() knows an entry that is not in the file
        // yet.
        m_quire = std::make_unique<TQuire>();
        m_quire->SetID(m_catalogue.NextQuireID());
    }
    // Works on m_quire itself, not on a copy, so a value set in m_quire is seen at the next
    // BuildQuire().
    m_sheet = std::make_unique<TQuireSheet>(m_catalogue, *m_quire);
    pnRecords->SetSheet(m_sheet.get());
    m_quantityPicture->SetSheet(m_sheet.get());
    // The viewer is redrawn and the fields of the data are brought up to date together, so that
    // the page number and the counts agree with the page shown.
    m_sheet->OnPageChanged = [this] {
        vQuire->RegenerateReport();
        showData();
    };
    vQuire->SetReport(&m_sheet->Report());

    if (existing) {
        edtName->setText(m_quire->Name());
        // Looked up by its caption, the text that the list shows. A size that is not found leaves
        // the box without a choice and skips applySize().
        const int index = m_quire->Dim() ? cbDim->findText(m_quire->Dim()->Caption()) : -1;
        if (index >= 0) {
            {
                ScopedFlag guard(m_drawDisabled);
                cbDim->setCurrentIndex(index);
            }
            applySize(true);
        }
        lockSize();
        // applySize() has put the size's default margins in the fields of a cut sheet. The sheet's
        // own values replace them here, before savedState() reads the fields.
        showFields();
        // rebuild() returns at once while the flag is set, so it has to be cleared first.
        m_drawDisabled = false;
        rebuild();
        // Asked after the sheet is built, because the errors are those met while building the
        // page. The messages are shown together, one to a line.
        const TSheetProblems report(*m_sheet);
        if (const QStringList errors = report.FileErrors() + report.PictureErrors() + report.FileNotes();
            !errors.isEmpty())
            ShowMessage(this, errors.join(QLatin1Char('\n')));
    }
    m_drawDisabled = false;
    showProduct();
    showPaper();
    showPlacement();
    // Taken when every field shows its final value, since savedState() reads the fields. Taken any
    // earlier, an untouched sheet would look changed on closing.
    m_openedState = savedState();
    m_history->Start(state());
}

void TfrmQuireDef::cbDimChange()
{
    if (m_drawDisabled)
        return;
    applySize(false);
}

// Gives the sheet the size chosen in the box and brings the fields and the page in line with it.
// With keepStoredMargins, used for a sheet being opened, the sheet itself ends as it was and the
// call serves to set up the fields.
void TfrmQuireDef::applySize(bool keepStoredMargins)
{
    {
        ScopedFlag guard(m_drawDisabled);
        // A whole copy is taken before SetDim and put back after it, so whatever SetDim changes
        // beside the size is undone too.
        const TQuire stored = *m_quire;
        m_quire->SetDim(m_catalogue.FindDimension(cbDim->currentText()));
        if (keepStoredMargins)
            *m_quire = stored;
    }
    // The ranges have to follow the new size before the values are set, or a value could be cut to
    // the range of the size before.
    showSize();
    {
        ScopedFlag guard(m_drawDisabled);
        seRowCount->setValue(m_quire->StickyPerRow(false));
        seColumnCount->setValue(m_quire->StickyPerColumn(false));
        const TDimension *dim = m_quire->Dim();
        // Each field with the size's default margin and the sheet's own. The loop shows the
        // default on cut sheets and the sheet's own on a roll.
        const struct {
            TNumberField *Field;
            TMillimetres Default;
            TMillimetres Sheet;
        } margins[] = {{seTop, dim->DefTop(), m_quire->TopMargin()},
                       {seBottom, dim->DefBottom(), m_quire->BottomMargin()},
                       {seLeft, dim->DefLeft(), m_quire->LeftMargin()},
                       {seRight, dim->DefRight(), m_quire->RightMargin()}};
        // A roll chosen before the size keeps its labels at the edges of its
        // page.
        for (const auto &m : margins)
            ShowFieldValue(*m.Field, m_quire->IsRoll() ? m.Sheet : m.Default);
    }
    // After the guarded block, as rebuild() does nothing while the flag is set.
    rebuild();
    showPlacement();
}

// Fits the controls to the sheet's size: lists the designs of that size, enables the fields and
// sets their ranges. It sets no counts or margins, though narrowing a range can cut the value in a
// field. The flag keeps such a cut from being taken for the user's change.
void TfrmQuireDef::showSize()
{
    ScopedFlag guard(m_drawDisabled);
    const TDimension *dim = m_quire->Dim();
    lvStickyList->clear();
    for (const auto &s : m_catalogue.Stickies) {
        // Sizes are compared by caption, not by address. Without a size the list stays empty.
        if (dim && s->Dim() && s->Dim()->Caption() == dim->Caption()) {
            auto *item = new QTreeWidgetItem(lvStickyList, {s->Name()});
            // The row carries the design's id, by which selectedSticky() finds the design again
            // without relying on its name.
            item->setData(0, Qt::UserRole, s->ID());
        }
    }
    lvStickyList->sortItems(0, Qt::AscendingOrder);
    for (QWidget *w : {static_cast<QWidget *>(seLeft), static_cast<QWidget *>(seRight), static_cast<QWidget *>(seTop),
                       static_cast<QWidget *>(seBottom), static_cast<QWidget *>(seColumnCount),
                       static_cast<QWidget *>(cbOriginalPlacement)})
        w->setEnabled(dim != nullptr);
    // The row fields have a condition more than those above: a roll keeps them disabled even when
    // there is a size.
    enableRowFields();
    // Without a size the counts' ranges are open, and the counts 0.
    SetFieldRange(*seRowCount, 1, m_quire->StickyPerRow(true));
    SetFieldRange(*seColumnCount, 1, m_quire->StickyPerColumn(true));
    if (!dim)
        return;
    // The row and column to work on go as far as the counts may, so these ranges follow the ones
    // set just above.
    SetFieldRange(*seRowWork, 1, seRowCount->maximum());
    SetFieldRange(*seColumnWork, 1, seColumnCount->maximum());
    // A margin may go from 0.1 mm to twice the size's default: a default of 10 mm allows 0.1 to 20
    // mm.
    for (const auto &[field, margin] : {std::pair{seTop, dim->DefTop()}, std::pair{seBottom, dim->DefBottom()},
                                        std::pair{seLeft, dim->DefLeft()}, std::pair{seRight, dim->DefRight()}})
        SetFieldRange(*field, 0.1, 2 * margin.Value());
}

void TfrmQuireDef::showPlacement()
{
    ScopedFlag guard(m_drawDisabled);
    cbOriginalPlacement->setChecked(m_sheet->OriginalPlacement());
}

// Shows what m_quire holds in the margin, count and distance fields. Under the flag, because
// marginChanged() would otherwise answer each field by writing to the sheet while the rest still
// show old values.
void TfrmQuireDef::showFields()
{
    ScopedFlag guard(m_drawDisabled);
    ShowFieldValue(*seLeft, m_quire->LeftMargin());
    ShowFieldValue(*seRight, m_quire->RightMargin());
    ShowFieldValue(*seTop, m_quire->TopMargin());
    ShowFieldValue(*seBottom, m_quire->BottomMargin());
    seRowCount->setValue(m_quire->StickyPerRow(false));
    seColumnCount->setValue(m_quire->StickyPerColumn(false));
    ShowFieldValue(*seRowDistance, m_quire->RowDistance());
    ShowFieldValue(*seColumnDistance, m_quire->ColumnDistance());
}

// Passes one margin to the sheet and shows the opposite one as the sheet then has it, since
// setting a margin can move its partner.
void TfrmQuireDef::marginChanged(TNumberField *field)
{
    if (m_drawDisabled)
        return;
    const TMillimetres v = FieldLength(*field);
    TNumberField *opposite = nullptr;
    TMillimetres shown;
    if (field == seLeft) {
        m_quire->SetLeftMargin(v);
        opposite = seRight;
        shown = m_quire->RightMargin();
    } else if (field == seRight) {
        m_quire->SetRightMargin(v);
        opposite = seLeft;
        shown = m_quire->LeftMargin();
    } else if (field == seTop) {
        m_quire->SetTopMargin(v);
        opposite = seBottom;
        shown = m_quire->BottomMargin();
    } else {
        m_quire->SetBottomMargin(v);
        opposite = seTop;
        shown = m_quire->TopMargin();
    }
    {
        // Showing the partner changes its field too. Without the flag that would come back here as
        // a change by the user and set the first margin again.
        ScopedFlag guard(m_drawDisabled);
        ShowFieldValue(*opposite, shown);
    }
    rebuild();
}

// Builds the page anew from m_quire. Callers that fill fields first have to let go of the flag
// before they call it.
void TfrmQuireDef::rebuild()
{
    if (m_drawDisabled)
        return;
    // A sheet without a size has no grid yet: keep the values, draw nothing.
    if (!m_quire->Dim())
        return;
    m_sheet->BuildQuire();
    // A roll's page is as large as its labels and margins make it, so the paper's width and height
    // are shown again after each build.
    if (m_quire->IsRoll())
        showPaper();
}

int TfrmQuireDef::WorkMode() const { return m_workModes->checkedId(); }

// A row number matters for a row or a cell (1, 2), a column number for a cell or a column (2, 3).
// For the whole sheet both fields are disabled.
void TfrmQuireDef::workModeChanged()
{
    const int mode = WorkMode();
    seRowWork->setEnabled(mode == 1 || mode == 2);
    seColumnWork->setEnabled(mode == 2 || mode == 3);
}

// The design of the first selected row, or null when no row is selected.
TSticky *TfrmQuireDef::selectedSticky() const
{
    const QList<QTreeWidgetItem *> selected = lvStickyList->selectedItems();
    return selected.isEmpty() ? nullptr
                              : m_catalogue.FindStickyById(selected.first()->data(0, Qt::UserRole).toString());
}

void TfrmQuireDef::fillQuire()
{
    TSticky *sticky = selectedSticky();
    if (!sticky) {
        ShowMessage(this, tr("Označite naljepnicu kojom želite ispuniti arak!"));
        return;
    }
    // The mode decides which of the two numbers counts: for a row, ChooseCells is still given the
    // column, though its field is disabled.
    m_sheet->Fill(ChooseCells(m_sheet->Regions(), WorkMode(), seRowWork->value(), seColumnWork->value()), sticky);
    // The list offers designs of the present size, so once one is placed the size may no longer
    // change.
    lockSize();
}

// Turns the paper chosen in the box into the sheet's paper. It starts from the present paper, so
// choosing the roll again on a sheet that is a roll already keeps its paper and its count of
// columns.
void TfrmQuireDef::paperChanged()
{
    const QString id = cbPaper->currentData().toString();
    TPaper paper = m_quire->Paper();
    for (const TPaper &standard : StandardPapers())
        if (standard.Id == id)
            paper = standard;
    if (id == QLatin1String("Custom"))
        paper = TPaper{id, FieldLength(*sePaperWidth), FieldLength(*sePaperHeight)};
    // A roll starts with one label across, at the edges of its page.
    if (id == RollPaper().Id && !m_quire->IsRoll()) {
        paper = RollPaper();
        m_quire->SetColumnUser(1);
    }
    m_quire->SetPaper(paper);
    // The fields are shown again because the new paper can bring other margins and counts. This
    // happens before rebuild(), which returns early on a sheet without a size and would leave them
    // out of date.
    showPaper();
    showFields();
    rebuild();
    // Called on its own, as a sheet without a size is not built and the warnings still have to
    // follow the paper.
    updateWarnings();
}

// Shows the sheet's paper, under the flag so that filling the width and height is not taken for
// typing.
void TfrmQuireDef::showPaper()
{
    ScopedFlag guard(m_drawDisabled);
    const TPaper paper = m_quire->Paper();
    // A paper whose id is not in the list shows as the first entry.
    cbPaper->setCurrentIndex(std::max(0, cbPaper->findData(paper.Id)));
    ShowCountsOnRoll(cbDim, paper.IsRoll());
    ShowFieldValue(*sePaperWidth, paper.Width);
    ShowFieldValue(*sePaperHeight, paper.Height);
    // A roll's page follows from its labels and margins: shown, not typed.
    for (QWidget *w : {static_cast<QWidget *>(sePaperWidth), static_cast<QWidget *>(sePaperHeight)}) {
        // Three cases: a standard paper hides width and height, the user's own paper shows them
        // for typing, and a roll shows them disabled.
        w->setEnabled(paper.IsCustom());
        setRowVisible(w, paper.IsCustom() || paper.IsRoll());
    }
    enableRowFields();
}

void TfrmQuireDef::enableRowFields()
{
    // Rows come with a size; a roll's page is one row.
    for (QWidget *w : {static_cast<QWidget *>(seRowCount), static_cast<QWidget *>(seRowDistance)})
        w->setEnabled(!m_quire->IsRoll() && m_quire->Dim());
}

// Hides or shows a field together with its caption, which would otherwise stay alone in the form.
// Putting the field in a form moved it to the group box, so its parent's layout is the form that
// knows the caption.
void TfrmQuireDef::setRowVisible(QWidget *field, bool visible)
{
    field->setVisible(visible);
    if (auto *form = qobject_cast<QFormLayout *>(field->parentWidget()->layout()))
        if (QWidget *caption = form->labelForField(field))
            caption->setVisible(visible);
}

// Called when a saved sheet is opened and when cells are filled. clearQuire() does not lift the
// lock.
void TfrmQuireDef::lockSize()
{
    cbDim->setEnabled(false);
    btnFromProduct->setEnabled(false);
}

// Empties the cells that the mode and the row and column numbers choose, by the same rule as
// fillQuire() fills them.
void TfrmQuireDef::clearQuire()
{
    m_sheet->Clear(ChooseCells(m_sheet->Regions(), WorkMode(), seRowWork->value(), seColumnWork->value()));
}

// The sheet as it would be saved: a copy of m_quire with the name, size, margins and distances
// read from the fields. Counts and paper are not read here, as their handlers have already put
// them in m_quire.
TQuire TfrmQuireDef::edited() const
{
    TQuire edited = *m_quire;
    edited.SetName(edtName->text());
    edited.SetDim(m_catalogue.FindDimension(cbDim->currentText()));
    // Where margins are coupled, the left and top ones decide, as they
    // place the labels the preview shows; the right and bottom fields may
    // still show what the counts left beside them before they changed.
    edited.SetRightMargin(FieldLength(*seRight));
    // Set after the right margin, as the top is after the bottom: where one setter moves the other
    // margin, the later call has the last word.
    edited.SetLeftMargin(FieldLength(*seLeft));
    edited.SetBottomMargin(FieldLength(*seBottom));
    edited.SetTopMargin(FieldLength(*seTop));
    edited.SetRowDistance(FieldLength(*seRowDistance));
    edited.SetColumnDistance(FieldLength(*seColumnDistance));
    return edited;
}

void TfrmQuireDef::buildDataControls(QBoxLayout *column)
{
    auto *box = new QGroupBox(tr("Podaci"), this);
    box->setObjectName(QStringLiteral("gbData"));
    auto *grid = new QGridLayout(box);
    edtDataFile = new QLineEdit(this);
    edtDataFile->setObjectName(QStringLiteral("edtDataFile"));
    edtDataFile->setReadOnly(true);
    edtDataFile->setPlaceholderText(tr("bez datoteke podataka"));
    btnChooseData = button("btnChooseData", tr("Odaberi…"), this);
    btnClearData = button("btnClearData", tr("Ukloni"), this);
    lblDataInfo = new QLabel(this);
    lblDataInfo->setObjectName(QStringLiteral("lblDataInfo"));
    // A workbook's sheets.
    cbDataSheet = new QComboBox(this);
    cbDataSheet->setObjectName(QStringLiteral("cbDataSheet"));
    // A cell beyond the filled ones is refused with the range, as every
    // number field refuses.
    seFirstCell = new TIntField(this);
    seFirstCell->setObjectName(QStringLiteral("seFirstCell"));
    // A range of one until showData() knows how many cells are filled. The page field below starts
    // the same way.
    seFirstCell->setRange(1, 1);
    SetRangeReason(*seFirstCell, tr("polja s naljepnicom na arku"));
    sePage = new QSpinBox(this);
    sePage->setObjectName(QStringLiteral("sePage"));
    sePage->setRange(1, 1);
    // One thing a row, so that nothing is cut short in the narrow column;
    // what the file holds wraps.
    lblDataInfo->setWordWrap(true);
    grid->addWidget(edtDataFile, 0, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnChooseData);
    buttons->addWidget(btnClearData);
    grid->addLayout(buttons, 1, 0, 1, 2);
    grid->addWidget(cbDataSheet, 2, 0, 1, 2);
    // Takes the grid's rows 3, 4 and 5, so the next widget goes in row 6. A row added to those
    // fields would move everything below.
    m_quantityPicture = new TQuantityPictureFields(this, *grid, 3);
    grid->addWidget(lblDataInfo, 6, 0, 1, 2);
    grid->addWidget(new QLabel(tr("Počni od polja"), this), 7, 0);
    grid->addWidget(seFirstCell, 7, 1);
    grid->addWidget(new QLabel(tr("Stranica"), this), 8, 0);
    grid->addWidget(sePage, 8, 1);
    column->addWidget(box);
}

// One string of what saving would write, compared with m_openedState to find out whether there are
// unsaved changes. A new setting that is saved has to be added here, or closing the window would
// drop a change to it without asking.
QString TfrmQuireDef::savedState() const
{
    const TLayoutExtras extras = m_sheet->LayoutExtras();
    QString state = QuireLine(edited(), m_catalogue.Format) + QLatin1Char('|') + m_sheet->Data().File()
        + QLatin1Char('|') + m_sheet->Product().Brand + QLatin1Char('|') + m_sheet->Product().Part + QLatin1Char('|')
        + PaperKey(m_quire->Paper()) + QLatin1Char('|') + extras.Placement + QLatin1Char('|') + extras.DataSheet
        + QLatin1Char('|') + extras.Records + QLatin1Char('|') + extras.Where + QLatin1Char('|') + extras.QuantityColumn
        + QLatin1Char('|') + extras.PictureFolder;
    // The cells in their order, an empty cell as an empty part, so that moving a design shows as a
    // change: cells holding 7, nothing and 7 add |7||7.
    for (const auto &cell : m_sheet->Regions())
        state += QLatin1Char('|') + (cell->Sticky ? cell->Sticky->ID() : QString());
    return state;
}

// Checks first and writes after: a missing name or size and a name that the file cannot hold stop
// the save, while a poor fit and files that could not be read are put to the user. The window
// closes when the entry is written; a return before that leaves it open with the user's work.
void TfrmQuireDef::save()
{
    if (const QString problem = EntryProblem(edtName->text(), cbDim->currentIndex() >= 0); !problem.isEmpty()) {
        ShowMessage(this, problem);
        return;
    }
    if (const QString problem = NameEncodingProblem(m_catalogue, edtName->text()); !problem.isEmpty()) {
        ShowMessage(this, problem);
        return;
    }
    TQuire sheet = edited();
    if (const QString fit = sheet.Fit().Describe();
        !fit.isEmpty() && !ConfirmMessage(this, fit + tr("\n\nSpremiti ipak?")))
        return;
    // When files could not be read, the page shown may differ from the one saved before, and
    // saving replaces that layout. So the user is asked first.
    if (const QStringList errors = TSheetProblems(*m_sheet).FileErrors(); !errors.isEmpty()
        && !ConfirmMessage(this,
                           errors.join(QLatin1Char('\n'))
                               + tr("\n\nSpremanje će zapisati raspored kakav je prikazan. Spremiti ipak?")))
        return;
    // What the original program reads of a layout file are its cells: a
    // data file's or a product's name that Windows-1250 has not puts the
    // file in UTF-8 without a question.
    const auto layout = LayoutFileText(LayoutEntries(m_sheet->Regions()), m_sheet->LayoutExtras());
    // True when there is a layout text and it holds characters that the entry's present file form
    // lacks. The flag goes both into the sheet's mark and into the content to write, so that the
    // two agree.
    const bool inUtf8 = layout
        && !MissingCharacters(*layout, OwnFileForm(m_catalogue, TEntryKind::Quire, m_onDisk.value_or(TEntryOnDisk{})))
                .isEmpty();
    sheet.SetMark(TEntryMark{true, inUtf8});
    // SaveEntry is handed this function instead of a finished text, because the line depends on
    // the id. Setting the id in the captured sheet also means that the sheet committed below
    // carries the id it was written with.
    const auto content = [&](const QString &id) {
        sheet.SetID(id);
        TEntryContent c{QuireLine(sheet, m_catalogue.Format), layout, {}};
        c.FileInUtf8 = inUtf8;
        return c;
    };
    // An empty id asks for a new entry. It is passed by address, as SaveEntry may be the one to
    // settle it.
    QString id = m_onDisk ? sheet.ID() : QString();
    QString error;
    const TSaveOutcome outcome = SaveEntry(m_catalogue, TEntryKind::Quire, &id, content, m_onDisk, &error);
    const TElsewhereTexts elsewhere{tr("Ovaj je arak u međuvremenu promijenio drugi program."),
                                    tr("Ovaj je arak u međuvremenu obrisao drugi program."),
                                    tr("spremi ga kao novi arak")};
    if (!SaveCameThrough(this, outcome, error, elsewhere, [this] {
            // From now on this window edits a new entry of its own.
            QuireIndex = -1;
            // With nothing remembered from the file, the second save() passes an empty id and so
            // writes a new entry instead of replacing the one that changed. Its checks and
            // questions run again from the start.
            m_onDisk.reset();
            save();
        }))
        return;
    *m_quire = sheet;
    // The catalogue in memory changes here, after the file has been written, so a failed save
    // leaves it as it was.
    CommitEntry(m_catalogue.Quires, QuireIndex, sheet);
    // What has just been saved becomes the state to compare with, so it no longer counts as an
    // unsaved change.
    m_openedState = savedState();
    accept();
}

// The Cancel button, Escape and the window's close button lead here, so each of them asks about
// unsaved changes. Before Prepare() there is no sheet, and nothing to lose.
void TfrmQuireDef::reject()
{
    if (MayCloseWithoutSaving(this, m_sheet && savedState() != m_openedState, [this] { save(); }))
        QDialog::reject();
}

// QDialog ends both accept() and reject() through here, so the window's size is remembered whether
// the sheet was saved or not.
void TfrmQuireDef::done(int result)
{
    m_catalogue.Settings.SheetEditorSize = size();
    QDialog::done(result);
}
