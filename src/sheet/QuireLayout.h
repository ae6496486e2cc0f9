#pragma once

#include "catalogue/LayoutFile.h"
#include "sheet/RegionDef.h"

#include <QString>

// The cells of an open sheet and its layout file (see catalogue/LayoutFile).

// The layout file's entries for the cells.
std::vector<TLayoutEntry> LayoutEntries(const TRegionList &cells);

// Writes the file from the cells, whole and atomically; with deleteOnly, or
// without cells, removes it. On failure the previous file stays and
// *error says "Unable to write to <path>".
// The data file, when given, is kept with the cells.
bool SaveQuireLayout(const TCatalogue &catalogue, const QString &quireId, const TRegionList *cells, bool deleteOnly,
                     QString *error = nullptr, const TLayoutExtras &extras = {});

// Sets the design of each cell that the file names, from the catalogue's designs (sections 0, 1, 2, ...
// up to the first missing one). Rows and columns that no cell has are passed
// over; a cell naming a design that no longer exists stays empty and keeps
// the id in MissingStickyId. A file that exists but cannot be read gives
// false with the reason in *error, and changes no cell.
bool LoadQuireLayout(const TCatalogue &catalogue, TRegionList &cells, const QString &quireId, QString *error = nullptr);

// The cells that a work mode chooses: 0 the whole sheet, 1 row R, 2 the cell
// at row R and column C, 3 column C; R and C count from 1.
std::vector<TRegionDef *> ChooseCells(const TRegionList &cells, int workMode, int row, int column);
