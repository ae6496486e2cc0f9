#include "core/IniFile.h"

#include "core/TextFile.h"

namespace {

QString fold(const QString &name) { return name.toCaseFolded(); }

bool parseHeader(const QString &line, QString *name)
{
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('[')))
        return false;
    const qsizetype close = t.indexOf(QLatin1Char(']'));
    *name = (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
    return true;
}

}  // namespace

IniDocument IniDocument::Parse(const QString &text)
{
    IniDocument doc;
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    Section *current = nullptr;
    for (QString &line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        QString name;
        if (parseHeader(line, &name)) {
            doc.m_sections.push_back(Section{line, name, {}});
            current = &doc.m_sections.back();
            continue;
        }
        if (!current) {
            doc.m_preamble << line;
            continue;
        }
        Line l{line, QString(), QString()};
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq >= 0) {
            l.Key = line.left(eq).trimmed();
            l.Value = line.mid(eq + 1).trimmed();
        }
        current->Lines.push_back(std::move(l));
    }
    doc.reindex();
    return doc;
}

QString IniDocument::Text() const
{
    QString out;
    for (const QString &line : m_preamble)
        out += line + QLatin1Char('\n');
    for (const Section &s : m_sections) {
        out += s.Header + QLatin1Char('\n');
        for (const Line &l : s.Lines)
            out += l.Raw + QLatin1Char('\n');
    }
    return out;
}

void IniDocument::reindex()
{
    // QHash::insert replaces: walk backwards so that the first section of a
    // name wins, as the platform's routines read the first one.
    m_index.clear();
    for (int i = int(m_sections.size()) - 1; i >= 0; --i)
        m_index.insert(fold(m_sections[i].Name), i);
}

IniDocument::Section *IniDocument::find(const QString &section)
{
    const auto it = m_index.constFind(fold(section.trimmed()));
    return it == m_index.constEnd() ? nullptr : &m_sections[*it];
}

const IniDocument::Section *IniDocument::find(const QString &section) const
{
    return const_cast<IniDocument *>(this)->find(section);
}

bool IniDocument::HasSection(const QString &section) const { return find(section) != nullptr; }

QStringList IniDocument::SectionNames() const
{
    QStringList names;
    for (const Section &s : m_sections)
        names << s.Name;
    return names;
}

std::vector<IniEntry> IniDocument::SectionEntries(const QString &section) const
{
    std::vector<IniEntry> entries;
    if (const Section *s = find(section)) {
        entries.reserve(s->Lines.size());
        for (const Line &l : s->Lines)
            if (!l.Key.isEmpty())
                entries.push_back(IniEntry{l.Key, l.Value});
    }
    return entries;
}

std::optional<QString> IniDocument::Value(const QString &section, const QString &key) const
{
    const Section *s = find(section);
    if (!s)
        return std::nullopt;
    const QString k = key.trimmed();
    for (const Line &l : s->Lines)
        if (!l.Key.isEmpty() && l.Key.compare(k, Qt::CaseInsensitive) == 0)
            return l.Value;
    return std::nullopt;
}

QString IniDocument::ReadString(const QString &section, const QString &key, const QString &fallback) const
{
    return Value(section, key).value_or(fallback);
}

void IniDocument::WriteString(const QString &section, const QString &key, const QString &value)
{
    const QString k = key.trimmed();
    Section *s = find(section);
    if (!s) {
        const QString name = section.trimmed();
        m_sections.push_back(Section{QLatin1Char('[') + name + QLatin1Char(']'), name, {}});
        m_index.insert(fold(name), int(m_sections.size()) - 1);
        s = &m_sections.back();
    }
    const QString raw = k + QLatin1Char('=') + value;
    for (Line &l : s->Lines) {
        if (!l.Key.isEmpty() && l.Key.compare(k, Qt::CaseInsensitive) == 0) {
            l = Line{raw, k, value.trimmed()};
            return;
        }
    }
    // A new key goes after the section's last key=value line, so that blank
    // lines or comments closing the section stay after it.
    auto pos = s->Lines.end();
    while (pos != s->Lines.begin() && std::prev(pos)->Key.isEmpty())
        --pos;
    s->Lines.insert(pos, Line{raw, k, value.trimmed()});
}

void IniDocument::DeleteKey(const QString &section, const QString &key)
{
    Section *s = find(section);
    if (!s)
        return;
    const QString k = key.trimmed();
    for (auto it = s->Lines.begin(); it != s->Lines.end(); ++it) {
        if (!it->Key.isEmpty() && it->Key.compare(k, Qt::CaseInsensitive) == 0) {
            s->Lines.erase(it);
            return;
        }
    }
}

IniFile::IniFile(QString path) : m_path(std::move(path)) {}

IniDocument IniFile::Read() const
{
    return IniDocument::Parse(TextFile::Read(m_path).value_or(QString()));
}

QString IniFile::ReadString(const QString &section, const QString &key, const QString &fallback) const
{
    return Read().ReadString(section, key, fallback);
}

bool IniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    return Update([&](IniDocument &doc) { doc.WriteString(section, key, value); });
}

bool IniFile::DeleteKey(const QString &section, const QString &key)
{
    return Update([&](IniDocument &doc) { doc.DeleteKey(section, key); });
}

bool IniFile::Update(const std::function<void(IniDocument &)> &change)
{
    // Read the file as it stands (refusing to overwrite one that exists but
    // cannot be read), apply the change, and write it back whole.
    QString error;
    const auto text = TextFile::Read(m_path, &error);
    if (!text) {
        m_error = error;
        return false;
    }
    IniDocument doc = IniDocument::Parse(*text);
    change(doc);
    if (!TextFile::WriteAtomic(m_path, doc.Text(), &error)) {
        m_error = error;
        return false;
    }
    m_error.clear();
    return true;
}
