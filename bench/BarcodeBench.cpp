#include "barcode/Barcode.h"

#include <benchmark/benchmark.h>

namespace {

void BM_Ean13Pattern(benchmark::State &state)
{
    TBarcodeSymbol s;
    s.SetTyp(bcCodeEAN13);
    s.SetChecksum(true);
    s.SetText(QStringLiteral("400638133393"));
    for (auto _ : state)
        benchmark::DoNotOptimize(s.BuildPattern());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Ean13Pattern);

void BM_Code128BPattern(benchmark::State &state)
{
    TBarcodeSymbol s;
    s.SetTyp(bcCode128B);
    s.SetText(QStringLiteral("Tessavo-2026/Lot 042"));
    for (auto _ : state)
        benchmark::DoNotOptimize(s.BuildPattern());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Code128BPattern);

}  // namespace
