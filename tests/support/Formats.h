#pragma once

#include "core/NumberFormat.h"

// The two regional formats the tests run under.
inline NumberFormat DecimalComma() { return NumberFormat{QLatin1Char(','), QLatin1Char('.')}; }
inline NumberFormat DecimalPoint() { return NumberFormat{QLatin1Char('.'), QLatin1Char(',')}; }

// Puts a number format in force for one scope.
class ScopedNumberFormat {
public:
    explicit ScopedNumberFormat(const NumberFormat &format) : m_previous(Numbers::Format())
    {
        Numbers::SetFormat(format);
    }
    ~ScopedNumberFormat() { Numbers::SetFormat(m_previous); }
    ScopedNumberFormat(const ScopedNumberFormat &) = delete;
    ScopedNumberFormat &operator=(const ScopedNumberFormat &) = delete;

private:
    NumberFormat m_previous;
};
