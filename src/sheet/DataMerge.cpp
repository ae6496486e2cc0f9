/*
 * Finds "${Column}" fields in texts, fills them from table records, reports why a table does not
 * suit them, and works out which record lands in which cell of which page. FieldNames and
 * FillFields share one pattern and trim names alike, so a name collected by the first is looked up
 * in the same form by the second. SlotOfRecord and RecordOfSlot are inverses of each other, and
 * MergePageCount uses the same shift for the first cell; a change to one must be made in all
 * three.
 */
#include "sheet/DataMerge.h"

#include "core/ControlCharacters.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>

namespace {

const QRegularExpression &fieldPattern()
{
    // Compiled once and then reused. A name ends at the first closing brace and may be empty, so
    // "${}" is a field too.
    static const QRegularExpression pattern(QStringLiteral("\\$\\{([^}]*)\\}"));
    return pattern;
}

}  // namespace

QStringList FieldNames(const QString &text)
{
    QStringList names;
    if (!text.contains(QLatin1String("${")))
        return names;
    for (auto it = fieldPattern().globalMatch(text); it.hasNext();) {
        const QString name = it.next().captured(1).trimmed();
        if (!names.contains(name))
            names << name;
    }
    return names;
}

QString FillFields(const QString &text, const TCsvTable &table, int record)
{
    if (!text.contains(QLatin1String("${")))
        return text;
    QString out;
    qsizetype at = 0;
    for (auto it = fieldPattern().globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += text.mid(at, m.capturedStart() - at);
        // Values go straight to the output, which is not searched again, so a value that itself
        // holds "${X}" appears as it is.
        out += table.Field(record, table.ColumnIndex(m.captured(1).trimmed()));
        at = m.capturedEnd();
    }
    return out + text.mid(at);
}

QStringList CapProblemLines(const QStringList &lines, int shown)
{
    if (lines.size() <= shown)
        return lines;
    // With 8 lines and shown at 5, the result has six lines: the first five and one that counts
    // the other 3.
    return lines.first(shown) << QCoreApplication::translate("DataMerge", "… i još %1.").arg(lines.size() - shown);
}

QStringList MergeProblems(const TCsvTable &table, const QString &path, const QStringList &columns)
{
    if (table.Columns.isEmpty() || table.RecordCount() == 0)
        return {QCoreApplication::translate("DataMerge", "Datoteka podataka %1 nema nijednog zapisa.").arg(path)};
    QStringList problems;
    // A name given to two columns leaves open which one a field means.
    QStringList twice;
    // Columns with an empty name are not reported here, however many there are.
    for (const QString &column : table.Columns)
        if (!column.isEmpty() && table.Columns.count(column) > 1 && !twice.contains(column))
            twice << column;
    for (const QString &column : twice)
        problems << QCoreApplication::translate("DataMerge", "Stupac „%1” dolazi više puta u datoteci podataka %2.")
                        .arg(EscapeControlCharacters(column), path);
    for (const QString &column : columns)
        if (table.ColumnIndex(column) < 0)
            problems << QCoreApplication::translate("DataMerge",
                                                    "Stupca „%1” nema u datoteci podataka %2 (stupci: %3).")
                            .arg(EscapeControlCharacters(column), path,
                                 EscapeControlCharacters(table.Columns.join(QStringLiteral(", "))));
    for (int k = 0; k < table.RecordCount(); ++k) {
        // Only records shorter than the header are a problem; extra fields pass.
        if (table.FieldCount(k) < table.Columns.size())
            problems << QCoreApplication::translate("DataMerge",
                                                    "Zapis %1 (redak %2 datoteke %3) ima %4 polja, a zaglavlje %5.")
                            .arg(QString::number(k + 1), QString::number(table.Line(k)), path,
                                 QString::number(table.FieldCount(k)), QString::number(table.Columns.size()));
    }
    return CapProblemLines(problems);
}

TMergeSlot SlotOfRecord(int record, int filledCells, int firstCell)
{
    // With 4 filled cells and firstCell 3, record 5 has slot 5 + 2 = 7, which is page 1, place 3.
    const int slot = record + std::max(0, firstCell - 1);
    return filledCells > 0 ? TMergeSlot{slot / filledCells, slot % filledCells} : TMergeSlot{0, 0};
}

int RecordOfSlot(int page, int filled, int filledCells, int firstCell)
{
    // The way back for the same numbers: 1 * 4 + 3 - 2 = 5. A place before the first cell gives a
    // negative number, and the caller has to compare the result with the record count itself.
    return page * filledCells + filled - std::max(0, firstCell - 1);
}

int MergePageCount(int records, int filledCells, int firstCell)
{
    if (filledCells <= 0)
        return 1;
    const int used = records + std::max(0, firstCell - 1);
    // Rounds up: 5 records after 2 skipped cells use 7 places, and (7 + 3) / 4 = 2 pages.
    return std::max(1, (used + filledCells - 1) / filledCells);
}
