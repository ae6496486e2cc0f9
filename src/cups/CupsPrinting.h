#pragma once

#include "report/ReportRenderer.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

// Printing through the system's printing (CUPS) without Qt's print support:
// what tessavo-print prints, and labels on a roll from the windows too.
// Errors are in English, as tessavo-print says them; the warning of a
// stopped queue, which the windows show as well, is in the desktop's
// language.

// Options of the printing system passed with a job, by name and value.
using TJobOptions = std::vector<std::pair<QByteArray, QByteArray>>;

// A queue of the system's printing, the resolution its driver prints at (0
// when the driver does not say) and the options its jobs carry.
struct TCupsPrinter {
    QString Name;
    double Dpi = 0;
    TJobOptions Options{};
};

// The options of -o values as lp -o reads them ("name=value", several in
// one separated by spaces, quoted as lp takes them; a name alone is true).
// nullopt with *error for an option that would change what is printed
// (the paper, the scale, the labels' places, the resolution, the copies):
// those follow from the sheet, and from --copies.
std::optional<TJobOptions> ParseJobOptions(const QStringList &values, QString *error);

// The dots that codes printed on the queue are made of: its driver's, or
// any printer's when the driver does not say.
inline TDotGrid PrinterGrid(const TCupsPrinter &printer)
{
    return printer.Dpi > 0 ? TDotGrid::Device(printer.Dpi) : TDotGrid::AnyPrinter();
}

// The named queue, or the default one for an empty name; nullopt with
// *error when there is none ("there is no printer ...") or when the
// printing system's scheduler does not answer (named as such).
std::optional<TCupsPrinter> FindCupsPrinter(const QString &name, QString *error);

// The names of the queues the printing system has, in its order; nullopt
// with *error when its scheduler does not answer (named as such).
std::optional<QStringList> CupsQueueNames(QString *error);

// The queues whose driver is a label printer's (see PpdDrivesLabelPrinter):
// those a roll prints on. nullopt with *error as CupsQueueNames.
std::optional<QStringList> LabelPrinterQueues(QString *error);

// After a job went to the printer: that its queue is stopped (paused, or
// stopped by a failure of its device) and the job waits there until the
// queue is started again, with the printing system's reason when it gives
// one; empty when the queue prints, or does not say.
QString StoppedQueueWarning(const TCupsPrinter &printer);

// Prints pages on paper: a PDF of the pages, drawn at the printer's
// resolution with the correction, on the first page's paper and without
// scaling. False with *error when the job failed; a job that failed
// half-way is cancelled.
bool PrintPdfOnPrinter(const TPages &pages, const TCupsPrinter &printer, const TPrintCorrection &correction,
                       QString *error);

// Prints pages on a label printer: each page is one label, or one row of
// labels across the roll (RepeatPages gives copies). A queue whose driver
// takes CUPS raster gets the pages drawn at the printer's resolution in
// black dots, as raster of exactly the page's size, so that no filter
// scales it or snaps it to a page size of the driver; any other queue (a
// driver that takes PDF or PostScript, a driverless printer, a queue
// without a PPD) gets them as PrintPdfOnPrinter prints them, on the
// page's own size without scaling. False with *error as above, and for a
// raster driver that does not say its resolution.
bool PrintOnLabelPrinter(const TPages &pages, const TCupsPrinter &printer, const TPrintCorrection &correction,
                         QString *error);

// Whether the driver of a queue with this PPD takes CUPS raster
// (application/vnd.cups-raster) as it comes, by the input types of its
// *cupsFilter2 lines, or of its *cupsFilter lines where it has none.
bool PpdTakesCupsRaster(const QByteArray &ppd);

// Whether a queue with this PPD drives a label printer: its driver, through
// its *cupsFilter or *cupsFilter2 lines or foomatic's command line, is one
// of the label printers' filters (CUPS's own for DYMO, Zebra and
// Intellitech, DYMO's LabelWriter and LabelManager, Brother's P-touch and
// QL). An office printer's driver, a driverless printer and a queue
// without a PPD are not.
bool PpdDrivesLabelPrinter(const QByteArray &ppd);
