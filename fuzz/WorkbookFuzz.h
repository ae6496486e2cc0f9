#pragma once

#include <QByteArray>
#include <QList>

#include <cstddef>
#include <cstdint>
#include <functional>

// What the workbook targets share: the input read as a data file, and what
// every table read from a workbook must be.
namespace WorkbookFuzz {

// Reads the workbook as a data file and checks the table: records in rising
// rows, no record wider than its header, no field past the limit, the sheet
// among the workbook's sheets, the problems of fields within the table.
// Aborts when one is not so.
void ReadAndCheck(const QByteArray &workbook);

// The fuzzer's input as a workbook: a whole one (a zip, "PK..."), or the
// parts of one split by the byte 0x1E, which pack makes a workbook of, so
// that the fuzzer reaches the XML past the zip's checksums. Then read and
// checked as above.
void ReadWholeOrPacked(const uint8_t *data, size_t size,
                       const std::function<QByteArray(const QList<QByteArray> &parts)> &pack);

}  // namespace WorkbookFuzz
