#pragma once

#include "core/TextEncoding.h"

#include <QByteArrayView>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// Reading and writing the program's text files (their encodings: TextEncoding.h).
namespace TextFile {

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
