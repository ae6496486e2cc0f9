#pragma once

#include <QByteArray>
#include <QChar>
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
    QStringList Columns;
    QChar Delimiter = QLatin1Char(',');
    // Rows of delimiters only (";;;"), skipped as blank lines are.
    int EmptyRows = 0;

    // The column's index, or -1.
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
    QByteArray m_text;                        // every field, one after another
    std::vector<std::uint32_t> m_fieldEnds;   // where each field ends in m_text
    std::vector<std::uint32_t> m_firstField;  // each record's first field
    std::vector<int> m_lines;
};

// The table of a text: the delimiter is the one of tab, semicolon and comma
// that the header row holds most of outside quotes (comma when it holds
// none). Blank rows and rows whose fields are all blank are skipped; a
// quote left open runs to the end.
TCsvTable ParseCsv(const QString &text);

// The table of a file, decoded as the catalogue's text files are (UTF-8, or
// Windows-1250 line by line), a line at a time. nullopt with the reason
// when it cannot be read.
std::optional<TCsvTable> ReadCsvFile(const QString &path, QString *error = nullptr);
// The table of a file's bytes (read from standard input), decoded as
// ReadCsvFile decodes a file.
TCsvTable ParseCsvBytes(const QByteArray &bytes);
