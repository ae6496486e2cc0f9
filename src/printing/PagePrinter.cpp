/*
 * Draws report pages in order with one painter on a QPrinter, all through a single mapping built
 * from its resolution, the correction and the dot grid.
 */
#include "printing/PagePrinter.h"

#include "report/Report.h"

#include <QPainter>
#include <QPrinter>

TDotGrid PrinterGrid(const QPrinter &printer)
{
    return printer.outputFormat() == QPrinter::PdfFormat ? TDotGrid::AnyPrinter()
                                                         : TDotGrid::Device(printer.resolution());
}

bool PrintPages(const TPages &pages, QPrinter &printer, const TPrintCorrection &correction)
{
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // With a full page the device's origin is the paper's corner.
    const TPageMapping mapping = CorrectedMapping(printer.resolution(), correction, PrinterGrid(printer));
    for (int k = 0; k < pages.Count; ++k) {
        const TReport &page = pages.Page(k);
        if (k > 0) {
            // A new layout applies from the next newPage(), so it is set first; page 0 keeps the
            // caller's.
            printer.setPageLayout(PageLayoutOf(page));
            // On this early return the painter's destructor ends the painting.
            if (!printer.newPage())
                return false;
        }
        RenderPage(page, painter, mapping, false);
    }
    return painter.end();
}
