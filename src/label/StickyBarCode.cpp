#include "label/StickyBarCode.h"

#include "barcode/ScanCheck.h"
#include "core/ControlCharacters.h"
#include "core/NumberFormat.h"
#include "fields/FieldText.h"
#include "label/ObjectKeys.h"
#include "label/Placement.h"
#include "paint/CodePainter.h"
#include "paint/LabelPainter.h"
#include "paint/LinearPainter.h"
#include "paint/SymbolGrid.h"
#include "report/Report.h"

#include <QCoreApplication>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr double GoodModuleMm = 0.33;

}  // namespace

TBarCodeElement::TBarCodeElement()
{
    Width = TLabelPixels(100);
    Height = TLabelPixels(50);
}

TStickyBarCode::TStickyBarCode(const TObjectParent &parent) : TStickyBarCode() { SetSymbology(parent.CodeSymbology); }

void TStickyBarCode::SetSymbology(TSymbology value) { m_code.Symbology = value; }

void TStickyBarCode::SetCodeType(std::int32_t value)
{
    SetSymbology(value == 0 ? TSymbology::Ean8 : TSymbology::Ean13);
}

QString TStickyBarCode::ScanProblem() const { return ::ScanProblem(m_code); }

double TStickyBarCode::ModuleMm() const
{
    return CodeModuleMm(m_code, UnrotatedSize(m_element.MmRect().size(), m_element.Rotation));
}

QString TStickyBarCode::FitProblem() const
{
    return CodeFitProblem(m_code, UnrotatedSize(m_element.MmRect().size(), m_element.Rotation));
}

QString TStickyBarCode::ShownProblem() const
{
    if (TakesDataFields(Code()))
        return QString();
    const QString problem = ScanProblem();
    return problem.isEmpty() ? FitProblem() : problem;
}

void TStickyBarCode::SetCode(const QString &value) { m_code.Code = value; }

void TStickyBarCode::SetAddsCheckDigit(bool value) { m_code.CalcCheckDigit = value; }

void TStickyBarCode::SetRatio(double value) { m_code.Ratio = std::clamp(value, 2.0, MaxRatio); }

void TStickyBarCode::SetCorrection(int value) { m_code.Correction = std::clamp(value, 0, 3); }

void TStickyBarCode::SetShowText(bool value) { m_code.ShowText = value; }

void TStickyBarCode::SetAddOn(const QString &value) { m_code.AddOn = value; }

void TStickyBarCode::SetModuleMm(double value) { m_code.ModuleMm = std::clamp(value, 0.0, MaxModuleMm); }

void TStickyBarCode::SetBarReductionMm(double value)
{
    m_code.BarReductionMm = std::clamp(value, 0.0, MaxBarReductionMm);
}

// The EAN keys that older files hold, then what a code has beyond them,
// each only where its symbology has it.
void TStickyBarCode::WriteKeys(TKeyWriter &keys) const
{
    keys.Int(QStringLiteral("BarCodeType"), CodeType());
    keys.String(QStringLiteral("BarCode"), Code());
    keys.Bool(QStringLiteral("CalcControl"), AddsCheckDigit());
    const TLabelCode &code = m_code;
    const TSymbologyInfo &info = SymbologyInfo(code.Symbology);
    keys.String(QStringLiteral("Symbology"), QString::fromLatin1(info.Key));
    if (HasRatio(code.Symbology))
        keys.Number(QStringLiteral("Ratio"), code.Ratio);
    if (const QStringList levels = CorrectionKeys(info.Correction); !levels.isEmpty())
        keys.String(QStringLiteral("ErrorCorrection"), levels.value(code.Correction));
    if (HasTextOption(code.Symbology))
        keys.Bool(QStringLiteral("ShowText"), code.ShowText);
    if (info.AddOnOption && !code.AddOn.isEmpty())
        keys.String(QStringLiteral("AddOn"), code.AddOn);
    if (code.ModuleMm > 0)
        keys.Number(QStringLiteral("ModuleMm"), code.ModuleMm);
    if (code.BarReductionMm > 0)
        keys.Number(QStringLiteral("BarReductionMm"), code.BarReductionMm);
}

void TStickyBarCode::ReadKeys(const TKeyReader &keys, QStringList *)
{
    SetCodeType(keys.Int("BarCodeType", 0));
    SetCode(keys.String("BarCode"));
    SetAddsCheckDigit(keys.Bool("CalcControl", true));
    readSettings(keys);
}

// The symbology by name; a file without one holds EAN by BarCodeType.
void TStickyBarCode::readSettings(const TKeyReader &r)
{
    if (const auto key = r.Value("Symbology")) {
        if (const auto symbology = SymbologyFromKey(*key))
            SetSymbology(*symbology);
        else
            r.Unknown("Symbology");
    }
    const TSymbologyInfo &info = SymbologyInfo(Symbology());
    if (const auto ratio = r.Value("Ratio")) {
        const auto value = Numbers::ParseFloat(*ratio, FileNumbers);
        if (value && *value >= 2.0 && *value <= 3.0)
            SetRatio(*value);
        else
            r.Unknown("Ratio");
    }
    if (const QStringList levels = CorrectionKeys(info.Correction); !levels.isEmpty())
        SetCorrection(r.Named("ErrorCorrection", levels, 1));
    else
        r.Value("ErrorCorrection");
    SetShowText(r.Bool("ShowText", true));
    SetAddOn(r.String("AddOn"));
    if (const auto module = r.Number("ModuleMm"); module && *module >= 0 && *module <= MaxModuleMm)
        SetModuleMm(*module);
    else if (r.Value("ModuleMm"))
        r.Unknown("ModuleMm");
    if (const auto reduction = r.Number("BarReductionMm");
        reduction && *reduction >= 0 && *reduction <= MaxBarReductionMm)
        SetBarReductionMm(*reduction);
    else if (r.Value("BarReductionMm"))
        r.Unknown("BarReductionMm");
}

QSizeF ScanningCodeSize(const TLabelCode &code)
{
    const bool square = IsTwoDimensional(code.Symbology);
    const auto box = [square](double width) { return QSizeF(width, square ? width : width * 0.7); };
    // From the modules across a wide box, then up to where the module,
    // held to whole dots, reaches the size wanted.
    constexpr double Trial = 100;
    const double module = CodeModuleMm(code, box(Trial));
    if (module <= 0)
        return box(30);
    double width = Trial / module * GoodModuleMm * 0.9;
    while (CodeModuleMm(code, box(width)) < GoodModuleMm - 1e-9 && width < 10 * Trial)
        width += 0.1;
    return box(width);
}

QSizeF SmallestScanningSize(const TLabelCode &code, const QSizeF &from)
{
    const auto scans = [&code](const QSizeF &box) { return CodeFitProblem(code, box).isEmpty(); };
    if (scans(from))
        return from;
    // Wider a tenth of a millimetre at a time (a 2D code square, as high as
    // wide), up to the box that scans well at a till.
    const bool square = IsTwoDimensional(code.Symbology);
    const QSizeF good = ScanningCodeSize(code).expandedTo(from);
    for (double width = from.width() + 0.1; width < good.width(); width += 0.1) {
        const QSizeF box(width, square ? std::max(width, from.height()) : from.height());
        if (scans(box))
            return box;
    }
    if (scans(good))
        return good;
    // PostNet keeps its own size, which ScanningCodeSize does not know.
    return good.expandedTo(PostNetSizeMm(code));
}

QString TStickyBarCode::GrowToScan(const QSizeF &area)
{
    const int turn = m_element.Rotation;
    const QRectF box = m_element.MmRect();
    const QSizeF upright = UnrotatedSize(box.size(), turn);
    const QSizeF needed = SmallestScanningSize(m_code, upright);
    if (needed == upright)
        return QString();
    const QSizeF room = UnrotatedSize(area, turn);
    const QSizeF grown = needed.boundedTo(room);
    m_element.SetMmRect(KeptInside(QRectF(box.topLeft(), UnrotatedSize(grown, turn)), area));
    if (grown == needed)
        return QString();
    // To the tenth of a millimetre: what it needs up, what it has down.
    const auto up = [](double mm) { return Numbers::FormatGeneral(std::ceil(mm * 10 - 1e-6) / 10); };
    const auto down = [](double mm) { return Numbers::FormatGeneral(std::floor(mm * 10 + 1e-6) / 10); };
    return QCoreApplication::translate("StickyObject",
                                       "Naljepnica je premala za ovaj barkod: da bi se mogao očitati, treba mu "
                                       "barem %1 × %2 mm, a stane %3 × %4 mm.")
        .arg(up(needed.width()), up(needed.height()), down(room.width()), down(room.height()));
}

QSizeF TStickyBarCode::StartSize(const QSizeF &area) const
{
    // As a till scans it well; where there is less room, as much smaller as
    // it still scans in, a linear code no lower than half that height.
    const QSizeF good = ScanningCodeSize(m_code);
    QSizeF size = good.boundedTo(area);
    if (!IsTwoDimensional(m_code.Symbology))
        size.setHeight(std::max(size.height(), std::min(good.height() / 2, area.height())));
    return SmallestScanningSize(m_code, size);
}

QString TStickyBarCode::PastTheEdge(const QString &sides) const
{
    return QCoreApplication::translate("StickyObject", "Barkod izlazi izvan naljepnice: %1.").arg(sides);
}

QString TStickyBarCode::ScanProblemAsTyped() const
{
    // Filled from a data file: judged record by record when the sheet prints.
    return TakesDataFields(Code()) ? QString() : ScanProblem();
}

QString TStickyBarCode::PrintProblem(const TCellValues &cell, TDotGrid grid) const
{
    TLabelCode code = m_code;
    const auto filled = cell.Filled(code.Code);
    if (!filled)
        return QString();  // the values say why
    code.Code = *filled;
    if (QString problem = ::ScanProblem(code); !problem.isEmpty())
        return EscapeControlCharacters(problem);
    return CodeFitProblem(code, UnrotatedSize(m_element.MmRect().size(), m_element.Rotation), grid);
}

TReportElement *TStickyBarCode::AddElement(TReport &report, TReportRegion *region, const TCellValues &cell) const
{
    auto *barcode = report.Create<TReportBarCode>(region);
    barcode->Code = m_code;
    // Nothing in place of a code whose fields cannot be filled.
    const auto filled = cell.Filled(m_code.Code);
    barcode->Code.Code = filled.value_or(QString());
    barcode->Visible = filled.has_value();
    return barcode;
}

namespace {

// A code filled from a data file, as the designer shows it: what it holds
// as typed, its fields by name, centred in a light frame and as large as
// fits, up to 3 mm.
void paintFieldCode(QPainter &painter, const QRectF &box, const QString &code, double dpi)
{
    painter.save();
    painter.setPen(QPen(QColor(0x70, 0x90, 0xc0), 1, Qt::DashLine));
    painter.setBrush(QColor(0xee, 0xf3, 0xfa));
    painter.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
    const QRectF room = box.adjusted(2, 2, -2, -2);
    const int flags = Qt::AlignCenter | Qt::TextWrapAnywhere;
    QFont font = painter.font();
    for (int pixels = int(std::lround(std::min(Units::MmToDots(TMillimetres(3), dpi), room.height() / 2))); pixels > 6;
         --pixels) {
        font.setPixelSize(pixels);
        painter.setFont(font);
        if (room.contains(painter.boundingRect(room, flags, code)))
            break;
    }
    painter.setPen(QColor(0x20, 0x40, 0x80));
    painter.drawText(room, flags, code);
    painter.restore();
}

// The values that the built-in names of fields stand for, as a code's hint
// names them.
const struct {
    const char *Name;
    const char *Meaning;
} builtInValues[] = {{"broj", QT_TRANSLATE_NOOP("StickyObject", "broj naljepnice (broj)")},
                     {"danas", QT_TRANSLATE_NOOP("StickyObject", "današnji datum (danas)")},
                     {"zapis", QT_TRANSLATE_NOOP("StickyObject", "broj zapisa (zapis)")}};

// What a code of fields is filled from, as its hint says: the columns that
// its fields read and the built-in values.
QString filledFrom(const QString &code)
{
    const TFieldText fields(code);
    QStringList from;
    if (const QStringList &columns = fields.Columns(); !columns.isEmpty())
        from << (columns.size() == 1 ? QCoreApplication::translate("StickyObject", "stupac %1")
                                     : QCoreApplication::translate("StickyObject", "stupci %1"))
                    .arg(EscapeControlCharacters(columns.join(QStringLiteral(", "))));
    for (const QString &name : fields.BuiltIns())
        for (const auto &builtIn : builtInValues)
            if (name == QLatin1String(builtIn.Name))
                from << QCoreApplication::translate("StickyObject", builtIn.Meaning);
    if (!fields.Columns().isEmpty())
        return QCoreApplication::translate("StickyObject",
                                           "Barkod se puni iz podataka (%1); provjerava se za svaki zapis kad se "
                                           "arak ispisuje.")
            .arg(from.join(QStringLiteral("; ")));
    if (!from.isEmpty())
        return QCoreApplication::translate("StickyObject",
                                           "Barkod se puni za svaku naljepnicu (%1); provjerava se kad se arak "
                                           "ispisuje.")
            .arg(from.join(QStringLiteral("; ")));
    return QCoreApplication::translate("StickyObject", "Barkod se puni iz polja; provjerava se kad se arak ispisuje.");
}

}  // namespace

QString TStickyBarCode::Show(QPainter &painter, const TShownBox &shown) const
{
    const QString code = Code();
    const bool filled = TakesDataFields(code);
    const QString problem = ShownProblem();
    PaintRotated(painter, shown.Box, m_element.Rotation, [&](const QRectF &turned) {
        if (filled)
            paintFieldCode(painter, turned, code, shown.Dpi);
        else if (problem.isEmpty())
            PaintCode(painter, turned, m_code,
                      CodeDevice(m_code, UnrotatedSize(m_element.MmRect().size(), m_element.Rotation),
                                 TDotGrid::AnyPrinter(), shown.Dpi, shown.Dpi));
        else
            PaintRefusedCode(painter, turned, problem, shown.Dpi);
    });
    return filled ? filledFrom(code) : problem;
}
