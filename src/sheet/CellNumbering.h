#pragma once

#include <QLatin1String>
#include <QStringList>

class TStickyText;

// The running number of numbered texts, from cell to cell of a sheet.

// What a numbered text holds where its cell's number goes.
inline constexpr QLatin1String RunningNumberMark("%x%");

// The text of a text object in the cell with the given index, with the
// running number put in: one line for each line break the user typed.
QStringList NumberedLines(const TStickyText &text, int cellIndex);

// Whether the cell's number lies past the text's "Završi sa", where the
// text keeps "%x%" as it is.
bool NumberPastTheEnd(const TStickyText &text, int cellIndex);
