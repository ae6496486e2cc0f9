/*
 * Reads and writes printer corrections in two sections of the catalogue's text, and derives a
 * correction from two measured crosshairs. Both sections are parsed and range-checked into one
 * list that holds a pair of printer and host once; a lookup tries the host's entry, then the one
 * by name alone. Saving rereads the file within its update, changes the one entry, rewrites both
 * sections and then replaces the list in memory, so a pointer from an earlier lookup must not be
 * used after a save.
 */
#include "catalogue/PrinterCalibration.h"

#include "catalogue/Catalogue.h"
#include "core/IniFile.h"
#include "core/NumberFormat.h"

#include <QSysInfo>

#include <algorithm>
#include <cmath>

namespace {

// Corrections by printer name alone, which every program reading the
// catalogue knows, and corrections of one computer's printer, which earlier
// versions pass over.
const QString kPrinters = QStringLiteral("PRINTERS");
const QString kHostPrinters = QStringLiteral("PRINTERS_BY_HOST");
// Numbers with a decimal point whatever the regional format.
const NumberFormat kFileNumbers{QLatin1Char('.'), QChar()};

bool inRange(const TPrinterCalibration &c) { return !c.Printer.isEmpty() && IsWithinCalibrationRanges(c); }

// "offset across;offset down;scale across;scale down;printer name", with
// the host's name before the printer's where kept by host: the printer's
// name last, so that it may hold anything (a host name holds no ';').
std::optional<TPrinterCalibration> parse(const QString &value, bool byHost)
{
    const QStringList parts = value.split(QLatin1Char(';'));
    // The section decides how the text is read, not the text itself: "0.5;-1;100;99.5;Office;2" is
    // printer "Office;2" by name alone, but printer "2" on host "Office" when read by host.
    const int named = byHost ? 5 : 4;
    if (parts.size() < named + 1)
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
    if (byHost) {
        // An entry without a host would count as one by name alone and move to the other section
        // at the next save, so it is refused here.
        c.Host = parts[4];
        if (c.Host.isEmpty())
            return std::nullopt;
    }
    c.Printer = parts.mid(named).join(QLatin1Char(';'));
    return inRange(c) ? std::optional(c) : std::nullopt;
}

QString text(const TPrinterCalibration &c)
{
    QStringList parts;
    for (double v : {c.OffsetX.Value(), c.OffsetY.Value(), c.ScaleXPercent, c.ScaleYPercent})
        parts << Numbers::FormatGeneral(v, kFileNumbers);
    // The host is written just when it is set, the same test by which writeSection picks the
    // section, so parse finds the number of fields it expects there.
    if (!c.Host.isEmpty())
        parts << c.Host;
    return parts.join(QLatin1Char(';')) + QLatin1Char(';') + c.Printer;
}

// Host names match whatever their case; printer names are compared exactly.
bool sameHost(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The comparison is exact: a scale of 100.01 % is still a correction and is kept.
bool isIdentity(const TPrinterCalibration &c)
{
    return c.OffsetX == TMillimetres{} && c.OffsetY == TMillimetres{} && c.ScaleXPercent == 100
        && c.ScaleYPercent == 100;
}

}  // namespace

bool IsWithinCalibrationRanges(const TPrinterCalibration &c)
{
    // NaN and infinite values are refused before the limits are compared; the limits themselves
    // are allowed.
    const auto offset = [](TMillimetres v) {
        return std::isfinite(v.Value()) && Units::Abs(v) <= MaxCalibrationOffset;
    };
    const auto scale = [](double v) {
        return std::isfinite(v) && v >= MinCalibrationScalePercent && v <= MaxCalibrationScalePercent;
    };
    return offset(c.OffsetX) && offset(c.OffsetY) && scale(c.ScaleXPercent) && scale(c.ScaleYPercent);
}

namespace {

// An empty host matches just the entry by name alone. The pointer leads into the given vector and
// holds until that vector changes.
const TPrinterCalibration *find(const std::vector<TPrinterCalibration> &calibrations, const QString &printer,
                                const QString &host)
{
    const auto it = std::find_if(calibrations.begin(), calibrations.end(), [&](const TPrinterCalibration &c) {
        return c.Printer == printer && sameHost(c.Host, host);
    });
    return it == calibrations.end() ? nullptr : &*it;
}

void readSection(const IniDocument &doc, const QString &section, bool byHost,
                 std::vector<TPrinterCalibration> &calibrations)
{
    // Of several entries for the same printer and host the first one counts. The later ones do not
    // enter the list, so a save does not write them back.
    for (const IniEntry &e : doc.SectionEntries(section))
        if (const auto c = parse(e.Value, byHost); c && !find(calibrations, c->Printer, c->Host))
            calibrations.push_back(*c);
}

// The section written anew: its entries numbered from 1.
void writeSection(IniDocument &doc, const QString &section, const std::vector<TPrinterCalibration> &calibrations,
                  bool byHost)
{
    // The old keys go first: when three entries become two, key 3 would otherwise stay in the
    // section.
    for (const IniEntry &e : doc.SectionEntries(section))
        doc.DeleteKey(section, e.Key);
    int number = 0;
    for (const TPrinterCalibration &c : calibrations)
        if (c.Host.isEmpty() != byHost)
            doc.WriteString(section, QString::number(++number), text(c));
}

}  // namespace

std::vector<TPrinterCalibration> ReadCalibrations(const IniDocument &doc)
{
    std::vector<TPrinterCalibration> calibrations;
    readSection(doc, kPrinters, false, calibrations);
    readSection(doc, kHostPrinters, true, calibrations);
    return calibrations;
}

QString CalibrationHost()
{
    // A value of nothing but spaces counts as unset.
    const QString named = qEnvironmentVariable("TESSAVO_HOST").trimmed();
    return named.isEmpty() ? QSysInfo::machineHostName() : named;
}

const TPrinterCalibration *FindCalibration(const TCatalogue &catalogue, const QString &printer, const QString &host)
{
    // With an empty host the search goes straight to the entry by name alone, which is also what a
    // host without its own entry gets.
    if (const TPrinterCalibration *own = host.isEmpty() ? nullptr : find(catalogue.Calibrations, printer, host))
        return own;
    return find(catalogue.Calibrations, printer, QString());
}

bool SaveCalibration(TCatalogue &catalogue, const TPrinterCalibration &calibration)
{
    if (!calibration.Printer.isEmpty() && !inRange(calibration))
        return false;
    // A ';' in the host would shift the fields on reading: the host would be cut there and its
    // rest would become part of the printer's name.
    if (calibration.Host.contains(QLatin1Char(';')))
        return false;
    // What the file holds now, with other computers' corrections saved since
    // this catalogue was loaded.
    std::vector<TPrinterCalibration> updated;
    const bool written = catalogue.File && catalogue.File->Update([&](IniDocument &doc) {
        // Starting from an empty list here keeps entries from doubling should this step run more
        // than once.
        updated.clear();
        for (const TPrinterCalibration &c : ReadCalibrations(doc))
            if (c.Printer != calibration.Printer || !sameHost(c.Host, calibration.Host))
                updated.push_back(c);
        // If the printer has an offset of 2 mm by name alone and this host saves the identity,
        // dropping the entry would bring the 2 mm back on this host, so the identity is stored.
        // For a calibration by name alone this is false, as its old entry was left out above.
        const bool byNameAlone = find(updated, calibration.Printer, QString()) != nullptr;
        if (!isIdentity(calibration) || (!calibration.Host.isEmpty() && byNameAlone))
            updated.push_back(calibration);
        writeSection(doc, kPrinters, updated, false);
        writeSection(doc, kHostPrinters, updated, true);
    });
    // The list in memory follows the file: after a failed write it stays as it was.
    if (written)
        catalogue.Calibrations = updated;
    return written;
}

// The crosshairs must lie apart both across and down, since each axis divides by their distance.
// The host stays empty for the caller to set, and the ranges are left to SaveCalibration.
TPrinterCalibration CalibrationFromMeasurement(const QString &printer, QPointF meantA, QPointF measuredA,
                                               QPointF meantB, QPointF measuredB)
{
    // The printer puts x at a·x + b; drawing at (x − b) / a puts it at x.
    const auto axis = [](double meant1, double measured1, double meant2, double measured2, TMillimetres &offset,
                         double &percent) {
        // Marks meant at 50 and 150 and measured at 49 and 145 give a = 0.96 and b = 1, so the
        // scale is 104.17 % and the offset -1.04 mm. A mark for 50 is then drawn at about 51.04,
        // which the printer puts at 50.
        const double a = (measured2 - measured1) / (meant2 - meant1);
        const double b = measured1 - a * meant1;
        percent = 100 / a;
        offset = TMillimetres(-b / a);
    };
    TPrinterCalibration c;
    c.Printer = printer;
    axis(meantA.x(), measuredA.x(), meantB.x(), measuredB.x(), c.OffsetX, c.ScaleXPercent);
    axis(meantA.y(), measuredA.y(), meantB.y(), measuredB.y(), c.OffsetY, c.ScaleYPercent);
    return c;
}
