#pragma once

#include "report/Report.h"
#include "sheet/RegionDef.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class TQuire;
class TSticky;
class TStickyObject;

// The page of one open sheet: a report region per cell at the cell's place,
// and in each filled cell the objects of its label design as report
// elements, texts numbered by the cell index. Used by the sheet editor and
// by command-line printing alike.
class TQuireSheet {
public:
    explicit TQuireSheet(TQuire &quire);

    TQuire &Quire() const { return m_quire; }
    TReport &Report() { return m_report; }
    const TReport &Report() const { return m_report; }
    TRegionList &Regions() { return FRegionList; }
    const TRegionList &Regions() const { return FRegionList; }
    const std::vector<TReportShape *> &CircleBorders() const { return FCircleBorderList; }

    // While set, BuildQuire does nothing (the editor sets it while it writes
    // its own fields).
    bool FDrawDisabled = false;

    // Called whenever the page changed and a preview should be redrawn.
    std::function<void()> OnPageChanged;

    // Throws the cells away and builds the grid of the sheet's current size,
    // margins, counts and gaps; each cell gets the design it held before when
    // it still exists, otherwise what the layout file says; then draws all.
    void BuildQuire();
    // Draws the cells that hold the design, and the empty ones; with none,
    // every cell.
    void DrawRegions(TSticky *sticky);

    // Shows or hides the frames of the cells.
    void ShowFrames(bool show);
    bool FramesShown() const { return m_framesShown; }

    // Puts the design in every chosen cell and draws them.
    void Fill(const std::vector<TRegionDef *> &cells, TSticky *sticky);
    // Empties the chosen cells and hides what was drawn in them.
    void Clear(const std::vector<TRegionDef *> &cells);

    // The page without frames, for paper and files; the frames come back as
    // they were afterwards.
    template <class Output>
    auto WithoutFrames(Output &&output)
    {
        const bool shown = m_framesShown;
        ShowFrames(false);
        auto result = output(std::as_const(m_report));
        ShowFrames(shown);
        return result;
    }

    // The text of a text object in the cell with the given index, with the
    // running number put in.
    static QStringList NumberedLines(const class TStickyText &text, int cellIndex);

    // Files that could not be read when the page was last built: the layout
    // file, and the definition file of any design placed in a cell. Such a
    // page is not what the user saved and must not be printed. One line
    // each, naming the file.
    QStringList FileErrors() const;

    // A cell whose design carries a barcode that would not scan as typed.
    struct TCellProblem {
        int Index;
        std::int32_t Row;
        std::int32_t Col;
        const TSticky *Sticky;
        QString Problem;
    };
    std::vector<TCellProblem> BarcodeProblems() const;

private:
    void createCell(int row, int column);
    void DrawRegion(TRegionDef &cell, int index, const std::vector<std::unique_ptr<TStickyObject>> &objects);
    void addElement(TRegionDef &cell, const TStickyObject &object);
    void pageChanged();
    void loadDesign(const TSticky &sticky, std::vector<std::unique_ptr<TStickyObject>> &objects);
    void markCell(TRegionDef &cell);

    TQuire &m_quire;
    TReport m_report;
    TRegionList FRegionList;
    std::vector<TReportShape *> FCircleBorderList;
    bool m_framesShown = true;
    QString m_layoutError;
    std::map<QString, QStringList> m_designErrors;  // unreadable files, by design id
    std::map<QString, QStringList> m_scanProblems;  // by design id
};
