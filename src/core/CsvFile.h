#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// A table of records from a CSV or TSV file: a header row naming the
// columns, then one record per row. A field whose first character is a
// double quote is quoted, and may hold the delimiter, doubled quotes and
// line breaks; a quote anywhere else is an ordinary character (an inch
// mark: Cijev 1/2" bakrena).
struct TCsvTable {
    struct Record {
        QStringList Fields;
        int Line = 0;  // the file's line the record starts on, from 1
    };
    QStringList Columns;
    std::vector<Record> Records;
    QChar Delimiter = QLatin1Char(',');
    // Rows of delimiters only (";;;"), skipped as blank lines are.
    int EmptyRows = 0;

    // The column's index, or -1.
    int ColumnIndex(const QString &name) const;
};

// The table of a text: the delimiter is the one of tab, semicolon and comma
// that the header row holds most of outside quotes (comma when it holds
// none). Blank rows and rows whose fields are all blank are skipped; a
// quote left open runs to the end.
TCsvTable ParseCsv(const QString &text);

// The table of a file, decoded as the catalogue's text files are (UTF-8, or
// Windows-1250 line by line). nullopt with the reason when it cannot be
// read.
std::optional<TCsvTable> ReadCsvFile(const QString &path, QString *error = nullptr);
