#pragma once

#include <QAnyStringView>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

// The layout file of a sheet, Data/QR_<padded id>.def: which design sits in
// which cell. One section per cell, named by the cell index (0, 1, 2, ...),
// with the keys Row, Col and Sticky (the design's id, empty for an empty
// cell); after them a section "Data" whose key File names the data file
// whose records fill the designs' fields, when the sheet has one (Sheet
// the workbook's sheet chosen, Records and Where the records chosen when
// the user asked to keep them; QuantityColumn the column that gives each
// record's number of labels, PictureFolder the folder of the pictures that
// fields name, each when set, with or without a data file), and a
// section "Stock" whose keys Brand and Part name the label product the
// sheet was made from, when it was, Paper its paper, when not A4, and
// Placement how the labels sit in their cells, when not as this program
// places them. The original program reads the cells and leaves the other
// sections be.
class TCatalogue;

struct TLayoutEntry {
    std::int32_t Row = -1;
    std::int32_t Col = -1;
    QString StickyId;
};

// A label product by maker and code.
struct TProductRef {
    QString Brand;
    QString Part;
    bool IsEmpty() const { return Brand.isEmpty() && Part.isEmpty(); }
    bool operator==(const TProductRef &) const = default;
};

// What a layout file keeps beside the cells.
struct TLayoutExtras {
    QString DataFile;
    TProductRef Product;
    QString Paper;  // as PaperKey writes it; empty for A4
    // How the labels are placed in their cells: empty as this program
    // places them, "Original" as the original program did (see
    // TQuireSheet::OriginalPlacement).
    QString Placement;
    // Of the data file: the workbook's sheet, the records chosen.
    QString DataSheet = {};
    QString Records = {};
    QString Where = {};
    // "Količina iz stupca": the column whose whole numbers say how many
    // labels each record prints; empty, one each.
    QString QuantityColumn = {};
    // The folder of the pictures that a picture's field names ("${Slika}").
    QString PictureFolder = {};
};

// The placement of the original program, as a layout file names it.
extern const QString OriginalPlacementKey;

// Called with each entry's row, column and design id, in the file's order.
using TLayoutEntryVisitor = std::function<void(std::int32_t row, std::int32_t col, QAnyStringView stickyId)>;

// The entries of the file as ReadLayoutFile reads them, handed to entry one
// by one as they are read, so that a list of thousands of sheets builds
// none of them; false, with *error, where ReadLayoutFile gives nullopt.
bool VisitLayoutFile(const TCatalogue &catalogue, const QString &quireId, const TLayoutEntryVisitor &entry,
                     QString *error = nullptr, TLayoutExtras *extras = nullptr);

// The entries of sections 0, 1, 2, ... up to the first missing one; a
// missing or unreadable Row or Col reads as -1. A missing file holds none;
// a file that exists but cannot be read gives nullopt and the reason in
// *error. With extras, they are read from the same file too.
std::optional<std::vector<TLayoutEntry>> ReadLayoutFile(const TCatalogue &catalogue, const QString &quireId,
                                                        QString *error = nullptr, TLayoutExtras *extras = nullptr);
// Empty when the file is missing, cannot be read or lies outside Data/.
TLayoutExtras ReadLayoutExtras(const TCatalogue &catalogue, const QString &quireId);

// The text of a layout file with these entries; nullopt without entries,
// where the sheet has no file.
std::optional<QString> LayoutFileText(const std::vector<TLayoutEntry> &entries, const TLayoutExtras &extras = {});

// Writes the entries whole and atomically; without entries removes the
// file. On failure the previous file stays and *error says
// "Unable to write to <path>".
bool WriteLayoutFile(const TCatalogue &catalogue, const QString &quireId, const std::vector<TLayoutEntry> &entries,
                     QString *error = nullptr, const TLayoutExtras &extras = {});
