#pragma once

#include "catalogue/LayoutFile.h"
#include "core/DataTable.h"
#include "core/RecordChoice.h"
#include "report/Report.h"
#include "report/ReportRenderer.h"
#include "sheet/DataMerge.h"
#include "sheet/PlacedDesigns.h"
#include "sheet/RegionDef.h"
#include "sheet/SheetFrames.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class TCatalogue;
class TQuire;
class TSticky;
class TStickyObject;

// The page model of one open sheet: a report region per cell at the cell's
// place, and in each filled cell the objects of its label design as report
// elements, texts numbered by the cell index and fields filled from the
// cell's record. It composes the pieces that it builds from: the designs
// placed (TPlacedDesigns), the data (TDataMerge) and the cells' frames
// (TSheetFrames); TSheetProblems judges what it built. Its report holds one
// page at a time, the one last shown. Used by the sheet editor and by
// command-line printing alike. What it builds and reads (report, cells,
// designs, pictures, data) is its own; it shares the catalogue, which it
// only reads, and its TQuire, which it changes only when it is made and the
// layout file names another paper (see readExtras).
class TQuireSheet {
public:
    // The sheet of the catalogue, whose designs its cells place; its paper
    // is what its layout file keeps, until another is chosen.
    TQuireSheet(const TCatalogue &catalogue, TQuire &quire);
    ~TQuireSheet();
    // Its frames and cells point into its report.
    TQuireSheet(const TQuireSheet &) = delete;
    TQuireSheet &operator=(const TQuireSheet &) = delete;

    TQuire &Quire() const { return m_quire; }
    TReport &Report() { return m_report; }
    const TReport &Report() const { return m_report; }
    TRegionList &Regions() { return m_regionList; }
    const TRegionList &Regions() const { return m_regionList; }
    TSheetFrames &Frames() { return m_frames; }
    const TSheetFrames &Frames() const { return m_frames; }
    const TDataMerge &Data() const { return m_data; }
    const TPlacedDesigns &Designs() const { return m_designs; }

    // Called whenever the page changed and a preview should be redrawn.
    std::function<void()> OnPageChanged;

    // Throws the cells away and builds the grid of the sheet's current size,
    // margins, counts and gaps; each cell gets the design it held before when
    // it still exists, otherwise what the layout file says; then builds the
    // elements of every cell.
    void BuildQuire();

    // Puts the design in every chosen cell and builds their elements.
    void Fill(const std::vector<TRegionDef *> &cells, TSticky *sticky);
    // Empties the chosen cells and hides what was built in them.
    void Clear(const std::vector<TRegionDef *> &cells);
    // What every cell holds, in cell order, and the same put back into a
    // grid of as many cells.
    std::vector<TCellAssignment> Assignments() const;
    void Assign(const std::vector<TCellAssignment> &cells);

    // Every page for paper and files, without frames: with a data file one
    // page for each run of records over the filled cells. The page shown
    // and the frames come back as they were afterwards.
    template <class Output>
    auto AllPages(Output &&output)
    {
        const int shown = m_page;
        auto result = m_frames.Without([&](const TReport &) {
            TPages pages{PageCount(),
                         [this](int k) -> const TReport & {
                             ShowPage(k);
                             return m_report;
                         },
                         pagesTitle(), onRoll()};
            pages.PageOfCopy = [this](int k, int copy, int copies) -> const TReport & {
                ShowPage(k, {copy, copies});
                return m_report;
            };
            return output(pages);
        });
        ShowPage(shown);
        return result;
    }

    // Records of a data file fill the fields "${Column}" of the designs, one
    // chosen record to each filled cell in cell order, page after page; of
    // a workbook, those of the sheet named (empty: the first). An empty
    // path takes the data away; another file or sheet than before chooses
    // every record again. False, with the reason in Data().Error(), when
    // the file cannot be read. The first build takes the data file, its
    // sheet and the records chosen that the layout file names.
    bool SetDataFile(const QString &path, const QString &sheet = QString());
    // The same for records already read (from standard input), named in
    // messages as name.
    void SetData(const TDataTable &table, const QString &name);
    // The records to print (see TDataMerge::SetChoice).
    void SetRecordChoice(const TRecordChoice &choice);
    // Whether the layout file keeps the choice ("Zapamti odabir").
    void SetRememberChoice(bool remember) { m_data.SetRememberChoice(remember); }
    // The records as another sheet of the same quire read and chose them
    // (Data().Shared()), for drawing the same pages on another thread:
    // before the first BuildQuire, which then reads no data file.
    void UseData(const TDataMerge::TShared &data);
    // Today's date, which "danas" prints: fixed for a run (see TDataMerge).
    void SetToday(const QDate &today) { m_data.SetToday(today); }
    // The filled cell (from 1) where the first page starts (see TDataMerge).
    void SetFirstCell(int cell);
    // "Količina iz stupca": the column of the data whose whole number says
    // how many labels each record prints (see TDataMerge); empty, one each.
    // Kept in the layout file; the first build reads it. Setting it redraws.
    const QString &QuantityColumn() const { return m_data.QuantityColumn(); }
    void SetQuantityColumn(const QString &column);
    // The folder of the pictures that picture fields name ("${Slika}"): a
    // record's value is a file name in it. Kept in the layout file; the
    // first build reads it. Setting it redraws.
    const QString &PictureFolder() const { return m_data.PictureFolder(); }
    void SetPictureFolder(const QString &folder);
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
    // The placement as the layout file names it (LayoutExtras().Placement),
    // one this version does not know too, which FileErrors then names.
    // Setting it redraws.
    void SetPlacement(const QString &key);

    int FilledCellCount() const;
    int PageCount() const;
    int Page() const { return m_page; }
    const TPageCopy &Copy() const { return m_copy; }
    // Builds the page (from 0; held to the pages there are), for the copy of
    // the run given, which numbers its labels ("broj") after those of the
    // copies before.
    void ShowPage(int page, TPageCopy copy = {});
    // The filled cells printed, on every page of one copy, each with its
    // record (or -1 without data) and its label's place in the run.
    std::vector<TPrintedLabel> PrintedCells() const;
    // The same of the page shown.
    std::vector<TPrintedLabel> PageCells() const;
    // What could not be read of the layout file when the sheet was opened
    // and last built: the file, a paper or a placement this version does
    // not know. One line each.
    QStringList LayoutErrors() const;

private:
    void createCell(int row, int column);
    // Builds the elements of the cells that hold the design, and of the
    // empty ones; with none, of every cell.
    void buildCellElements(TSticky *sticky);
    // The elements of the objects in the cell of that index; record: the
    // data record that fills the cell's fields, or -1.
    // label: the place of the cell's label in the whole run.
    void buildElementsOf(TRegionDef &cell, int index, const TStickyObjectList &objects, int record, std::int64_t label);
    void addElement(TRegionDef &cell, const TStickyObject &object, const TCellValues &values);
    void pageChanged();
    // The paper and what else the layout file keeps beside the cells.
    void readExtras();
    // Takes the placement that the key names, and says when this version
    // does not know it.
    void placeAs(const QString &key);
    // The title of the sheet's pages: its name.
    QString pagesTitle() const;
    bool onRoll() const;

    const TCatalogue &m_catalogue;
    TQuire &m_quire;
    TReport m_report;
    TRegionList m_regionList;
    TSheetFrames m_frames{m_report, m_regionList, [this] { pageChanged(); }};
    TPlacedDesigns m_designs{m_catalogue};
    TDataMerge m_data;
    bool m_dataTaken = false;  // from another sheet (UseData)
    QString m_layoutError;
    // As the layout file had them; the product as set since.
    TLayoutExtras m_extras;
    QString m_paperError;      // a paper this version does not know
    QString m_placementError;  // a placement this version does not know
    int m_page = 0;
    TPageCopy m_copy;
};
