/*
 * Sends pages to a CUPS queue as a single raster document. PrintOnLabelPrinter first asks the
 * queue for its default resolution, since the size of the images depends on it, then creates a
 * job, starts a document, streams the pages into it and finishes it. On the way LabelPrinterPage
 * renders a page in grey, and writePage cuts it to one bit a dot behind a matching header. These
 * calls share the default CUPS connection, so their order must hold: the bytes from writeToJob
 * land in whichever document is open there.
 */
#include "printing/RollPrinter.h"

#include "core/Units.h"
#include "report/Report.h"

#include <QPainter>

#include <cups/cups.h>
#include <cups/raster.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace {

QString lastCupsError() { return QString::fromUtf8(cupsLastErrorString()); }

// The queue's resolution as its driver gives it, or nullopt for a queue
// that CUPS does not know.
std::optional<double> printerResolution(const QByteArray &printer, QString *error)
{
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
                     printer.constData());
    ipp_t *request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "printer-resolution-default");
    // cupsDoRequest frees the request itself, so only the response needs an owner.
    const std::unique_ptr<ipp_t, decltype(&ippDelete)> response(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"),
                                                                &ippDelete);
    // Status codes up to OK_CONFLICTING still mean success, so a queue that ignored an attribute
    // is not taken for a missing one.
    if (!response || ippGetStatusCode(response.get()) > IPP_STATUS_OK_CONFLICTING) {
        *error = QStringLiteral("there is no printer %1 (%2)").arg(QString::fromUtf8(printer), lastCupsError());
        return std::nullopt;
    }
    ipp_attribute_t *attribute = ippFindAttribute(response.get(), "printer-resolution-default", IPP_TAG_RESOLUTION);
    if (!attribute) {
        *error = QStringLiteral("printer %1 does not say its resolution").arg(QString::fromUtf8(printer));
        return std::nullopt;
    }
    int down = 0;
    ipp_res_t units = IPP_RES_PER_INCH;
    const int across = ippGetResolution(attribute, 0, &down, &units);
    // 80 dots per centimetre become 80 * 2.54 = 203.2 dots per inch.
    return units == IPP_RES_PER_CM ? across * 2.54 : double(across);
}

// The raster header of a page of w x h dots at the resolution: black dots,
// one bit each.
cups_page_header2_t rasterHeader(int w, int h, int dpi)
{
    cups_page_header2_t header;
    // Fields not set below must read as zero, not as stack leftovers.
    std::memset(&header, 0, sizeof header);
    header.HWResolution[0] = header.HWResolution[1] = unsigned(dpi);
    // Points, 72 to the inch: 400 dots at 203 dpi are 141.87, so PageSize holds 142 while
    // cupsPageSize and the size's name keep the fraction.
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
    // Rounded up to whole bytes: 401 dots need 51.
    header.cupsBytesPerLine = unsigned((w + 7) / 8);
    header.cupsColorOrder = CUPS_ORDER_CHUNKED;
    header.cupsColorSpace = CUPS_CSPACE_K;
    header.cupsNumColors = 1;
    std::snprintf(header.cupsPageSizeName, sizeof header.cupsPageSizeName, "Custom.%gx%gpt", wide, high);
    return header;
}

bool writePage(cups_raster_t *raster, const QImage &page, int dpi)
{
    cups_page_header2_t header = rasterHeader(page.width(), page.height(), dpi);
    if (!cupsRasterWriteHeader2(raster, &header))
        return false;
    std::vector<unsigned char> line(header.cupsBytesPerLine);
    for (int y = 0; y < page.height(); ++y) {
        // The buffer is reused and the loop below can only set bits, so the row before must be
        // wiped.
        std::fill(line.begin(), line.end(), 0);
        const uchar *dots = page.constScanLine(y);
        // Grey under 128 prints. The leftmost dot is the highest bit: x = 10 sets 0x80 >> 2 = 0x20
        // in byte 1.
        for (int x = 0; x < page.width(); ++x)
            if (dots[x] < 128)
                line[size_t(x / 8)] |= static_cast<unsigned char>(0x80 >> (x % 8));
        if (cupsRasterWritePixels(raster, line.data(), header.cupsBytesPerLine) != header.cupsBytesPerLine)
            return false;
    }
    return true;
}

// Called by the raster stream with its encoded bytes; -1 makes the raster write fail, which ends
// writePages early.
ssize_t writeToJob(void *, unsigned char *bytes, size_t length)
{
    return cupsWriteRequestData(CUPS_HTTP_DEFAULT, reinterpret_cast<const char *>(bytes), length)
            == HTTP_STATUS_CONTINUE
        ? ssize_t(length)
        : -1;
}

// Every page into the started job's document.
bool writePages(const TPages &pages, int dpi, const TPrintCorrection &correction)
{
    cups_raster_t *raster = cupsRasterOpenIO(writeToJob, nullptr, CUPS_RASTER_WRITE_COMPRESSED);
    if (!raster)
        return false;
    bool written = true;
    for (int k = 0; k < pages.Count && written; ++k)
        written = writePage(raster, LabelPrinterPage(pages.Page(k), dpi, correction), dpi);
    cupsRasterClose(raster);
    return written;
}

}  // namespace

QImage LabelPrinterPage(const TReport &page, double dpi, const TPrintCorrection &correction)
{
    const int w = int(std::lround(Units::ThousandthsToDots(page.PageWidth(), dpi)));
    const int h = int(std::lround(Units::ThousandthsToDots(page.PageHeight(), dpi)));
    QImage image(w, h, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    QPainter painter(&image);
    RenderPage(page, painter, CorrectedMapping(dpi, correction), false);
    return image;
}

bool PrintOnLabelPrinter(const TPages &pages, const QString &printer, const TPrintCorrection &correction,
                         QString *error)
{
    QByteArray name = printer.toUtf8();
    if (name.isEmpty()) {
        // Without a default queue this returns null, which leaves the array empty for the check
        // below.
        name = cupsGetDefault2(CUPS_HTTP_DEFAULT);
        if (name.isEmpty()) {
            *error = QStringLiteral("there is no default printer");
            return false;
        }
    }
    const std::optional<double> dpi = printerResolution(name, error);
    if (!dpi)
        return false;
    const QByteArray title = pages.Title.isEmpty() ? QByteArrayLiteral("Tessavo") : pages.Title.toUtf8();
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, name.constData(), title.constData(), 0, nullptr);
    if (job == 0) {
        *error = QStringLiteral("printer %1 takes no job: %2").arg(QString::fromUtf8(name), lastCupsError());
        return false;
    }
    bool sent = cupsStartDocument(CUPS_HTTP_DEFAULT, name.constData(), job, title.constData(), "application/vnd.cups-raster", 1)
        == HTTP_STATUS_CONTINUE;
    // 203.2 becomes 203, and the same whole number serves for drawing and for the header, so the
    // two agree on the page's size.
    sent = sent && writePages(pages, int(std::lround(*dpi)), correction);
    // Called even when a write failed, to end the open request before the connection is used for
    // the cancel.
    const ipp_status_t finished = cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData());
    if (!sent || finished > IPP_STATUS_OK_CONFLICTING) {
        *error = QStringLiteral("printing on %1 failed: %2").arg(QString::fromUtf8(name), lastCupsError());
        // Comes after the message is made, as this call replaces the last CUPS error.
        cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), job, 0);
        return false;
    }
    return true;
}
