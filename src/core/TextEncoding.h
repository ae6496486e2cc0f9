#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <optional>

// The encodings of the program's text files: decoding what another program
// wrote, line by line where it must, and encoding in the form a file came in.
namespace TextFile {

// Which encoding a line that is valid both as UTF-8 and as Windows-1250
// takes in a file whose other lines show as much of either: UTF-8, or
// Windows-1250 for a file that a program writing only Windows-1250 wrote.
enum class TLeaning { Utf8, Cp1250 };
// Which way a file leans, told from its bytes.
using TLeaningOf = std::function<TLeaning(const QByteArray &)>;

// Bytes as text. A byte-order mark says UTF-16 (LE or BE) or UTF-8;
// otherwise text that is valid UTF-8 throughout is UTF-8. In any other file
// each line is read for itself, so that one damaged byte damages at most its
// line: a line that is not valid UTF-8 is Windows-1250, the code page of the
// files that the original Windows program wrote, and a line that is valid in
// both but does not look like UTF-8 text (Windows-1250 letters that happen
// to form UTF-8) takes the encoding that more of the file's lines show. Line
// ends are kept as they are. A file that leans to Windows-1250 is read line
// by line even when it is valid UTF-8 throughout.
QString Decode(const QByteArray &bytes, TLeaning leaning = TLeaning::Utf8);

// Whether the bytes are ASCII alone, which read the same in every
// encoding Decode tells apart.
bool IsAscii(QByteArrayView bytes);

// The same a line at a time, each line with its line breaks, so that a
// large file need not be held decoded whole. Text in UTF-16 comes as one
// piece. An empty piece: there is no more.
class TDecodedLines {
public:
    explicit TDecodedLines(QByteArrayView bytes);
    QString Next();

private:
    QByteArrayView m_bytes;
    qsizetype m_at = 0;
    bool m_utf16 = false;
    bool m_cp1250 = false;  // lines that decode both ways are Windows-1250
};

// How a file's text is written: its encoding, a byte-order mark before it,
// and its line ends.
enum class TEncoding { Utf8, Cp1250, Utf16LE, Utf16BE };
enum class TLineEnd { Lf, CrLf, Cr };
struct TTextForm {
    TEncoding Encoding = TEncoding::Utf8;
    bool ByteOrderMark = false;
    TLineEnd LineEnd = TLineEnd::Lf;
    bool operator==(const TTextForm &) const = default;
};

// The form of the files that a program writing only that encoding writes:
// Windows-1250 with CR LF, as the original Windows program writes, or UTF-8
// with LF.
TTextForm NativeForm(TLeaning leaning);

// The form the bytes show, as Decode reads them: a byte-order mark's
// encoding, otherwise the encoding that more of the lines show (the
// leaning's where as many show either, or none does: ASCII alone); the line
// end that more lines end with (the native one of that encoding where as
// many end either way, or none ends).
TTextForm FormOf(QByteArrayView bytes, TLeaning leaning);

// Which way a file leans by its line ends: to Windows-1250 where more lines
// end with CR LF, as every file of the original Windows program does, to
// UTF-8 where more end otherwise; nullopt where as many end either way.
std::optional<TLeaning> LeaningOfLineEnds(QByteArrayView bytes);

// The characters of the text that Windows-1250 has no byte for, each once,
// in the order of the text.
QString NotInCp1250(QStringView text);

// The text in the form, every line ending with the form's line end. A line
// holding characters that Windows-1250 has no byte for is written in UTF-8
// in a form of Windows-1250.
QByteArray Encode(QStringView text, const TTextForm &form);

// The text written over a file that holds `old`, read with the leaning: a
// line of the text that stands in the old file, in the same order, keeps its
// bytes there, its line end too, so that what another program wrote in its
// own encoding stays as it was; every other line is encoded as Encode
// encodes it. Where the form's encoding is not the one the old file shows,
// only lines of ASCII keep their bytes.
QByteArray EncodeOver(QStringView text, QByteArrayView old, TLeaning leaning, const TTextForm &form);

}  // namespace TextFile
