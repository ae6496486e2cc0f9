/*
 * Carries out the edits of an open label design and keeps the undo history in step with them. An
 * edit changes the entry, the objects or their order, emits the matching signal and then calls
 * Record, which compares a fresh checkpoint with the one the last step left and pushes a step if
 * they differ. Undo and redo come back through Restore, which matches objects by tag and kind so
 * that pointers to surviving objects stay good. DragTo and Resize leave the recording to their
 * caller. The selection holds raw pointers into the object list, so it is emptied before objects
 * are destroyed.
 */
#include "label/LabelDocument.h"

#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueEdits.h"
#include "catalogue/EntrySave.h"
#include "core/ScopedFlag.h"
#include "graphics/PictureFile.h"
#include "graphics/Screen.h"
#include "label/Placement.h"
#include "label/StickyDefinitionFile.h"

#include <QFileInfo>

#include <algorithm>
#include <tuple>
#include <utility>

namespace {

// Sizes are compared by pointer, not by width and height. The entry's ID is left out, so a change
// to it alone makes no step of the history.
bool sameEntry(const TSticky &a, const TSticky &b)
{
    return a.Dim() == b.Dim() && a.LeftMargin() == b.LeftMargin() && a.RightMargin() == b.RightMargin()
        && a.TopMargin() == b.TopMargin() && a.BottomMargin() == b.BottomMargin();
}

// Depends on the screen's resolution, so the sizes in Parent do too, while those of AreaMm do not.
TLabelPixels pixels(TMillimetres mm) { return Units::MmToPixels(mm, Screen::PixelsPerInch()); }

}  // namespace

// Deep copies, so later edits of the live objects leave a checkpoint untouched. The list must hold
// no null pointers.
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
    // The four-iterator std::equal is false when the counts differ, and it compares in order. A
    // changed drawing order is therefore a different design, which is what lets Reorder record a
    // step.
    return sameEntry(Entry, other.Entry)
        && std::equal(Objects.begin(), Objects.end(), other.Objects.begin(), other.Objects.end(),
                      [](const auto &a, const auto &b) { return a->SameAs(*b); });
}

TLabelDocument::TLabelDocument(QObject *parent) : QObject(parent)
{
    m_stepRules.Restore = [this](std::shared_ptr<const TLabelCheckpoint> state) { Restore(std::move(state)); };
    // Typing joins while the same objects stay selected.
    m_stepRules.Joins = [](const TLabelCheckpoint &last, const TLabelCheckpoint &next) {
        // Compares the tags in selection order: the same objects selected in another order do not
        // join.
        return next.Selection == last.Selection;
    };
    m_stepRules.Same = [](const TLabelCheckpoint &a, const TLabelCheckpoint &b) { return a.SameDesign(b); };
}

// The history's steps refer to the document: they go first.
TLabelDocument::~TLabelDocument() { m_history.clear(); }

void TLabelDocument::Open(const TSticky &entry, TStickyObjectList objects)
{
    // Comes first because the selection points into the list that is replaced below.
    Select(std::vector<TStickyObject *>{});
    // The old objects are still alive and in the list here, so receivers can look at them while
    // letting go.
    for (const auto &object : m_objects)
        emit ObjectRemoving(object.get());
    m_entry = entry;
    m_objects = std::move(objects);
    // Signalled before the objects are announced, so receivers know the new size and margins when
    // the first object arrives.
    emit EntryChanged();
    for (const auto &object : m_objects)
        emit ObjectAdded(object.get());
    // Comes last, so that the first checkpoint holds the new entry and objects and undo cannot go
    // back past them.
    StartHistory();
}

TStickyObject *TLabelDocument::Find(std::int32_t tag) const { return FindStickyObject(m_objects, tag); }

TObjectParent TLabelDocument::Parent() const
{
    TObjectParent parent;
    parent.CodeSymbology = m_codeSymbology;
    if (const TDimension *size = m_entry.Dim()) {
        const TLabelPixels width = pixels(size->Width()) - pixels(m_entry.RightMargin()) - pixels(m_entry.LeftMargin());
        const TLabelPixels height =
            pixels(size->Height()) - pixels(m_entry.BottomMargin()) - pixels(m_entry.TopMargin());
        // Margins that add up to more than the label leave no area: a label 100 pixels wide with
        // margins of 60 and 60 would give -20, which becomes 0.
        parent.Width = std::max(TLabelPixels(), width);
        parent.Height = std::max(TLabelPixels(), height);
    }
    return parent;
}

QSizeF TLabelDocument::AreaMm() const
{
    // Without a size the result is a default QSizeF, which counts as empty but has a width and
    // height of -1, not 0.
    const TDimension *size = m_entry.Dim();
    if (!size)
        return {};
    return {std::max(0.0, (size->Width() - m_entry.LeftMargin() - m_entry.RightMargin()).Value()),
            std::max(0.0, (size->Height() - m_entry.TopMargin() - m_entry.BottomMargin()).Value())};
}

bool TLabelDocument::IsSelected(const TStickyObject *object) const
{
    return std::find(m_selection.begin(), m_selection.end(), object) != m_selection.end();
}

// Tags outlast the objects: undo may destroy an object and bring back a clone at another address,
// and Restore finds it again by its tag.
std::vector<std::int32_t> TLabelDocument::SelectedTags() const
{
    std::vector<std::int32_t> tags;
    for (const TStickyObject *object : m_selection)
        tags.push_back(object->Box().Tag);
    return tags;
}

void TLabelDocument::Select(std::vector<TStickyObject *> objects, TStickyObject *current)
{
    m_selection = std::move(objects);
    // A current object that is not among the selected ones is ignored, and the last selected takes
    // its place. An empty selection has no current object.
    m_current = current && IsSelected(current) ? current : (m_selection.empty() ? nullptr : m_selection.back());
    emit SelectionChanged();
}

void TLabelDocument::Select(TStickyObject *object)
{
    Select(object ? std::vector<TStickyObject *>{object} : std::vector<TStickyObject *>{});
}

void TLabelDocument::ToggleSelected(TStickyObject *object)
{
    // Works on a copy and hands it to Select, which settles the current object: one just added
    // becomes current, and after a removal it is the last one left.
    std::vector<TStickyObject *> selection = m_selection;
    if (const auto it = std::find(selection.begin(), selection.end(), object); it != selection.end())
        selection.erase(it);
    else
        selection.push_back(object);
    Select(std::move(selection));
}

void TLabelDocument::SelectAll()
{
    std::vector<TStickyObject *> all;
    for (const auto &object : m_objects)
        all.push_back(object.get());
    // An empty design is left alone, without even a signal. Otherwise the topmost object becomes
    // the current one.
    if (!all.empty())
        Select(std::move(all));
}

void TLabelDocument::StepSelection(int direction)
{
    if (m_objects.empty())
        return;
    const auto count = int(m_objects.size());
    int at = -1;
    for (int i = 0; i < count; ++i)
        if (m_objects[size_t(i)].get() == m_current)
            at = i;
    // Wraps round at both ends; adding count keeps a step of -1 from going negative. With three
    // objects, -1 from index 0 gives (0 - 1 + 3) % 3 = 2, and +1 from index 2 gives 0. With
    // nothing current, +1 starts at 0 and -1 at 2.
    const int next = at < 0 ? (direction > 0 ? 0 : count - 1) : (at + direction + count) % count;
    Select(m_objects[size_t(next)].get());
}

// Puts the object on top of the drawing order. Selecting it and recording the step are left to the
// caller.
TStickyObject *TLabelDocument::append(std::unique_ptr<TStickyObject> object)
{
    m_objects.push_back(std::move(object));
    TStickyObject *added = m_objects.back().get();
    emit ObjectAdded(added);
    return added;
}

// Takes the list by value because callers pass m_selection itself, which the first line empties.
// With a reference, nothing would be left to remove.
void TLabelDocument::remove(std::vector<TStickyObject *> objects)
{
    Select(std::vector<TStickyObject *>{});
    for (TStickyObject *object : objects) {
        // Sent while the object still exists; the next line destroys it.
        emit ObjectRemoving(object);
        std::erase_if(m_objects, [object](const auto &o) { return o.get() == object; });
    }
}

void TLabelDocument::moveBy(TStickyObject &object, TThousandths dx, TThousandths dy)
{
    TElementBox &b = object.Box();
    b.SetExactLeft(Units::AddThousandths(b.ExactLeft(), dx));
    b.SetExactTop(Units::AddThousandths(b.ExactTop(), dy));
    emit ObjectChanged(&object);
}

// Takes the span of a whole group and gives one shift for it, so objects moved together keep their
// distances. The two axes are held separately: a group stopped at the right edge can still move
// down.
std::pair<TThousandths, TThousandths> TLabelDocument::keptInside(const TBoxSpan &span, TThousandths dx,
                                                                 TThousandths dy) const
{
    const QSizeF area = AreaMm();
    return {ShiftKeptInside(span.Left, span.Right, dx, Units::RoundToThousandths(TMillimetres(area.width()))),
            ShiftKeptInside(span.Top, span.Bottom, dy, Units::RoundToThousandths(TMillimetres(area.height())))};
}

TStickyObject *TLabelDocument::Add(TObjectKind kind)
{
    // This object is made just to ask for the kind's starting size and is then dropped; Place
    // creates the one that stays.
    const QSizeF size = NewStickyObject(kind, Parent())->StartSize(AreaMm());
    std::vector<QRectF> taken;
    for (const auto &object : m_objects)
        taken.push_back(object->Box().MmRect());
    return Place(kind, QRectF(FreePlace(size, AreaMm(), taken), size));
}

TStickyObject *TLabelDocument::Place(TObjectKind kind, const QRectF &boxMm,
                                     const std::function<void(TStickyObject &)> &adjust)
{
    auto object = NewStickyObject(kind, Parent());
    object->Box().Tag = NextObjectTag(m_objects);
    object->Box().SetMmRect(KeptInside(boxMm, AreaMm()));
    // Runs before the object joins the list, so ObjectAdded shows it finished and the whole
    // placement is one step. The tag and box are already set and may be read or changed.
    if (adjust)
        adjust(*object);
    TStickyObject *placed = append(std::move(object));
    // Selected before Record, so that the checkpoint holds the new object as selected and a redo
    // selects it again.
    Select(placed);
    Record(tr("dodavanje objekta"));
    return placed;
}

void TLabelDocument::DeleteSelection()
{
    if (m_selection.empty())
        return;
    remove(m_selection);
    Record(tr("brisanje objekta"));
}

void TLabelDocument::DeleteAll()
{
    std::vector<TStickyObject *> all;
    for (const auto &object : m_objects)
        all.push_back(object.get());
    remove(all);
    // On a design without objects the checkpoints are equal and no step is recorded.
    Record(tr("brisanje svih objekata"));
}

void TLabelDocument::Nudge(TMillimetres dx, TMillimetres dy)
{
    if (m_selection.empty())
        return;
    for (TStickyObject *object : m_selection)
        moveBy(*object, Units::RoundToThousandths(dx), Units::RoundToThousandths(dy));
    // A run of key presses on the same selection joins into one step.
    Record(tr("pomicanje tipkama"), TJoin::SameChange);
}

void TLabelDocument::SetBox(TStickyObject &object, const QRectF &mm, const QString &what)
{
    object.Box().SetMmRect(mm);
    emit ObjectChanged(&object);
    Record(what, TJoin::SameChange);
}

void TLabelDocument::Turn(TStickyObject &object, int degrees)
{
    TElementBox &b = object.Box();
    // Width and height swap for an odd number of quarter turns. From 0 to 90 the remainder is -90,
    // so they swap; from 270 to 90 it is 0, so they stay. The sign does not matter, as the test is
    // against 0.
    if ((b.Rotation - degrees) % 180 != 0) {
        const TThousandths width = b.ExactWidth();
        b.SetExactWidth(b.ExactHeight());
        b.SetExactHeight(width);
    }
    b.Rotation = degrees;
    emit ObjectChanged(&object);
    Record(tr("zakret"), TJoin::SameChange);
}

void TLabelDocument::Align(TAlign align)
{
    if (m_selection.empty())
        return;
    // The selection's bounds, or the label's for centring on it.
    QRectF bounds;
    // The null rectangle stands for bounds not yet started, so the first box is taken as it is and
    // not united with a point at the origin.
    for (const TStickyObject *object : m_selection)
        bounds = bounds.isNull() ? object->Box().MmRect() : bounds.united(object->Box().MmRect());
    // Boxes are measured from the corner of the printable area, so the label itself starts at
    // minus the margins. A 50 x 30 mm label with a left margin of 3 and a top margin of 2 runs
    // from (-3, -2), and its centre is (22, 13). Without a size, the selection's own bounds are
    // used.
    if (align == TAlign::CentreOnLabel && m_entry.Dim())
        bounds = QRectF(-m_entry.LeftMargin().Value(), -m_entry.TopMargin().Value(), m_entry.Dim()->Width().Value(),
                        m_entry.Dim()->Height().Value());
    for (TStickyObject *object : m_selection) {
        TElementBox &b = object->Box();
        const QRectF box = b.MmRect();
        // Starts from the box's own corner, so that aligning in one direction leaves the other
        // coordinate alone.
        QPointF to = box.topLeft();
        switch (align) {
        case TAlign::Left:
            to.setX(bounds.left());
            break;
        case TAlign::Centre:
            // With bounds from 10 to 50 and a box 20 wide, the left edge goes to 30 - 10 = 20.
            to.setX(bounds.center().x() - box.width() / 2);
            break;
        case TAlign::Right:
            to.setX(bounds.right() - box.width());
            break;
        case TAlign::Top:
            to.setY(bounds.top());
            break;
        case TAlign::Middle:
            to.setY(bounds.center().y() - box.height() / 2);
            break;
        case TAlign::Bottom:
            to.setY(bounds.bottom() - box.height());
            break;
        case TAlign::CentreOnLabel:
            to = bounds.center() - QPointF(box.width() / 2, box.height() / 2);
            break;
        }
        b.SetExactLeft(Units::RoundToThousandths(TMillimetres(to.x())));
        b.SetExactTop(Units::RoundToThousandths(TMillimetres(to.y())));
        emit ObjectChanged(object);
    }
    Record(tr("poravnavanje"));
}

void TLabelDocument::Reorder(TOrder order)
{
    if (m_selection.empty())
        return;
    const auto selected = [this](const std::unique_ptr<TStickyObject> &o) { return IsSelected(o.get()); };
    auto &list = m_objects;
    switch (order) {
    case TOrder::ToFront:
        // The end of the list is the top, so the unselected objects go first. The stable partition
        // keeps the order within both groups.
        std::stable_partition(list.begin(), list.end(), [&](const auto &o) { return !selected(o); });
        break;
    case TOrder::ToBack:
        std::stable_partition(list.begin(), list.end(), selected);
        break;
    case TOrder::Forward:
        // Runs from the top down, so a selected object moves one place at most and neighbours move
        // together. With B and C selected, A B C D becomes A B D C, then A D B C. Running upwards
        // would carry one object all the way to the top. Selected objects already at the top stay
        // there.
        for (auto i = list.size(); i-- > 1;)
            if (selected(list[i - 1]) && !selected(list[i]))
                std::swap(list[i - 1], list[i]);
        break;
    case TOrder::Backward:
        // The mirror of Forward: runs from the bottom up, for the same reason.
        for (size_t i = 1; i < list.size(); ++i)
            if (selected(list[i]) && !selected(list[i - 1]))
                std::swap(list[i - 1], list[i]);
        break;
    }
    emit OrderChanged();
    Record(tr("promjenu redoslijeda"));
}

TCopiedObjects TLabelDocument::CopySelection(const QString &dataFolder) const
{
    std::vector<const TStickyObject *> objects;
    for (const auto &object : m_objects)  // in drawing order
        if (IsSelected(object.get()))
            objects.push_back(object.get());
    TCopiedObjects copied = CopyObjects(objects, dataFolder);
    // Pictures chosen or pasted but not yet saved travel from memory.
    for (const TStickyObject *object : objects)
        if (const auto it = m_pendingPictures.find(object->PictureFile()); it != m_pendingPictures.end()) {
            copied.Pictures[object->Box().Tag] = it->second;
            // The suffix is stored along with the bytes because paste looks it up with at(), which
            // throws when the tag has none.
            copied.PictureSuffixes[object->Box().Tag] = QFileInfo(it->first).suffix();
        }
    return copied;
}

TCopiedObjects TLabelDocument::CutSelection(const QString &dataFolder)
{
    // Copied before remove, which destroys the objects.
    TCopiedObjects copied = CopySelection(dataFolder);
    if (m_selection.empty())
        return copied;
    remove(m_selection);
    Record(tr("izrezivanje"));
    return copied;
}

namespace {

// Compares place and size in exact thousandths; kind, rotation and contents do not count.
bool sameBox(const TElementBox &a, const TElementBox &b)
{
    return a.ExactLeft() == b.ExactLeft() && a.ExactTop() == b.ExactTop() && a.ExactWidth() == b.ExactWidth()
        && a.ExactHeight() == b.ExactHeight();
}

// How far pasted objects first go down and right: 2 mm, and 2 mm more
// while an object of the design has the box one of them would take.
TThousandths pasteShift(const TStickyObjectList &pasted, const TStickyObjectList &objects)
{
    // In thousandths of a millimetre, so 2 mm.
    constexpr TThousandths step(2000);
    const auto taken = [&](const TElementBox &box) {
        return std::any_of(objects.begin(), objects.end(), [&](const auto &o) { return sameBox(o->Box(), box); });
    };
    TThousandths shift = step;
    // One shift is tried for the whole group, so its layout is kept. With the original at 10 mm
    // and an earlier copy at 12, a shift of 2 lands on that copy, and the next one, 4, puts the
    // new copy at 14.
    while (std::any_of(pasted.begin(), pasted.end(), [&](const auto &o) {
        TElementBox moved = o->Box();
        moved.SetExactLeft(Units::AddThousandths(moved.ExactLeft(), shift));
        moved.SetExactTop(Units::AddThousandths(moved.ExactTop(), shift));
        return taken(moved);
    }))
        shift += step;
    return shift;
}

}  // namespace

void TLabelDocument::Paste(const TCopiedObjects &copied) { paste(copied, tr("lijepljenje")); }

void TLabelDocument::paste(const TCopiedObjects &copied, const QString &what)
{
    // Without a size there is no printable area to hold the copies in.
    if (!m_entry.Dim())
        return;
    TStickyObjectList pasted;
    ReadStickyObjects(copied.Definition, Parent(), pasted);
    if (pasted.empty())
        return;
    // Held inside the label: a copy from a larger label comes back to end
    // at its right or bottom edge, and never goes past the left or top edge.
    const TThousandths shift = pasteShift(pasted, m_objects);
    TBoxSpan span;
    for (const auto &o : pasted)
        span.Add(o->Box(), o->Box().ExactLeft(), o->Box().ExactTop());
    const auto [dx, dy] = keptInside(span, shift, shift);
    std::vector<TStickyObject *> added;
    for (auto &object : pasted) {
        TElementBox &b = object->Box();
        // Kept because the copied pictures are filed under the source's tag, which is overwritten
        // below.
        const std::int32_t sourceTag = b.Tag;
        b.SetExactLeft(Units::AddThousandths(b.ExactLeft(), dx));
        b.SetExactTop(Units::AddThousandths(b.ExactTop(), dy));
        // Works out a different tag for each copy because the earlier copies have already been
        // appended to the list.
        b.Tag = NextObjectTag(m_objects);
        // A picture that came along becomes this design's own copy when it
        // is saved; the source's file is not this design's. A name with
        // fields names no file and stays as it is.
        if (!object->PictureFile().isEmpty())
            object->SetPictureFile({});
        if (const auto it = copied.Pictures.find(sourceTag); it != copied.Pictures.end()) {
            const QString name = PictureCopyName(m_entry.ID(), b.Tag, copied.PictureSuffixes.at(sourceTag));
            object->SetPictureFile(name);
            // Bytes that cannot be read as a picture leave the object with a default, empty one.
            object->SetPicture(PictureFile::Read(it->second).value_or(TPicture()));
            // Reads the name back: the bytes are kept as pending only if the object really took
            // it.
            if (object->PictureFile() == name)
                m_pendingPictures[name] = it->second;
        }
        added.push_back(append(std::move(object)));
    }
    Select(added);
    Record(what);
}

void TLabelDocument::DuplicateSelection(const QString &dataFolder)
{
    if (!m_selection.empty())
        paste(CopySelection(dataFolder), tr("udvostručavanje"));
}

void TLabelDocument::SetSize(TDimension *size)
{
    if (size == m_entry.Dim())
        return;
    // The objects keep their places and sizes, even where the new size no longer covers them.
    m_entry.SetDim(size);
    emit EntryChanged();
    Record(tr("promjenu dimenzije"));
}

void TLabelDocument::SetMargin(TMargin margin, TMillimetres value)
{
    // Indexed by the value of TMargin, so the rows must stay in the order Left, Right, Top,
    // Bottom. QT_TR_NOOP marks the names for translation, and tr looks them up when the step is
    // recorded.
    const std::pair<void (TSticky::*)(TMillimetres), const char *> margins[] = {
        {&TSticky::SetLeftMargin, QT_TR_NOOP("lijevu marginu")},
        {&TSticky::SetRightMargin, QT_TR_NOOP("desnu marginu")},
        {&TSticky::SetTopMargin, QT_TR_NOOP("gornju marginu")},
        {&TSticky::SetBottomMargin, QT_TR_NOOP("donju marginu")},
    };
    const auto &[set, what] = margins[int(margin)];
    (m_entry.*set)(value);
    emit EntryChanged();
    Record(tr(what), TJoin::SameChange);
}

void TLabelDocument::Changed(TStickyObject &object, const QString &what)
{
    emit ObjectChanged(&object);
    Record(what, TJoin::SameChange);
}

void TLabelDocument::DragTo(const std::vector<TDragStart> &starts, TThousandths dx, TThousandths dy)
{
    // Measured from where the objects stood when the drag began, so dx and dy are the whole
    // distance dragged so far and repeated calls do not add up.
    TBoxSpan started;
    for (const TDragStart &s : starts)
        started.Add(s.Object->Box(), s.Left, s.Top);
    std::tie(dx, dy) = keptInside(started, dx, dy);
    for (const TDragStart &s : starts) {
        TElementBox &b = s.Object->Box();
        b.SetExactLeft(Units::AddThousandths(s.Left, dx));
        b.SetExactTop(Units::AddThousandths(s.Top, dy));
        emit ObjectChanged(s.Object);
    }
}

void TLabelDocument::Resize(TStickyObject &object, const QRect &pixels)
{
    object.Box().SetPixelRect(pixels);
    emit ObjectChanged(&object);
}

// Copies the whole design. The result is const and shared, so the step and m_last can hold the
// same one.
std::shared_ptr<const TLabelCheckpoint> TLabelDocument::checkpoint() const
{
    return std::make_shared<const TLabelCheckpoint>(TLabelCheckpoint{m_entry, CloneObjects(m_objects), SelectedTags()});
}

void TLabelDocument::StartHistory()
{
    m_history.clear();
    m_last = checkpoint();
}

void TLabelDocument::Record(const QString &what, TJoin join)
{
    // The signals that Restore sends may lead a receiver back here; recording then would push a
    // step in the middle of an undo.
    if (m_restoring || !m_last)
        return;
    auto now = checkpoint();
    // Edits that changed nothing, such as typing the same value again, end here. A change of
    // selection alone does not count either.
    if (now->SameDesign(*m_last))
        return;
    // The first step after an undo or a redo joins no step that the history
    // went back to; what follows it may join it.
    auto *step =
        new TSnapshotStep(m_stepRules, m_last, now, what, join == TJoin::SameChange, std::exchange(m_restored, false));
    // Set before the push because QUndoStack::push runs the step's redo at once. The stack also
    // takes ownership of the step and may merge and delete it, so step must not be used
    // afterwards.
    m_last = std::move(now);
    m_history.push(step);
}

void TLabelDocument::Restore(std::shared_ptr<const TLabelCheckpoint> state)
{
    ScopedFlag restoring(m_restoring);
    // Stays valid after state is moved into m_last further down, since m_last then keeps the same
    // checkpoint alive.
    const TLabelCheckpoint &to = *state;
    // Compared before the lines below overwrite the entry. They put back the size and margins; the
    // ID stays as it is.
    const bool entryChanged = !sameEntry(m_entry, to.Entry);
    m_entry.SetDim(to.Entry.Dim());
    m_entry.SetLeftMargin(to.Entry.LeftMargin());
    m_entry.SetRightMargin(to.Entry.RightMargin());
    m_entry.SetTopMargin(to.Entry.TopMargin());
    m_entry.SetBottomMargin(to.Entry.BottomMargin());

    // Built in the checkpoint's order, which restores the drawing order as well.
    TStickyObjectList next;
    std::vector<TStickyObject *> added, changed;
    for (const auto &saved : to.Objects) {
        // Entries already moved into next are null and must be skipped. The kind has to match too,
        // since settings are assigned between objects of the same kind.
        auto kept = std::find_if(m_objects.begin(), m_objects.end(), [&](const auto &o) {
            return o && o->Box().Tag == saved->Box().Tag && o->Kind() == saved->Kind();
        });
        if (kept == m_objects.end()) {
            // A clone, so that editing the object later does not alter the checkpoint in the
            // history.
            next.push_back(saved->Clone());
            added.push_back(next.back().get());
            continue;
        }
        if (!(*kept)->SameAs(*saved)) {
            (*kept)->Assign(*saved);
            changed.push_back(kept->get());
        }
        // Moves the owner, not the object, so its address stays the same and pointers to it hold.
        // A null is left behind in the old list.
        next.push_back(std::move(*kept));
    }
    // What is left of the list goes, once the list is whole again; the
    // selection goes first, so that it never names an object that is gone.
    m_selection.clear();
    m_current = nullptr;
    TStickyObjectList gone = std::exchange(m_objects, std::move(next));
    // Nulls mark the objects that were kept; what remains has no match in the checkpoint. These
    // objects are no longer in m_objects but live until gone is cleared.
    for (const auto &object : gone)
        if (object)
            emit ObjectRemoving(object.get());
    gone.clear();
    // The design is now what the checkpoint holds.
    m_last = std::move(state);
    // Makes the next recorded step start afresh instead of joining the one before it; Record
    // resets it.
    m_restored = true;
    if (entryChanged)
        emit EntryChanged();
    for (TStickyObject *object : added)
        emit ObjectAdded(object);
    for (TStickyObject *object : changed)
        emit ObjectChanged(object);
    emit OrderChanged();
    std::vector<TStickyObject *> selection;
    for (std::int32_t tag : to.Selection)
        if (TStickyObject *object = Find(tag))
            selection.push_back(object);
    // The checkpoint does not hold which object was current, so the last selected one becomes it.
    Select(std::move(selection));
    // Comes last, when the objects, their order and the selection are all in place.
    emit Restored(added, changed);
}

std::vector<TDataFile> TLabelDocument::TakePendingPictures(const QString &id)
{
    // Chosen and pasted pictures become the design's own copies, named
    // after the id that the design is saved under.
    std::map<QString, QByteArray> renamed;
    std::vector<TDataFile> pictures;
    for (const auto &object : m_objects) {
        // The map is not changed inside the loop, so several objects may draw the same pending
        // picture and each finds its bytes.
        const auto pending = m_pendingPictures.find(object->PictureFile());
        if (pending == m_pendingPictures.end())
            continue;
        const QString name = PictureCopyName(id, object->Box().Tag, QFileInfo(pending->first).suffix());
        object->SetPictureFile(name);
        // emplace fails for a name already taken, so a name is handed out once.
        if (renamed.emplace(name, pending->second).second)
            pictures.push_back(TDataFile{name, pending->second});
    }
    // The pictures stay pending under their new names, so a later call finds them again through
    // the objects. Those that no object draws are dropped.
    m_pendingPictures = std::move(renamed);
    return pictures;
}
