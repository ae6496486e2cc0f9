#pragma once

#include "core/Units.h"

// Tests write their lengths as 70_mm and 189_px.
using namespace Units::Literals;
