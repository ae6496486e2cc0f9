#include "catalogue/Catalogue.h"
#include "graphics/Screen.h"
#include "label/LabelDocument.h"
#include "label/StickyDefinitionFile.h"
#include "label/StickyObject.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Units::Literals;

namespace {

// A label of `count` objects, a quarter of each kind.
TStickyObjectList fillLabel(int count = 200)
{
    TStickyObjectList objects;
    for (int i = 0; i < count; ++i) {
        TStickyObject *o = CreateStickyObject({189_px, 94_px}, i % 4, objects, i + 1);
        o->Box().Left = TLabelPixels(i);
        o->Box().Top = TLabelPixels(i / 2);
        if (auto *text = dynamic_cast<TStickyText *>(o))
            text->Element().Lines = {QStringLiteral("Cijena %1 kn").arg(i), QStringLiteral("Serija %x%")};
        if (auto *barcode = dynamic_cast<TStickyBarCode *>(o))
            barcode->SetCode(QStringLiteral("400638133393"));
    }
    return objects;
}

struct LabelFolder {
    QTemporaryDir Dir;
    TCatalogue Catalogue;
    LabelFolder()
    {
        Screen::SetPixelsPerInch(96);
        Catalogue.Paths = CataloguePaths::InFolder(Dir.path());
        QDir().mkpath(Catalogue.Paths.DataFolder);
    }
};

void BM_SaveLabel200(benchmark::State &state)
{
    LabelFolder folder;
    const TStickyObjectList objects = fillLabel();
    for (auto _ : state)
        if (!SaveStickyObjects(folder.Catalogue, QStringLiteral("12"), objects))
            state.SkipWithError("save failed");
}
BENCHMARK(BM_SaveLabel200)->Unit(benchmark::kMillisecond);

// Saves a label of as many objects as the argument says over its own file,
// in a catalogue of the original program (Windows-1250, CR LF), as the
// designer saves it: every line of the text is looked for among the old
// file's, to keep its bytes. The save grows with the lines, not with their
// square.
void BM_SaveLabelOverItsFile(benchmark::State &state)
{
    LabelFolder folder;
    QFile catalogue(folder.Catalogue.Paths.CatalogFile);
    if (!catalogue.open(QIODevice::WriteOnly) || catalogue.write("[DIM]\r\n1=70,00;37,00;3;8;\r\n") < 0)
        state.SkipWithError("no catalogue");
    catalogue.close();
    TStickyObjectList objects = fillLabel(int(state.range(0)));
    for (const auto &object : objects)
        if (auto *text = dynamic_cast<TStickyText *>(object.get()))
            text->Element().Lines.front().prepend(QStringLiteral("Šljive "));
    SaveStickyObjects(folder.Catalogue, QStringLiteral("12"), objects);
    for (auto _ : state)
        if (!SaveStickyObjects(folder.Catalogue, QStringLiteral("12"), objects))
            state.SkipWithError("save failed");
}
BENCHMARK(BM_SaveLabelOverItsFile)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveLabelOverItsFile)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Reads a label of as many objects as the argument says back into its
// objects. 100,000 objects make a 5 MB file: loading grows with the
// objects, not with their square.
void BM_LoadLabel(benchmark::State &state)
{
    const auto count = size_t(state.range(0));
    LabelFolder folder;
    SaveStickyObjects(folder.Catalogue, QStringLiteral("12"), fillLabel(int(count)));
    TStickyObjectList objects;
    for (auto _ : state) {
        objects.clear();
        LoadStickyObjects(folder.Catalogue, QStringLiteral("12"), {189_px, 94_px}, objects);
    }
    if (objects.size() != count)
        state.SkipWithError("the label did not load whole");
}
BENCHMARK(BM_LoadLabel)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadLabel)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

// A label whose one text holds 100,000 lines: opened and saved again, as the
// designer does. Each line is a key of its own in the file.
void BM_OpenSaveLabel100kLines(benchmark::State &state)
{
    LabelFolder folder;
    TStickyObjectList objects;
    auto *text = static_cast<TStickyText *>(CreateStickyObject({189_px, 94_px}, sotText, objects));
    for (int i = 0; i < 100000; ++i)
        text->Element().Lines << QStringLiteral("Redak %1 s nešto teksta").arg(i);
    SaveStickyObjects(folder.Catalogue, QStringLiteral("12"), objects);
    for (auto _ : state) {
        objects.clear();
        LoadStickyObjects(folder.Catalogue, QStringLiteral("12"), {189_px, 94_px}, objects);
        if (!SaveStickyObjects(folder.Catalogue, QStringLiteral("12"), objects))
            state.SkipWithError("save failed");
    }
    if (objects.size() != 1 || static_cast<TStickyText &>(*objects[0]).Element().Lines.size() != 100000)
        state.SkipWithError("the label did not load whole");
}
BENCHMARK(BM_OpenSaveLabel100kLines)->Unit(benchmark::kMillisecond);

// One step of the designer's history on a label of 200 objects: a box moved
// by a tenth of a millimetre, recorded, undone and redone.
void BM_RecordDesignStep(benchmark::State &state)
{
    Screen::SetPixelsPerInch(96);
    TLabelDocument document;
    document.Objects() = fillLabel();
    document.StartHistory();
    TElementBox &moved = document.Objects()[100]->Box();
    for (auto _ : state) {
        moved.SetExactLeft(moved.ExactLeft() + TThousandths(100));
        document.Record(QStringLiteral("move"));
        document.History().undo();
        document.History().redo();
    }
    if (document.History().count() != int(state.iterations()))
        state.SkipWithError("a step was not recorded");
}
BENCHMARK(BM_RecordDesignStep)->Unit(benchmark::kMicrosecond);

// What a step of the history cost when each one wrote the whole design as
// its file's text: the text of the same 200 objects.
void BM_DesignText200(benchmark::State &state)
{
    Screen::SetPixelsPerInch(96);
    const TStickyObjectList objects = fillLabel();
    for (auto _ : state)
        benchmark::DoNotOptimize(StickyObjectsText(objects));
}
BENCHMARK(BM_DesignText200)->Unit(benchmark::kMicrosecond);

}  // namespace
