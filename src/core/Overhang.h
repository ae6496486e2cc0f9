#pragma once

#include "core/Units.h"

#include <QString>

// How far something reaches past the rectangle it should lie in, on each
// side, in millimetres to the hundredth; 0 on a side where it stays inside.
struct TOverhang {
    TMillimetres Left{};
    TMillimetres Right{};
    TMillimetres Top{};
    TMillimetres Bottom{};
    // Whether none of it lies inside the bounds (not a hundredth of a
    // millimetre across or down).
    bool Outside = false;

    // A box (its left, top, right and bottom edges) against the bounds, in
    // millimetres, worked out in extended precision.
    static TOverhang Of(long double left, long double top, long double right, long double bottom,
                        long double boundsLeft, long double boundsTop, long double boundsRight,
                        long double boundsBottom);

    bool None() const;
    // The sides that reach past by more than the tolerance, the others 0.
    TOverhang Past(TMillimetres tolerance) const;
    // The sides it reaches past with how far, in Croatian:
    // "desno 2,20 mm, dolje 1,00 mm"; empty when none.
    QString Sides() const;
};
