#pragma once

#include "core/FileLock.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

// Saving a design or a sheet when other programs may change the same
// catalogue: every save is one change under the catalogue's lock, made to
// what the files hold now, and all or nothing across the files it touches.
//
// A save first writes a commit file beside the entry's own file in Data/
// ("STK_000002.def.commit"): the new catalogue line and every file's new
// content. Only then are the files and the line replaced, and the commit
// file removed last. A save stopped half-way (a crash, a kill, a failing
// disk) leaves the commit file, and the next load completes it; a save
// stopped before its commit file was whole changed nothing. A commit file
// whose entry the catalogue named and names no more is left over from
// before a delete: it is removed, never completed.

class TCatalogue;

enum class TEntryKind { Sticky, Quire };

// The lock that every change to the catalogue is made under.
class TCatalogueLock : public FileLock {
public:
    explicit TCatalogueLock(const TCatalogue &catalogue);
};

// What an entry holds on disk: its catalogue line and its own file (the
// definition or the layout file). nullopt where there is none.
struct TEntryOnDisk {
    std::optional<QString> Line;
    std::optional<QByteArray> File;
    bool operator==(const TEntryOnDisk &) const = default;
};
TEntryOnDisk ReadEntryOnDisk(const TCatalogue &catalogue, TEntryKind kind, const QString &id);

// A file of Data/ that a save writes: a plain name and its bytes.
struct TDataFile {
    QString Name;
    QByteArray Bytes;
};

// What a save writes for an entry of the given id: its catalogue line, its
// own file's text (nullopt removes the file), and further files of Data/
// that the entry names (its pictures). The own file is written in the form
// it has (see FileForms.h), in UTF-8 where FileInUtf8 says so; the line's
// mark says the same then.
struct TEntryContent {
    QString Line;
    std::optional<QString> FileText;
    std::vector<TDataFile> Pictures;
    bool FileInUtf8 = false;
};

enum class TSaveOutcome {
    Saved,
    ChangedElsewhere,  // another program saved the entry since it was opened
    DeletedElsewhere,  // another program deleted it
    Failed,            // the entry is as it was; *message says why
};

// Saves an entry. With *id empty it is a new one: its id is given out now,
// one above every id that the catalogue file, its marks and the files of
// Data/ show, and *id gets it. For an existing entry, `opened` is what it
// held on disk when its editor opened it; when the disk holds something
// else now, nothing is written and the outcome says what happened. Saves
// that stopped programs left half-done are completed first.
//
// *message says why a save failed. After a save it is empty, or what the
// user is still to be told: a commit file that could not be removed, a
// folder that could not be synced (a power cut soon may lose the save), a
// save that could neither finish nor be undone and that the next load
// completes.
TSaveOutcome SaveEntry(TCatalogue &catalogue, TEntryKind kind, QString *id,
                       const std::function<TEntryContent(const QString &id)> &content,
                       const std::optional<TEntryOnDisk> &opened, QString *message);

// The next id of the kind, given out against what is on disk now. Call it
// while holding TCatalogueLock when the id is to be used at once.
QString NextFreeID(const TCatalogue &catalogue, TEntryKind kind);

// Completes every save that was stopped half-way, so that each entry loads
// as a whole: as saved where the commit file was written in full (and the
// entry was not deleted since). The temporary files that stopped writes
// left in Data/ and beside the catalogue file are removed. All of it under
// the lock, which every writer of those files holds, so that nothing that
// another program is writing right now is touched.
void CompletePendingSaves(TCatalogue &catalogue);

// Settles what a stopped save of the entry left before the entry's files
// are changed otherwise than by SaveEntry (a delete, a design taken out of
// a sheet's cells): its commit file is completed as a load would and
// removed, or removed when it is not a whole commit file, so that it cannot
// undo the change later. Call it holding TCatalogueLock. False, with the
// reason in *error, when the commit file stays.
bool SettleCommit(TCatalogue &catalogue, TEntryKind kind, const QString &id, QString *error);
