// The designer's undo history: states of the design, recorded and restored.
#include "designer/StickyDefForm.h"

#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueEdits.h"
#include "core/ScopedFlag.h"
#include "core/Units.h"
#include "designer/ElementViews.h"
#include "designer/ObjectClipboard.h"
#include "designer/PropertyGroups.h"
#include "designer/Snapping.h"
#include "graphics/Screen.h"
#include "label/StickyDefinitionFile.h"
#include "label/StickyObject.h"
#include "widgets/NumberField.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QUndoStack>

#include <algorithm>
#include <cmath>

// Undo here works on whole states of the design, not on single edits. noteChange takes a snapshot
// through currentState, compares it with m_state, the last one recorded, and pushes a step holding
// both. restoreState rebuilds the size, margins, objects and selection from a snapshot and makes
// it the new m_state. Objects are matched by tag, since a restore replaces them. The merge id
// joins the kind of change with the selected object's tag, and its mask keeps it from being
// negative, because Qt takes -1 as never merging.
int TfrmStickyDef::mergeId(const QString &what) const
{
    const std::int32_t tag = FCurrentNodeControl ? FCurrentNodeControl->Control().Tag : 0;
    return int(qHash(what + QLatin1Char('/') + QString::number(tag)) & 0x7fffffff);
}

TDesignState TfrmStickyDef::currentState() const
{
    TDesignState state;
    state.Objects = StickyObjectsText();
    for (const auto &object : StickyObjects)
        if (object->ObjectType() == sotImage)
            state.Pictures[object->Control().Tag] = static_cast<const TStickyImage &>(*object).Element().Picture;
    state.SizeIndex = cbDim->currentIndex();
    if (FSticky)
        state.Margins = {FSticky->LeftMargin(), FSticky->RightMargin(), FSticky->TopMargin(), FSticky->BottomMargin()};
    state.SelectedTag = FCurrentNodeControl ? FCurrentNodeControl->Control().Tag : 0;
    return state;
}

void TfrmStickyDef::noteChange(const QString &what, int merge)
{
    // A restore goes through the same setters and fields as an edit, so m_restoring keeps it from
    // recording itself as a new step.
    if (m_restoring || !m_undo || !FSticky)
        return;
    TDesignState now = currentState();
    if (now.SameDesign(m_state))
        return;
    auto *step = new TDesignStep([this](const TDesignState &state) { restoreState(state); }, m_state, now, what, merge);
    // Moved only after the step has taken its state, and before push, which runs the step's redo
    // at once.
    m_state = std::move(now);
    m_undo->push(step);
}

void TfrmStickyDef::restoreState(const TDesignState &state)
{
    ScopedFlag restoring(m_restoring);
    if (state.SizeIndex != cbDim->currentIndex()) {
        {
            ScopedFlag guard(m_guard);
            cbDim->setCurrentIndex(state.SizeIndex);
        }
        // Called once directly, after the guarded change of the combo box. Margins follow, so the
        // recorded ones have the last word.
        sizeChosen();
    }
    FSticky->SetLeftMargin(state.Margins[0]);
    FSticky->SetRightMargin(state.Margins[1]);
    FSticky->SetTopMargin(state.Margins[2]);
    FSticky->SetBottomMargin(state.Margins[3]);
    {
        ScopedFlag guard(m_guard);
        ShowFieldValue(*seLeft, state.Margins[0]);
        ShowFieldValue(*seRight, state.Margins[1]);
        ShowFieldValue(*seTop, state.Margins[2]);
        ShowFieldValue(*seBottom, state.Margins[3]);
    }
    LayoutLabel();

    clearObjects();
    // Objects are read against the printable area, so size and margins must already be in place.
    ReadStickyObjects(state.Objects, TObjectParent{m_areaW, m_areaH}, StickyObjects);
    TStickyObject *selected = nullptr;
    for (const auto &object : StickyObjects) {
        if (object->ObjectType() == sotImage)
            if (const auto it = state.Pictures.find(object->Control().Tag); it != state.Pictures.end())
                static_cast<TStickyImage &>(*object).Element().Picture = it->second;
        connectElement(*object);
        m_properties->FillFrom(*object);
        if (object->Control().Tag == state.SelectedTag)
            selected = object.get();
    }
    setSelection(selected ? std::vector<TStickyObject *>{selected} : std::vector<TStickyObject *>{});
    restackViews();
    // The next noteChange then compares with what was restored.
    m_state = state;
}
