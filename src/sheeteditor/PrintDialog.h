#pragma once

#include "report/ReportRenderer.h"

#include <functional>

class QString;
class QWidget;

// Shows the print dialog (printer, copies) and prints when the user
// confirms, with the chosen printer's correction. False when cancelled or
// when printing failed.
bool PrintPagesWithDialog(const TPages &pages, QWidget *parent,
                          const std::function<TPrintCorrection(const QString &printer)> &correctionFor = {});
