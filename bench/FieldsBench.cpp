// What fields cost a print: a text with two formatted fields, one a
// computed unit price, filled for each record; and deciding a column's
// decimal mark from all its fields, once per print, at two sizes.
#include "core/DataTable.h"
#include "fields/FieldText.h"

#include "Growth.h"

#include <benchmark/benchmark.h>

namespace {

// Articles with prices of a decimal comma, every tenth of them "1.234"
// (which reads two ways alone), and their net weights.
TDataTable articles(int count)
{
    TDataTable table;
    table.SetColumns({QStringLiteral("Naziv"), QStringLiteral("Cijena"), QStringLiteral("Neto_g")});
    for (int k = 0; k < count; ++k) {
        const QString price = k % 10 == 0 ? QStringLiteral("1.234") : QStringLiteral("%1,%2").arg(k % 50).arg(k % 100);
        table.AddRecord({QStringLiteral("Artikl %1").arg(k), price, QString::number(100 + k % 900)}, k + 2);
    }
    return table;
}

// One record's label text, "Cijena: 12,34 € (49,36 €/kg)": the cost of a
// label's fields per record.
void BM_FillTwoFormattedFields(benchmark::State &state)
{
    const TDataTable table = articles(1000);
    const TFieldText text(QStringLiteral("Cijena: ${Cijena;#.##0,00 €} (${=Cijena/Neto_g*1000;0,00 €/kg})"));
    const TColumnMarks marks(table, text.Columns());
    TFieldContext context;
    context.Table = &table;
    context.Marks = &marks;
    int record = 0;
    for (auto _ : state) {
        context.Record = record;
        const auto filled = text.Fill(context);
        if (!std::holds_alternative<QString>(filled))
            state.SkipWithError(std::get<TFieldProblem>(filled).Message.toUtf8().constData());
        benchmark::DoNotOptimize(filled);
        record = (record + 1) % table.RecordCount();
    }
}
BENCHMARK(BM_FillTwoFormattedFields)->Unit(benchmark::kMicrosecond);

// The decimal mark of the price column of 27,000 and 270,000 records.
void BM_GrowthColumnMarks(benchmark::State &state)
{
    MeasureGrowth(state, articles, [&](const TDataTable &table) {
        if (TColumnMarks(table, {QStringLiteral("Cijena")}).Of(1) != TDecimalMark::Comma)
            state.SkipWithError("the column's mark was not decided");
    });
}
BENCHMARK(BM_GrowthColumnMarks)->Arg(27000)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
