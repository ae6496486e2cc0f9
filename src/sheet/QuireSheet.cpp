/*
 * Lays out a sheet's cells as report regions and draws into them the labels of one page at a time.
 * BuildQuire makes the grid, takes each cell's design from the layout file and reads the data;
 * buildCellElements then asks m_data which record and label each filled cell gets and adds the
 * design's objects. Setters that change the data, choice or placement store the change and go
 * through ShowPage, which strips the cells and draws them again. Cell order in m_regionList is
 * shared by all of this: records are dealt out by a cell's place among the filled cells.
 */
#include "sheet/QuireSheet.h"

#include "catalogue/Catalogue.h"
#include "catalogue/LayoutFile.h"
#include "core/Units.h"
#include "graphics/Screen.h"
#include "label/ObjectKinds.h"
#include "sheet/QuireLayout.h"

#include <algorithm>
#include <map>
#include <set>

#include <QCoreApplication>

namespace {

// The original program's pixels: 96 to the inch.
constexpr double kOriginalPixelsPerInch = 96;

// A cell's corner as the original program placed it: on the whole pixel at
// or before it.
TThousandths originalCorner(TMillimetres corner)
{
    // Truncation moves a corner left or up by less than one pixel: 10 mm is 37.8 pixels at 96 to
    // the inch and lands on pixel 37.
    return Units::PixelsToThousandths(Units::MmToPixelsTruncated(corner, kOriginalPixelsPerInch),
                                      kOriginalPixelsPerInch);
}

}  // namespace

TQuireSheet::TQuireSheet(const TCatalogue &catalogue, TQuire &quire) : m_catalogue(catalogue), m_quire(quire)
{
    m_report.SetPixelsPerInch(Screen::PixelsPerInch());
    readExtras();
}

// What the layout file keeps beside the cells, read when the sheet is
// opened: the paper decides the page. A paper chosen afterwards, before the
// sheet has a size and its first grid, stays chosen.
void TQuireSheet::readExtras()
{
    m_extras = ReadLayoutExtras(m_catalogue, m_quire.ID());
    if (const auto paper = PaperFromKey(m_extras.Paper)) {
        if (*paper != m_quire.Paper())
            m_quire.SetPaper(*paper);
    } else {
        m_paperError =
            QCoreApplication::translate("TQuireSheet", "Papir „%1” ova inačica ne poznaje.").arg(m_extras.Paper);
    }
    // Called in place of SetPlacement, which would also redraw; no cells exist yet.
    placeAs(m_extras.Placement);
}

TQuireSheet::~TQuireSheet() = default;

// Tells the listener, if one is set, that the drawn page differs; runs at the end of
// buildCellElements and of Clear.
void TQuireSheet::pageChanged()
{
    if (OnPageChanged)
        OnPageChanged();
}

void TQuireSheet::BuildQuire()
{
    // What the cells held, so that fills and clears not yet saved survive a
    // change of the grid.
    std::map<std::pair<int, int>, TSticky *> held;
    for (const auto &cell : m_regionList)
        held[{cell->RowIx, cell->ColIx}] = cell->Sticky;
    // Tested before the list is cleared. A sheet that got no cells, having no dimension yet,
    // counts as a first build again next time.
    const bool firstBuild = m_regionList.empty();

    // The cells hold plain pointers to regions of the report, so both are emptied together.
    m_report.Clear();
    m_regionList.clear();
    m_frames.Forget();
    m_report.SetPixelsPerInch(Screen::PixelsPerInch());
    m_report.SetPageSize(Units::RoundToThousandths(m_quire.Paper().Width),
                         Units::RoundToThousandths(m_quire.Paper().Height));
    if (m_quire.Dim()) {
        // Row by row, which sets the cell order that records follow: row 1, column 0 comes right
        // after the last column of row 0.
        for (int r = 0; r < m_quire.StickyPerRow(false); ++r)
            for (int c = 0; c < m_quire.StickyPerColumn(false); ++c)
                createCell(r, c);
    }

    m_layoutError.clear();
    m_data.ForgetTexts();
    LoadQuireLayout(m_catalogue, m_regionList, m_quire.ID(), &m_layoutError);
    if (!firstBuild) {
        for (const auto &cell : m_regionList) {
            const auto it = held.find({cell->RowIx, cell->ColIx});
            // A held null also wins over the file, so that a cleared cell stays clear. Cells new
            // to the grid are not in held and keep the file's design, and cells that agree keep
            // the missing id the file gave them.
            if (it != held.end() && it->second != cell->Sticky) {
                cell->Sticky = it->second;
                cell->MissingStickyId.clear();
            }
        }
    }
    for (const auto &cell : m_regionList)
        m_frames.Mark(*cell, m_quire);
    // Only the first build takes the saved data; later ones keep what was set since, and a sheet
    // served by UseData never reads the file.
    if (firstBuild && !m_dataTaken) {
        m_data.SetQuantityColumn(m_extras.QuantityColumn);
        m_data.SetPictureFolder(m_extras.PictureFolder);
        m_data.ReadAsSaved(m_extras.DataFile, m_extras.DataSheet, {m_extras.Records, m_extras.Where},
                           !m_extras.Records.isEmpty() || !m_extras.Where.isEmpty());
    }
    // The page count depends on both the filled cells and the records, so this waits for the
    // layout and the data. A finer grid may need fewer pages than the one shown before.
    m_page = std::clamp(m_page, 0, PageCount() - 1);
    buildCellElements(nullptr);
}

// Makes one cell, row and column from 0, and appends it to the list. The quire must have a
// dimension, as it is dereferenced unchecked; BuildQuire tests that first.
void TQuireSheet::createCell(int row, int column)
{
    const TDimension &dim = *m_quire.Dim();
    const TMillimetres top = m_quire.CalcTop(row);
    const TMillimetres left = m_quire.CalcLeft(column);
    auto *region = m_report.Create<TReportRegion>();
    m_report.SetBounds(*region, Units::RoundMm(left, 2), Units::RoundMm(top, 2), Units::RoundMm(dim.Width(), 2),
                       Units::RoundMm(dim.Height(), 2));
    region->Transparent = true;
    region->Caption = QStringLiteral("Row: %1 Col:%2").arg(row).arg(column);
    // The frame goes in before any label element, because KeepFirstChildren(m_frames.InCell())
    // later keeps just the leading children.
    m_frames.Frame(*region, dim.IsCircle());
    auto cell = std::make_unique<TRegionDef>();
    cell->ppRegion = region;
    cell->ColIx = column;
    cell->RowIx = row;
    cell->Top = Units::MmToPixelsTruncated(top, Screen::PixelsPerInch());
    cell->Left = Units::MmToPixelsTruncated(left, Screen::PixelsPerInch());
    m_regionList.push_back(std::move(cell));
}

// Draws the current page's labels: with a design, only into the cells holding it; with null, into
// every filled cell. With null nothing is stripped here, so the caller must pass regions that are
// new or already stripped, as ShowPage does, or elements would pile up.
void TQuireSheet::buildCellElements(TSticky *sticky)
{
    // Each design's file is read once for the building.
    std::set<QString> read;
    int filled = -1;  // the cell's place among the filled cells
    const int filledCells = FilledCellCount();
    for (size_t i = 0; i < m_regionList.size(); ++i) {
        TRegionDef &cell = *m_regionList[i];
        // Counted before cells are skipped, so that a partial build deals the same records as a
        // full one. Cells filled, empty, filled give 0, 0, 1.
        filled += cell.Sticky != nullptr;
        const bool build = !sticky || cell.Sticky == sticky || !cell.Sticky;
        if (!build)
            continue;
        // The first cell of each design loads it, which also makes its entry in m_designs even
        // when the file cannot be read; the unchecked Find below relies on that.
        if (cell.Sticky && read.insert(cell.Sticky->ID()).second)
            m_designs.Load(*cell.Sticky);
        // Only the frame stays of what was built in the cell before.
        if (sticky && cell.Sticky == sticky)
            cell.ppRegion->KeepFirstChildren(m_frames.InCell());
        int record = -1;
        int label = 0;
        // A filled cell can still hold no label, when it lies before the first cell or after the
        // last record; it then keeps only its frame.
        cell.ppRegion->HoldsLabel = cell.Sticky && m_data.Printed(m_page, filled, filledCells, record, label);
        if (!cell.Sticky)
            buildElementsOf(cell, int(i), {}, -1, 0);
        else if (cell.ppRegion->HoldsLabel)
            buildElementsOf(cell, int(i), m_designs.Find(cell.Sticky->ID())->Objects, record,
                            m_data.LabelOfCopy(label, m_page, m_copy, filledCells, onRoll()));
    }
    pageChanged();
}

// Adds the objects whose condition holds for this label. The values live only for this call.
void TQuireSheet::buildElementsOf(TRegionDef &cell, int index, const TStickyObjectList &objects, int record,
                                  std::int64_t label)
{
    const TRecordValues values(index, m_data, record, label);
    for (const auto &object : objects)
        if (values.Prints(*object))
            addElement(cell, *object, values);
}

QStringList TQuireSheet::LayoutErrors() const
{
    QStringList errors;
    for (const QString *error : {&m_layoutError, &m_paperError, &m_placementError})
        if (!error->isEmpty())
            errors << *error;
    return errors;
}

QString TQuireSheet::pagesTitle() const { return m_quire.Name(); }

bool TQuireSheet::onRoll() const { return m_quire.IsRoll(); }

// Gathers what is to be saved beside the cells. Data settings come from m_data, which may have
// changed since opening, while the product and the placement key go back as m_extras holds them,
// even a key this version does not know. The choice of records is included only if it is to be
// remembered.
TLayoutExtras TQuireSheet::LayoutExtras() const
{
    TLayoutExtras extras{m_data.File(), m_extras.Product, PaperKey(m_quire.Paper()), m_extras.Placement,
                         m_data.Sheet()};
    extras.QuantityColumn = m_data.QuantityColumn();
    extras.PictureFolder = m_data.PictureFolder();
    if (m_data.RemembersChoice()) {
        extras.Records = m_data.Choice().Records.trimmed();
        extras.Where = m_data.Choice().Where.trimmed();
    }
    return extras;
}

void TQuireSheet::SetOriginalPlacement(bool on) { SetPlacement(on ? OriginalPlacementKey : QString()); }

void TQuireSheet::SetPlacement(const QString &key)
{
    placeAs(key);
    ShowPage(m_page);
}

void TQuireSheet::placeAs(const QString &key)
{
    // Stored before OriginalPlacement() is asked, since that takes no key of its own.
    m_extras.Placement = key;
    m_placementError.clear();
    if (!key.isEmpty() && !OriginalPlacement())
        m_placementError = QCoreApplication::translate("TQuireSheet", "Smještaj „%1” ova inačica ne poznaje.").arg(key);
}

// Covers every page of the run, while PageCells covers the shown page alone. Both give indexes
// into m_regionList: with cells filled, empty, filled, the list passed on is 0 and 2.
std::vector<TPrintedLabel> TQuireSheet::PrintedCells() const
{
    std::vector<int> filled;  // indexes of the filled cells
    for (size_t i = 0; i < m_regionList.size(); ++i)
        if (m_regionList[i]->Sticky)
            filled.push_back(int(i));
    return m_data.PrintedCells(filled);
}

std::vector<TPrintedLabel> TQuireSheet::PageCells() const
{
    std::vector<TPrintedLabel> cells;
    const int filledCells = FilledCellCount();
    int filled = -1;
    for (size_t i = 0; i < m_regionList.size(); ++i) {
        if (!m_regionList[i]->Sticky)
            continue;
        int record = -1, label = 0;
        // The place is advanced for each filled cell, printed or not; otherwise the cells after an
        // unprinted one would get the wrong record.
        if (m_data.Printed(m_page, ++filled, filledCells, record, label))
            cells.push_back({int(i), record, label});
    }
    return cells;
}

int TQuireSheet::FilledCellCount() const
{
    return int(
        std::count_if(m_regionList.begin(), m_regionList.end(), [](const auto &c) { return c->Sticky != nullptr; }));
}

int TQuireSheet::PageCount() const { return m_data.PageCount(FilledCellCount()); }

void TQuireSheet::ShowPage(int page, TPageCopy copy)
{
    // Pages count from 0, and one out of range shows the nearest. The clamp needs a page count of
    // at least one.
    m_page = std::clamp(page, 0, PageCount() - 1);
    m_copy = copy;
    for (const auto &cell : m_regionList)
        cell->ppRegion->KeepFirstChildren(m_frames.InCell());
    buildCellElements(nullptr);
}

// A new quantity changes where every later label falls, so the view returns to the first page; the
// same goes for the first cell, the data and the choice. The picture folder and the placement move
// no label and keep the page.
void TQuireSheet::SetQuantityColumn(const QString &column)
{
    m_data.SetQuantityColumn(column);
    ShowPage(0);
}

void TQuireSheet::SetPictureFolder(const QString &folder)
{
    m_data.SetPictureFolder(folder);
    ShowPage(m_page);
}

void TQuireSheet::SetFirstCell(int cell)
{
    m_data.SetFirstCell(cell);
    ShowPage(0);
}

bool TQuireSheet::SetDataFile(const QString &path, const QString &sheet)
{
    const bool read = m_data.Read(path, sheet);
    // Drawn again even when the read fails, so that the page matches what m_data now holds.
    ShowPage(0);
    return read;
}

void TQuireSheet::SetData(const TDataTable &table, const QString &name)
{
    m_data.Set(table, name);
    ShowPage(0);
}

void TQuireSheet::SetRecordChoice(const TRecordChoice &choice)
{
    m_data.SetChoice(choice);
    ShowPage(0);
}

// Draws nothing itself. Call it before the first BuildQuire, which then skips reading the data
// file.
void TQuireSheet::UseData(const TDataMerge::TShared &data)
{
    m_data.Use(data);
    m_dataTaken = true;
}

void TQuireSheet::addElement(TRegionDef &cell, const TStickyObject &object, const TCellValues &values)
{
    TReportRegion *region = cell.ppRegion;
    TReportElement *element = object.AddElement(m_report, region, values);
    // The objects lie inside the design's own margins, as in the designer:
    // cell corner + margin + the object's place. The cell corner is taken in
    // exact millimetres, not through whole pixels. Placed as the original
    // program placed them, they lie at the cell's corner on whole pixels,
    // without the margins.
    const TElementBox &box = object.Box();
    // Null for an empty cell, which then counts as having no margins.
    const TSticky *design = cell.Sticky;
    TThousandths left, top;
    if (OriginalPlacement()) {
        left = originalCorner(m_quire.CalcLeft(cell.ColIx));
        top = originalCorner(m_quire.CalcTop(cell.RowIx));
    } else {
        left = Units::MmToThousandths(Units::ThousandthsToMm(region->Left)
                                      + (design ? design->LeftMargin() : TMillimetres()));
        top = Units::MmToThousandths(Units::ThousandthsToMm(region->Top)
                                     + (design ? design->TopMargin() : TMillimetres()));
    }
    // Positions are measured from the page's corner, not the region's: a cell at 10 mm with a 2 mm
    // margin and an object at 3 mm gives 15 mm.
    element->Left = Units::AddThousandths(left, box.ExactLeft());
    element->Top = Units::AddThousandths(top, box.ExactTop());
    element->Width = box.ExactWidth();
    element->Height = box.ExactHeight();
    element->Rotation = box.Rotation;
}

// Puts one design in the cells and draws it; an id kept for a missing design is dropped, as the
// cell has now been given a new content.
void TQuireSheet::Fill(const std::vector<TRegionDef *> &cells, TSticky *sticky)
{
    for (TRegionDef *cell : cells) {
        cell->Sticky = sticky;
        cell->MissingStickyId.clear();
        m_frames.Mark(*cell, m_quire);
    }
    buildCellElements(sticky);
}

void TQuireSheet::Clear(const std::vector<TRegionDef *> &cells)
{
    for (TRegionDef *cell : cells) {
        cell->Sticky = nullptr;
        cell->MissingStickyId.clear();
        cell->ppRegion->HoldsLabel = false;
        m_frames.Mark(*cell, m_quire);
        const auto &children = cell->ppRegion->Children();
        // The label's elements are hidden, not removed; they go when the cell is next stripped.
        // The frame's own children stay visible.
        for (size_t i = m_frames.InCell(); i < children.size(); ++i)
            children[i]->Visible = false;
    }
    pageChanged();
}

std::vector<TCellAssignment> TQuireSheet::Assignments() const
{
    std::vector<TCellAssignment> cells;
    cells.reserve(m_regionList.size());
    for (const auto &cell : m_regionList)
        cells.push_back({cell->Sticky, cell->MissingStickyId});
    return cells;
}

// Puts back what Assignments gave, matched by position in the list, so the grid should be the
// same. With lists of different length, the surplus on either side is left alone.
void TQuireSheet::Assign(const std::vector<TCellAssignment> &cells)
{
    for (std::size_t i = 0; i < std::min(cells.size(), m_regionList.size()); ++i) {
        TRegionDef &cell = *m_regionList[i];
        cell.Sticky = cells[i].Sticky;
        cell.MissingStickyId = cells[i].MissingStickyId;
        m_frames.Mark(cell, m_quire);
    }
    ShowPage(m_page);
}
