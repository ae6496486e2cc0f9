#pragma once

#include "fields/Decimal.h"

#include <QChar>
#include <QStringView>

#include <cstdint>

class TDataTable;

// Numbers as a data file's fields write them: "1,99", "1.99", "1.234,56",
// "1,234.56", "1 234,56", "12", "-3", ",5", a sign before the digits, a
// currency before them ("€ 1,99", "EUR 1,99": a currency sign or a code of
// three capital letters) and a unit after them ("1,99 €", "1,99 EUR",
// "250 g", "2,5 €/kg", "25%": letters, currency signs, "%", "/", ".", "²",
// "³" and "°", with a letter, a currency sign or "%" among them), blanks
// between them and around the whole. A "%" is a unit like another: "25%"
// reads as 25.
//
// The decimal mark is a comma or a point; the other one, a blank (also the
// no-break blanks) or an apostrophe groups the thousands: the digits
// before the decimal mark in groups of three after a first group of one to
// three that does not begin with 0, all groups split by the same
// character. A text may read one way only ("1,99", "0,125", "1.234,56" with
// a comma; "1.99", "1,234.56" with a point), the same either way ("12",
// "1 234"), or two ways ("1.234", "2,675": a decimal mark before three
// digits, or thousands); which, only the other numbers of its column can
// tell.

// What a text reads as, with either decimal mark.
struct TNumberReading {
    enum TKind : std::uint8_t {
        NotANumber,
        Plain,      // the same either way
        CommaOnly,  // a number with a decimal comma only
        PointOnly,  // a number with a decimal point only
        Either,     // two numbers, by the decimal mark
        TooLarge,   // a number of 28 integer digits or more
    };
    TKind Kind = NotANumber;
    TDecimal Comma;  // Plain, CommaOnly, Either
    TDecimal Point;  // Plain, PointOnly, Either
    QChar Mark;      // Either: the one separator, "." or ","
};
TNumberReading ReadNumberText(QStringView text);

// The decimal mark of a column's numbers, from all its fields: a comma
// where some read with a comma only and none with a point only, a point
// the other way round, Both where some read only one way and others only
// the other, Unknown where no field tells.
enum class TDecimalMark : std::uint8_t { Unknown, Comma, Point, Both };
TDecimalMark DecideDecimalMark(const TDataTable &table, int column);
