#include "sheet/DataMerge.h"

#include "core/ControlCharacters.h"
#include "label/StickyObject.h"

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

QStringList ObjectFields(const TStickyObject &object)
{
    if (object.ObjectType() == sotText)
        return FieldNames(static_cast<const TStickyText &>(object).Element().Lines.join(QLatin1Char('\n')));
    if (object.ObjectType() == sotBarCode)
        return FieldNames(static_cast<const TStickyBarCode &>(object).Code());
    return {};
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

QStringList MergeProblems(const TCsvTable &table, const QString &path, const QStringList &columns)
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
    for (int k = 0; k < table.RecordCount(); ++k)
        if (table.FieldCount(k) < names.size())
            problems.Add([&] {
                return QCoreApplication::translate("DataMerge",
                                                   "Zapis %1 (redak %2 datoteke %3) ima %4 polja, a zaglavlje %5.")
                    .arg(QString::number(k + 1), QString::number(table.Line(k)), path,
                         QString::number(table.FieldCount(k)), QString::number(names.size()));
            });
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

bool TDataMerge::Read(const QString &path)
{
    m_error.clear();
    m_path = path;
    m_table.reset();
    if (path.isEmpty())
        return true;
    QString reason;
    m_table = ReadCsvFile(path, &reason);
    if (!m_table)
        m_error = QCoreApplication::translate("QuireSheet", "Datoteka podataka %1 ne može se pročitati: %2")
                      .arg(path, reason);
    return m_table.has_value();
}

void TDataMerge::Set(const TCsvTable &table, const QString &name)
{
    m_error.clear();
    m_path = name;
    m_table = table;
}

int TDataMerge::PageCount(int filledCells) const
{
    return m_table ? MergePageCount(RecordCount(), filledCells, m_firstCell) : 1;
}

bool TDataMerge::Printed(int page, int filled, int filledCells, int &record) const
{
    const int k = RecordOfSlot(page, filled, filledCells, m_firstCell);
    if (k < 0)
        return false;  // before the first cell: already used
    if (!m_table)
        return page == 0;
    if (k >= RecordCount())
        return false;
    record = k;
    return true;
}

std::vector<std::pair<int, int>> TDataMerge::PrintedCells(const std::vector<int> &filled) const
{
    std::vector<std::pair<int, int>> printed;
    if (filled.empty())
        return printed;
    const int count = int(filled.size());
    if (!m_table) {
        for (int f = std::max(0, m_firstCell - 1); f < count; ++f)
            printed.emplace_back(filled[std::size_t(f)], -1);
        return printed;
    }
    for (int k = 0; k < RecordCount(); ++k)
        printed.emplace_back(filled[std::size_t(SlotOfRecord(k, count, m_firstCell).Filled)], k);
    return printed;
}

QString TDataMerge::Filled(const QString &text, int record) const
{
    return record >= 0 ? FillFields(text, *m_table, record) : text;
}

QStringList TDataMerge::Problems(const QStringList &columns, const QStringList &withoutData) const
{
    if (!m_error.isEmpty())
        return {m_error};
    if (!m_table)
        return withoutData;
    return MergeProblems(*m_table, m_path, columns);
}
