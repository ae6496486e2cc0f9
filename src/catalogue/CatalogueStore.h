#pragma once

#include "catalogue/EntryMark.h"
#include "core/Paths.h"

#include <QStringList>

#include <optional>

class TCatalogue;
class TDimension;
class TSticky;
class TQuire;
struct NumberFormat;

enum class LoadMode {
    ReadWrite,  // creates Data/ and writes the built-in sizes when missing
    ReadOnly,   // creates nothing; only a save that a stopped program left
                // half-done is completed, as every load does
};

// Reads the catalogue file at the paths into the catalogue, replacing
// whatever it held; the paths are a copy, so that a reload may pass the
// catalogue's own. Damaged lines are skipped or
// read as 0 (see the tolerant reading in the .cpp); a missing file is an
// empty catalogue. Only a file that exists but cannot be read gives false,
// with the reason in *error; the catalogue is then empty but for the sizes.
//
// A print of a few sheets out of thousands reads only what it needs: given
// sheet numbers or exact names (`onlySheets`, read-only loads only), only
// those sheets are read, and only the designs their layout files place.
bool LoadCatalogue(TCatalogue &catalogue, CataloguePaths paths, LoadMode mode = LoadMode::ReadWrite,
                   QString *error = nullptr, const QStringList &onlySheets = {});

// The writers. Each changes the catalogue file on disk before it returns and
// answers false when it could not (CatalogueWriteError() says why);
// the file then stays as it was.
bool SaveSettings(TCatalogue &catalogue);
bool SaveDimensions(TCatalogue &catalogue);
// Adds the line of a size just appended to Dimensions, after the lines the
// file has now, unless the file has that size already. Sizes that another
// program added meanwhile are appended to Dimensions too (unsorted).
bool SaveNewDimension(TCatalogue &catalogue, const TDimension &added);
bool SaveSticky(TCatalogue &catalogue, const TSticky &sticky, bool Delete);
bool SaveQuire(TCatalogue &catalogue, const TQuire &quire, bool Delete);

// Writes a design's or a sheet's line (or, given nullopt, removes it) in
// the section named, and raises the mark of the highest id ever handed out
// as the file holds it now.
bool SaveEntryLine(TCatalogue &catalogue, const QString &section, const QString &id,
                   const std::optional<QString> &line);

// The sections of designs and sheets, and the keys of their marks in
// "SETTINGS".
extern const QString StickySection;
extern const QString QuireSection;
extern const QString LastStickyIDKey;
extern const QString LastQuireIDKey;

// What the user is told when a writer failed: "Unable to write to <file>".
QString CatalogueWriteError(const TCatalogue &catalogue);

// The catalogue lines of a design and of a sheet, as SaveSticky and
// SaveQuire write them into a file of the number format: the fields, each
// closed by ";", then this program's mark (see TEntryMark), with the
// entry's FileInUtf8.
QString StickyLine(const TSticky &sticky, const NumberFormat &format);
QString QuireLine(const TQuire &quire, const NumberFormat &format);
// The mark that a line carries after its last ";".
TEntryMark MarkOfLine(QStringView line);
