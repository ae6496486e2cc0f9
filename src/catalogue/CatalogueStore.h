#pragma once

#include "core/Paths.h"

#include <QStringList>

class TSticky;
class TQuire;

enum class LoadMode {
    ReadWrite,  // creates Data/ and writes the built-in sizes when missing
    ReadOnly,   // touches nothing on disk
};

// Reads the catalogue file into Dimensions, Stickies, Quires and
// AppSettings, replacing whatever they held. Damaged lines are skipped or
// read as 0 (see the tolerant reading in the .cpp); a missing file is an
// empty catalogue. Only a file that exists but cannot be read gives false,
// with the reason in *error; the catalogue is then empty but for the sizes.
//
// A print of a few sheets out of thousands reads only what it needs: given
// sheet numbers or exact names (`onlySheets`, read-only loads only), only
// those sheets are read, and only the designs their layout files place.
bool LoadCatalogue(const CataloguePaths &paths, LoadMode mode = LoadMode::ReadWrite, QString *error = nullptr,
                   const QStringList &onlySheets = {});

// The writers. Each changes the catalogue file on disk before it returns and
// answers false when it could not (CatalogFile->ErrorString() says why);
// the file then stays as it was.
bool SaveSettings();
bool SaveDimensions();
bool SaveSticky(const TSticky &sticky, bool Delete);
bool SaveQuire(const TQuire &quire, bool Delete);

// What the user is told when a writer failed: "Unable to write to <file>".
QString CatalogueWriteError();

// The catalogue lines of a design and of a sheet, as SaveSticky and
// SaveQuire write them.
QString StickyLine(const TSticky &sticky);
QString QuireLine(const TQuire &quire);
