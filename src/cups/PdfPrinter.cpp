#include "cups/CupsJob.h"
#include "cups/CupsLibrary.h"
#include "cups/CupsPrinting.h"
#include "parallel/PdfOnThreads.h"
#include "report/Report.h"

#include <QFile>
#include <QIODevice>

#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

// The job's document as a device to write the PDF into, as it is drawn.
class JobDocument : public QIODevice {
public:
    JobDocument() { open(QIODevice::WriteOnly); }
    bool Failed = false;

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *bytes, qint64 length) override
    {
        Failed = Failed || !WriteToCupsJob(bytes, std::size_t(length));
        return Failed ? -1 : length;
    }
};

// The paper by its name in the printing system ("iso_a4_210x297mm",
// "na_letter_8.5x11in", or a custom size's name).
QByteArray mediaOf(const TReport &page)
{
    const auto hundredths = [](TThousandths length) { return int(std::lround(length.Value() / 10.0)); };
    const pwg_media_t *media = CupsLibrary()->MediaForSize(hundredths(page.PageWidth()), hundredths(page.PageHeight()));
    return media ? QByteArray(media->pwg) : QByteArray();
}

}  // namespace

bool PrintPdfOnPrinter(const TPages &pages, const TCupsPrinter &printer, const TPrintCorrection &correction,
                       QString *error)
{
    // Codes on the printer's own dots, so that their bars keep their widths;
    // on any printer's where the driver does not say. Pages drawn on
    // several threads are drawn into a temporary file before the job
    // begins, so that the printing system waits for none of them.
    const std::vector<std::pair<const char *, QByteArray>> options{{"media", mediaOf(pages.Page(0))},
                                                                   {"print-scaling", "none"}};
    const TDotGrid grid = PrinterGrid(printer);
    if (!pages.DrawnOnThreads())
        return SubmitCupsJob(
            printer, pages.Title, "application/pdf", options,
            [&] {
                JobDocument document;
                WritePdf(pages, document, grid, correction);
                return !document.Failed;
            },
            error);
    QString reason;
    QFile drawn;
    std::FILE *file = AnonymousTemporaryFile(&reason);
    if (!file || !drawn.open(file, QIODevice::ReadWrite, QFileDevice::AutoCloseHandle)
        || !WritePdfOnThreads(pages, drawn, grid, correction, &reason) || !drawn.flush() || !drawn.seek(0)) {
        if (file && !drawn.isOpen())
            std::fclose(file);
        *error = QStringLiteral("cannot draw the pages for %1: %2")
                     .arg(printer.Name, reason.isEmpty() ? drawn.errorString() : reason);
        return false;
    }
    return SubmitCupsJob(
        printer, pages.Title, "application/pdf", options,
        [&] {
            JobDocument document;
            for (QByteArray piece; !(piece = drawn.read(1 << 16)).isEmpty();)
                if (document.write(piece) != piece.size())
                    return false;
            return !document.Failed && drawn.atEnd();
        },
        error);
}
