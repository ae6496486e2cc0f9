/*
 * Turns mouse presses, moves and releases on the label view into selecting, dragging, sizing and
 * placing objects. Each tool takes a gesture as Press(), Move() and Release(), and remembers in
 * between what the press began: a flag for a pressed object or handle, or the start of a band
 * whose rectangle the view holds. Moves change the document at once, while the history step is
 * recorded only on release, so one gesture makes one step. Positions on the screen are divided by
 * the zoom, or converted to millimetres, before they reach the document.
 */
#include "designer/DesignerTools.h"

#include "designer/ElementViews.h"
#include "designer/LabelView.h"
#include "designer/Snapping.h"
#include "label/StickyObject.h"

#include <QApplication>
#include <QMouseEvent>

#include <algorithm>

TLabelDocument &TDesignerTool::document() const { return m_view.Document(); }

bool TSelectTool::Press(const TPointer &pointer)
{
    if (pointer.Object)
        return pressObject(*pointer.Object, pointer.Event);
    // Presses on objects reach the area too, when their views pass them on.
    if (!m_view.ObjectsAt(pointer.At).empty())
        return false;
    m_bandStart = pointer.At;
    // A null band means that none is being drawn, which Move() and releaseBand() test, so the band
    // starts as one pixel.
    m_view.SetBand(QRect(pointer.At, QSize(1, 1)));
    m_view.setFocus();
    return true;
}

bool TSelectTool::pressObject(TStickyObject &object, const QMouseEvent &event)
{
    TLabelDocument &doc = document();
    TStickyObject *target = &object;
    if (event.modifiers() & Qt::AltModifier) {
        // The object under the current one at this point.
        const auto stack = m_view.ObjectsAt(m_view.Area()->mapFromGlobal(event.globalPosition()));
        // Each such click goes one object further and from the last back to the first: with A, B
        // and C at the point, B current gives C, and C current gives A. If the current object is
        // not at the point, the first is taken.
        const auto at = std::find(stack.begin(), stack.end(), doc.Current());
        if (!stack.empty())
            target = (at == stack.end() || at + 1 == stack.end()) ? stack.front() : *(at + 1);
        doc.Select(target);
        // Returns before m_pressed is set, as does the Control click below, so moving the mouse
        // afterwards drags nothing.
        return true;
    }
    if (event.modifiers() & Qt::ControlModifier) {
        doc.ToggleSelected(target);
        return true;
    }
    // Shift and a click without moving adds to the selection; Shift and a
    // drag sizes the object.
    m_toggleOnRelease = (event.modifiers() & Qt::ShiftModifier) && !doc.Selection().empty() && target != doc.Current();
    m_pressed = true;
    m_dragged = false;
    m_pressAt = event.globalPosition();
    // Pressing one of several selected objects keeps them all selected, so that they can be
    // dragged together; pressing an unselected one selects it alone.
    if (!m_toggleOnRelease)
        doc.Select(doc.IsSelected(target) ? doc.Selection() : std::vector<TStickyObject *>{target}, target);
    // Where each object stood at the press. The drag is worked out from these places every time,
    // so rounding does not add up from move to move.
    m_dragStart.clear();
    for (TStickyObject *selected : doc.Selection())
        m_dragStart.push_back({selected, selected->Box().ExactLeft(), selected->Box().ExactTop()});
    m_view.setFocus();  // the keys are the designer's: a text being edited ends
    return false;
}

bool TSelectTool::Move(const TPointer &pointer)
{
    // The mouse is over the bare area, where only a band can be under way.
    if (!pointer.Object) {
        if (m_view.Band().isNull())
            return false;
        m_view.SetBand(QRect(m_bandStart, pointer.At).normalized());
        return true;
    }
    if (!m_pressed)
        return false;
    TStickyObject &target = *pointer.Object;
    // The mouse has moved, so the Shift press is no longer a click that adds to the selection; the
    // object is selected alone.
    if (m_toggleOnRelease) {
        m_toggleOnRelease = false;
        document().Select(&target);
    }
    m_dragged = true;
    if (pointer.Event.modifiers() & Qt::ShiftModifier)
        sizeFromCorner(target, pointer.Event);
    else
        dragSelection(target, pointer.Event);
    return true;
}

void TSelectTool::sizeFromCorner(TStickyObject &target, const QMouseEvent &event)
{
    QWidget *view = m_view.ViewOf(&target);
    view->setCursor(Qt::SizeFDiagCursor);
    // Measured from the object's own top left corner with the zoom taken out, so x and y are
    // directly the new width and height.
    const QPoint p = (QPointF(view->mapFromGlobal(event.globalPosition().toPoint())) / m_view.Zoom()).toPoint();
    QRect box = target.Box().PixelRect();
    // Each side is taken only above 20 pixels and otherwise stays as it is: a pointer at (150, 12)
    // sets the width to 150 and leaves the height.
    if (p.x() > 20)
        box.setWidth(p.x());
    if (p.y() > 20)
        box.setHeight(p.y());
    document().Resize(target, box);
}

void TSelectTool::dragSelection(TStickyObject &target, const QMouseEvent &event)
{
    m_view.ViewOf(&target)->setCursor(Qt::SizeAllCursor);
    // In exact millimetres from where the drag began, at any zoom.
    const double dpi = m_view.DisplayDpi();
    const QPointF moved = event.globalPosition() - m_pressAt;
    // The whole way since the press, not since the last move. At 96 dots to the inch, 96 dots give
    // 25.4 mm.
    TThousandths dx = Units::RoundToThousandths(Units::DotsToMm(moved.x(), dpi));
    TThousandths dy = Units::RoundToThousandths(Units::DotsToMm(moved.y(), dpi));
    // Left empty when nothing snaps, which takes away the lines of an earlier move.
    std::optional<double> guideX, guideY;
    const auto start =
        std::find_if(m_dragStart.begin(), m_dragStart.end(), [&](const auto &s) { return s.Object == &target; });
    // Alt held: no snapping.
    if (m_view.Snapping() && !(event.modifiers() & Qt::AltModifier) && start != m_dragStart.end()) {
        const auto mm = [](TThousandths length) { return Units::ThousandthsToMm(length).Value(); };
        // The box where the drag alone would put it, reckoned from its start; its present place
        // may already include an earlier snap.
        const QRectF box(mm(start->Left + dx), mm(start->Top + dy), mm(target.Box().ExactWidth()),
                         mm(target.Box().ExactHeight()));
        // The reach is given in screen dots and converted, so it feels the same on the screen at
        // any zoom.
        const TSnap snap =
            SnapBox(box, m_view.SnapLines(), 1.0, Units::DotsToMm(TLabelView::SnapDistance, dpi).Value());
        // Only the object under the mouse is snapped, but the correction goes into the common
        // offset, so the selected objects keep their distances.
        dx += Units::RoundToThousandths(TMillimetres(snap.Dx));
        dy += Units::RoundToThousandths(TMillimetres(snap.Dy));
        guideX = snap.GuideX;
        guideY = snap.GuideY;
    }
    m_view.SetGuides(guideX, guideY);
    document().DragTo(m_dragStart, dx, dy);
}

bool TSelectTool::Release(const TPointer &pointer)
{
    if (!pointer.Object)
        return releaseBand(pointer.Event);
    return releaseObject(*pointer.Object);
}

bool TSelectTool::releaseObject(TStickyObject &object)
{
    if (!m_pressed)
        return false;
    m_pressed = false;
    TLabelDocument &doc = document();
    if (m_toggleOnRelease) {
        m_toggleOnRelease = false;
        doc.ToggleSelected(&object);
        return true;
    }
    m_view.ViewOf(&object)->unsetCursor();
    m_view.SetGuides(std::nullopt, std::nullopt);
    // A click selects and moves nothing, even an object that lies partly
    // outside the label; a click, not a drag, on one of several selects it
    // alone.
    if (!m_dragged) {
        if (doc.Selection().size() > 1)
            doc.Select(&object);
        return false;
    }
    // One step for the whole gesture; sizing with Shift also sets m_dragged and ends here.
    doc.Record(QCoreApplication::translate("TDesignerTool", "pomicanje objekta"));
    return false;
}

bool TSelectTool::releaseBand(const QMouseEvent &event)
{
    const QRect band = m_view.Band();
    if (band.isNull())
        return false;
    m_view.SetBand(QRect());
    TLabelDocument &doc = document();
    const bool adding = event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
    // Without Shift or Control the band replaces the selection, so a plain click on an empty spot,
    // a band of one pixel, clears it.
    std::vector<TStickyObject *> chosen = adding ? doc.Selection() : std::vector<TStickyObject *>{};
    // Touching the band is enough. The search keeps an object that is already selected from being
    // listed twice.
    for (const auto &object : doc.Objects())
        if (band.intersects(ViewGeometry(*object, m_view.Area()))
            && std::find(chosen.begin(), chosen.end(), object.get()) == chosen.end())
            chosen.push_back(object.get());
    doc.Select(std::move(chosen));
    return true;
}

bool THandleTool::Press(const TPointer &)
{
    m_pressed = true;
    return true;
}

bool THandleTool::Move(const TPointer &pointer)
{
    TStickyObject *object = document().Current();
    if (!m_pressed || !object)
        return true;
    const QPoint p = (QPointF(m_view.Area()->mapFromGlobal(pointer.Event.globalPosition())) / m_view.Zoom()).toPoint();
    const QRect box = object->Box().PixelRect();
    // Right and bottom lie one past the last pixel, unlike QRect::right() and bottom(), so that
    // the differences below are the exact width and height.
    int left = box.x(), top = box.y(), right = box.x() + box.width(), bottom = box.y() + box.height();
    // Which edges each handle moves, clockwise from the top left.
    static const bool moves[8][4] = {
        // left, top, right, bottom
        {true, true, false, false},  {false, true, false, false}, {false, true, true, false},
        {false, false, true, false}, {false, false, true, true},  {false, false, false, true},
        {true, false, false, true},  {true, false, false, false},
    };
    const int handle = pointer.Handle;
    // An edge stops one pixel short of the opposite one.
    if (moves[handle][0])
        left = std::min(p.x(), right - 1);
    if (moves[handle][1])
        top = std::min(p.y(), bottom - 1);
    // With the left edge at 10, a pointer at 5 gives a right edge of 11, and so a width of 1; the
    // box never turns over.
    if (moves[handle][2])
        right = std::max(p.x(), left + 1);
    if (moves[handle][3])
        bottom = std::max(p.y(), top + 1);
    document().Resize(*object, QRect(left, top, right - left, bottom - top));
    return true;
}

bool THandleTool::Release(const TPointer &)
{
    if (!m_pressed)
        return true;
    m_pressed = false;
    if (TStickyObject *object = document().Current()) {
        // A text keeps the lines its new box holds.
        if (auto *text = qobject_cast<TTextElementView *>(m_view.ViewOf(object)))
            text->TrimToMaxLines();
        // Recorded after the trimming, so that the step includes the shortened text.
        document().Record(QCoreApplication::translate("TDesignerTool", "promjenu veličine"));
    }
    return true;
}

bool TPlaceTool::Press(const TPointer &pointer)
{
    // Any other button gives up placing.
    if (pointer.Event.button() != Qt::LeftButton) {
        m_view.ChoosePlacing(std::nullopt);
        return true;
    }
    m_bandStart = pointer.At;
    m_view.SetBand(QRect(pointer.At, QSize(1, 1)));
    m_view.setFocus();
    return true;
}

bool TPlaceTool::Move(const TPointer &pointer)
{
    if (!m_view.Band().isNull())
        m_view.SetBand(QRect(m_bandStart, pointer.At).normalized());
    return true;
}

bool TPlaceTool::Release(const TPointer &pointer)
{
    const QRect band = m_view.Band();
    if (band.isNull() || !m_view.PlacingKind())
        return true;
    m_view.SetBand(QRect());
    // Copied before the next line ends the placing, which would take the kind away.
    const TObjectKind kind = *m_view.PlacingKind();
    m_view.ChoosePlacing(std::nullopt);
    const QPoint at = pointer.At;
    const QPointF from = m_view.AreaMm(m_bandStart);
    // A click puts the object's corner there at its starting size for the
    // room right of and below it; a drag gives its box.
    const bool dragged = std::max(band.width(), band.height()) >= QApplication::startDragDistance();
    const QSizeF area = document().AreaMm();
    // A click beyond the label's edge leaves no room rather than a negative one: on an area of 100
    // x 50 mm, a click at (80, 60) gives 20 x 0.
    const QSizeF room(std::max(0.0, area.width() - from.x()), std::max(0.0, area.height() - from.y()));
    // Normalized because a drag may go up or to the left. For a click, an object is made only to
    // ask its starting size and is dropped at once.
    const QRectF box = dragged ? QRectF(from, m_view.AreaMm(at)).normalized()
                               : QRectF(from, NewStickyObject(kind, document().Parent())->StartSize(room));
    // The normalized box no longer tells which way the drag went, so the object is given both ends
    // in their order.
    m_view.Place(kind, box, [&](TStickyObject &object) {
        if (dragged)
            object.PlacedByDrag(m_bandStart, at);
    });
    return true;
}
