#pragma once

#include "sheet/RegionDef.h"

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

class TQuire;
class TReport;
class TReportRegion;
class TReportShape;

// The frames of a sheet's cells on its page: each label's outline (for a
// round label a circle inside its cell), black, red where the label lies
// off the page or on top of its neighbours, magenta where its design is
// gone. Shown in the preview and on a test print, hidden on paper.
class TSheetFrames {
public:
    // The frames of the cells on the page; changed is told when they are
    // shown or hidden.
    TSheetFrames(TReport &page, const TRegionList &cells, std::function<void()> changed)
        : m_page(page), m_cells(cells), m_changed(std::move(changed))
    {
    }

    // Frames the region of a new cell, shown or hidden as the others are; a
    // round label's circle is the region's first child.
    void Frame(TReportRegion &region, bool circle);
    // Forgets the frames of the cells built before, when the grid is built
    // again.
    void Forget() { m_circles.clear(); }
    // Gives the cell's frame the colour of what is wrong with it.
    void Mark(TRegionDef &cell, const TQuire &quire) const;
    // How many of a cell region's first children are its frame: they stay
    // when the cell is drawn again.
    std::size_t InCell() const { return m_circles.empty() ? 0 : 1; }

    // Shows or hides the frames of the cells.
    void Show(bool show);
    bool Shown() const { return m_shown; }
    // The circles of round labels, one for each cell; none for rectangles.
    const std::vector<TReportShape *> &Circles() const { return m_circles; }

    // The page with its frames shown or not, for paper and files; the
    // frames come back as they were afterwards. Frames on paper make a test
    // print, every label's outline, to hold against the stock.
    template <class Output>
    auto With(bool frames, Output &&output)
    {
        const bool shown = m_shown;
        Show(frames);
        auto result = output(std::as_const(m_page));
        Show(shown);
        return result;
    }
    template <class Output>
    auto Without(Output &&output)
    {
        return With(false, std::forward<Output>(output));
    }

private:
    TReport &m_page;
    const TRegionList &m_cells;
    std::function<void()> m_changed;
    std::vector<TReportShape *> m_circles;
    bool m_shown = true;
};
