#pragma once

#include "barcode/Symbology.h"

#include <QString>

#include <optional>
#include <vector>

// A 2D symbol as a grid of modules, encoded by zint.
struct TMatrixSymbol {
    int Columns = 0;
    std::vector<std::vector<bool>> Rows;  // true: a dark module
    std::vector<double> RowHeights;       // in modules; PDF417 rows are taller
    int QuietModules = 0;                 // light margin each side

    double Height() const;  // in modules, without the quiet zones
};

// The symbol of a 2D code, or nullopt and why not, in Croatian.
std::optional<TMatrixSymbol> EncodeMatrix(const TLabelCode &code, QString *problem = nullptr);
