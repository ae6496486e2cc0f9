/*
 * Reads one section's lines through an index built once in the constructor, and writes values back
 * as text. Lines of the same key form a chain of positions: m_first or m_lineFirst holds its start
 * and m_next each following line. The typed readers go through Value, which returns the first
 * line's text and marks the whole chain in m_asked. Reading therefore changes state although the
 * methods are const, and Skipped tells the truth only once the section has been read.
 */
#include "label/ObjectKeys.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

const NumberFormat FileNumbers{QLatin1Char('.'), QLatin1Char(',')};

namespace {

// About 26 m at 96 pixels per inch.
constexpr std::int32_t MaxLabelPixels = 100000;
constexpr double MaxLabelMm = 30000;

// The number of a text's line whose key is the entry's: "Text_" in any
// case and the number as written (no letter outside ASCII compares equal
// to those of "Text"), or -1. A number of a line beyond the section's
// entries gives -1 too: the lines are read up to the first missing one.
int textLineNumber(QStringView key, size_t entries)
{
    const QStringView digits = key.sliced(std::min<qsizetype>(key.size(), 5));
    if (!key.startsWith(u"Text_", Qt::CaseInsensitive) || digits.isEmpty() || digits.size() > 9
        || (digits.size() > 1 && digits[0] == u'0') || !Numbers::IsDecimalDigits(digits))
        return -1;
    const int number = digits.toInt();
    return size_t(number) < entries ? number : -1;
}

}  // namespace

// Keys that compare equal have as many code units, and where either has a
// unit that folds to ASCII (a letter, the Kelvin sign), both fold to the
// same one: every other unit counts alike.
size_t qHash(const TKeyReader::KeyName &key, size_t seed)
{
    size_t hash = 0;
    key.Text.visit([&hash](auto text) {
        for (const auto c : text) {
            // A name asked for in Latin-1 must hash like the same key in the file's UTF-16 text,
            // so each unit is widened before it is folded.
            const char16_t unit = QChar(c).unicode();
            const char32_t folded = unit >= 0x80 ? QChar::toCaseFolded(char32_t(unit))
                : unit >= u'A' && unit <= u'Z'   ? char32_t(unit + 32)
                                                 : char32_t(unit);
            hash = hash * 31 + (folded < 0x80 ? folded : 0x80);
        }
    });
    return ::qHash(hash, seed);
}

// m_entries is declared before m_asked and m_next and so is filled first; their sizes come from
// it, not from the parameter already moved from.
TKeyReader::TKeyReader(std::vector<IniEntryView> entries)
    : m_entries(std::move(entries)), m_asked(m_entries.size(), false), m_next(m_entries.size(), -1)
{
    // From the last line to the first, so that each key's chain of lines
    // runs in the file's order.
    for (int i = int(m_entries.size()) - 1; i >= 0; --i) {
        const QStringView key = m_entries[size_t(i)].Key;
        int *first = nullptr;
        if (const int line = textLineNumber(key, m_entries.size()); line >= 0) {
            // The table is made at the first text line, so a section without text needs none. A
            // line number below the count of entries always fits it.
            if (m_lineFirst.empty())
                m_lineFirst.assign(m_entries.size(), -1);
            first = &m_lineFirst[size_t(line)];
        } else {
            first = &m_first[KeyName{key}].Index;
        }
        // For a key on entries 1 and 4, entry 4 is linked first and ends the chain with -1; entry
        // 1 then points to 4 and becomes the start. The pointer may lead into m_first, so it is
        // used before another insertion can move what it points to.
        m_next[size_t(i)] = *first;
        *first = i;
    }
}

std::optional<QString> TKeyReader::Value(const char *key) const
{
    // A key not in the index gives a default FirstLine, whose -1 becomes nullopt, and the lookup
    // adds nothing.
    return read(m_first.value(KeyName{QLatin1StringView(key)}).Index);
}

std::optional<QString> TKeyReader::TextLine(qsizetype line) const
{
    // The table is empty when the section has no text lines, so every line from 0 up then reads as
    // missing.
    return read(line < qsizetype(m_lineFirst.size()) ? m_lineFirst[size_t(line)] : -1);
}

std::int32_t TKeyReader::Int(const char *key, std::int32_t fallback) const
{
    const auto v = Value(key);
    return v ? Numbers::ParseIniInt(*v).value_or(fallback) : fallback;
}

TLabelPixels TKeyReader::Pixels(const char *key, std::int32_t fallback) const
{
    // The fallback is held to the range as well as the value read: 250000 gives 100000.
    return TLabelPixels(std::clamp(Int(key, fallback), -MaxLabelPixels, MaxLabelPixels));
}

std::optional<double> TKeyReader::Number(const char *key) const
{
    const auto v = Value(key);
    if (!v)
        return std::nullopt;
    auto number = Numbers::ParseFloat(*v, FileNumbers);
    // A number that cannot be read with the decimal point is tried again with the two signs
    // exchanged.
    if (!number)
        number = Numbers::ParseFloat(*v, NumberFormat{QLatin1Char(','), QLatin1Char('.')});
    return number;
}

std::optional<TThousandths> TKeyReader::Millimetres(const char *key) const
{
    const auto mm = Number(key);
    // Written as a negated comparison so that NaN is refused too. The limit is 30,000,000
    // thousandths, which fits 32 bits.
    if (!mm || !(std::abs(*mm) <= MaxLabelMm))
        return std::nullopt;
    return Units::RoundToThousandths(TMillimetres(*mm));
}

bool TKeyReader::Bool(const char *key, bool fallback) const
{
    const auto v = Value(key);
    const auto i = v ? Numbers::ParseIniInt(*v) : std::nullopt;
    // Any number but 0 is true, so "2" is true; text that is no number gives the fallback.
    return i ? *i != 0 : fallback;
}

TColor TKeyReader::Color(const char *key, TColor fallback) const
{
    const auto v = Value(key);
    return v ? Colors::FromString(*v).value_or(fallback) : fallback;
}

int TKeyReader::Named(const char *key, const QStringList &names, int fallback) const
{
    const auto v = Value(key);
    if (!v)
        return fallback;
    for (int i = 0; i < names.size(); ++i)
        if (v->compare(names[i], Qt::CaseInsensitive) == 0)
            return i;
    Unknown(key);
    return fallback;
}

void TKeyReader::Unknown(const char *key) const
{
    m_skipped << QStringLiteral("„%1=%2”").arg(QLatin1String(key), Value(key).value_or(QString()));
}

QStringList TKeyReader::TextLinesFrom(qsizetype from) const
{
    static const QRegularExpression textKey(QStringLiteral("^Text_(\\d+)$"), QRegularExpression::CaseInsensitiveOption);
    QStringList keys;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const QStringView key = m_entries[i].Key;
        if (!key.startsWith(u"Text_", Qt::CaseInsensitive))
            continue;
        const auto match = textKey.match(key);
        // Leading zeros count here: from 5 on, "Text_007" is taken as 7, though TextLine does not
        // find it.
        if (match.hasMatch() && match.captured(1).toLongLong() >= from) {
            m_asked[i] = true;
            keys << key.toString();
        }
    }
    return keys;
}

QStringList TKeyReader::Skipped() const
{
    QStringList skipped = m_skipped;
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (!m_asked[i])
            skipped << QStringLiteral("„%1”").arg(m_entries[i].Key);
    return skipped;
}

std::optional<QString> TKeyReader::read(int first) const
{
    if (first < 0)
        return std::nullopt;
    // Later lines of a repeated key are marked too, so they are not reported as skipped although
    // their values go unused.
    for (int i = first; i >= 0; i = m_next[size_t(i)])
        m_asked[size_t(i)] = true;
    return m_entries[size_t(first)].Value.toString();
}

void TKeyWriter::Bool(const QString &key, bool value)
{
    String(key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TKeyWriter::Number(const QString &key, double value) { String(key, Numbers::FormatGeneral(value, FileNumbers)); }

void WritePen(TKeyWriter &keys, const TPenDef &pen)
{
    keys.Color(QStringLiteral("PenColor"), pen.Color);
    keys.Int(QStringLiteral("PenWidth"), pen.Width);
    keys.Int(QStringLiteral("PenStyle"), int(pen.Style));
}

TPenDef ReadPen(const TKeyReader &keys)
{
    TPenDef pen;
    pen.Color = keys.Color("PenColor", clBlack);
    pen.Width = keys.Int("PenWidth", 1);
    // Codes 0 to 5 are taken. A 6 is noted as unknown and gives psDash; a missing key gives psDash
    // without a note.
    pen.Style = keys.Code("PenStyle", 6, TPenStyle::psDash);
    return pen;
}
