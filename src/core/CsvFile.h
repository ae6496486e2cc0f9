#pragma once

#include "core/DataTable.h"

#include <QString>

#include <optional>

// CSV and TSV files: a header row naming the columns, then one record per
// row. A field whose first character is a double quote is quoted, and may
// hold the delimiter, doubled quotes and line breaks; a quote anywhere else
// is an ordinary character (an inch mark: Cijev 1/2" bakrena).

// The table of a text: the delimiter is the one of tab, semicolon and comma
// that the header row holds most of outside quotes (comma when it holds
// none). Blank rows and rows whose fields are all blank are skipped; a
// quote left open runs to the end. A row or a field beyond the limits
// of DataTable.h gives nullopt, with the line and column where it passes them in
// *error.
std::optional<TDataTable> ParseCsv(const QString &text, QString *error = nullptr);

// The table of a file's bytes, decoded as the catalogue's text files are
// (UTF-8, or Windows-1250 line by line), a line at a time. nullopt with the
// reason when it passes the limits.
std::optional<TDataTable> ParseCsvBytes(const QByteArray &bytes, QString *error = nullptr);
// The same of a file; nullopt also when it cannot be read.
std::optional<TDataTable> ReadCsvFile(const QString &path, QString *error = nullptr);
