/*
 * Keeps a table's records in flat arrays instead of one string per field. The UTF-8 text of the
 * fields lies end to end in m_text, m_fieldEnds holds where each field stops, and m_firstField
 * tells which field each record starts with. AddRecord appends to these together, and Field and
 * Value find their way back through the same field numbers. The functions at the end word the
 * messages about places and limits.
 */
#include "core/DataTable.h"

#include <QCoreApplication>

#include <algorithm>

void TDataTable::SetColumns(QStringList names)
{
    m_columns = std::move(names);
    m_columnIndex.clear();
    m_columnIndex.reserve(m_columns.size());
    // Runs backwards so that the first of equal names wins: for A, B, A the index 2 goes in first
    // and 0 then replaces it.
    for (int i = int(m_columns.size()) - 1; i >= 0; --i)
        m_columnIndex.insert(m_columns[i], i);
}

int TDataTable::ColumnIndex(const QString &name) const { return m_columnIndex.value(name, -1); }

// Works for the last record too, because m_firstField has one closing entry more than there are
// records. The record must be one already added.
int TDataTable::FieldCount(int record) const
{
    return int(m_firstField[std::size_t(record) + 1] - m_firstField[std::size_t(record)]);
}

QString TDataTable::Field(int record, int column) const
{
    // A row may be shorter than the header, and ColumnIndex gives -1 for an unknown name; both
    // read as empty.
    if (column < 0 || column >= FieldCount(record))
        return QString();
    const std::size_t field = m_firstField[std::size_t(record)] + std::size_t(column);
    // Offsets count bytes, not characters. After the records (ab, c) and (empty, de) the ends are
    // 2, 3, 3, 5 and the first fields 0, 2, 4, so column 1 of record 1 is field 3, bytes 3 to 5.
    const std::uint32_t start = field == 0 ? 0 : m_fieldEnds[field - 1];
    return QString::fromUtf8(QByteArrayView(m_text).sliced(start, m_fieldEnds[field] - start));
}

QStringList TDataTable::Fields(int record) const
{
    QStringList fields;
    for (int column = 0; column < FieldCount(record); ++column)
        fields << Field(record, column);
    return fields;
}

TFieldValue TDataTable::Value(int record, int column) const
{
    if (column < 0 || column >= FieldCount(record))
        return TFieldValue{};
    const auto field = std::uint32_t(m_firstField[std::size_t(record)] + std::size_t(column));
    // The binary search relies on m_valueFields ascending, which holds because records are only
    // appended.
    const auto it = std::lower_bound(m_valueFields.begin(), m_valueFields.end(), field);
    return it != m_valueFields.end() && *it == field ? m_values[std::size_t(it - m_valueFields.begin())]
                                                     : TFieldValue{};
}

void TDataTable::Reserve(qsizetype bytes) { m_text.reserve(bytes); }

void TDataTable::AddRecord(const QStringList &fields, int line)
{
    if (m_firstField.empty())
        m_firstField.push_back(0);
    for (const QString &field : fields) {
        m_text += field.toUtf8();
        m_fieldEnds.push_back(std::uint32_t(m_text.size()));
    }
    m_firstField.push_back(std::uint32_t(m_fieldEnds.size()));
    m_lines.push_back(line);
}

void TDataTable::AddRecord(const QStringList &fields, const std::vector<TFieldValue> &values, int line)
{
    // Taken before the fields are stored, while the count of ends is still the number of this
    // record's first field.
    const auto first = std::uint32_t(m_fieldEnds.size());
    for (std::size_t i = 0; i < values.size() && i < std::size_t(fields.size()); ++i)
        if (values[i].Kind != TValueKind::Text) {
            m_valueFields.push_back(first + std::uint32_t(i));
            m_values.push_back(values[i]);
        }
    AddRecord(fields, line);
}

QString TDataTable::RecordPlace(int record) const
{
    const QString line = QString::number(Line(record));
    return SheetName.isEmpty() && SheetNames.isEmpty()
        ? QCoreApplication::translate("DataTable", "redak %1 datoteke").arg(line)
        : QCoreApplication::translate("DataTable", "list %1, redak %2").arg(SheetName, line);
}

void TDataTable::AddFieldProblem(int record, int column, const QString &problem)
{
    m_problems.push_back({record, column, problem});
}

QString TooManyColumns(const QString &place)
{
    return QCoreApplication::translate("DataTable", "%1: redak ima više od %2 stupaca")
        .arg(place, QString::number(MaxDataColumns));
}

QString TooLongField(const QString &place)
{
    return QCoreApplication::translate("DataTable", "%1: polje je dulje od %2 KB")
        .arg(place, QString::number(MaxDataFieldBytes / 1024));
}

QString CsvPlace(int line, int column)
{
    return QCoreApplication::translate("DataTable", "redak %1, stupac %2")
        .arg(QString::number(line), QString::number(column));
}
