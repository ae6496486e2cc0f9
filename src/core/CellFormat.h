#pragma once

#include "core/NumberFormat.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

// A cell's number format as spreadsheets write it (Excel's format codes,
// which OpenDocument's number styles are turned into): the text a number
// shows as. Up to four sections split by ";" for positive numbers,
// negative ones, zero and text; digits "0", "#" and "?", the decimal point
// and thousands separators (a "," after the last digit divides by 1000),
// "%", "E+", texts in quotes and after "\", "_" (a space) and "*" (nothing),
// "@" for the cell's text, "[$€-41A]" for a currency and its locale, colours
// and conditions in brackets (passed by), "General", and dates and times:
// d, dd, ddd, dddd, m, mm, mmm, mmmm (minutes after h, before s), yy, yyyy,
// h, hh, s, ss, [h], AM/PM. Fractions ("# ?/?") show as the general format.
class TCellFormat {
public:
    TCellFormat() = default;
    // A locale stands for the separators and names of the sections that
    // name none themselves.
    explicit TCellFormat(const QString &code, const std::optional<QLocale> &locale = std::nullopt);

    // Whether the format shows a number as a date or a time.
    bool IsDate() const;
    // The text the number shows: the separators of the format's locale where
    // it names one ("[$-41A]" Croatian), otherwise the given ones; the names
    // of months and days in that locale, otherwise the program's.
    QString Format(double value, const NumberFormat &separators = Numbers::Format()) const;
    // A text cell through the format's text section ("@"), or as it is.
    QString FormatText(const QString &text) const;

    // Excel's built-in formats by number (0 General, 2 "0.00", 4 "#,##0.00",
    // 9 "0%", 14 the short date, which shows as "31.12.2026", ...); General
    // for a number Excel leaves to the locale.
    static QString BuiltIn(int id);

    struct TToken;
    struct TSection;

private:
    const TSection *sectionFor(double value, bool &negativeSection) const;
    // Shared by the copies: a workbook's styles share a few formats.
    std::shared_ptr<const std::vector<TSection>> m_sections;
};

// Days as spreadsheets count them, from 30 December 1899 (1 January 1904
// in workbooks that say so), with the time of day as the fraction; before
// March 1900 one day less, as Excel counts a 29 February 1900 that never
// was.
QDateTime SerialToDateTime(double serial, bool from1904 = false);
double DateTimeToSerial(const QDateTime &dateTime);
