#pragma once

// The catalogue's files as the original Windows program reads and writes
// them, to hold this program's files against: every byte is Windows-1250;
// lines end with CR LF (a lone LF ends one too, as the system's profile
// routines take it); sections and keys are found without regard to case,
// the first of a name winning; a value is read trimmed, one pair of quotes
// around it dropped (GetPrivateProfileString); a key is written where it
// stands, every other byte of the file staying as it was
// (WritePrivateProfileString).

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

namespace Original {

inline QString Decode(const QByteArray &bytes) { return QStringDecoder("windows-1250")(bytes); }
inline QByteArray Encode(const QString &text) { return QStringEncoder("windows-1250")(text); }

// The lines of the bytes, each with its line end.
inline std::vector<QByteArray> Lines(const QByteArray &bytes)
{
    std::vector<QByteArray> lines;
    for (qsizetype start = 0; start < bytes.size();) {
        const qsizetype lf = bytes.indexOf('\n', start);
        const qsizetype end = lf < 0 ? bytes.size() : lf + 1;
        lines.push_back(bytes.mid(start, end - start));
        start = end;
    }
    return lines;
}

// Whether every line of the bytes ends with CR LF, and no CR stands alone.
inline bool AllLinesEndCrLf(const QByteArray &bytes)
{
    for (const QByteArray &line : Lines(bytes))
        if (!line.endsWith("\r\n") || line.count('\r') != 1)
            return false;
    return true;
}

// A line without its line end.
inline QByteArray Content(QByteArray line)
{
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return line;
}

// The name of a section header line, or nullopt.
inline std::optional<QString> SectionName(const QString &line)
{
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const qsizetype close = t.indexOf(QLatin1Char(']'));
    return (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
}

// The key of a key=value line, or nullopt.
inline std::optional<QString> KeyOf(const QString &line)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq <= 0 || line.left(eq).trimmed().isEmpty())
        return std::nullopt;
    return line.left(eq).trimmed();
}

class Ini {
public:
    explicit Ini(const QByteArray &bytes)
    {
        QString section;
        bool inSection = false;
        for (const QByteArray &raw : Lines(bytes)) {
            const QString line = Decode(Content(raw));
            if (const auto name = SectionName(line)) {
                section = name->toCaseFolded();
                inSection = true;
                if (!m_keys.contains(section)) {
                    m_sections << *name;
                    m_keys.insert(section, {});
                    m_seen.insert(section, true);
                } else {
                    m_seen[section] = false;  // the first section of a name counts
                }
                continue;
            }
            const auto key = KeyOf(line);
            if (!inSection || !key || !m_seen.value(section))
                continue;
            const QString folded = key->toCaseFolded();
            if (m_values.contains({section, folded}))
                continue;
            m_keys[section] << *key;
            m_values.insert({section, folded}, unquoted(line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed()));
        }
    }
    std::optional<QString> Value(const QString &section, const QString &key) const
    {
        const auto it = m_values.constFind({section.toCaseFolded(), key.toCaseFolded()});
        return it == m_values.constEnd() ? std::nullopt : std::optional(*it);
    }
    QStringList Keys(const QString &section) const { return m_keys.value(section.toCaseFolded()); }
    const QStringList &Sections() const { return m_sections; }

private:
    static QString unquoted(const QString &value)
    {
        if (value.size() >= 2 && (value.front() == QLatin1Char('\'') || value.front() == QLatin1Char('"'))
            && value.back() == value.front())
            return value.mid(1, value.size() - 2);
        return value;
    }

    QStringList m_sections;
    QHash<QString, QStringList> m_keys;
    QHash<QString, bool> m_seen;
    QHash<std::pair<QString, QString>, QString> m_values;
};

// A catalogue line's fields as the original reads them: the text before
// each ";".
inline QStringList Fields(const QString &line)
{
    QStringList fields = line.split(QLatin1Char(';'));
    fields.removeLast();
    return fields;
}

// The first field of each line of a section, by key: the names of the
// designs or sheets.
inline std::map<QString, QString> Names(const Ini &ini, const QString &section)
{
    std::map<QString, QString> names;
    for (const QString &key : ini.Keys(section))
        names[key] = Fields(ini.Value(section, key).value_or(QString())).value(0);
    return names;
}

// The texts of a definition file by object: sections numbered from 1, each
// text's lines Text_0, Text_1, ... up to the first missing one.
inline std::map<int, QStringList> Texts(const QByteArray &definition)
{
    const Ini ini(definition);
    std::map<int, QStringList> texts;
    for (const QString &section : ini.Sections()) {
        bool number = false;
        const int tag = section.toInt(&number);
        if (!number || tag < 1 || ini.Value(section, QStringLiteral("Type")) != QStringLiteral("0"))
            continue;
        QStringList &lines = texts[tag];
        for (int i = 0;; ++i) {
            const auto line = ini.Value(section, QStringLiteral("Text_%1").arg(i));
            if (!line)
                break;
            lines << *line;
        }
    }
    return texts;
}

// The bytes after the original program wrote the key: its line replaced
// where it stands, or added after the section's last line, or the section
// added at the end, in Windows-1250 with CR LF.
inline QByteArray Write(const QByteArray &bytes, const QString &section, const QString &key, const QString &value)
{
    const QByteArray line = Encode(key + QLatin1Char('=') + value) + "\r\n";
    std::vector<QByteArray> lines = Lines(bytes);
    std::optional<size_t> sectionEnd;
    bool inSection = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const QString text = Decode(Content(lines[i]));
        if (const auto name = SectionName(text)) {
            if (inSection)
                break;
            inSection = name->compare(section, Qt::CaseInsensitive) == 0;
            if (inSection)
                sectionEnd = i + 1;
            continue;
        }
        if (!inSection)
            continue;
        if (const auto k = KeyOf(text); k && k->compare(key, Qt::CaseInsensitive) == 0) {
            lines[i] = line;
            QByteArray out;
            for (const QByteArray &l : lines)
                out += l;
            return out;
        }
        if (!text.trimmed().isEmpty())
            sectionEnd = i + 1;
    }
    if (!sectionEnd) {
        lines.push_back(Encode(QLatin1Char('[') + section + QLatin1Char(']')) + "\r\n");
        sectionEnd = lines.size();
    }
    lines.insert(lines.begin() + qsizetype(*sectionEnd), line);
    QByteArray out;
    for (const QByteArray &l : lines)
        out += l;
    return out;
}

}  // namespace Original
