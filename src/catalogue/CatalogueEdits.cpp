#include "catalogue/CatalogueEdits.h"

#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueStore.h"
#include "catalogue/EntrySave.h"
#include "catalogue/LayoutFile.h"
#include "core/NumberFormat.h"
#include "core/TextFile.h"

namespace {

// A catalogue writer's answer, with the user's message on failure.
bool written(const TCatalogue &catalogue, bool ok, QString *error)
{
    if (!ok && error)
        *error = CatalogueWriteError(catalogue);
    return ok;
}

// Empties the cells of one sheet's layout that place the design; true when
// nothing needed doing.
bool clearCells(const TCatalogue &catalogue, const QString &quireId, const QString &stickyId, QString *error)
{
    auto entries = ReadLayoutFile(catalogue, quireId);
    if (!entries)
        return true;
    bool changed = false;
    for (TLayoutEntry &e : *entries) {
        if (e.StickyId == stickyId) {
            e.StickyId.clear();
            changed = true;
        }
    }
    return !changed || WriteLayoutFile(catalogue, quireId, *entries, error, ReadLayoutExtras(catalogue, quireId));
}

// The lock for a change, or false with its reason in *error.
bool locked(const TCatalogueLock &lock, QString *error)
{
    if (!lock.Locked() && error)
        *error = lock.ErrorString();
    return lock.Locked();
}

bool places(const TCatalogue &catalogue, const QString &quireId, const QString &stickyId)
{
    const auto entries = ReadLayoutFile(catalogue, quireId);
    if (!entries)
        return false;
    for (const TLayoutEntry &e : *entries)
        if (e.StickyId == stickyId)
            return true;
    return false;
}

}  // namespace

std::vector<const TQuire *> SheetsUsingSticky(const TCatalogue &catalogue, const QString &stickyId)
{
    std::vector<const TQuire *> sheets;
    for (const auto &q : catalogue.Quires)
        if (places(catalogue, q->ID(), stickyId))
            sheets.push_back(q.get());
    return sheets;
}

bool DeleteSticky(TCatalogue &catalogue, int index, QString *error)
{
    const TCatalogueLock lock(catalogue);
    if (!locked(lock, error))
        return false;
    const TSticky &sticky = *catalogue.Stickies.at(size_t(index));
    // No commit file of a stopped save may bring back the design or its
    // cells afterwards.
    CompletePendingSaves(catalogue);
    if (!SettleCommit(catalogue, TEntryKind::Sticky, sticky.ID(), error))
        return false;
    // Every sheet the file has now, those of other programs too.
    for (const IniEntry &e : catalogue.File->Read().SectionEntries(QuireSection))
        if (Numbers::IsDecimalDigits(e.Key)
            && (!SettleCommit(catalogue, TEntryKind::Quire, e.Key, error)
                || !clearCells(catalogue, e.Key, sticky.ID(), error)))
            return false;
    // The line goes first: a design whose file is gone would not print,
    // while a file without its line is only a leftover.
    if (!written(catalogue, SaveSticky(catalogue, sticky, true), error)
        || !TextFile::RemoveFile(catalogue.StickyDefFileName(sticky.ID()), error))
        return false;
    catalogue.Stickies.erase(catalogue.Stickies.begin() + index);
    return true;
}

bool DeleteQuire(TCatalogue &catalogue, int index, QString *error)
{
    const TCatalogueLock lock(catalogue);
    if (!locked(lock, error))
        return false;
    const TQuire &quire = *catalogue.Quires.at(size_t(index));
    CompletePendingSaves(catalogue);
    if (!SettleCommit(catalogue, TEntryKind::Quire, quire.ID(), error)
        || !written(catalogue, SaveQuire(catalogue, quire, true), error)
        || !WriteLayoutFile(catalogue, quire.ID(), {}, error))
        return false;
    catalogue.Quires.erase(catalogue.Quires.begin() + index);
    return true;
}

TDimension *AddDimension(TCatalogue &catalogue, std::unique_ptr<TDimension> dimension, QString *error)
{
    TDimension *added = dimension.get();
    catalogue.Dimensions.push_back(std::move(dimension));
    if (!SaveNewDimension(catalogue, *added) && error)
        *error = CatalogueWriteError(catalogue);
    catalogue.SortDimensions();
    return added;
}

QString PictureCopyName(const QString &designId, int tag, const QString &suffix)
{
    return QStringLiteral("IMG_%1_%2").arg(designId).arg(tag)
        + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
}
