#pragma once

#include "core/DataTable.h"

#include <QByteArray>
#include <QString>

#include <optional>

// A legacy Excel workbook (.xls), read through FreeXL: the table of the
// sheet named or else the first one not hidden, as TSheetTable makes it.
// FreeXL gives the cells' values; of Excel 97 to 2003's workbooks (BIFF8)
// the records beside them give what FreeXL does not: each cell's number
// format, through which it shows as in the spreadsheet, the value each
// formula was saved with, merged cells, hidden rows and sheets. Of older
// ones numbers show in the general format and formulas are not read.
// nullopt, with the reason, when FreeXL cannot read the bytes, the
// workbook is protected by a password, has no such sheet, or passes the
// limits of TSheetTable.
std::optional<TDataTable> ReadXls(const QByteArray &bytes, const QString &sheet, QString *error);
