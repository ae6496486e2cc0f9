#pragma once

#include "core/DataTable.h"

#include <QByteArray>
#include <QString>

#include <optional>

// An OpenDocument spreadsheet (.ods, as LibreOffice writes it): the table
// of one of its sheets, the sheet named or else the first one not hidden,
// as TSheetTable makes it. A cell shows the text the spreadsheet saved with
// it, which is its value as its number style shows it ("1,99 €"); a cell
// saved without that text shows its value through its number style. Rows
// and cells repeated ("number-rows-repeated") count as often as they say,
// within the limits. A formula saved without its value, and a cell that
// shows an error, are problems of their fields. nullopt, with the reason,
// when the bytes are not such a spreadsheet, it has no such sheet, or it
// passes the limits of TZipArchive and TSheetTable.
std::optional<TDataTable> ReadOds(const QByteArray &bytes, const QString &sheet, QString *error);
