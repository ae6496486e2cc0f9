#include "catalogue/CatalogueEdits.h"

#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueStore.h"
#include "catalogue/EntrySave.h"
#include "catalogue/LayoutFile.h"
#include "core/NumberFormat.h"
#include "core/TextFile.h"

namespace {

// A catalogue writer's answer, with the user's message on failure.
bool written(bool ok, QString *error)
{
    if (!ok && error)
        *error = CatalogueWriteError();
    return ok;
}

// Empties the cells of one sheet's layout that place the design; true when
// nothing needed doing.
bool clearCells(const QString &quireId, const QString &stickyId, QString *error)
{
    auto entries = ReadLayoutFile(quireId);
    if (!entries)
        return true;
    bool changed = false;
    for (TLayoutEntry &e : *entries) {
        if (e.StickyId == stickyId) {
            e.StickyId.clear();
            changed = true;
        }
    }
    return !changed || WriteLayoutFile(quireId, *entries, error, ReadLayoutExtras(quireId));
}

// The lock for a change, or false with its reason in *error.
bool locked(const TCatalogueLock &lock, QString *error)
{
    if (!lock.Locked() && error)
        *error = lock.ErrorString();
    return lock.Locked();
}

bool places(const QString &quireId, const QString &stickyId)
{
    const auto entries = ReadLayoutFile(quireId);
    if (!entries)
        return false;
    for (const TLayoutEntry &e : *entries)
        if (e.StickyId == stickyId)
            return true;
    return false;
}

}  // namespace

std::vector<const TQuire *> SheetsUsingSticky(const QString &stickyId)
{
    std::vector<const TQuire *> sheets;
    for (const auto &q : Quires)
        if (places(q->ID(), stickyId))
            sheets.push_back(q.get());
    return sheets;
}

bool DeleteSticky(int index, QString *error)
{
    const TCatalogueLock lock;
    if (!locked(lock, error))
        return false;
    const TSticky &sticky = *Stickies.at(size_t(index));
    // Every sheet the file has now, those of other programs too.
    for (const IniEntry &e : CatalogFile->Read().SectionEntries(QuireSection))
        if (Numbers::IsDecimalDigits(e.Key) && !clearCells(e.Key, sticky.ID(), error))
            return false;
    // The line goes first: a design whose file is gone would not print,
    // while a file without its line is only a leftover.
    if (!written(SaveSticky(sticky, true), error) || !TextFile::RemoveFile(StickyDefFileName(sticky.ID()), error))
        return false;
    Stickies.erase(Stickies.begin() + index);
    return true;
}

bool DeleteQuire(int index, QString *error)
{
    const TCatalogueLock lock;
    if (!locked(lock, error))
        return false;
    const TQuire &quire = *Quires.at(size_t(index));
    if (!written(SaveQuire(quire, true), error) || !WriteLayoutFile(quire.ID(), {}, error))
        return false;
    Quires.erase(Quires.begin() + index);
    return true;
}

TDimension *AddDimension(std::unique_ptr<TDimension> dimension, QString *error)
{
    TDimension *added = dimension.get();
    Dimensions.push_back(std::move(dimension));
    if (!SaveNewDimension(*added) && error)
        *error = CatalogueWriteError();
    SortDimensions();
    return added;
}

QString PictureCopyName(const QString &designId, int tag, const QString &suffix)
{
    return QStringLiteral("IMG_%1_%2").arg(designId).arg(tag)
        + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
}
