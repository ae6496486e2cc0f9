/*
 * Settles, as a TFieldData is built, how numbers that read two ways are taken in the columns that
 * fields name, and keeps the names that stand for the context's own values.
 */
#include "fields/FieldContext.h"

#include "core/DataTable.h"

const QStringList &BuiltInNames()
{
    static const QStringList names{QStringLiteral("danas"), QStringLiteral("broj"), QStringLiteral("zapis")};
    return names;
}

bool IsBuiltInName(const QString &name) { return BuiltInNames().contains(name); }

TFieldData::TFieldData(const TDataTable &table, const QStringList &columns)
    : m_table(&table), m_marks(std::size_t(table.Columns().size()), TDecimalMark::Unknown)
{
    QStringList named = columns + BuiltInNames();
    named.removeDuplicates();
    for (const QString &name : named) {
        const int column = table.ColumnIndex(name);
        if (column >= 0)
            m_marks[std::size_t(column)] = DecideDecimalMark(table, column);
    }
}

TDecimalMark TFieldData::MarkOf(int column) const
{
    // A negative or too large index gives Unknown instead of reading outside the vector.
    return column >= 0 && std::size_t(column) < m_marks.size() ? m_marks[std::size_t(column)] : TDecimalMark::Unknown;
}
