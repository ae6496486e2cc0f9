#pragma once

#include "core/IniFile.h"
#include "core/NumberFormat.h"
#include "core/Units.h"
#include "graphics/Colors.h"
#include "graphics/ShapeDef.h"

#include <QAnyStringView>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The keys of one object's section of a definition file, as the kinds read
// and write them.

// Millimetres and ratios are written with a decimal point whatever the
// regional format, so that a file reads the same everywhere.
extern const NumberFormat FileNumbers;

// The keys of one section, read with their defaults. Every key asked for
// counts as read; Skipped() names the rest.
class TKeyReader {
public:
    // The key=value lines of one section, in the file's order. A design may
    // hold a hundred thousand sections, and a text a hundred thousand lines
    // in one: a text's lines are found by their number, every other key
    // through an index of the section's keys.
    explicit TKeyReader(std::vector<IniEntryView> entries);

    // The first line of the key, without regard to case; every line of that
    // key counts as read. A text's lines are read with TextLine.
    std::optional<QString> Value(const char *key) const;
    // The value of "Text_<line>", read as Value reads a key.
    std::optional<QString> TextLine(qsizetype line) const;
    QString String(const char *key) const { return Value(key).value_or(QString()); }
    std::int32_t Int(const char *key, std::int32_t fallback) const;
    // A position or size in label pixels, held to a range far beyond any
    // label, so that arithmetic on it cannot overflow.
    TLabelPixels Pixels(const char *key, std::int32_t fallback) const;
    // A decimal number, with a point or a comma; nullopt when missing or
    // unreadable.
    std::optional<double> Number(const char *key) const;
    // A length in millimetres as exact thousandths; nullopt when missing,
    // unreadable or beyond any label.
    std::optional<TThousandths> Millimetres(const char *key) const;
    bool Bool(const char *key, bool fallback) const;
    TColor Color(const char *key, TColor fallback) const;
    // An enumeration code; one outside 0..count-1 takes the default.
    template <class Enum>
    Enum Code(const char *key, int count, Enum fallback) const
    {
        const std::int32_t v = Int(key, static_cast<std::int32_t>(fallback));
        if (v >= 0 && v < count)
            return static_cast<Enum>(v);
        if (Value(key))
            Unknown(key);
        return fallback;
    }
    // A value given by name: its index in the names (compared without
    // regard to case), or the fallback when missing or unknown.
    int Named(const char *key, const QStringList &names, int fallback) const;

    // Notes a value this program does not know.
    void Unknown(const char *key) const;
    // The keys "Text_<n>" from index `from` on, which a gap in the numbers
    // leaves unread; they count as read.
    QStringList TextLinesFrom(qsizetype from) const;
    // What the section holds that was not read or not understood: keys no
    // one asked for, and values noted as unknown.
    QStringList Skipped() const;

private:
    // A key as the section's keys are compared: without regard to case, as
    // QString compares them.
    struct KeyName {
        QAnyStringView Text;
        bool operator==(const KeyName &other) const
        {
            return QAnyStringView::compare(Text, other.Text, Qt::CaseInsensitive) == 0;
        }
    };
    friend size_t qHash(const KeyName &key, size_t seed);
    struct FirstLine {
        int Index = -1;
    };
    // The value of the entry that is its key's first line, with every line
    // of that key read; nullopt for -1.
    std::optional<QString> read(int first) const;

    std::vector<IniEntryView> m_entries;  // views into the file's text
    mutable std::vector<bool> m_asked;
    std::vector<int> m_next;            // the next line of the same key, or -1
    QHash<KeyName, FirstLine> m_first;  // each key's first line
    std::vector<int> m_lineFirst;       // each text line's first line, by number
    mutable QStringList m_skipped;
};

// Writes the keys of one object's section, in the order they are given.
class TKeyWriter {
public:
    TKeyWriter(IniDocument &document, QString section) : m_document(document), m_section(std::move(section)) {}

    void String(const QString &key, const QString &value) { m_document.WriteString(m_section, key, value); }
    void Int(const QString &key, std::int64_t value) { String(key, QString::number(value)); }
    // 1 or 0.
    void Bool(const QString &key, bool value);
    // With a decimal point, as short as it reads back.
    void Number(const QString &key, double value);
    void Color(const QString &key, TColor value) { String(key, Colors::ToString(value)); }

private:
    IniDocument &m_document;
    QString m_section;
};

// The pen of a shape or a line: "PenColor", "PenWidth", "PenStyle".
void WritePen(TKeyWriter &keys, const TPenDef &pen);
TPenDef ReadPen(const TKeyReader &keys);
