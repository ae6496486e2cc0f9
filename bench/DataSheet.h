#pragma once

// The shop's smallest labels filled from a data file: a 10 x 27 sheet of
// 17.8 x 10 mm labels, each with a name and an EAN-8 from the data, and a
// frame; and data files of records for it.
#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueStore.h"
#include "core/IniFile.h"
#include "graphics/Screen.h"
#include "sheet/QuireLayout.h"
#include "sheet/QuireSheet.h"

#include "SmallLabels.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace DataSheet {

// Sheet "2" of the catalogue in the folder holds the labels.
inline const QString Sheet = QStringLiteral("2");

// Writes the catalogue of that one sheet and its design into the folder.
inline void WriteCatalogue(const QString &folder)
{
    Screen::SetPixelsPerInch(96);
    TCatalogue catalogue;
    catalogue.Paths = CataloguePaths::InFolder(folder);
    QDir().mkpath(catalogue.Paths.DataFolder);
    catalogue.File = std::make_unique<IniFile>(catalogue.Paths.CatalogFile);
    TDimension *size = AddSmallLabelSize(catalogue);
    SaveDimensions(catalogue);
    SaveSmallLabelObjects(catalogue, Sheet, QStringLiteral("${Naziv}"), false, TSymbology::Ean8,
                          QStringLiteral("${EAN}"));
    auto design = std::make_unique<TSticky>();
    design->SetID(Sheet);
    design->SetName(QStringLiteral("Mala"));
    design->SetDim(size);
    SaveSticky(catalogue, *design, false);
    TSticky *d = design.get();
    catalogue.Stickies.push_back(std::move(design));

    TQuire quire;
    quire.SetID(Sheet);
    quire.SetName(QStringLiteral("Mali arak"));
    quire.SetDim(size);
    SaveQuire(catalogue, quire, false);
    TQuireSheet sheet(catalogue, quire);
    sheet.BuildQuire();
    sheet.Fill(ChooseCells(sheet.Regions(), 0, 0, 0), d);
    SaveQuireLayout(catalogue, quire.ID(), &sheet.Regions(), false);
}

// Writes a data file of that many records into the folder, each a name and
// an EAN-8's digits, and returns its path: artikli-COUNT.csv.
inline QString WriteRecords(const QString &folder, int count)
{
    const QString path = QDir(folder).filePath(QStringLiteral("artikli-%1.csv").arg(count));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("Naziv;EAN\n");
    for (int k = 1; k <= count; ++k)
        file.write("Artikl " + QByteArray::number(k) + ";" + QByteArray::number(1000000 + k % 9000000) + "\n");
    return path;
}

// The catalogue in a temporary folder of its own.
struct TFolder {
    QTemporaryDir Dir;

    TFolder() { WriteCatalogue(Dir.path()); }
    QString Records(int count) const { return WriteRecords(Dir.path(), count); }
    QString File(const QString &name) const { return Dir.filePath(name); }
};

}  // namespace DataSheet
