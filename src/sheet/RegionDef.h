#pragma once

#include "core/Units.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class TReportRegion;
class TSticky;

// One cell of the open sheet.
struct TRegionDef {
    TReportRegion *ppRegion = nullptr;  // the report region that draws it
    std::int32_t ColIx = 0;             // from 0, left to right
    std::int32_t RowIx = 0;             // from 0, top to bottom
    TSticky *Sticky = nullptr;          // the design placed in it, or none
    TLabelPixels Top;                   // page position in whole label pixels
    TLabelPixels Left;
    QString MissingStickyId;  // the layout names a design that is gone
};

// What a cell holds: its design, or the id of one that is gone.
struct TCellAssignment {
    TSticky *Sticky = nullptr;
    QString MissingStickyId;
};

// The cells row by row: the cell of row r and column c stands at
// r x columns + c, its cell index.
using TRegionList = std::vector<std::unique_ptr<TRegionDef>>;
