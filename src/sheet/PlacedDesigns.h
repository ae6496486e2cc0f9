#pragma once

#include "label/StickyObject.h"
#include "sheet/RegionDef.h"

#include <QString>
#include <QStringList>

#include <map>

class TCatalogue;
class TSticky;

// What a design placed on a sheet holds, as its definition file was last
// read.
struct TPlacedDesign {
    TStickyObjectList Objects;  // with their pictures read
    QStringList Errors;         // files that could not be read
    QStringList Notes;          // what was left out of them and prints anyway
    QStringList Pictures;       // pictures that could not be read
    QStringList Fields;         // the columns its fields name
};

// The designs placed on one sheet, by design id, each read from its
// definition file when its cells are drawn.
class TPlacedDesigns {
public:
    explicit TPlacedDesigns(const TCatalogue &catalogue) : m_catalogue(catalogue) {}

    // Reads the design's file (and its pictures) again.
    void Load(const TSticky &sticky);
    // The design as last read, or none.
    const TPlacedDesign *Find(const QString &id) const;
    // The lines that the member holds of each design placed in the cells.
    QStringList Of(QStringList TPlacedDesign::*lines, const TRegionList &cells) const;

private:
    const TCatalogue &m_catalogue;
    std::map<QString, TPlacedDesign> m_designs;
};
