/*
 * Measures by how much a box passes each edge of its bounds and words the result for the user. Of
 * fills in the amounts, Past clears those within a tolerance, and None and Sides read what is
 * left.
 */
#include "core/Overhang.h"

#include "core/NumberFormat.h"
#include "core/Rounding.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>

namespace {

// A length past a limit, in whole hundredths of a millimetre; 0 within it.
TMillimetres beyond(long double amount) { return std::max(TMillimetres(), TMillimetres(Rounding::RoundTo(amount, 2))); }

}  // namespace

TOverhang TOverhang::Of(long double left, long double top, long double right, long double bottom,
                        long double boundsLeft, long double boundsTop, long double boundsRight,
                        long double boundsBottom)
{
    TOverhang o;
    // Rounded before it is held against 0, so 0.004 mm past an edge counts as inside. A box from
    // 10 to 52.2 in bounds from 0 to 50 gets Left 0 and Right 2.20.
    o.Left = beyond(boundsLeft - left);
    o.Top = beyond(boundsTop - top);
    o.Right = beyond(right - boundsRight);
    o.Bottom = beyond(bottom - boundsBottom);
    const long double across = std::min(right, boundsRight) - std::max(left, boundsLeft);
    const long double down = std::min(bottom, boundsBottom) - std::max(top, boundsTop);
    // A box from 50 to 60 beside bounds that end at 50 overlaps them by 0 across, so it is
    // outside.
    o.Outside = Rounding::RoundTo(across, 2) <= 0 || Rounding::RoundTo(down, 2) <= 0;
    return o;
}

bool TOverhang::None() const
{
    const TMillimetres none;
    return Left == none && Right == none && Top == none && Bottom == none;
}

TOverhang TOverhang::Past(TMillimetres tolerance) const
{
    TOverhang past = *this;
    // A side over the tolerance keeps its whole amount, not just the excess; Outside stays as
    // copied.
    for (TMillimetres *side : {&past.Left, &past.Right, &past.Top, &past.Bottom})
        if (*side <= tolerance)
            *side = TMillimetres();
    return past;
}

QString TOverhang::Sides() const
{
    QStringList off;
    const struct {
        TMillimetres Amount;
        const char *Side;
    } sides[] = {{Left, QT_TRANSLATE_NOOP("Quire", "lijevo")},
                 {Right, QT_TRANSLATE_NOOP("Quire", "desno")},
                 {Top, QT_TRANSLATE_NOOP("Quire", "gore")},
                 {Bottom, QT_TRANSLATE_NOOP("Quire", "dolje")}};
    for (const auto &s : sides)
        if (s.Amount > TMillimetres())
            off << QCoreApplication::translate("Quire", "%1 %2 mm")
                       .arg(QCoreApplication::translate("Quire", s.Side), Numbers::FormatLength(s.Amount));
    return off.join(QStringLiteral(", "));
}
