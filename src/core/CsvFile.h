#pragma once

#include <QByteArray>
#include <QChar>
#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

// A table of records from a CSV or TSV file: a header row naming the
// columns, then one record per row. A field whose first character is a
// double quote is quoted, and may hold the delimiter, doubled quotes and
// line breaks; a quote anywhere else is an ordinary character (an inch
// mark: Cijev 1/2" bakrena).
//
// The records are held compactly, every field one after another as UTF-8,
// so that a file of hundreds of thousands of records costs about its own
// size.
class TCsvTable {
public:
    QChar Delimiter = QLatin1Char(',');
    // Rows of delimiters only (";;;"), skipped as blank lines are.
    int EmptyRows = 0;

    // The names of the columns, from the header row, trimmed.
    const QStringList &Columns() const { return m_columns; }
    void SetColumns(QStringList names);
    // The first column of that name, or -1.
    int ColumnIndex(const QString &name) const;

    int RecordCount() const { return int(m_lines.size()); }
    // The file's line that the record starts on, from 1.
    int Line(int record) const { return m_lines[std::size_t(record)]; }
    int FieldCount(int record) const;
    // The record's field in the column; empty beyond its last.
    QString Field(int record, int column) const;
    QStringList Fields(int record) const;

    void AddRecord(const QStringList &fields, int line);
    // Room for fields of that many bytes in all.
    void Reserve(qsizetype bytes);

private:
    QStringList m_columns;
    QHash<QString, int> m_columnIndex;        // each name's first column
    QByteArray m_text;                        // every field, one after another
    std::vector<std::uint32_t> m_fieldEnds;   // where each field ends in m_text
    std::vector<std::uint32_t> m_firstField;  // each record's first field
    std::vector<int> m_lines;
};

// A row of more fields than this, or a field longer than this in UTF-8,
// makes a file that is refused: far beyond any shop's list of articles,
// and small enough that no row or field can hold up a print.
inline constexpr int MaxCsvColumns = 10000;
inline constexpr qsizetype MaxCsvFieldBytes = 64 * 1024;

// The table of a text: the delimiter is the one of tab, semicolon and comma
// that the header row holds most of outside quotes (comma when it holds
// none). Blank rows and rows whose fields are all blank are skipped; a
// quote left open runs to the end. A row or a field beyond the limits
// above gives nullopt, with the line and column where it passes them in
// *error.
std::optional<TCsvTable> ParseCsv(const QString &text, QString *error = nullptr);

// The table of a file, decoded as the catalogue's text files are (UTF-8, or
// Windows-1250 line by line), a line at a time. nullopt with the reason
// when it cannot be read or passes the limits.
std::optional<TCsvTable> ReadCsvFile(const QString &path, QString *error = nullptr);
// The table of a file's bytes (read from standard input), decoded as
// ReadCsvFile decodes a file; nullopt with the reason when it passes the
// limits.
std::optional<TCsvTable> ParseCsvBytes(const QByteArray &bytes, QString *error = nullptr);
