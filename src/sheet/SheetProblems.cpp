/*
 * Gathers what is wrong with a built sheet, as lines of text or as TCellProblem entries. Checks
 * that depend on records walk PrintedCells, the filled cells on every page of one copy, so labels
 * are judged without their page being shown. PrintProblems makes the entries, OnPageShown narrows
 * them to the page shown, and DescribeProblems turns them into lines. The caches live for one call
 * and are keyed by pointers to design objects, so the designs must not be replaced during it; the
 * entries point to their TSticky, which must outlive them.
 */
#include "sheet/SheetProblems.h"

#include "barcode/ScanCheck.h"
#include "catalogue/Quire.h"
#include "catalogue/Sticky.h"
#include "core/ControlCharacters.h"
#include "label/ObjectKinds.h"
#include "paint/CodePainter.h"
#include "paint/LabelPainter.h"
#include "sheet/DataMerge.h"
#include "sheet/QuireSheet.h"

#include <QCoreApplication>
#include <QSet>

#include <algorithm>
#include <map>
#include <optional>
#include <set>

namespace {

// The objects of one kind in the design of each cell, found once for the
// cell however many pages print it.
template <typename TKind>
class TCellObjects {
public:
    explicit TCellObjects(const TQuireSheet &sheet) : m_sheet(sheet), m_cells(sheet.Regions().size()) {}

    // The cell must hold a design, as its Sticky is followed unchecked; callers take the index
    // from PrintedCells, which lists filled cells. The reference stays good as long as this
    // object, because m_cells gets its full size in the constructor.
    const std::vector<const TKind *> &Of(int cell)
    {
        std::optional<std::vector<const TKind *>> &found = m_cells[std::size_t(cell)];
        // No value means not looked up yet, an empty list means looked up and nothing found. So a
        // design without objects of the kind, or one that Find does not know, is not searched
        // again on the next page.
        if (!found) {
            found.emplace();
            const TRegionDef &region = *m_sheet.Regions()[std::size_t(cell)];
            if (const TPlacedDesign *design = m_sheet.Designs().Find(region.Sticky->ID()))
                for (const auto &object : design->Objects)
                    if (const auto *kind = dynamic_cast<const TKind *>(object.get()))
                        found->push_back(kind);
        }
        return *found;
    }

private:
    const TQuireSheet &m_sheet;
    std::vector<std::optional<std::vector<const TKind *>>> m_cells;
};

}  // namespace

QStringList TSheetProblems::FileErrors() const
{
    return m_sheet.LayoutErrors() + m_sheet.Designs().Of(&TPlacedDesign::Errors, m_sheet.Regions()) + mergeErrors();
}

QStringList TSheetProblems::FileNotes() const { return m_sheet.Designs().Of(&TPlacedDesign::Notes, m_sheet.Regions()); }

QStringList TSheetProblems::PictureErrors() const
{
    return m_sheet.Designs().Of(&TPlacedDesign::Pictures, m_sheet.Regions()) + fieldPictureErrors();
}

QStringList TSheetProblems::fieldPictureErrors() const
{
    QStringList errors;
    const TDataMerge &data = m_sheet.Data();
    TCellObjects<TStickyImage> images(m_sheet);
    for (const TPrintedLabel &printed : m_sheet.PrintedCells()) {
        for (const TStickyImage *image : images.Of(printed.Cell)) {
            if (!image->NamedByFields())
                continue;
            const TRecordValues values(printed.Cell, data, printed.Record, printed.Label);
            QString problem;
            // Prints comes first, so no picture is looked for on a label that leaves it out. The
            // label's place goes in raised by one: Label 0 asks as 1. The same message from many
            // records is listed once.
            if (values.Prints(*image) && !data.Picture(image->ImageName(), printed.Record, printed.Label + 1, &problem)
                && !problem.isEmpty() && !errors.contains(problem))
                errors << problem;
        }
    }
    return CapProblemLines(errors);
}

QStringList TSheetProblems::mergeErrors() const
{
    // The list keeps the columns in the order they are first met, over all designs; the set beside
    // it only answers whether one is there already.
    QStringList columns;
    QSet<QString> named;
    QStringList withoutData;
    // Each design once, however many cells it fills.
    QSet<QString> designs;
    for (const auto &cell : m_sheet.Regions()) {
        if (!cell->Sticky || designs.contains(cell->Sticky->ID()))
            continue;
        designs.insert(cell->Sticky->ID());
        const TPlacedDesign *design = m_sheet.Designs().Find(cell->Sticky->ID());
        if (!design || design->Fields.isEmpty())
            continue;
        const QStringList &fields = design->Fields;
        for (const QString &column : fields)
            if (!named.contains(column)) {
                named.insert(column);
                columns << column;
            }
        // Fields Ime and Grad join to "Ime}, ${Grad", and the message's own "${" and "}" complete
        // it to "${Ime}, ${Grad}". The line is made with or without a data file; Problems receives
        // both lists.
        const QString line =
            QCoreApplication::translate(
                "QuireSheet", "Naljepnica %1 (%2) ima polja (${%3}), a arku nije dodijeljena datoteka podataka.")
                .arg(cell->Sticky->ID(), cell->Sticky->Name(), fields.join(QStringLiteral("}, ${")));
        withoutData << line;
    }
    return m_sheet.Data().Problems(columns, withoutData);
}

QStringList TSheetProblems::NumberingNotes() const
{
    QStringList notes;
    std::set<const TStickyObject *> said;
    TCellObjects<TStickyText> texts(m_sheet);
    for (const TPrintedLabel &printed : m_sheet.PrintedCells()) {
        const int index = printed.Cell;
        const TRegionDef &cell = *m_sheet.Regions()[std::size_t(index)];
        for (const TStickyText *text : texts.Of(index)) {
            // The cell index decides, so the cell named in the note is the first one printed where
            // the text has run past its end. Later cells with the same text object add nothing.
            if (!text->PastTheEnd(index) || said.count(text))
                continue;
            const QString shown = text->Element().Paragraphs().simplified();
            if (!shown.contains(RunningNumberMark))
                continue;
            said.insert(text);
            // A text of 40 characters is quoted whole; one of 41 is cut to 39 and an ellipsis, 40
            // again. Control characters are escaped after the cut, so that it cannot split an
            // escape.
            notes << QCoreApplication::translate(
                         "QuireSheet",
                         "Naljepnica %1 (%2): tekst „%3” broji do %4 („Završi sa”), pa od retka "
                         "%5, stupca %6 ispisuje „%x%” kakav jest.")
                         .arg(cell.Sticky->ID(), cell.Sticky->Name(),
                              EscapeControlCharacters(shown.size() > 40 ? shown.left(39) + QStringLiteral("…") : shown),
                              QString::number(text->AutoNumberEnd()), QString::number(cell.RowIx + 1),
                              QString::number(cell.ColIx + 1));
        }
    }
    return CapProblemLines(notes);
}

QString TSheetProblems::cellOffPage(const TRegionDef &cell) const
{
    const TOverhang off = m_sheet.Quire().CellOffPage(cell.RowIx, cell.ColIx);
    return off.None()
        ? QString()
        : QCoreApplication::translate("QuireSheet", "Naljepnica izlazi izvan stranice: %1.").arg(off.Sides());
}

namespace {

// Whether an object prints the same on every label: no fields, no numbers.
bool sameOnEveryLabel(const TStickyObject &object)
{
    // A print condition alone makes an object count as varying, even with no field in its texts,
    // so PrintProblems judges it anew for each label that prints it.
    const QStringList texts = object.FieldTexts();
    return !object.VariesByCell() && object.PrintIf().trimmed().isEmpty()
        && std::none_of(texts.begin(), texts.end(), [](const QString &t) { return t.contains(QLatin1String("${")); });
}

}  // namespace

std::vector<TCellProblem> TSheetProblems::PrintProblems(TDotGrid grid) const
{
    std::vector<TCellProblem> problems;
    // What an object without fields or numbers gives is the same in every
    // cell: judged once. So is whether it lies on its label.
    std::map<const TStickyObject *, QString> fixed;
    std::map<const TStickyObject *, QString> edges;
    std::set<int> placed;  // the cells whose place on the page was judged
    // The columns each object reads, found once for every record.
    std::map<const TStickyObject *, QStringList> fields;
    const TDataMerge &data = m_sheet.Data();
    for (const TPrintedLabel &printed : m_sheet.PrintedCells()) {
        const int index = printed.Cell;
        const int record = printed.Record;
        const TRegionDef &cell = *m_sheet.Regions()[std::size_t(index)];
        // The place of a cell is the same on every page, so only its first label is judged. The
        // closing true sets OfCell, which makes problemPlace name the cell even when problems are
        // told by design.
        if (placed.insert(index).second)
            if (QString off = cellOffPage(cell); !off.isEmpty())
                problems.push_back({index, cell.RowIx, cell.ColIx, cell.Sticky, off, -1, 0, {}, {}, true});
        const TPlacedDesign *design = m_sheet.Designs().Find(cell.Sticky->ID());
        if (!design)
            continue;
        // A problem of the record's values names the record, its line and
        // the columns.
        const auto add = [&](const QString &problem, const QStringList &columns) {
            TCellProblem p{index, cell.RowIx, cell.ColIx, cell.Sticky, problem, -1, 0, {}, {}};
            // Without a record or without columns the entry keeps Record -1. OnPageShown then
            // takes it on any page that prints the cell, and problemPlace leaves the record out.
            if (record >= 0 && !columns.isEmpty()) {
                p.Record = record;
                p.Line = data.Line(record);
                p.RecordPlace = data.RecordPlace(record);
                p.Columns = columns;
            }
            problems.push_back(std::move(p));
        };
        for (const auto &object : design->Objects) {
            const auto [named, first] = fields.try_emplace(object.get());
            if (first)
                named->second = ObjectFields(*object);
            TRecordValues values(index, data, record, printed.Label);
            // What a label does not print is not judged on it.
            const bool prints = values.Prints(*object);
            QString problem;
            // The answer of the first label that prints the object is kept under its address, an
            // empty one too, so a sound object is not judged again for each record.
            if (prints && sameOnEveryLabel(*object)) {
                const auto known = fixed.find(object.get());
                problem =
                    known != fixed.end() ? known->second : fixed[object.get()] = object->PrintProblem(values, grid);
            } else if (prints) {
                problem = object->PrintProblem(values, grid);
            }
            // Asked only after Prints and PrintProblem have worked with these values, and before
            // objects that do not print are skipped, so that a failure is told even where nothing
            // prints. A failure that names its column blames that one alone, otherwise all columns
            // the object reads.
            if (const auto &failed = values.Problem()) {
                add(failed->Message, failed->Column.isEmpty() ? named->second : QStringList{failed->Column});
                continue;
            }
            if (!prints)
                continue;
            // Judged once for each object, but entered again for every label that prints it, so
            // the entries can repeat; DescribeProblems folds equal lines.
            auto edge = edges.find(object.get());
            if (edge == edges.end())
                edge = edges.emplace(object.get(), EdgeProblem(*object, *m_sheet.Quire().Dim(), *cell.Sticky)).first;
            if (!edge->second.isEmpty())
                problems.push_back({index, cell.RowIx, cell.ColIx, cell.Sticky, edge->second, -1, 0, {}, {}});
            if (!problem.isEmpty())
                add(problem, named->second);
        }
    }
    return problems;
}

std::vector<TCellProblem> TSheetProblems::OnPageShown(const std::vector<TCellProblem> &problems) const
{
    std::map<int, int> shown;  // cell index to its record on the page
    for (const TPrintedLabel &cell : m_sheet.PageCells())
        shown[cell.Cell] = cell.Record;
    std::vector<TCellProblem> on;
    // A problem of record 12 in cell 3 counts only while the page shown has record 12 in cell 3;
    // one with Record -1 needs just the cell.
    for (const TCellProblem &p : problems)
        if (const auto it = shown.find(p.Index); it != shown.end() && (p.Record < 0 || p.Record == it->second))
            on.push_back(p);
    return on;
}

QString TSheetProblems::PageProblem() const
{
    const auto printed = m_sheet.PrintedCells();
    // The test for an empty list is needed because all_of is true of no labels at all, and a sheet
    // with nothing filled would be reported as blank. One label not wholly outside is enough to
    // clear the page.
    const bool blank = !printed.empty() && std::all_of(printed.begin(), printed.end(), [this](const auto &p) {
        const TRegionDef &cell = *m_sheet.Regions()[std::size_t(p.Cell)];
        return m_sheet.Quire().CellOffPage(cell.RowIx, cell.ColIx).Outside;
    });
    return blank ? QCoreApplication::translate("QuireSheet", "Stranica bi ostala prazna: sve su naljepnice izvan nje.")
                 : QString();
}

namespace {

// Where a problem is: the cell or the design, and the record with its line
// and columns when the record's values cause it. All put in at once, so
// that a name holding "%1" stays as it is.
QString problemPlace(const TCellProblem &p, TProblemPlace place)
{
    const QString row = QString::number(p.Row + 1);
    const QString column = QString::number(p.Col + 1);
    const QString &id = p.Sticky->ID();
    const QString &name = p.Sticky->Name();
    // Rows, columns and records count from 0 inside and from 1 in messages: Row 0 and Col 2 read
    // as row 1, column 3.
    const bool byCell = place == TProblemPlace::Cell || p.OfCell;
    if (p.Record < 0)
        return byCell ? QCoreApplication::translate("QuireSheet", "Redak %1, stupac %2 (%3)").arg(row, column, name)
                      : QCoreApplication::translate("QuireSheet", "Naljepnica %1 (%2)").arg(id, name);
    const QString record = QString::number(p.Record + 1);
    const QString at = EscapeControlCharacters(p.RecordPlace);
    const QString columns = EscapeControlCharacters(p.Columns.join(QStringLiteral(", ")));
    return byCell ? QCoreApplication::translate("QuireSheet", "Zapis %1 (%2, stupac %3) u retku %4, stupcu %5 (%6)")
                        .arg(record, at, columns, row, column, name)
                  : QCoreApplication::translate("QuireSheet", "Zapis %1 (%2, stupac %3) na naljepnici %4 (%5)")
                        .arg(record, at, columns, id, name);
}

}  // namespace

QStringList DescribeProblems(const std::vector<TCellProblem> &problems, TProblemPlace place)
{
    QStringList lines;
    QSet<QString> known;
    for (const TCellProblem &p : problems) {
        // Repeats are told by the finished line, so the place chosen decides what folds: one fault
        // of a design in twelve cells gives one line by design and twelve by cell. Lines keep the
        // order of the problems, and repeats are gone before CapProblemLines gets them.
        const QString said = problemPlace(p, place) + QStringLiteral(": ") + p.Problem;
        if (!known.contains(said)) {
            known.insert(said);
            lines << said;
        }
    }
    return CapProblemLines(lines);
}
