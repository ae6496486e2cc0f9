#pragma once

// The shop's smallest price labels: 17.8 x 10 mm, ten across and 27 down
// an A4 sheet, each a 6-pt text, a small frame and a code under them.
#include "barcode/Symbology.h"
#include "catalogue/Catalogue.h"
#include "core/Units.h"
#include "label/StickyDefinitionFile.h"
#include "label/StickyObject.h"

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

// Saves the definition file of a small label design: the text (numbered
// from 1 when asked) and a code of the symbology.
inline void SaveSmallLabelObjects(const TCatalogue &catalogue, const QString &id, const QString &text, bool numbered,
                                  TSymbology symbology, const QString &code)
{
    TStickyObjectList objects;
    auto *name = static_cast<TStickyText *>(CreateStickyObject({}, sotText, objects));
    name->Element().Lines = {text};
    name->Element().Font.Size = 6;
    name->Element().Width = Units::MmToPixels(TMillimetres(17), 96);
    name->Element().Height = Units::MmToPixels(TMillimetres(3), 96);
    name->SetAutoNumber(numbered);
    auto *frame = CreateStickyObject({}, sotShape, objects);
    frame->Box().Width = TLabelPixels(8);
    frame->Box().Height = TLabelPixels(8);
    auto *barcode = static_cast<TStickyBarCode *>(CreateStickyObject({}, sotBarCode, objects));
    barcode->SetSymbology(symbology);
    barcode->SetCode(code);
    barcode->SetAddsCheckDigit(true);
    barcode->Box().Top = Units::MmToPixels(TMillimetres(3), 96);
    barcode->Box().Width = Units::MmToPixels(TMillimetres(17), 96);
    barcode->Box().Height = Units::MmToPixels(TMillimetres(6.5), 96);
    SaveStickyObjects(catalogue, id, objects);
}
