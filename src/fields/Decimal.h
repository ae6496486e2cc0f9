#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// A decimal number for prices: a significand of up to 38 decimal digits
// (held in 128 bits) and a power of ten, so that 1,99 is exactly 1,99 and
// 0,1 + 0,2 is 0,3. Every value lies below 10^28 in magnitude and has no
// digit below 10^-45.
//
// Sums, differences and products are exact while they fit in 38
// significant digits; beyond that, and for quotients, the result is
// rounded half away from zero to 38 significant digits (and to 45
// decimals). An operation whose result would reach 10^28 gives nullopt:
// an overflow, which the caller names.
class TDecimal {
public:
    static constexpr int Digits = 38;       // significant digits at most
    static constexpr int MaxDecimals = 45;  // no digit below 10^-45
    static constexpr int MaxIntegerDigits = 28;

    TDecimal() = default;
    static TDecimal FromInt(std::int64_t value);
    // A number written with an optional sign, digits and an optional "."
    // with decimals, and an optional exponent ("1.5e-7") as a double's
    // shortest text has one; nullopt when it is not one or overflows.
    static std::optional<TDecimal> FromText(QStringView text);
    // The shortest decimal that reads back as the double: the 1.99 that a
    // spreadsheet holds is 1.99, not 1.9899999999999999911182158029987.
    static std::optional<TDecimal> FromDouble(double value);

    std::optional<TDecimal> Plus(const TDecimal &other) const;
    std::optional<TDecimal> Minus(const TDecimal &other) const;
    std::optional<TDecimal> Times(const TDecimal &other) const;
    // nullopt for an overflow; the caller checks for a zero divisor first.
    std::optional<TDecimal> DividedBy(const TDecimal &other) const;
    TDecimal Negated() const;
    // Rounded half away from zero to that many decimals (a negative count
    // rounds to tens, hundreds...); nullopt when rounding up overflows.
    std::optional<TDecimal> Rounded(int decimals) const;

    bool IsZero() const { return m_significand == 0; }
    bool IsNegative() const { return m_negative; }
    // Whether the value has no decimals.
    bool IsWhole() const;
    // The value as an integer, when it is whole and fits.
    std::optional<std::int64_t> ToInt64() const;
    // -1, 0 or 1 as this is below, equal to or above the other.
    int Compare(const TDecimal &other) const;
    bool operator==(const TDecimal &other) const { return Compare(other) == 0; }

    // The digits of the magnitude before and after the decimal point, with
    // at least one integer digit ("0") and exactly that many decimals
    // (zeros added; the value is not rounded here, so decimals must be at
    // least the value's own to show it whole).
    QString IntegerDigits() const;
    QString DecimalDigits(int decimals) const;
    // How many decimals the value has ("1.25" two, "1200" none).
    int DecimalCount() const;
    // The shortest text: "-1.25", "1200", "0.001"; with another decimal
    // separator when given.
    QString ToString(QChar decimalSeparator = QLatin1Char('.')) const;

private:
    bool m_negative = false;
    unsigned __int128 m_significand = 0;  // below 10^38, without trailing zeros
    int m_exponent = 0;                   // 0 for zero
    friend struct TDecimalMath;
};
