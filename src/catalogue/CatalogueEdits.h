#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TCatalogue;
class TDimension;
class TQuire;

// Changes to the catalogue that touch more than one record or file. Each
// writes through the catalogue writers and the atomic file writer, and says
// why in *error when it could not finish.

// The sheets whose layout file places the design, in catalogue order. A
// layout file that cannot be read counts as not placing it.
std::vector<const TQuire *> SheetsUsingSticky(const TCatalogue &catalogue, const QString &stickyId);

// Deletes the design at the index of the catalogue's designs: empties its cells in the
// layout file of every sheet that places it, removes its definition file and
// its catalogue line, and takes it out of the list. Commit files that
// stopped saves of the design or of those sheets left are settled first
// (SettleCommit). Stops at the first step that fails; the design then stays
// in the list.
bool DeleteSticky(TCatalogue &catalogue, int index, QString *error);

// Deletes the sheet at the index of the catalogue's sheets: its commit file
// (settled as above), its layout file, its catalogue line, and the record.
bool DeleteQuire(TCatalogue &catalogue, int index, QString *error);

// Appends a new size, writes the size list and sorts it; answers the size's
// record. The size is in the list even when the write failed: *error then
// says why, and stays empty otherwise.
TDimension *AddDimension(TCatalogue &catalogue, std::unique_ptr<TDimension> dimension, QString *error);

// The name of a picture's copy in Data/: IMG_<design>_<tag> with the
// extension as it was chosen.
QString PictureCopyName(const QString &designId, int tag, const QString &suffix);
