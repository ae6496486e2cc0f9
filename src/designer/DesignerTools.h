#pragma once

#include "label/LabelDocument.h"

#include <QPoint>
#include <QPointF>
#include <QRect>

#include <vector>

class QMouseEvent;
class TLabelView;

// Where the mouse is on the designer's label: the event, the point of the
// printable area in its pixels as shown, and the object whose view or the
// handle the pointer is on (none: the area or the surface around it).
struct TPointer {
    QMouseEvent &Event;
    QPoint At;
    TStickyObject *Object = nullptr;
    int Handle = -1;
};

// One way of working with the mouse on the label. The view passes each
// press, move and release to the tool at hand; true when the tool took it.
class TDesignerTool {
public:
    explicit TDesignerTool(TLabelView &view) : m_view(view) {}
    virtual ~TDesignerTool() = default;
    TDesignerTool(const TDesignerTool &) = delete;
    TDesignerTool &operator=(const TDesignerTool &) = delete;

    virtual bool Press(const TPointer &pointer) = 0;
    virtual bool Move(const TPointer &pointer) = 0;
    virtual bool Release(const TPointer &pointer) = 0;

protected:
    TLabelDocument &document() const;

    TLabelView &m_view;
};

// Selecting and moving: a click selects an object (with Ctrl or Shift it
// joins the selection or leaves it, with Alt the one under it is reached),
// a drag moves the selection, snapped to the lines near it unless Alt is
// held, and kept inside the printable area; Shift and a drag size the
// object from its corner. On the empty area a drag is a rubber band.
class TSelectTool : public TDesignerTool {
public:
    using TDesignerTool::TDesignerTool;

    bool Press(const TPointer &pointer) override;
    bool Move(const TPointer &pointer) override;
    bool Release(const TPointer &pointer) override;

private:
    bool pressObject(TStickyObject &object, const QMouseEvent &event);
    void dragSelection(TStickyObject &target, const QMouseEvent &event);
    void sizeFromCorner(TStickyObject &target, const QMouseEvent &event);
    bool releaseObject(TStickyObject &object);
    bool releaseBand(const QMouseEvent &event);

    bool m_pressed = false;  // on an object, until the release
    bool m_toggleOnRelease = false;
    bool m_dragged = false;
    QPointF m_pressAt;
    std::vector<TLabelDocument::TDragStart> m_dragStart;
    QPoint m_bandStart;
};

// Resizing by one of the eight handles around the current object: each
// moves the edges it sits on, and an edge stops one pixel short of the
// opposite one.
class THandleTool : public TDesignerTool {
public:
    using TDesignerTool::TDesignerTool;

    bool Press(const TPointer &pointer) override;
    bool Move(const TPointer &pointer) override;
    bool Release(const TPointer &pointer) override;

private:
    bool m_pressed = false;
};

// Placing a new object of the chosen kind: a click puts its corner there at
// its starting size, a drag gives its box (and a line its direction); any
// other button puts the command down.
class TPlaceTool : public TDesignerTool {
public:
    using TDesignerTool::TDesignerTool;

    bool Press(const TPointer &pointer) override;
    bool Move(const TPointer &pointer) override;
    bool Release(const TPointer &pointer) override;

private:
    QPoint m_bandStart;
};
