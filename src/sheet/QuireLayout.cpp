/*
 * Carries the designs of a sheet's cells to and from its layout file, and picks cells by work
 * mode. Saving turns the cells into entries of row, column and design id; loading matches such
 * entries to existing cells by row and column and looks the designs up in the catalogue. Cells are
 * never created here, so the grid must be built before loading.
 */
#include "sheet/QuireLayout.h"

#include "catalogue/Catalogue.h"
#include "catalogue/LayoutFile.h"
#include "catalogue/Sticky.h"
#include "label/StickyObject.h"

#include <QHash>

std::vector<TLayoutEntry> LayoutEntries(const TRegionList &cells)
{
    std::vector<TLayoutEntry> entries;
    // Empty cells get an entry as well, with an empty id.
    for (const auto &cell : cells)
        entries.push_back({cell->RowIx, cell->ColIx, cell->Sticky ? cell->Sticky->ID() : QString()});
    return entries;
}

bool SaveQuireLayout(const TCatalogue &catalogue, const QString &quireId, const TRegionList *cells, bool deleteOnly,
                     QString *error, const TLayoutExtras &extras)
{
    return WriteLayoutFile(catalogue, quireId,
                           deleteOnly || !cells ? std::vector<TLayoutEntry>() : LayoutEntries(*cells), error, extras);
}

bool LoadQuireLayout(const TCatalogue &catalogue, TRegionList &cells, const QString &quireId, QString *error)
{
    const auto entries = ReadLayoutFile(catalogue, quireId, error);
    if (!entries)
        return false;
    // The first cell at each place takes the entries for it.
    QHash<std::pair<int, int>, TRegionDef *> byPlace;
    byPlace.reserve(qsizetype(cells.size()));
    // Insert replaces an earlier value, so going backwards leaves the first cell of each place in
    // the hash.
    for (auto it = cells.rbegin(); it != cells.rend(); ++it)
        byPlace.insert({(*it)->RowIx, (*it)->ColIx}, it->get());
    for (const TLayoutEntry &e : *entries) {
        // A place without a cell gives a null pointer, and its entry is passed over.
        if (TRegionDef *cell = byPlace.value({e.Row, e.Col})) {
            cell->Sticky = catalogue.FindStickyById(e.StickyId);
            cell->MissingStickyId = cell->Sticky ? QString() : e.StickyId;
        }
    }
    return true;
}

std::vector<TRegionDef *> ChooseCells(const TRegionList &cells, int workMode, int row, int column)
{
    std::vector<TRegionDef *> chosen;
    for (const auto &cell : cells) {
        // The caller counts from 1 and cells from 0, so row 2 matches RowIx 1.
        const bool rowMatches = cell->RowIx == row - 1;
        const bool columnMatches = cell->ColIx == column - 1;
        const bool take = workMode == 0 || (workMode == 1 && rowMatches)
            || (workMode == 2 && rowMatches && columnMatches) || (workMode == 3 && columnMatches);
        if (take)
            chosen.push_back(cell.get());
    }
    return chosen;
}
