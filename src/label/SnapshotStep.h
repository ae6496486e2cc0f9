#pragma once

#include <QString>
#include <QUndoCommand>

#include <functional>
#include <memory>
#include <utility>

// What a history of snapshots does with its states: puts one back, tells
// whether a step may join the one before it beyond having the same name,
// and whether two states are the same to the user.
template <class TState>
struct TSnapshotRules {
    std::function<void(std::shared_ptr<const TState>)> Restore;
    bool (*Joins)(const TState &last, const TState &next) = [](const TState &, const TState &) { return true; };
    bool (*Same)(const TState &a, const TState &b) = nullptr;
};

// One step of such a history: from one state to another. The first redo
// is the change itself, already made. A step that joins (typing in one
// field) takes the next step of the same name into itself, and is dropped
// once it ends where it began; the first step made after an undo or a
// redo joins no step before it (afterRestore). The rules outlive the
// step.
template <class TState>
class TSnapshotStep : public QUndoCommand {
public:
    TSnapshotStep(const TSnapshotRules<TState> &rules, std::shared_ptr<const TState> before,
                  std::shared_ptr<const TState> after, const QString &what, bool joins, bool afterRestore = false)
        : m_rules(rules), m_before(std::move(before)), m_after(std::move(after)), m_joins(joins),
          m_afterRestore(afterRestore)
    {
        setText(what);
    }

    void undo() override { m_rules.Restore(m_before); }
    void redo() override
    {
        if (m_done)
            m_rules.Restore(m_after);
        m_done = true;
    }
    int id() const override { return m_joins ? 1 : -1; }
    bool mergeWith(const QUndoCommand *other) override
    {
        const auto &next = static_cast<const TSnapshotStep &>(*other);
        if (next.m_afterRestore || next.text() != text() || !m_rules.Joins(*m_after, *next.m_after))
            return false;
        m_after = next.m_after;
        setObsolete(m_rules.Same(*m_after, *m_before));
        return true;
    }

private:
    const TSnapshotRules<TState> &m_rules;
    std::shared_ptr<const TState> m_before;
    std::shared_ptr<const TState> m_after;
    bool m_joins;
    bool m_afterRestore;
    bool m_done = false;
};
