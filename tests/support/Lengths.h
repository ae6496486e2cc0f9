#pragma once

#include "core/Units.h"

#include <ostream>

// How the test framework prints lengths in its failure messages.
inline void PrintTo(TMillimetres length, std::ostream *os) { *os << length.Value() << " mm"; }
inline void PrintTo(TThousandths length, std::ostream *os) { *os << length.Value() << " thousandths"; }
inline void PrintTo(TLabelPixels length, std::ostream *os) { *os << length.Value() << " px"; }

// Tests write their lengths as 70_mm and 189_px.
using namespace Units::Literals;
