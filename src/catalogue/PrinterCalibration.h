#pragma once

#include "core/Units.h"

#include <QPointF>
#include <QString>

#include <vector>

class IniDocument;
class TCatalogue;

// How one printer's output is corrected at print time, without touching any
// label's geometry: what is drawn at x mm from the paper's left edge goes to
// x × ScaleX % + OffsetX, and the same down. Kept in the catalogue by
// printer name (section "PRINTERS").
struct TPrinterCalibration {
    QString Printer;
    TMillimetres OffsetX{};
    TMillimetres OffsetY{};
    double ScaleXPercent = 100;
    double ScaleYPercent = 100;

    bool operator==(const TPrinterCalibration &) const = default;
};

// The ranges a correction may take: a printer further off than this needs
// mending, not correcting.
inline constexpr TMillimetres MaxCalibrationOffset{20};
inline constexpr double MinCalibrationScalePercent = 90;
inline constexpr double MaxCalibrationScalePercent = 110;

// Whether the correction lies within those ranges (the printer's name aside).
bool IsWithinCalibrationRanges(const TPrinterCalibration &calibration);

// The calibrations of the catalogue's text; entries that cannot be read or
// lie outside the ranges are passed over.
std::vector<TPrinterCalibration> ReadCalibrations(const IniDocument &doc);
// The printer's calibration in the catalogue, or nullptr.
const TPrinterCalibration *FindCalibration(const TCatalogue &catalogue, const QString &printer);
// Adds or replaces the printer's calibration and writes them all; one at
// the identity (no offset, 100 %) is removed instead.
bool SaveCalibration(TCatalogue &catalogue, const TPrinterCalibration &calibration);

// The correction that brings a printer's marks where they belong, from two
// crosshairs of the calibration page: where they were meant to be and where
// the user measured them on paper (millimetres from the paper's left and
// top edges).
TPrinterCalibration CalibrationFromMeasurement(const QString &printer, QPointF meantA, QPointF measuredA,
                                               QPointF meantB, QPointF measuredB);
