#pragma once

#include "report/ReportRenderer.h"

class QPrinter;

// The pages on a printer already set up (A4, portrait), corrected.
bool PrintPages(const TPages &pages, QPrinter &printer, const TPrintCorrection &correction = {});
