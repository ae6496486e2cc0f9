#pragma once

#include <QByteArray>
#include <QChar>
#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// What a field holds beside the text it shows. A workbook's cell keeps its
// number, date or truth value (a price formatted "1,99 €" holds 1.99); a
// field of a CSV file, and a workbook's text, is its text alone.
enum class TValueKind : std::uint8_t { Text, Number, Date, Boolean };
struct TFieldValue {
    TValueKind Kind = TValueKind::Text;
    // A number; a date as spreadsheets count it, in days since 30 December
    // 1899 with the time of day as the fraction; a truth value as 0 or 1.
    double Number = 0;
};

// A table of records from a data file (CSV, TSV or a workbook's sheet): the
// names of the columns from the first row, then one record per row that
// holds something.
//
// The records are held compactly, every field one after another as UTF-8,
// so that a file of hundreds of thousands of records costs about its own
// size.
class TDataTable {
public:
    // The delimiter of a CSV file.
    QChar Delimiter = QLatin1Char(',');
    // Rows without any value (";;;" in a CSV file, an empty row between
    // the records of a sheet), skipped as blank lines are.
    int EmptyRows = 0;
    // Rows of a workbook's sheet hidden in the spreadsheet: left out.
    int HiddenRows = 0;
    // The workbook's sheet the records come from, and every sheet that the
    // workbook holds, in its order; empty for a CSV file.
    QString SheetName;
    QStringList SheetNames;
    // In a workbook a row ends with its last value: the cells after it are
    // empty, not missing as the fields of a short CSV record are.
    bool MissingFieldsAreEmpty = false;

    // The names of the columns, from the header row, trimmed.
    const QStringList &Columns() const { return m_columns; }
    void SetColumns(QStringList names);
    // The first column of that name, or -1.
    int ColumnIndex(const QString &name) const;

    int RecordCount() const { return int(m_lines.size()); }
    // The file's line (a sheet's row) that the record starts on, from 1.
    int Line(int record) const { return m_lines[std::size_t(record)]; }
    int FieldCount(int record) const;
    // The record's field in the column, as its file shows it; empty beyond
    // its last.
    QString Field(int record, int column) const;
    QStringList Fields(int record) const;
    // What the field holds: the text it shows unless its workbook keeps a
    // number, date or truth value.
    TFieldValue Value(int record, int column) const;

    void AddRecord(const QStringList &fields, int line);
    // With what each field holds, one for each field (as many as there are
    // fields, or none).
    void AddRecord(const QStringList &fields, const std::vector<TFieldValue> &values, int line);
    // Room for fields of that many bytes in all.
    void Reserve(qsizetype bytes);

    // Where the record stands in its file, as messages name it: "redak 14
    // datoteke" of a CSV file, "list Artikli, redak 14" of a workbook.
    QString RecordPlace(int record) const;

    // A field whose value cannot be told (a formula without its computed
    // value, a cell that shows an error), with the reason; what it shows
    // is empty.
    struct TFieldProblem {
        int Record;
        int Column;
        QString Problem;
    };
    const std::vector<TFieldProblem> &FieldProblems() const { return m_problems; }
    void AddFieldProblem(int record, int column, const QString &problem);

private:
    QStringList m_columns;
    QHash<QString, int> m_columnIndex;        // each name's first column
    QByteArray m_text;                        // every field, one after another
    std::vector<std::uint32_t> m_fieldEnds;   // where each field ends in m_text
    std::vector<std::uint32_t> m_firstField;  // each record's first field
    // The fields that hold more than their text, ascending, and what each holds.
    std::vector<std::uint32_t> m_valueFields;
    std::vector<TFieldValue> m_values;
    std::vector<int> m_lines;
    std::vector<TFieldProblem> m_problems;
};

// A row of more fields than this, or a field longer than this in UTF-8,
// makes a file that is refused: far beyond any shop's list of articles,
// and small enough that no row or field can hold up a print.
inline constexpr int MaxDataColumns = 10000;
inline constexpr qsizetype MaxDataFieldBytes = 64 * 1024;

// Why a row or a field is refused, where it passes its limit: the place is
// "redak 3, stupac 7" of a CSV file, "list Artikli, redak 3, stupac EAN" of
// a workbook.
QString TooManyColumns(const QString &place);
QString TooLongField(const QString &place);
// The place of a cell in a CSV file, by line and column from 1.
QString CsvPlace(int line, int column);
