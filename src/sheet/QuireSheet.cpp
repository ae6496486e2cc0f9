#include "sheet/QuireSheet.h"

#include "barcode/ScanCheck.h"
#include "catalogue/Catalogue.h"
#include "catalogue/LayoutFile.h"
#include "core/ControlCharacters.h"
#include "core/Rounding.h"
#include "core/Units.h"
#include "graphics/Colors.h"
#include "graphics/PictureFile.h"
#include "graphics/Screen.h"
#include "label/ObjectKinds.h"
#include "label/StickyDefinitionFile.h"
#include "paint/CodePainter.h"
#include "paint/LabelPainter.h"
#include "sheet/DataMerge.h"
#include "sheet/QuireLayout.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <QCoreApplication>
#include <QFileInfo>
#include <QSet>

namespace {

// The columns that the fields of a text or a code name.
QStringList objectFields(const TStickyObject &object)
{
    QStringList columns;
    for (const QString &text : object.FieldTexts())
        columns << FieldNames(text);
    return columns;
}

// A cell's values: its place among the cells and, where it takes one, its
// record of the data file.
class TRecordValues : public TCellValues {
public:
    TRecordValues(int index, const TCsvTable *data, int record) : TCellValues(index), m_data(data), m_record(record) {}
    QString Filled(const QString &text) const override
    {
        return m_record >= 0 ? FillFields(text, *m_data, m_record) : text;
    }

private:
    const TCsvTable *m_data;
    int m_record;
};

TPenStyle frameStyle(bool show) { return show ? TPenStyle::psInsideFrame : TPenStyle::psClear; }

// The original program's pixels: 96 to the inch.
constexpr double kOriginalPixelsPerInch = 96;

// A cell's corner as the original program placed it: on the whole pixel at
// or before it.
TThousandths originalCorner(TMillimetres corner)
{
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
    if (!m_extras.Placement.isEmpty() && !OriginalPlacement())
        m_placementError =
            QCoreApplication::translate("TQuireSheet", "Smještaj „%1” ova inačica ne poznaje.").arg(m_extras.Placement);
}

TQuireSheet::~TQuireSheet() = default;

void TQuireSheet::pageChanged()
{
    if (OnPageChanged)
        OnPageChanged();
}

void TQuireSheet::BuildQuire()
{
    if (m_drawDisabled)
        return;
    // What the cells held, so that fills and clears not yet saved survive a
    // change of the grid.
    std::map<std::pair<int, int>, TSticky *> held;
    for (const auto &cell : m_regionList)
        held[{cell->RowIx, cell->ColIx}] = cell->Sticky;
    const bool firstBuild = m_regionList.empty();

    m_report.Clear();
    m_regionList.clear();
    m_circleBorderList.clear();
    m_report.SetPixelsPerInch(Screen::PixelsPerInch());
    m_report.SetPageSize(Units::RoundToThousandths(m_quire.Paper().Width),
                         Units::RoundToThousandths(m_quire.Paper().Height));
    if (m_quire.Dim()) {
        for (int r = 0; r < m_quire.StickyPerRow(false); ++r)
            for (int c = 0; c < m_quire.StickyPerColumn(false); ++c)
                createCell(r, c);
    }
    if (!m_framesShown)
        ShowFrames(false);

    m_drawDisabled = true;
    m_layoutError.clear();
    LoadQuireLayout(m_catalogue, m_regionList, m_quire.ID(), &m_layoutError);
    if (!firstBuild) {
        for (const auto &cell : m_regionList) {
            const auto it = held.find({cell->RowIx, cell->ColIx});
            if (it != held.end() && it->second != cell->Sticky) {
                cell->Sticky = it->second;
                cell->MissingStickyId.clear();
            }
        }
    }
    for (const auto &cell : m_regionList)
        markCell(*cell);
    m_drawDisabled = false;
    if (firstBuild)
        readData(m_extras.DataFile);
    m_page = std::clamp(m_page, 0, PageCount() - 1);
    BuildCellElements(nullptr);
}

void TQuireSheet::createCell(int row, int column)
{
    const TDimension &dim = *m_quire.Dim();
    const TMillimetres top = m_quire.CalcTop(row);
    const TMillimetres left = m_quire.CalcLeft(column);
    auto *region = m_report.Create<TReportRegion>();
    m_report.SetBounds(*region, Units::RoundMm(left, 2), Units::RoundMm(top, 2), Units::RoundMm(dim.Width(), 2),
                       Units::RoundMm(dim.Height(), 2));
    region->PenWidth = 3;
    region->PenStyle = TPenStyle::psSolid;
    region->Transparent = true;
    region->Caption = QStringLiteral("Row: %1 Col:%2").arg(row).arg(column);
    if (dim.IsCircle()) {
        region->PenStyle = TPenStyle::psClear;
        auto *frame = m_report.Create<TReportShape>(region);
        frame->Left = region->Left;
        frame->Top = region->Top;
        frame->Width = region->Width;
        frame->Height = region->Height;
        frame->Shape = TShapeType::stCircle;
        m_circleBorderList.push_back(frame);
    }
    auto cell = std::make_unique<TRegionDef>();
    cell->ppRegion = region;
    cell->ColIx = column;
    cell->RowIx = row;
    cell->Top = Units::MmToPixelsTruncated(top, Screen::PixelsPerInch());
    cell->Left = Units::MmToPixelsTruncated(left, Screen::PixelsPerInch());
    m_regionList.push_back(std::move(cell));
}

void TQuireSheet::BuildCellElements(TSticky *sticky)
{
    // Each design's file is read once for the drawing.
    std::set<QString> read;
    int filled = -1;  // the cell's place among the filled cells
    for (size_t i = 0; i < m_regionList.size(); ++i) {
        TRegionDef &cell = *m_regionList[i];
        filled += cell.Sticky != nullptr;
        const bool draw = !sticky || cell.Sticky == sticky || !cell.Sticky;
        if (!draw)
            continue;
        if (cell.Sticky && read.insert(cell.Sticky->ID()).second)
            loadDesign(*cell.Sticky);
        // Only the circle frame stays of what was drawn in the cell before.
        if (sticky && cell.Sticky == sticky)
            cell.ppRegion->KeepFirstChildren(m_circleBorderList.empty() ? 0 : 1);
        int record = -1;
        if (!cell.Sticky)
            buildElements(cell, int(i), {}, -1);
        else if (cellPrinted(filled, record))
            buildElements(cell, int(i), m_designs[cell.Sticky->ID()].Objects, record);
    }
    pageChanged();
}

void TQuireSheet::loadDesign(const TSticky &sticky)
{
    TPlacedDesign &design = m_designs[sticky.ID()];
    design = TPlacedDesign{};
    QStringList &errors = design.Errors;
    QString error;
    QStringList skipped, leftOut;
    // The original program writes no file for a design without objects,
    // and deletes the file when it saves a design so. In a catalogue that
    // only it wrote, a missing file is such a design. Once this program has
    // marked the catalogue, it is one only where the original rewrote the
    // design's line since this program wrote it (the line lost this
    // program's mark, and is not as an earlier version left it): otherwise
    // the file is lost.
    const QString path = m_catalogue.StickyDefFileName(sticky.ID());
    const bool mustExist = m_catalogue.Settings.Marked && sticky.Mark().MaybeThisProgram();
    if (!LoadStickyObjects(m_catalogue, sticky.ID(), TObjectParent{}, design.Objects, &error,
                           mustExist ? MissingDefinition::Error : MissingDefinition::NoObjects, &skipped, &leftOut)) {
        errors << error;
        if (!sticky.Mark().Written && !QFileInfo::exists(path))
            errors << QCoreApplication::translate("QuireSheet",
                                                  "Nacrt %1 (%2) zadnji je spremila ranija inačica ovog programa ili "
                                                  "izvorni program; ako ga je izvorni program spremio bez objekata, "
                                                  "otvorite ga i spremite ovdje.")
                          .arg(sticky.ID(), sticky.Name());
    } else if (m_catalogue.Settings.Marked && !mustExist && !QFileInfo::exists(path))
        design.Notes << QCoreApplication::translate("QuireSheet",
                                                    "Datoteka %1 ne postoji: nacrt %2 (%3) zadnji je spremio izvorni "
                                                    "program, koji briše datoteku nacrta bez objekata, pa se "
                                                    "ispisuje prazan.")
                            .arg(path, sticky.ID(), sticky.Name());
    // A label that would print without part of its design is not printed.
    if (!skipped.isEmpty())
        errors << SkippedMessage(path, skipped);
    // Lines after a gap were never part of the text as it is read.
    if (!leftOut.isEmpty())
        design.Notes << LeftOutMessage(path, leftOut);
    QSet<QString> fields;
    for (const auto &object : design.Objects) {
        for (const QString &name : objectFields(*object))
            if (!fields.contains(name)) {
                fields.insert(name);
                design.Fields << name;
            }
        // Pictures are read once per design; every cell shares them.
        const QString name = object->PictureFile();
        if (name.isEmpty())
            continue;
        const QString &folder = m_catalogue.Paths.DataFolder;
        const QString path = folder + name;
        if (const auto loaded = PictureFile::LoadFromData(folder, name, &error))
            object->SetPicture(loaded->Picture);
        else
            design.Pictures << QCoreApplication::translate("TextFile", "Nije moguće pročitati %1: %2").arg(path, error);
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
    if (!m_circleBorderList.empty() && !cell.ppRegion->Children().empty())
        static_cast<TReportShape &>(*cell.ppRegion->Children().front()).Pen.Color = color;
}

QStringList TQuireSheet::ofPlacedDesigns(QStringList TPlacedDesign::*lines) const
{
    std::set<QString> placed;
    for (const auto &cell : m_regionList)
        if (cell->Sticky)
            placed.insert(cell->Sticky->ID());
    QStringList out;
    for (const auto &[id, design] : m_designs)
        if (placed.count(id))
            out << design.*lines;
    return out;
}

QStringList TQuireSheet::FileErrors() const
{
    QStringList errors;
    if (!m_layoutError.isEmpty())
        errors << m_layoutError;
    for (const QString *error : {&m_paperError, &m_placementError})
        if (!error->isEmpty())
            errors << *error;
    return errors + ofPlacedDesigns(&TPlacedDesign::Errors) + mergeErrors();
}

QString TQuireSheet::pagesTitle() const { return m_quire.Name(); }

bool TQuireSheet::onRoll() const { return m_quire.IsRoll(); }

TLayoutExtras TQuireSheet::LayoutExtras() const
{
    return {m_dataPath, m_extras.Product, PaperKey(m_quire.Paper()), m_extras.Placement};
}

void TQuireSheet::SetOriginalPlacement(bool on)
{
    m_extras.Placement = on ? OriginalPlacementKey : QString();
    m_placementError.clear();
    ShowPage(m_page);
}

QStringList TQuireSheet::FileNotes() const { return ofPlacedDesigns(&TPlacedDesign::Notes); }

QStringList TQuireSheet::PictureErrors() const { return ofPlacedDesigns(&TPlacedDesign::Pictures); }

std::vector<std::pair<int, int>> TQuireSheet::printedCells() const
{
    std::vector<int> filled;  // indexes of the filled cells
    for (size_t i = 0; i < m_regionList.size(); ++i)
        if (m_regionList[i]->Sticky)
            filled.push_back(int(i));
    std::vector<std::pair<int, int>> printed;
    if (filled.empty())
        return printed;
    const int count = int(filled.size());
    if (!m_data) {
        for (int f = std::max(0, m_firstCell - 1); f < count; ++f)
            printed.emplace_back(filled[std::size_t(f)], -1);
        return printed;
    }
    for (int k = 0; k < RecordCount(); ++k)
        printed.emplace_back(filled[std::size_t(SlotOfRecord(k, count, m_firstCell).Filled)], k);
    return printed;
}

QString TQuireSheet::objectProblem(const TStickyObject &object, int cellIndex, int record, TDotGrid grid) const
{
    return object.PrintProblem(TRecordValues(cellIndex, m_data ? &*m_data : nullptr, record), grid);
}

QString TQuireSheet::cellOffPage(const TRegionDef &cell) const
{
    const TOverhang off = m_quire.CellOffPage(cell.RowIx, cell.ColIx);
    return off.None()
        ? QString()
        : QCoreApplication::translate("QuireSheet", "Naljepnica izlazi izvan stranice: %1.").arg(off.Sides());
}

std::vector<TQuireSheet::TCellProblem> TQuireSheet::PrintProblems(TDotGrid grid) const
{
    std::vector<TCellProblem> problems;
    // What an object without fields or numbers gives is the same in every
    // cell: judged once. So is whether it lies on its label.
    std::map<const TStickyObject *, QString> fixed;
    std::map<const TStickyObject *, QString> edges;
    std::set<int> placed;  // the cells whose place on the page was judged
    // The fields each object names, found once for every record.
    std::map<const TStickyObject *, QStringList> fields;
    for (const auto &[index, record] : printedCells()) {
        const TRegionDef &cell = *m_regionList[std::size_t(index)];
        if (placed.insert(index).second)
            if (QString off = cellOffPage(cell); !off.isEmpty())
                problems.push_back({index, cell.RowIx, cell.ColIx, cell.Sticky, off, -1, 0, {}, true});
        const auto design = m_designs.find(cell.Sticky->ID());
        if (design == m_designs.end())
            continue;
        for (const auto &object : design->second.Objects) {
            auto edge = edges.find(object.get());
            if (edge == edges.end())
                edge = edges.emplace(object.get(), EdgeProblem(*object, *m_quire.Dim(), *cell.Sticky)).first;
            if (!edge->second.isEmpty())
                problems.push_back({index, cell.RowIx, cell.ColIx, cell.Sticky, edge->second, -1, 0, {}});
            const auto [named, first] = fields.try_emplace(object.get());
            if (first)
                named->second = objectFields(*object);
            const QStringList columns = record >= 0 ? named->second : QStringList();
            QString problem;
            if (columns.isEmpty() && !object->VariesByCell()) {
                const auto known = fixed.find(object.get());
                problem = known != fixed.end() ? known->second
                                               : fixed[object.get()] = objectProblem(*object, index, -1, grid);
            } else {
                problem = objectProblem(*object, index, columns.isEmpty() ? -1 : record, grid);
            }
            if (problem.isEmpty())
                continue;
            TCellProblem p{index, cell.RowIx, cell.ColIx, cell.Sticky, problem, -1, 0, {}};
            if (!columns.isEmpty()) {
                p.Record = record;
                p.Line = m_data->Line(record);
                p.Columns = columns;
            }
            problems.push_back(std::move(p));
        }
    }
    return problems;
}

QString TQuireSheet::PageProblem() const
{
    const auto printed = printedCells();
    const bool blank = !printed.empty() && std::all_of(printed.begin(), printed.end(), [this](const auto &p) {
        const TRegionDef &cell = *m_regionList[std::size_t(p.first)];
        return m_quire.CellOffPage(cell.RowIx, cell.ColIx).Outside;
    });
    return blank ? QCoreApplication::translate("QuireSheet", "Stranica bi ostala prazna: sve su naljepnice izvan nje.")
                 : QString();
}

namespace {

// Where a problem is: the cell or the design, and the record with its line
// and columns when the record's values cause it. All put in at once, so
// that a name holding "%1" stays as it is.
QString problemPlace(const TQuireSheet::TCellProblem &p, TQuireSheet::TProblemPlace place)
{
    const QString row = QString::number(p.Row + 1);
    const QString column = QString::number(p.Col + 1);
    const QString &id = p.Sticky->ID();
    const QString &name = p.Sticky->Name();
    const bool byCell = place == TQuireSheet::TProblemPlace::Cell || p.OfCell;
    if (p.Record < 0)
        return byCell ? QCoreApplication::translate("QuireSheet", "Redak %1, stupac %2 (%3)").arg(row, column, name)
                      : QCoreApplication::translate("QuireSheet", "Nacrt %1 (%2)").arg(id, name);
    const QString record = QString::number(p.Record + 1);
    const QString line = QString::number(p.Line);
    const QString columns = EscapeControlCharacters(p.Columns.join(QStringLiteral(", ")));
    return byCell
        ? QCoreApplication::translate("QuireSheet",
                                      "Zapis %1 (redak %2 datoteke, stupac %3) u retku %4, stupcu %5 (%6)")
              .arg(record, line, columns, row, column, name)
        : QCoreApplication::translate("QuireSheet", "Zapis %1 (redak %2 datoteke, stupac %3) u nacrtu %4 (%5)")
              .arg(record, line, columns, id, name);
}

}  // namespace

QStringList TQuireSheet::DescribeProblems(const std::vector<TCellProblem> &problems, TProblemPlace place)
{
    QStringList lines;
    QSet<QString> known;
    for (const TCellProblem &p : problems) {
        const QString said = problemPlace(p, place) + QStringLiteral(": ") + p.Problem;
        if (!known.contains(said)) {
            known.insert(said);
            lines << said;
        }
    }
    return CapProblemLines(lines);
}

void TQuireSheet::buildElements(TRegionDef &cell, int index, const TStickyObjectList &objects, int record)
{
    const TRecordValues values(index, m_data ? &*m_data : nullptr, record);
    for (const auto &object : objects)
        addElement(cell, *object, values);
}

bool TQuireSheet::cellPrinted(int filled, int &record) const
{
    const int k = RecordOfSlot(m_page, filled, FilledCellCount(), m_firstCell);
    if (k < 0)
        return false;  // before the first cell: already used
    if (!m_data)
        return m_page == 0;
    if (k >= RecordCount())
        return false;
    record = k;
    return true;
}

int TQuireSheet::FilledCellCount() const
{
    return int(
        std::count_if(m_regionList.begin(), m_regionList.end(), [](const auto &c) { return c->Sticky != nullptr; }));
}

int TQuireSheet::PageCount() const
{
    return m_data ? MergePageCount(RecordCount(), FilledCellCount(), m_firstCell) : 1;
}

void TQuireSheet::ShowPage(int page)
{
    m_page = std::clamp(page, 0, PageCount() - 1);
    for (const auto &cell : m_regionList)
        cell->ppRegion->KeepFirstChildren(m_circleBorderList.empty() ? 0 : 1);
    BuildCellElements(nullptr);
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

void TQuireSheet::SetData(const TCsvTable &table, const QString &name)
{
    m_dataError.clear();
    m_dataPath = name;
    m_data = table;
    ShowPage(0);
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
        m_dataError = QCoreApplication::translate("QuireSheet", "Datoteka podataka %1 ne može se pročitati: %2")
                          .arg(path, reason);
    return m_data.has_value();
}

// Fields that no data can fill, or data that cannot fill them.
QStringList TQuireSheet::mergeErrors() const
{
    QStringList columns;
    QSet<QString> named;
    QStringList withoutData;
    // Each design once, however many cells it fills.
    QSet<QString> designs;
    for (const auto &cell : m_regionList) {
        if (!cell->Sticky || designs.contains(cell->Sticky->ID()))
            continue;
        designs.insert(cell->Sticky->ID());
        const auto it = m_designs.find(cell->Sticky->ID());
        if (it == m_designs.end() || it->second.Fields.isEmpty())
            continue;
        const QStringList &fields = it->second.Fields;
        for (const QString &column : fields)
            if (!named.contains(column)) {
                named.insert(column);
                columns << column;
            }
        const QString line =
            QCoreApplication::translate("QuireSheet",
                                        "Nacrt %1 (%2) ima polja (${%3}), a arku nije dodijeljena datoteka podataka.")
                .arg(cell->Sticky->ID(), cell->Sticky->Name(), fields.join(QStringLiteral("}, ${")));
        withoutData << line;
    }
    if (!m_dataError.isEmpty())
        return {m_dataError};
    if (!m_data)
        return withoutData;
    return MergeProblems(*m_data, m_dataPath, columns);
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
    element->Left = Units::AddThousandths(left, box.ExactLeft());
    element->Top = Units::AddThousandths(top, box.ExactTop());
    element->Width = box.ExactWidth();
    element->Height = box.ExactHeight();
    element->Rotation = box.Rotation;
}

namespace {

const QString kRunningNumber = QStringLiteral("%x%");

}  // namespace

QStringList TQuireSheet::NumberingNotes() const
{
    QStringList notes;
    std::set<const TStickyObject *> said;
    for (const auto &[index, record] : printedCells()) {
        const TRegionDef &cell = *m_regionList[std::size_t(index)];
        const auto design = m_designs.find(cell.Sticky->ID());
        if (design == m_designs.end())
            continue;
        for (const auto &object : design->second.Objects) {
            const auto *text = dynamic_cast<const TStickyText *>(object.get());
            if (!text || said.count(object.get()))
                continue;
            const QString shown = text->Element().Paragraphs().simplified();
            if (!text->PastTheEnd(index) || !shown.contains(kRunningNumber))
                continue;
            said.insert(object.get());
            notes << QCoreApplication::translate("QuireSheet",
                                                 "Nacrt %1 (%2): tekst „%3” broji do %4 („Završi sa”), pa od retka "
                                                 "%5, stupca %6 ispisuje „%x%” kakav jest.")
                         .arg(cell.Sticky->ID(), cell.Sticky->Name(),
                              EscapeControlCharacters(shown.size() > 40 ? shown.left(39) + QStringLiteral("…") : shown),
                              QString::number(text->AutoNumberEnd()), QString::number(cell.RowIx + 1),
                              QString::number(cell.ColIx + 1));
        }
    }
    return CapProblemLines(notes);
}

void TQuireSheet::ShowFrames(bool show)
{
    m_framesShown = show;
    if (m_circleBorderList.empty()) {
        for (const auto &cell : m_regionList)
            cell->ppRegion->PenStyle = frameStyle(show);
    } else {
        for (TReportShape *frame : m_circleBorderList)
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
    BuildCellElements(sticky);
}

void TQuireSheet::Clear(const std::vector<TRegionDef *> &cells)
{
    for (TRegionDef *cell : cells) {
        cell->Sticky = nullptr;
        cell->MissingStickyId.clear();
        markCell(*cell);
        const auto &children = cell->ppRegion->Children();
        for (size_t i = m_circleBorderList.empty() ? 0 : 1; i < children.size(); ++i)
            children[i]->Visible = false;
    }
    pageChanged();
}
