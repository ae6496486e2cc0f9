// The sheet layout file: any file loads into a grid, and the sheet with the
// designs it names is drawn.
#include "FuzzSupport.h"

#include "catalogue/Catalogue.h"
#include "label/ObjectKinds.h"
#include "label/StickyDefinitionFile.h"
#include "sheet/QuireLayout.h"
#include "sheet/QuireSheet.h"

#include <algorithm>

using namespace Units::Literals;

namespace {

// Three designs and a sheet, made once for every input.
TCatalogue Catalogue;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::Initialize(argc, argv);
    Catalogue.Paths = CataloguePaths::InFolder(FuzzSupport::Folder());
    auto dim = std::make_unique<TDimension>();
    dim->SetWidth(70_mm);
    dim->SetHeight(37_mm);
    dim->SetMaxCol(3);
    dim->SetMaxRow(8);
    TDimension *size = dim.get();
    Catalogue.Dimensions.push_back(std::move(dim));
    for (const char *id : {"1", "2", "4"}) {
        auto s = std::make_unique<TSticky>();
        s->SetID(QString::fromLatin1(id));
        s->SetDim(size);
        Catalogue.Stickies.push_back(std::move(s));
        TStickyObjectList objects;
        auto *text = static_cast<TStickyText *>(CreateStickyObject({}, TObjectKind::Text, objects));
        text->Element().Lines = {QStringLiteral("%x%")};
        text->SetAutoNumber(true);
        CreateStickyObject({}, TObjectKind::BarCode, objects);
        SaveStickyObjects(Catalogue, QString::fromLatin1(id), objects);
    }
    Catalogue.Quires.push_back(std::make_unique<TQuire>());
    Catalogue.Quires.back()->SetID(QStringLiteral("7"));
    Catalogue.Quires.back()->SetDim(size);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::WriteInput(QStringLiteral("Data/QR_000007.def"), data, size);
    TQuireSheet sheet(Catalogue, *Catalogue.Quires.back());
    sheet.BuildQuire();
    if (std::any_of(sheet.Regions().begin(), sheet.Regions().end(),
                    [](const auto &r) { return r->Sticky || !r->MissingStickyId.isEmpty(); }))
        FuzzSupport::Reached();  // the layout placed a design, or named one that is gone
    sheet.Clear(ChooseCells(sheet.Regions(), 1, 2, 0));
    sheet.Frames().Show(false);
    return 0;
}
