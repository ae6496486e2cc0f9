#pragma once

#include "report/ReportRenderer.h"

#include <functional>

class QString;
class QWidget;

// Shows the print dialog (printer, copies, and of the pages' labels those
// "od ... do ...", mirrored, with crop marks: see TPrintFinishPanel) and
// prints when the user confirms, with the chosen printer's correction. The
// copies repeat the labels chosen. Once the printer is
// chosen, acceptFor is asked whether to print codes made of its dots
// (TDotGrid); false cancels. False when cancelled or when printing failed.
// Labels on a roll are asked for and printed by PrintRollWithDialog.
bool PrintPagesWithDialog(const TPages &pages, QWidget *parent,
                          const std::function<TPrintCorrection(const QString &printer)> &correctionFor = {},
                          const std::function<bool(TDotGrid grid)> &acceptFor = {});
