/*
 * Draws pages as one-bit images and streams them as compressed CUPS raster into a job.
 * SubmitCupsJob calls back the function given to it, which opens the raster stream and writes page
 * after page, a header and then its lines; the stream hands its bytes to writeToJob, and so to the
 * open document. The first failure ends the loop and comes back as false, upon which the job is
 * cancelled.
 */
#include "cups/CupsJob.h"
#include "cups/CupsPrinting.h"

#include <cups/raster.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// The raster header of a page of w x h dots at the resolution: black dots,
// one bit each.
cups_page_header2_t rasterHeader(int w, int h, int dpi)
{
    cups_page_header2_t header;
    std::memset(&header, 0, sizeof header);
    header.HWResolution[0] = header.HWResolution[1] = unsigned(dpi);
    // Dots to points: 812 dots at 203 dpi are 288 points. PageSize takes them rounded,
    // cupsPageSize with their fraction.
    const double wide = w * 72.0 / dpi, high = h * 72.0 / dpi;
    header.PageSize[0] = unsigned(std::lround(wide));
    header.PageSize[1] = unsigned(std::lround(high));
    header.cupsPageSize[0] = float(wide);
    header.cupsPageSize[1] = float(high);
    header.ImagingBoundingBox[2] = header.PageSize[0];
    header.ImagingBoundingBox[3] = header.PageSize[1];
    header.NumCopies = 1;
    header.cupsWidth = unsigned(w);
    header.cupsHeight = unsigned(h);
    header.cupsBitsPerColor = 1;
    header.cupsBitsPerPixel = 1;
    // Rounded up to whole bytes: 812 dots take 102.
    header.cupsBytesPerLine = unsigned((w + 7) / 8);
    header.cupsColorOrder = CUPS_ORDER_CHUNKED;
    header.cupsColorSpace = CUPS_CSPACE_K;
    header.cupsNumColors = 1;
    std::snprintf(header.cupsPageSizeName, sizeof header.cupsPageSizeName, "Custom.%gx%gpt", wide, high);
    return header;
}

// The page in black dots: those darker than mid grey.
bool writePage(cups_raster_t *raster, const QImage &drawn, int dpi)
{
    const QImage page = drawn.convertToFormat(QImage::Format_Grayscale8);
    cups_page_header2_t header = rasterHeader(page.width(), page.height(), dpi);
    if (!cupsRasterWriteHeader2(raster, &header))
        return false;
    std::vector<unsigned char> line(header.cupsBytesPerLine);
    for (int y = 0; y < page.height(); ++y) {
        // The buffer serves each line in turn and the loop below only sets bits, so the last
        // line's dots must go first.
        std::fill(line.begin(), line.end(), 0);
        const uchar *dots = page.constScanLine(y);
        // The leftmost dot is the highest bit: x = 10 sets 0x20 in byte 1. Grey 127 prints, 128
        // does not.
        for (int x = 0; x < page.width(); ++x)
            if (dots[x] < 128)
                line[size_t(x / 8)] |= static_cast<unsigned char>(0x80 >> (x % 8));
        if (cupsRasterWritePixels(raster, line.data(), header.cupsBytesPerLine) != header.cupsBytesPerLine)
            return false;
    }
    return true;
}

ssize_t writeToJob(void *, unsigned char *bytes, size_t length)
{
    return WriteToCupsJob(reinterpret_cast<const char *>(bytes), length) ? ssize_t(length) : -1;
}

}  // namespace

bool PrintOnLabelPrinter(const TPages &pages, const TCupsPrinter &printer, const TPrintCorrection &correction,
                         QString *error)
{
    // Rounded, as a resolution given per centimetre comes as a fraction: 299.72 becomes 300.
    const int dpi = int(std::lround(printer.Dpi));
    if (dpi <= 0) {
        *error = QStringLiteral("printer %1 does not say its resolution").arg(printer.Name);
        return false;
    }
    return SubmitCupsJob(
        printer, pages.Title, "application/vnd.cups-raster", {},
        [&] {
            cups_raster_t *raster = cupsRasterOpenIO(writeToJob, nullptr, CUPS_RASTER_WRITE_COMPRESSED);
            if (!raster)
                return false;
            bool written = true;
            for (int k = 0; k < pages.Count && written; ++k)
                written = writePage(raster, RenderPageImage(pages.Page(k), dpi, correction), dpi);
            // Closed before SubmitCupsJob finishes the document the stream writes into.
            cupsRasterClose(raster);
            return written;
        },
        error);
}
