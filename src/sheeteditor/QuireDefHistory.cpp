// The sheet editor's history: which of the user's changes make a step, what
// a step keeps of the sheet, and how the window shows a step undone or
// redone.
#include "sheeteditor/QuireDefForm.h"

#include "catalogue/Catalogue.h"
#include "core/ScopedFlag.h"
#include "sheet/QuireSheet.h"
#include "sheeteditor/QuantityPictureFields.h"
#include "sheeteditor/RecordsPanel.h"
#include "sheeteditor/ReportViewer.h"
#include "widgets/HistoryActions.h"
#include "widgets/NumberField.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include <utility>

// Needs m_history to exist already, since the actions are made from its steps. The menu and the
// buttons are given the same two actions, so each command has one place that holds its state.
void TfrmQuireDef::buildHistory(QBoxLayout *layout, QBoxLayout *buttons)
{
    const THistoryActions actions = AddHistoryActions(m_history->Steps(), this);
    actUndo = actions.Undo;
    actRedo = actions.Redo;
    auto *menus = new QMenuBar(this);
    menus->setObjectName(QStringLiteral("mnuSheetEditor"));
    QMenu *edit = menus->addMenu(tr("&Uredi"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    edit->addAction(actUndo);
    edit->addAction(actRedo);
    layout->setMenuBar(menus);
    for (QAction *action : {actUndo, actRedo})
        buttons->addWidget(HistoryButton(action, this));
    // The stretch follows the history buttons, so they stay together at this end and whatever is
    // added to the row later stands after the gap.
    buttons->addStretch(1);
}

// Each change the user makes is a step once its own slot has made it: the
// slots below are connected after those of connectControls, and Qt calls a
// signal's slots in the order they were connected. What the window writes
// into its fields itself records nothing (see record).
void TfrmQuireDef::connectHistory()
{
    using TJoin = TSheetHistory::TJoin;
    // The inner lambda takes no arguments, so signals of any signature fit it, and it keeps its
    // own copies of the step's name and join because it outlives this call. Fields that signal at
    // every keystroke or spin pass SameChange; single choices and clicks keep Never.
    const auto step = [this](auto *sender, auto signal, const QString &what, TJoin join = TJoin::Never) {
        connect(sender, signal, this, [this, what, join] { record(what, join); });
    };
    // textEdited comes only from typing. A name written with setText, as StartWith and showFields
    // do, makes no step here.
    step(edtName, &QLineEdit::textEdited, tr("naziv arka"), TJoin::SameChange);
    // currentIndexChanged also fires when code sets the index, so here it is the m_drawDisabled
    // test in record that keeps the window's own changes out.
    step(cbDim, &QComboBox::currentIndexChanged, tr("promjenu dimenzije"));
    step(btnFromProduct, &QPushButton::clicked, tr("odabir proizvoda"));
    // activated fires only when the user picks an entry, so setting the box from code cannot reach
    // record.
    step(cbPaper, &QComboBox::activated, tr("papir"));
    step(sePaperWidth, &QDoubleSpinBox::valueChanged, tr("širinu papira"), TJoin::SameChange);
    step(sePaperHeight, &QDoubleSpinBox::valueChanged, tr("visinu papira"), TJoin::SameChange);
    step(seLeft, &QDoubleSpinBox::valueChanged, tr("lijevu marginu"), TJoin::SameChange);
    step(seRight, &QDoubleSpinBox::valueChanged, tr("desnu marginu"), TJoin::SameChange);
    step(seTop, &QDoubleSpinBox::valueChanged, tr("gornju marginu"), TJoin::SameChange);
    step(seBottom, &QDoubleSpinBox::valueChanged, tr("donju marginu"), TJoin::SameChange);
    step(seRowCount, &QSpinBox::valueChanged, tr("broj redaka"), TJoin::SameChange);
    step(seColumnCount, &QSpinBox::valueChanged, tr("broj stupaca"), TJoin::SameChange);
    step(seRowDistance, &QDoubleSpinBox::valueChanged, tr("razmak između redova"), TJoin::SameChange);
    step(seColumnDistance, &QDoubleSpinBox::valueChanged, tr("razmak između stupaca"), TJoin::SameChange);
    step(cbOriginalPlacement, &QCheckBox::toggled, tr("smještaj"));
    step(btnFillQuire, &QPushButton::clicked, tr("ispunjavanje"));
    step(btnClearQuire, &QPushButton::clicked, tr("pražnjenje"));
    step(btnChooseData, &QPushButton::clicked, tr("datoteku podataka"));
    step(btnClearData, &QPushButton::clicked, tr("uklanjanje podataka"));
    step(cbDataSheet, &QComboBox::activated, tr("list podataka"));
    // The panel emits this after the sheet has taken the new choice, so the state read by record
    // already holds it.
    step(pnRecords, &TRecordsPanel::ChoiceChanged, tr("odabir zapisa"));
    step(m_quantityPicture, &TQuantityPictureFields::QuantityColumnChanged, tr("količinu iz stupca"));
    step(m_quantityPicture, &TQuantityPictureFields::PictureFolderChanged, tr("mapu slika"));
}

// Gathers one step from three places: the quire is copied whole, the name and lengths are read
// from the fields, and the rest comes from the sheet. m_sheet is used unchecked, so callers must
// have one. The size lock has no flag of its own; it is read from whether cbDim is enabled.
// Designated initialisers must follow the order in which TSheetState declares its members.
TSheetState TfrmQuireDef::state() const
{
    return {.Quire = *m_quire,
            .Fields = {edtName->text(), FieldLength(*seLeft), FieldLength(*seRight), FieldLength(*seTop),
                       FieldLength(*seBottom), FieldLength(*seRowDistance), FieldLength(*seColumnDistance)},
            .Cells = m_sheet->Assignments(),
            .DataFile = m_sheet->Data().File(),
            .DataSheet = m_sheet->Data().Sheet(),
            .Choice = m_sheet->Data().Choice(),
            .RememberChoice = m_sheet->Data().RemembersChoice(),
            .QuantityColumn = m_sheet->QuantityColumn(),
            .PictureFolder = m_sheet->PictureFolder(),
            .Product = m_sheet->Product(),
            .Placement = m_sheet->LayoutExtras().Placement,
            .SizeLocked = !cbDim->isEnabled(),
            .Saved = savedState()};
}

void TfrmQuireDef::record(const QString &what, TSheetHistory::TJoin join)
{
    // The flag is set while restore, showFields or StartWithProduct write into the window; their
    // signals arrive here and must not become steps. Signals may also come before there is a
    // sheet, and state() could not be read then.
    if (m_drawDisabled || !m_sheet)
        return;
    m_history->Record(what, state(), join);
}

void TfrmQuireDef::showFields(const TSheetFields &fields)
{
    // setValue emits valueChanged when the number differs, so without the flag putting back six
    // lengths could record up to six steps.
    ScopedFlag guard(m_drawDisabled);
    edtName->setText(fields.Name);
    for (const auto &[field, length] :
         {std::pair{seLeft, fields.Left}, std::pair{seRight, fields.Right}, std::pair{seTop, fields.Top},
          std::pair{seBottom, fields.Bottom}, std::pair{seRowDistance, fields.RowGap},
          std::pair{seColumnDistance, fields.ColumnGap}})
        ShowFieldValue(*field, length);
}

// Puts a recorded state back in two stages: under the guard the quire, the fields and the sheet
// are set without recording, and after it the window is drawn once from the finished result.
void TfrmQuireDef::restore(const TSheetState &to)
{
    {
        ScopedFlag guard(m_drawDisabled);
        // Compared before the assignment below, after which both sides would be the same. Dim() is
        // a pointer, so this asks whether it is the same dimension object, not whether the
        // measures are equal.
        const bool otherSize = to.Quire.Dim() != m_quire->Dim();
        *m_quire = to.Quire;
        // The entry is found by its caption. With no dimension, or a caption the list lacks, the
        // index is -1 and the box shows nothing selected.
        cbDim->setCurrentIndex(to.Quire.Dim() ? cbDim->findText(to.Quire.Dim()->Caption()) : -1);
        // The lock is put back on the controls themselves, because state() reads it from cbDim
        // when the next step is recorded.
        cbDim->setEnabled(!to.SizeLocked);
        btnFromProduct->setEnabled(!to.SizeLocked);
        if (otherSize)
            showSize();
        // The call without arguments goes first, so that the name and lengths recorded with the
        // step are written last and stand.
        showFields();
        showFields(to.Fields);
        // The sheet is put back whole before the window shows it: first the
        // grid of its size and counts, then what each cell holds, then what
        // draws in them.
        const auto pageChanged = std::exchange(m_sheet->OnPageChanged, nullptr);
        // OnPageChanged is empty from here until it is put back below, so no handler of the window
        // sees a sheet that is only partly restored.
        m_sheet->BuildQuire();
        m_sheet->Assign(to.Cells);
        m_sheet->SetProduct(to.Product);
        m_sheet->SetPlacement(to.Placement);
        // The file is set only when its name or its sheet differs, so a step that changed
        // something else does not set the data again.
        if (to.DataFile != m_sheet->Data().File() || to.DataSheet != m_sheet->Data().Sheet())
            m_sheet->SetDataFile(to.DataFile, to.DataSheet);
        // Compared after the file is set, so the test is against the choice the sheet holds now,
        // not the one it had with the earlier file.
        if (to.Choice != m_sheet->Data().Choice())
            m_sheet->SetRecordChoice(to.Choice);
        m_sheet->SetRememberChoice(to.RememberChoice);
        if (to.QuantityColumn != m_sheet->QuantityColumn())
            m_sheet->SetQuantityColumn(to.QuantityColumn);
        if (to.PictureFolder != m_sheet->PictureFolder())
            m_sheet->SetPictureFolder(to.PictureFolder);
        // Put back before the redraw below, so later changes of page reach the window again.
        m_sheet->OnPageChanged = pageChanged;
    }
    // Runs outside the block, when the guard has let go of the flag, and so draws once for the
    // whole step.
    vQuire->RegenerateReport();
    showPaper();
    showProduct();
    showPlacement();
    showData();
}
