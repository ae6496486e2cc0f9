/*
 * Times EncodeLinear on two fixed inputs, an EAN-13 of twelve digits and a Code 128 B text; each
 * input is built before the loop, so the timing covers the encoding and not the setup.
 */
#include "barcode/Barcode.h"

#include <benchmark/benchmark.h>

namespace {

void BM_Ean13Pattern(benchmark::State &state)
{
    const TLinearInput input{TSymbology::Ean13, QStringLiteral("400638133393"), true};
    for (auto _ : state)
        benchmark::DoNotOptimize(EncodeLinear(input));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Ean13Pattern);

void BM_Code128BPattern(benchmark::State &state)
{
    const TLinearInput input{TSymbology::Code128B, QStringLiteral("Tessavo-2026/Lot 042")};
    for (auto _ : state)
        benchmark::DoNotOptimize(EncodeLinear(input));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Code128BPattern);

}  // namespace
