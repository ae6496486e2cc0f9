#pragma once

#include "core/Units.h"

#include <QPointF>
#include <QString>

#include <vector>

class IniDocument;
class TCatalogue;

// How one printer's output is corrected at print time, without touching any
// label's geometry: what is drawn at x mm from the paper's left edge goes to
// x × ScaleX % + OffsetX, and the same down. Kept in the catalogue by the
// computer and the printer's name, so that computers sharing a catalogue
// keep their own corrections of printers of the same name (section
// "PRINTERS_BY_HOST"); a correction kept by printer name alone (section
// "PRINTERS", as earlier versions kept it) holds on every computer that has
// none of its own.
struct TPrinterCalibration {
    QString Printer;
    TMillimetres OffsetX{};
    TMillimetres OffsetY{};
    double ScaleXPercent = 100;
    double ScaleYPercent = 100;
    // The computer's host name; empty for a correction by printer name alone.
    QString Host{};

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
// The name this computer's corrections are kept under: the environment's
// TESSAVO_HOST when set, else the host's name.
QString CalibrationHost();
// The printer's calibration on the computer: its own, else the one kept by
// printer name alone; nullptr for none.
const TPrinterCalibration *FindCalibration(const TCatalogue &catalogue, const QString &printer,
                                           const QString &host = CalibrationHost());
// Adds or replaces the calibration of the printer on its host (or by name
// alone) in what the catalogue file holds now, keeping every other
// computer's, and writes them all. One at the identity (no offset, 100 %)
// is removed instead, unless a correction by name alone would then hold on
// that host: the host keeps the identity.
bool SaveCalibration(TCatalogue &catalogue, const TPrinterCalibration &calibration);

// The correction that brings a printer's marks where they belong, from two
// crosshairs of the calibration page: where they were meant to be and where
// the user measured them on paper (millimetres from the paper's left and
// top edges).
TPrinterCalibration CalibrationFromMeasurement(const QString &printer, QPointF meantA, QPointF measuredA,
                                               QPointF meantB, QPointF measuredB);
