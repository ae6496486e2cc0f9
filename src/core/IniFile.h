#pragma once

#include "core/TextFile.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

// One key=value line as it is read: key and value trimmed.
struct IniEntry {
    QString Key;
    QString Value;
};

// The same line as a view into the text it was read from.
struct IniEntryView {
    QStringView Key;
    QStringView Value;
};

// The sections of an INI text in the order of the text, each with its
// key=value lines, read as IniDocument reads them but without keeping the
// text: for a large file that is read once. The name and entries are views
// into the text, so that a section of a hundred thousand lines copies none
// of them. A section name that stands twice is visited twice.
void ForEachIniSection(QStringView text,
                       const std::function<void(QStringView name, std::vector<IniEntryView> &&entries)> &visit);

// An INI text held in memory with the semantics of Windows private-profile
// files: section names and keys compare without regard to case, a write to
// an existing key replaces its value where it stands, a new key goes to the
// end of its section, a new section to the end of the text, and values read
// back trimmed. Lines that are not key=value lines are kept as they are.
class IniDocument {
public:
    static IniDocument Parse(const QString &text);
    QString Text() const;

    QStringList SectionNames() const;
    // The key=value lines of a section in the order of the text.
    std::vector<IniEntry> SectionEntries(const QString &section) const;
    std::optional<QString> Value(const QString &section, const QString &key) const;
    QString ReadString(const QString &section, const QString &key, const QString &fallback = QString()) const;

    void WriteString(const QString &section, const QString &key, const QString &value);
    void DeleteKey(const QString &section, const QString &key);

private:
    struct Line {
        QString Raw;    // the line as it stands in the text
        QString Key;    // trimmed key; empty for lines that are not key=value
        QString Value;  // trimmed value
    };
    struct Section {
        QString Header;            // the header line as it stands
        QString Name;              // trimmed name
        std::vector<Line> Lines;   // up to the last key=value line
        std::vector<Line> Tail;    // blank lines and comments after it
        QHash<QString, int> Keys;  // folded key -> first line of that key

        const Line *findKey(const QString &key) const;
        void reindexKeys();
    };

    Section *find(const QString &section);
    const Section *find(const QString &section) const;
    void reindex();

    QStringList m_preamble;  // lines before the first section
    std::vector<Section> m_sections;
    QHash<QString, int> m_index;  // folded name -> first section of that name
};

// An INI file on disk. Every read sees the file as it is now; every write
// changes the file before it returns, atomically (see TextFile::WriteAtomic),
// in the encoding and line ends the file has (see TextFile::EncodeOver).
// A missing file reads as empty and comes into being with the first write,
// in the form the leaning gives for no bytes.
class IniFile {
public:
    // leaning, when given, tells from the file's bytes how its lines that
    // are valid both as UTF-8 and as Windows-1250 are read.
    explicit IniFile(QString path, TextFile::TLeaningOf leaning = {});

    const QString &FileName() const { return m_path; }

    // The file's content; an unreadable file reads as empty.
    IniDocument Read() const;

    QString ReadString(const QString &section, const QString &key, const QString &fallback = QString()) const;
    bool WriteString(const QString &section, const QString &key, const QString &value);
    bool DeleteKey(const QString &section, const QString &key);

    // The lock file that changes to the file at path are made under
    // (FileLock); a caller that must read and write several files as one
    // change holds it around them.
    static QString LockFileName(const QString &path);

    // Several changes made to the file's content and written in one go,
    // under the file's lock: what another program wrote meanwhile stays.
    bool Update(const std::function<void(IniDocument &)> &change);

    // Why the last failed write failed.
    const QString &ErrorString() const { return m_error; }

private:
    QString m_path;
    TextFile::TLeaningOf m_leaning;
    QString m_error;
};
