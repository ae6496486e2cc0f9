#pragma once

#include "paint/DotGrid.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class TQuireSheet;
class TSticky;
class TStickyObject;
struct TRegionDef;

// A cell that would print wrong: a code that would not scan as typed, a
// text that does not fit its box, an object cut off at the label's edge, a
// label off the page. A problem that comes from a data record's values
// names the record (from 0), its line in the file (its sheet and row in a
// workbook) and the columns;
// otherwise Record is -1. A label off the page is a problem of its cell,
// not of its design (OfCell).
struct TCellProblem {
    int Index;
    std::int32_t Row;
    std::int32_t Col;
    const TSticky *Sticky;
    QString Problem;
    int Record = -1;
    int Line = 0;
    QString RecordPlace;  // as TDataTable::RecordPlace names it
    QStringList Columns;
    bool OfCell = false;
};

// What keeps a built sheet from printing as it is shown, and what the user
// is told before it prints: files that could not be read, fields that no
// data fills, labels that would print wrong. It reads the sheet as it is
// when asked.
class TSheetProblems {
public:
    explicit TSheetProblems(const TQuireSheet &sheet) : m_sheet(sheet) {}

    // Files that could not be read when the page was last built: the layout
    // file, and the definition file of any design placed in a cell; and
    // fields that no data fills. Such a page is not what the user saved and
    // must not be printed. One line each, naming the file.
    QStringList FileErrors() const;
    // What the user is told about the placed designs' files that does not
    // stop the page: what was left out as the original program leaves it
    // out, a design that the original saved without objects.
    QStringList FileNotes() const;
    // Pictures of the placed designs that could not be read, one line each
    // naming the file, and those that a record's field names (with the
    // record): the page may be printed without them, and is not without
    // being asked.
    QStringList PictureErrors() const;
    // Numbered texts that print "%x%" as it is in the cells past their
    // "Završi sa": one line for each text, naming its first such cell.
    QStringList NumberingNotes() const;

    // The cells that would print wrong, over every cell that is printed, on
    // every page, with their codes made of the grid's dots.
    std::vector<TCellProblem> PrintProblems(TDotGrid grid = TDotGrid::AnyPrinter()) const;
    // Of those problems, the ones of the labels on the page shown: of a
    // cell printed there, and of the record it prints there.
    std::vector<TCellProblem> OnPageShown(const std::vector<TCellProblem> &problems) const;
    // Why the pages would come out blank: there are labels to print, and
    // every one of them lies off the page. Empty otherwise.
    QString PageProblem() const;

private:
    // Fields that no data can fill, or data that cannot fill them.
    QStringList mergeErrors() const;
    // The pictures that fields name which cannot be read, one line for each
    // record and picture.
    QStringList fieldPictureErrors() const;
    // Why the cell's label would print cut off at the page's edge, or empty.
    QString cellOffPage(const TRegionDef &cell) const;

    const TQuireSheet &m_sheet;
};

// One line for each problem, each in one language: by the cell's row and
// column, or (byDesign) by the design, where the same problem of one design
// is said once. Capped as CapProblemLines caps.
enum class TProblemPlace { Cell, Design };
QStringList DescribeProblems(const std::vector<TCellProblem> &problems, TProblemPlace place);
