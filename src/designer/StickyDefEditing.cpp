// Editing in the designer: the selection, the keyboard, the drawing order,
// alignment and the clipboard.
#include "designer/StickyDefForm.h"

#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueEdits.h"
#include "core/ScopedFlag.h"
#include "core/Units.h"
#include "designer/ElementViews.h"
#include "designer/ObjectClipboard.h"
#include "designer/PropertyGroups.h"
#include "designer/Snapping.h"
#include "graphics/PictureFile.h"
#include "graphics/Screen.h"
#include "label/ObjectKinds.h"
#include "label/Placement.h"
#include "label/StickyDefinitionFile.h"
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

using namespace Units::Literals;

namespace {

// Drawn above the label and the space around it: the snapping guides, a
// frame around each selected object when there are several, and the rubber
// band. It lets the mouse through.
class TSelectionOverlay : public QWidget {
public:
    // The widget knows nothing of the selection: what it draws is up to the given function, which
    // runs anew on each paint event. A change in what is drawn therefore needs an update() call on
    // the overlay.
    TSelectionOverlay(QWidget *surface, std::function<void(QPainter &)> paint)
        : QWidget(surface), m_paint(std::move(paint))
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setObjectName(QStringLiteral("SelectionOverlay"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        m_paint(painter);
    }

private:
    std::function<void(QPainter &)> m_paint;
};

}  // namespace

void TfrmStickyDef::buildEditActions(QMenu *edit)
{
    m_overlay = new TSelectionOverlay(m_surface, [this](QPainter &painter) {
        // In the printable area's pixels.
        painter.translate(pSticky->mapTo(m_surface, QPoint()));
        // After the translation, view geometry and m_band can be drawn as they are, since both are
        // in pSticky's coordinates.
        paintEdgeMarks(painter);
        paintGuides(painter);
        painter.setPen(QPen(QColor(0x30, 0x70, 0xd0), 1, Qt::DashLine));
        // The adjustment puts the frame one pixel outside the view. A view 20 wide at x 10 covers
        // pixels 10 to 29; the rectangle becomes 21 wide at 9, and drawRect puts its lines at 9
        // and 30.
        if (m_selection.size() > 1)
            for (const TStickyObject *object : m_selection)
                painter.drawRect(ViewGeometry(*object, pSticky).adjusted(-1, -1, 0, 0));
        // A text being edited: a solid frame around the box that takes the keys.
        if (const QWidget *edited = editedText()) {
            // Saved and restored so that the band below still gets the thin dashed pen.
            painter.save();
            painter.setPen(QPen(QColor(0x30, 0x70, 0xd0), 2));
            painter.drawRect(QRectF(edited->geometry()).adjusted(-1, -1, 1, 1));
            painter.restore();
        }
        // A null m_band means that no band is being drawn; the mouse handlers below keep to that
        // too.
        if (!m_band.isNull()) {
            painter.setBrush(QColor(0x30, 0x70, 0xd0, 40));
            painter.drawRect(m_band);
        }
    });
    // Created before the handles, so that they lie above it.
    for (QWidget *area : {m_surface, pStickyWithMargins, pSticky})
        area->installEventFilter(this);
    // The designer must be able to hold the focus, by click as well as by Tab, for its key events
    // to arrive.
    pDesigner->setFocusPolicy(Qt::StrongFocus);
    pDesigner->installEventFilter(this);
    pDesigner->viewport()->installEventFilter(this);

    edit->addSeparator();
    editAction(edit, "actCut", tr("&Izreži"), QKeySequence::keyBindings(QKeySequence::Cut), [this] { CutSelection(); });
    editAction(edit, "actCopy", tr("&Kopiraj"), QKeySequence::keyBindings(QKeySequence::Copy),
               [this] { CopySelection(); });
    editAction(edit, "actPaste", tr("&Zalijepi"), QKeySequence::keyBindings(QKeySequence::Paste), [this] { Paste(); });
    editAction(edit, "actDuplicate", tr("&Udvostruči"), {QKeySequence(Qt::CTRL | Qt::Key_D)},
               [this] { DuplicateSelection(); });
    editAction(edit, "actDelete", tr("O&briši"), {QKeySequence(Qt::Key_Delete)}, [this] { DeleteSelection(); });
    editAction(edit, "actSelectAll", tr("Označi &sve"), QKeySequence::keyBindings(QKeySequence::SelectAll),
               [this] { SelectAll(); });
    QMenu *align = edit->addMenu(tr("&Poravnaj"));
    align->setObjectName(QStringLiteral("mnuAlign"));
    const std::pair<const char *, std::pair<const char *, TAlign>> alignments[] = {
        {"actAlignLeft", {QT_TR_NOOP("Lijevo"), TAlign::Left}},
        {"actAlignCentre", {QT_TR_NOOP("Po sredini"), TAlign::Centre}},
        {"actAlignRight", {QT_TR_NOOP("Desno"), TAlign::Right}},
        {"actAlignTop", {QT_TR_NOOP("Gore"), TAlign::Top}},
        {"actAlignMiddle", {QT_TR_NOOP("U sredinu"), TAlign::Middle}},
        {"actAlignBottom", {QT_TR_NOOP("Dolje"), TAlign::Bottom}},
        {"actCentreOnLabel", {QT_TR_NOOP("Na sredinu naljepnice"), TAlign::CentreOnLabel}},
    };
    // The alignment is copied into the lambda, as the table lives no longer than this method. The
    // empty key list leaves these actions without shortcuts.
    for (const auto &[name, what] : alignments)
        editAction(align, name, tr(what.first), {}, [this, a = what.second] { Align(a); });
    edit->addSeparator();
    editAction(edit, "actForward", tr("&Naprijed"), {QKeySequence(Qt::CTRL | Qt::Key_BracketRight)},
               [this] { Reorder(TOrder::Forward); });
    editAction(edit, "actBackward", tr("Na&trag"), {QKeySequence(Qt::CTRL | Qt::Key_BracketLeft)},
               [this] { Reorder(TOrder::Backward); });
    editAction(edit, "actToFront", tr("Na &vrh"), {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_BracketRight)},
               [this] { Reorder(TOrder::ToFront); });
    editAction(edit, "actToBack", tr("Na &dno"), {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_BracketLeft)},
               [this] { Reorder(TOrder::ToBack); });
}

QAction *TfrmStickyDef::editAction(QMenu *menu, const char *name, const QString &text, const QList<QKeySequence> &keys,
                                   const std::function<void()> &what)
{
    auto *action = new QAction(text, this);
    action->setObjectName(QLatin1String(name));
    action->setShortcuts(keys);
    connect(action, &QAction::triggered, this, what);
    menu->addAction(action);
    // Adding the action to the form too ties its shortcut to the form and not just to the menu.
    addAction(action);
    return action;
}

void TfrmStickyDef::SelectObject(TStickyObject *object, bool toggle)
{
    // Toggling takes a selected object out and puts another at the end, where setSelection looks
    // for the primary one. With A, B and C selected, toggling C leaves B as the primary; toggling
    // A leaves C.
    if (toggle) {
        const auto it = std::find(m_selection.begin(), m_selection.end(), object);
        if (it != m_selection.end())
            m_selection.erase(it);
        else
            m_selection.push_back(object);
        // setSelection takes its list by value, so passing the member that it then replaces works
        // on a copy.
        setSelection(m_selection);
        return;
    }
    setSelection(object ? std::vector<TStickyObject *>{object} : std::vector<TStickyObject *>{});
}

// The selection is replaced as a whole here, and the handles, the property column and the overlay
// follow it. The last object in the list is the primary one, whose values the column shows.
void TfrmStickyDef::setSelection(std::vector<TStickyObject *> objects)
{
    m_selection = std::move(objects);
    TStickyObject *primary = m_selection.empty() ? nullptr : m_selection.back();
    if (primary) {
        PlaceNodes(primary);
        m_properties->FillFrom(*primary);
    } else {
        // With nothing selected the handles are hidden and m_primary is cleared, so that it can't
        // point to an object that is about to be removed.
        ShowNodes(false);
        m_primary = nullptr;
    }
    ShowProperties(primary);
    m_overlay->update();
}

void TfrmStickyDef::SelectAll()
{
    // Collected in drawing order, so the topmost object becomes the primary one. An empty design
    // leaves the selection as it is.
    std::vector<TStickyObject *> all;
    for (const auto &object : m_document->Objects())
        all.push_back(object.get());
    if (!all.empty())
        setSelection(all);
}

void TfrmStickyDef::DeleteSelection()
{
    if (m_selection.empty())
        return;
    // The change is noted after the removal, when the selection is already empty, so the step is
    // recorded with no selected tags.
    removeObjects(m_selection);
    noteChange(tr("brisanje objekta"));
}

// The list has to come by value: callers pass m_selection itself, and the first line empties it.
void TfrmStickyDef::removeObjects(std::vector<TStickyObject *> objects)
{
    setSelection({});
    for (TStickyObject *object : objects) {
        // The view goes first, while the object still exists; erasing the unique_ptr from the
        // document destroys the object.
        dropView(object);
        std::erase_if(m_document->Objects(), [object](const auto &o) { return o.get() == object; });
    }
    m_overlay->update();
}

void TfrmStickyDef::dropView(TStickyObject *object)
{
    // For an object that is still selected or primary. It does nothing after removeObjects, which
    // has cleared the selection beforehand.
    if (std::find(m_selection.begin(), m_selection.end(), object) != m_selection.end() || m_primary == object)
        setSelection({});
    // The pointer is fetched before the entries are erased, and the view is deleted last, so
    // neither map is left with a dangling entry.
    QWidget *view = ViewOf(object);
    std::erase_if(m_mouseTargets, [object](const auto &entry) { return entry.second == object; });
    m_views.erase(object);
    delete view;
}

void TfrmStickyDef::noteChange(const QString &what, TLabelDocument::TJoin join)
{
    std::vector<std::int32_t> tags;
    // The selection is stored as tags and not as pointers, since followDocument looks objects up
    // by tag. The order is kept, so the last tag still marks the primary object. The tags must be
    // set before Record.
    for (const TStickyObject *object : m_selection)
        tags.push_back(object->Box().Tag);
    m_document->SetSelectedTags(std::move(tags));
    m_document->Record(what, join);
}

// Brings the form in line with the document after its content was replaced. The order matters: the
// label's size and layout first, then views for added objects, then changed ones, then the
// stacking, and the selection last, when the objects it names have been connected.
void TfrmStickyDef::followDocument(const std::vector<TStickyObject *> &added,
                                   const std::vector<TStickyObject *> &changed)
{
    if (m_sticky->Dim() != m_dim) {
        {
            // The guard covers the combo box alone and is down again before sizeChosen, which is
            // called directly.
            ScopedFlag guard(m_guard);
            cbDim->setCurrentIndex(m_catalogue.DimensionIndex(m_sticky->Dim()));
        }
        sizeChosen();
    }
    showMargins();
    LayoutLabel();
    for (TStickyObject *object : added)
        connectElement(*object);
    for (TStickyObject *object : changed)
        refreshView(*object);
    restackViews();
    std::vector<TStickyObject *> selection;
    // A tag whose object no longer exists is skipped. The rest keep their order, so the same
    // object becomes primary again.
    for (std::int32_t tag : m_document->SelectedTags())
        if (TStickyObject *object = m_document->Find(tag))
            selection.push_back(object);
    setSelection(selection);
}

void TfrmStickyDef::Nudge(TMillimetres dx, TMillimetres dy)
{
    if (m_selection.empty())
        return;
    for (TStickyObject *object : m_selection) {
        // Adding whole thousandths avoids the drift of repeated fractions: ten steps of 0.1 mm are
        // ten times 100, exactly 1000.
        TElementBox &b = object->Box();
        b.SetExactLeft(Units::AddThousandths(b.ExactLeft(), Units::RoundToThousandths(dx)));
        b.SetExactTop(Units::AddThousandths(b.ExactTop(), Units::RoundToThousandths(dy)));
        refreshView(*object);
    }
    PlaceNodes(m_primary);
    ShowPosition(m_primary);
    // SameChange marks the step as one that may join the move before it, so a run of key presses
    // need not fill the history.
    noteChange(tr("pomicanje tipkama"), TLabelDocument::TJoin::SameChange);
}

void TfrmStickyDef::StepSelection(int direction)
{
    if (m_document->Objects().empty())
        return;
    const auto count = int(m_document->Objects().size());
    int at = -1;
    for (int i = 0; i < count; ++i)
        if (m_document->Objects()[i].get() == m_primary)
            at = i;
    // Without a primary object, forward starts at the first and backward at the last. Otherwise
    // the index wraps round: from 0 with direction -1 and three objects, (0 - 1 + 3) % 3 gives 2.
    // Adding count keeps the sum from going negative.
    const int next = at < 0 ? (direction > 0 ? 0 : count - 1) : (at + direction + count) % count;
    SelectObject(m_document->Objects()[next].get());
}

// The document's list is the drawing order, back to front, so reordering means moving entries
// within it. Just the unique_ptrs move; the objects stay where they are and the pointers in
// m_selection remain valid.
void TfrmStickyDef::Reorder(TOrder order)
{
    if (m_selection.empty())
        return;
    const auto isSelected = [this](const std::unique_ptr<TStickyObject> &o) {
        return std::find(m_selection.begin(), m_selection.end(), o.get()) != m_selection.end();
    };
    auto &list = m_document->Objects();
    switch (order) {
    case TOrder::ToFront:
        // Stable, so the selected objects keep their order among themselves: with A and C
        // selected, A B C D becomes B D A C.
        std::stable_partition(list.begin(), list.end(), [&](const auto &o) { return !isSelected(o); });
        break;
    case TOrder::ToBack:
        std::stable_partition(list.begin(), list.end(), isSelected);
        break;
    case TOrder::Forward:
        // Runs from the front end down, so that an object moves one place and is not met again.
        // With A and B selected, A B C becomes A C B and then C A B. A pass from the other end
        // would carry a single A past both B and C. Two selected neighbours are not swapped, so a
        // block already at the front stays as it is.
        for (auto i = list.size(); i-- > 1;)
            if (isSelected(list[i - 1]) && !isSelected(list[i]))
                std::swap(list[i - 1], list[i]);
        break;
    case TOrder::Backward:
        // The mirror of Forward: the pass runs upwards, so an object moves one place back and is
        // not picked up again.
        for (size_t i = 1; i < list.size(); ++i)
            if (isSelected(list[i]) && !isSelected(list[i - 1]))
                std::swap(list[i - 1], list[i]);
        break;
    }
    restackViews();
    noteChange(tr("promjenu redoslijeda"));
}

void TfrmStickyDef::restackViews()
{
    // Raising the views in list order leaves the last one on top, which makes the screen match the
    // drawing order. Objects without a view are passed over.
    for (const auto &object : m_document->Objects())
        if (QWidget *view = ViewOf(object.get()))
            view->raise();
}

std::vector<TStickyObject *> TfrmStickyDef::objectsAt(QPointF point) const
{
    std::vector<TStickyObject *> stack;
    // Walks the list backwards, so the topmost object under the point comes first in the result.
    // The point is in pSticky's pixels, like the views' geometry.
    for (auto it = m_document->Objects().rbegin(); it != m_document->Objects().rend(); ++it)
        if (QRectF(ViewGeometry(**it, pSticky)).contains(point))
            stack.push_back(it->get());
    return stack;
}

TCopiedObjects TfrmStickyDef::selectionCopy() const
{
    // m_selection is in the order of choosing; walking the document instead makes the copies stack
    // as their sources do.
    std::vector<const TStickyObject *> objects;
    for (const auto &object : m_document->Objects())  // in drawing order
        if (std::find(m_selection.begin(), m_selection.end(), object.get()) != m_selection.end())
            objects.push_back(object.get());
    TCopiedObjects copied = CopyObjects(objects, m_catalogue.Paths.DataFolder);
    // Pictures pasted but not yet saved travel from memory.
    for (const TStickyObject *object : objects)
        if (object->Kind() == TObjectKind::Image) {
            const QString name = static_cast<const TStickyImage &>(*object).ImageName();
            if (const auto it = m_pendingPictures.find(name); it != m_pendingPictures.end()) {
                // Both maps are filled together, under the source object's tag: pasteObjects reads
                // the suffix with at(), which throws when a picture has none.
                copied.Pictures[object->Box().Tag] = it->second;
                copied.PictureSuffixes[object->Box().Tag] = QFileInfo(name).suffix();
            }
        }
    return copied;
}

void TfrmStickyDef::CopySelection()
{
    if (!m_selection.empty())
        QApplication::clipboard()->setMimeData(ObjectsMimeData(selectionCopy()));
}

void TfrmStickyDef::CutSelection()
{
    if (m_selection.empty())
        return;
    // Copying has to come first, as the removal empties the selection and destroys the objects.
    CopySelection();
    removeObjects(m_selection);
    noteChange(tr("izrezivanje"));
}

void TfrmStickyDef::Paste()
{
    // A clipboard without designer objects gives no value here, and the design stays unchanged.
    if (const auto copied = ObjectsFromMimeData(QApplication::clipboard()->mimeData()))
        pasteObjects(*copied, tr("lijepljenje"));
}

void TfrmStickyDef::DuplicateSelection()
{
    // Past the clipboard, which stays as the user left it.
    if (!m_selection.empty())
        pasteObjects(selectionCopy(), tr("udvostručavanje"));
}

// How far the pasted objects move: the shift down and right, held so that
// they stay inside the label (a copy from a larger label comes back to end
// at its right or bottom edge), and never past the left or top edge.
std::pair<TThousandths, TThousandths> TfrmStickyDef::pasteOffset(const TStickyObjectList &pasted,
                                                                 TThousandths shift) const
{
    // One span over all the pasted objects, so that they share a single offset and keep their
    // places relative to each other.
    TBoxSpan span;
    for (const auto &o : pasted)
        span.Add(o->Box(), o->Box().ExactLeft(), o->Box().ExactTop());
    return keptInside(span, shift, shift);
}

void TfrmStickyDef::pasteObjects(const TCopiedObjects &copied, const QString &what)
{
    // Without a chosen label size nothing is pasted.
    if (!m_dim)
        return;
    TStickyObjectList pasted;
    ReadStickyObjects(copied.Definition, TObjectParent{m_areaW, m_areaH}, pasted);
    if (pasted.empty())
        return;
    // 2 mm down and right of the source, further while that place is taken
    // by an object of the same box.
    const auto taken = [&objects = m_document->Objects()](const TElementBox &box) {
        // All four values must match. An object at the same corner but of another size does not
        // count as taking the place.
        return std::any_of(objects.begin(), objects.end(), [&](const auto &o) {
            const TElementBox &b = o->Box();
            return b.ExactLeft() == box.ExactLeft() && b.ExactTop() == box.ExactTop()
                && b.ExactWidth() == box.ExactWidth() && b.ExactHeight() == box.ExactHeight();
        });
    };
    constexpr TThousandths step(2000);  // 2 mm
    TThousandths shift = step;
    // Tries 2 mm, 4 mm and so on until no pasted object lands on an equal box. Pasting an object
    // from 10, 10 with a copy already at 12, 12 puts the new one at 14, 14. The break leaves
    // before the increment, so shift still holds the value that was found free.
    for (bool free = false; !free; shift += step) {
        free = std::none_of(pasted.begin(), pasted.end(), [&](const auto &o) {
            TElementBox moved = o->Box();
            moved.SetExactLeft(Units::AddThousandths(moved.ExactLeft(), shift));
            moved.SetExactTop(Units::AddThousandths(moved.ExactTop(), shift));
            return taken(moved);
        });
        if (free)
            break;
    }
    // The shift found above may still be shortened here to keep the objects on the label.
    const auto [dx, dy] = pasteOffset(pasted, shift);
    std::vector<TStickyObject *> added;
    for (auto &object : pasted) {
        TElementBox &b = object->Box();
        // Kept because the tag is replaced below, while the copied pictures are listed under the
        // source's tag.
        const std::int32_t sourceTag = b.Tag;
        b.SetExactLeft(Units::AddThousandths(b.ExactLeft(), dx));
        b.SetExactTop(Units::AddThousandths(b.ExactTop(), dy));
        // Worked out anew for each object from the list that the previous one has already joined,
        // so two pasted objects don't get the same tag.
        b.Tag = NextObjectTag(m_document->Objects());
        if (object->Kind() == TObjectKind::Image) {
            auto &image = static_cast<TStickyImage &>(*object);
            // The source's picture name is dropped first, so an image whose picture did not travel
            // with it ends up without a name.
            image.SetImageName({});
            if (const auto it = copied.Pictures.find(sourceTag); it != copied.Pictures.end()) {
                // The picture becomes this design's own copy when it is saved.
                const QString name = PictureCopyName(m_sticky->ID(), b.Tag, copied.PictureSuffixes.at(sourceTag));
                image.SetImageName(name);
                // A picture that can't be read becomes an empty TPicture, and the object is still
                // pasted; the bytes are kept as pending either way.
                image.Element().Picture = PictureFile::Read(it->second).value_or(TPicture());
                m_pendingPictures[name] = it->second;
            }
        }
        m_document->Objects().push_back(std::move(object));
        // The unique_ptr has been moved from, so the object is reached through the list from here
        // on.
        TStickyObject *placed = m_document->Objects().back().get();
        connectElement(*placed);
        m_properties->FillFrom(*placed);
        added.push_back(placed);
    }
    // The pasted objects become the selection before noteChange, which stores their tags with the
    // step.
    setSelection(added);
    restackViews();
    noteChange(what);
}

// Returns true for a key that it has handled and false for one that is left to others. Arrows move
// by 0.1 mm, or by 1 mm with Shift.
bool TfrmStickyDef::designerKey(QKeyEvent *event)
{
    const bool coarse = event->modifiers() & Qt::ShiftModifier;
    const TMillimetres step = coarse ? 1_mm : 0.1_mm;
    switch (event->key()) {
    case Qt::Key_Left:
        Nudge(-step, 0_mm);
        return true;
    case Qt::Key_Right:
        Nudge(step, 0_mm);
        return true;
    case Qt::Key_Up:
        Nudge(0_mm, -step);
        return true;
    case Qt::Key_Down:
        Nudge(0_mm, step);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter edits the selected text; with an add command chosen it is
        // the window's.
        if (m_placing || !m_primary || m_primary->Kind() != TObjectKind::Text)
            return false;
        editText(*m_primary);
        return true;
    // Tab walks through the objects here. Qt reports Shift+Tab as Backtab, hence a separate case.
    case Qt::Key_Tab:
        StepSelection(1);
        return true;
    case Qt::Key_Backtab:
        StepSelection(-1);
        return true;
    default:
        return false;
    }
}

// Draws the rubber band that selects objects. A press on empty space starts it, moves stretch it
// and the release selects; false means that the event was not used, as for moves with no band
// begun.
bool TfrmStickyDef::areaMouse(QMouseEvent *event, QPoint at)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // Presses on objects reach the area too, when their views pass them on.
        if (!objectsAt(at).empty())
            return false;
        m_bandStart = at;
        // One pixel in size and not zero, since a null rectangle stands for no band.
        m_band = QRect(at, QSize(1, 1));
        pDesigner->setFocus();
        return true;
    case QEvent::MouseMove:
        if (m_band.isNull())
            return false;
        // Normalized because the drag may go up or to the left of where it began.
        m_band = QRect(m_bandStart, at).normalized();
        m_overlay->update();
        return true;
    case QEvent::MouseButtonRelease: {
        if (m_band.isNull())
            return false;
        // The band is copied and cleared first, so the repaint that setSelection asks for no
        // longer shows it.
        const QRect band = m_band;
        m_band = QRect();
        const bool adding = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
        // Shift or Ctrl adds to the selection; without them it starts from nothing, so a plain
        // click on empty space deselects everything.
        std::vector<TStickyObject *> chosen = adding ? m_selection : std::vector<TStickyObject *>{};
        for (const auto &object : m_document->Objects()) {
            // Touching the band is enough, an object need not lie inside it. The second test keeps
            // an object that is already chosen from being listed twice.
            if (band.intersects(ViewGeometry(*object, pSticky))
                && std::find(chosen.begin(), chosen.end(), object.get()) == chosen.end())
                chosen.push_back(object.get());
        }
        setSelection(chosen);
        return true;
    }
    default:
        return false;
    }
}

// Handles the mouse while an add command is chosen. It returns true on all paths, so objects under
// the pointer are not selected or moved meanwhile.
bool TfrmStickyDef::placingMouse(QMouseEvent *event, QPoint at)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // Another button than the left one cancels the command.
        if (event->button() != Qt::LeftButton) {
            ChoosePlacing(std::nullopt);
            return true;
        }
        m_bandStart = at;
        m_band = QRect(at, QSize(1, 1));
        pDesigner->setFocus();
        return true;
    case QEvent::MouseMove:
        if (!m_band.isNull()) {
            m_band = QRect(m_bandStart, at).normalized();
            m_overlay->update();
        }
        return true;
    case QEvent::MouseButtonRelease: {
        // A release without a press seen here, such as after a cancel, places nothing.
        if (m_band.isNull())
            return true;
        const QRect band = m_band;
        m_band = QRect();
        m_overlay->update();
        // The kind is copied before the next line clears m_placing. The command ends with one
        // object placed.
        const TObjectKind kind = *m_placing;
        ChoosePlacing(std::nullopt);
        const QPointF from = areaMm(m_bandStart);
        // A click puts the object's corner there at its starting size; a
        // drag gives its box.
        const bool dragged = std::max(band.width(), band.height()) >= QApplication::startDragDistance();
        // With a start drag distance of 10 pixels, a band of 4 by 6 counts as a click and one of
        // 12 by 3 as a drag. For a click, a temporary object of the kind is made just to ask for
        // its starting size.
        const QRectF box = dragged
            ? QRectF(from, areaMm(at)).normalized()
            : QRectF(from, NewStickyObject(kind, TObjectParent{m_areaW, m_areaH})->StartSize(areaSizeMm()));
        // The object gets the two raw ends of the drag besides the normalized box, which no longer
        // tells in which direction it went.
        PlaceObject(kind, box, [&](TStickyObject &object) {
            if (dragged)
                object.PlacedByDrag(m_bandStart, at);
        });
        return true;
    }
    default:
        return true;
    }
}

void TfrmStickyDef::Align(TAlign align)
{
    if (m_selection.empty())
        return;
    // The selection's bounds, or the label's for centring on it.
    QRectF bounds;
    // The union is complete before anything moves, so the result doesn't depend on the order of
    // the objects. A single object is its own bounds and stays put, except when centred on the
    // label.
    for (const TStickyObject *object : m_selection)
        bounds = bounds.isNull() ? object->Box().MmRect() : bounds.united(object->Box().MmRect());
    const bool onLabel = align == TAlign::CentreOnLabel;
    // Boxes are measured from the printable area's corner, so the label itself starts at minus its
    // margins. A 50 by 30 label with a left margin of 2 and a top margin of 3 runs from -2, -3 to
    // 48, 27, with its centre at 23, 12.
    if (onLabel && m_dim && m_sticky)
        bounds = QRectF(-m_sticky->LeftMargin().Value(), -m_sticky->TopMargin().Value(), m_dim->Width().Value(),
                        m_dim->Height().Value());
    for (TStickyObject *object : m_selection) {
        TElementBox &b = object->Box();
        const QRectF box = b.MmRect();
        // Starts from the present corner, so a case that sets one coordinate leaves the other as
        // it was.
        QPointF to = box.topLeft();
        switch (align) {
        case TAlign::Left:
            to.setX(bounds.left());
            break;
        case TAlign::Centre:
            // With bounds from 10 to 50 the centre is 30, and a box 10 wide goes to 25.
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
            // Each object is centred by itself, so several end up with the same centre and do not
            // keep their arrangement.
            to = bounds.center() - QPointF(box.width() / 2, box.height() / 2);
            break;
        }
        b.SetExactLeft(Units::RoundToThousandths(TMillimetres(to.x())));
        b.SetExactTop(Units::RoundToThousandths(TMillimetres(to.y())));
        refreshView(*object);
    }
    // The handles and position fields are refreshed once, after all the boxes have their final
    // places, and the whole alignment is noted as one change.
    PlaceNodes(m_primary);
    ShowPosition(m_primary);
    noteChange(tr("poravnavanje"));
}
