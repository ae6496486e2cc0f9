#pragma once

#include "report/ReportRenderer.h"

class QPrinter;

// The dots that codes printed by the printer are made of: its resolution's,
// or any printer's for a PDF file.
TDotGrid PrinterGrid(const QPrinter &printer);

// The pages on a printer already set up with the first page's size
// (PageLayoutOf), corrected; each page takes its own size.
bool PrintPages(const TPages &pages, QPrinter &printer, const TPrintCorrection &correction = {});
