#pragma once

#include "core/DataTable.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Every kind of data file a sheet takes its records from, read through one
// door: a workbook (.xlsx, .ods, .xls) or a CSV or TSV text, told apart by
// what the file holds rather than by its name.
enum class TDataFileKind { Text, Xlsx, Ods, Xls };

// The kind of a file by its first bytes: a zip archive holding an Office
// Open XML workbook or an OpenDocument spreadsheet, the compound file of
// legacy Excel, and anything else a text.
TDataFileKind DataFileKind(const QByteArray &bytes);

// The table of a data file's bytes, read by its kind; the sheet names a
// workbook's sheet (empty: the first), and may not be named for a text.
// nullopt with the reason when it cannot be read or passes the limits.
std::optional<TDataTable> ReadDataBytes(const QByteArray &bytes, const QString &sheet, QString *error = nullptr);
// The same of a file (of at most TextFile::MaxTextBytes).
std::optional<TDataTable> ReadDataFile(const QString &path, const QString &sheet = QString(), QString *error = nullptr);
