#pragma once

#include "report/ReportRenderer.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Printing through the system's printing (CUPS) without Qt's print support:
// what tessavo-print prints, and labels on a roll from the windows too.
// Messages are in English, as tessavo-print says them.

// A queue of the system's printing and the resolution its driver prints
// at (0 when the driver does not say).
struct TCupsPrinter {
    QString Name;
    double Dpi = 0;
};

// The dots that codes printed on the queue are made of: its driver's, or
// any printer's when the driver does not say.
inline TDotGrid PrinterGrid(const TCupsPrinter &printer)
{
    return printer.Dpi > 0 ? TDotGrid::Device(printer.Dpi) : TDotGrid::AnyPrinter();
}

// The named queue, or the default one for an empty name; nullopt with
// *error ("there is no printer ...") when there is none.
std::optional<TCupsPrinter> FindCupsPrinter(const QString &name, QString *error);

// Prints pages on paper: a PDF of the pages, drawn at the printer's
// resolution with the correction, on the first page's paper and without
// scaling. False with *error when the job failed; a job that failed
// half-way is cancelled.
bool PrintPdfOnPrinter(const TPages &pages, const TCupsPrinter &printer, const TPrintCorrection &correction,
                       QString *error);

// Prints pages on a label printer: each page is one label, or one row of
// labels across the roll, drawn at the printer's resolution in black dots
// and sent as CUPS raster of exactly the page's size, so that no filter
// scales it or snaps it to a page size of the driver (RepeatPages gives
// copies). False with *error as above, and for a printer that does not
// say its resolution.
bool PrintOnLabelPrinter(const TPages &pages, const TCupsPrinter &printer, const TPrintCorrection &correction,
                         QString *error);
