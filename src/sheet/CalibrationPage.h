#pragma once

#include "report/ReportRenderer.h"

#include <QPointF>
#include <QString>

#include <vector>

class TCatalogue;
class TReport;

// The page a user prints to calibrate a printer: rulers in millimetres
// along the top and left edges, and crosshairs at known places, each with
// its place written beside it. Printed without any correction.

// The crosshairs' centres, in millimetres from the paper's top-left corner:
// A near the top-left corner, B near the bottom-right one, and three more.
std::vector<QPointF> CalibrationCrosshairs();
inline constexpr double CalibrationCrossMm = 10;  // each arm's length, tip to tip

void BuildCalibrationPage(TReport &report);

// The correction of the printer the catalogue has a calibration for; none
// for any other.
TPrintCorrection PrintCorrectionFor(const TCatalogue &catalogue, const QString &printer);
