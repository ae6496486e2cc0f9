#include "sheeteditor/SheetHistory.h"

#include "core/ScopedFlag.h"

#include <QUndoCommand>

#include <utility>

// One step of the history: from one state of the sheet to another.
class TSheetStep : public QUndoCommand {
public:
    TSheetStep(TSheetHistory &history, std::shared_ptr<const TSheetState> before,
               std::shared_ptr<const TSheetState> after, const QString &what, bool joins)
        : m_history(history), m_before(std::move(before)), m_after(std::move(after)), m_joins(joins)
    {
        setText(what);
    }

    void undo() override { m_history.restore(m_before); }
    // The first redo is the change itself, already made.
    void redo() override
    {
        if (m_done)
            m_history.restore(m_after);
        m_done = true;
    }
    int id() const override { return m_joins ? 1 : -1; }
    bool mergeWith(const QUndoCommand *other) override
    {
        const auto &next = static_cast<const TSheetStep &>(*other);
        if (next.text() != text())
            return false;
        m_after = next.m_after;
        // Typed back to where it started: nothing to undo.
        setObsolete(m_after->Saved == m_before->Saved);
        return true;
    }

private:
    TSheetHistory &m_history;
    std::shared_ptr<const TSheetState> m_before;
    std::shared_ptr<const TSheetState> m_after;
    bool m_joins;
    bool m_done = false;
};

TSheetHistory::TSheetHistory(std::function<void(const TSheetState &)> show) : m_show(std::move(show)) {}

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
    auto *step = new TSheetStep(*this, m_last, after, what, join == TJoin::SameChange);
    m_last = std::move(after);
    m_steps.push(step);
}

void TSheetHistory::restore(std::shared_ptr<const TSheetState> state)
{
    ScopedFlag restoring(m_restoring);
    m_show(*state);
    m_last = std::move(state);
}
