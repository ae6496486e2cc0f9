#pragma once

#include "core/Units.h"

#include <ostream>

// A length in a test's failure message: "12500 thousandths".
inline void PrintTo(TThousandths length, std::ostream *os) { *os << length.Value() << " thousandths"; }
