#pragma once

#include "core/DataTable.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

// The records of a data file that a sheet prints: all of them, those of a
// list of numbers and ranges ("5-20, 33"), those that a filter lets through
// ("Cijena>10"), or those of a list that a filter lets through. A record's
// number is its place among the records, from 1: the first record is the
// first row after the header that holds a value, and rows without any,
// skipped, take no number. Messages name records by the same numbers.
struct TRecordChoice {
    QString Records;  // empty: every record
    QString Where;    // empty: no filter
    bool IsAll() const { return Records.trimmed().isEmpty() && Where.trimmed().isEmpty(); }
    bool operator==(const TRecordChoice &) const = default;
};

// A list of record numbers and ranges, split by commas (or semicolons),
// blanks allowed: "5-20, 33", "7", "100-" (from 100 to the last). nullopt,
// with the reason, when it is not one.
using TRecordRanges = std::vector<std::pair<int, int>>;  // first, last; last 0 for "to the end"
std::optional<TRecordRanges> ParseRecordList(const QString &text, QString *error = nullptr);
// Ticked records (from 0) as the shortest such list.
QString RecordListText(const std::vector<int> &records);

// A column compared with a value: "Cijena>10", "Akcija=da", "Naziv~med".
// The operators are = (equal), != or ≠ (not equal), <, >, <=, >= and ~
// (contains); the column is what stands before the first operator, the
// value what follows it, both trimmed (a value may be quoted). The field
// is compared as it shows: with a value that reads as a date ("31.12.2026",
// "2026-12-31") as a date, with one that reads as a number as a number
// ("1,99 €" as 1.99, "25%" as 25), where a field that is no date or number
// passes only "not equal"; otherwise as texts, without regard to case, in
// the order of the Croatian alphabet.
struct TRecordFilter {
    enum TOperator { Equal, NotEqual, Less, Greater, LessOrEqual, GreaterOrEqual, Contains };
    QString Column;
    TOperator Operator = Equal;
    QString Value;
    // The filter as it is written.
    QString Text() const;
    static QString OperatorText(TOperator op);
};
std::optional<TRecordFilter> ParseRecordFilter(const QString &text, QString *error = nullptr);
// Whether the record's field in the column passes the filter.
bool PassesFilter(const TRecordFilter &filter, const TDataTable &table, int record, int column);

// The records chosen, from 0 and in the file's order; nullopt with the
// reason when the list or the filter cannot be read, the list names a
// record the table lacks, or the filter a column it lacks.
std::optional<std::vector<int>> ChooseRecords(const TDataTable &table, const TRecordChoice &choice,
                                              QString *error = nullptr);
