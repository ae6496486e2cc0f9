#include "cups/CupsJob.h"
#include "cups/CupsLibrary.h"
#include "cups/CupsPrinting.h"
#include "parallel/InOrder.h"

#include <QFile>
#include <QTemporaryFile>
#include <QUrl>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// The raster header of a page of w x h dots at the resolution: black dots,
// one bit each, on the driver's settings.
cups_page_header2_t rasterHeader(int w, int h, int dpi, const cups_page_header2_t &settings)
{
    cups_page_header2_t header = settings;
    header.Margins[0] = header.Margins[1] = 0;
    header.ImagingBoundingBox[0] = header.ImagingBoundingBox[1] = 0;
    header.Orientation = CUPS_ORIENT_0;
    header.HWResolution[0] = header.HWResolution[1] = unsigned(dpi);
    const double wide = w * 72.0 / dpi, high = h * 72.0 / dpi;
    header.PageSize[0] = unsigned(std::lround(wide));
    header.PageSize[1] = unsigned(std::lround(high));
    header.cupsPageSize[0] = float(wide);
    header.cupsPageSize[1] = float(high);
    header.ImagingBoundingBox[2] = header.PageSize[0];
    header.ImagingBoundingBox[3] = header.PageSize[1];
    header.cupsImagingBBox[0] = header.cupsImagingBBox[1] = 0;
    header.cupsImagingBBox[2] = float(wide);
    header.cupsImagingBBox[3] = float(high);
    header.NumCopies = 1;
    header.cupsWidth = unsigned(w);
    header.cupsHeight = unsigned(h);
    header.cupsBitsPerColor = 1;
    header.cupsBitsPerPixel = 1;
    header.cupsBytesPerLine = unsigned((w + 7) / 8);
    header.cupsColorOrder = CUPS_ORDER_CHUNKED;
    header.cupsColorSpace = CUPS_CSPACE_K;
    header.cupsNumColors = 1;
    std::snprintf(header.cupsPageSizeName, sizeof header.cupsPageSizeName, "Custom.%gx%gpt", wide, high);
    return header;
}

// The page in black dots: those darker than mid grey.
bool writePage(cups_raster_t *raster, const QImage &drawn, int dpi, const cups_page_header2_t &settings)
{
    const QImage page = drawn.convertToFormat(QImage::Format_Grayscale8);
    cups_page_header2_t header = rasterHeader(page.width(), page.height(), dpi, settings);
    if (!CupsLibrary()->RasterWriteHeader(raster, &header))
        return false;
    std::vector<unsigned char> line(header.cupsBytesPerLine);
    for (int y = 0; y < page.height(); ++y) {
        std::fill(line.begin(), line.end(), 0);
        const uchar *dots = page.constScanLine(y);
        for (int x = 0; x < page.width(); ++x)
            if (dots[x] < 128)
                line[size_t(x / 8)] |= static_cast<unsigned char>(0x80 >> (x % 8));
        if (CupsLibrary()->RasterWritePixels(raster, line.data(), header.cupsBytesPerLine) != header.cupsBytesPerLine)
            return false;
    }
    return true;
}

ssize_t writeToJob(void *, unsigned char *bytes, size_t length)
{
    return WriteToCupsJob(reinterpret_cast<const char *>(bytes), length) ? ssize_t(length) : -1;
}

// The queue's PPD as the printing system gives it; empty for a queue
// without one (a raw queue) or when it cannot be had.
QByteArray queuePpd(const QString &queue)
{
    QTemporaryFile file;
    if (!file.open())
        return {};
    const QByteArray resource = "/printers/" + QUrl::toPercentEncoding(queue) + ".ppd";
    if (CupsLibrary()->GetFd(CUPS_HTTP_DEFAULT, resource.constData(), file.handle()) != HTTP_STATUS_OK)
        return {};
    QFile ppd(file.fileName());
    return ppd.open(QIODevice::ReadOnly) ? ppd.readAll() : QByteArray();
}

// The first word of a PPD line's quoted value: the MIME type that a
// *cupsFilter or *cupsFilter2 line's filter takes.
QByteArray filterInput(const QByteArray &line)
{
    const qsizetype quote = line.indexOf('"');
    return quote < 0 ? QByteArray() : line.mid(quote + 1).replace('"', ' ').simplified().split(' ').value(0);
}

// What the driver reads from a page's raster header besides its size and
// dots (a darkness, a print rate, a media tracking), as the queue's PPD
// sets it by default and the job's options choose: what CUPS's own
// filters put there in the raster they make. Zero where the PPD cannot be
// read.
cups_page_header2_t driverSettings(const QByteArray &ppdText, const TJobOptions &options)
{
    cups_page_header2_t header;
    std::memset(&header, 0, sizeof header);
    QTemporaryFile file;
    if (!file.open() || file.write(ppdText) != ppdText.size() || !file.flush())
        return header;
    const TCupsLibrary &cups = *CupsLibrary();
    ppd_file_t *ppd = cups.PpdOpenFile(QFile::encodeName(file.fileName()).constData());
    if (!ppd)
        return header;
    cups_option_t *chosen = nullptr;
    int count = 0;
    for (const auto &[name, value] : options)
        count = cups.AddOption(name.constData(), value.constData(), count, &chosen);
    cups.PpdMarkDefaults(ppd);
    cups.MarkOptions(ppd, count, chosen);
    if (cups.RasterInterpretPpd(&header, ppd, count, chosen, nullptr) != 0)
        std::memset(&header, 0, sizeof header);
    cups.FreeOptions(count, chosen);
    cups.PpdClose(ppd);
    return header;
}

// The raster of each page, drawn at the resolution in black dots, on
// several threads where the pages allow it, and written in their order.
bool writeRaster(const TPages &pages, int dpi, const TPrintCorrection &correction, const cups_page_header2_t &settings)
{
    cups_raster_t *raster = CupsLibrary()->RasterOpen(writeToJob, nullptr, CUPS_RASTER_WRITE_COMPRESSED);
    if (!raster)
        return false;
    const bool written = ForEachPageInOrder<QImage>(
        RasterPages(pages, dpi),
        [dpi, &correction](const TPages &from, int k) { return RenderPageImageInGrey(from.Page(k), dpi, correction); },
        [raster, dpi, &settings](int, QImage &&page) { return writePage(raster, page, dpi, settings); });
    CupsLibrary()->RasterClose(raster);
    return written;
}

// The quoted values of a PPD's keyword, each from its opening quote to the
// closing one (over several lines where it runs on, as foomatic's command
// line does).
QByteArrayList quotedValues(const QByteArray &ppd, const QByteArray &keyword)
{
    QByteArrayList values;
    for (qsizetype at = ppd.indexOf(keyword); at >= 0; at = ppd.indexOf(keyword, at + 1)) {
        if (at > 0 && ppd.at(at - 1) != '\n')
            continue;
        const qsizetype open = ppd.indexOf('"', at + keyword.size());
        const qsizetype close = open < 0 ? -1 : ppd.indexOf('"', open + 1);
        if (close > open)
            values << ppd.mid(open + 1, close - open - 1);
    }
    return values;
}

}  // namespace

bool PpdDrivesLabelPrinter(const QByteArray &ppd)
{
    static const QByteArrayList labelFilters{"rastertolabel", "raster2dymolw", "raster2dymolm", "rastertoptch"};
    for (const char *keyword : {"*cupsFilter:", "*cupsFilter2:", "*FoomaticRIPCommandLine:"})
        for (QByteArray value : quotedValues(ppd, keyword)) {
            for (char &c : value)
                if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_')
                    c = ' ';
            for (const QByteArray &word : value.simplified().split(' '))
                if (labelFilters.contains(word))
                    return true;
        }
    return false;
}

std::optional<QStringList> LabelPrinterQueues(QString *error)
{
    std::optional<QStringList> queues = CupsQueueNames(error);
    if (queues)
        queues->removeIf([](const QString &queue) { return !PpdDrivesLabelPrinter(queuePpd(queue)); });
    return queues;
}

bool PpdTakesCupsRaster(const QByteArray &ppd)
{
    // CUPS uses a PPD's *cupsFilter2 lines where it has any, else its
    // *cupsFilter lines.
    QByteArrayList inputs, inputs2;
    for (const QByteArray &line : ppd.split('\n')) {
        if (line.startsWith("*cupsFilter2:"))
            inputs2 << filterInput(line);
        else if (line.startsWith("*cupsFilter:"))
            inputs << filterInput(line);
    }
    return (inputs2.isEmpty() ? inputs : inputs2).contains("application/vnd.cups-raster");
}

bool PrintOnLabelPrinter(const TPages &pages, const TCupsPrinter &printer, const TPrintCorrection &correction,
                         QString *error)
{
    // For a driver that takes PDF or PostScript CUPS turns raster into PDF
    // by way of Apple raster, which has no one-bit black: the label comes
    // out inverted, and sheared by a byte a line where its width is not
    // whole bytes. Such a driver gets the PDF.
    const QByteArray ppd = queuePpd(printer.Name);
    if (!PpdTakesCupsRaster(ppd))
        return PrintPdfOnPrinter(pages, printer, correction, error);
    const int dpi = int(std::lround(printer.Dpi));
    if (dpi <= 0) {
        *error = QStringLiteral("printer %1 does not say its resolution").arg(printer.Name);
        return false;
    }
    const cups_page_header2_t settings = driverSettings(ppd, printer.Options);
    return SubmitCupsJob(
        printer, pages.Title, "application/vnd.cups-raster", {},
        [&] { return writeRaster(pages, dpi, correction, settings); }, error);
}
