#include "catalogue/Catalogue.h"
#include "graphics/Screen.h"
#include "label/StickyDefinitionFile.h"
#include "label/StickyObject.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// A label of `count` objects, a quarter of each kind.
void fillLabel(int count = 200)
{
    ClearStickyObjects();
    for (int i = 0; i < count; ++i) {
        TStickyObject *o = CreateStickyObject({189, 94}, i % 4, StickyObjects, i + 1);
        o->Control().Left = i;
        o->Control().Top = i / 2;
        if (auto *text = dynamic_cast<TStickyText *>(o))
            text->Element().Lines = {QStringLiteral("Cijena %1 kn").arg(i), QStringLiteral("Serija %x%")};
        if (auto *barcode = dynamic_cast<TStickyBarCode *>(o))
            barcode->SetCode(QStringLiteral("400638133393"));
    }
}

struct LabelFolder {
    QTemporaryDir Dir;
    LabelFolder()
    {
        Screen::SetPixelsPerInch(96);
        CatalogPaths = CataloguePaths::InFolder(Dir.path());
        QDir().mkpath(CatalogPaths.DataFolder);
    }
};

void BM_SaveLabel200(benchmark::State &state)
{
    LabelFolder folder;
    fillLabel();
    for (auto _ : state)
        if (!SaveStickyObjects(QStringLiteral("12"), false))
            state.SkipWithError("save failed");
    ClearStickyObjects();
}
BENCHMARK(BM_SaveLabel200)->Unit(benchmark::kMillisecond);

// Reads a label of as many objects as the argument says back into its
// objects. 100,000 objects make a 5 MB file: loading grows with the
// objects, not with their square.
void BM_LoadLabel(benchmark::State &state)
{
    const auto count = size_t(state.range(0));
    LabelFolder folder;
    fillLabel(int(count));
    SaveStickyObjects(QStringLiteral("12"), false);
    for (auto _ : state) {
        ClearStickyObjects();
        LoadStickyObjects(QStringLiteral("12"), {189, 94});
    }
    if (StickyObjects.size() != count)
        state.SkipWithError("the label did not load whole");
    ClearStickyObjects();
}
BENCHMARK(BM_LoadLabel)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadLabel)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

// A label whose one text holds 100,000 lines: opened and saved again, as the
// designer does. Each line is a key of its own in the file.
void BM_OpenSaveLabel100kLines(benchmark::State &state)
{
    LabelFolder folder;
    ClearStickyObjects();
    auto *text = static_cast<TStickyText *>(CreateStickyObject({189, 94}, sotText));
    for (int i = 0; i < 100000; ++i)
        text->Element().Lines << QStringLiteral("Redak %1 s nešto teksta").arg(i);
    SaveStickyObjects(QStringLiteral("12"), false);
    for (auto _ : state) {
        ClearStickyObjects();
        LoadStickyObjects(QStringLiteral("12"), {189, 94});
        if (!SaveStickyObjects(QStringLiteral("12"), false))
            state.SkipWithError("save failed");
    }
    if (StickyObjects.size() != 1 || static_cast<TStickyText &>(*StickyObjects[0]).Element().Lines.size() != 100000)
        state.SkipWithError("the label did not load whole");
    ClearStickyObjects();
}
BENCHMARK(BM_OpenSaveLabel100kLines)->Unit(benchmark::kMillisecond);

}  // namespace
