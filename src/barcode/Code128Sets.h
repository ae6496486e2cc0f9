#pragma once

#include <QString>

#include <vector>

// Code 128 with the code sets chosen by the encoder: of all the ways to
// write the data in sets A, B and C, with code changes and shifts, one with
// the fewest codewords. Characters 0 to 127 are written; others as a space.
// For GS1-128 the symbol starts with FNC1, and a group separator (0x1D) in
// the data is written as FNC1, which ends an element string of variable
// length.
//
// The codewords from the start character on, without the check character
// and the stop.
std::vector<int> Code128Codewords(const QString &data, bool gs1);

// The GS1 group separator, which stands for FNC1 in GS1-128 data.
inline constexpr char16_t Gs1Separator = 0x1D;
