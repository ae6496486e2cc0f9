#pragma once

#include <array>

// The symbol tables of the linear barcodes, as published by their standards.
// Patterns use the element alphabet of TBarcodeSymbol: "0".."3" spaces,
// "5".."8" bars, "A".."D" half bars, of width class 0..3. Width strings hold
// module widths "1".."4" alternating bar, space, bar, ...
namespace BarcodeTables {

// EAN/UPC digit patterns: set A (odd parity, "L"), set B (even, "G"),
// set C (right hand, "R").
extern const std::array<const char *, 10> EanSetA;
extern const std::array<const char *, 10> EanSetB;
extern const std::array<const char *, 10> EanSetC;
// Six letters per digit 0..9: "A"/"B" selects the set of each left digit.
extern const char *const Ean13Parity;
// Six letters per check digit 0..9: "E" even, "o" odd (number system 0).
extern const char *const UpcEParity;

// 2 of 5: "1" marks a wide element, five elements per digit.
extern const std::array<const char *, 10> TwoOfFive;

struct Code39Row {
    char Character;
    const char *Pattern;  // nine elements
    int CheckValue;
};
extern const std::array<Code39Row, 44> Code39;

struct Code93Row {
    char Character;  // "[" "]" "{" "}" stand for the shifts ($) (%) (/) (+)
    const char *Widths;
};
extern const std::array<Code93Row, 47> Code93;

// Code 128 values 0..105: module widths; start values 103 (A), 104 (B),
// 105 (C); FNC1 is value 102.
extern const std::array<const char *, 106> Code128Widths;
inline constexpr const char *Code128Stop = "2331112";
inline constexpr int Code128StartA = 103;
inline constexpr int Code128StartB = 104;
inline constexpr int Code128StartC = 105;
inline constexpr int Code128Fnc1 = 102;

struct CodabarRow {
    char Character;
    const char *Pattern;
};
extern const std::array<CodabarRow, 20> Codabar;

// POSTNET: five bars per digit, "F" full, "H" half.
extern const std::array<const char *, 10> PostNet;

}  // namespace BarcodeTables
