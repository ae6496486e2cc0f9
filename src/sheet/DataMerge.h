#pragma once

#include "core/DataTable.h"
#include "core/RecordChoice.h"
#include "fields/FieldText.h"

#include <QString>
#include <QStringList>

#include <QDate>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "label/StickyObject.h"

// Fields in label texts and codes: "${Column}" stands for the value of that
// column of a data file's record, and with a format or an expression for
// what the fields engine makes of it (TFieldText). The running number "%x%"
// is separate and works beside them.

// The columns a text's plain fields "${Column}" name, in order, each once,
// and the text with each replaced by the record's value of its column, as
// fields were read before formats and expressions; what the engine must
// still give for such a text. A column that the table lacks, or that the
// record is too short for, gives an empty value.
QStringList FieldNames(const QString &text);
QString FillFields(const QString &text, const TDataTable &table, int record);
// The columns that an object reads: those its texts' or code's fields and
// its condition ("Ispiši ako") name, in order, each once.
QStringList ObjectFields(const TStickyObject &object);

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
// A filled cell printed: its index in cell order, its record (-1 without
// data) and the label's place in one copy of the run (from 0).
struct TPrintedLabel {
    int Cell;
    int Record;
    int Label;
};
// Which copy of the run a page is drawn for (from 0), of how many.
struct TPageCopy {
    int Copy = 0;
    int Copies = 1;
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
        std::shared_ptr<const TFieldData> Fields;
        QString Path;
        QString Sheet;
        QString Error;
        std::vector<int> Chosen;
        QString QuantityColumn;
        std::vector<int> LabelEnds;
        QStringList QuantityProblems;
        QDate Today;
        QString PictureFolder;
    };
    TShared Shared() const
    {
        return {m_table,     m_fields,           m_path,  m_sheet,        m_error, m_chosen, m_quantityColumn,
                m_labelEnds, m_quantityProblems, m_today, m_pictureFolder};
    }
    void Use(const TShared &data);

    // "Količina iz stupca": the column whose value says how many labels
    // each chosen record prints: empty one, 0 none, else a whole number up
    // to MaxQuantity; anything else is a problem (Problems()) of the record.
    // Empty, one each.
    void SetQuantityColumn(const QString &column);
    const QString &QuantityColumn() const { return m_quantityColumn; }
    static constexpr int MaxQuantity = 10000;

    // The filled cell (from 1) where the first page starts; the cells before
    // it, already used on a partly used sheet, stay empty.
    void SetFirstCell(int cell) { m_firstCell = std::max(1, cell); }
    int FirstCell() const { return m_firstCell; }

    // How many pages the chosen records take on a sheet of that many filled
    // cells.
    int PageCount(int filledCells) const;
    // Whether the filled cell (its place among the filled cells) is printed
    // on the page, and with which record (left as it is without data) and
    // label of the run (from 0).
    bool Printed(int page, int filled, int filledCells, int &record, int &label) const;
    // The filled cells printed over every page, given their indexes in cell
    // order, each with its label's record (or -1 without data) and its
    // place in the run.
    std::vector<TPrintedLabel> PrintedCells(const std::vector<int> &filled) const;
    // The labels of one copy of the run: one for each filled cell from the
    // first cell on without data, else as many as the chosen records'
    // quantities give.
    int LabelCount(int filledCells) const;
    // The record of the run's label (from 0), or -1 without data.
    int RecordOfLabel(int label) const;
    // The place (from 0) of the run's label in the whole run of copies:
    // paper repeats the whole run, a roll each page (RepeatPages).
    std::int64_t LabelOfCopy(int label, int page, const TPageCopy &copy, int filledCells, bool onRoll) const;

    // The text with the fields of the label filled in: of the record (none,
    // -1, without data), the label's running number, the record's number
    // and today's date. Nullopt where a field cannot be filled, with why in
    // *problem. Without data, a text whose fields name columns is left as
    // it is (Problems() says why it cannot print). Each text is read once
    // for the sheet (a numbered text once for each number), and the
    // conditions too.
    std::optional<QString> Filled(const QString &text, int record, std::int64_t labelNumber,
                                  std::optional<TFieldProblem> *problem) const;
    // Whether an object's condition holds for the label; false where it
    // cannot be decided, with why in *problem. Without data, a condition on
    // columns holds.
    bool Holds(const QString &condition, int record, std::int64_t labelNumber,
               std::optional<TFieldProblem> *problem) const;
    // The folder of the pictures that picture fields name: a record's value
    // is a plain file name in it.
    void SetPictureFolder(const QString &folder) { m_pictureFolder = folder; }
    const QString &PictureFolder() const { return m_pictureFolder; }
    // The picture that a name with fields gives for the label: the file of
    // the picture folder that its filled value names; none for an empty
    // value, and none where it cannot be had, with why in *problem (naming
    // the record, its line and the columns, and the value): a field that
    // cannot be filled, no picture folder, a name that is no plain file name
    // or leads outside the folder, a file that cannot be read.
    std::optional<TPicture> Picture(const QString &name, int record, std::int64_t labelNumber, QString *problem) const;

    // Lets go of the texts and conditions read so far: a new build of the
    // sheet reads its designs' again.
    void ForgetTexts() const
    {
        m_texts.clear();
        m_conditions.clear();
    }
    // Today's date for "danas": fixed for a run, and taken by the sheets
    // that draw its pages on other threads.
    void SetToday(const QDate &today) { m_today = today; }
    const QDate &Today() const { return m_today; }

    // Why the chosen records cannot fill fields naming the columns (see
    // MergeProblems), or why none are chosen; without data, withoutData:
    // the designs that have fields, said by the caller.
    QStringList Problems(const QStringList &columns, const QStringList &withoutData) const;

private:
    bool readFile(const QString &path, const QString &sheet);
    void setTable(TDataTable &&table);
    void choose();
    // The labels of the chosen records by the column of quantities.
    void count();
    const TFieldText &text(const QString &text) const;
    const TFieldCondition &condition(const QString &text) const;
    TFieldContext context(int record, std::int64_t labelNumber) const;

    std::shared_ptr<const TDataTable> m_table;
    // The decimal marks of every column of the table, which it points into.
    std::shared_ptr<const TFieldData> m_fields;
    QString m_path;
    QString m_sheet;
    QString m_error;
    TRecordChoice m_choice;
    bool m_rememberChoice = false;
    QString m_choiceError;
    std::vector<int> m_chosen;  // the records chosen, from 0
    QString m_quantityColumn;
    // With a column of quantities, where the labels of each chosen record
    // end in the run; without, empty (one label each).
    std::vector<int> m_labelEnds;
    QStringList m_quantityProblems;
    int m_firstCell = 1;
    QDate m_today = QDate::currentDate();
    // The texts and conditions as read, by what they say: each read once.
    mutable std::map<QString, TFieldText> m_texts;
    mutable std::map<QString, TFieldCondition> m_conditions;
    QString m_pictureFolder;
    // The pictures of the folder read last, or why they could not be: a
    // few, as a page needs them.
    mutable std::map<QString, std::variant<TPicture, QString>> m_pictures;
};

// A cell's values: its place among the cells, its record of the sheet's
// data where it takes one, and its label's place in the whole run, which
// "broj" counts by. It keeps the first field or condition that could not be
// filled or decided.
class TRecordValues : public TCellValues {
public:
    TRecordValues(int index, const TDataMerge &data, int record, std::int64_t label)
        : TCellValues(index), m_data(data), m_record(record), m_label(label)
    {
    }
    std::optional<QString> Filled(const QString &text, TLabelNumbering numbering = {}) const override;
    bool Prints(const TStickyObject &object) const override;
    std::optional<TPicture> FieldPicture(const QString &name) const override;
    const std::optional<TFieldProblem> &Problem() const { return m_problem; }
    void ForgetProblem() { m_problem.reset(); }

private:
    const TDataMerge &m_data;
    int m_record;
    std::int64_t m_label;
    mutable std::optional<TFieldProblem> m_problem;
};
