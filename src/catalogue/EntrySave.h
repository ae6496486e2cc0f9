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
// stopped before its commit file was whole changed nothing.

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
// that the entry names (its pictures).
struct TEntryContent {
    QString Line;
    std::optional<QString> FileText;
    std::vector<TDataFile> Pictures;
};

enum class TSaveOutcome {
    Saved,
    ChangedElsewhere,  // another program saved the entry since it was opened
    DeletedElsewhere,  // another program deleted it
    Failed,            // nothing changed; *error says why
};

// Saves an entry. With *id empty it is a new one: its id is given out now,
// one above every id that the catalogue file, its marks and the files of
// Data/ show, and *id gets it. For an existing entry, `opened` is what it
// held on disk when its editor opened it; when the disk holds something
// else now, nothing is written and the outcome says what happened.
TSaveOutcome SaveEntry(TCatalogue &catalogue, TEntryKind kind, QString *id,
                       const std::function<TEntryContent(const QString &id)> &content,
                       const std::optional<TEntryOnDisk> &opened, QString *error);

// The next id of the kind, given out against what is on disk now. Call it
// while holding TCatalogueLock when the id is to be used at once.
QString NextFreeID(const TCatalogue &catalogue, TEntryKind kind);

// Completes every save that was stopped half-way, so that each entry loads
// as a whole: as saved where the commit file was written in full.
void CompletePendingSaves(TCatalogue &catalogue);
