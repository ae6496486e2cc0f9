#include "catalogue/CatalogueEdits.h"

#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueStore.h"
#include "catalogue/LayoutFile.h"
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
bool clearCells(const TQuire &quire, const QString &stickyId, QString *error)
{
    auto entries = ReadLayoutFile(quire.ID());
    if (!entries)
        return true;
    bool changed = false;
    for (TLayoutEntry &e : *entries) {
        if (e.StickyId == stickyId) {
            e.StickyId.clear();
            changed = true;
        }
    }
    return !changed || WriteLayoutFile(quire.ID(), *entries, error);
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
    const TSticky &sticky = *Stickies.at(size_t(index));
    for (const TQuire *q : SheetsUsingSticky(sticky.ID()))
        if (!clearCells(*q, sticky.ID(), error))
            return false;
    if (!TextFile::RemoveFile(StickyDefFileName(sticky.ID()), error) || !written(SaveSticky(sticky, true), error))
        return false;
    Stickies.erase(Stickies.begin() + index);
    return true;
}

bool DeleteQuire(int index, QString *error)
{
    const TQuire &quire = *Quires.at(size_t(index));
    if (!WriteLayoutFile(quire.ID(), {}, error) || !written(SaveQuire(quire, true), error))
        return false;
    Quires.erase(Quires.begin() + index);
    return true;
}

TDimension *AddDimension(std::unique_ptr<TDimension> dimension, QString *error)
{
    TDimension *added = dimension.get();
    Dimensions.push_back(std::move(dimension));
    if (!SaveDimensions() && error)
        *error = CatalogueWriteError();
    SortDimensions();
    return added;
}

QString PictureCopyName(const QString &designId, int tag, const QString &suffix)
{
    return QStringLiteral("IMG_%1_%2").arg(designId).arg(tag) + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
}
