#include "core/CsvFile.h"

#include "core/TextFile.h"

#include <array>

namespace {

QChar findDelimiter(const QString &text)
{
    const std::array<QChar, 3> candidates{QLatin1Char('\t'), QLatin1Char(';'), QLatin1Char(',')};
    std::array<int, 3> counts{};
    bool quoted = false;
    for (QChar c : text) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (!quoted && (c == QLatin1Char('\n') || c == QLatin1Char('\r')))
            break;
        else if (!quoted)
            for (std::size_t i = 0; i < candidates.size(); ++i)
                counts[i] += c == candidates[i];
    }
    std::size_t best = 2;
    for (std::size_t i = 0; i < candidates.size(); ++i)
        if (counts[i] > counts[best])
            best = i;
    return candidates[best];
}

// Splits the text into rows of fields, each with the line it starts on.
class Reader {
public:
    Reader(const QString &text, QChar delimiter) : m_text(text), m_delimiter(delimiter) {}

    bool Next(TCsvTable::Record &record)
    {
        while (m_at < m_text.size()) {
            record = {};
            record.Line = m_line;
            readRow(record.Fields);
            if (!(record.Fields.size() == 1 && record.Fields.front().isEmpty()))
                return true;  // empty rows are skipped
        }
        return false;
    }

private:
    void readRow(QStringList &fields)
    {
        QString field;
        bool quoted = false;
        while (m_at < m_text.size()) {
            const QChar c = m_text.at(m_at++);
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
            } else if (c == QLatin1Char('"')) {
                quoted = true;
            } else if (c == m_delimiter) {
                fields << field;
                field.clear();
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
    while (reader.Next(row))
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
