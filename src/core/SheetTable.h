#pragma once

#include "core/DataTable.h"

#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

// A workbook's sheet made into a table as its reader finds the cells, row
// by row. The first row that holds a value names the columns; every later
// row that holds one is a record, and the rows between them without any
// are counted as empty. A row hidden in the spreadsheet is left out and
// counted. Cells right of the named columns have no name and are passed by.
// A merged cell's value belongs to the first column of its area, and in
// each row that the area spans (an article group merged down over its
// articles belongs to each of them); in and above the header row it names
// only its column.
//
// Bounded whatever the file declares: a value in a column past
// MaxDataColumns, a field longer than MaxDataFieldBytes, more than
// MaxSheetCells fields (empty ones between values too), a row past
// MaxSheetRows or more than MaxMergedCells merged areas is refused, with
// its place ("list Artikli, redak 14, stupac EAN").
class TSheetTable {
public:
    static constexpr int MaxSheetRows = 1 << 20;
    static constexpr qint64 MaxSheetCells = 16'000'000;
    static constexpr int MaxMergedCells = 100'000;

    TSheetTable(const QString &sheetName, const QStringList &sheetNames);

    // A cell that holds something, rows and columns from 0, the rows in
    // rising order; false when the sheet passes a limit (Error() says
    // where).
    bool Cell(int row, int column, const QString &shown, const TFieldValue &value = {});
    // A cell whose value cannot be told, with the reason.
    bool Problem(int row, int column, const QString &problem);
    // A merged area of rows x columns whose top-left cell is at the row and
    // column; given before the row that holds it ends.
    bool Merge(int row, int column, int rows, int columns);
    // Whether a row of records whose last value is in that column, repeated
    // that many times from the row on, stays within the cells a sheet may
    // hold; false, said as where the limit is passed, when it does not.
    bool CanRepeat(int row, qint64 times, int lastColumn);
    // The row's cells are all given; a hidden row is left out.
    bool EndRow(int row, bool hidden);
    // The table once every row is given; nullopt with the reason when the
    // sheet passed a limit.
    std::optional<TDataTable> Finish(QString *error);

    const QString &Error() const { return m_error; }
    // The columns from 0 whose cells count: the named ones once the header
    // is read, up to MaxDataColumns before. A reader repeating a cell need
    // not go past them.
    int ColumnLimit() const { return m_headerRow >= 0 ? m_width : MaxDataColumns + 1; }
    // "list Artikli, redak 14, stupac EAN": the column by its name where the
    // header gives one, by its letters otherwise.
    QString Place(int row, int column) const;
    // A column's letters as spreadsheets name them: 0 "A", 26 "AA".
    static QString ColumnLetters(int column);
    // What the readers of workbooks say alike: a sheet the workbook lacks,
    // a truth value as the cell shows it, a formula without its value, a
    // cell that shows an error.
    static QString NoSuchSheet(const QString &name, const QStringList &names);
    static QString Truth(bool value);
    static QString FormulaWithoutValue(const QString &formula);
    static QString ErrorValue(const QString &error);

private:
    struct TCell {
        int Column;
        QString Shown;
        TFieldValue Value;
        QString Problem;
    };
    struct TMerged {
        int Column;
        int Bottom;
        QString Shown;  // its top-left cell's
        TFieldValue Value;
    };
    bool fail(QString reason);
    QString tooManyCells(int row) const;
    // The row as a record, with what merged cells above give it.
    bool addRecord(int row, std::vector<TCell> &cells);
    // Rows between the last one given and this one, which hold no cells
    // but those of merged areas.
    bool passRows(int untilRow);
    // The merged areas that start in the row take their values from its
    // cells, in the order of their columns.
    void takeMergedValues(int row, std::vector<TCell> &cells);
    // The cell of the column among cells in the order of their columns.
    static std::vector<TCell>::iterator cellAt(std::vector<TCell> &cells, int column);
    // Empty cells of the row (in the order of their columns) that merged
    // areas above span take their values; the areas that end above it are
    // let go.
    void fillFromMerged(int row, std::vector<TCell> &cells);

    TDataTable m_table;
    std::vector<TCell> m_row;  // the cells of the row being read
    int m_rowIndex = -1;       // that row
    int m_lastRow = -1;        // the last row ended
    int m_headerRow = -1;
    int m_width = 0;    // the named columns
    int m_pending = 0;  // empty rows since the last record
    qint64 m_cells = 0;
    int m_mergeCount = 0;
    // Merged areas that span rows, by their top row, until that row ends;
    // then by their column, one to a column, while they span rows.
    std::multimap<int, TMerged> m_waiting;
    std::map<int, TMerged> m_spanning;
    QString m_error;
};
