#include "label/LabelDocument.h"

#include "core/ScopedFlag.h"

#include <QUndoCommand>

#include <algorithm>
#include <utility>

namespace {

bool sameEntry(const TSticky &a, const TSticky &b)
{
    return a.Dim() == b.Dim() && a.LeftMargin() == b.LeftMargin() && a.RightMargin() == b.RightMargin()
        && a.TopMargin() == b.TopMargin() && a.BottomMargin() == b.BottomMargin();
}

// One step of the history: from one checkpoint of the design to another.
class TLabelStep : public QUndoCommand {
public:
    TLabelStep(TLabelDocument &document, std::shared_ptr<const TLabelCheckpoint> before,
               std::shared_ptr<const TLabelCheckpoint> after, const QString &what, bool joins)
        : m_document(document), m_before(std::move(before)), m_after(std::move(after)), m_joins(joins)
    {
        setText(what);
    }

    void undo() override { m_document.Restore(m_before); }
    // The first redo is the change itself, already made.
    void redo() override
    {
        if (m_done)
            m_document.Restore(m_after);
        m_done = true;
    }
    int id() const override { return m_joins ? 1 : -1; }
    bool mergeWith(const QUndoCommand *other) override
    {
        const auto &next = static_cast<const TLabelStep &>(*other);
        if (next.text() != text() || next.m_after->Selection != m_after->Selection)
            return false;
        m_after = next.m_after;
        // Typed back to where it started: nothing to undo.
        setObsolete(m_after->SameDesign(*m_before));
        return true;
    }

private:
    TLabelDocument &m_document;
    std::shared_ptr<const TLabelCheckpoint> m_before;
    std::shared_ptr<const TLabelCheckpoint> m_after;
    bool m_joins;
    bool m_done = false;
};

}  // namespace

TStickyObjectList CloneObjects(const TStickyObjectList &objects)
{
    TStickyObjectList copies;
    copies.reserve(objects.size());
    for (const auto &object : objects)
        copies.push_back(object->Clone());
    return copies;
}

bool TLabelCheckpoint::SameDesign(const TLabelCheckpoint &other) const
{
    return sameEntry(Entry, other.Entry)
        && std::equal(Objects.begin(), Objects.end(), other.Objects.begin(), other.Objects.end(),
                      [](const auto &a, const auto &b) { return a->SameAs(*b); });
}

TLabelDocument::TLabelDocument(QObject *parent) : QObject(parent) {}

// The history's steps refer to the document: they go first.
TLabelDocument::~TLabelDocument() { m_history.clear(); }

TStickyObject *TLabelDocument::Find(std::int32_t tag) const { return FindStickyObject(m_objects, tag); }

std::shared_ptr<const TLabelCheckpoint> TLabelDocument::checkpoint() const
{
    return std::make_shared<const TLabelCheckpoint>(TLabelCheckpoint{m_entry, CloneObjects(m_objects), m_selection});
}

void TLabelDocument::StartHistory()
{
    m_history.clear();
    m_last = checkpoint();
}

void TLabelDocument::Record(const QString &what, TJoin join)
{
    if (m_restoring || !m_last)
        return;
    auto now = checkpoint();
    if (now->SameDesign(*m_last))
        return;
    auto *step = new TLabelStep(*this, m_last, now, what, join == TJoin::SameChange);
    m_last = std::move(now);
    m_history.push(step);
}

void TLabelDocument::Restore(std::shared_ptr<const TLabelCheckpoint> state)
{
    ScopedFlag restoring(m_restoring);
    const TLabelCheckpoint &to = *state;
    m_entry.SetDim(to.Entry.Dim());
    m_entry.SetLeftMargin(to.Entry.LeftMargin());
    m_entry.SetRightMargin(to.Entry.RightMargin());
    m_entry.SetTopMargin(to.Entry.TopMargin());
    m_entry.SetBottomMargin(to.Entry.BottomMargin());

    TStickyObjectList next;
    std::vector<TStickyObject *> added, changed;
    for (const auto &saved : to.Objects) {
        auto kept = std::find_if(m_objects.begin(), m_objects.end(), [&](const auto &o) {
            return o && o->Box().Tag == saved->Box().Tag && o->Kind() == saved->Kind();
        });
        if (kept == m_objects.end()) {
            next.push_back(saved->Clone());
            added.push_back(next.back().get());
            continue;
        }
        if (!(*kept)->SameAs(*saved)) {
            (*kept)->Assign(*saved);
            changed.push_back(kept->get());
        }
        next.push_back(std::move(*kept));
    }
    // What is left of the list goes, once the list is whole again.
    TStickyObjectList gone = std::exchange(m_objects, std::move(next));
    for (const auto &object : gone)
        if (object)
            emit ObjectRemoving(object.get());
    m_selection = to.Selection;
    // The design is now what the checkpoint holds.
    m_last = std::move(state);
    emit Restored(added, changed);
}
