#pragma once

#include "fields/Decimal.h"

#include <QChar>
#include <QDate>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

// The format after a field's ";": how its value is written.
//
// A backslash writes the character after it as it stands ("\}", "\;",
// "\\", "\0", "\d"); a ";" without one is refused, kept for formats of more
// than one part.
//
// A number pattern is a format with a "0" or "#": its number is the first
// run of "0", "#", "." and "," that begins and ends with "0" or "#";
// everything before and after it prints as it stands ("€ ", " €/kg",
// " %": a percent sign is text, the value is not multiplied). In the run
// "0" is a digit, "#" a digit only where the number has one. The last
// separator of the run is the decimal one when only "0"s and then "#"s
// follow it and no separator before it is the same character; every other
// separator groups the integer digits by three, and they must all be one
// character. So "0,00", "#.##0,00", "#,##0.00" and "0.###" have decimals,
// "#.##0" and "#,##0" group thousands and have none. The number is rounded
// half away from zero to the decimals the pattern has ("0" and "#"), then
// the decimals past its "0"s that end in zeros are left out, and the
// decimal separator with them when none is left; an integer part of only
// "#" and value below 1 prints no integer digit (Excel's way: "#,##" of
// 0,5 is ",5"). A minus sign stands right before the digits, never before
// a number that rounds to 0.
//
// A date pattern is a format without "0" and "#" that has d, M or y: d and
// dd the day, M and MM the month, MMMM its Croatian name as a date writes
// it ("31. prosinca 2026."), yy and yyyy the year; other runs of these
// letters are refused, every other character prints as it stands.
class TFieldFormat {
public:
    // Why a format cannot be read.
    enum TFault { NoPlaceholder, Semicolon, MixedGrouping, UnknownDatePart };
    struct TReadFault {
        TFault Fault;
        QString Detail;  // the date part for UnknownDatePart
    };
    // The format as written in the field, backslashes and all.
    static std::optional<TFieldFormat> Read(QStringView written, TReadFault *fault);

    bool IsDate() const { return m_date; }
    // The number in the pattern; nullopt when rounding it reaches 10^28.
    std::optional<QString> Number(const TDecimal &value) const;
    QString Date(const QDate &date) const;

private:
    struct TPart {
        QString Literal;
        char Letter = 0;  // 'd', 'M' or 'y' for a date part
        int Count = 0;
    };
    bool m_date = false;
    // A number pattern.
    QString m_prefix, m_suffix;
    int m_minIntegerDigits = 0;
    QChar m_grouping;  // none: no grouping
    QChar m_decimalSeparator;
    int m_minDecimals = 0, m_maxDecimals = 0;
    // A date pattern.
    std::vector<TPart> m_parts;
};
