// tessavo-print as a whole process: one sheet, and ten pages of the same
// sheet filled from a data file of 2,700 records.
#include "DataSheet.h"
#include "PrintProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The data sheet's catalogue in a folder of its own, and 2,700 records.
struct DataSheetCatalogue {
    QTemporaryDir Dir;
    QString Data;

    DataSheetCatalogue()
    {
        DataSheet::WriteCatalogue(Dir.path());
        Data = Records(2700);
    }

    QString Records(int count) const { return DataSheet::WriteRecords(Dir.path(), count); }
};

// Runs tessavo-print to a PDF of the sheet filled from the data file, and
// checks the pages it wrote.
void printWithData(benchmark::State &state, const DataSheetCatalogue &c, const QString &data, int pages)
{
    const QString pdf = c.Dir.filePath(QStringLiteral("out.pdf"));
    for (auto _ : state)
        RunPrintProcess(state, {"--catalog", c.Dir.path(), DataSheet::Sheet, "--data", data, "--pdf", pdf});
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    const QRegularExpression count(QStringLiteral("Pages:\\s+%1\\n").arg(pages));
    if (info.waitForFinished() && info.exitCode() == 0
        && !count.match(QString::fromUtf8(info.readAllStandardOutput())).hasMatch())
        state.SkipWithError("wrong number of pages");
}

// One page: the first 270 records.
void BM_PrintOneDataPage(benchmark::State &state)
{
    DataSheetCatalogue c;
    QFile all(c.Data);
    all.open(QIODevice::ReadOnly);
    const QList<QByteArray> lines = all.readAll().split('\n').mid(0, 271);
    const QString onePage = c.Dir.filePath(QStringLiteral("one-page.csv"));
    QFile out(onePage);
    out.open(QIODevice::WriteOnly);
    out.write(lines.join('\n') + '\n');
    out.close();
    printWithData(state, c, onePage, 1);
}
BENCHMARK(BM_PrintOneDataPage)->Unit(benchmark::kMillisecond)->UseRealTime();

// Ten pages: all 2,700 records.
void BM_PrintTenDataPages(benchmark::State &state)
{
    DataSheetCatalogue c;
    printWithData(state, c, c.Data, 10);
}
BENCHMARK(BM_PrintTenDataPages)->Unit(benchmark::kMillisecond)->UseRealTime();

// The most memory one run holds at once, for 270 records (one page) and
// for 270,000 (a thousand pages). Goal: the second within 1.5 times the
// first, plus the data file's own size.
void BM_PeakMemoryOfRecords(benchmark::State &state)
{
    DataSheetCatalogue c;
    const QString data = c.Records(int(state.range(0)));
    const QString pdf = c.Dir.filePath(QStringLiteral("out.pdf"));
    MeasurePeakMemory(state, {"--catalog", c.Dir.path(), DataSheet::Sheet, "--data", data, "--pdf", pdf});
    state.counters["data_MB"] = double(QFileInfo(data).size()) / (1024 * 1024);
}
BENCHMARK(BM_PeakMemoryOfRecords)->Arg(270)->Arg(270000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
