// The growth of laying a text out in its box, as a print checks and draws
// it: a very long word and a very long text of short words, each in a box
// that holds it whole, so that all of it is laid out; and a very long text
// in a label's box, which it overflows.
#include "paint/LabelPainter.h"

#include "Growth.h"

#include <benchmark/benchmark.h>

namespace {

const TFontDef kFont{QStringLiteral("DejaVu Sans"), 10, clBlack};

// Lays the text out in the box (millimetres) and checks whether it fits.
void fitOnce(benchmark::State &state, const QString &text, const QSizeF &boxMm, bool fits)
{
    const TFittedText fitted = FitText({text}, kFont, boxMm, false);
    if (fitted.Fits != fits || fitted.Lines.isEmpty())
        state.SkipWithError("the text was not laid out as expected");
}

// Short words, as many characters as asked, in one paragraph that starts
// with the round's number.
QString shortWords(int characters, int round)
{
    QString text = QString::number(round);
    while (text.size() < characters)
        text += QStringLiteral("Kava Đurđevac 250 g, ");
    return text.left(characters);
}

// One word of 10,000 and 100,000 letters in a box 60 mm wide and 30 m
// high (the highest a design holds), about 17 letters a line.
void BM_GrowthLongWord(benchmark::State &state)
{
    MeasureGrowth(
        state, [](int letters, int round) { return QString(letters, QChar(u'a' + round % 26)); },
        [&](const QString &word) {
            fitOnce(state, word, {60, 30000}, true);
        });
}
BENCHMARK(BM_GrowthLongWord)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond);

// Short words, 100,000 and 1,000,000 characters, in a box 1 m wide and
// 30 m high.
void BM_GrowthLongText(benchmark::State &state)
{
    MeasureGrowth(state, shortWords, [&](const QString &text) { fitOnce(state, text, {1000, 30000}, true); });
}
BENCHMARK(BM_GrowthLongText)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);

// The same texts in a 60 x 30 mm box, which they overflow: laid out only as
// far as the box shows them.
void BM_GrowthOverflowingText(benchmark::State &state)
{
    MeasureGrowth(state, shortWords, [&](const QString &text) { fitOnce(state, text, {60, 30}, false); });
}
BENCHMARK(BM_GrowthOverflowingText)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
