// The label definition file: any file loads, its codes are checked, its
// objects save, and the saved file loads back to the same number of objects
// with nothing this version does not know.
#include "FuzzSupport.h"

#include "catalogue/Catalogue.h"
#include "label/ObjectKinds.h"
#include "label/StickyDefinitionFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::Initialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::WriteInput(QStringLiteral("Data/STK_000012.def"), data, size);
    TCatalogue Catalogue;
    Catalogue.Paths = CataloguePaths::InFolder(FuzzSupport::Folder());
    TStickyObjectList objects;
    LoadStickyObjects(Catalogue, QStringLiteral("12"), TObjectParent{TLabelPixels(189), TLabelPixels(94)}, objects);
    const size_t loaded = objects.size();
    if (loaded > 0)
        FuzzSupport::Reached();
    for (const auto &o : objects) {
        if (o->Kind() == TObjectKind::Text)
            (void)static_cast<TStickyText &>(*o).MaxLines();
        if (o->Kind() == TObjectKind::BarCode)
            (void)static_cast<TStickyBarCode &>(*o).ScanProblem();
    }
    if (!SaveStickyObjects(Catalogue, QStringLiteral("13"), objects))
        std::abort();
    objects.clear();
    QStringList skipped;
    LoadStickyObjects(Catalogue, QStringLiteral("13"), TObjectParent{TLabelPixels(189), TLabelPixels(94)}, objects,
                      nullptr, MissingDefinition::NoObjects, &skipped);
    if (objects.size() != loaded || !skipped.isEmpty())
        std::abort();  // a saved design that does not load back whole
    return 0;
}
