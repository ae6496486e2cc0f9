#pragma once

#include <QByteArrayView>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// Reading and writing the program's text files.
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

// Files beyond these sizes are refused: far above any real catalogue, label
// or picture, and small enough to keep memory in bounds.
inline constexpr qint64 MaxTextBytes = 32LL * 1024 * 1024;
inline constexpr qint64 MaxPictureBytes = 64LL * 1024 * 1024;

// The bytes of a regular file of at most limit bytes. Anything else (a
// missing file, a folder, a FIFO, a device, a file too large) gives nullopt
// with the reason in *error; reading never blocks on a FIFO or a device.
std::optional<QByteArray> ReadBytes(const QString &path, qint64 limit, QString *error = nullptr);

// The bytes of a text file (at most MaxTextBytes); none when the file does
// not exist. nullopt, with the reason in *error, when it exists but cannot
// be read.
std::optional<QByteArray> ReadTextBytes(const QString &path, QString *error = nullptr);

// The whole file as text; an empty text when the file does not exist.
// nullopt, with the reason in *error, when it exists but cannot be read.
// leaning, when given, tells from the bytes which way the file leans.
std::optional<QString> Read(const QString &path, QString *error = nullptr, const TLeaningOf &leaning = {});

// Writes the text as UTF-8 through a temporary file in the same folder
// ("<name>.tessavo-XXXXXX", the name shortened to stay within the system's
// limit) that is synced to disk and renamed over the old file, then syncs
// the folder, so that a failure at any point before the rename leaves the
// previous file whole; once renamed, the write has happened (a folder that
// could not be synced is told to a TUnsyncedWrites that gathers). Temporary
// files that an earlier crash left beside the file are removed. False, with
// the reason in *error, when it did not happen.
bool WriteAtomic(const QString &path, const QString &text, QString *error = nullptr);

// The same for bytes as they are.
bool WriteBytesAtomic(const QString &path, const QByteArray &bytes, QString *error = nullptr);
// The same for content that write puts into the device piece by piece as it
// is made, so that it is never whole in memory. write returns false when it
// could not make all of it.
bool WriteStreamAtomic(const QString &path, const std::function<bool(QIODevice &)> &write, QString *error = nullptr);

// Writes the bytes into a file that is not a regular one (a device, a FIFO)
// in place, the way a shell's redirection would. False, with the system's
// reason in *error, when not all of them were written.
bool WriteInPlace(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// Removes the file when it exists. False, with "Unable to write to <path>"
// in *error, when it exists and stays.
bool RemoveFile(const QString &path, QString *error = nullptr);

// Whether the name is one of the temporary files that the writers above
// make ("<name>.tessavo-XXXXXX"), which only a write stopped by a crash or
// a kill leaves behind.
bool IsTemporaryName(QStringView name);
// The temporary files of writes of the file at path that lie beside it now.
QStringList TemporariesOf(const QString &path);

// Gathers, while it lives, the files that this thread wrote whose folder
// could not be synced after the rename: each reads as written, but a power
// cut soon after may undo the write. Gatherers nest; each one gathers what
// was written while it lived.
class TUnsyncedWrites {
public:
    TUnsyncedWrites();
    ~TUnsyncedWrites();
    TUnsyncedWrites(const TUnsyncedWrites &) = delete;
    TUnsyncedWrites &operator=(const TUnsyncedWrites &) = delete;

    const QStringList &Files() const { return m_files; }

private:
    QStringList m_files;
};
// What the user is told of such files: saved, but a power cut soon may
// lose it; the folders named. Empty for none.
QString UnsyncedWarning(const QStringList &files);

// Fault injection for tests: while set, a write whose path the predicate
// accepts stops half-way as on a full disk.
using WriteFault = std::function<bool(const QString &path)>;
void SetWriteFault(WriteFault fault);
// While set, syncing a file whose path the predicate accepts fails as on a
// failing disk.
void SetSyncFault(WriteFault fault);
// While set, replacing a file whose path the predicate accepts by its new
// content fails as on a failing disk.
void SetRenameFault(WriteFault fault);
// While set, syncing the folder of a file whose path the predicate accepts,
// once the file is replaced, fails as on a failing disk.
void SetFolderSyncFault(WriteFault fault);
// While set, removing a file whose path the predicate accepts fails as on a
// failing disk.
void SetRemoveFault(WriteFault fault);
// Called with the path once the new content is written in full and before
// it replaces the old file: the moment where a crash must lose nothing.
void SetBeforeReplace(std::function<void(const QString &path)> hook);

}  // namespace TextFile
