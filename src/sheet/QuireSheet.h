#pragma once

#include "barcode/Symbology.h"
#include "catalogue/LayoutFile.h"
#include "core/CsvFile.h"
#include "report/Report.h"
#include "report/ReportRenderer.h"
#include "sheet/RegionDef.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class TCatalogue;
class TQuire;
class TSticky;
class TStickyObject;

// The page of one open sheet: a report region per cell at the cell's place,
// and in each filled cell the objects of its label design as report
// elements, texts numbered by the cell index. Used by the sheet editor and
// by command-line printing alike.
class TQuireSheet {
public:
    // The sheet of the catalogue, whose designs its cells place; its paper
    // is what its layout file keeps, until another is chosen.
    TQuireSheet(const TCatalogue &catalogue, TQuire &quire);
    ~TQuireSheet();

    TQuire &Quire() const { return m_quire; }
    TReport &Report() { return m_report; }
    const TReport &Report() const { return m_report; }
    TRegionList &Regions() { return m_regionList; }
    const TRegionList &Regions() const { return m_regionList; }
    const std::vector<TReportShape *> &CircleBorders() const { return m_circleBorderList; }

    // Called whenever the page changed and a preview should be redrawn.
    std::function<void()> OnPageChanged;

    // Throws the cells away and builds the grid of the sheet's current size,
    // margins, counts and gaps; each cell gets the design it held before when
    // it still exists, otherwise what the layout file says; then builds the
    // elements of every cell.
    void BuildQuire();
    // Builds the report elements of the cells that hold the design, and of
    // the empty ones; with none, of every cell. Nothing is drawn: the page's
    // outputs draw the report.
    void BuildCellElements(TSticky *sticky);

    // Shows or hides the frames of the cells.
    void ShowFrames(bool show);
    bool FramesShown() const { return m_framesShown; }

    // Puts the design in every chosen cell and builds their elements.
    void Fill(const std::vector<TRegionDef *> &cells, TSticky *sticky);
    // Empties the chosen cells and hides what was drawn in them.
    void Clear(const std::vector<TRegionDef *> &cells);

    // The page with its frames shown or not, for paper and files; the
    // frames come back as they were afterwards. Frames on paper make a test
    // print, every label's outline, to hold against the stock.
    template <class Output>
    auto WithFrames(bool frames, Output &&output)
    {
        const bool shown = m_framesShown;
        ShowFrames(frames);
        auto result = output(std::as_const(m_report));
        ShowFrames(shown);
        return result;
    }
    template <class Output>
    auto WithoutFrames(Output &&output)
    {
        return WithFrames(false, std::forward<Output>(output));
    }

    // Every page for paper and files, without frames: with a data file one
    // page for each run of records over the filled cells. The page shown
    // and the frames come back as they were afterwards.
    template <class Output>
    auto AllPages(Output &&output)
    {
        const int shown = m_page;
        auto result = WithoutFrames([&](const TReport &) {
            return output(TPages{PageCount(),
                                 [this](int k) -> const TReport & {
                                     ShowPage(k);
                                     return m_report;
                                 },
                                 pagesTitle(), onRoll()});
        });
        ShowPage(shown);
        return result;
    }

    // Records of a data file fill the fields "${Column}" of the designs, one
    // record to each filled cell in cell order, page after page. An empty
    // path takes the data away. False, with the reason in DataError(), when
    // the file cannot be read. The first build takes the data file the
    // layout file names.
    bool SetDataFile(const QString &path);
    // The same for records already read (from standard input), named in
    // messages as name.
    void SetData(const TCsvTable &table, const QString &name);
    const QString &DataFile() const { return m_dataPath; }
    // The label product the sheet was made from, kept in its layout file
    // and read with its paper when the sheet is made.
    const TProductRef &Product() const { return m_extras.Product; }
    void SetProduct(const TProductRef &product) { m_extras.Product = product; }
    // What the layout file keeps beside the cells.
    TLayoutExtras LayoutExtras() const;
    // Whether the labels are placed as the original program placed them:
    // at the cell's corner on whole pixels at 96 per inch (the corner's
    // fraction of a pixel dropped), without the design's inner margins, so
    // that stock printed to fit the original program's labels fits. Kept in
    // the layout file; the first build reads it. Setting it redraws.
    bool OriginalPlacement() const { return m_extras.Placement == OriginalPlacementKey; }
    void SetOriginalPlacement(bool on);
    const QString &DataError() const { return m_dataError; }
    int RecordCount() const { return m_data ? m_data->RecordCount() : 0; }
    // Rows of the data file skipped for holding no value.
    int EmptyRows() const { return m_data ? m_data->EmptyRows : 0; }
    // The filled cell (from 1) where the first page starts; the cells before
    // it, already used on a partly used sheet, stay empty.
    void SetFirstCell(int cell);
    int FirstCell() const { return m_firstCell; }
    int FilledCellCount() const;
    int PageCount() const;
    int Page() const { return m_page; }
    // Draws the page (from 0; held to the pages there are).
    void ShowPage(int page);

    // Files that could not be read when the page was last built: the layout
    // file, and the definition file of any design placed in a cell. Such a
    // page is not what the user saved and must not be printed. One line
    // each, naming the file.
    QStringList FileErrors() const;
    // What the user is told about the placed designs' files that does not
    // stop the page: what was left out as the original program leaves it
    // out, a design that the original saved without objects.
    QStringList FileNotes() const;
    // Numbered texts that print "%x%" as it is in the cells past their
    // "Završi sa": one line for each text, naming its first such cell.
    QStringList NumberingNotes() const;
    // Pictures of the placed designs that could not be read, one line each
    // naming the file: the page may be printed without them, and is not
    // without being asked.
    QStringList PictureErrors() const;

    // A cell that would print wrong: a code that would not scan as typed, a
    // text that does not fit its box, an object cut off at the label's
    // edge, a label off the page. A problem that comes from a data
    // record's values names the record (from 0), its line in the file and
    // the columns; otherwise Record is -1. A label off the page is a problem
    // of its cell, not of its design (OfCell).
    struct TCellProblem {
        int Index;
        std::int32_t Row;
        std::int32_t Col;
        const TSticky *Sticky;
        QString Problem;
        int Record = -1;
        int Line = 0;
        QStringList Columns;
        bool OfCell = false;
    };
    // Over every cell that is printed, on every page, with its codes made
    // of the grid's dots.
    std::vector<TCellProblem> PrintProblems(TDotGrid grid = TDotGrid::AnyPrinter()) const;
    // Why the pages would come out blank: there are labels to print, and
    // every one of them lies off the page. Empty otherwise.
    QString PageProblem() const;
    // One line for each problem, each in one language: by the cell's row and
    // column, or (byDesign) by the design, where the same problem of one
    // design is said once. Capped as CapProblemLines caps.
    enum class TProblemPlace { Cell, Design };
    static QStringList DescribeProblems(const std::vector<TCellProblem> &problems, TProblemPlace place);

private:
    void createCell(int row, int column);
    // record: the data record that fills the cell's fields, or -1.
    void buildElements(TRegionDef &cell, int index, const std::vector<std::unique_ptr<TStickyObject>> &objects,
                       int record);
    // Whether a filled cell is printed on the current page, and its record.
    bool cellPrinted(int filled, int &record) const;
    QStringList mergeErrors() const;
    bool readData(const QString &path);
    void addElement(TRegionDef &cell, const TStickyObject &object, const class TCellValues &values);
    void pageChanged();
    void loadDesign(const TSticky &sticky);
    // The paper and what else the layout file keeps beside the cells.
    void readExtras();
    // The filled cells printed, each with its record (or -1 without data).
    std::vector<std::pair<int, int>> printedCells() const;
    QString objectProblem(const TStickyObject &object, int cellIndex, int record, TDotGrid grid) const;
    // Why the cell's label would print cut off at the page's edge, or empty.
    QString cellOffPage(const TRegionDef &cell) const;
    void markCell(TRegionDef &cell);

    const TCatalogue &m_catalogue;
    TQuire &m_quire;
    // While set, BuildQuire does nothing: it is set while the build reads
    // the layout file.
    bool m_drawDisabled = false;
    TReport m_report;
    TRegionList m_regionList;
    std::vector<TReportShape *> m_circleBorderList;
    bool m_framesShown = true;
    QString m_layoutError;
    // What each placed design holds, as last read, by design id.
    struct TPlacedDesign {
        std::vector<std::unique_ptr<TStickyObject>> Objects;
        QStringList Errors;    // files that could not be read
        QStringList Notes;     // what was left out of them and prints anyway
        QStringList Pictures;  // pictures that could not be read
        QStringList Fields;    // the columns its fields name
    };
    std::map<QString, TPlacedDesign> m_designs;
    // The title of the sheet's pages: its name.
    QString pagesTitle() const;
    bool onRoll() const;
    // The lines of each placed design that the member holds.
    QStringList ofPlacedDesigns(QStringList TPlacedDesign::*lines) const;
    std::optional<TCsvTable> m_data;
    QString m_dataPath;
    // As the layout file had them; the product as set since.
    TLayoutExtras m_extras;
    QString m_paperError;      // a paper this version does not know
    QString m_placementError;  // a placement this version does not know
    QString m_dataError;
    int m_firstCell = 1;
    int m_page = 0;
};
