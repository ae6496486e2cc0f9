// tessavo-print as a whole process on a shop's catalogue of 2,000 designs
// and 2,000 sheets: listing it, printing one sheet of it beside printing the
// same sheet from a catalogue that holds only that sheet, PNG pages, and a
// batch of ten sheets in one run and in ten.
#include "ShopCatalogue.h"

#include "PrintProcess.h"
#include "SideBySide.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The catalogues, written once for all the benchmarks.
struct Catalogues {
    QTemporaryDir Dir;
    QString Shop = Dir.filePath(Shop::ShopFolder);
    // Sheet 5 (270 labels of 17.8 x 10 mm) and its design alone.
    QString OneSheet = Dir.filePath(Shop::OneSheetFolder);

    Catalogues() { Shop::WriteBenchCatalogues(Dir.path()); }
    QString Out(const char *name) const { return Dir.filePath(QLatin1String(name)); }
};

const Catalogues &catalogues()
{
    static const Catalogues c;
    return c;
}

// Ten of the 270-label sheets: 5, 9, ..., 41.
QStringList tenSheets()
{
    QStringList sheets;
    for (int n = 5; n <= 41; n += 4)
        sheets << QString::number(n);
    return sheets;
}

void BM_ListShopCatalogue(benchmark::State &state)
{
    const Catalogues &c = catalogues();
    QByteArray listed;
    for (auto _ : state)
        listed = RunPrintProcess(state, {"--catalog", c.Shop, "--list"});
    if (listed.count('\n') != 2000 || !listed.contains("\n5\tArak 5\t17,80 x 10,00\t270\tA4\n"))
        state.SkipWithError("the list is not whole");
}
BENCHMARK(BM_ListShopCatalogue)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ListOneSheetCatalogue(benchmark::State &state)
{
    const Catalogues &c = catalogues();
    QByteArray listed;
    for (auto _ : state)
        listed = RunPrintProcess(state, {"--catalog", c.OneSheet, "--list"});
    if (listed.count('\n') != 1)
        state.SkipWithError("the list is not whole");
}
BENCHMARK(BM_ListOneSheetCatalogue)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PrintSheetFromShopCatalogue(benchmark::State &state)
{
    const Catalogues &c = catalogues();
    for (auto _ : state)
        RunPrintProcess(state, {"--catalog", c.Shop, "5", "--pdf", c.Out("shop.pdf")});
}
BENCHMARK(BM_PrintSheetFromShopCatalogue)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PrintSheetFromOneSheetCatalogue(benchmark::State &state)
{
    const Catalogues &c = catalogues();
    for (auto _ : state)
        RunPrintProcess(state, {"--catalog", c.OneSheet, "5", "--pdf", c.Out("one.pdf")});
}
BENCHMARK(BM_PrintSheetFromOneSheetCatalogue)->Unit(benchmark::kMillisecond)->UseRealTime();

// The 270-label sheet as a 300-dpi PNG page.
void BM_PngAt300Dpi(benchmark::State &state)
{
    const Catalogues &c = catalogues();
    for (auto _ : state)
        RunPrintProcess(state, {"--catalog", c.OneSheet, "5", "--png", c.Out("page.png"), "--dpi", "300"});
}
BENCHMARK(BM_PngAt300Dpi)->Unit(benchmark::kMillisecond)->UseRealTime();

// Ten sheets as ten processes, one PDF each.
void BM_TenSheetsInTenRuns(benchmark::State &state)
{
    const Catalogues &c = catalogues();
    for (auto _ : state)
        for (const QString &sheet : tenSheets())
            RunPrintProcess(state, {"--catalog", c.Shop, sheet, "--pdf", c.Out("batch.pdf")});
}
BENCHMARK(BM_TenSheetsInTenRuns)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same ten sheets in one run, one PDF of ten pages.
void BM_TenSheetsInOneRun(benchmark::State &state)
{
    const Catalogues &c = catalogues();
    for (auto _ : state)
        RunPrintProcess(state,
                        QStringList{"--catalog", c.Shop} + tenSheets() + QStringList{"--pdf", c.Out("batch.pdf")});
}
BENCHMARK(BM_TenSheetsInOneRun)->Unit(benchmark::kMillisecond)->UseRealTime();

// The 270-label sheet as a black-and-white 300-dpi PNG page.
void BM_MonoPngAt300Dpi(benchmark::State &state)
{
    const Catalogues &c = catalogues();
    for (auto _ : state)
        RunPrintProcess(state, {"--catalog", c.OneSheet, "5", "--png", c.Out("page.png"), "--dpi", "300", "--mono"});
}
BENCHMARK(BM_MonoPngAt300Dpi)->Unit(benchmark::kMillisecond)->UseRealTime();

// The most memory one run holds at once: one 270-label sheet of the shop's
// catalogue, and every one of its 2,000 sheets into one PDF, on one core
// and on four. Goal: on one core within 1.5 times the one sheet.
void BM_PeakMemoryOneShopSheet(benchmark::State &state)
{
    const Catalogues &c = catalogues();
    MeasurePeakMemory(state, {"--catalog", c.Shop, "5", "--pdf", c.Out("one.pdf")});
}
BENCHMARK(BM_PeakMemoryOneShopSheet)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PeakMemoryAllShopSheets(benchmark::State &state)
{
    const Catalogues &c = catalogues();
    MeasurePeakMemory(
        state, {"--catalog", c.Shop, "--all", "--pdf", c.Out("all.pdf"), "--jobs", QString::number(state.range(0))});
}
BENCHMARK(BM_PeakMemoryAllShopSheets)->Arg(1)->Arg(4)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The shop's list beside the floor program that only opens and reads the
// catalogue file and every layout file (bench/floor/ListFloor.cpp). Goal:
// within 1.5 times the floor's time.
void BM_ListBesideTheFloor(benchmark::State &state)
{
    const Catalogues &c = catalogues();
    MeasureSideBySide(
        state,
        {{"list", {}, {"--catalog", c.Shop, "--list"}}, {"floor", QStringLiteral(TESSAVO_LIST_FLOOR), {c.Shop}}});
}
BENCHMARK(BM_ListBesideTheFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

// The 270-label sheet as a 300-dpi PNG page (8-bit grey, or with --mono one
// bit a dot) beside the same sheet as a PDF: the most memory each holds.
// Goal: the PNG within 1.5 times the PDF's.
void BM_PngMemoryBesidePdf(benchmark::State &state)
{
    const Catalogues &c = catalogues();
    QStringList png{"--catalog", c.OneSheet, "5", "--png", c.Out("page.png"), "--dpi", "300"};
    if (state.range(0) == 1)
        png << "--mono";
    MeasureSideBySide(state, {{"png", {}, png}, {"pdf", {}, {"--catalog", c.OneSheet, "5", "--pdf", c.Out("one.pdf")}}},
                      true);
}
BENCHMARK(BM_PngMemoryBesidePdf)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
