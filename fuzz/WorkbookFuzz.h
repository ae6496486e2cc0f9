#pragma once

#include <QByteArray>

// What the workbook targets share: the input read as a data file, and what
// every table read from a workbook must be.
namespace WorkbookFuzz {

// Reads the workbook as a data file and checks the table: records in rising
// rows, no record wider than its header, no field past the limit, the sheet
// among the workbook's sheets, the problems of fields within the table.
// Aborts when one is not so.
void ReadAndCheck(const QByteArray &workbook);

}  // namespace WorkbookFuzz
