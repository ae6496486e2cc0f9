#include "printing/PagePrinter.h"

#include "core/Units.h"
#include "report/Report.h"

#include <QPainter>
#include <QPrinter>

bool PrintPages(const TPages &pages, QPrinter &printer, const TPrintCorrection &correction)
{
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const double dpi = printer.resolution();
    // With a full page the device's origin is the paper's corner.
    const TPageMapping mapping{dpi * correction.ScaleX, dpi * correction.ScaleY,
                               QPointF(Units::MmToDots(correction.OffsetXMm, dpi),
                                       Units::MmToDots(correction.OffsetYMm, dpi))};
    for (int k = 0; k < pages.Count; ++k) {
        const TReport &page = pages.Page(k);
        if (k > 0) {
            printer.setPageLayout(PageLayoutOf(page));
            if (!printer.newPage())
                return false;
        }
        RenderPage(page, painter, mapping, false);
    }
    return painter.end();
}
