#include "sheet/PlacedDesigns.h"

#include "catalogue/Catalogue.h"
#include "label/StickyDefinitionFile.h"
#include "sheet/DataMerge.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSet>

#include <set>

void TPlacedDesigns::Load(const TSticky &sticky)
{
    TPlacedDesign &design = m_designs[sticky.ID()];
    design = TPlacedDesign{};
    QStringList &errors = design.Errors;
    QString error;
    QStringList skipped, leftOut;
    // The original program writes no file for a design without objects,
    // and deletes the file when it saves a design so. In a catalogue that
    // only it wrote, a missing file is such a design. Once this program has
    // marked the catalogue, it is one only where the original rewrote the
    // design's line since this program wrote it (the line lost this
    // program's mark, and is not as an earlier version left it): otherwise
    // the file is lost.
    const QString path = m_catalogue.StickyDefFileName(sticky.ID());
    const bool mustExist = m_catalogue.Settings.Marked && sticky.Mark().MaybeThisProgram();
    if (!LoadStickyObjects(m_catalogue, sticky.ID(), TObjectParent{}, design.Objects, &error,
                           mustExist ? MissingDefinition::Error : MissingDefinition::NoObjects, &skipped, &leftOut)) {
        errors << error;
        if (!sticky.Mark().Written && !QFileInfo::exists(path))
            errors << QCoreApplication::translate("QuireSheet",
                                                  "Naljepnicu %1 (%2) zadnja je spremila ranija inačica ovog programa "
                                                  "ili izvorni program; ako ju je izvorni program spremio bez "
                                                  "objekata, otvorite je i spremite ovdje.")
                          .arg(sticky.ID(), sticky.Name());
    } else if (m_catalogue.Settings.Marked && !mustExist && !QFileInfo::exists(path))
        design.Notes << QCoreApplication::translate("QuireSheet",
                                                    "Datoteka %1 ne postoji: naljepnicu %2 (%3) zadnji je spremio "
                                                    "izvorni program, koji briše datoteku naljepnice bez objekata, "
                                                    "pa se ispisuje prazna.")
                            .arg(path, sticky.ID(), sticky.Name());
    // A label that would print without part of its design is not printed.
    if (!skipped.isEmpty())
        errors << SkippedMessage(path, skipped);
    // Lines after a gap were never part of the text as it is read.
    if (!leftOut.isEmpty())
        design.Notes << LeftOutMessage(path, leftOut);
    QSet<QString> fields;
    for (const auto &object : design.Objects)
        for (const QString &name : ObjectFields(*object))
            if (!fields.contains(name)) {
                fields.insert(name);
                design.Fields << name;
            }
    // Pictures are read once per design; every cell shares them. A
    // picture named by fields is read for each record (TDataMerge).
    design.Pictures = LoadObjectPictures(design.Objects, m_catalogue.Paths.DataFolder);
}

const TPlacedDesign *TPlacedDesigns::Find(const QString &id) const
{
    const auto it = m_designs.find(id);
    return it == m_designs.end() ? nullptr : &it->second;
}

QStringList TPlacedDesigns::Of(QStringList TPlacedDesign::*lines, const TRegionList &cells) const
{
    std::set<QString> placed;
    for (const auto &cell : cells)
        if (cell->Sticky)
            placed.insert(cell->Sticky->ID());
    QStringList out;
    for (const auto &[id, design] : m_designs)
        if (placed.count(id))
            out << design.*lines;
    return out;
}
