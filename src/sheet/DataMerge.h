#pragma once

#include "core/DataTable.h"

#include <QString>
#include <QStringList>

#include <vector>

// Fields in label texts and codes: "${Column}" stands for the value of that
// column of a data file's record. The running number "%x%" is separate and
// works beside them.

// The columns a text's fields name, in order, each once.
QStringList FieldNames(const QString &text);
// The text with each field replaced by the record's value of its column; a
// column that the table lacks, or that the record is too short for, gives an
// empty value (MergeProblems says so first).
QString FillFields(const QString &text, const TDataTable &table, int record);

// Why the table cannot fill fields naming the columns, one line each,
// naming the column, the record and its line in the file: a table without
// records, a column name given twice, a column the table lacks, a record
// with fewer fields than the header, a field in one of the columns whose
// value cannot be told. Of the records given (from 0), or of all. Capped
// as CapProblemLines caps.
QStringList MergeProblems(const TDataTable &table, const QString &path, const QStringList &columns,
                          const std::vector<int> *records = nullptr);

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
