#pragma once

#include "core/DataTable.h"
#include "core/RecordChoice.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "label/StickyObject.h"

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

// The data of one sheet: the records of its data file, those of them
// chosen to print, and where they go: one chosen record to each filled
// cell in cell order, page after page, from the first cell on. Without a
// data file each filled cell from the first cell on prints once, on one
// page.
class TDataMerge {
public:
    // Reads the records of the file; of a workbook, those of the sheet
    // named (empty: the first). An empty path takes the data away; another
    // file or sheet than before chooses every record again. False, with the
    // reason in Error(), when the file cannot be read.
    bool Read(const QString &path, const QString &sheet = QString());
    // The file, its sheet and the choice as a layout file keeps them, read
    // once: remember says whether the layout file keeps the choice.
    bool ReadAsSaved(const QString &path, const QString &sheet, const TRecordChoice &choice, bool remember);
    // Records already read (from standard input), named in messages as name.
    void Set(const TDataTable &table, const QString &name);

    const QString &File() const { return m_path; }
    const QString &Sheet() const { return m_sheet; }
    const QString &Error() const { return m_error; }
    bool HasData() const { return m_table != nullptr; }
    // The table read from the data file, or none.
    const TDataTable *Table() const { return m_table.get(); }
    // The records of the file, chosen or not.
    int RecordCount() const { return m_table ? m_table->RecordCount() : 0; }
    // Rows of the data file skipped for holding no value, and rows of a
    // workbook's sheet left out for being hidden.
    int EmptyRows() const { return m_table ? m_table->EmptyRows : 0; }
    int HiddenRows() const { return m_table ? m_table->HiddenRows : 0; }
    // The record's line in the file, and its place as messages name it
    // (its sheet and row in a workbook).
    int Line(int record) const { return m_table->Line(record); }
    QString RecordPlace(int record) const { return m_table->RecordPlace(record); }

    // The records to print; a choice that cannot be made (a record or a
    // column the file lacks) is said in ChoiceError() and, like a choice of
    // no record, keeps the sheet from printing.
    void SetChoice(const TRecordChoice &choice);
    const TRecordChoice &Choice() const { return m_choice; }
    const QString &ChoiceError() const { return m_choiceError; }
    // The records chosen, from 0 in the file's order.
    const std::vector<int> &Chosen() const { return m_chosen; }
    int ChosenCount() const { return int(m_chosen.size()); }
    // Whether the layout file keeps the choice ("Zapamti odabir").
    void SetRememberChoice(bool remember) { m_rememberChoice = remember; }
    bool RemembersChoice() const { return m_rememberChoice; }

    // The records as they were read and chosen, and the same data taken by
    // another sheet of the same quire that draws the same pages on another
    // thread in place of reading the file again. The records are shared,
    // never changed.
    struct TShared {
        std::shared_ptr<const TDataTable> Table;
        QString Path;
        QString Sheet;
        QString Error;
        std::vector<int> Chosen;
    };
    TShared Shared() const { return {m_table, m_path, m_sheet, m_error, m_chosen}; }
    void Use(const TShared &data);

    // "Količina iz stupca": the column whose value says how many labels
    // each record prints; empty, one each.
    void SetQuantityColumn(const QString &column) { m_quantityColumn = column; }
    const QString &QuantityColumn() const { return m_quantityColumn; }

    // The filled cell (from 1) where the first page starts; the cells before
    // it, already used on a partly used sheet, stay empty.
    void SetFirstCell(int cell) { m_firstCell = std::max(1, cell); }
    int FirstCell() const { return m_firstCell; }

    // How many pages the chosen records take on a sheet of that many filled
    // cells.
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

    // Why the chosen records cannot fill fields naming the columns (see
    // MergeProblems), or why none are chosen; without data, withoutData:
    // the designs that have fields, said by the caller.
    QStringList Problems(const QStringList &columns, const QStringList &withoutData) const;

private:
    bool readFile(const QString &path, const QString &sheet);
    void choose();

    std::shared_ptr<const TDataTable> m_table;
    QString m_path;
    QString m_sheet;
    QString m_error;
    TRecordChoice m_choice;
    bool m_rememberChoice = false;
    QString m_choiceError;
    std::vector<int> m_chosen;  // the records chosen, from 0
    QString m_quantityColumn;
    int m_firstCell = 1;
};

// A cell's values: its place among the cells and, where it takes one, its
// record of the sheet's data.
class TRecordValues : public TCellValues {
public:
    TRecordValues(int index, const TDataMerge &data, int record) : TCellValues(index), m_data(data), m_record(record) {}
    QString Filled(const QString &text) const override { return m_data.Filled(text, m_record); }

private:
    const TDataMerge &m_data;
    int m_record;
};
