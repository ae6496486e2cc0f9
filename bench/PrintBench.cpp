// tessavo-print as a whole process: one sheet, and ten pages of the same
// sheet filled from a data file of 2,700 records.
#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueStore.h"
#include "core/IniFile.h"
#include "graphics/Screen.h"
#include "sheet/QuireLayout.h"
#include "sheet/QuireSheet.h"

#include "PrintProcess.h"
#include "SmallLabels.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// A catalogue with a 10 x 27 sheet of 17.8 x 10 mm labels, each with a
// name and an EAN-8 from the data, and a frame; and 2,700 records.
struct DataSheetCatalogue {
    QTemporaryDir Dir;
    TCatalogue Catalogue;
    QString Data;

    DataSheetCatalogue()
    {
        Screen::SetPixelsPerInch(96);
        Catalogue.Paths = CataloguePaths::InFolder(Dir.path());
        QDir().mkpath(Catalogue.Paths.DataFolder);
        Catalogue.File = std::make_unique<IniFile>(Catalogue.Paths.CatalogFile);
        TDimension *size = AddSmallLabelSize(Catalogue);
        SaveDimensions(Catalogue);
        SaveSmallLabelObjects(Catalogue, QStringLiteral("2"), QStringLiteral("${Naziv}"), false, TSymbology::Ean8,
                              QStringLiteral("${EAN}"));
        auto design = std::make_unique<TSticky>();
        design->SetID(QStringLiteral("2"));
        design->SetName(QStringLiteral("Mala"));
        design->SetDim(size);
        SaveSticky(Catalogue, *design, false);
        TSticky *d = design.get();
        Catalogue.Stickies.push_back(std::move(design));

        TQuire quire;
        quire.SetID(QStringLiteral("2"));
        quire.SetName(QStringLiteral("Mali arak"));
        quire.SetDim(size);
        SaveQuire(Catalogue, quire, false);
        TQuireSheet sheet(Catalogue, quire);
        sheet.BuildQuire();
        sheet.Fill(ChooseCells(sheet.Regions(), 0, 0, 0), d);
        SaveQuireLayout(Catalogue, quire.ID(), &sheet.Regions(), false);

        Data = Records(2700);
    }

    // A data file of that many records, each a name and an EAN-8's digits.
    QString Records(int count) const
    {
        const QString path = Dir.filePath(QStringLiteral("artikli-%1.csv").arg(count));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("Naziv;EAN\n");
        for (int k = 1; k <= count; ++k)
            file.write("Artikl " + QByteArray::number(k) + ";" + QByteArray::number(1000000 + k % 9000000) + "\n");
        return path;
    }
};

// Runs tessavo-print to a PDF of the sheet filled from the data file, and
// checks the pages it wrote.
void printWithData(benchmark::State &state, const DataSheetCatalogue &c, const QString &data, int pages)
{
    const QString pdf = c.Dir.filePath(QStringLiteral("out.pdf"));
    for (auto _ : state)
        RunPrintProcess(state, {"--catalog", c.Dir.path(), "2", "--data", data, "--pdf", pdf});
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
    MeasurePeakMemory(state, {"--catalog", c.Dir.path(), "2", "--data", data, "--pdf", pdf});
    state.counters["data_MB"] = double(QFileInfo(data).size()) / (1024 * 1024);
}
BENCHMARK(BM_PeakMemoryOfRecords)->Arg(270)->Arg(270000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
