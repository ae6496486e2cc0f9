/*
 * Turns a run of pages into the run to be printed: the pages that hold labels of the chosen range,
 * each told which of its labels to draw and whether to mirror it or add crop marks. The labels are
 * counted first; FinishPages then lists the pages to keep and wraps the run's page functions, so
 * that a report gets its finish at the moment it is handed out. That finish is stored in the
 * report itself and stays there until it is set again, which is what UnfinishPages is for.
 * CropMarkLines reads it back, so it must be called after the finish was set.
 */
#include "report/PageFinish.h"

#include "core/Units.h"

#include <QRectF>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

QRectF boxMm(const TReportElement &e)
{
    return QRectF(Units::ThousandthsToMm(e.Left).Value(), Units::ThousandthsToMm(e.Top).Value(),
                  Units::ThousandthsToMm(e.Width).Value(), Units::ThousandthsToMm(e.Height).Value());
}

// The page's cells (its top-level regions), and of them the labels it draws.
std::vector<QRectF> cellBoxes(const TReport &page)
{
    std::vector<QRectF> boxes;
    for (const auto &e : page.Title())
        if (e->ElementKind() == TReportElement::Kind::Region)
            boxes.push_back(boxMm(*e));
    return boxes;
}

// Counts the label regions from 0 in title order, just as PagePainter::Page does. The two must
// agree, or crop marks would stand at labels that are left out.
std::vector<QRectF> drawnLabels(const TReport &page)
{
    std::vector<QRectF> labels;
    int label = 0;
    const TPageFinish &finish = page.Finish();
    for (const auto &e : page.Title())
        if (e->ElementKind() == TReportElement::Kind::Region && static_cast<const TReportRegion &>(*e).HoldsLabel) {
            if (label >= finish.FirstLabel && label < finish.EndLabel)
                labels.push_back(boxMm(*e));
            ++label;
        }
    return labels;
}

// A mark from the point `from` running outward by `step` (a unit vector
// along an axis), cut where it would come within the clearance of a cell
// or leave the page; nothing when less than half a millimetre stays.
std::optional<QLineF> mark(QPointF from, QPointF step, const std::vector<QRectF> &cells, const QRectF &page)
{
    // Example: a label's left edge at 10 gives a start at 9.5; a neighbouring cell that ends at 8
    // is kept clear up to 8.3, so near is 1.2 and the mark is cut from 4 to 1.2.
    double length = CropMarkLengthMm;
    const double c = CropMarkClearanceMm;
    const bool across = step.y() == 0;
    for (const QRectF &cell : cells) {
        const QRectF kept = cell.adjusted(-c, -c, c, c);
        // The cell lies on the mark's line?
        if (across ? (from.y() < kept.top() || from.y() > kept.bottom())
                   : (from.x() < kept.left() || from.x() > kept.right()))
            continue;
        // How far along the mark the kept area begins and ends.
        const double near = across ? (step.x() > 0 ? kept.left() - from.x() : from.x() - kept.right())
                                   : (step.y() > 0 ? kept.top() - from.y() : from.y() - kept.bottom());
        const double far = near + (across ? kept.width() : kept.height());
        // The label's own cell leaves here: a mark starts 0.5 from the corner and the clearance is
        // 0.3, so far is -0.2. Were the offset smaller than the clearance, near would be negative
        // and far not, and the label's marks would all shrink to nothing.
        if (far < 0)
            continue;  // behind the mark's start
        length = std::min(length, std::max(near, 0.0));
    }
    // Within the page.
    const QPointF end = from + step * length;
    // A mark that starts at 2.5 and runs 4 to the left would end at -1.5; over is then 1.5 and 2.5
    // remain.
    const double over =
        std::max({page.left() - end.x(), end.x() - page.right(), page.top() - end.y(), end.y() - page.bottom(), 0.0});
    length -= over;
    if (length < 0.5)
        return std::nullopt;
    return QLineF(from, from + step * length);
}

}  // namespace

int PageLabelCount(const TReport &page)
{
    return int(std::count_if(page.Title().begin(), page.Title().end(), [](const auto &e) {
        return e->ElementKind() == TReportElement::Kind::Region && static_cast<const TReportRegion &>(*e).HoldsLabel;
    }));
}

TRunLabels CountRunLabels(const TPages &pages)
{
    TRunLabels labels;
    for (int k = 0; k < pages.Count; ++k) {
        labels.PerPage.push_back(PageLabelCount(pages.Page(k)));
        labels.Total += labels.PerPage.back();
    }
    return labels;
}

// Without a range the answer is true whatever the count. With one, a run without labels fails, as
// LastLabel cannot be both at least 1 and at most 0.
bool RangeWithinRun(const TPrintFinish &finish, const TRunLabels &labels)
{
    return !finish.HasRange()
        || (finish.FirstLabel >= 1 && finish.FirstLabel <= finish.LastLabel && finish.LastLabel <= labels.Total);
}

TPages FinishPages(const TPages &pages, const TPrintFinish &finish, const TRunLabels &labels)
{
    if (finish.IsPlain())
        return pages;
    // Each page of the finished run: the page of the run it is, and its
    // labels drawn.
    struct TFinishedPage {
        int Page;
        TPageFinish Finish;
    };
    // Shared by the page functions below, which outlive this call and may be copied along with the
    // result.
    auto finished = std::make_shared<std::vector<TFinishedPage>>();
    int before = 0;  // the run's labels on the pages before
    for (int k = 0; k < pages.Count; ++k) {
        TPageFinish page{finish.Mirror, finish.CropMarks};
        // Without a range the caller may pass no counts at all; the page then counts as 0 labels,
        // which is not used for anything.
        const int count = k < int(labels.PerPage.size()) ? labels.PerPage[std::size_t(k)] : 0;
        if (finish.HasRange()) {
            // From the run's labels counted from 1 to the page's counted from 0, end exclusive.
            // With 10 labels a page and the range 8 to 23, the pages get 7 to 10, 0 to 10 and 0 to
            // 3. A page before or after the range gets a first that is not below its end and is
            // dropped.
            page.FirstLabel = std::max(0, finish.FirstLabel - 1 - before);
            page.EndLabel = std::min(count, finish.LastLabel - before);
        }
        before += count;
        if (page.FirstLabel < page.EndLabel || !finish.HasRange())
            finished->push_back({k, page});
    }
    TPages result = pages;
    result.Count = int(finished->size());
    // The page of the run that a finished page is, drawn by draw, finished.
    const auto finishedPage = [finished](int k,
                                         const std::function<const TReport &(int page)> &draw) -> const TReport & {
        const TFinishedPage &page = (*finished)[std::size_t(k)];
        const TReport &report = draw(page.Page);
        // Set on each request and only after draw, since draw may hand out the same report for
        // several pages.
        report.SetFinish(page.Finish);
        return report;
    };
    result.Page = [inner = pages.Page, finishedPage](int k) -> const TReport & { return finishedPage(k, inner); };
    // Wrapped only where the run has one: RepeatPages tests whether the function is set, and an
    // empty one must stay empty.
    if (pages.PageOfCopy)
        result.PageOfCopy = [inner = pages.PageOfCopy, finishedPage](int k, int copy, int copies) -> const TReport & {
            return finishedPage(k, [&](int page) -> const TReport & { return inner(page, copy, copies); });
        };
    // The copy's pages are finished with the counts already made, so they are not gone through
    // again.
    if (pages.Copy)
        result.Copy = [copy = pages.Copy, finish, labels] { return FinishPages(copy(), finish, labels); };
    return result;
}

TPages FinishPages(const TPages &pages, const TPrintFinish &finish)
{
    return FinishPages(pages, finish, finish.HasRange() ? CountRunLabels(pages) : TRunLabels{});
}

void UnfinishPages(const TPages &pages)
{
    for (int k = 0; k < pages.Count; ++k)
        pages.Page(k).SetFinish({});
}

std::vector<QLineF> CropMarkLines(const TReport &page)
{
    // All cells stand in a mark's way, also those whose labels the range leaves out.
    const std::vector<QRectF> cells = cellBoxes(page);
    const QRectF paper(0, 0, Units::ThousandthsToMm(page.PageWidth()).Value(),
                       Units::ThousandthsToMm(page.PageHeight()).Value());
    std::vector<QLineF> lines;
    const double o = CropMarkOffsetMm;
    for (const QRectF &l : drawnLabels(page)) {
        const struct {
            QPointF From;
            QPointF Step;
        } marks[] = {
            {{l.left() - o, l.top()}, {-1, 0}},    {{l.left(), l.top() - o}, {0, -1}},
            {{l.right() + o, l.top()}, {1, 0}},    {{l.right(), l.top() - o}, {0, -1}},
            {{l.left() - o, l.bottom()}, {-1, 0}}, {{l.left(), l.bottom() + o}, {0, 1}},
            {{l.right() + o, l.bottom()}, {1, 0}}, {{l.right(), l.bottom() + o}, {0, 1}},
        };
        for (const auto &m : marks)
            if (const auto line = mark(m.From, m.Step, cells, paper))
                lines.push_back(*line);
    }
    return lines;
}
