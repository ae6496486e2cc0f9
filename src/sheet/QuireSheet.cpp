#include "sheet/QuireSheet.h"

#include "barcode/ScanCheck.h"
#include "catalogue/Catalogue.h"
#include "catalogue/LayoutFile.h"
#include "core/ControlCharacters.h"
#include "core/DataFile.h"
#include "core/Rounding.h"
#include "core/Units.h"
#include "graphics/Colors.h"
#include "graphics/PictureFile.h"
#include "graphics/Screen.h"
#include "label/StickyDefinitionFile.h"
#include "label/StickyObject.h"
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
    if (object.ObjectType() == sotText)
        return FieldNames(static_cast<const TStickyText &>(object).Element().Lines.join(QLatin1Char('\n')));
    if (object.ObjectType() == sotBarCode)
        return FieldNames(static_cast<const TStickyBarCode &>(object).Code());
    return {};
}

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
    if (firstBuild && !m_dataTaken) {
        readData(m_extras.DataFile, m_extras.DataSheet);
        m_rememberChoice = !m_extras.Records.isEmpty() || !m_extras.Where.isEmpty();
        m_choice = {m_extras.Records, m_extras.Where};
        chooseRecords();
    }
    m_page = std::clamp(m_page, 0, PageCount() - 1);
    DrawRegions(nullptr);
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
        frame->mmLeft = region->mmLeft;
        frame->mmTop = region->mmTop;
        frame->mmWidth = region->mmWidth;
        frame->mmHeight = region->mmHeight;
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

void TQuireSheet::DrawRegions(TSticky *sticky)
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
        cell.ppRegion->HoldsLabel = cell.Sticky && cellPrinted(filled, record);
        if (!cell.Sticky)
            DrawRegion(cell, int(i), {}, -1);
        else if (cell.ppRegion->HoldsLabel)
            DrawRegion(cell, int(i), m_designs[cell.Sticky->ID()].Objects, record);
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
        if (object->ObjectType() != sotImage)
            continue;
        auto &image = static_cast<TStickyImage &>(*object);
        if (image.ImageName().isEmpty())
            continue;
        const QString &folder = m_catalogue.Paths.DataFolder;
        const QString path = folder + image.ImageName();
        if (const auto loaded = PictureFile::LoadFromData(folder, image.ImageName(), &error))
            image.Element().Picture = loaded->Picture;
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
    TLayoutExtras extras{m_dataPath, m_extras.Product, PaperKey(m_quire.Paper()), m_extras.Placement, m_dataSheet, {},
                         {}};
    if (m_rememberChoice) {
        extras.Records = m_choice.Records.trimmed();
        extras.Where = m_choice.Where.trimmed();
    }
    return extras;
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
    for (int k = 0; k < ChosenCount(); ++k)
        printed.emplace_back(filled[std::size_t(SlotOfRecord(k, count, m_firstCell).Filled)], m_chosen[std::size_t(k)]);
    return printed;
}

QString TQuireSheet::objectProblem(const TStickyObject &object, int cellIndex, int record, TDotGrid grid) const
{
    const auto filledIn = [&](const QString &text) { return record >= 0 ? FillFields(text, *m_data, record) : text; };
    if (object.ObjectType() == sotText) {
        const auto &text = static_cast<const TStickyText &>(object);
        QStringList lines = NumberedLines(text, cellIndex);
        for (QString &line : lines)
            line = filledIn(line);
        const TTextElement &e = text.Element();
        if (FitText(lines, e.Font, UnrotatedSize(e.MmRect().size(), e.Rotation), e.Shrink).Fits)
            return QString();
        QString shown = lines.join(QLatin1Char(' ')).simplified();
        if (shown.size() > 40)
            shown = shown.left(39) + QStringLiteral("…");
        return QCoreApplication::translate("QuireSheet", "Tekst „%1” ne stane u svoj okvir.")
            .arg(EscapeControlCharacters(shown));
    }
    if (object.ObjectType() == sotBarCode) {
        TLabelCode code = static_cast<const TStickyBarCode &>(object).LabelCode();
        code.Code = filledIn(code.Code);
        if (QString problem = ScanProblem(code); !problem.isEmpty())
            return EscapeControlCharacters(problem);
        const TElementBox &box = object.Box();
        return CodeFitProblem(code, UnrotatedSize(box.MmRect().size(), box.Rotation), grid);
    }
    return QString();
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
                problems.push_back({index, cell.RowIx, cell.ColIx, cell.Sticky, off, -1, 0, {}, {}, true});
        const auto design = m_designs.find(cell.Sticky->ID());
        if (design == m_designs.end())
            continue;
        for (const auto &object : design->second.Objects) {
            auto edge = edges.find(object.get());
            if (edge == edges.end())
                edge = edges.emplace(object.get(), EdgeProblem(*object, *m_quire.Dim(), *cell.Sticky)).first;
            if (!edge->second.isEmpty())
                problems.push_back({index, cell.RowIx, cell.ColIx, cell.Sticky, edge->second, -1, 0, {}, {}});
            const auto [named, first] = fields.try_emplace(object.get());
            if (first)
                named->second = objectFields(*object);
            const QStringList columns = record >= 0 ? named->second : QStringList();
            const bool numbered =
                object->ObjectType() == sotText && static_cast<const TStickyText &>(*object).AutoNumber();
            QString problem;
            if (columns.isEmpty() && !numbered) {
                const auto known = fixed.find(object.get());
                problem = known != fixed.end() ? known->second
                                               : fixed[object.get()] = objectProblem(*object, index, -1, grid);
            } else {
                problem = objectProblem(*object, index, columns.isEmpty() ? -1 : record, grid);
            }
            if (problem.isEmpty())
                continue;
            TCellProblem p{index, cell.RowIx, cell.ColIx, cell.Sticky, problem, -1, 0, {}, {}};
            if (!columns.isEmpty()) {
                p.Record = record;
                p.Line = m_data->Line(record);
                p.RecordPlace = m_data->RecordPlace(record);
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
    const QString at = EscapeControlCharacters(p.RecordPlace);
    const QString columns = EscapeControlCharacters(p.Columns.join(QStringLiteral(", ")));
    return byCell ? QCoreApplication::translate("QuireSheet", "Zapis %1 (%2, stupac %3) u retku %4, stupcu %5 (%6)")
                        .arg(record, at, columns, row, column, name)
                  : QCoreApplication::translate("QuireSheet", "Zapis %1 (%2, stupac %3) u nacrtu %4 (%5)")
                        .arg(record, at, columns, id, name);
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

void TQuireSheet::DrawRegion(TRegionDef &cell, int index, const TStickyObjectList &objects, int record)
{
    for (const auto &object : objects) {
        addElement(cell, *object);
        TReportElement *element = cell.ppRegion->Children().back().get();
        if (object->ObjectType() == sotText) {
            auto *memo = static_cast<TReportMemo *>(element);
            memo->Lines = NumberedLines(static_cast<const TStickyText &>(*object), index);
            if (record >= 0)
                for (QString &line : memo->Lines)
                    line = FillFields(line, *m_data, record);
        } else if (object->ObjectType() == sotBarCode && record >= 0) {
            auto *barcode = static_cast<TReportBarCode *>(element);
            barcode->Code.Code = FillFields(barcode->Code.Code, *m_data, record);
        }
    }
}

bool TQuireSheet::cellPrinted(int filled, int &record) const
{
    const int k = RecordOfSlot(m_page, filled, FilledCellCount(), m_firstCell);
    if (k < 0)
        return false;  // before the first cell: already used
    if (!m_data)
        return m_page == 0;
    if (k >= ChosenCount())
        return false;
    record = m_chosen[std::size_t(k)];
    return true;
}

int TQuireSheet::FilledCellCount() const
{
    return int(
        std::count_if(m_regionList.begin(), m_regionList.end(), [](const auto &c) { return c->Sticky != nullptr; }));
}

int TQuireSheet::PageCount() const
{
    return m_data ? MergePageCount(ChosenCount(), FilledCellCount(), m_firstCell) : 1;
}

void TQuireSheet::ShowPage(int page)
{
    m_page = std::clamp(page, 0, PageCount() - 1);
    for (const auto &cell : m_regionList)
        cell->ppRegion->KeepFirstChildren(m_circleBorderList.empty() ? 0 : 1);
    DrawRegions(nullptr);
}

void TQuireSheet::SetFirstCell(int cell)
{
    m_firstCell = std::max(1, cell);
    ShowPage(0);
}

bool TQuireSheet::SetDataFile(const QString &path, const QString &sheet)
{
    if (path != m_dataPath || sheet != m_dataSheet)
        m_choice = TRecordChoice{};
    const bool read = readData(path, sheet);
    chooseRecords();
    ShowPage(0);
    return read;
}

void TQuireSheet::SetData(const TDataTable &table, const QString &name)
{
    m_dataError.clear();
    m_dataPath = name;
    m_dataSheet.clear();
    m_data = std::make_shared<const TDataTable>(table);
    chooseRecords();
    ShowPage(0);
}

void TQuireSheet::SetRecordChoice(const TRecordChoice &choice)
{
    m_choice = choice;
    chooseRecords();
    ShowPage(0);
}

void TQuireSheet::chooseRecords()
{
    m_chosen.clear();
    m_choiceError.clear();
    if (!m_data)
        return;
    if (const auto chosen = ChooseRecords(*m_data, m_choice, &m_choiceError))
        m_chosen = *chosen;
    else
        m_choiceError = QCoreApplication::translate("QuireSheet", "Odabir zapisa datoteke podataka %1: %2")
                            .arg(m_dataPath, m_choiceError);
}

void TQuireSheet::UseData(const TReadData &data)
{
    m_data = data.Table;
    m_dataPath = data.Path;
    m_dataSheet = data.Sheet;
    m_dataError = data.Error;
    m_chosen = data.Chosen;
    m_dataTaken = true;
}

bool TQuireSheet::readData(const QString &path, const QString &sheet)
{
    m_dataError.clear();
    m_dataPath = path;
    m_dataSheet = sheet;
    m_data.reset();
    if (path.isEmpty())
        return true;
    QString reason;
    if (auto table = ReadDataFile(path, sheet, &reason))
        m_data = std::make_shared<const TDataTable>(std::move(*table));
    else
        m_dataError = QCoreApplication::translate("QuireSheet", "Datoteka podataka %1 ne može se pročitati: %2")
                          .arg(path, reason);
    return m_data != nullptr;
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
    if (!m_choiceError.isEmpty())
        return {m_choiceError};
    if (m_chosen.empty() && m_data->RecordCount() > 0)
        return {QCoreApplication::translate("QuireSheet", "Nijedan zapis datoteke podataka %1 nije odabran.")
                    .arg(m_dataPath)};
    return MergeProblems(*m_data, m_dataPath, columns, &m_chosen);
}

void TQuireSheet::addElement(TRegionDef &cell, const TStickyObject &object)
{
    TReportRegion *region = cell.ppRegion;
    TReportElement *element = nullptr;
    switch (object.ObjectType()) {
    case sotText: {
        const TTextElement &text = static_cast<const TStickyText &>(object).Element();
        auto *memo = m_report.Create<TReportMemo>(region);
        memo->Font = text.Font;
        memo->Align = text.Align;
        memo->Shrink = text.Shrink;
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
        left = Units::MmToThousandths(Units::ThousandthsToMm(region->mmLeft)
                                      + (design ? design->LeftMargin() : TMillimetres()));
        top = Units::MmToThousandths(Units::ThousandthsToMm(region->mmTop)
                                     + (design ? design->TopMargin() : TMillimetres()));
    }
    element->mmLeft = Units::AddThousandths(left, box.ExactLeft());
    element->mmTop = Units::AddThousandths(top, box.ExactTop());
    element->mmWidth = box.ExactWidth();
    element->mmHeight = box.ExactHeight();
    element->Rotation = box.Rotation;
}

namespace {

const QString kRunningNumber = QStringLiteral("%x%");

// A numbered text's number in the cell: "Počni od" and a step of "Povećaj
// za" (at least 1) for each cell before it.
std::int64_t cellNumber(const TStickyText &text, int cellIndex)
{
    const std::int64_t step = std::max<std::int64_t>(1, text.AutoNumberStep());
    return std::int64_t(text.AutoNumberStart()) + std::int64_t(cellIndex) * step;
}

// Whether the cell's number lies past the text's "Završi sa", where the
// text keeps "%x%" as it is.
bool pastTheEnd(const TStickyText &text, int cellIndex)
{
    return text.AutoNumber() && text.AutoNumberEnd() > 0 && cellNumber(text, cellIndex) > text.AutoNumberEnd();
}

}  // namespace

QStringList TQuireSheet::NumberedLines(const TStickyText &text, int cellIndex)
{
    // Lines that the designer wrapped flow again: what is drawn wraps anew
    // to the box, for its own values and its own font size.
    QStringList lines = text.Element().Paragraphs().split(QLatin1Char('\n'));
    if (!text.AutoNumber() || pastTheEnd(text, cellIndex))
        return lines;
    for (QString &line : lines)
        line.replace(kRunningNumber, QString::number(cellNumber(text, cellIndex)));
    return lines;
}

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
            if (object->ObjectType() != sotText || said.count(object.get()))
                continue;
            const auto &text = static_cast<const TStickyText &>(*object);
            const QString shown = text.Element().Paragraphs().simplified();
            if (!pastTheEnd(text, index) || !shown.contains(kRunningNumber))
                continue;
            said.insert(object.get());
            notes << QCoreApplication::translate("QuireSheet",
                                                 "Nacrt %1 (%2): tekst „%3” broji do %4 („Završi sa”), pa od retka "
                                                 "%5, stupca %6 ispisuje „%x%” kakav jest.")
                         .arg(cell.Sticky->ID(), cell.Sticky->Name(),
                              EscapeControlCharacters(shown.size() > 40 ? shown.left(39) + QStringLiteral("…") : shown),
                              QString::number(text.AutoNumberEnd()), QString::number(cell.RowIx + 1),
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
    DrawRegions(sticky);
}

void TQuireSheet::Clear(const std::vector<TRegionDef *> &cells)
{
    for (TRegionDef *cell : cells) {
        cell->Sticky = nullptr;
        cell->MissingStickyId.clear();
        cell->ppRegion->HoldsLabel = false;
        markCell(*cell);
        const auto &children = cell->ppRegion->Children();
        for (size_t i = m_circleBorderList.empty() ? 0 : 1; i < children.size(); ++i)
            children[i]->Visible = false;
    }
    pageChanged();
}
