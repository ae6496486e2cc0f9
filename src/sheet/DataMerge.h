#pragma once

#include "core/CsvFile.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

class TStickyObject;

// Fields in label texts and codes: "${Column}" stands for the value of that
// column of a data file's record. The running number "%x%" is separate and
// works beside them.

// The columns a text's fields name, in order, each once.
QStringList FieldNames(const QString &text);
// The columns that the fields of a text or a code name.
QStringList ObjectFields(const TStickyObject &object);
// The text with each field replaced by the record's value of its column; a
// column that the table lacks, or that the record is too short for, gives an
// empty value (MergeProblems says so first).
QString FillFields(const QString &text, const TCsvTable &table, int record);

// Why the table cannot fill fields naming the columns, one line each,
// naming the column, the record and its line in the file: a table without
// records, a column name given twice, a column the table lacks, a record
// with fewer fields than the header. Capped as CapProblemLines caps.
QStringList MergeProblems(const TCsvTable &table, const QString &path, const QStringList &columns);

// The first lines of a list of problems, then "… and N more" for the rest.
QStringList CapProblemLines(const QStringList &lines, int shown = 5);

// Where the data's record k of a sheet goes: the page, and the place among
// the page's filled cells. The first page starts at the filled cell
// firstCell (from 1), so that the cells before it, already used, stay empty.
struct TMergeSlot {
    int Page;
    int Filled;
};
TMergeSlot SlotOfRecord(int record, int filledCells, int firstCell);
// The record that a filled cell of a page gets, or -1 for none.
int RecordOfSlot(int page, int filled, int filledCells, int firstCell);
// How many pages the records take (one at least).
int MergePageCount(int records, int filledCells, int firstCell);

// The data of one sheet: the records of its data file and where they go,
// one record to each filled cell in cell order, page after page, from the
// first cell on. Without a data file each filled cell from the first cell
// on prints once, on one page.
class TDataMerge {
public:
    // Reads the records of the file; an empty path takes the data away.
    // False, with the reason in Error(), when the file cannot be read.
    bool Read(const QString &path);
    // Records already read (from standard input), named in messages as name.
    void Set(const TCsvTable &table, const QString &name);

    const QString &File() const { return m_path; }
    const QString &Error() const { return m_error; }
    bool HasData() const { return m_table.has_value(); }
    int RecordCount() const { return m_table ? m_table->RecordCount() : 0; }
    // Rows of the data file skipped for holding no value.
    int EmptyRows() const { return m_table ? m_table->EmptyRows : 0; }
    // The record's line in the file.
    int Line(int record) const { return m_table->Line(record); }

    // The filled cell (from 1) where the first page starts; the cells before
    // it, already used on a partly used sheet, stay empty.
    void SetFirstCell(int cell) { m_firstCell = std::max(1, cell); }
    int FirstCell() const { return m_firstCell; }

    // How many pages the records take on a sheet of that many filled cells.
    int PageCount(int filledCells) const;
    // Whether the filled cell (its place among the filled cells) is printed
    // on the page, and with which record (left as it is without data).
    bool Printed(int page, int filled, int filledCells, int &record) const;
    // The filled cells printed over every page, given their indexes in cell
    // order, each with its record (or -1 without data).
    std::vector<std::pair<int, int>> PrintedCells(const std::vector<int> &filled) const;
    // The text with the record's fields filled in; with no record (-1), the
    // text as it is.
    QString Filled(const QString &text, int record) const;

    // Why the records cannot fill fields naming the columns (see
    // MergeProblems); without data, withoutData: the designs that have
    // fields, said by the caller.
    QStringList Problems(const QStringList &columns, const QStringList &withoutData) const;

private:
    std::optional<TCsvTable> m_table;
    QString m_path;
    QString m_error;
    int m_firstCell = 1;
};
