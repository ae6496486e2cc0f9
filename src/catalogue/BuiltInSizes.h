#pragma once

#include <array>
#include <cstdint>

// The sizes that fill an empty catalogue, in the order they are written.
// Millimetres; a first value of 0 makes a circle whose diameter is the second value.
struct BuiltInSize {
    double First;
    double Second;
    std::int32_t Columns;
    std::int32_t Rows;
};

extern const std::array<BuiltInSize, 86> BuiltInSizes;
