#pragma once

#include "catalogue/Sticky.h"
#include "label/StickyObject.h"

#include <QObject>
#include <QUndoStack>

#include <cstdint>
#include <memory>
#include <vector>

// A design as one step of its history left it: its size and margins, copies
// of its objects and the tags of the selected ones.
struct TLabelCheckpoint {
    TSticky Entry;
    TStickyObjectList Objects;
    std::vector<std::int32_t> Selection;

    // Whether the two hold the same design, the selection aside.
    bool SameDesign(const TLabelCheckpoint &other) const;
};

// One label design open for editing: its catalogue entry (name, size,
// margins), its objects in drawing order and which of them are selected,
// with the history of its changes. Windows are its views: they change it,
// record each change as a step, and follow it when a step is undone or
// redone.
class TLabelDocument : public QObject {
    Q_OBJECT
public:
    explicit TLabelDocument(QObject *parent = nullptr);
    ~TLabelDocument() override;

    TSticky &Entry() { return m_entry; }
    const TSticky &Entry() const { return m_entry; }
    TStickyObjectList &Objects() { return m_objects; }
    const TStickyObjectList &Objects() const { return m_objects; }
    TStickyObject *Find(std::int32_t tag) const;
    // The selected objects' tags, the last the one whose properties show.
    const std::vector<std::int32_t> &SelectedTags() const { return m_selection; }
    void SetSelectedTags(std::vector<std::int32_t> tags) { m_selection = std::move(tags); }

    QUndoStack &History() { return m_history; }
    // Makes the design as it is now the start of an empty history.
    void StartHistory();
    // How a step joins the one before it: never, or when both have the same
    // name and were made on the same selection (typing in one field,
    // nudging with the arrow keys).
    enum class TJoin { Never, SameChange };
    // Records a step of the history named what, when the design differs
    // from what the last step left. Nothing is recorded before the history
    // starts, nor while a step is undone or redone.
    void Record(const QString &what, TJoin join = TJoin::Never);
    // Whether a step is being undone or redone.
    bool Restoring() const { return m_restoring; }

    // Puts the design back as the checkpoint holds it. Objects that both
    // hold keep their place in memory and take the checkpoint's settings.
    void Restore(std::shared_ptr<const TLabelCheckpoint> state);

signals:
    // An object is about to be taken out by an undo or a redo.
    void ObjectRemoving(TStickyObject *object);
    // An undo or a redo has put the design back: the objects it brought
    // back and those whose settings it changed; size, margins, order and
    // selection may have changed too.
    void Restored(const std::vector<TStickyObject *> &added, const std::vector<TStickyObject *> &changed);

private:
    std::shared_ptr<const TLabelCheckpoint> checkpoint() const;

    TSticky m_entry;
    TStickyObjectList m_objects;
    std::vector<std::int32_t> m_selection;
    QUndoStack m_history;
    std::shared_ptr<const TLabelCheckpoint> m_last;  // as the last step left it
    bool m_restoring = false;
};

// Copies of the objects, in the same order.
TStickyObjectList CloneObjects(const TStickyObjectList &objects);
