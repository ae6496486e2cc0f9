#include "fields/Decimal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

using u128 = unsigned __int128;

// An unsigned integer of 256 bits, the room an exact product of two
// significands or two aligned addends needs: four 64-bit limbs, the least
// significant first.
struct TWide {
    std::array<std::uint64_t, 4> Limbs{};

    static TWide Of(u128 value) { return TWide{{std::uint64_t(value), std::uint64_t(value >> 64), 0, 0}}; }
    bool IsZero() const { return (Limbs[0] | Limbs[1] | Limbs[2] | Limbs[3]) == 0; }
    bool FitsNarrow() const { return (Limbs[2] | Limbs[3]) == 0; }
    u128 Narrow() const { return (u128(Limbs[1]) << 64) | Limbs[0]; }
    bool Bit(int i) const { return (Limbs[std::size_t(i / 64)] >> (i % 64)) & 1; }
    int BitLength() const
    {
        for (int limb = 3; limb >= 0; --limb)
            if (Limbs[std::size_t(limb)])
                return limb * 64 + 64 - __builtin_clzll(Limbs[std::size_t(limb)]);
        return 0;
    }
};

int compare(const TWide &a, const TWide &b)
{
    for (int limb = 3; limb >= 0; --limb)
        if (a.Limbs[std::size_t(limb)] != b.Limbs[std::size_t(limb)])
            return a.Limbs[std::size_t(limb)] < b.Limbs[std::size_t(limb)] ? -1 : 1;
    return 0;
}

TWide plus(const TWide &a, const TWide &b)
{
    TWide sum;
    u128 carry = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        carry += u128(a.Limbs[i]) + b.Limbs[i];
        sum.Limbs[i] = std::uint64_t(carry);
        carry >>= 64;
    }
    return sum;
}

// a - b where a >= b.
TWide minus(const TWide &a, const TWide &b)
{
    TWide difference;
    std::uint64_t borrow = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const u128 subtrahend = u128(b.Limbs[i]) + borrow;
        borrow = u128(a.Limbs[i]) < subtrahend;
        difference.Limbs[i] = std::uint64_t(u128(a.Limbs[i]) - subtrahend);
    }
    return difference;
}

// The low 256 bits of the product; the callers' products fit.
TWide times(const TWide &a, const TWide &b)
{
    TWide product;
    for (std::size_t i = 0; i < 4; ++i) {
        u128 carry = 0;
        for (std::size_t j = 0; i + j < 4; ++j) {
            carry += u128(a.Limbs[i]) * b.Limbs[j] + product.Limbs[i + j];
            product.Limbs[i + j] = std::uint64_t(carry);
            carry >>= 64;
        }
    }
    return product;
}

// The quotient, and the remainder in *remainder, of a division by a small
// divisor.
TWide dividedBySmall(const TWide &a, std::uint64_t divisor, std::uint64_t *remainder = nullptr)
{
    TWide quotient;
    u128 rest = 0;
    for (int limb = 3; limb >= 0; --limb) {
        rest = (rest << 64) | a.Limbs[std::size_t(limb)];
        quotient.Limbs[std::size_t(limb)] = std::uint64_t(rest / divisor);
        rest %= divisor;
    }
    if (remainder)
        *remainder = std::uint64_t(rest);
    return quotient;
}

// Long division by a divisor below 2^127 (a significand is below 10^38):
// a limb at a time where the divisor fits in one, else a bit at a time, so
// that twice the remainder still fits.
TWide dividedBy(const TWide &a, u128 divisor, u128 *remainder)
{
    if (divisor >> 64 == 0) {
        std::uint64_t rest = 0;
        const TWide quotient = dividedBySmall(a, std::uint64_t(divisor), &rest);
        *remainder = rest;
        return quotient;
    }
    TWide quotient;
    u128 rest = 0;
    for (int i = a.BitLength() - 1; i >= 0; --i) {
        rest = (rest << 1) | u128(a.Bit(i));
        if (rest >= divisor) {
            rest -= divisor;
            quotient.Limbs[std::size_t(i / 64)] |= std::uint64_t(1) << (i % 64);
        }
    }
    *remainder = rest;
    return quotient;
}

// 10^0 to 10^76: every value's digits lie between 10^-45 and 10^28, so that
// no alignment or product needs more.
constexpr int MaxPower = 76;
const std::array<TWide, MaxPower + 1> &powersOfTen()
{
    static const std::array<TWide, MaxPower + 1> powers = [] {
        std::array<TWide, MaxPower + 1> p;
        p[0] = TWide::Of(1);
        for (std::size_t i = 1; i < p.size(); ++i)
            p[i] = times(p[i - 1], TWide::Of(10));
        return p;
    }();
    return powers;
}

const TWide &powerOfTen(int n) { return powersOfTen()[std::size_t(n)]; }

// Between floor(log10) and one more, from the bit length (1233 / 4096 is
// just above log10(2)), then one comparison.
int digitCount(const TWide &a)
{
    const int estimate = std::min(MaxPower, (a.BitLength() * 1233) >> 12);
    return std::max(1, estimate + (compare(a, powerOfTen(estimate)) >= 0 ? 1 : 0));
}

// a / 10^n, rounded down.
TWide dropDigits(TWide a, int n)
{
    for (; n >= 19; n -= 19)
        a = dividedBySmall(a, 10000000000000000000ULL);
    return n > 0 ? dividedBySmall(a, powerOfTen(n).Limbs[0]) : a;
}

QString digitsOf(u128 value)
{
    char text[40];
    char *end = text + sizeof text;
    char *at = end;
    do {
        *--at = char('0' + int(value % 10));
        value /= 10;
    } while (value);
    return QString::fromLatin1(at, end - at);
}

}  // namespace

struct TDecimalMath {
    // The value sign x significand x 10^exponent, rounded half away from
    // zero to 38 significant digits and to no digit below 10^minExponent;
    // nullopt when it reaches 10^28. The significand is exact, and where it
    // was cut short of the true value by a division, halfBelow says whether
    // what was cut is at least half of its last digit.
    static std::optional<TDecimal> Make(bool negative, TWide significand, int exponent,
                                        int minExponent = -TDecimal::MaxDecimals, bool halfBelow = false)
    {
        if (significand.IsZero())
            return TDecimal();
        const int digits = digitCount(significand);
        const int drop = std::max({0, digits - TDecimal::Digits, minExponent - exponent});
        if (drop > digits)
            return TDecimal();  // every digit below the last kept one
        if (drop > 0) {
            // Half away from zero: the first digit dropped decides.
            std::uint64_t first = 0;
            significand = dividedBySmall(dropDigits(significand, drop - 1), 10, &first);
            if (first >= 5)
                significand = plus(significand, TWide::Of(1));
            exponent += drop;
        } else if (halfBelow) {
            significand = plus(significand, TWide::Of(1));
        }
        if (significand.IsZero())
            return TDecimal();
        for (std::uint64_t rest = 0;;) {
            const TWide shorter = dividedBySmall(significand, 10, &rest);
            if (rest != 0)
                break;
            significand = shorter;
            ++exponent;
        }
        if (digitCount(significand) + exponent > TDecimal::MaxIntegerDigits)
            return std::nullopt;
        TDecimal d;
        d.m_negative = negative;
        d.m_significand = significand.Narrow();
        d.m_exponent = exponent;
        return d;
    }

    // The two significands over their common exponent, which the
    // callers' values' range keeps within 76 digits.
    static int Align(const TDecimal &a, const TDecimal &b, TWide &wa, TWide &wb)
    {
        const int exponent = std::min(a.m_exponent, b.m_exponent);
        wa = times(TWide::Of(a.m_significand), powerOfTen(a.m_exponent - exponent));
        wb = times(TWide::Of(b.m_significand), powerOfTen(b.m_exponent - exponent));
        return exponent;
    }

    static int Digits(const TDecimal &d) { return digitCount(TWide::Of(d.m_significand)); }

    static std::optional<TDecimal> Sum(const TDecimal &a, const TDecimal &b, bool negateB)
    {
        const bool bNegative = b.m_negative != negateB && !b.IsZero();
        TWide wa, wb;
        const int exponent = Align(a, b, wa, wb);
        if (a.m_negative == bNegative)
            return Make(a.m_negative, plus(wa, wb), exponent);
        return compare(wa, wb) >= 0 ? Make(a.m_negative, minus(wa, wb), exponent)
                                    : Make(bNegative, minus(wb, wa), exponent);
    }
};

TDecimal TDecimal::FromInt(std::int64_t value)
{
    const std::uint64_t magnitude = value < 0 ? 0 - std::uint64_t(value) : std::uint64_t(value);
    return *TDecimalMath::Make(value < 0, TWide::Of(magnitude), 0);
}

std::optional<TDecimal> TDecimal::FromText(QStringView text)
{
    constexpr int Narrow = 38;  // digits that fit in 128 bits
    qsizetype i = 0;
    const qsizetype n = text.size();
    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    u128 narrow = 0;  // the digits kept while they fit in 128 bits
    TWide significand;
    int kept = 0;      // significant digits kept (at most 76: rounding needs the 39th)
    int exponent = 0;  // of the last digit kept
    bool anyDigit = false;
    bool point = false;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'.' && !point) {
            point = true;
            continue;
        }
        if (c < u'0' || c > u'9')
            break;
        anyDigit = true;
        if (kept < MaxPower && (kept > 0 || c != u'0')) {
            if (kept < Narrow)
                narrow = narrow * 10 + u128(c - u'0');
            else
                significand =
                    plus(times(kept == Narrow ? TWide::Of(narrow) : significand, TWide::Of(10)), TWide::Of(c - u'0'));
            ++kept;
            if (point)
                --exponent;
        } else if (!point && kept > 0) {
            ++exponent;  // an integer digit past those kept
        } else if (point && kept == 0) {
            --exponent;  // a leading zero after the point
        }
    }
    if (!anyDigit)
        return std::nullopt;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        bool down = false;
        if (i < n && (text[i] == u'-' || text[i] == u'+'))
            down = text[i++] == u'-';
        int power = 0;
        const qsizetype first = i;
        for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i)
            power = std::min(10000, power * 10 + (text[i].unicode() - u'0'));
        if (i == first)
            return std::nullopt;
        exponent += down ? -power : power;
    }
    if (i != n)
        return std::nullopt;
    if (kept == 0)
        return TDecimal();
    return TDecimalMath::Make(negative, kept <= Narrow ? TWide::Of(narrow) : significand, exponent);
}

std::optional<TDecimal> TDecimal::FromDouble(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return FromText(QString::fromLatin1(text, result.ptr - text));
}

std::optional<TDecimal> TDecimal::Plus(const TDecimal &other) const { return TDecimalMath::Sum(*this, other, false); }

std::optional<TDecimal> TDecimal::Minus(const TDecimal &other) const { return TDecimalMath::Sum(*this, other, true); }

std::optional<TDecimal> TDecimal::Times(const TDecimal &other) const
{
    return TDecimalMath::Make(m_negative != other.m_negative,
                              times(TWide::Of(m_significand), TWide::Of(other.m_significand)),
                              m_exponent + other.m_exponent);
}

std::optional<TDecimal> TDecimal::DividedBy(const TDecimal &other) const
{
    if (other.IsZero())
        return std::nullopt;
    if (IsZero())
        return TDecimal();
    // Enough digits of the quotient (38 or 39) that rounding it once is
    // rounding the true quotient.
    const int scale = std::max(0, Digits - TDecimalMath::Digits(*this) + TDecimalMath::Digits(other));
    u128 remainder = 0;
    const TWide quotient =
        dividedBy(times(TWide::Of(m_significand), powerOfTen(scale)), other.m_significand, &remainder);
    return TDecimalMath::Make(m_negative != other.m_negative, quotient, m_exponent - other.m_exponent - scale,
                              -MaxDecimals, remainder >= other.m_significand - remainder);
}

TDecimal TDecimal::Negated() const
{
    TDecimal d = *this;
    d.m_negative = !m_negative && !IsZero();
    return d;
}

std::optional<TDecimal> TDecimal::Rounded(int decimals) const
{
    decimals = std::clamp(decimals, -MaxIntegerDigits - 1, MaxDecimals);
    if (m_exponent >= -decimals)
        return *this;
    return TDecimalMath::Make(m_negative, TWide::Of(m_significand), m_exponent, -decimals);
}

bool TDecimal::IsWhole() const { return m_exponent >= 0; }

std::optional<std::int64_t> TDecimal::ToInt64() const
{
    if (!IsWhole() || TDecimalMath::Digits(*this) + m_exponent > 18)
        return std::nullopt;
    const auto magnitude = std::int64_t(times(TWide::Of(m_significand), powerOfTen(m_exponent)).Narrow());
    return m_negative ? -magnitude : magnitude;
}

int TDecimal::Compare(const TDecimal &other) const
{
    if (m_negative != other.m_negative)
        return m_negative ? -1 : 1;
    const int sign = m_negative ? -1 : 1;
    if (IsZero() || other.IsZero())
        return IsZero() == other.IsZero() ? 0 : (IsZero() ? -sign : sign);
    const int top = TDecimalMath::Digits(*this) + m_exponent;
    const int otherTop = TDecimalMath::Digits(other) + other.m_exponent;
    if (top != otherTop)
        return top < otherTop ? -sign : sign;
    TWide a, b;
    TDecimalMath::Align(*this, other, a, b);
    return compare(a, b) * sign;
}

QString TDecimal::IntegerDigits() const
{
    if (m_exponent >= 0)
        return digitsOf(m_significand) + QString(m_exponent, QLatin1Char('0'));
    const TWide integer = dropDigits(TWide::Of(m_significand), -m_exponent);
    return digitsOf(integer.Narrow());
}

QString TDecimal::DecimalDigits(int decimals) const
{
    QString digits;
    if (m_exponent < 0) {
        const QString all = digitsOf(m_significand);
        digits = all.right(-m_exponent).rightJustified(-m_exponent, QLatin1Char('0'));
    }
    return digits.leftJustified(decimals, QLatin1Char('0'), true);
}

int TDecimal::DecimalCount() const { return std::max(0, -m_exponent); }

QString TDecimal::ToString(QChar decimalSeparator) const
{
    QString text = m_negative ? QStringLiteral("-") : QString();
    text += IntegerDigits();
    if (DecimalCount() > 0)
        text += decimalSeparator + DecimalDigits(DecimalCount());
    return text;
}
