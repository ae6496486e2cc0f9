#pragma once

#include "report/ReportRenderer.h"

class QPrinter;

// The pages on a printer already set up with the first page's size
// (PageLayoutOf), corrected; each page takes its own size.
bool PrintPages(const TPages &pages, QPrinter &printer, const TPrintCorrection &correction = {});
