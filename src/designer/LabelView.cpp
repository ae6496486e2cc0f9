/*
 * Shows the label being designed in a scroll area and turns mouse and keys into selections,
 * placings, edits and zooms. The surface holds the label, the label holds the printable area, and
 * the area holds a view for each object; the overlay and the handles lie beside the label on the
 * surface, above it. Input comes through eventFilter and goes to a tool or to the document, whose
 * signals then bring the views, the handles and the overlay up to date. Lengths are kept in
 * millimetres and become pixels through the zoom, so a new zoom has to go through LayoutLabel.
 */
#include "designer/LabelView.h"

#include "catalogue/Catalogue.h"
#include "designer/DesignerTools.h"
#include "designer/ElementViews.h"
#include "designer/Snapping.h"
#include "graphics/Colors.h"
#include "graphics/Screen.h"
#include "label/LabelDocument.h"
#include "paint/SymbolGrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

using namespace Units::Literals;

namespace {

// From how many screen pixels to the millimetre the grid shows.
constexpr double GridShownFrom = 8;

// Drawn above the label and the space around it; it lets the mouse through.
class TOverlay : public QWidget {
public:
    TOverlay(QWidget *surface, std::function<void(QPainter &)> paint) : QWidget(surface), m_paint(std::move(paint))
    {
        // The overlay covers the whole surface; without this it would take the presses meant for
        // the objects and handles under it.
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

// The cursors of the eight handles, clockwise from the top left.
Qt::CursorShape handleCursor(int handle)
{
    // Opposite handles share a cursor, so four serve for eight: handle 1 (top) and handle 5
    // (bottom) both take the vertical one.
    static const Qt::CursorShape shapes[4] = {Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor,
                                              Qt::SizeHorCursor};
    return shapes[handle % 4];
}

QWidget *plainWidget(QWidget *parent, const char *name, const QColor &background)
{
    auto *widget = new QWidget(parent);
    widget->setObjectName(QLatin1String(name));
    // Without this a plain child widget would not paint the palette's window colour.
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, background);
    widget->setPalette(palette);
    return widget;
}

}  // namespace

TLabelView::TLabelView(TLabelDocument &document, QWidget *parent)
    : QScrollArea(parent), m_document(document), m_select(std::make_unique<TSelectTool>(*this)),
      m_resize(std::make_unique<THandleTool>(*this)), m_place(std::make_unique<TPlaceTool>(*this))
{
    setObjectName(QStringLiteral("pDesigner"));
    // The overlay and the handles are children of the surface, so it is built first.
    buildSurface();
    // Above the label, and below the handles, which come after it.
    m_overlay = new TOverlay(m_surface, [this](QPainter &painter) { paintOverlay(painter); });
    buildHandles();
    for (QWidget *area : {m_surface, m_label, m_area})
        area->installEventFilter(this);
    setFocusPolicy(Qt::StrongFocus);
    // The view filters its own events too, so that designerKey gets the arrows before the scroll
    // area scrolls with them.
    installEventFilter(this);
    viewport()->installEventFilter(this);
    followDocument();
}

// The views show the objects: they go first.
TLabelView::~TLabelView()
{
    // Left to their parent, the views would be deleted only after this class's own members, the
    // maps among them, are gone.
    for (auto &[object, view] : m_views)
        delete view;
}

void TLabelView::buildSurface()
{
    const QColor dark(0x40, 0x44, 0x4b);
    QPalette palette = viewport()->palette();
    palette.setColor(QPalette::Window, dark);
    // The viewport and the surface share one colour, so no edge shows where the surface ends.
    viewport()->setPalette(palette);
    m_surface = new QWidget;
    m_surface->setPalette(palette);
    m_surface->setAutoFillBackground(true);
    m_label = plainWidget(m_surface, "pStickyWithMargins", QColor(0xd8, 0xd8, 0xd8));
    // These 10 pixels are the space at the label's left and top; LayoutLabel and ZoomToFit count
    // 20 for both sides together.
    m_label->move(10, 10);
    m_area = plainWidget(m_label, "pSticky", Qt::white);
    // Hidden until the entry has a size; the EntryChanged handler then shows it.
    m_label->hide();
    setWidget(m_surface);
    // LayoutLabel gives the surface its size, and the scroll area must not stretch it.
    setWidgetResizable(false);
}

// The eight handles around the current object, on the surface above the
// label, so that they scroll with it.
void TLabelView::buildHandles()
{
    for (int i = 0; i < 8; ++i) {
        QWidget *handle = plainWidget(m_surface, "", Colors::ToQColor(0xFF000002));  // clActiveCaption
        handle->setObjectName(QStringLiteral("Handle%1").arg(i));
        handle->setFixedSize(5, 5);
        handle->setCursor(handleCursor(i));
        handle->installEventFilter(this);
        handle->hide();
        m_handles[size_t(i)] = handle;
    }
}

void TLabelView::followDocument()
{
    connect(&m_document, &TLabelDocument::ObjectAdded, this, &TLabelView::showObject);
    connect(&m_document, &TLabelDocument::ObjectRemoving, this, &TLabelView::dropView);
    connect(&m_document, &TLabelDocument::ObjectChanged, this, [this](TStickyObject *object) {
        // The view is refreshed first, since the handles are placed around the view's geometry.
        refreshView(object);
        if (object == m_document.Current())
            PlaceHandles(object);
        m_overlay->update();  // what the label's edges cut off
    });
    connect(&m_document, &TLabelDocument::OrderChanged, this, &TLabelView::restackViews);
    connect(&m_document, &TLabelDocument::SelectionChanged, this, &TLabelView::showSelection);
    connect(&m_document, &TLabelDocument::EntryChanged, this, [this] {
        // A new size opens fitted, unless the user zoomed.
        const TDimension *size = m_document.Entry().Dim();
        // Sizes are compared by address: another TDimension counts as new even when its measures
        // are equal.
        if (size && size != m_laidOutSize) {
            m_laidOutSize = size;
            m_label->show();
            // Before the view is visible its viewport does not have its final size, so there is
            // nothing to fit to and the label is laid out at the zoom it has.
            if (!m_zoomChosen && isVisible()) {
                ZoomToFit();
                // ZoomToFit has laid the label out already, through applyZoom.
                return;
            }
        }
        LayoutLabel();
    });
}

void TLabelView::showObject(TStickyObject *object)
{
    QWidget *view = CreateView(*object, m_area);
    view->setObjectName(QStringLiteral("Element%1").arg(object->Box().Tag));
    RefreshElementView(view, *object);
    view->show();
    m_views[object] = view;
    // This lifts the overlay over the handles as well; showHandles raises them again when it shows
    // them.
    m_overlay->raise();
    view->installEventFilter(this);
    m_mouseTargets[view] = object;
    if (auto *text = qobject_cast<TTextElementView *>(view)) {
        // A text view gets its mouse events at its viewport but keys and focus at itself, so both
        // are filtered and both lead to the same object.
        text->viewport()->installEventFilter(this);
        m_mouseTargets[text->viewport()] = object;
    }
}

void TLabelView::dropView(TStickyObject *object)
{
    QWidget *view = ViewOf(object);
    // Removed before the view is deleted, so that an event sent while it goes finds no object. A
    // text has two entries, hence the search by object and not by view.
    std::erase_if(m_mouseTargets, [object](const auto &entry) { return entry.second == object; });
    m_views.erase(object);
    delete view;
}

QWidget *TLabelView::ViewOf(const TStickyObject *object) const
{
    const auto it = m_views.find(object);
    return it == m_views.end() ? nullptr : it->second;
}

void TLabelView::refreshView(TStickyObject *object)
{
    if (QWidget *view = ViewOf(object))
        RefreshElementView(view, *object);
}

void TLabelView::restackViews()
{
    // Raising them in the document's order leaves the last object on top, the order that ObjectsAt
    // relies on.
    for (const auto &object : m_document.Objects())
        if (QWidget *view = ViewOf(object.get()))
            view->raise();
}

void TLabelView::showSelection()
{
    if (TStickyObject *current = m_document.Current())
        PlaceHandles(current);
    else
        showHandles(false);
    m_overlay->update();
}

void TLabelView::LayoutLabel()
{
    const TSticky &entry = m_document.Entry();
    const TDimension *size = entry.Dim();
    if (!size)
        return;
    // The label as it is shown, at the zoom.
    const int boxW = screenPixels(size->Width());
    // Each length is rounded by itself, and the area takes what the rounded margins leave of the
    // rounded label, so its edges meet them without a gap.
    const int boxH = screenPixels(size->Height());
    m_label->resize(boxW, boxH);
    const int top = screenPixels(entry.TopMargin());
    const int left = screenPixels(entry.LeftMargin());
    const int height = boxH - screenPixels(entry.BottomMargin()) - top;
    const int width = boxW - screenPixels(entry.RightMargin()) - left;
    // Stays on until the views below have been refreshed, as they take their new places within the
    // same change of zoom.
    SetZooming(m_area, true);
    SetViewZoom(m_area, m_zoom);
    // Margins that together exceed the label would give a negative size; the area is then empty.
    m_area->setGeometry(left, top, std::max(0, width), std::max(0, height));
    // The area can only start at a whole pixel. With a left margin of 10.4 pixels it starts at 10,
    // and the remaining 0.4 is kept as its origin, for AreaMm, the grid and the guides to reckon
    // from.
    SetExactOrigin(m_area,
                   QPointF(Units::MmToDots(entry.LeftMargin(), DisplayDpi()) - left,
                           Units::MmToDots(entry.TopMargin(), DisplayDpi()) - top));
    // The mask cuts the area and the views in it to the ellipse. It has to be cleared for other
    // shapes, or it would outlast a change from a round label.
    if (size->IsCircle())
        m_area->setMask(QRegion(0, 0, std::max(0, width), std::max(0, height), QRegion::Ellipse));
    else
        m_area->clearMask();
    m_surface->resize(boxW + 20, boxH + 20);
    m_overlay->update();
    // The map's keys are const so that ViewOf can look up a const object; the refresh takes a
    // changeable one.
    for (const auto &[object, view] : m_views)
        RefreshElementView(view, *const_cast<TStickyObject *>(object));
    SetZooming(m_area, false);
    // Set after the surface's new size is known, so that the overlay covers all of it.
    m_overlay->setGeometry(m_surface->rect());
    if (TStickyObject *current = m_document.Current())
        PlaceHandles(current);
}

void TLabelView::PlaceHandles(TStickyObject *object)
{
    if (m_document.Current() != object) {
        // An object that is already one of several selected only becomes the current one and the
        // others stay selected; otherwise it is selected alone. The selection's signal comes back
        // through showSelection to this method, now with the object as current.
        m_document.Select(m_document.IsSelected(object) ? m_document.Selection() : std::vector<TStickyObject *>{object},
                          object);
        return;  // placed as the selection shows
    }
    // Around the view as it is shown; the handles keep their size.
    const QRect v = ViewGeometry(*object, m_area);
    const int left = v.left(), top = v.top(), width = v.width(), height = v.height();
    const int xm = left + width / 2 - 2;
    const int ym = top + height / 2 - 2;
    // Clockwise from the top left, as handleCursor and the handle numbers expect. A handle is 5
    // pixels wide, so 2 less centres it: for a view at 20, 100 wide, the handles start at 18, 68
    // and 118, with their middles at 20, 70 and 120.
    const QPoint places[8] = {
        {left - 2, top - 2},
        {xm, top - 2},
        {left + width - 2, top - 2},
        {left + width - 2, ym},
        {left + width - 2, top + height - 2},
        {xm, top + height - 2},
        {left - 2, top + height - 2},
        {left - 2, ym},
    };
    // The places are in the area's pixels, but the handles are children of the surface.
    for (int i = 0; i < 8; ++i)
        m_handles[size_t(i)]->move(m_area->mapTo(m_surface, places[i]));
    showHandles(true);
    m_overlay->update();
}

void TLabelView::showHandles(bool visible)
{
    // A text being edited is framed instead.
    visible = visible && !EditedText();
    // Raised whenever they are shown, since the overlay may have been put above them by a new
    // object.
    for (QWidget *handle : m_handles) {
        handle->setVisible(visible);
        if (visible)
            handle->raise();
    }
}

TStickyObject *TLabelView::Add(TObjectKind kind)
{
    TStickyObject *object = m_document.Add(kind);
    // The view is there only if showObject has run while the document added the object. A text
    // takes the focus, to be typed into at once; for other kinds Placed is sent instead. A null
    // object has no view and falls through both.
    if (auto *text = qobject_cast<TTextElementView *>(ViewOf(object)))
        text->setFocus();
    else if (object)
        emit Placed(object);
    return object;
}

TStickyObject *TLabelView::Place(TObjectKind kind, const QRectF &boxMm,
                                 const std::function<void(TStickyObject &)> &adjust)
{
    TStickyObject *object = m_document.Place(kind, boxMm, adjust);
    if (auto *text = qobject_cast<TTextElementView *>(ViewOf(object)))
        text->setFocus();
    else if (object)
        emit Placed(object);
    return object;
}

void TLabelView::ChoosePlacing(std::optional<TObjectKind> kind)
{
    // Set before the signal goes out, so that whoever hears it finds the new state. No kind ends
    // the placing and gives the areas their own cursors back.
    m_placing = kind;
    for (QWidget *area : {m_surface, m_label, m_area}) {
        if (kind)
            area->setCursor(Qt::CrossCursor);
        else
            area->unsetCursor();
    }
    emit PlacingChanged(kind);
}

bool TLabelView::PlacingKey(int key)
{
    if (!m_placing)
        return false;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Copied first, because ChoosePlacing empties m_placing.
        const TObjectKind kind = *m_placing;
        ChoosePlacing(std::nullopt);
        Add(kind);
        return true;
    }
    if (key == Qt::Key_Escape) {
        ChoosePlacing(std::nullopt);
        return true;
    }
    return false;
}

void TLabelView::EditText(TStickyObject &text, std::optional<QPointF> caretAt)
{
    // A text that is already the only one selected is not selected again, which spares a needless
    // change of selection.
    if (m_document.Selection() != std::vector<TStickyObject *>{&text})
        m_document.Select(&text);
    if (auto *view = qobject_cast<TTextElementView *>(ViewOf(&text)))
        view->StartEditing(caretAt);
}

TTextElementView *TLabelView::EditedText() const
{
    // The focus widget is the whole application's, so it counts only when it is a text of this
    // view.
    auto *view = qobject_cast<TTextElementView *>(QApplication::focusWidget());
    return view && m_mouseTargets.count(view) ? view : nullptr;
}

std::vector<TStickyObject *> TLabelView::ObjectsAt(QPointF point) const
{
    std::vector<TStickyObject *> stack;
    // From the last object to the first, so the topmost comes first. The whole rectangle counts as
    // the object, whatever is drawn in it.
    for (auto it = m_document.Objects().rbegin(); it != m_document.Objects().rend(); ++it)
        if (QRectF(ViewGeometry(**it, m_area)).contains(point))
            stack.push_back(it->get());
    return stack;
}

bool TLabelView::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonDblClick:
        return doubleClicked(watched, static_cast<QMouseEvent *>(event));
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        // A text shows whether it is being edited: a frame, and no handles.
        if (qobject_cast<TTextElementView *>(watched)) {
            // It is enough to say whether there is a current object: showHandles itself holds the
            // handles back while a text has the focus.
            showHandles(m_document.Current() != nullptr);
            m_overlay->update();
        }
        break;
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        // Only keys that arrive at the view itself are the designer's; a text being edited gets
        // its arrows first, for its caret.
        if (watched == this && designerKey(key))
            return true;
        // Escape ends the editing of a text and keeps what was typed; the
        // next Escape is the window's.
        auto *text = qobject_cast<TTextElementView *>(watched);
        if (key->key() == Qt::Key_Escape && text && text->hasFocus()) {
            // Taking the focus ends the editing, and the FocusOut that follows brings the handles
            // back.
            setFocus();
            return true;
        }
        break;
    }
    case QEvent::Wheel:
        if (auto *wheel = static_cast<QWheelEvent *>(event);
            watched == viewport() && wheel->modifiers() & Qt::ControlModifier) {
            // With Ctrl the event is taken even without a vertical turn, so that it never scrolls
            // the label as well.
            if (wheel->angleDelta().y() != 0)
                ZoomBy(wheel->angleDelta().y() > 0 ? 1 : -1, wheel->position().toPoint());
            return true;
        }
        break;
    case QEvent::Paint:
        if (watched == m_area) {
            // Under the objects, which the area draws after it.
            QPainter painter(m_area);
            // The area's background is filled before its paint event is sent, so the lines drawn
            // here stay on the white. The block ends the painter before the event goes on.
            paintGrid(painter);
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        return mouseEvent(watched, static_cast<QMouseEvent *>(event));
    default:
        break;
    }
    return QScrollArea::eventFilter(watched, event);
}

bool TLabelView::mouseEvent(QObject *watched, QMouseEvent *event)
{
    // The event may come from a handle, a view or the space around the label; through the global
    // position the tools get one measure, the area's pixels.
    const QPoint at = m_area->mapFromGlobal(event->globalPosition()).toPoint();
    const auto handle = std::find(m_handles.begin(), m_handles.end(), watched);
    const auto target = m_mouseTargets.find(watched);
    const bool onArea = watched == m_area || watched == m_label || watched == m_surface || watched == viewport();
    TDesignerTool *tool = nullptr;
    TPointer pointer{*event, at};
    // Placing comes first, so that a new object can be drawn over others or begun on a handle.
    if (m_placing && (onArea || handle != m_handles.end() || target != m_mouseTargets.end())) {
        tool = m_place.get();
    } else if (onArea) {
        tool = m_select.get();
    } else if (handle != m_handles.end()) {
        tool = m_resize.get();
        // The place in m_handles is the handle's number, from 0 at the top left.
        pointer.Handle = int(handle - m_handles.begin());
    } else if (target != m_mouseTargets.end()) {
        // A text being edited takes the mouse for its caret and its
        // selection; any other is an object like the rest: the mouse never
        // reaches its characters.
        auto *text = qobject_cast<TTextElementView *>(ViewOf(target->second));
        if (text && text->Editing())
            return false;
        pointer.Object = target->second;
        const bool taken = event->type() == QEvent::MouseButtonPress ? m_select->Press(pointer)
            : event->type() == QEvent::MouseMove                     ? m_select->Move(pointer)
                                                                     : m_select->Release(pointer);
        // True for a text even when the tool did not take the event, which keeps it from the text
        // widget; other views get what the tool left.
        return taken || text;
    } else {
        return QScrollArea::eventFilter(watched, event);
    }
    return event->type() == QEvent::MouseButtonPress ? tool->Press(pointer)
        : event->type() == QEvent::MouseMove         ? tool->Move(pointer)
                                                     : tool->Release(pointer);
}

bool TLabelView::doubleClicked(QObject *watched, QMouseEvent *event)
{
    const auto target = m_mouseTargets.find(watched);
    if (target == m_mouseTargets.end())
        return false;
    TStickyObject &object = *target->second;
    // A double click on a text edits it, the caret where it was clicked.
    if (auto *text = qobject_cast<TTextElementView *>(ViewOf(&object))) {
        if (m_placing || text->Editing())
            return false;
        const QPointF at = text->viewport()->mapFromGlobal(event->globalPosition());
        // In a turned text the clicked point is not passed on, and the editing starts without a
        // place for the caret.
        EditText(object, object.Box().Rotation == 0 ? std::optional(at) : std::nullopt);
        return true;
    }
    // OpenObject may be unset; the double click is then not taken.
    return OpenObject && OpenObject(object);
}

bool TLabelView::designerKey(QKeyEvent *event)
{
    const bool coarse = event->modifiers() & Qt::ShiftModifier;
    // An arrow moves the selection by 0.1 mm, with Shift by 1 mm.
    const TMillimetres step = coarse ? 1_mm : 0.1_mm;
    switch (event->key()) {
    case Qt::Key_Left:
        m_document.Nudge(-step, 0_mm);
        return true;
    case Qt::Key_Right:
        m_document.Nudge(step, 0_mm);
        return true;
    case Qt::Key_Up:
        m_document.Nudge(0_mm, -step);
        return true;
    case Qt::Key_Down:
        m_document.Nudge(0_mm, step);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter edits the current text; with an add command chosen it is
        // the window's.
        if (m_placing || !m_document.Current() || !qobject_cast<TTextElementView *>(ViewOf(m_document.Current())))
            return false;
        EditText(*m_document.Current());
        return true;
    // Taken here, or Tab would move the focus to another widget. Shift+Tab arrives as Backtab.
    case Qt::Key_Tab:
        m_document.StepSelection(1);
        return true;
    case Qt::Key_Backtab:
        m_document.StepSelection(-1);
        return true;
    default:
        return false;
    }
}

// At 96 pixels to the inch and a zoom of 2 this is 192, about 7.56 pixels to the millimetre.
double TLabelView::DisplayDpi() const { return Screen::PixelsPerInch() * m_zoom; }

int TLabelView::screenPixels(TMillimetres mm) const
{
    // At 100 % as label pixels are counted, through whole thousandths.
    return m_zoom == 1.0 ? Units::MmToPixels(mm, Screen::PixelsPerInch()).Value()
                         : int(std::lround(Units::MmToDots(mm, DisplayDpi())));
}

void TLabelView::applyZoom(double zoom)
{
    // The signal carries the zoom after the limits are applied. Whether the user chose it is left
    // alone, so fitting does not count as a choice.
    m_zoom = std::clamp(zoom, MinZoom, MaxZoom);
    emit ZoomChanged(m_zoom);
    LayoutLabel();
}

void TLabelView::SetZoom(double zoom)
{
    // From now on a new label size no longer opens fitted.
    m_zoomChosen = true;
    applyZoom(zoom);
}

void TLabelView::ZoomToFit()
{
    const TDimension *size = m_document.Entry().Dim();
    if (!size)
        return;
    // A label of 100 x 50 mm at 96 pixels to the inch is about 378 x 189 pixels. In a viewport of
    // 776 x 400 the room is 756 x 380, which gives 2.0 across and 2.01 down; the smaller is taken,
    // so that both sides fit.
    const QSize room = viewport()->size() - QSize(20, 20);
    const double across = room.width() / Units::MmToDots(size->Width(), Screen::PixelsPerInch());
    const double down = room.height() / Units::MmToDots(size->Height(), Screen::PixelsPerInch());
    applyZoom(std::min(across, down));
}

void TLabelView::ZoomBy(int steps, QPoint anchor)
{
    // A step goes to the nearest level beyond the present zoom, which need not be a level: from a
    // fitted 1.2, in goes to 1.5 and out to 1.0. Past either end the zoom stays. The small
    // tolerance keeps a level from being found as its own neighbour.
    static const double levels[] = {0.5, 0.67, 1.0, 1.5, 2.0, 3.0, 4.0, 6.0, 8.0};
    double next = m_zoom;
    if (steps > 0) {
        for (double level : levels)
            if (level > m_zoom + 1e-9) {
                next = level;
                break;
            }
    } else {
        for (auto it = std::rbegin(levels); it != std::rend(levels); ++it)
            if (*it < m_zoom - 1e-9) {
                next = *it;
                break;
            }
    }
    // The point of the label under the anchor stays under it.
    const QPointF before = QPointF(m_label->mapFrom(viewport(), anchor)) / m_zoom;
    // The point has to be read before this and the scroll bars set after it, when they have the
    // new range. With the label at 10, an unscrolled anchor at 210 is point 200 at zoom 1; at zoom
    // 2 it lies at 410, so the bar goes to 200. Near an edge the bar stops at its limit and the
    // point shifts.
    SetZoom(next);
    const QPointF after = before * m_zoom + QPointF(m_label->pos());
    horizontalScrollBar()->setValue(int(std::lround(after.x() - anchor.x())));
    verticalScrollBar()->setValue(int(std::lround(after.y() - anchor.y())));
}

TSnapLines TLabelView::SnapLines() const
{
    // In millimetres from the printable area's corner: the label's edges,
    // its margins and its centre lines, and the other objects.
    TSnapLines lines;
    const TSticky &entry = m_document.Entry();
    if (const TDimension *size = entry.Dim()) {
        const TMillimetres left = entry.LeftMargin(), top = entry.TopMargin();
        const TMillimetres width = size->Width(), height = size->Height();
        const auto mm = [](TMillimetres length) { return length.Value(); };
        // For a label 100 mm wide with margins of 5 left and 3 right, the lines are at -5, 0, 92,
        // 95 and 45.
        lines.X = {mm(-left), 0, mm(width - left - entry.RightMargin()), mm(width - left), mm(width / 2 - left)};
        lines.Y = {mm(-top), 0, mm(height - top - entry.BottomMargin()), mm(height - top), mm(height / 2 - top)};
    }
    // The selected objects are left out, or what is being moved would snap to itself.
    for (const auto &object : m_document.Objects())
        if (!m_document.IsSelected(object.get()))
            AddBoxLines(lines, object->Box().MmRect());
    return lines;
}

void TLabelView::SetGuides(std::optional<double> x, std::optional<double> y)
{
    m_guideX = x;
    m_guideY = y;
    m_overlay->update();
}

void TLabelView::SetBand(QRect band)
{
    // A null rectangle takes the band away.
    m_band = band;
    m_overlay->update();
}

QPointF TLabelView::AreaMm(QPointF pixels) const
{
    // The reverse of what paintGuides does: the origin's fraction goes off first, then pixels
    // become millimetres.
    return (pixels - ExactOrigin(m_area)) / Units::MmToDots(1_mm, DisplayDpi());
}

void TLabelView::paintOverlay(QPainter &painter) const
{
    // In the printable area's pixels.
    painter.translate(m_area->mapTo(m_surface, QPoint()));
    paintEdgeMarks(painter);
    paintGuides(painter);
    painter.setPen(QPen(QColor(0x30, 0x70, 0xd0), 1, Qt::DashLine));
    // A single object has its handles, so only several are framed. Moving the left and top edges
    // out by one puts the line just outside: a view over pixels 10 to 29 is framed at 9 and 30.
    if (m_document.Selection().size() > 1)
        for (const TStickyObject *object : m_document.Selection())
            painter.drawRect(ViewGeometry(*object, m_area).adjusted(-1, -1, 0, 0));
    // A text being edited: a solid frame around the box that takes the keys.
    if (const QWidget *edited = EditedText()) {
        // The dashed pen is kept for the band drawn below.
        painter.save();
        painter.setPen(QPen(QColor(0x30, 0x70, 0xd0), 2));
        painter.drawRect(QRectF(edited->geometry()).adjusted(-1, -1, 1, 1));
        painter.restore();
    }
    if (!m_band.isNull()) {
        painter.setBrush(QColor(0x30, 0x70, 0xd0, 40));
        painter.drawRect(m_band);
    }
}

void TLabelView::paintGrid(QPainter &painter) const
{
    const QPointF origin = ExactOrigin(m_area);
    const double mm = Units::MmToDots(1_mm, DisplayDpi());
    // At 96 pixels to the inch a millimetre has 7.56 pixels at zoom 2 and 11.3 at zoom 3, so of
    // these two only zoom 3 has a grid.
    if (mm < GridShownFrom)
        return;
    painter.setPen(QPen(QColor(0x80, 0x90, 0xa0, 60), 1));
    // The position is added up unrounded from the exact origin, so the lines stay on whole
    // millimetres across the label.
    for (double x = origin.x(); x < m_area->width(); x += mm)
        painter.drawLine(QPointF(x, 0), QPointF(x, m_area->height()));
    for (double y = origin.y(); y < m_area->height(); y += mm)
        painter.drawLine(QPointF(0, y), QPointF(m_area->width(), y));
}

void TLabelView::paintGuides(QPainter &painter) const
{
    const QPointF origin = ExactOrigin(m_area);
    painter.save();
    // The overlay reaches beyond the printable area; a guide at the label's own edge, left of 0,
    // is cut off here. The restore below lifts the clip, as the frames drawn next may lie outside.
    painter.setClipRect(m_area->rect());
    painter.setPen(QPen(QColor(0xe0, 0x20, 0xa0), 1));
    if (m_guideX) {
        const double x = origin.x() + Units::MmToDots(TMillimetres(*m_guideX), DisplayDpi());
        painter.drawLine(QPointF(x, 0), QPointF(x, m_area->height()));
    }
    if (m_guideY) {
        const double y = origin.y() + Units::MmToDots(TMillimetres(*m_guideY), DisplayDpi());
        painter.drawLine(QPointF(0, y), QPointF(m_area->width(), y));
    }
    painter.restore();
}

void TLabelView::paintEdgeMarks(QPainter &painter) const
{
    const TSticky &entry = m_document.Entry();
    // Without a size there are no edges to measure against.
    if (!entry.Dim())
        return;
    // Drawn on the overlay, so that the mark lies above the views and the area's edge or round
    // mask does not cut it.
    for (const auto &object : m_document.Objects())
        if (const QString problem = EdgeProblem(*object, *entry.Dim(), entry); !problem.isEmpty())
            PaintWrongMark(painter, QRectF(ViewGeometry(*object, m_area)), problem, DisplayDpi());
}
