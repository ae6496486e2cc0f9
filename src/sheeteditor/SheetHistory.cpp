/*
 * Keeps the sheet's undo steps as pairs of shared snapshots, compared by their Saved text. Start
 * sets the first snapshot and Record pushes a step from the last one to the new one; undo and redo
 * come back through restore, which shows a state and makes it the last one.
 */
#include "sheeteditor/SheetHistory.h"

#include "core/ScopedFlag.h"

#include <utility>

TSheetHistory::TSheetHistory(std::function<void(const TSheetState &)> show) : m_show(std::move(show))
{
    m_stepRules.Restore = [this](std::shared_ptr<const TSheetState> state) { restore(std::move(state)); };
    m_stepRules.Same = [](const TSheetState &a, const TSheetState &b) { return a.Saved == b.Saved; };
}

void TSheetHistory::Start(TSheetState state)
{
    m_steps.clear();
    m_last = std::make_shared<const TSheetState>(std::move(state));
}

void TSheetHistory::Record(const QString &what, TSheetState now, TJoin join)
{
    if (m_restoring || !m_last || now.Saved == m_last->Saved)
        return;
    auto after = std::make_shared<const TSheetState>(std::move(now));
    auto *step = new TSnapshotStep(m_stepRules, m_last, after, what, join == TJoin::SameChange);
    m_last = std::move(after);
    // The stack owns the step from here and may delete it at once when it merges with the one
    // before, so the pointer must not be used afterwards.
    m_steps.push(step);
}

void TSheetHistory::restore(std::shared_ptr<const TSheetState> state)
{
    // Showing a state changes the editor's fields, which may call Record; while the flag is set,
    // Record turns that away.
    ScopedFlag restoring(m_restoring);
    m_show(*state);
    m_last = std::move(state);
}
