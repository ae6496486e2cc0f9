#pragma once

#include "core/Units.h"
#include "paint/DotGrid.h"

#include <QImage>
#include <QPointF>
#include <QString>

#include <functional>

class QPageLayout;
class QPainter;
class QIODevice;
class QWidget;
class TReport;

// Where the page lies on a device: device units per inch (with a printer's
// correction of scale), the device position of the paper's top-left corner,
// the dots that codes are made of (a printer's or an image's; any printer's
// for a PDF or a screen), and the device's own units per inch before the
// correction (0: DpiX).
struct TPageMapping {
    double DpiX = 96;
    double DpiY = 96;
    QPointF Origin;
    TDotGrid Grid = TDotGrid::AnyPrinter();
    double DeviceDpi = 0;
};

// A printer's correction: what is meant at x mm from the paper's left edge
// is drawn at x × ScaleX + OffsetX, and the same down.
struct TPrintCorrection {
    TMillimetres OffsetX{};
    TMillimetres OffsetY{};
    double ScaleX = 1;
    double ScaleY = 1;
};

// The report's page, portrait and without margins.
QPageLayout PageLayoutOf(const TReport &report);

// Paints the page's visible elements on any painter: preview, printer, PDF
// or image. With whitePage the paper is filled white first.
void RenderPage(const TReport &report, QPainter &painter, const TPageMapping &mapping, bool whitePage);

// The page as an image of the given resolution, its codes on the image's
// dots; for a printer with its correction.
QImage RenderPageImage(const TReport &report, double dpi, const TPrintCorrection &correction = {});
// The same, drawn straight into 8-bit grey where nothing on the page has
// colour (nor a picture that may have): the dots RenderPageImage gives,
// without a copy of the page in colour. Else as RenderPageImage gives it.
QImage RenderPageImageInGrey(const TReport &report, double dpi, const TPrintCorrection &correction = {});
// The page in 8-bit grey when every dot of it is grey, else as it is.
QImage GreyIfUncoloured(const QImage &page);

// Several pages of one document: Page(k) gives the report of page k (from
// 0), which may be the same report redrawn for each page.
struct TPages {
    int Count = 1;
    std::function<const TReport &(int)> Page;
    // What they are, for the title of a PDF and a print job.
    QString Title{};
    // Labels on a roll, a page for each row.
    bool OnRoll = false;
    // Drawing on several threads: at most Jobs threads draw at once, each
    // from its own copy of the pages that Copy makes (on that thread, with
    // reports of its own); without Copy the pages are drawn on one thread.
    int Jobs = 1;
    std::function<TPages()> Copy{};
    // The page as drawn for one copy of the run (from 0) of how many, where
    // the copies differ (labels numbered across the copies); RepeatPages
    // asks for it where there is one, else for Page.
    std::function<const TReport &(int page, int copy, int copies)> PageOfCopy{};

    static TPages One(const TReport &report)
    {
        return {1, [&report](int) -> const TReport & { return report; }};
    }
    // Whether more than one thread may draw the pages.
    bool DrawnOnThreads() const { return Jobs > 1 && Count > 1 && Copy; }
};

// Every page the copies times over: the whole run again and again, or on a
// roll each label that many times in a row.
TPages RepeatPages(const TPages &pages, int copies);

// The pages as a PDF, each on its own page size, text as text and shapes as vector shapes.
// Written through a temporary file, each page as it is drawn: on failure
// nothing is left half-written and *error says why.
bool WritePagesPdf(const TPages &pages, const QString &path, QString *error = nullptr);
// The pages as a PDF into the device, each page as it is drawn, its codes
// on the grid's dots; for a printer with its correction.
void WritePdf(const TPages &pages, QIODevice &device, TDotGrid grid = TDotGrid::AnyPrinter(),
              const TPrintCorrection &correction = {});
// The same for the pages from first to end - 1 alone.
void WritePdfPages(const TPages &pages, int first, int end, QIODevice &device, TDotGrid grid,
                   const TPrintCorrection &correction);

// Where a corrected page lies on a device of the resolution whose origin is
// the paper's corner, with the codes on the grid.
TPageMapping CorrectedMapping(double dpi, const TPrintCorrection &correction, TDotGrid grid);
