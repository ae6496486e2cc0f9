/*
 * Builds a data table from the cells of one sheet, handed over row by row. Cell, Problem and Merge
 * collect what belongs to a row, EndRow turns it into the header or a record, and Finish closes
 * the last row and gives up the table. The first row that holds something becomes the header and
 * fixes how many columns count. Values of cells merged downwards reach the rows below through
 * m_waiting, kept by top row, and then m_spanning, kept by column. The first failure stays in
 * m_error and makes Cell, Merge and EndRow refuse.
 */
#include "core/SheetTable.h"

#include <QCoreApplication>

#include <algorithm>

TSheetTable::TSheetTable(const QString &sheetName, const QStringList &sheetNames)
{
    m_table.SheetName = sheetName;
    m_table.SheetNames = sheetNames;
    // A record ends at its last filled cell, so it may hold fewer fields than the header has
    // columns.
    m_table.MissingFieldsAreEmpty = true;
}

// The letters have no zero, hence the n - 1: column 25 is "Z", and column 26 runs through n = 27
// and n = 1 to give "AA".
QString TSheetTable::ColumnLetters(int column)
{
    QString letters;
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters;
}

QString TSheetTable::NoSuchSheet(const QString &name, const QStringList &names)
{
    return QCoreApplication::translate("SheetTable", "radna knjiga nema lista „%1” (listovi: %2)")
        .arg(name, names.join(QStringLiteral(", ")));
}

QString TSheetTable::Truth(bool value)
{
    return value ? QCoreApplication::translate("SheetTable", "TOČNO")
                 : QCoreApplication::translate("SheetTable", "NETOČNO");
}

QString TSheetTable::FormulaWithoutValue(const QString &formula)
{
    return QCoreApplication::translate("SheetTable",
                                       "formula %1 nema spremljenu vrijednost (spremite radnu knjigu "
                                       "u programu koji je izračunava)")
        .arg(formula);
}

QString TSheetTable::ErrorValue(const QString &error)
{
    return QCoreApplication::translate("SheetTable", "ćelija pokazuje pogrešku %1").arg(error);
}

// Row and column count from 0, the row shown from 1. Cells of the header row and columns without a
// name are given by their letters.
QString TSheetTable::Place(int row, int column) const
{
    const QString name = row != m_headerRow ? m_table.Columns().value(column) : QString();
    return QCoreApplication::translate("SheetTable", "list %1, redak %2, stupac %3")
        .arg(m_table.SheetName, QString::number(row + 1), name.isEmpty() ? ColumnLetters(column) : name);
}

bool TSheetTable::fail(QString reason)
{
    if (m_error.isEmpty())
        m_error = std::move(reason);
    return false;
}

bool TSheetTable::Cell(int row, int column, const QString &shown, const TFieldValue &value)
{
    if (!m_error.isEmpty())
        return false;
    if (row >= MaxSheetRows)
        return fail(QCoreApplication::translate("SheetTable", "list %1, redak %2: list ima više od %3 redaka")
                        .arg(m_table.SheetName, QString::number(row + 1), QString::number(MaxSheetRows)));
    // Kept for Finish, which ends a last row that was left open.
    m_rowIndex = row;
    // Cells right of the named columns have no name that a field could use.
    if (m_headerRow >= 0 && column >= m_width)
        return true;
    if (column >= MaxDataColumns)
        return fail(TooManyColumns(Place(row, column)));
    // A text never has more UTF-16 units than UTF-8 bytes, so one far too long is refused without
    // being converted.
    if (shown.size() > MaxDataFieldBytes || shown.toUtf8().size() > MaxDataFieldBytes)
        return fail(TooLongField(Place(row, column)));
    m_row.push_back({column, shown, value, QString()});
    return true;
}

// Stores an empty cell to carry the problem, which makes the row count as holding something.
bool TSheetTable::Problem(int row, int column, const QString &problem)
{
    if (!Cell(row, column, QString()))
        return false;
    // Cell also returns true for a cell right of the header that it did not store; the last stored
    // cell then belongs to another column.
    if (!m_row.empty() && m_row.back().Column == column)
        m_row.back().Problem = problem;
    return true;
}

// Has to be called before EndRow for the area's top row, since the value is picked up there; an
// area announced later is dropped.
bool TSheetTable::Merge(int row, int column, int rows, int columns)
{
    if (!m_error.isEmpty())
        return false;
    (void)columns;  // the value belongs to the first column alone
    if (rows < 2)
        return true;
    if (++m_mergeCount > MaxMergedCells)
        return fail(QCoreApplication::translate("SheetTable", "list %1 ima više od %2 spojenih ćelija")
                        .arg(m_table.SheetName, QString::number(MaxMergedCells)));
    // Added in 64 bits, as row + rows could pass the int range. An area of 3 rows from row 4 ends
    // at row 6.
    const qint64 bottom = std::min<qint64>(qint64(row) + rows - 1, MaxSheetRows - 1);
    m_waiting.insert({row, TMerged{column, int(bottom), QString(), {}}});
    return true;
}

// Moves the areas that start at this row into m_spanning, with the text and value of their top
// cell. Entries for earlier rows are removed without effect, and an area whose top cell is empty
// has nothing to hand down.
void TSheetTable::takeMergedValues(int row, std::vector<TCell> &cells)
{
    while (!m_waiting.empty() && m_waiting.begin()->first <= row) {
        TMerged merged = m_waiting.begin()->second;
        const bool top = m_waiting.begin()->first == row;
        m_waiting.erase(m_waiting.begin());
        // In and above the header a merged cell names its column alone; one
        // that overlaps another, as no spreadsheet writes them, is passed by.
        if (!top || m_headerRow < 0 || row <= m_headerRow || merged.Column >= m_width
            || m_spanning.count(merged.Column))
            continue;
        const auto cell = cellAt(cells, merged.Column);
        if (cell == cells.end() || cell->Shown.isEmpty())
            continue;
        merged.Shown = cell->Shown;
        merged.Value = cell->Value;
        m_spanning.emplace(merged.Column, std::move(merged));
    }
}

// The cells must be sorted by column.
std::vector<TSheetTable::TCell>::iterator TSheetTable::cellAt(std::vector<TCell> &cells, int column)
{
    const auto it = std::lower_bound(cells.begin(), cells.end(), column,
                                     [](const TCell &c, int value) { return c.Column < value; });
    return it != cells.end() && it->Column == column ? it : cells.end();
}

void TSheetTable::fillFromMerged(int row, std::vector<TCell> &cells)
{
    // The merged areas go by column, as the cells do: those the row lacks
    // are added after it and merged into their places once.
    const auto given = qsizetype(cells.size());
    for (auto it = m_spanning.begin(); it != m_spanning.end();) {
        if (it->second.Bottom < row) {
            it = m_spanning.erase(it);
            continue;
        }
        const TMerged &merged = it->second;
        // Found anew for each area, because push_back may move the cells. The search stops at the
        // cells given, since those added behind them break the column order.
        const auto end = cells.begin() + given;
        const auto own = std::lower_bound(cells.begin(), end, merged.Column,
                                          [](const TCell &c, int value) { return c.Column < value; });
        // A cell with a text or problem of its own keeps it; only a missing or empty one takes the
        // merged value.
        if (own == end || own->Column != merged.Column)
            cells.push_back({merged.Column, merged.Shown, merged.Value, QString()});
        else if (own->Shown.isEmpty() && own->Problem.isEmpty())
            *own = {merged.Column, merged.Shown, merged.Value, QString()};
        ++it;
    }
    std::inplace_merge(cells.begin(), cells.begin() + given, cells.end(),
                       [](const TCell &a, const TCell &b) { return a.Column < b.Column; });
}

// Handles the rows between the last one ended and untilRow, which were not given. With last row 4,
// untilRow 10 and an area reaching down to 6, rows 5 and 6 become records of merged values, and 7
// to 9 are counted as empty in one step.
bool TSheetTable::passRows(int untilRow)
{
    for (int row = m_lastRow + 1; row < untilRow && m_error.isEmpty(); ++row) {
        // Merged areas whose top row holds nothing have no value to give.
        while (!m_waiting.empty() && m_waiting.begin()->first <= row)
            m_waiting.erase(m_waiting.begin());
        const auto lastSpanned =
            std::max_element(m_spanning.begin(), m_spanning.end(),
                             [](const auto &a, const auto &b) { return a.second.Bottom < b.second.Bottom; });
        if (m_spanning.empty() || lastSpanned->second.Bottom < row) {
            m_spanning.clear();
            if (m_headerRow >= 0)
                m_pending += untilRow - row;
            break;
        }
        std::vector<TCell> cells;
        fillFromMerged(row, cells);
        if (!addRecord(row, cells))
            return false;
    }
    m_lastRow = std::max(m_lastRow, untilRow - 1);
    return m_error.isEmpty();
}

bool TSheetTable::addRecord(int row, std::vector<TCell> &cells)
{
    const bool holds = std::any_of(cells.begin(), cells.end(),
                                   [](const TCell &c) { return !c.Shown.isEmpty() || !c.Problem.isEmpty(); });
    if (!holds) {
        // Held back until a record follows, so empty rows after the last record are not counted,
        // nor are those above the header.
        if (m_headerRow >= 0)
            ++m_pending;
        return true;
    }
    int width = 0;
    for (const TCell &c : cells)
        if (!c.Shown.isEmpty() || !c.Problem.isEmpty())
            width = std::max(width, c.Column + 1);
    if (m_headerRow < 0) {
        m_headerRow = row;
        m_width = width;
        QStringList names(width);
        for (const TCell &c : cells)
            if (c.Column < width)  // an empty cell after the last name names nothing
                names[c.Column] = c.Shown.trimmed();
        m_table.SetColumns(names);
        return true;
    }
    // The limit counts each record up to its last filled cell, blanks between included.
    m_cells += width;
    if (m_cells > MaxSheetCells)
        return fail(tooManyCells(row));
    m_table.EmptyRows += m_pending;
    m_pending = 0;
    QStringList fields(width);
    std::vector<TFieldValue> values(std::size_t(width), TFieldValue{});
    // The index this record gets from AddRecord below, so its problems can be noted first.
    const int record = m_table.RecordCount();
    for (const TCell &c : cells) {
        if (c.Column >= width)
            continue;
        fields[c.Column] = c.Shown;
        values[std::size_t(c.Column)] = c.Value;
        if (!c.Problem.isEmpty())
            m_table.AddFieldProblem(record, c.Column, Place(row, c.Column) + QStringLiteral(": ") + c.Problem);
    }
    m_table.AddRecord(fields, values, row + 1);
    return true;
}

QString TSheetTable::tooManyCells(int row) const
{
    return QCoreApplication::translate("SheetTable", "list %1, redak %2: list ima više od %3 ćelija")
        .arg(m_table.SheetName, QString::number(row + 1), QString::number(MaxSheetCells));
}

// Tells before a row is given many times whether the cell limit allows it; nothing is reserved.
// Cells right of the header cost nothing. With 10 cells left and rows 4 wide, two rows fit and the
// message names the third.
bool TSheetTable::CanRepeat(int row, qint64 times, int lastColumn)
{
    const qint64 width = std::min(lastColumn + 1, m_width);
    if (m_headerRow < 0 || width <= 0 || m_cells + times * width <= MaxSheetCells)
        return true;
    return fail(tooManyCells(int(std::min<qint64>(row + (MaxSheetCells - m_cells) / width, MaxSheetRows))));
}

// Rows must come in ascending order, but gaps are allowed and passRows deals with them first. The
// cells within a row may come in any order. Until there is a header, a hidden row is treated like
// a visible one and can become it.
bool TSheetTable::EndRow(int row, bool hidden)
{
    if (!m_error.isEmpty())
        return false;
    if (row <= m_lastRow)
        return fail(QCoreApplication::translate("SheetTable", "list %1, redak %2: retci nisu po redu")
                        .arg(m_table.SheetName, QString::number(row + 1)));
    if (row >= MaxSheetRows)
        return fail(QCoreApplication::translate("SheetTable", "list %1, redak %2: list ima više od %3 redaka")
                        .arg(m_table.SheetName, QString::number(row + 1), QString::number(MaxSheetRows)));
    if (!passRows(row))
        return false;
    std::vector<TCell> cells = std::move(m_row);
    // A moved-from vector has no promised content; clearing it gives the next row an empty start.
    m_row.clear();
    m_lastRow = row;
    std::stable_sort(cells.begin(), cells.end(), [](const TCell &a, const TCell &b) { return a.Column < b.Column; });
    // A hidden row is left out: what merged areas above would give it is
    // not filled in, and it counts as hidden for what it holds itself.
    if (hidden && m_headerRow >= 0) {
        takeMergedValues(row, cells);
        m_table.HiddenRows += std::any_of(cells.begin(), cells.end(),
                                          [](const TCell &c) { return !c.Shown.isEmpty() || !c.Problem.isEmpty(); });
        return true;
    }
    // Filling comes first because it also drops the areas that ended above, so a new one can begin
    // in the same column at this row.
    fillFromMerged(row, cells);
    takeMergedValues(row, cells);
    return addRecord(row, cells);
}

std::optional<TDataTable> TSheetTable::Finish(QString *error)
{
    // Cells given without a closing EndRow still count, as a visible row.
    if (m_error.isEmpty() && !m_row.empty())
        EndRow(m_rowIndex, false);
    if (m_error.isEmpty()) {
        // Merged areas reaching below the last row given still span rows.
        int until = m_lastRow;
        for (const auto &[column, merged] : m_spanning)
            until = std::max(until, merged.Bottom);
        passRows(until + 1);
    }
    if (!m_error.isEmpty()) {
        if (error)
            *error = m_error;
        return std::nullopt;
    }
    // The table is moved out, so the object has nothing left for a second Finish.
    return std::move(m_table);
}
