#pragma once

// A shop's catalogue on disk: label designs and sheets over four built-in
// sizes (70 x 37 mm, 17.8 x 10 mm, circles of 40 mm, 105 x 148 mm), every
// design a name and an EAN-13, every sheet filled with its own design.
// Sheet n uses design n; sheets 5, 9, 13, ... are the 270-label sheets.
#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueStore.h"
#include "core/NumberFormat.h"
#include "core/TextFile.h"
#include "core/Units.h"
#include "graphics/Screen.h"
#include "label/ObjectKinds.h"
#include "label/StickyDefinitionFile.h"
#include "sheet/QuireLayout.h"
#include "sheet/QuireSheet.h"

#include <QDir>
#include <QFile>

#include <array>

namespace Shop {

inline const std::array<QString, 4> SizeCaptions = {QStringLiteral("70,00 x 37,00"), QStringLiteral("17,80 x 10,00"),
                                                    QStringLiteral("fi 40,00"), QStringLiteral("105,00 x 148,00")};

inline QByteArray readAll(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

inline void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}

// A design of the size: a name at the top and an EAN-13 below it.
inline TStickyObjectList designObjects(const TDimension &size)
{
    TStickyObjectList objects;
    const TMillimetres width = size.StickyType() == stCircle ? size.Fi() * 0.7 : size.Width() - TMillimetres(1);
    const TMillimetres height = size.StickyType() == stCircle ? size.Fi() * 0.7 : size.Height() - TMillimetres(1);
    auto *text = static_cast<TStickyText *>(CreateStickyObject({}, TObjectKind::Text, objects));
    text->Element().Lines = {QStringLiteral("Artikl")};
    text->Element().Font.Size = 6;
    text->Element().Width = Units::MmToPixels(width, 96);
    text->Element().Height = Units::MmToPixels(height * 0.3, 96);
    auto *code = static_cast<TStickyBarCode *>(CreateStickyObject({}, TObjectKind::BarCode, objects));
    code->SetSymbology(TSymbology::Ean13);
    code->SetCode(QStringLiteral("590123412345"));
    code->SetAddsCheckDigit(true);
    code->Box().Top = Units::MmToPixels(height * 0.3, 96);
    code->Box().Width = Units::MmToPixels(width, 96);
    code->Box().Height = Units::MmToPixels(height * 0.65, 96);
    return objects;
}

// Writes the catalogue into the folder: `sheets` sheets and as many
// designs, numbered from `first`.
inline void Write(const QString &folder, int sheets, int first = 2)
{
    Screen::SetPixelsPerInch(96);
    Numbers::SetFormat(NumberFormat{QLatin1Char(','), QLatin1Char('.')});
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    TCatalogue Catalogue;
    Catalogue.Paths = CataloguePaths::InFolder(folder);
    LoadCatalogue(Catalogue, Catalogue.Paths);  // writes the built-in sizes
    QDir().mkpath(Catalogue.Paths.DataFolder);
    const QString sizesText = Catalogue.File->Read().Text();

    // One design and one filled sheet of each size, made the program's way,
    // as templates for the others.
    std::array<QByteArray, 4> designFile;
    std::array<QByteArray, 4> layoutFile;
    for (int k = 0; k < 4; ++k) {
        TDimension *size = Catalogue.FindDimension(SizeCaptions[k]);
        const QString id = QStringLiteral("template%1").arg(k);
        SaveStickyObjects(Catalogue, id, designObjects(*size));
        designFile[k] = readAll(Catalogue.StickyDefFileName(id));
        auto design = std::make_unique<TSticky>();
        design->SetID(id);
        design->SetDim(size);
        TQuire quire;
        quire.SetID(id);
        quire.SetDim(size);
        TQuireSheet sheet(Catalogue, quire);
        sheet.BuildQuire();
        sheet.Fill(ChooseCells(sheet.Regions(), 0, 0, 0), design.get());
        SaveQuireLayout(Catalogue, id, &sheet.Regions(), false);
        layoutFile[k] = readAll(Catalogue.QuireDefFileName(id));
        QFile::remove(Catalogue.StickyDefFileName(id));
        QFile::remove(Catalogue.QuireDefFileName(id));
    }

    QString stickies = QStringLiteral("[STICKY]\n");
    QString quires = QStringLiteral("[QUIRE]\n");
    for (int n = first; n < first + sheets; ++n) {
        const int k = n % 4;
        const QString id = QString::number(n);
        stickies += QStringLiteral("%1=Naljepnica %1;%2;0;0;0;0;\n").arg(id, SizeCaptions[k]);
        quires += QStringLiteral("%1=Arak %1;%2;0;0;0,5;0,5;0;0;0;0;\n").arg(id, SizeCaptions[k]);
        writeAll(Catalogue.StickyDefFileName(id), designFile[k]);
        QByteArray layout = layoutFile[k];
        layout.replace("template" + QByteArray::number(k), id.toUtf8());
        writeAll(Catalogue.QuireDefFileName(id), layout);
    }
    TextFile::WriteAtomic(Catalogue.Paths.CatalogFile, sizesText + stickies + quires);
}

// The catalogues that the process benchmarks print from, in the folder:
// the shop's of 2,000 designs and sheets (ShopFolder), and its sheet 5 with
// its design alone (OneSheetFolder).
inline const QString ShopFolder = QStringLiteral("shop");
inline const QString OneSheetFolder = QStringLiteral("one-sheet");

inline void WriteBenchCatalogues(const QString &folder)
{
    Write(QDir(folder).filePath(ShopFolder), 2000);
    Write(QDir(folder).filePath(OneSheetFolder), 1, 5);
}

}  // namespace Shop
