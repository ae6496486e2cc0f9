#pragma once

#include "barcode/Barcode.h"

#include <QString>

// Whether a code would scan as the number the user typed. A code that the
// encoder takes may still print as bars that no scanner reads, or that read
// as another number: an EAN or UPC with a wrong check digit, or of the wrong
// length and so padded or cut.

// Why the code would not scan as meant, in Croatian; empty when it would.
// For EAN-8, EAN-13 and UPC-A the length and check digit are checked; for
// every type, what the encoder itself refuses.
QString ScanProblem(TBarcodeType type, const QString &code, bool calcCheckDigit);
