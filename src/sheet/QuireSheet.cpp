#include "sheet/QuireSheet.h"

#include "catalogue/Catalogue.h"
#include "core/Colors.h"
#include "core/PictureFile.h"
#include "core/Rounding.h"
#include "core/Screen.h"
#include "core/Units.h"
#include "label/StickyDefinitionFile.h"
#include "barcode/ScanCheck.h"
#include "label/StickyObject.h"
#include "catalogue/LayoutFile.h"
#include "sheet/DataMerge.h"
#include "sheet/QuireLayout.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <QCoreApplication>

namespace {

TPenStyle frameStyle(bool show) { return show ? TPenStyle::psInsideFrame : TPenStyle::psClear; }

}  // namespace

TQuireSheet::TQuireSheet(TQuire &quire) : m_quire(quire) { m_report.SetPixelsPerInch(Screen::PixelsPerInch()); }

void TQuireSheet::pageChanged()
{
    if (OnPageChanged)
        OnPageChanged();
}

void TQuireSheet::BuildQuire()
{
    if (FDrawDisabled)
        return;
    // What the cells held, so that fills and clears not yet saved survive a
    // change of the grid.
    std::map<std::pair<int, int>, TSticky *> held;
    for (const auto &cell : FRegionList)
        held[{cell->RowIx, cell->ColIx}] = cell->Sticky;
    const bool firstBuild = FRegionList.empty();

    m_report.Clear();
    FRegionList.clear();
    FCircleBorderList.clear();
    m_report.SetPixelsPerInch(Screen::PixelsPerInch());
    m_report.SetUnits(TReportUnits::utMillimeters);
    if (m_quire.Dim()) {
        for (int r = 0; r < m_quire.StickyPerRow(false); ++r)
            for (int c = 0; c < m_quire.StickyPerColumn(false); ++c)
                createCell(r, c);
    }
    if (!m_framesShown)
        ShowFrames(false);

    FDrawDisabled = true;
    m_layoutError.clear();
    LoadQuireLayout(FRegionList, m_quire.ID(), &m_layoutError);
    if (!firstBuild) {
        for (const auto &cell : FRegionList) {
            const auto it = held.find({cell->RowIx, cell->ColIx});
            if (it != held.end() && it->second != cell->Sticky) {
                cell->Sticky = it->second;
                cell->MissingStickyId.clear();
            }
        }
    }
    for (const auto &cell : FRegionList)
        markCell(*cell);
    FDrawDisabled = false;
    if (firstBuild)
        readData(ReadLayoutDataFile(m_quire.ID()));
    m_page = std::clamp(m_page, 0, PageCount() - 1);
    DrawRegions(nullptr);
}

void TQuireSheet::createCell(int row, int column)
{
    const TDimension &dim = *m_quire.Dim();
    const double top = m_quire.CalcTop(row);
    const double left = m_quire.CalcLeft(column);
    auto *region = m_report.Create<TReportRegion>();
    m_report.SetBounds(*region, Rounding::RoundTo(left, 2), Rounding::RoundTo(top, 2), Rounding::RoundTo(dim.Width(), 2),
                       Rounding::RoundTo(dim.Height(), 2));
    region->PenWidth = 3;
    region->PenStyle = TPenStyle::psSolid;
    region->Transparent = true;
    region->Caption = QStringLiteral("Row: %1 Col:%2").arg(row).arg(column);
    if (dim.IsCircle()) {
        region->PenStyle = TPenStyle::psClear;
        auto *frame = m_report.Create<TReportShape>(region);
        frame->mmLeft = region->mmLeft;
        frame->mmTop = region->mmTop;
        frame->mmWidth = region->mmWidth;
        frame->mmHeight = region->mmHeight;
        frame->Shape = TShapeType::stCircle;
        FCircleBorderList.push_back(frame);
    }
    auto cell = std::make_unique<TRegionDef>();
    cell->ppRegion = region;
    cell->ColIx = column;
    cell->RowIx = row;
    cell->Top = Units::MmToPixelsTruncated(top, Screen::PixelsPerInch());
    cell->Left = Units::MmToPixelsTruncated(left, Screen::PixelsPerInch());
    FRegionList.push_back(std::move(cell));
}

void TQuireSheet::DrawRegions(TSticky *sticky)
{
    // A design's file is read once for each run of consecutive cells that
    // hold it, into a list of the sheet's own.
    TStickyObjectList objects;
    TSticky *loaded = nullptr;
    int filled = -1;  // the cell's place among the filled cells
    for (size_t i = 0; i < FRegionList.size(); ++i) {
        TRegionDef &cell = *FRegionList[i];
        filled += cell.Sticky != nullptr;
        const bool draw = !sticky || cell.Sticky == sticky || !cell.Sticky;
        if (!draw)
            continue;
        if (cell.Sticky != loaded) {
            loaded = cell.Sticky;
            objects.clear();
            if (loaded)
                loadDesign(*loaded, objects);
        }
        // Only the circle frame stays of what was drawn in the cell before.
        if (sticky && cell.Sticky == sticky)
            cell.ppRegion->KeepFirstChildren(FCircleBorderList.empty() ? 0 : 1);
        const TCsvTable::Record *record = nullptr;
        if (!cell.Sticky || cellPrinted(filled, &record))
            DrawRegion(cell, int(i), objects, record);
    }
    pageChanged();
}

void TQuireSheet::loadDesign(const TSticky &sticky, TStickyObjectList &objects)
{
    QStringList errors;
    QString error;
    QStringList skipped;
    if (!LoadStickyObjects(sticky.ID(), TObjectParent{}, objects, &error, MissingDefinition::Error, &skipped))
        errors << error;
    // A label that would print without part of its design is not printed.
    if (!skipped.isEmpty())
        errors << SkippedMessage(StickyDefFileName(sticky.ID()), skipped);
    for (const auto &object : objects) {
        // Pictures are read once per design; every cell shares them.
        if (object->ObjectType() != sotImage)
            continue;
        auto &image = static_cast<TStickyImage &>(*object);
        if (image.ImageName().isEmpty())
            continue;
        const QString path = CatalogPaths.DataFolder + image.ImageName();
        if (const auto loaded = PictureFile::LoadFromData(CatalogPaths.DataFolder, image.ImageName(), &error))
            image.Element().Picture = loaded->Picture;
        else
            errors << QCoreApplication::translate("TextFile", "Nije moguće pročitati %1: %2").arg(path, error);
    }
    m_designErrors[sticky.ID()] = errors;
    // Codes with fields are checked record by record (BarcodeProblems).
    QStringList &fields = m_designFields[sticky.ID()];
    QStringList &problems = m_scanProblems[sticky.ID()];
    std::vector<TLabelCode> &fieldCodes = m_fieldCodes[sticky.ID()];
    fields.clear();
    problems.clear();
    fieldCodes.clear();
    for (const auto &object : objects) {
        QStringList names;
        if (object->ObjectType() == sotText)
            names = FieldNames(static_cast<const TStickyText &>(*object).Element().Lines.join(QLatin1Char('\n')));
        if (object->ObjectType() == sotBarCode) {
            const auto &barcode = static_cast<const TStickyBarCode &>(*object);
            names = FieldNames(barcode.Code());
            if (!names.isEmpty())
                fieldCodes.push_back(barcode.LabelCode());
            else if (QString p = barcode.ScanProblem(); !p.isEmpty())
                problems << p;
        }
        for (const QString &name : names)
            if (!fields.contains(name))
                fields << name;
    }
}

// A cell off the page or on top of its neighbours has its frame in red; a
// cell whose design is gone, in magenta.
void TQuireSheet::markCell(TRegionDef &cell)
{
    TColor color = clBlack;
    if (!m_quire.CellFits(cell.RowIx, cell.ColIx))
        color = clRed;
    else if (!cell.MissingStickyId.isEmpty())
        color = clFuchsia;
    cell.ppRegion->PenColor = color;
    if (!FCircleBorderList.empty() && !cell.ppRegion->Children().empty())
        static_cast<TReportShape &>(*cell.ppRegion->Children().front()).Pen.Color = color;
}

QStringList TQuireSheet::FileErrors() const
{
    QStringList errors;
    if (!m_layoutError.isEmpty())
        errors << m_layoutError;
    std::set<QString> placed;
    for (const auto &cell : FRegionList)
        if (cell->Sticky)
            placed.insert(cell->Sticky->ID());
    for (const auto &[id, designErrors] : m_designErrors)
        if (placed.count(id))
            errors << designErrors;
    return errors + mergeErrors();
}

std::vector<TQuireSheet::TCellProblem> TQuireSheet::BarcodeProblems() const
{
    std::vector<TCellProblem> problems;
    for (size_t i = 0; i < FRegionList.size(); ++i) {
        const TRegionDef &cell = *FRegionList[i];
        if (!cell.Sticky)
            continue;
        const auto it = m_scanProblems.find(cell.Sticky->ID());
        if (it == m_scanProblems.end())
            continue;
        for (const QString &p : it->second)
            problems.push_back({int(i), cell.RowIx, cell.ColIx, cell.Sticky, p});
    }
    if (!m_data)
        return problems;
    // Codes filled from the data: each record's own.
    std::vector<int> filled;  // indexes of the filled cells
    for (size_t i = 0; i < FRegionList.size(); ++i)
        if (FRegionList[i]->Sticky)
            filled.push_back(int(i));
    for (int k = 0; k < RecordCount() && !filled.empty(); ++k) {
        const int index = filled[std::size_t(SlotOfRecord(k, int(filled.size()), m_firstCell).Filled)];
        const TRegionDef &cell = *FRegionList[std::size_t(index)];
        const auto codes = m_fieldCodes.find(cell.Sticky->ID());
        if (codes == m_fieldCodes.end())
            continue;
        for (TLabelCode code : codes->second) {
            code.Code = FillFields(code.Code, *m_data, m_data->Records[std::size_t(k)]);
            if (QString p = ScanProblem(code); !p.isEmpty())
                problems.push_back(
                    {index, cell.RowIx, cell.ColIx, cell.Sticky, QCoreApplication::translate("QuireSheet", "zapis %1: %2").arg(k + 1).arg(p)});
        }
    }
    return problems;
}

void TQuireSheet::DrawRegion(TRegionDef &cell, int index, const TStickyObjectList &objects,
                             const TCsvTable::Record *record)
{
    for (const auto &object : objects) {
        addElement(cell, *object);
        TReportElement *element = cell.ppRegion->Children().back().get();
        if (object->ObjectType() == sotText) {
            auto *memo = static_cast<TReportMemo *>(element);
            memo->Lines = NumberedLines(static_cast<const TStickyText &>(*object), index);
            if (record)
                for (QString &line : memo->Lines)
                    line = FillFields(line, *m_data, *record);
        } else if (object->ObjectType() == sotBarCode && record) {
            auto *barcode = static_cast<TReportBarCode *>(element);
            barcode->Code.Code = FillFields(barcode->Code.Code, *m_data, *record);
        }
    }
}

bool TQuireSheet::cellPrinted(int filled, const TCsvTable::Record **record) const
{
    const int k = RecordOfSlot(m_page, filled, FilledCellCount(), m_firstCell);
    if (k < 0)
        return false;  // before the first cell: already used
    if (!m_data)
        return m_page == 0;
    if (k >= RecordCount())
        return false;
    *record = &m_data->Records[std::size_t(k)];
    return true;
}

int TQuireSheet::FilledCellCount() const
{
    return int(std::count_if(FRegionList.begin(), FRegionList.end(), [](const auto &c) { return c->Sticky != nullptr; }));
}

int TQuireSheet::PageCount() const
{
    return m_data ? MergePageCount(RecordCount(), FilledCellCount(), m_firstCell) : 1;
}

void TQuireSheet::ShowPage(int page)
{
    m_page = std::clamp(page, 0, PageCount() - 1);
    for (const auto &cell : FRegionList)
        cell->ppRegion->KeepFirstChildren(FCircleBorderList.empty() ? 0 : 1);
    DrawRegions(nullptr);
}

void TQuireSheet::SetFirstCell(int cell)
{
    m_firstCell = std::max(1, cell);
    ShowPage(0);
}

bool TQuireSheet::SetDataFile(const QString &path)
{
    const bool read = readData(path);
    ShowPage(0);
    return read;
}

bool TQuireSheet::readData(const QString &path)
{
    m_dataError.clear();
    m_dataPath = path;
    m_data.reset();
    if (path.isEmpty())
        return true;
    QString reason;
    m_data = ReadCsvFile(path, &reason);
    if (!m_data)
        m_dataError = QCoreApplication::translate("QuireSheet", "Datoteka podataka %1 ne može se pročitati: %2").arg(path, reason);
    return m_data.has_value();
}

// Fields that no data can fill, or data that cannot fill them.
QStringList TQuireSheet::mergeErrors() const
{
    QStringList columns;
    QStringList withoutData;
    for (const auto &cell : FRegionList) {
        if (!cell->Sticky)
            continue;
        const auto it = m_designFields.find(cell->Sticky->ID());
        if (it == m_designFields.end() || it->second.isEmpty())
            continue;
        for (const QString &column : it->second)
            if (!columns.contains(column))
                columns << column;
        const QString line = QCoreApplication::translate("QuireSheet", "Nacrt %1 (%2) ima polja (${%3}), a arku nije dodijeljena datoteka podataka.")
                                 .arg(cell->Sticky->ID(), cell->Sticky->Name(), it->second.join(QStringLiteral("}, ${")));
        if (!withoutData.contains(line))
            withoutData << line;
    }
    if (!m_dataError.isEmpty())
        return {m_dataError};
    if (!m_data)
        return withoutData;
    return MergeProblems(*m_data, m_dataPath, columns);
}

void TQuireSheet::addElement(TRegionDef &cell, const TStickyObject &object)
{
    TReportRegion *region = cell.ppRegion;
    TReportElement *element = nullptr;
    switch (object.ObjectType()) {
    case sotText: {
        auto *memo = m_report.Create<TReportMemo>(region);
        memo->Font = static_cast<const TStickyText &>(object).Element().Font;
        memo->Align = static_cast<const TStickyText &>(object).Element().Align;
        element = memo;
        break;
    }
    case sotImage: {
        auto *image = m_report.Create<TReportImage>(region);
        image->Stretch = true;
        image->Picture = static_cast<const TStickyImage &>(object).Element().Picture;
        element = image;
        break;
    }
    case sotBarCode: {
        const auto &source = static_cast<const TStickyBarCode &>(object);
        auto *barcode = m_report.Create<TReportBarCode>(region);
        barcode->AutoSize = false;
        barcode->Code = source.LabelCode();
        element = barcode;
        break;
    }
    case sotShape: {
        const auto &source = static_cast<const TStickyShape &>(object).Element();
        auto *shape = m_report.Create<TReportShape>(region);
        shape->Shape = source.Shape;
        shape->Pen = source.Pen;
        shape->Brush = source.Brush;
        element = shape;
        break;
    }
    case sotLine: {
        const auto &source = static_cast<const TStickyLine &>(object).Element();
        auto *line = m_report.Create<TReportLine>(region);
        line->Direction = source.Direction;
        line->Pen = source.Pen;
        element = line;
        break;
    }
    }
    // The objects lie inside the design's own margins, as in the designer:
    // cell corner + margin + the object's place. The cell corner is taken in
    // exact millimetres, not through whole pixels.
    const TElementBox &box = object.Control();
    const TSticky *design = cell.Sticky;
    const double leftMm = Units::ThousandthsToMm(region->mmLeft) + (design ? design->LeftMargin() : 0);
    const double topMm = Units::ThousandthsToMm(region->mmTop) + (design ? design->TopMargin() : 0);
    element->mmLeft = Units::AddThousandths(Units::MmToThousandths(leftMm), box.ExactLeft());
    element->mmTop = Units::AddThousandths(Units::MmToThousandths(topMm), box.ExactTop());
    element->mmWidth = box.ExactWidth();
    element->mmHeight = box.ExactHeight();
    element->Rotation = box.Rotation;
}

QStringList TQuireSheet::NumberedLines(const TStickyText &text, int cellIndex)
{
    QStringList lines = text.Element().Lines;
    if (!text.AutoNumber())
        return lines;
    const std::int64_t step = std::max<std::int64_t>(1, text.AutoNumberStep());
    const std::int64_t number = std::int64_t(text.AutoNumberStart()) + std::int64_t(cellIndex) * step;
    if (text.AutoNumberEnd() > 0 && number > text.AutoNumberEnd())
        return lines;
    for (QString &line : lines)
        line.replace(QStringLiteral("%x%"), QString::number(number));
    return lines;
}

void TQuireSheet::ShowFrames(bool show)
{
    m_framesShown = show;
    if (FCircleBorderList.empty()) {
        for (const auto &cell : FRegionList)
            cell->ppRegion->PenStyle = frameStyle(show);
    } else {
        for (TReportShape *frame : FCircleBorderList)
            frame->Pen.Style = frameStyle(show);
    }
    pageChanged();
}

void TQuireSheet::Fill(const std::vector<TRegionDef *> &cells, TSticky *sticky)
{
    for (TRegionDef *cell : cells) {
        cell->Sticky = sticky;
        cell->MissingStickyId.clear();
        markCell(*cell);
    }
    DrawRegions(sticky);
}

void TQuireSheet::Clear(const std::vector<TRegionDef *> &cells)
{
    for (TRegionDef *cell : cells) {
        cell->Sticky = nullptr;
        cell->MissingStickyId.clear();
        markCell(*cell);
        const auto &children = cell->ppRegion->Children();
        for (size_t i = FCircleBorderList.empty() ? 0 : 1; i < children.size(); ++i)
            children[i]->Visible = false;
    }
    pageChanged();
}
