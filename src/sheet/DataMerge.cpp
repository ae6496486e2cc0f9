#include "sheet/DataMerge.h"

#include "core/ControlCharacters.h"

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace {

const QRegularExpression &fieldPattern()
{
    static const QRegularExpression pattern(QStringLiteral("\\$\\{([^}]*)\\}"));
    return pattern;
}

}  // namespace

QStringList FieldNames(const QString &text)
{
    QStringList names;
    if (!text.contains(QLatin1String("${")))
        return names;
    QSet<QString> seen;
    for (auto it = fieldPattern().globalMatch(text); it.hasNext();) {
        const QString name = it.next().captured(1).trimmed();
        if (!seen.contains(name)) {
            seen.insert(name);
            names << name;
        }
    }
    return names;
}

QString FillFields(const QString &text, const TDataTable &table, int record)
{
    if (!text.contains(QLatin1String("${")))
        return text;
    QString out;
    qsizetype at = 0;
    for (auto it = fieldPattern().globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += text.mid(at, m.capturedStart() - at);
        out += table.Field(record, table.ColumnIndex(m.captured(1).trimmed()));
        at = m.capturedEnd();
    }
    return out + text.mid(at);
}

namespace {

// Lines of problems as they are found: the first ones that are shown are
// put together, the rest only counted, so that a file of many columns or
// records is not written out in words that no one sees.
class TCappedLines {
public:
    explicit TCappedLines(int shown) : m_shown(shown) {}
    template <class Compose>
    void Add(Compose &&compose)
    {
        if (m_lines.size() < m_shown + 1)
            m_lines << compose();
        else
            ++m_more;
    }
    // As CapProblemLines gives them.
    QStringList Lines() const
    {
        if (m_lines.size() <= m_shown)
            return m_lines;
        return m_lines.first(m_shown)
            << QCoreApplication::translate("DataMerge", "… i još %1.").arg(m_lines.size() - m_shown + m_more);
    }

private:
    int m_shown;
    QStringList m_lines;  // at most one more than shown, to tell whether more follow
    int m_more = 0;
};

}  // namespace

QStringList CapProblemLines(const QStringList &lines, int shown)
{
    TCappedLines capped(shown);
    for (const QString &line : lines)
        capped.Add([&line] { return line; });
    return capped.Lines();
}

QStringList MergeProblems(const TDataTable &table, const QString &path, const QStringList &columns,
                          const std::vector<int> *records)
{
    const QStringList &names = table.Columns();
    if (names.isEmpty() || table.RecordCount() == 0)
        return {QCoreApplication::translate("DataMerge", "Datoteka podataka %1 nema nijednog zapisa.").arg(path)};
    TCappedLines problems(5);
    // A name given to two columns leaves open which one a field means.
    QHash<QString, int> count;
    for (const QString &column : names)
        if (!column.isEmpty())
            ++count[column];
    for (const QString &column : names) {
        if (count.value(column) < 2)
            continue;
        count.remove(column);  // named once
        problems.Add([&] {
            return QCoreApplication::translate("DataMerge", "Stupac „%1” dolazi više puta u datoteci podataka %2.")
                .arg(EscapeControlCharacters(column), path);
        });
    }
    for (const QString &column : columns)
        if (table.ColumnIndex(column) < 0)
            problems.Add([&] {
                return QCoreApplication::translate("DataMerge", "Stupca „%1” nema u datoteci podataka %2 (stupci: %3).")
                    .arg(EscapeControlCharacters(column), path,
                         EscapeControlCharacters(names.join(QStringLiteral(", "))));
            });
    const auto given = [&](int k) { return !records || std::binary_search(records->begin(), records->end(), k); };
    for (int k = 0; k < table.RecordCount() && !table.MissingFieldsAreEmpty; ++k)
        if (table.FieldCount(k) < names.size() && given(k))
            problems.Add([&] {
                return QCoreApplication::translate("DataMerge",
                                                   "Zapis %1 (redak %2 datoteke %3) ima %4 polja, a zaglavlje %5.")
                    .arg(QString::number(k + 1), QString::number(table.Line(k)), path,
                         QString::number(table.FieldCount(k)), QString::number(names.size()));
            });
    // A field whose value cannot be told matters where a field shows it.
    QSet<int> shown;
    for (const QString &column : columns)
        shown.insert(table.ColumnIndex(column));
    for (const auto &p : table.FieldProblems())
        if (shown.contains(p.Column) && given(p.Record))
            problems.Add([&] { return EscapeControlCharacters(p.Problem); });
    return problems.Lines();
}

TMergeSlot SlotOfRecord(int record, int filledCells, int firstCell)
{
    const int slot = record + std::max(0, firstCell - 1);
    return filledCells > 0 ? TMergeSlot{slot / filledCells, slot % filledCells} : TMergeSlot{0, 0};
}

int RecordOfSlot(int page, int filled, int filledCells, int firstCell)
{
    return page * filledCells + filled - std::max(0, firstCell - 1);
}

int MergePageCount(int records, int filledCells, int firstCell)
{
    if (filledCells <= 0)
        return 1;
    const int used = records + std::max(0, firstCell - 1);
    return std::max(1, (used + filledCells - 1) / filledCells);
}
