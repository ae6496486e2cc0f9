#include "core/TextEncoding.h"

#include <QHash>
#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <vector>

namespace TextFile {

namespace {

// The end of the line that starts there, after its line breaks.
qsizetype lineEnd(QByteArrayView bytes, qsizetype start)
{
    qsizetype end = start;
    while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r')
        ++end;
    while (end < bytes.size() && (bytes[end] == '\n' || bytes[end] == '\r'))
        ++end;
    return end;
}

// Which encoding a line shows. Pure ASCII shows none. A line that is not
// valid UTF-8 only Windows-1250 explains. A valid UTF-8 line whose letters
// are those that European text is written in shows UTF-8. Any other valid
// UTF-8 line is as likely Windows-1250 whose bytes happen to form UTF-8:
// "TOČŠ ĐŽ" there reads "TOȊ Ў", "Kćšž" reads "K暞".
enum class LineEvidence { None, Utf8, Cp1250, Either };

// Characters of Latin, Greek and Cyrillic text with their punctuation,
// currency and letterlike signs. Windows-1250 letters read as UTF-8 land
// almost only outside them (Latin Extended-B, combining marks, Hebrew and
// beyond, ideographs).
bool europeanText(char32_t c)
{
    return c < 0x80 || (c >= 0xA0 && c < 0x180) || (c >= 0x370 && c < 0x460) || (c >= 0x2000 && c < 0x2150);
}

LineEvidence evidenceOf(QByteArrayView line)
{
    qsizetype at = 0;
    while (at < line.size() && uchar(line[at]) < 0x80)
        ++at;
    if (at == line.size())
        return LineEvidence::None;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8(line);
    if (utf8.hasError())
        return LineEvidence::Cp1250;
    for (const char32_t c : QStringView(decoded).toUcs4())
        if (!europeanText(c))
            return LineEvidence::Either;
    return LineEvidence::Utf8;
}

QString decodeCp1250(QByteArrayView line)
{
    QStringDecoder cp1250("windows-1250");
    return cp1250.isValid() ? cp1250(line) : QString::fromLatin1(line);
}

// Whether a line is Windows-1250 as the file shows it to be written: a line
// that decodes both ways takes the encoding that more of the file's other
// lines show, and the file's leaning when they are even; so a UTF-8 file
// with one stray byte keeps its UTF-8.
bool lineIsCp1250(LineEvidence evidence, bool cp1250File)
{
    return evidence == LineEvidence::Cp1250 || (evidence == LineEvidence::Either && cp1250File);
}

// The line as the file shows it to be written.
QString decodeLine(QByteArrayView line, bool cp1250File)
{
    return lineIsCp1250(evidenceOf(line), cp1250File) ? decodeCp1250(line) : QString::fromUtf8(line);
}

// Whether more lines of the bytes only Windows-1250 explains than show
// UTF-8, or as many when the file leans to Windows-1250.
bool mostlyCp1250(QByteArrayView bytes, TLeaning leaning)
{
    qsizetype utf8 = 0, cp1250 = 0;
    for (qsizetype start = 0; start < bytes.size();) {
        const qsizetype end = lineEnd(bytes, start);
        const LineEvidence evidence = evidenceOf(bytes.sliced(start, end - start));
        utf8 += evidence == LineEvidence::Utf8;
        cp1250 += evidence == LineEvidence::Cp1250;
        start = end;
    }
    return cp1250 > utf8 || (cp1250 == utf8 && leaning == TLeaning::Cp1250);
}

bool validUtf8(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8(bytes);
    return !utf8.hasError();
}

QString decodeLines(QByteArrayView bytes, TLeaning leaning)
{
    if (IsAscii(bytes))
        return QString::fromLatin1(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString whole = utf8(bytes);
    if (!utf8.hasError() && leaning == TLeaning::Utf8)
        return whole;
    const bool cp1250File = mostlyCp1250(bytes, leaning);
    if (!cp1250File && !utf8.hasError())
        return whole;
    QString text;
    for (qsizetype start = 0; start < bytes.size();) {
        const qsizetype end = lineEnd(bytes, start);
        text += decodeLine(bytes.sliced(start, end - start), cp1250File);
        start = end;
    }
    return text;
}

}  // namespace

namespace {

// UTF-16 as a file holds it may pair its surrogates wrongly; Qt's decoder
// passes such halves on, and text with them matches no pattern. Each half
// without its partner becomes the replacement character, as in UTF-8.
QString pairedSurrogates(QString text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            text[i] = QChar::ReplacementCharacter;
    }
    return text;
}

QString decodeUtf16(QByteArrayView bytes, QStringDecoder::Encoding encoding)
{
    return pairedSurrogates(QStringDecoder(encoding, QStringDecoder::Flag::Stateless)(bytes));
}

}  // namespace

bool IsAscii(QByteArrayView bytes)
{
    // Without an early exit, so that the compiler can look at many bytes at
    // once.
    unsigned char any = 0;
    for (const char c : bytes)
        any |= static_cast<unsigned char>(c);
    return any < 0x80;
}

QString Decode(const QByteArray &bytes, TLeaning leaning)
{
    // A byte-order mark says what the text is.
    if (bytes.startsWith("\xFF\xFE"))
        return decodeUtf16(QByteArrayView(bytes).sliced(2), QStringDecoder::Utf16LE);
    if (bytes.startsWith("\xFE\xFF"))
        return decodeUtf16(QByteArrayView(bytes).sliced(2), QStringDecoder::Utf16BE);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return decodeLines(QByteArrayView(bytes).sliced(3), TLeaning::Utf8);
    return decodeLines(bytes, leaning);
}

TDecodedLines::TDecodedLines(QByteArrayView bytes) : m_bytes(bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        m_at = 3;
    m_utf16 = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
    m_cp1250 = !m_utf16 && !validUtf8(bytes) && mostlyCp1250(bytes, TLeaning::Utf8);
}

QString TDecodedLines::Next()
{
    if (m_at >= m_bytes.size())
        return QString();
    if (m_utf16) {
        m_at = m_bytes.size();
        return Decode(m_bytes.toByteArray());
    }
    const qsizetype start = m_at;
    m_at = lineEnd(m_bytes, start);
    return decodeLine(m_bytes.sliced(start, m_at - start), m_cp1250);
}

namespace {

// The lines of text or bytes as the INI reader takes them: CR LF, LF and a
// lone CR each end a line. Calls line with where each starts, the length of
// its content and the length of its line end (0 for a last line without).
template <class Units, class Line>
void forEachLine(const Units &units, Line &&line)
{
    const qsizetype n = units.size();
    for (qsizetype start = 0; start < n;) {
        qsizetype end = start;
        while (end < n && units[end] != u'\n' && units[end] != u'\r')
            ++end;
        const qsizetype breakSize =
            end == n ? 0 : (units[end] == u'\r' && end + 1 < n && units[end + 1] == u'\n' ? 2 : 1);
        line(start, end - start, breakSize);
        start = end + breakSize;
    }
}

// The line end that more of the lines end with; nullopt where as many end
// with CR LF as otherwise (none ending at all among them).
template <class Units>
std::optional<TLineEnd> mostLineEnds(const Units &units)
{
    qsizetype counts[3] = {0, 0, 0};
    forEachLine(units, [&](qsizetype start, qsizetype length, qsizetype breakSize) {
        if (breakSize == 2)
            ++counts[int(TLineEnd::CrLf)];
        else if (breakSize == 1)
            ++counts[int(units[start + length] == u'\r' ? TLineEnd::Cr : TLineEnd::Lf)];
    });
    const qsizetype crlf = counts[int(TLineEnd::CrLf)], others = counts[int(TLineEnd::Lf)] + counts[int(TLineEnd::Cr)];
    if (crlf > others)
        return TLineEnd::CrLf;
    if (others > crlf)
        return counts[int(TLineEnd::Cr)] > counts[int(TLineEnd::Lf)] ? TLineEnd::Cr : TLineEnd::Lf;
    return std::nullopt;
}

QString lineEndText(TLineEnd end)
{
    return end == TLineEnd::CrLf ? QStringLiteral("\r\n")
        : end == TLineEnd::Cr    ? QStringLiteral("\r")
                                 : QStringLiteral("\n");
}

// Whether the file's lines that decode both ways are read as Windows-1250,
// as Decode reads them.
bool readsAsCp1250(QByteArrayView bytes, TLeaning leaning)
{
    return !IsAscii(bytes) && mostlyCp1250(bytes, leaning) && (leaning == TLeaning::Cp1250 || !validUtf8(bytes));
}

// Windows-1250 both ways, a byte at a time, as decodeCp1250 reads it: the
// characters of the bytes, and the byte of each character beyond ASCII.
struct Cp1250Table {
    QString Characters;  // one for each byte
    QHash<char32_t, char> Bytes;
};

const Cp1250Table &cp1250Table()
{
    static const Cp1250Table table = [] {
        QByteArray all;
        for (int b = 0; b < 0x100; ++b)
            all.append(char(b));
        Cp1250Table t{decodeCp1250(all), {}};
        for (int b = 0x80; b < t.Characters.size(); ++b)
            t.Bytes.insert(t.Characters.at(b).unicode(), char(b));
        return t;
    }();
    return table;
}

bool inCp1250(char32_t c) { return c < 0x80 || cp1250Table().Bytes.contains(c); }

QString fromCp1250(QByteArrayView bytes)
{
    const QString &characters = cp1250Table().Characters;
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        text[i] = characters.at(uchar(bytes[i]));
    return text;
}

// The text in Windows-1250; nullopt when it has a character that code page
// has not.
std::optional<QByteArray> toCp1250(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const char32_t c : text.toUcs4()) {
        if (c < 0x80) {
            bytes.append(char(c));
            continue;
        }
        const auto it = cp1250Table().Bytes.constFind(c);
        if (it == cp1250Table().Bytes.constEnd())
            return std::nullopt;
        bytes.append(*it);
    }
    return bytes;
}

QByteArray encodeAs(QStringView text, TEncoding encoding)
{
    switch (encoding) {
    case TEncoding::Cp1250:
        return toCp1250(text).value_or(text.toUtf8());
    case TEncoding::Utf16LE:
        return QStringEncoder(QStringEncoder::Utf16LE)(text);
    case TEncoding::Utf16BE:
        return QStringEncoder(QStringEncoder::Utf16BE)(text);
    case TEncoding::Utf8:
        break;
    }
    return text.toUtf8();
}

QByteArray byteOrderMark(const TTextForm &form)
{
    if (!form.ByteOrderMark)
        return QByteArray();
    switch (form.Encoding) {
    case TEncoding::Utf16LE:
        return QByteArrayLiteral("\xFF\xFE");
    case TEncoding::Utf16BE:
        return QByteArrayLiteral("\xFE\xFF");
    case TEncoding::Utf8:
        return QByteArrayLiteral("\xEF\xBB\xBF");
    case TEncoding::Cp1250:
        break;
    }
    return QByteArray();
}

bool isUtf16(TEncoding encoding) { return encoding == TEncoding::Utf16LE || encoding == TEncoding::Utf16BE; }

// A line of an old file: its bytes with its line end, that line end, and
// whether those bytes may stay in a file of the new form.
struct OldLine {
    QByteArrayView Bytes;
    QByteArrayView End;
    bool Keeps;
};

}  // namespace

TTextForm NativeForm(TLeaning leaning)
{
    return leaning == TLeaning::Cp1250 ? TTextForm{TEncoding::Cp1250, false, TLineEnd::CrLf} : TTextForm{};
}

std::optional<TLeaning> LeaningOfLineEnds(QByteArrayView bytes)
{
    const auto end = mostLineEnds(bytes);
    if (!end)
        return std::nullopt;
    return *end == TLineEnd::CrLf ? TLeaning::Cp1250 : TLeaning::Utf8;
}

TTextForm FormOf(QByteArrayView bytes, TLeaning leaning)
{
    TTextForm form;
    std::optional<TLineEnd> ends;
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        const bool little = bytes.startsWith("\xFF\xFE");
        form.Encoding = little ? TEncoding::Utf16LE : TEncoding::Utf16BE;
        form.ByteOrderMark = true;
        ends = mostLineEnds(decodeUtf16(bytes.sliced(2), little ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE));
    } else if (bytes.startsWith("\xEF\xBB\xBF")) {
        form.ByteOrderMark = true;
        ends = mostLineEnds(bytes.sliced(3));
    } else {
        const bool ascii = IsAscii(bytes);
        form.Encoding =
            (ascii ? leaning == TLeaning::Cp1250 : mostlyCp1250(bytes, leaning)) ? TEncoding::Cp1250 : TEncoding::Utf8;
        ends = mostLineEnds(bytes);
    }
    form.LineEnd =
        ends.value_or(NativeForm(form.Encoding == TEncoding::Cp1250 ? TLeaning::Cp1250 : TLeaning::Utf8).LineEnd);
    return form;
}

QString NotInCp1250(QStringView text)
{
    QString missing;
    QSet<char32_t> seen;
    for (const char32_t c : text.toUcs4())
        if (!inCp1250(c) && !seen.contains(c)) {
            seen.insert(c);
            missing += QString::fromUcs4(&c, 1);
        }
    return missing;
}

QByteArray Encode(QStringView text, const TTextForm &form)
{
    QByteArray out = byteOrderMark(form);
    const QString end = lineEndText(form.LineEnd);
    forEachLine(text, [&](qsizetype start, qsizetype length, qsizetype breakSize) {
        out += encodeAs(text.sliced(start, length), form.Encoding);
        if (breakSize > 0)
            out += encodeAs(end, form.Encoding);
    });
    return out;
}

QByteArray EncodeOver(QStringView text, QByteArrayView old, TLeaning leaning, const TTextForm &form)
{
    if (isUtf16(form.Encoding) || old.startsWith("\xFF\xFE") || old.startsWith("\xFE\xFF"))
        return Encode(text, form);
    const bool bom = old.startsWith("\xEF\xBB\xBF");
    if (bom) {
        old = old.sliced(3);
        leaning = TLeaning::Utf8;
    }
    // The old lines by their text, as Decode reads them. A line keeps its
    // bytes unless the file changes its encoding and the line is not ASCII
    // or not in the new encoding already.
    const bool cp1250File = readsAsCp1250(old, leaning);
    const TEncoding oldEncoding = IsAscii(old) ? form.Encoding
        : mostlyCp1250(old, leaning)           ? TEncoding::Cp1250
                                               : TEncoding::Utf8;
    std::vector<OldLine> lines;
    struct Occurrences {
        std::vector<qsizetype> Lines;
        size_t Next = 0;
    };
    QHash<QString, Occurrences> byText;
    forEachLine(old, [&](qsizetype start, qsizetype length, qsizetype breakSize) {
        const QByteArrayView content = old.sliced(start, length);
        const bool cp1250 = lineIsCp1250(evidenceOf(content), cp1250File);
        const bool keeps = oldEncoding == form.Encoding || IsAscii(content)
            || (cp1250 ? TEncoding::Cp1250 : TEncoding::Utf8) == form.Encoding;
        byText[cp1250 ? fromCp1250(content) : QString::fromUtf8(content)].Lines.push_back(qsizetype(lines.size()));
        lines.push_back(OldLine{old.sliced(start, length + breakSize), old.sliced(start + length, breakSize), keeps});
    });
    QByteArray out = byteOrderMark(form);
    const QByteArray end = encodeAs(lineEndText(form.LineEnd), form.Encoding);
    qsizetype next = 0;  // the first old line not yet passed
    forEachLine(text, [&](qsizetype start, qsizetype length, qsizetype breakSize) {
        const QStringView line = text.sliced(start, length);
        const bool last = start + length + breakSize == text.size();
        std::optional<qsizetype> found;
        if (const auto it = byText.find(line.toString()); it != byText.end()) {
            Occurrences &at = *it;
            while (at.Next < at.Lines.size() && at.Lines[at.Next] < next)
                ++at.Next;
            if (at.Next < at.Lines.size())
                found = at.Lines[at.Next++];
        }
        if (!found) {
            out += encodeAs(line, form.Encoding);
            if (breakSize > 0)
                out += end;
            return;
        }
        next = *found + 1;
        const OldLine &was = lines[size_t(*found)];
        if (was.Keeps) {
            out += was.Bytes;
        } else {
            out += encodeAs(line, form.Encoding);
            out += was.End;
        }
        if (was.End.isEmpty() && !last)
            out += end;
    });
    return out;
}

}  // namespace TextFile
