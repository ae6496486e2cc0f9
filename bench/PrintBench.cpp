// tessavo-print as a whole process: one sheet, and ten pages of the same
// sheet filled from a data file of 2,700 records.
#include "DataSheet.h"
#include "PrintProcess.h"
#include "SideBySide.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The data sheet's catalogue in a folder of its own, and 2,700 records.
struct DataSheetCatalogue : DataSheet::TFolder {
    QString Data = Records(2700);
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

// The most memory one run holds at once, on one core, for 270 records (one
// page) and for 270,000 (a thousand pages). Goal: the second within 1.5
// times the first, plus the data file's own size.
void BM_PeakMemoryOfRecords(benchmark::State &state)
{
    DataSheetCatalogue c;
    const QString data = c.Records(int(state.range(0)));
    const QString pdf = c.Dir.filePath(QStringLiteral("out.pdf"));
    MeasurePeakMemory(state,
                      {"--catalog", c.Dir.path(), DataSheet::Sheet, "--data", data, "--pdf", pdf, "--jobs", "1"});
    state.counters["data_MB"] = double(QFileInfo(data).size()) / (1024 * 1024);
}
BENCHMARK(BM_PeakMemoryOfRecords)->Arg(270)->Arg(270000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The data sheet's pages on one core beside the floor program, which draws
// the same page content straight onto Qt's PDF writer with no label model
// and no checks (bench/floor/PageFloor.cpp): one page and ten. The goals
// are in instructions (callgrind, see README): one page within 1.2 times
// the floor's, a further page within 1.15 times.
void BM_DataPagesBesideTheFloor(benchmark::State &state)
{
    const DataSheetCatalogue c;
    const int pages = int(state.range(0));
    const QString data = pages == 1 ? c.Records(270) : c.Data;
    MeasureSideBySide(
        state,
        {{"tessavo",
          {},
          {"--catalog", c.Dir.path(), DataSheet::Sheet, "--data", data, "--pdf", c.File(QStringLiteral("out.pdf")),
           "--jobs", "1"}},
         {"floor", QStringLiteral(TESSAVO_PAGE_FLOOR), {c.File(QStringLiteral("floor.pdf")), QString::number(pages)}}});
}
BENCHMARK(BM_DataPagesBesideTheFloor)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();

// 27,000 records (a hundred pages) to PDF on four cores beside one, each
// round both: the time and the most memory of each, and the ratios. Goals:
// four cores in at most 0.35 of one core's time, with at most 1.5 times
// its memory.
void BM_HundredPagesOnFourCores(benchmark::State &state)
{
    const DataSheetCatalogue c;
    const QString data = c.Records(27000);
    const auto run = [&](const char *jobs) {
        return QStringList{"--catalog",
                           c.Dir.path(),
                           DataSheet::Sheet,
                           "--data",
                           data,
                           "--pdf",
                           c.File(QStringLiteral("out-%1.pdf").arg(jobs)),
                           "--jobs",
                           jobs};
    };
    MeasureSideBySide(state, {{"four_cores", {}, run("4")}, {"one_core", {}, run("1")}}, true);
}
BENCHMARK(BM_HundredPagesOnFourCores)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
