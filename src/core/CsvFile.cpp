#include "core/CsvFile.h"

#include "core/TextFile.h"

#include <array>
#include <utility>

namespace {

QChar findDelimiter(const QString &text)
{
    const std::array<QChar, 3> candidates{QLatin1Char('\t'), QLatin1Char(';'), QLatin1Char(',')};
    std::array<int, 3> counts{};
    bool quoted = false;
    bool fieldStart = true;  // a quote opens a quoted field only here
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"'))
                ++i;
            else if (c == QLatin1Char('"'))
                quoted = false;
            continue;
        }
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            break;
        quoted = fieldStart && c == QLatin1Char('"');
        fieldStart = false;
        for (std::size_t k = 0; k < candidates.size(); ++k) {
            if (c == candidates[k]) {
                ++counts[k];
                fieldStart = true;
            }
        }
    }
    std::size_t best = 2;
    for (std::size_t i = 0; i < candidates.size(); ++i)
        if (counts[i] > counts[best])
            best = i;
    return candidates[best];
}

bool allEmpty(const QStringList &fields)
{
    for (const QString &f : fields)
        if (!f.trimmed().isEmpty())
            return false;
    return true;
}

// Splits the text into rows of fields, each with the line it starts on.
class Reader {
public:
    Reader(const QString &text, QChar delimiter) : m_text(text), m_delimiter(delimiter) {}

    // The next row that holds something; rows whose fields are all empty,
    // as spreadsheets write them (";;;"), are skipped like blank lines and
    // counted in *skipped.
    bool Next(TCsvTable::Record &record, int *skipped = nullptr)
    {
        while (m_at < m_text.size()) {
            record = {};
            record.Line = m_line;
            readRow(record.Fields);
            if (!allEmpty(record.Fields))
                return true;
            if (skipped && record.Fields.size() > 1)
                ++*skipped;
        }
        return false;
    }

private:
    void readRow(QStringList &fields)
    {
        QString field;
        bool quoted = false;
        bool fieldStart = true;  // a quote opens a quoted field only here
        while (m_at < m_text.size()) {
            const QChar c = m_text.at(m_at++);
            const bool first = std::exchange(fieldStart, false);
            if (quoted) {
                if (c == QLatin1Char('"') && m_at < m_text.size() && m_text.at(m_at) == QLatin1Char('"')) {
                    field += c;
                    ++m_at;
                } else if (c == QLatin1Char('"')) {
                    quoted = false;
                } else {
                    m_line += c == QLatin1Char('\n');
                    field += c;
                }
            } else if (c == QLatin1Char('"') && first) {
                quoted = true;
            } else if (c == m_delimiter) {
                fields << field;
                field.clear();
                fieldStart = true;
            } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
                if (c == QLatin1Char('\r') && m_at < m_text.size() && m_text.at(m_at) == QLatin1Char('\n'))
                    ++m_at;
                ++m_line;
                break;
            } else {
                field += c;
            }
        }
        fields << field;
    }

    const QString &m_text;
    QChar m_delimiter;
    qsizetype m_at = 0;
    int m_line = 1;
};

}  // namespace

int TCsvTable::ColumnIndex(const QString &name) const { return int(Columns.indexOf(name)); }

TCsvTable ParseCsv(const QString &text)
{
    TCsvTable table;
    QString body = text;
    if (body.startsWith(QChar(0xFEFF)))
        body.remove(0, 1);
    table.Delimiter = findDelimiter(body);
    Reader reader(body, table.Delimiter);
    TCsvTable::Record row;
    if (!reader.Next(row))
        return table;
    for (const QString &column : row.Fields)
        table.Columns << column.trimmed();
    while (reader.Next(row, &table.EmptyRows))
        table.Records.push_back(row);
    return table;
}

std::optional<TCsvTable> ReadCsvFile(const QString &path, QString *error)
{
    const auto bytes = TextFile::ReadBytes(path, TextFile::MaxTextBytes, error);
    if (!bytes)
        return std::nullopt;
    return ParseCsv(TextFile::Decode(*bytes));
}
