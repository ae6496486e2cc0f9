#pragma once

#include "barcode/Symbology.h"

#include <QString>

// Whether a code would scan as what the user typed. The encoder takes much
// that would print as bars no scanner reads, or that read as something
// else: an EAN or UPC with a wrong check digit or of the wrong length,
// characters outside a symbology's set (which the encoder drops or turns
// into others), Codabar's start and stop letters inside the data, brackets
// that Code 93 reads as shifts.

// Why the code would not scan as meant, in Croatian; empty when it would.
QString ScanProblem(const TLabelCode &code);
