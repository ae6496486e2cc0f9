/*
 * Outlines the cells of a sheet and colours the outlines. A rectangular label is framed by the pen
 * of its own region, a round one by a circle created inside the region, and whether any circles
 * are listed tells Show and Mark which of the two to change. So Forget must come before a grid is
 * framed anew.
 */
#include "sheet/SheetFrames.h"

#include "catalogue/Quire.h"
#include "graphics/Colors.h"
#include "report/Report.h"

namespace {

TPenStyle frameStyle(bool show) { return show ? TPenStyle::psInsideFrame : TPenStyle::psClear; }

}  // namespace

void TSheetFrames::Frame(TReportRegion &region, bool circle)
{
    region.PenWidth = 3;
    region.PenStyle = TPenStyle::psSolid;
    if (!circle) {
        if (!m_shown)
            region.PenStyle = frameStyle(false);
        return;
    }
    region.PenStyle = TPenStyle::psClear;
    auto *frame = m_page.Create<TReportShape>(&region);
    frame->Left = region.Left;
    frame->Top = region.Top;
    frame->Width = region.Width;
    frame->Height = region.Height;
    frame->Shape = TShapeType::stCircle;
    if (!m_shown)
        frame->Pen.Style = frameStyle(false);
    m_circles.push_back(frame);
}

// A cell off the page or on top of its neighbours has its frame in red; a
// cell whose design is gone, in magenta.
void TSheetFrames::Mark(TRegionDef &cell, const TQuire &quire) const
{
    TColor color = clBlack;
    // Place is judged first: a cell that lies wrong and has also lost its design is red.
    if (!quire.CellFits(cell.RowIx, cell.ColIx))
        color = clRed;
    else if (!cell.MissingStickyId.isEmpty())
        color = clFuchsia;
    cell.ppRegion->PenColor = color;
    // The cast relies on Frame's circle being the region's first child.
    if (!m_circles.empty() && !cell.ppRegion->Children().empty())
        static_cast<TReportShape &>(*cell.ppRegion->Children().front()).Pen.Color = color;
}

void TSheetFrames::Show(bool show)
{
    m_shown = show;
    if (m_circles.empty()) {
        for (const auto &cell : m_cells)
            cell->ppRegion->PenStyle = frameStyle(show);
    } else {
        for (TReportShape *frame : m_circles)
            frame->Pen.Style = frameStyle(show);
    }
    if (m_changed)
        m_changed();
}
