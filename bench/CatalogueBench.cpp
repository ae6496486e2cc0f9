/*
 * Times reading the catalogue and sheet layouts back from disk, each in a temporary folder. Both
 * benchmarks write their input untimed, time only the read, and compare entry counts so that a
 * partial read is reported as an error instead of a fast time.
 */
#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueStore.h"
#include "catalogue/LayoutFile.h"
#include "core/NumberFormat.h"
#include "core/TextFile.h"

#include "Growth.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// A catalogue of the 86 built-in sizes with 2,000 label designs and 2,000
// sheets spread over them.
QString largeCatalogue()
{
    QString text = QStringLiteral("[SETTINGS]\nStyle=0\nWidth=900\nHeight=600\n[STICKY]\n");
    const QString sizes[] = {QStringLiteral("70,00 x 37,00"), QStringLiteral("17,80 x 10,00"),
                             QStringLiteral("fi 40,00"), QStringLiteral("105,00 x 148,00")};
    // Counting from 2 to 2001 gives exactly the 2,000 entries checked after loading; i = 2 yields
    // "2=Naljepnica 2;fi 40,00;1,5;1,5;2;2;".
    for (int i = 2; i < 2002; ++i)
        text += QStringLiteral("%1=Naljepnica %1;%2;1,5;1,5;2;2;\n").arg(i).arg(sizes[i % 4]);
    text += QStringLiteral("[QUIRE]\n");
    for (int i = 2; i < 2002; ++i)
        text +=
            QStringLiteral("%1=Arak %1;%2;0;0;0,5;0,5;%3;%4;0,2;2,5;\n").arg(i).arg(sizes[i % 4]).arg(i % 8).arg(i % 3);
    return text;
}

void BM_LoadCatalogue(benchmark::State &state)
{
    TCatalogue Catalogue;
    Numbers::SetFormat(NumberFormat{QLatin1Char(','), QLatin1Char('.')});
    QTemporaryDir dir;
    const CataloguePaths paths = CataloguePaths::InFolder(dir.path());
    LoadCatalogue(Catalogue, paths);  // writes the built-in sizes
    // The file's own text stays in front, so the size names used by the appended entries are
    // defined in the same file.
    QString text = Catalogue.File->Read().Text() + largeCatalogue();
    TextFile::WriteAtomic(paths.CatalogFile, text);
    for (auto _ : state) {
        LoadCatalogue(Catalogue, paths);
        benchmark::DoNotOptimize(Catalogue.Quires.size());
    }
    // Every iteration reloads into the same object, so this exact count also catches entries
    // piling up across loads.
    if (Catalogue.Stickies.size() != 2000 || Catalogue.Quires.size() != 2000)
        state.SkipWithError("the catalogue did not load whole");
}
BENCHMARK(BM_LoadCatalogue)->Unit(benchmark::kMillisecond);

// The growth of reading the layout file of a sheet of 10,000 and 100,000
// cells, a design in each.
void BM_GrowthLayoutCells(benchmark::State &state)
{
    QTemporaryDir dir;
    TCatalogue catalogue;
    catalogue.Paths = CataloguePaths::InFolder(dir.path());
    QDir().mkpath(catalogue.Paths.DataFolder);
    MeasureGrowth(
        state,
        [&](int cells) {
            std::vector<TLayoutEntry> entries;
            // Cell 250 becomes {2, 50, "7"}: a hundred cells share each first number, and design
            // IDs cycle from "2" to "8".
            for (int i = 0; i < cells; ++i)
                entries.push_back({i / 100, i % 100, QString::number(2 + i % 7)});
            WriteLayoutFile(catalogue, QString::number(cells), entries);
            // The returned count names the file to read, keeping the two sizes in separate files.
            return cells;
        },
        [&](int cells) {
            const auto entries = ReadLayoutFile(catalogue, QString::number(cells));
            if (!entries || entries->size() != size_t(cells))
                state.SkipWithError("the layout did not load whole");
        });
}
BENCHMARK(BM_GrowthLayoutCells)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
