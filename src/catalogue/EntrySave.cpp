#include "catalogue/EntrySave.h"

#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueStore.h"
#include "catalogue/FileForms.h"
#include "core/NumberFormat.h"
#include "core/TextFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <limits>
#include <set>

#include <dirent.h>

namespace {

// First line of every commit file; decode refuses a file that starts otherwise, so a change here
// leaves commit files already on disk unapplied.
const QByteArray kMagic = "Tessavo commit 1";
// The patterns in idsInUse spell this suffix out again, so the two must change together.
const QString kCommitSuffix = QStringLiteral(".commit");
// A commit file carries a design's pictures: room for several of the
// largest that are read.
constexpr qint64 kMaxCommitBytes = 4 * TextFile::MaxPictureBytes;

QString sectionOf(TEntryKind kind) { return kind == TEntryKind::Sticky ? StickySection : QuireSection; }

QString ownFilePath(const TCatalogue &catalogue, TEntryKind kind, const QString &id)
{
    return kind == TEntryKind::Sticky ? catalogue.StickyDefFileName(id) : catalogue.QuireDefFileName(id);
}

// One change to the catalogue: a line of a section written or removed, and
// files of Data/ written or removed.
struct Commit {
    // One of the two entry sections; decode accepts no other.
    QString Section;
    // The entry's id, in decimal digits.
    QString Key;
    // nullopt removes the line, as the undo of a new entry does.
    std::optional<QString> Line;
    // Plain names within Data/ with their new bytes, or nullopt to remove the file. apply handles
    // them in this order.
    std::vector<std::pair<QString, std::optional<QByteArray>>> Files;
};

// Header lines, an empty line, then the bytes of the written files back to back in header order.
// Files of 3 and 5 bytes give two "Write=" lines with those sizes and 8 bytes after the empty
// line. The size stands before the name, so that a name may itself contain spaces.
QByteArray encode(const Commit &c)
{
    QByteArray out = kMagic + '\n';
    out += "Section=" + c.Section.toUtf8() + '\n';
    out += "Key=" + c.Key.toUtf8() + '\n';
    out += c.Line ? "Line=" + c.Line->toUtf8() + '\n' : QByteArray("NoLine\n");
    for (const auto &[name, bytes] : c.Files)
        out += bytes ? "Write=" + QByteArray::number(bytes->size()) + ' ' + name.toUtf8() + '\n'
                     : "Remove=" + name.toUtf8() + '\n';
    out += '\n';
    for (const auto &[name, bytes] : c.Files)
        if (bytes)
            out += *bytes;
    return out;
}

// Gives a Commit only when the whole file makes sense, since a partly understood one would replace
// an entry with half its content. Unknown header lines, missing bytes and surplus bytes each give
// nullopt.
std::optional<Commit> decode(const QByteArray &bytes)
{
    Commit c;
    // Runs parallel to c.Files, as the bytes come only after the header; -1 marks a file to
    // remove, which has none.
    std::vector<std::pair<QString, qint64>> sizes;
    qsizetype at = 0;
    bool first = true;
    while (true) {
        const qsizetype end = bytes.indexOf('\n', at);
        // Without a line break here the header was cut off before its empty line.
        if (end < 0)
            return std::nullopt;
        const QByteArray line = bytes.mid(at, end - at);
        at = end + 1;
        if (first) {
            if (line != kMagic)
                return std::nullopt;
            first = false;
            continue;
        }
        if (line.isEmpty())
            break;
        // Only the first "=" separates, so a value may contain more of them.
        const qsizetype eq = line.indexOf('=');
        const QByteArray key = line.left(eq);
        const QString value = QString::fromUtf8(line.mid(eq + 1));
        if (line == "NoLine") {
            c.Line.reset();
        } else if (key == "Section") {
            c.Section = value;
        } else if (key == "Key") {
            c.Key = value;
        } else if (key == "Line") {
            c.Line = value;
        } else if (key == "Remove") {
            c.Files.emplace_back(value, std::nullopt);
            sizes.emplace_back(value, -1);
        } else if (key == "Write") {
            const qsizetype space = value.indexOf(QLatin1Char(' '));
            const auto size = Numbers::ParseInt64(QStringView(value).left(space));
            if (space < 0 || !size || *size < 0)
                return std::nullopt;
            c.Files.emplace_back(value.mid(space + 1), QByteArray());
            sizes.emplace_back(value.mid(space + 1), *size);
        } else {
            return std::nullopt;
        }
    }
    if ((c.Section != StickySection && c.Section != QuireSection) || !Numbers::IsDecimalDigits(c.Key))
        return std::nullopt;
    for (size_t i = 0; i < c.Files.size(); ++i) {
        // apply joins the name to the Data/ folder, so anything but a plain file name is refused.
        if (!IsPlainFileName(c.Files[i].first))
            return std::nullopt;
        if (sizes[i].second < 0)
            continue;
        if (at + sizes[i].second > bytes.size())
            return std::nullopt;
        c.Files[i].second = bytes.mid(at, qsizetype(sizes[i].second));
        at += qsizetype(sizes[i].second);
    }
    // The sizes must use up the file exactly: with 8 bytes announced, 7 fail in the loop above and
    // 9 fail here.
    if (at != bytes.size())
        return std::nullopt;
    return c;
}

QString unableToWrite(const QString &path) { return QStringLiteral("Unable to write to %1").arg(path); }

// Writes the commit's files, then its line. On failure *error names what
// could not be written.
bool apply(TCatalogue &catalogue, const Commit &c, QString *error)
{
    // Files go before the line, so a stop in between leaves the old catalogue line. The first
    // failure ends the work and leaves earlier files replaced; the caller must undo them or keep
    // the commit file.
    for (const auto &[name, bytes] : c.Files) {
        // Joined without a separator: DataFolder has to end with one.
        const QString path = catalogue.Paths.DataFolder + name;
        const bool ok = bytes ? TextFile::WriteBytesAtomic(path, *bytes) : TextFile::RemoveFile(path);
        if (!ok) {
            if (error)
                *error = unableToWrite(path);
            return false;
        }
    }
    if (!SaveEntryLine(catalogue, c.Section, c.Key, c.Line)) {
        if (error)
            *error = CatalogueWriteError(catalogue);
        return false;
    }
    return true;
}

// nullopt stands for a missing file, which an undo turns into a removal.
std::optional<QByteArray> currentBytes(const QString &path)
{
    if (!QFileInfo::exists(path))
        return std::nullopt;
    return TextFile::ReadBytes(path, kMaxCommitBytes).value_or(QByteArray());
}

// What puts the files and the line of a commit back as they are now.
Commit undoOf(const QString &dataFolder, const Commit &c, const TEntryOnDisk &now)
{
    Commit undo{c.Section, c.Key, now.Line, {}};
    // Has to run before the commit is applied, as it reads what the files hold at this moment. A
    // picture that is new gets nullopt and is removed again by the undo.
    for (const auto &[name, bytes] : c.Files)
        undo.Files.emplace_back(name, currentBytes(dataFolder + name));
    return undo;
}

// The ids in use: of lines, of files in Data/ and of the marks.
std::set<std::int64_t> idsInUse(const TCatalogue &catalogue, TEntryKind kind, std::int64_t *mark)
{
    std::set<std::int64_t> used;
    const auto add = [&](QStringView text) {
        if (const auto n = Numbers::ParseInt64(text); n && *n > 0)
            used.insert(*n);
    };
    const IniDocument doc = catalogue.File ? catalogue.File->Read() : IniDocument();
    for (const IniEntry &e : doc.SectionEntries(sectionOf(kind)))
        if (Numbers::IsDecimalDigits(e.Key))
            add(e.Key);
    // The mark is the larger of the loaded one and the one in the file, so ids that another
    // program handed out since the load are respected. A mark that does not read as a number
    // counts as 0.
    const bool sticky = kind == TEntryKind::Sticky;
    *mark = std::max(
        sticky ? catalogue.Settings.LastStickyID : catalogue.Settings.LastQuireID,
        Numbers::ParseInt64(doc.ReadString(QStringLiteral("SETTINGS"), sticky ? LastStickyIDKey : LastQuireIDKey))
            .value_or(0));
    // Pictures and commit files count as well: "IMG_7_a.png" takes 7 through the second group, and
    // "STK_000002.def.commit" keeps 2 taken while its save is pending.
    static const QRegularExpression stickyFiles(QStringLiteral("^(?:STK_(\\d+)\\.def(?:\\.commit)?|IMG_(\\d+)_.*)$"),
                                                QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression quireFiles(QStringLiteral("^QR_(\\d+)\\.def(?:\\.commit)?$"),
                                               QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression &pattern = sticky ? stickyFiles : quireFiles;
    for (const QString &name : QDir(catalogue.Paths.DataFolder).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QRegularExpressionMatch m = pattern.match(name);
        if (m.hasMatch())
            add(m.captured(1).isEmpty() ? m.capturedView(2) : m.capturedView(1));
    }
    // Entries held in memory count even where the disk shows no trace of them.
    if (sticky)
        for (const auto &s : catalogue.Stickies)
            add(s->ID());
    else
        for (const auto &q : catalogue.Quires)
            add(q->ID());
    return used;
}

// What stopped saves left in a folder: commit files, and the temporary
// files of writes that never reached their rename.
struct Leftovers {
    QStringList Commits;
    QStringList Temporaries;
};

// Every load looks, and a shop's Data/ holds thousands of files: the folder
// is read once, unsorted, by name alone, and only a name that ends as a
// commit file's (in any case) or as a temporary file's is looked at further.
Leftovers leftoversIn(const QString &folder)
{
    Leftovers found;
    DIR *dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return found;
    const QByteArray suffix = kCommitSuffix.toLatin1();
    const QByteArrayView temporary(".tessavo-");
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArrayView name(entry->d_name);
        const bool commit =
            name.size() > suffix.size() && name.last(suffix.size()).compare(suffix, Qt::CaseInsensitive) == 0;
        const bool maybeTemporary =
            name.size() > temporary.size() + 6 && name.sliced(name.size() - 6 - temporary.size()).startsWith(temporary);
        if (!commit && !maybeTemporary)
            continue;
        const QString fileName = QFile::decodeName(entry->d_name);
        const QString path = folder + fileName;
        if (!QFileInfo(path).isFile())
            continue;
        if (commit)
            found.Commits << path;
        else if (TextFile::IsTemporaryName(fileName))
            found.Temporaries << path;
    }
    ::closedir(dir);
    return found;
}

// Whether the catalogue still wants what a commit file holds: it names the
// entry, or it never named it (a new entry whose save stopped before its
// line: the mark of the ids given out is below the entry's). An entry that
// the catalogue named once and names no more was deleted after the commit
// file was written, and the commit file must not bring it back.
bool stillWanted(const TCatalogue &catalogue, const Commit &c)
{
    if (!catalogue.File)
        return false;
    const IniDocument doc = catalogue.File->Read();
    if (doc.Value(c.Section, c.Key))
        return true;
    const QString &markKey = c.Section == StickySection ? LastStickyIDKey : LastQuireIDKey;
    const std::int64_t mark = Numbers::ParseInt64(doc.ReadString(QStringLiteral("SETTINGS"), markKey)).value_or(0);
    const auto id = Numbers::ParseInt64(c.Key);
    return id && *id > mark;
}

// What settling does with a file that is not a whole commit file of ours.
enum class Foreign {
    Keep,    // this program never completes it; a later one may
    Remove,  // the entry's files are about to change: it could only undo that
};

// Completes the save that a commit file stands for where the catalogue
// still wants it, and removes the commit file. False, with the reason in
// *error, when the save could not be completed, the commit file could not
// be read, or it stays.
bool settle(TCatalogue &catalogue, const QString &path, Foreign foreign, QString *error)
{
    QString reason;
    const auto bytes = TextFile::ReadBytes(path, kMaxCommitBytes, &reason);
    if (!bytes) {
        if (!QFileInfo::exists(path))
            return true;
        if (error)
            *error = QCoreApplication::translate("TextFile", "Nije moguće pročitati %1: %2").arg(path, reason);
        return false;
    }
    const auto commit = decode(*bytes);
    if (!commit && foreign == Foreign::Keep)
        return true;
    if (commit && stillWanted(catalogue, *commit) && !apply(catalogue, *commit, error))
        return false;
    return TextFile::RemoveFile(path, error);
}

}  // namespace

TCatalogueLock::TCatalogueLock(const TCatalogue &catalogue)
    : FileLock(IniFile::LockFileName(catalogue.Paths.CatalogFile))
{
}

// Reads the disk, not the entries in memory, and takes no lock itself.
TEntryOnDisk ReadEntryOnDisk(const TCatalogue &catalogue, TEntryKind kind, const QString &id)
{
    TEntryOnDisk on;
    if (catalogue.File)
        on.Line = catalogue.File->Read().Value(sectionOf(kind), id);
    on.File = currentBytes(ownFilePath(catalogue, kind, id));
    return on;
}

QString NextFreeID(const TCatalogue &catalogue, TEntryKind kind)
{
    std::int64_t mark = 0;
    const std::set<std::int64_t> used = idsInUse(catalogue, kind, &mark);
    // The set is sorted, so its last element is the highest id. With mark 5 and highest id 7 the
    // result is 8; with nothing in use it is 2. Gaps below the top are left alone.
    const std::int64_t top = std::max<std::int64_t>({1, mark, used.empty() ? 1 : *used.rbegin()});
    if (top < std::numeric_limits<std::int64_t>::max())
        return QString::number(top + 1);
    // At the top of the range: the smallest id not in use.
    std::int64_t free = 2;
    while (used.count(free))
        ++free;
    return QString::number(free);
}

TSaveOutcome SaveEntry(TCatalogue &catalogue, TEntryKind kind, QString *id,
                       const std::function<TEntryContent(const QString &id)> &content,
                       const std::optional<TEntryOnDisk> &opened, QString *message)
{
    const auto tell = [&](TSaveOutcome outcome, const QString &text) {
        if (message)
            *message = text;
        return outcome;
    };
    const auto failed = [&](const QString &reason) { return tell(TSaveOutcome::Failed, reason); };
    const TCatalogueLock lock(catalogue);
    if (!lock.Locked())
        return failed(lock.ErrorString());
    // What stopped saves left is completed first: the entry is compared as
    // it loads, and no id is given out while the save of a new entry waits
    // to be completed (a commit file is judged by the ids given out).
    CompletePendingSaves(catalogue);
    const TextFile::TUnsyncedWrites unsynced;
    if (id->isEmpty())
        *id = NextFreeID(catalogue, kind);
    // What the entry holds now: compared with what its editor opened, and
    // put back if the save cannot finish.
    const TEntryOnDisk now = ReadEntryOnDisk(catalogue, kind, *id);
    if (opened && now != *opened)
        return now.Line ? TSaveOutcome::ChangedElsewhere : TSaveOutcome::DeletedElsewhere;
    const TEntryContent c = content(*id);
    const QString ownPath = ownFilePath(catalogue, kind, *id);
    const QString own = QFileInfo(ownPath).fileName();
    Commit commit{sectionOf(kind), *id, c.Line, {}};
    for (const TDataFile &picture : c.Pictures)
        commit.Files.emplace_back(picture.Name, picture.Bytes);
    commit.Files.emplace_back(
        own, c.FileText ? std::optional(OwnFileBytes(catalogue, kind, now, *c.FileText, c.FileInUtf8)) : std::nullopt);
    const Commit undo = undoOf(catalogue.Paths.DataFolder, commit, now);

    const QString journal = ownPath + kCommitSuffix;
    if (!TextFile::WriteBytesAtomic(journal, encode(commit)))
        return failed(unableToWrite(journal));
    QString reason;
    if (apply(catalogue, commit, &reason)) {
        QStringList notes;
        // A commit file that stays holds what the files hold now; a delete
        // removes it first, and a load never completes it for an entry
        // deleted since.
        if (!TextFile::RemoveFile(journal))
            notes << QCoreApplication::translate("EntrySave",
                                                 "Spremljeno je, ali datoteka %1 nije obrisana: disk možda ne "
                                                 "radi ispravno.")
                         .arg(journal);
        if (const QString warning = TextFile::UnsyncedWarning(unsynced.Files()); !warning.isEmpty())
            notes << warning;
        return tell(TSaveOutcome::Saved, notes.join(QStringLiteral("\n\n")));
    }
    // Put back what was there; where even that fails, the commit file
    // stays and the next load completes the save. A commit file that stays
    // once the old version is back is made to hold that version, so that
    // no load brings the failed save back.
    if (apply(catalogue, undo, nullptr)
        && (TextFile::RemoveFile(journal) || TextFile::WriteBytesAtomic(journal, encode(undo))))
        return failed(reason);
    return tell(TSaveOutcome::Saved,
                QCoreApplication::translate("EntrySave",
                                            "Spremanje nije dovršeno (%1); dovršit će se kad se katalog idući put "
                                            "učita.")
                    .arg(reason));
}

bool SettleCommit(TCatalogue &catalogue, TEntryKind kind, const QString &id, QString *error)
{
    return settle(catalogue, ownFilePath(catalogue, kind, id) + kCommitSuffix, Foreign::Remove, error);
}

void CompletePendingSaves(TCatalogue &catalogue)
{
    const Leftovers data = leftoversIn(catalogue.Paths.DataFolder);
    const QStringList beside = TextFile::TemporariesOf(catalogue.Paths.CatalogFile);
    if (data.Commits.isEmpty() && data.Temporaries.isEmpty() && beside.isEmpty())
        return;
    // Every file of the catalogue is written under the lock: while it is
    // held, no temporary file of Data/ or of the catalogue file is being
    // written.
    const TCatalogueLock lock(catalogue);
    if (!lock.Locked())
        return;
    for (const QString &path : data.Temporaries + beside)
        QFile::remove(path);
    for (const QString &path : data.Commits)
        settle(catalogue, path, Foreign::Keep, nullptr);
}
