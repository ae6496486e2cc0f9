#pragma once

#include "core/Units.h"
#include "label/ObjectKind.h"

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QScrollArea>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QPainter;
class TDesignerTool;
class THandleTool;
class TLabelDocument;
class TPlaceTool;
class TSelectTool;
class TStickyObject;
class TTextElementView;
struct TSnapLines;

// The designer's label ("pDesigner"): the label with its printable area
// ("pSticky") at a zoom on a dark surface, a view of each of the document's
// objects on the area, the eight handles around the current object, and
// above them the snapping guides, the frames of a selection of several and
// the rubber band. It follows the document's signals, and passes the mouse
// to the tool at hand: placing a new object, resizing by a handle, or
// selecting and moving. The keys that act on the objects are its own while
// it has the focus.
class TLabelView : public QScrollArea {
    Q_OBJECT
public:
    TLabelView(TLabelDocument &document, QWidget *parent);
    ~TLabelView() override;

    TLabelDocument &Document() const { return m_document; }
    // Creates the widget that shows an object on the area, and what a
    // double click on an object that is not a text does (false: nothing).
    std::function<QWidget *(TStickyObject &, QWidget *area)> CreateView;
    std::function<bool(TStickyObject &)> OpenObject;
    // Whether a drag snaps, unless Alt is held.
    std::function<bool()> Snapping;

    QWidget *ViewOf(const TStickyObject *object) const;
    // The printable area, on which the objects' views lie.
    QWidget *Area() const { return m_area; }
    // Lays the label out anew for its size, its margins and the zoom.
    void LayoutLabel();
    // Shows the handles around the object as its box now is, selecting it
    // alone when it is not selected.
    void PlaceHandles(TStickyObject *object);

    // Adds an object of a kind, as the document does, or in a box of the
    // area; a new text takes the keys.
    TStickyObject *Add(TObjectKind kind);
    TStickyObject *Place(TObjectKind kind, const QRectF &boxMm, const std::function<void(TStickyObject &)> &adjust);
    // The kind that the next click or drag on the label adds, once; none
    // for selecting. Escape puts it down, Enter adds it at a free place.
    std::optional<TObjectKind> PlacingKind() const { return m_placing; }
    void ChoosePlacing(std::optional<TObjectKind> kind);
    // Enter and Escape while a kind is chosen; false for any other key.
    bool PlacingKey(int key);

    // Gives a text's characters the keys, the caret at a point of its
    // viewport or at the end; the text alone is selected.
    void EditText(TStickyObject &text, std::optional<QPointF> caretAt = std::nullopt);
    // The text whose characters take the keys, or none.
    TTextElementView *EditedText() const;

    // The zoom: 1 shows a label pixel as a screen pixel; from 0.5 to 8.
    double Zoom() const { return m_zoom; }
    void SetZoom(double zoom);
    // The label as large as the surface shows it whole; once the user
    // zoomed, a new size keeps the zoom.
    void ZoomToFit();
    bool ZoomChosen() const { return m_zoomChosen; }
    // One step in or out, keeping the label's point under the anchor (a
    // point of the viewport) where it is.
    void ZoomBy(int steps, QPoint anchor);
    static constexpr double MinZoom = 0.5;
    static constexpr double MaxZoom = 8.0;

    // What the tools work with: the objects whose boxes, as shown, hold a
    // point of the area, topmost first; the area's pixels as shown, and in
    // millimetres; the lines a drag snaps to; the guides and the band.
    std::vector<TStickyObject *> ObjectsAt(QPointF point) const;
    QPointF AreaMm(QPointF pixels) const;
    double DisplayDpi() const;
    TSnapLines SnapLines() const;
    std::optional<double> GuideX() const { return m_guideX; }
    std::optional<double> GuideY() const { return m_guideY; }
    void SetGuides(std::optional<double> x, std::optional<double> y);
    QRect Band() const { return m_band; }
    void SetBand(QRect band);
    // How near, in screen pixels, a line pulls what is dragged.
    static constexpr double SnapDistance = 5;

signals:
    void ZoomChanged(double zoom);
    void PlacingChanged(std::optional<TObjectKind> kind);
    // The user placed a new object other than a text (which takes the keys
    // itself).
    void Placed(TStickyObject *object);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildSurface();
    void buildHandles();
    void followDocument();
    void showObject(TStickyObject *object);
    void dropView(TStickyObject *object);
    void refreshView(TStickyObject *object);
    void restackViews();
    void showSelection();
    void showHandles(bool visible);
    void applyZoom(double zoom);
    int screenPixels(TMillimetres mm) const;
    bool mouseEvent(QObject *watched, QMouseEvent *event);
    bool doubleClicked(QObject *watched, QMouseEvent *event);
    bool designerKey(QKeyEvent *event);
    void paintOverlay(QPainter &painter) const;
    void paintGrid(QPainter &painter) const;
    void paintGuides(QPainter &painter) const;
    // Each object that its label's edge would cut off, marked as a code
    // that would not scan is: its whole box crossed, with the reason.
    void paintEdgeMarks(QPainter &painter) const;

    TLabelDocument &m_document;
    QWidget *m_surface = nullptr;
    QWidget *m_label = nullptr;  // the label with its margins
    QWidget *m_area = nullptr;   // the printable area
    QWidget *m_overlay = nullptr;
    std::array<QWidget *, 8> m_handles{};
    std::map<const TStickyObject *, QWidget *> m_views;
    // The widgets that take an object's mouse: its view, a text's viewport.
    std::map<const QObject *, TStickyObject *> m_mouseTargets;
    std::unique_ptr<TSelectTool> m_select;
    std::unique_ptr<THandleTool> m_resize;
    std::unique_ptr<TPlaceTool> m_place;
    std::optional<TObjectKind> m_placing;
    const class TDimension *m_laidOutSize = nullptr;
    double m_zoom = 1.0;
    bool m_zoomChosen = false;
    std::optional<double> m_guideX;  // millimetres, while dragging
    std::optional<double> m_guideY;
    QRect m_band;
};
