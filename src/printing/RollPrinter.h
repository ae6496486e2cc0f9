#pragma once

#include "report/ReportRenderer.h"

#include <QString>

// Prints pages on a label printer's queue of the system's printing (CUPS):
// each page is one label, or one row of labels across the roll, drawn at
// the printer's own resolution in black dots and sent as CUPS raster of
// exactly the page's size, so that no filter scales it or snaps it to a
// page size of the driver (RepeatPages gives copies). An empty printer name is the default printer. False,
// with *error saying why (in English, as tessavo-print says it), when the printer is unknown or the job failed;
// a job that failed half-way is cancelled.
bool PrintOnLabelPrinter(const TPages &pages, const QString &printer, const TPrintCorrection &correction,
                         QString *error);

// The page drawn for the printer: one byte a dot, 0 for black, at the
// resolution, the correction applied.
QImage LabelPrinterPage(const TReport &page, double dpi, const TPrintCorrection &correction);
