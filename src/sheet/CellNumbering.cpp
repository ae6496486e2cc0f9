#include "sheet/CellNumbering.h"

#include "label/StickyObject.h"

#include <algorithm>
#include <cstdint>

namespace {

// A numbered text's number in the cell: "Počni od" and a step of "Povećaj
// za" (at least 1) for each cell before it.
std::int64_t cellNumber(const TStickyText &text, int cellIndex)
{
    const std::int64_t step = std::max<std::int64_t>(1, text.AutoNumberStep());
    return std::int64_t(text.AutoNumberStart()) + std::int64_t(cellIndex) * step;
}

}  // namespace

bool NumberPastTheEnd(const TStickyText &text, int cellIndex)
{
    return text.AutoNumber() && text.AutoNumberEnd() > 0 && cellNumber(text, cellIndex) > text.AutoNumberEnd();
}

QStringList NumberedLines(const TStickyText &text, int cellIndex)
{
    // Lines that the designer wrapped flow again: what is drawn wraps anew
    // to the box, for its own values and its own font size.
    QStringList lines = text.Element().Paragraphs().split(QLatin1Char('\n'));
    if (!text.AutoNumber() || NumberPastTheEnd(text, cellIndex))
        return lines;
    for (QString &line : lines)
        line.replace(RunningNumberMark, QString::number(cellNumber(text, cellIndex)));
    return lines;
}
