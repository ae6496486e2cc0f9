/*
 * Reads INI text either in a single pass that hands out views or into a document that can be
 * edited and turned back into text, and applies edits to a file under a lock. Lookups in a
 * document go through a hash of folded section names and then the section's hash of folded keys,
 * both holding positions in vectors, so an edit must leave hashes and vectors in step. The file
 * class keeps no document between calls: an update locks, reads, parses, changes, encodes and
 * writes, in that order.
 */
#include "core/IniFile.h"

#include "core/FileLock.h"
#include "core/TextFile.h"

#include <iterator>

namespace {

QString fold(const QString &name) { return name.toCaseFolded(); }

// Only the first ] closes the name, and a header without one still counts: [Shop]x and [Shop both
// give Shop. The name is left alone when the line is no header.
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

namespace {

// The lines of a text: CR LF, LF and a lone CR all end a line.
QStringList splitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            continue;
        lines << text.mid(start, i - start);
        if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines << text.mid(start);
    return lines;
}

}  // namespace

void ForEachIniSection(QStringView text,
                       const std::function<void(QStringView name, std::vector<IniEntryView> &&entries)> &visit)
{
    std::optional<QStringView> section;
    std::vector<IniEntryView> entries;
    // Runs at each header and once at the end, so a section without entries is visited too, while
    // lines before the first header are not reported. The clear makes the moved-from vector usable
    // again.
    const auto close = [&] {
        if (section)
            visit(*section, std::move(entries));
        entries.clear();
    };
    const qsizetype n = text.size();
    for (qsizetype start = 0; start < n;) {
        qsizetype end = start;
        while (end < n && text[end] != u'\n' && text[end] != u'\r')
            ++end;
        const QStringView line = text.mid(start, end - start);
        // Steps over CR LF as one line end. A last line without a line end puts start at n + 1,
        // which ends the loop.
        start = end + (end + 1 < n && text[end] == u'\r' && text[end + 1] == u'\n' ? 2 : 1);
        const QStringView t = line.trimmed();
        if (t.startsWith(u'[')) {
            close();
            const qsizetype bracket = t.indexOf(u']');
            section = (bracket < 0 ? t.mid(1) : t.mid(1, bracket - 1)).trimmed();
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (section && eq >= 0) {
            const QStringView key = line.left(eq).trimmed();
            if (!key.isEmpty())
                entries.push_back(IniEntryView{key, line.mid(eq + 1).trimmed()});
        }
    }
    close();
}

const IniDocument::Line *IniDocument::Section::findKey(const QString &key) const
{
    const auto it = Keys.constFind(fold(key.trimmed()));
    return it == Keys.constEnd() ? nullptr : &Lines[*it];
}

void IniDocument::Section::reindexKeys()
{
    // QHash::insert replaces: walk backwards so that the first line of a key
    // wins, as the platform's routines read the first one.
    Keys.clear();
    Keys.reserve(qsizetype(Lines.size()));
    for (int i = int(Lines.size()) - 1; i >= 0; --i)
        if (!Lines[i].Key.isEmpty())
            Keys.insert(fold(Lines[i].Key), i);
}

IniDocument IniDocument::Parse(const QString &text)
{
    IniDocument doc;
    Section *current = nullptr;
    const auto closeSection = [&] {
        if (!current)
            return;
        // Blank lines and comments after the last key stay after the keys
        // that are added later.
        auto lastKey = current->Lines.end();
        // Walks back over lines without a key: for a=1, a blank line and a bare note, lastKey
        // stops just after a=1 and the other two move to Tail. A section without any key moves all
        // its lines there.
        while (lastKey != current->Lines.begin() && std::prev(lastKey)->Key.isEmpty())
            --lastKey;
        current->Tail.assign(std::make_move_iterator(lastKey), std::make_move_iterator(current->Lines.end()));
        current->Lines.erase(lastKey, current->Lines.end());
        current->reindexKeys();
    };
    for (QString &line : splitLines(text)) {
        QString name;
        if (parseHeader(line, &name)) {
            // The open section must be closed before the push_back, which may move the sections in
            // memory and leave current dangling.
            closeSection();
            doc.m_sections.push_back(Section{line, name, {}, {}, {}});
            current = &doc.m_sections.back();
            continue;
        }
        if (!current) {
            doc.m_preamble << line;
            continue;
        }
        Line l{line, QString(), QString()};
        // The first = divides the line, so a=b=c has the key a and the value b=c. Raw keeps the
        // spacing that Key and Value lose.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq >= 0) {
            l.Key = line.left(eq).trimmed();
            l.Value = line.mid(eq + 1).trimmed();
        }
        current->Lines.push_back(std::move(l));
    }
    closeSection();
    doc.reindex();
    return doc;
}

QString IniDocument::Text() const
{
    // Measured first, so that a text of many lines is put together in one
    // buffer.
    qsizetype size = 0;
    const auto eachLine = [this](const auto &line) {
        for (const QString &l : m_preamble)
            line(l);
        for (const Section &s : m_sections) {
            line(s.Header);
            for (const auto *lines : {&s.Lines, &s.Tail})
                for (const Line &l : *lines)
                    line(l.Raw);
        }
    };
    // Counts one more per line for the line feed, which the second pass appends to the last line
    // as well.
    eachLine([&size](const QString &line) { size += line.size() + 1; });
    QString out;
    out.reserve(size);
    eachLine([&out](const QString &line) { out.append(line).append(QLatin1Char('\n')); });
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

QStringList IniDocument::SectionNames() const
{
    QStringList names;
    for (const Section &s : m_sections)
        names << s.Name;
    return names;
}

// A key that stands twice is listed twice here, while Value sees only its first line. For a
// repeated section name both look at the first section.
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
    if (const Line *l = s->findKey(key))
        return l->Value;
    return std::nullopt;
}

QString IniDocument::ReadString(const QString &section, const QString &key, const QString &fallback) const
{
    // The fallback serves only a missing section or key: a line "a=" gives an empty string.
    return Value(section, key).value_or(fallback);
}

void IniDocument::WriteString(const QString &section, const QString &key, const QString &value)
{
    const QString k = key.trimmed();
    Section *s = find(section);
    if (!s) {
        const QString name = section.trimmed();
        m_sections.push_back(Section{QLatin1Char('[') + name + QLatin1Char(']'), name, {}, {}, {}});
        // The name is not indexed yet, as find returned null, so this insert cannot displace an
        // earlier section. The pointer s is taken only after the push_back, which may move the
        // sections.
        m_index.insert(fold(name), int(m_sections.size()) - 1);
        s = &m_sections.back();
    }
    // The raw line keeps blanks around the value, while Value is trimmed, so that it reads the
    // same now as after the text is parsed again.
    Line line{k + QLatin1Char('=') + value, k, value.trimmed()};
    const QString folded = fold(k);
    if (const auto it = s->Keys.constFind(folded); it != s->Keys.constEnd()) {
        s->Lines[*it] = std::move(line);
        return;
    }
    // A new key goes after the section's last key=value line, so that blank
    // lines or comments closing the section stay after it.
    s->Lines.push_back(std::move(line));
    s->Keys.insert(folded, int(s->Lines.size()) - 1);
}

void IniDocument::DeleteKey(const QString &section, const QString &key)
{
    Section *s = find(section);
    if (!s)
        return;
    const auto it = s->Keys.constFind(fold(key.trimmed()));
    if (it == s->Keys.constEnd())
        return;
    // Erasing moves the later lines down by one, so their stored positions must be rebuilt. With
    // a=1 and a=2 in the section, the second line then becomes the one that is read.
    s->Lines.erase(s->Lines.begin() + *it);
    s->reindexKeys();
}

IniFile::IniFile(QString path, TextFile::TLeaningOf leaning) : m_path(std::move(path)), m_leaning(std::move(leaning)) {}

// FileLock knows a nested lock by its exact path string and thread, so a caller that holds this
// lock around an Update must spell the path the same way, or Update waits for it in vain.
QString IniFile::LockFileName(const QString &path) { return path + QStringLiteral(".lock"); }

// Takes no lock and parses the whole file on each call; to read several values from one state of
// the file, keep the returned document.
IniDocument IniFile::Read() const
{
    return IniDocument::Parse(TextFile::Read(m_path, nullptr, m_leaning).value_or(QString()));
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
    // Under the file's lock, so that a change made by another program
    // meanwhile is kept: read the file as it stands (refusing to overwrite
    // one that exists but cannot be read), apply the change, and write it
    // back.
    const FileLock lock(LockFileName(m_path));
    if (!lock.Locked()) {
        m_error = lock.ErrorString();
        return false;
    }
    QString error;
    const auto bytes = TextFile::ReadTextBytes(m_path, &error);
    if (!bytes) {
        m_error = error;
        return false;
    }
    // One leaning, judged from the bytes as read, serves decoding, encoding and form alike; with
    // different ones, lines left alone could come back as other bytes.
    const TextFile::TLeaning leaning = m_leaning ? m_leaning(*bytes) : TextFile::TLeaning::Utf8;
    IniDocument doc = IniDocument::Parse(TextFile::Decode(*bytes, leaning));
    // Runs with the lock held, so it should be brief: a program on another host may take the lock
    // over once it is older than StaleAfter.
    change(doc);
    // Written as the file came: its encoding and line ends, every line that
    // the change left alone with its bytes.
    const QByteArray written = TextFile::EncodeOver(doc.Text(), *bytes, leaning, TextFile::FormOf(*bytes, leaning));
    if (!TextFile::WriteBytesAtomic(m_path, written, &error)) {
        m_error = error;
        return false;
    }
    m_error.clear();
    return true;
}
