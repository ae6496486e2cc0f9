// Writes the catalogues that the process benchmarks print from, so that
// tessavo-print can be measured on them by hand (callgrind, perf):
//   tessavo_bench_catalogues FOLDER
// gives FOLDER/shop (2,000 designs and sheets; sheets 5, 9, 13, ... of 270
// labels), FOLDER/one-sheet (sheet 5 and its design alone) and FOLDER/data
// (sheet 2, filled from a data file, with artikli-270.csv, artikli-2700.csv
// and artikli-27000.csv: one, ten and a hundred pages).
#include "../DataSheet.h"
#include "../ShopCatalogue.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: tessavo_bench_catalogues FOLDER\n", stderr);
        return 1;
    }
    const QString folder = QFile::decodeName(argv[1]);
    Shop::WriteBenchCatalogues(folder);
    const QString data = QDir(folder).filePath(QStringLiteral("data"));
    QDir(data).removeRecursively();
    DataSheet::WriteCatalogue(data);
    for (int records : {270, 2700, 27000})
        DataSheet::WriteRecords(data, records);
    return 0;
}
