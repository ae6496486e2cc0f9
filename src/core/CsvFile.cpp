#include "core/CsvFile.h"

#include "core/TextFile.h"

#include <array>
#include <functional>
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

// Splits the text into rows of fields, each with the line it starts on. The
// text comes in pieces that each end after a line break (or at the end), as
// the next piece gives them; an empty piece ends the text. A row or a field
// beyond the limits stops the reading, with the reason in Error().
class Reader {
public:
    Reader(std::function<QString()> next, QChar delimiter) : m_next(std::move(next)), m_delimiter(delimiter) {}

    // The next row that holds something; rows whose fields are all empty,
    // as spreadsheets write them (";;;"), are skipped like blank lines and
    // counted in *skipped.
    bool Next(QStringList &fields, int &line, int *skipped = nullptr)
    {
        while (m_error.isEmpty() && more()) {
            fields.clear();
            line = m_line;
            if (!readRow(fields))
                return false;
            if (!allEmpty(fields))
                return true;
            if (skipped && fields.size() > 1)
                ++*skipped;
        }
        return false;
    }

    // Why the reading stopped before the end; empty when it did not.
    const QString &Error() const { return m_error; }

private:
    // Whether text is left, taking the next piece when this one is done.
    bool more()
    {
        while (m_at >= m_piece.size()) {
            m_piece = m_next();
            m_at = 0;
            if (m_piece.isEmpty())
                return false;
        }
        return true;
    }
    // The character after the current one, within the piece: a piece ends
    // after its line breaks, so a doubled quote and a CR LF never straddle
    // two.
    bool nextIs(char c) const { return m_at < m_piece.size() && m_piece.at(m_at) == QLatin1Char(c); }
    bool endsUnquotedField(QChar c) const { return c == m_delimiter || c == u'\n' || c == u'\r'; }

    // False, with the reason kept, when the row or one of its fields passes
    // its limit: the rest of the row is not read.
    bool readRow(QStringList &fields)
    {
        QString field;
        qsizetype bytes = 0;     // the field's length in UTF-8
        int fieldLine = m_line;  // the line the field starts on
        bool quoted = false;
        bool fieldStart = true;  // a quote opens a quoted field only here
        const auto add = [&](QStringView text) {
            field += text;
            for (const QChar c : text)
                bytes += c.unicode() < 0x80 ? 1 : c.unicode() < 0x800 || c.isSurrogate() ? 2 : 3;
            if (bytes > MaxDataFieldBytes)
                m_error = TooLongField(CsvPlace(fieldLine, int(fields.size()) + 1));
            return m_error.isEmpty();
        };
        const auto endField = [&] {
            if (fields.size() >= MaxDataColumns)
                m_error = TooManyColumns(CsvPlace(fieldLine, int(fields.size()) + 1));
            fields << std::exchange(field, QString());
            bytes = 0;
            fieldLine = m_line;
            return m_error.isEmpty();
        };
        while (more()) {
            const QChar c = m_piece.at(m_at++);
            const bool first = std::exchange(fieldStart, false);
            if (quoted) {
                if (c == QLatin1Char('"') && nextIs('"')) {
                    ++m_at;
                    if (!add(QStringView(&c, 1)))
                        return false;
                } else if (c == QLatin1Char('"')) {
                    quoted = false;
                } else {
                    m_line += c == QLatin1Char('\n');
                    if (!add(QStringView(&c, 1)))
                        return false;
                }
            } else if (c == QLatin1Char('"') && first) {
                quoted = true;
            } else if (c == m_delimiter) {
                if (!endField())
                    return false;
                fieldStart = true;
            } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
                if (c == QLatin1Char('\r') && nextIs('\n'))
                    ++m_at;
                ++m_line;
                break;
            } else {
                // The unquoted characters up to the field's end, at once.
                const qsizetype start = m_at - 1;
                while (m_at < m_piece.size() && !endsUnquotedField(m_piece.at(m_at)))
                    ++m_at;
                if (!add(QStringView(m_piece).mid(start, m_at - start)))
                    return false;
            }
        }
        return endField();
    }

    std::function<QString()> m_next;
    QChar m_delimiter;
    QString m_piece;
    qsizetype m_at = 0;
    int m_line = 1;
    QString m_error;
};

// Reads the table from the pieces of its text, of about that many bytes;
// nullopt, with the reason in *error, when it passes the limits.
std::optional<TDataTable> parse(const std::function<QString()> &next, qsizetype bytes, QString *error)
{
    TDataTable table;
    table.Reserve(bytes);
    // The header's pieces, up to a line break outside quotes, tell the
    // delimiter; the reader then reads them again.
    QStringList header;
    int quotes = 0;
    do {
        header << next();
        quotes += int(header.last().count(QLatin1Char('"')));
    } while (!header.last().isEmpty() && quotes % 2 != 0);
    if (!header.isEmpty() && header.front().startsWith(QChar(0xFEFF)))
        header.front().remove(0, 1);
    table.Delimiter = findDelimiter(header.join(QString()));
    Reader reader(
        [&header, &next]() {
            if (header.isEmpty())
                return next();
            return header.takeFirst();
        },
        table.Delimiter);
    QStringList fields;
    int line = 0;
    if (reader.Next(fields, line)) {
        for (QString &column : fields)
            column = column.trimmed();
        table.SetColumns(std::move(fields));
        while (reader.Next(fields, line, &table.EmptyRows))
            table.AddRecord(fields, line);
    }
    if (!reader.Error().isEmpty()) {
        if (error)
            *error = reader.Error();
        return std::nullopt;
    }
    return table;
}

}  // namespace

std::optional<TDataTable> ParseCsv(const QString &text, QString *error)
{
    bool given = false;
    return parse([&]() { return std::exchange(given, true) ? QString() : text; }, text.size(), error);
}

std::optional<TDataTable> ReadCsvFile(const QString &path, QString *error)
{
    const auto bytes = TextFile::ReadBytes(path, TextFile::MaxTextBytes, error);
    return bytes ? ParseCsvBytes(*bytes, error) : std::nullopt;
}

std::optional<TDataTable> ParseCsvBytes(const QByteArray &bytes, QString *error)
{
    TextFile::TDecodedLines lines(bytes);
    return parse([&lines]() { return lines.Next(); }, bytes.size(), error);
}
