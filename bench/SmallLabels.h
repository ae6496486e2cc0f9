#pragma once

// The shop's smallest price labels: 17.8 x 10 mm, ten across and 27 down
// an A4 sheet, each a 6-pt text, a small frame and a code under them.
#include "barcode/Symbology.h"
#include "catalogue/Catalogue.h"
#include "core/Units.h"
#include "graphics/Screen.h"
#include "label/ObjectKinds.h"
#include "label/StickyDefinitionFile.h"
#include "sheet/QuireLayout.h"
#include "sheet/QuireSheet.h"

#include <QFile>

#include <QDir>
#include <QTemporaryDir>

#include <functional>
#include <memory>

// Appends the size to the catalogue.
inline TDimension *AddSmallLabelSize(TCatalogue &catalogue)
{
    auto dim = std::make_unique<TDimension>();
    dim->SetWidth(TMillimetres(17.8));
    dim->SetHeight(TMillimetres(10));
    dim->SetMaxCol(10);
    dim->SetMaxRow(27);
    catalogue.Dimensions.push_back(std::move(dim));
    return catalogue.Dimensions.back().get();
}

// The objects of a small label design: the text (numbered from 1 when
// asked) and a code of the symbology.
inline TStickyObjectList SmallLabelObjects(const QString &text, bool numbered, TSymbology symbology,
                                           const QString &code)
{
    TStickyObjectList objects;
    auto *name = static_cast<TStickyText *>(CreateStickyObject({}, TObjectKind::Text, objects));
    name->Element().Lines = {text};
    name->Element().Font.Size = 6;
    name->Element().Width = Units::MmToPixels(TMillimetres(17), 96);
    name->Element().Height = Units::MmToPixels(TMillimetres(3), 96);
    name->SetAutoNumber(numbered);
    auto *frame = CreateStickyObject({}, TObjectKind::Shape, objects);
    frame->Box().Width = TLabelPixels(8);
    frame->Box().Height = TLabelPixels(8);
    auto *barcode = static_cast<TStickyBarCode *>(CreateStickyObject({}, TObjectKind::BarCode, objects));
    barcode->SetSymbology(symbology);
    barcode->SetCode(code);
    barcode->SetAddsCheckDigit(true);
    barcode->Box().Top = Units::MmToPixels(TMillimetres(3), 96);
    barcode->Box().Width = Units::MmToPixels(TMillimetres(17), 96);
    barcode->Box().Height = Units::MmToPixels(TMillimetres(6.5), 96);
    return objects;
}

// Saves the definition file of a small label design of those objects.
inline void SaveSmallLabelObjects(const TCatalogue &catalogue, const QString &id, const QString &text, bool numbered,
                                  TSymbology symbology, const QString &code)
{
    SaveStickyObjects(catalogue, id, SmallLabelObjects(text, numbered, symbology, code));
}

// A shop's logo as SVG: sized in plain pixels, with a name in small text and
// hairlines under it.
inline constexpr const char *SmallLogoSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'>"
    "<rect x='0.5' y='0.5' width='39' height='19' fill='none' stroke='black' stroke-width='0.4'/>"
    "<text x='3' y='11' font-family='DejaVu Sans' font-size='8'>Pekara</text>"
    "<path d='M3 14 H37 M3 16 H37 M3 18 H37' stroke='black' stroke-width='0.3'/></svg>";

// Saves a small label design with a numbered text, an EAN-13 and the logo
// in a 6 x 3 mm picture at the label's top right; the logo goes into Data/.
inline void SaveSmallLabelObjectsWithLogo(const TCatalogue &catalogue, const QString &id)
{
    TStickyObjectList objects =
        SmallLabelObjects(QStringLiteral("Br. %x%"), true, TSymbology::Ean13, QStringLiteral("590123412345"));
    const QString name = QStringLiteral("IMG_%1_9.svg").arg(id);
    QFile logo(catalogue.Paths.DataFolder + name);
    if (!logo.open(QIODevice::WriteOnly) || logo.write(SmallLogoSvg) < 0)
        return;
    auto *picture = static_cast<TStickyImage *>(CreateStickyObject({}, TObjectKind::Image, objects));
    picture->SetImageName(name);
    picture->Box().Left = Units::MmToPixels(TMillimetres(11.5), 96);
    picture->Box().Width = Units::MmToPixels(TMillimetres(6), 96);
    picture->Box().Height = Units::MmToPixels(TMillimetres(3), 96);
    SaveStickyObjects(catalogue, id, objects);
}

// A 10 x 27 sheet of the small labels in a catalogue of its own, every cell
// holding design "2", whose definition file saveObjects writes.
struct TSmallLabelSheet {
    QTemporaryDir Dir;
    TCatalogue Catalogue;
    TQuire Quire;
    std::unique_ptr<TQuireSheet> Sheet;

    explicit TSmallLabelSheet(const std::function<void(const TCatalogue &, const QString &id)> &saveObjects)
    {
        Screen::SetPixelsPerInch(96);
        Catalogue.Paths = CataloguePaths::InFolder(Dir.path());
        QDir().mkpath(Catalogue.Paths.DataFolder);
        TDimension *size = AddSmallLabelSize(Catalogue);
        saveObjects(Catalogue, QStringLiteral("2"));
        auto design = std::make_unique<TSticky>();
        design->SetID(QStringLiteral("2"));
        design->SetDim(size);
        TSticky *d = design.get();
        Catalogue.Stickies.push_back(std::move(design));
        Quire.SetID(QStringLiteral("2"));
        Quire.SetDim(size);
        Sheet = std::make_unique<TQuireSheet>(Catalogue, Quire);
        Sheet->BuildQuire();
        Sheet->Fill(ChooseCells(Sheet->Regions(), 0, 0, 0), d);
    }
};
