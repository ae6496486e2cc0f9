#pragma once

#include "core/DataTable.h"

#include <QByteArray>
#include <QString>

#include <optional>

// An Office Open XML workbook (.xlsx, as Excel and LibreOffice write it):
// the table of one of its worksheets, the sheet named or else the first
// one not hidden, as TSheetTable makes it. Each cell shows as the
// spreadsheet shows it: its number through its number format (built-in or
// the workbook's own), shared and inline strings, rich text as its plain
// text, a formula by the value it was saved with. A formula saved without
// its value, and a cell that shows an error, are problems of their fields.
// nullopt, with the reason, when the bytes are not such a workbook, it has
// no such sheet, or it passes the limits of TZipArchive and TSheetTable.
std::optional<TDataTable> ReadXlsx(const QByteArray &bytes, const QString &sheet, QString *error);
