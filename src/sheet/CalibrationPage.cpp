/*
 * Draws a test page of millimetre rulers and crosshairs into a report, and turns a printer's
 * stored calibration into the correction used for printing. BuildCalibrationPage empties the
 * report and adds everything through the line and label helpers, which place elements by
 * millimetre bounds. The crosshair centres come from CalibrationCrosshairs, so a caller can get
 * the same points that are drawn. PrintCorrectionFor stands apart from the drawing and only looks
 * into the catalogue.
 */
#include "sheet/CalibrationPage.h"

#include "catalogue/PrinterCalibration.h"
#include "core/NumberFormat.h"
#include "report/Report.h"

namespace {

constexpr double LineMm = 0.2;
constexpr double RulerStartMm = 5;

// The page is drawn in millimetres from its top left corner.
void setBounds(TReport &report, TReportElement &element, double left, double top, double width, double height)
{
    report.SetBounds(element, TMillimetres(left), TMillimetres(top), TMillimetres(width), TMillimetres(height));
}

// Handles only lines along an axis, given from the smaller coordinate to the larger. Equal y
// values make it horizontal, and anything else is treated as vertical.
void line(TReport &report, double x1, double y1, double x2, double y2)
{
    auto *l = report.Create<TReportLine>();
    const bool across = y1 == y2;
    // The box is the line's own thickness around it.
    setBounds(report, *l, across ? x1 : x1 - LineMm / 2, across ? y1 - LineMm / 2 : y1, across ? x2 - x1 : LineMm,
              across ? LineMm : y2 - y1);
    l->Direction = across ? TLineDirection::ldHorizontal : TLineDirection::ldVertical;
    l->Pen = TPenDef{clBlack, 1, TPenStyle::psSolid};
}

void label(TReport &report, double x, double y, const QString &text)
{
    auto *memo = report.Create<TReportMemo>();
    setBounds(report, *memo, x, y, 40, 5);
    memo->Lines = {text};
    memo->Font = TFontDef{QStringLiteral("DejaVu Sans"), 7, clBlack};
}

}  // namespace

std::vector<QPointF> CalibrationCrosshairs() { return {{30, 30}, {180, 267}, {180, 30}, {30, 267}, {105, 148.5}}; }

void BuildCalibrationPage(TReport &report)
{
    report.Clear();
    // Rulers: a tick every millimetre, longer every 5 and 10, numbered
    // every 10.
    for (int mm = int(RulerStartMm); mm <= 200; ++mm) {
        // The 10 test has to come before the 5 test, since multiples of 10 pass both: 20 gives 5
        // mm, 15 gives 3.5 mm and 13 gives 2 mm.
        const double length = mm % 10 == 0 ? 5 : mm % 5 == 0 ? 3.5 : 2;
        line(report, mm, 0, mm, length);
        if (mm % 10 == 0 && mm < 200)
            label(report, mm + 0.5, 3, QString::number(mm));
    }
    for (int mm = int(RulerStartMm); mm <= 287; ++mm) {
        const double length = mm % 10 == 0 ? 5 : mm % 5 == 0 ? 3.5 : 2;
        line(report, 0, mm, length, mm);
        if (mm % 10 == 0 && mm < 287)
            label(report, 5.5, mm - 1.5, QString::number(mm));
    }
    const QStringList names{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                            QStringLiteral("E")};
    const auto crosses = CalibrationCrosshairs();
    for (std::size_t i = 0; i < crosses.size(); ++i) {
        const QPointF c = crosses[i];
        // The constant is the whole span from tip to tip, so half of it goes to each side: 10 / 2
        // = 5, and the cross at 30 runs from 25 to 35.
        const double arm = CalibrationCrossMm / 2;
        line(report, c.x() - arm, c.y(), c.x() + arm, c.y());
        line(report, c.x(), c.y() - arm, c.x(), c.y() + arm);
        label(report, c.x() + 1.5, c.y() + 1,
              QStringLiteral("%1: %2 / %3 mm")
                  .arg(names.value(int(i)), Numbers::FormatGeneral(c.x()), Numbers::FormatGeneral(c.y())));
    }
}

TPrintCorrection PrintCorrectionFor(const TCatalogue &catalogue, const QString &printer)
{
    const TPrinterCalibration *c = FindCalibration(catalogue, printer);
    if (!c)
        return {};
    // The catalogue holds the scales in percent while the correction takes factors, so 100 becomes
    // 1.
    return {c->OffsetX, c->OffsetY, c->ScaleXPercent / 100, c->ScaleYPercent / 100};
}
