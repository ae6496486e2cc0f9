// The designer's view of the label: zoom, the grid and snapping guides.
#include "designer/StickyDefForm.h"

#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueEdits.h"
#include "core/ScopedFlag.h"
#include "core/Units.h"
#include "designer/ElementViews.h"
#include "designer/ObjectClipboard.h"
#include "designer/PropertyGroups.h"
#include "designer/Snapping.h"
#include "graphics/Screen.h"
#include "label/ObjectKinds.h"
#include "label/Placement.h"
#include "label/StickyDefinitionFile.h"
#include "paint/SymbolGrid.h"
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

// Turns the label's millimetres into screen pixels and back at the current zoom, and draws what
// lies over the label: the grid, the guides and the edge marks. Zoom, whether chosen, stepped or
// fitted, ends in applyZoom, which limits it and lays the label out again. Painting and snapping
// share one origin, the printable area's corner, so a length in millimetres means the same to both
// at any zoom.
double TfrmStickyDef::displayDpi() const { return Screen::PixelsPerInch() * m_zoom; }

int TfrmStickyDef::screenPixels(TMillimetres mm) const
{
    // At 100 % as label pixels are counted, through whole thousandths.
    return m_zoom == 1.0 ? Units::MmToPixels(mm, Screen::PixelsPerInch()).Value()
                         : int(std::lround(Units::MmToDots(mm, displayDpi())));
}

// Does not set m_zoomChosen, so fitting the label does not count as the user's choice; SetZoom is
// the way in that does.
void TfrmStickyDef::applyZoom(double zoom)
{
    m_zoom = std::clamp(zoom, MinZoom, MaxZoom);
    lblZoom->setText(QStringLiteral("%1 %").arg(std::lround(m_zoom * 100)));
    LayoutLabel();
}

void TfrmStickyDef::SetZoom(double zoom)
{
    m_zoomChosen = true;
    applyZoom(zoom);
}

// ZoomToFit measures the viewport, so the fit waits for the first showing. Later show events, as
// after minimising, leave the zoom as it is.
void TfrmStickyDef::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shownOnce) {
        m_shownOnce = true;
        if (!m_zoomChosen)
            ZoomToFit();  // a design opens fitted to the surface
    }
}

void TfrmStickyDef::ZoomToFit()
{
    if (!m_dim)
        return;
    // The 20 pixels keep a gap around the label. With 800 by 400 pixels of room and a label of 400
    // by 100 pixels at 100 %, the ratios are 2 and 4, and the smaller one, 2, shows the whole
    // label.
    const QSize room = pDesigner->viewport()->size() - QSize(20, 20);
    const double across = room.width() / Units::MmToDots(m_dim->Width(), Screen::PixelsPerInch());
    const double down = room.height() / Units::MmToDots(m_dim->Height(), Screen::PixelsPerInch());
    applyZoom(std::min(across, down));
}

// Only the sign of steps counts: a call moves one level. From a fitted 1.2, up gives 1.5 and down
// gives 1.0; past the last level the zoom stays. The 1e-9 keeps a zoom that already stands on a
// level from finding that level again.
void TfrmStickyDef::ZoomBy(int steps, QPoint anchor)
{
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
    const QPointF before = QPointF(pStickyWithMargins->mapFrom(pDesigner->viewport(), anchor)) / m_zoom;
    SetZoom(next);
    // Reads m_zoom and not next, because applyZoom may have limited it, and the label's position
    // only after the new layout. A scroll bar holds its value within its range, so near the edges
    // the point can still move.
    const QPointF after = before * m_zoom + QPointF(pStickyWithMargins->pos());
    pDesigner->horizontalScrollBar()->setValue(int(std::lround(after.x() - anchor.x())));
    pDesigner->verticalScrollBar()->setValue(int(std::lround(after.y() - anchor.y())));
}

TSnapLines TfrmStickyDef::snapLines() const
{
    // In millimetres from the printable area's corner: the label's edges,
    // its margins and its centre lines, and the other objects.
    TSnapLines lines;
    if (m_dim && m_sticky) {
        const TMillimetres left = m_sticky->LeftMargin(), top = m_sticky->TopMargin();
        const TMillimetres width = m_dim->Width(), height = m_dim->Height();
        const auto mm = [](TMillimetres length) { return length.Value(); };
        // For a label 60 mm wide with margins of 3 left and 2 right, the lines stand at -3, 0, 55,
        // 57 and 27: left edge, left margin, right margin, right edge and centre.
        lines.X = {mm(-left), 0, mm(width - left - m_sticky->RightMargin()), mm(width - left), mm(width / 2 - left)};
        lines.Y = {mm(-top), 0, mm(height - top - m_sticky->BottomMargin()), mm(height - top), mm(height / 2 - top)};
    }
    // Selected objects are left out; otherwise a dragged object would find its own edges to snap
    // to.
    for (const auto &object : m_document->Objects())
        if (std::find(m_selection.begin(), m_selection.end(), object.get()) == m_selection.end())
            AddBoxLines(lines, object->Box().MmRect());
    return lines;
}

void TfrmStickyDef::paintGrid(QPainter &painter) const
{
    const QPointF origin = ExactOrigin(pSticky);
    const double mm = Units::MmToDots(1_mm, displayDpi());
    // A millimetre of too few pixels would run the lines together, so small zooms show no grid.
    if (mm < GridShownFrom)
        return;
    painter.setPen(QPen(QColor(0x80, 0x90, 0xa0, 60), 1));
    for (double x = origin.x(); x < pSticky->width(); x += mm)
        painter.drawLine(QPointF(x, 0), QPointF(x, pSticky->height()));
    for (double y = origin.y(); y < pSticky->height(); y += mm)
        painter.drawLine(QPointF(0, y), QPointF(pSticky->width(), y));
}

void TfrmStickyDef::paintGuides(QPainter &painter) const
{
    const QPointF origin = ExactOrigin(pSticky);
    painter.save();
    painter.setClipRect(pSticky->rect());
    painter.setPen(QPen(QColor(0xe0, 0x20, 0xa0), 1));
    if (m_guideX) {
        const double x = origin.x() + Units::MmToDots(TMillimetres(*m_guideX), displayDpi());
        painter.drawLine(QPointF(x, 0), QPointF(x, pSticky->height()));
    }
    if (m_guideY) {
        const double y = origin.y() + Units::MmToDots(TMillimetres(*m_guideY), displayDpi());
        painter.drawLine(QPointF(0, y), QPointF(pSticky->width(), y));
    }
    painter.restore();
}

void TfrmStickyDef::paintEdgeMarks(QPainter &painter) const
{
    if (!m_dim || !m_sticky)
        return;
    for (const auto &object : m_document->Objects())
        if (const QString problem = EdgeProblem(*object, *m_dim, *m_sticky); !problem.isEmpty())
            PaintRefusedCode(painter, QRectF(ViewGeometry(*object, pSticky)), problem, displayDpi());
}

std::pair<TThousandths, TThousandths> TfrmStickyDef::keptInside(const TBoxSpan &span, TThousandths dx,
                                                                TThousandths dy) const
{
    const QSizeF area = areaSizeMm();
    return {ShiftKeptInside(span.Left, span.Right, dx, Units::RoundToThousandths(TMillimetres(area.width()))),
            ShiftKeptInside(span.Top, span.Bottom, dy, Units::RoundToThousandths(TMillimetres(area.height())))};
}

// The reverse of the sum in paintGuides: with the origin at pixel 10 and 4 pixels to the
// millimetre, pixel 50 is 10 mm.
QPointF TfrmStickyDef::areaMm(QPointF pixels) const
{
    return (pixels - ExactOrigin(pSticky)) / Units::MmToDots(1_mm, displayDpi());
}

// Margins wider than the label give 0, not a negative size. Without a dimension or design the
// result is an invalid QSizeF, -1 by -1.
QSizeF TfrmStickyDef::areaSizeMm() const
{
    if (!m_dim || !m_sticky)
        return {};
    return {std::max(0.0, (m_dim->Width() - m_sticky->LeftMargin() - m_sticky->RightMargin()).Value()),
            std::max(0.0, (m_dim->Height() - m_sticky->TopMargin() - m_sticky->BottomMargin()).Value())};
}
