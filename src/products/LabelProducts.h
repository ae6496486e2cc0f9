#pragma once

#include "core/Units.h"

#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>

#include <vector>

// Label stock as its makers sell it, from the product database of gLabels
// (the XML files of Debian's glabels-data, and a user's own). Lengths are in
// millimetres.

// One grid of labels on the page: the first label's corner and the pitch.
struct TProductLayout {
    int Across = 0;
    int Down = 0;
    TMillimetres X0{};
    TMillimetres Y0{};
    TMillimetres Dx{};
    TMillimetres Dy{};
};

struct TLabelProduct {
    QString Brand;
    QString Part;
    QString Description;
    QString PaperId;  // "A4", "US-Letter", ...; "" for a roll
    QSizeF Page;      // empty when the paper is unknown
    // The label's shape as gLabels names it: "rectangle", "round",
    // "ellipse", "cd"; several when the sheet holds several kinds.
    QStringList Shapes;
    TMillimetres Width{};  // a round label: its diameter
    TMillimetres Height{};
    TMillimetres Corner{};  // the corner's radius of a rectangle
    std::vector<TProductLayout> Layouts;
};

// A length of the database ("70mm", "2.5in", "198.425" in points) in
// millimetres; nullopt for anything else.
std::optional<TMillimetres> ProductLengthMm(const QString &text);

// The folders that hold product files: those of the installed glabels-data
// and the user's own in gLabels' usual places.
QStringList ProductFolders();

// Every product of the folders' *-templates.xml files, those given as
// another's equivalent with that one's geometry, in the files' order. The
// paper sizes come from paper-sizes.xml. Files that cannot be read are
// named in problems and left out.
std::vector<TLabelProduct> ReadLabelProducts(const QStringList &folders, QStringList *problems = nullptr);

// Why a product cannot become a sheet here (several label kinds, a shape
// other than a rectangle or a circle, several grids, labels past the page),
// or empty when it can.
QString ProductUnusableReason(const TLabelProduct &product);

// A usable product as a sheet: the label's size, the grid and the margins
// and gaps that put every label where the product has it.
struct TProductSheet {
    TMillimetres Width{};
    TMillimetres Height{};
    bool Circle = false;
    int Across = 0;
    int Down = 0;
    TMillimetres Left{};
    TMillimetres Top{};
    TMillimetres ColumnGap{};
    TMillimetres RowGap{};
};
TProductSheet ProductSheet(const TLabelProduct &product);
