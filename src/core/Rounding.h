#pragma once

#include <cstdint>

// Rounding to a whole number is to the nearest integer with an exact half
// going to the even neighbour, everywhere in the program.
namespace Rounding {

long double RoundHalfEven(long double value);

// Rounds to the given number of decimals: scale by 10^decimals, round half
// to even, scale back.
double RoundTo(long double value, int decimals);

// Half-to-even rounding to a whole number, held to the 32-bit range.
std::int32_t RoundToInt(long double value);

}  // namespace Rounding
