#include "catalogue/Catalogue.h"
#include "graphics/Screen.h"
#include "label/LabelDocument.h"
#include "label/ObjectKinds.h"
#include "label/StickyDefinitionFile.h"

#include "Growth.h"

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
        TStickyObject *o = CreateStickyObject({189_px, 94_px}, TObjectKind(i % 4), objects, i + 1);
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
    auto *text = static_cast<TStickyText *>(CreateStickyObject({189_px, 94_px}, TObjectKind::Text, objects));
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

// The growth of opening a label whose one text holds 10,000 and 100,000
// lines (a file of 0.25 and 2.7 MB), each line a key of its own.
void BM_GrowthTextLines(benchmark::State &state)
{
    LabelFolder folder;
    MeasureGrowth(
        state,
        [&](int lines) {
            TStickyObjectList objects;
            auto *text = static_cast<TStickyText *>(CreateStickyObject({189_px, 94_px}, TObjectKind::Text, objects));
            for (int i = 0; i < lines; ++i)
                text->Element().Lines << QStringLiteral("Redak %1").arg(i);
            SaveStickyObjects(folder.Catalogue, QString::number(lines), objects);
            return lines;
        },
        [&](int lines) {
            TStickyObjectList objects;
            LoadStickyObjects(folder.Catalogue, QString::number(lines), {189_px, 94_px}, objects);
            if (objects.size() != 1 || static_cast<TStickyText &>(*objects[0]).Element().Lines.size() != lines)
                state.SkipWithError("the label did not load whole");
        });
}
BENCHMARK(BM_GrowthTextLines)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond);

// The growth of reading a label of 10,000 and 100,000 objects.
void BM_GrowthObjects(benchmark::State &state)
{
    LabelFolder folder;
    MeasureGrowth(
        state,
        [&](int count) {
            SaveStickyObjects(folder.Catalogue, QString::number(count), fillLabel(count));
            return count;
        },
        [&](int count) {
            TStickyObjectList objects;
            LoadStickyObjects(folder.Catalogue, QString::number(count), {189_px, 94_px}, objects);
            if (objects.size() != size_t(count))
                state.SkipWithError("the label did not load whole");
        });
}
BENCHMARK(BM_GrowthObjects)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond);

// The growth of reading one object whose section holds 10,000 and 100,000
// keys that this program does not know, each named in what was left out.
void BM_GrowthObjectKeys(benchmark::State &state)
{
    MeasureGrowth(
        state,
        [](int keys) {
            QString text = QStringLiteral("[1]\nType=0\nText_0='Cijena'\n");
            for (int i = 0; i < keys; ++i)
                text += QStringLiteral("Extra_%1=%1\n").arg(i);
            return std::pair(text, keys);
        },
        [&](const std::pair<QString, int> &file) {
            TStickyObjectList objects;
            QStringList skipped;
            ReadStickyObjects(file.first, {189_px, 94_px}, objects, &skipped);
            if (objects.size() != 1 || skipped.size() != 1 || skipped[0].count(QStringLiteral("Extra_")) != file.second)
                state.SkipWithError("the keys were not read");
        });
}
BENCHMARK(BM_GrowthObjectKeys)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond);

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
