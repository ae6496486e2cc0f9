#pragma once

#include "catalogue/Sticky.h"
#include "label/ObjectClipboard.h"
#include "label/SnapshotStep.h"
#include "label/StickyObject.h"

#include <QByteArray>
#include <QObject>
#include <QUndoStack>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

struct TDataFile;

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
// margins), its objects in drawing order, which of them are selected, and
// the history of its changes. Every edit of the designer is an operation
// here: each records its own step of the history, named after what it did,
// and signals what changed, so that the windows only show the document and
// pass on what the user asks for.
//
// The settings of an object may be changed in place by whoever then calls
// Changed; the objects come and go, and change their order, through the
// operations alone, which keep the selection.
class TLabelDocument : public QObject {
    Q_OBJECT
public:
    explicit TLabelDocument(QObject *parent = nullptr);
    ~TLabelDocument() override;

    // Takes the design as the catalogue and its file hold it, with nothing
    // selected, as the start of an empty history.
    void Open(const TSticky &entry, TStickyObjectList objects);

    TSticky &Entry() { return m_entry; }
    const TSticky &Entry() const { return m_entry; }
    TStickyObjectList &Objects() { return m_objects; }
    const TStickyObjectList &Objects() const { return m_objects; }
    TStickyObject *Find(std::int32_t tag) const;
    // The printable area (the label inside its margins) in label pixels, on
    // which objects are created, and in millimetres; empty without a size.
    TObjectParent Parent() const;
    QSizeF AreaMm() const;
    // The symbology that new codes start as (the parent's CodeSymbology):
    // the kind last chosen for a code.
    TSymbology NewCodeSymbology() const { return m_codeSymbology; }
    void SetNewCodeSymbology(TSymbology symbology) { m_codeSymbology = symbology; }

    // The selected objects, in the order they were selected, and the one
    // among them whose handles and properties show (the last selected,
    // unless a click on another selected one made it so).
    const std::vector<TStickyObject *> &Selection() const { return m_selection; }
    TStickyObject *Current() const { return m_current; }
    bool IsSelected(const TStickyObject *object) const;
    std::vector<std::int32_t> SelectedTags() const;
    // Selects the objects, the current one among them (the last by default).
    void Select(std::vector<TStickyObject *> objects, TStickyObject *current = nullptr);
    // Selects the object alone, or nothing.
    void Select(TStickyObject *object);
    // Adds the object to the selection, or takes it out.
    void ToggleSelected(TStickyObject *object);
    void SelectAll();
    // Selects the next object in drawing order (or the one before), alone.
    void StepSelection(int direction);

    // Adds an object of a kind at its starting size where it covers no
    // other object, and selects it.
    TStickyObject *Add(TObjectKind kind);
    // Adds an object of a kind in that box (millimetres of the printable
    // area), moved inside the area where it lies beyond, and selects it;
    // what is to differ from the kind's defaults is done by adjust.
    TStickyObject *Place(TObjectKind kind, const QRectF &boxMm,
                         const std::function<void(TStickyObject &)> &adjust = {});
    void DeleteSelection();
    void DeleteAll();
    // Moves the selection by the given millimetres.
    void Nudge(TMillimetres dx, TMillimetres dy);
    // Gives the object a place and size (exact thousandths), as typed in a
    // field whose change is named what.
    void SetBox(TStickyObject &object, const QRectF &mm, const QString &what);
    // Turns an object that turns; a quarter turn swaps its box's width and
    // height about its top-left corner.
    void Turn(TStickyObject &object, int degrees);
    // Lines up the selected objects by their edges or centres, or centres
    // them on the label.
    enum class TAlign { Left, Centre, Right, Top, Middle, Bottom, CentreOnLabel };
    void Align(TAlign align);
    // Changes the drawing order of the selection: one place up or down, or
    // to the top or the bottom.
    enum class TOrder { Forward, Backward, ToFront, ToBack };
    void Reorder(TOrder order);
    // The selected objects as a copy, in drawing order, with the bytes of
    // their pictures (from the data folder, or still waiting to be saved).
    TCopiedObjects CopySelection(const QString &dataFolder) const;
    // The same, and the selection goes.
    TCopiedObjects CutSelection(const QString &dataFolder);
    // Adds copied objects 2 mm down and right of where they were (further
    // while an object of the same box lies there), held inside the
    // printable area, and selects them; their pictures become this design's
    // own copies once it is saved.
    void Paste(const TCopiedObjects &copied);
    // Pastes a copy of the selection, past the clipboard.
    void DuplicateSelection(const QString &dataFolder);
    void SetSize(TDimension *size);
    enum class TMargin { Left, Right, Top, Bottom };
    void SetMargin(TMargin margin, TMillimetres value);
    // The object's settings were changed in place, in a field or in its own
    // box, by a change named what: shows it, and records the step, which
    // joins the step before it when that made the same change on the same
    // selection (typing in one field).
    void Changed(TStickyObject &object, const QString &what);

    // What a tool that drags does while it drags, shown but not recorded:
    // it records the drag's step with Record when the drag ends.
    // Where each object stood when the drag took it (exact left and top).
    struct TDragStart {
        TStickyObject *Object;
        TThousandths Left;
        TThousandths Top;
    };
    // Puts the objects at their start shifted, held together inside the
    // printable area (objects larger than it at its corner).
    void DragTo(const std::vector<TDragStart> &starts, TThousandths dx, TThousandths dy);
    // Gives the object that box in label pixels.
    void Resize(TStickyObject &object, const QRect &pixels);
    // How a step joins the one before it: never, or when both have the same
    // name and were made on the same selection (typing in one field,
    // nudging with the arrow keys).
    enum class TJoin { Never, SameChange };
    // Records a step of the history named what, when the design differs
    // from what the last step left. Nothing is recorded before the history
    // starts, nor while a step is undone or redone.
    void Record(const QString &what, TJoin join = TJoin::Never);

    QUndoStack &History() { return m_history; }
    // Makes the design as it is now the start of an empty history.
    void StartHistory();
    // Whether a step is being undone or redone.
    bool Restoring() const { return m_restoring; }
    // Puts the design back as the checkpoint holds it. Objects that both
    // hold keep their place in memory and take the checkpoint's settings.
    void Restore(std::shared_ptr<const TLabelCheckpoint> state);

    // Pictures chosen or pasted but not yet saved, by the name of the copy
    // they become in Data/.
    const std::map<QString, QByteArray> &PendingPictures() const { return m_pendingPictures; }
    void KeepPicture(const QString &name, const QByteArray &bytes) { m_pendingPictures[name] = bytes; }
    // The pending pictures that the design's objects draw, as the copies of
    // the design saved under the id; the objects take the copies' names.
    std::vector<TDataFile> TakePendingPictures(const QString &id);

signals:
    void SelectionChanged();
    void ObjectAdded(TStickyObject *object);
    // An object is about to go, by an operation or an undo.
    void ObjectRemoving(TStickyObject *object);
    // An object's place, size or looks changed.
    void ObjectChanged(TStickyObject *object);
    // The drawing order changed.
    void OrderChanged();
    // The size or the margins changed.
    void EntryChanged();
    // An undo or a redo has put the design back: the objects it brought
    // back and those whose settings it changed; each was signalled as well.
    void Restored(const std::vector<TStickyObject *> &added, const std::vector<TStickyObject *> &changed);

private:
    std::shared_ptr<const TLabelCheckpoint> checkpoint() const;
    TStickyObject *append(std::unique_ptr<TStickyObject> object);
    void remove(std::vector<TStickyObject *> objects);
    void moveBy(TStickyObject &object, TThousandths dx, TThousandths dy);
    void paste(const TCopiedObjects &copied, const QString &what);
    // The shift asked for objects that span the given place, held so that
    // they stay inside the printable area; where they are larger, at its
    // top-left corner.
    std::pair<TThousandths, TThousandths> keptInside(const struct TBoxSpan &span, TThousandths dx,
                                                     TThousandths dy) const;

    TSticky m_entry;
    TStickyObjectList m_objects;
    std::vector<TStickyObject *> m_selection;
    TStickyObject *m_current = nullptr;
    TSnapshotRules<TLabelCheckpoint> m_stepRules;
    QUndoStack m_history;
    std::shared_ptr<const TLabelCheckpoint> m_last;  // as the last step left it
    bool m_restoring = false;
    bool m_restored = false;  // an undo or a redo since the last step recorded
    TSymbology m_codeSymbology = TSymbology::Ean13;
    std::map<QString, QByteArray> m_pendingPictures;
};

// Copies of the objects, in the same order.
TStickyObjectList CloneObjects(const TStickyObjectList &objects);
