// What fields cost a print: a shop's label text with a formatted price, a
// computed unit price and the running number, filled for each record, and
// deciding the columns' decimal marks, once per print; both at a size and
// ten times it, so that a step that grows faster than the records shows.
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

const QString &labelText()
{
    static const QString text =
        QStringLiteral("${Naziv}: ${Cijena;#.##0,00 €} (${=Cijena/Neto_g*1000;0,00 €/kg}) ${broj;0000}");
    return text;
}

// Every record's label of a table: the data decided once, then each record
// filled, as a print does.
void fillEveryRecord(benchmark::State &state, const TFieldText &text, const TDataTable &table)
{
    const TFieldData data(table, text.Columns());
    TFieldContext context;
    context.Data = &data;
    context.Today = QDate(2026, 12, 1);
    for (int record = 0; record < table.RecordCount(); ++record) {
        context.Record = record;
        context.LabelNumber = record + 1;
        context.RecordNumber = record + 1;
        const auto filled = text.Fill(context);
        if (!std::holds_alternative<QString>(filled)) {
            state.SkipWithError(std::get<TFieldProblem>(filled).Message.toUtf8().constData());
            return;
        }
        benchmark::DoNotOptimize(filled);
    }
}

// One record's label, "Artikl 1: 1,01 € (9,90 €/kg) 0002": the cost of a
// label's fields per record.
void BM_FillALabelsFields(benchmark::State &state)
{
    const TDataTable table = articles(1000);
    const TFieldText text(labelText());
    const TFieldData data(table, text.Columns());
    TFieldContext context;
    context.Data = &data;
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
BENCHMARK(BM_FillALabelsFields)->Unit(benchmark::kMicrosecond);

// Every label of 10,000 and of 100,000 records.
void BM_GrowthFillEveryRecord(benchmark::State &state)
{
    const TFieldText text(labelText());
    MeasureGrowth(state, articles, [&](const TDataTable &table) { fillEveryRecord(state, text, table); });
}
BENCHMARK(BM_GrowthFillEveryRecord)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond);

// The decimal mark of the price column of 27,000 and 270,000 records.
void BM_GrowthColumnMarks(benchmark::State &state)
{
    MeasureGrowth(state, articles, [&](const TDataTable &table) {
        if (TFieldData(table, {QStringLiteral("Cijena")}).MarkOf(1) != TDecimalMark::Comma)
            state.SkipWithError("the column's mark was not decided");
    });
}
BENCHMARK(BM_GrowthColumnMarks)->Arg(27000)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
