/*
 * Keeps a correction per printer, as numbered text entries in the catalogue and as a list in
 * memory, and works one out from measured marks. Reading passes each entry through parse and the
 * range check; saving builds the new list, rewrites the section through text, and only then
 * replaces the list in memory. Lookups by printer name go to that list.
 */
#include "catalogue/PrinterCalibration.h"

#include "catalogue/Catalogue.h"
#include "core/IniFile.h"
#include "core/NumberFormat.h"

#include <algorithm>
#include <cmath>

namespace {

const QString kPrinters = QStringLiteral("PRINTERS");
// Numbers with a decimal point whatever the regional format.
const NumberFormat kFileNumbers{QLatin1Char('.'), QChar()};

// An entry also needs a printer name, which IsWithinCalibrationRanges does not ask for.
bool inRange(const TPrinterCalibration &c) { return !c.Printer.isEmpty() && IsWithinCalibrationRanges(c); }

// "offset across;offset down;scale across;scale down;printer name": the
// name last, so that it may hold anything.
std::optional<TPrinterCalibration> parse(const QString &value)
{
    const QStringList parts = value.split(QLatin1Char(';'));
    if (parts.size() < 5)
        return std::nullopt;
    TPrinterCalibration c;
    double numbers[4];
    for (int i = 0; i < 4; ++i) {
        const auto v = Numbers::ParseFloat(parts[i].trimmed(), kFileNumbers);
        if (!v)
            return std::nullopt;
        numbers[i] = *v;
    }
    c.OffsetX = TMillimetres(numbers[0]);
    c.OffsetY = TMillimetres(numbers[1]);
    c.ScaleXPercent = numbers[2];
    c.ScaleYPercent = numbers[3];
    // A name with semicolons was split as well, so the rest is joined again: "0;0;100;100;A;B"
    // gives the name "A;B".
    c.Printer = parts.mid(4).join(QLatin1Char(';'));
    return inRange(c) ? std::optional(c) : std::nullopt;
}

QString text(const TPrinterCalibration &c)
{
    // The order of the numbers must match the one parse reads.
    QStringList parts;
    for (double v : {c.OffsetX.Value(), c.OffsetY.Value(), c.ScaleXPercent, c.ScaleYPercent})
        parts << Numbers::FormatGeneral(v, kFileNumbers);
    return parts.join(QLatin1Char(';')) + QLatin1Char(';') + c.Printer;
}

}  // namespace

bool IsWithinCalibrationRanges(const TPrinterCalibration &c)
{
    const auto offset = [](TMillimetres v) {
        return std::isfinite(v.Value()) && Units::Abs(v) <= MaxCalibrationOffset;
    };
    const auto scale = [](double v) {
        return std::isfinite(v) && v >= MinCalibrationScalePercent && v <= MaxCalibrationScalePercent;
    };
    return offset(c.OffsetX) && offset(c.OffsetY) && scale(c.ScaleXPercent) && scale(c.ScaleYPercent);
}

namespace {

const TPrinterCalibration *find(const std::vector<TPrinterCalibration> &calibrations, const QString &printer)
{
    // The pointer leads into the given vector and holds only until that vector is changed.
    const auto it = std::find_if(calibrations.begin(), calibrations.end(),
                                 [&](const TPrinterCalibration &c) { return c.Printer == printer; });
    return it == calibrations.end() ? nullptr : &*it;
}

}  // namespace

std::vector<TPrinterCalibration> ReadCalibrations(const IniDocument &doc)
{
    std::vector<TPrinterCalibration> calibrations;
    // Of several entries for one printer the first valid one counts.
    for (const IniEntry &e : doc.SectionEntries(kPrinters))
        if (const auto c = parse(e.Value); c && !find(calibrations, c->Printer))
            calibrations.push_back(*c);
    return calibrations;
}

// Do not keep the result across SaveCalibration, which replaces the list it points into.
const TPrinterCalibration *FindCalibration(const TCatalogue &catalogue, const QString &printer)
{
    return find(catalogue.Calibrations, printer);
}

bool SaveCalibration(TCatalogue &catalogue, const TPrinterCalibration &calibration)
{
    if (!calibration.Printer.isEmpty() && !inRange(calibration))
        return false;
    std::vector<TPrinterCalibration> updated;
    for (const TPrinterCalibration &c : catalogue.Calibrations)
        if (c.Printer != calibration.Printer)
            updated.push_back(c);
    // A calibration built from the name alone has the default values, no offset and 100 %, so
    // equality with it means there is nothing to correct.
    if (!(calibration == TPrinterCalibration{calibration.Printer}))
        updated.push_back(calibration);
    // The old keys are all deleted before the list is numbered anew from 1; otherwise a shorter
    // list would leave old entries behind it. Without a File nothing is written and the result is
    // false.
    const bool written = catalogue.File && catalogue.File->Update([&updated](IniDocument &doc) {
        for (const IniEntry &e : doc.SectionEntries(kPrinters))
            doc.DeleteKey(kPrinters, e.Key);
        for (std::size_t i = 0; i < updated.size(); ++i)
            doc.WriteString(kPrinters, QString::number(i + 1), text(updated[i]));
    });
    // The list in memory changes only after a successful write, so a failed one leaves the
    // previous corrections in use.
    if (written)
        catalogue.Calibrations = updated;
    return written;
}

TPrinterCalibration CalibrationFromMeasurement(const QString &printer, QPointF meantA, QPointF measuredA,
                                               QPointF meantB, QPointF measuredB)
{
    // The printer puts x at a·x + b; drawing at (x − b) / a puts it at x.
    const auto axis = [](double meant1, double measured1, double meant2, double measured2, TMillimetres &offset,
                         double &percent) {
        // With marks meant at 20 and 120 and measured at 22 and 120, a is 0.98 and b is 2.4, which
        // gives about 102.04 % and an offset of about -2.45 mm. The two marks must differ in both
        // x and y, since each axis divides by its own distance.
        const double a = (measured2 - measured1) / (meant2 - meant1);
        const double b = measured1 - a * meant1;
        percent = 100 / a;
        offset = TMillimetres(-b / a);
    };
    TPrinterCalibration c;
    c.Printer = printer;
    axis(meantA.x(), measuredA.x(), meantB.x(), measuredB.x(), c.OffsetX, c.ScaleXPercent);
    axis(meantA.y(), measuredA.y(), meantB.y(), measuredB.y(), c.OffsetY, c.ScaleYPercent);
    // The ranges are not checked here; SaveCalibration refuses a result outside them.
    return c;
}
