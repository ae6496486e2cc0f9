// The growth of what a data file costs a print, read and checked as
// tessavo-print does before it draws: many columns, a long field, many
// records.
#include "catalogue/Catalogue.h"
#include "graphics/Screen.h"
#include "sheet/QuireLayout.h"
#include "sheet/QuireSheet.h"
#include "sheet/SheetProblems.h"

#include "Growth.h"
#include "SmallLabels.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// A 10 x 27 sheet of 17.8 x 10 mm labels whose design holds the text and
// the code, both of which may name fields.
struct DataSheet : TSmallLabelSheet {
    DataSheet(const QString &text, TSymbology symbology, const QString &code)
        : TSmallLabelSheet([&](const TCatalogue &catalogue, const QString &id) {
              SaveSmallLabelObjects(catalogue, id, text, false, symbology, code);
          })
    {
    }

    // A data file of the header and the records, each a line, named by
    // its size.
    QString Write(int size, const QByteArray &header, const QByteArrayList &records) const
    {
        const QString path = Dir.filePath(QStringLiteral("podaci-%1.csv").arg(size));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(header + '\n');
        for (const QByteArray &record : records)
            file.write(record + '\n');
        return path;
    }

    // What tessavo-print does with the data file before it draws: read it,
    // and find what would stop the print or print wrong (the codes on these
    // small labels are narrower than till scanners need, in every cell).
    void Check(benchmark::State &state, const QString &path)
    {
        Sheet->SetDataFile(path);
        if (const QStringList errors = TSheetProblems(*Sheet).FileErrors(); !errors.isEmpty())
            state.SkipWithError(errors.join(QLatin1Char('\n')).toUtf8().constData());
        if (TSheetProblems(*Sheet).PrintProblems().size() < size_t(Sheet->Data().RecordCount()))
            state.SkipWithError("the cells were not judged");
    }
};

// A header of 1,000 and 10,000 columns and ten records; the design's text
// names the last column.
void BM_GrowthDataColumns(benchmark::State &state)
{
    DataSheet sheet(QStringLiteral("${Naziv}"), TSymbology::Ean13, QStringLiteral("590123412345"));
    MeasureGrowth(
        state,
        [&](int columns, int round) {
            QByteArrayList names, values;
            for (int i = 1; i < columns; ++i) {
                names << "C" + QByteArray::number(i);
                values << "v";
            }
            names << "Naziv";
            values << "Artikl " + QByteArray::number(round);
            return sheet.Write(columns, names.join(';'), QByteArrayList(10, values.join(';')));
        },
        [&](const QString &path) { sheet.Check(state, path); });
}
BENCHMARK(BM_GrowthDataColumns)->Arg(1000)->Iterations(3)->Unit(benchmark::kMillisecond);

// One record whose field is a word of 6,400 and 64,000 letters, which the
// design's text shows.
void BM_GrowthDataField(benchmark::State &state)
{
    DataSheet sheet(QStringLiteral("${Naziv}"), TSymbology::Ean13, QStringLiteral("590123412345"));
    MeasureGrowth(
        state,
        [&](int letters, int round) {
            return sheet.Write(letters, "Naziv", {QByteArray(letters, char('a' + round % 26))});
        },
        [&](const QString &path) { sheet.Check(state, path); });
}
BENCHMARK(BM_GrowthDataField)->Arg(6400)->Iterations(3)->Unit(benchmark::kMillisecond);

// 2,700 and 27,000 records of a name and an EAN-8, ten and a hundred
// pages.
void BM_GrowthDataRecords(benchmark::State &state)
{
    DataSheet sheet(QStringLiteral("${Naziv}"), TSymbology::Ean8, QStringLiteral("${EAN}"));
    MeasureGrowth(
        state,
        [&](int count, int round) {
            QByteArrayList records;
            for (int k = 1; k <= count; ++k)
                records << "Artikl " + QByteArray::number(round) + "/" + QByteArray::number(k) + ";"
                        + QByteArray::number(1000000 + k % 9000000);
            return sheet.Write(count, "Naziv;EAN", records);
        },
        [&](const QString &path) { sheet.Check(state, path); });
}
BENCHMARK(BM_GrowthDataRecords)->Arg(2700)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
