// Writes the catalogues that the process benchmarks print from, so that
// tessavo-print can be measured on them by hand (callgrind, perf):
//   tessavo_bench_catalogues FOLDER
// gives FOLDER/shop (2,000 designs and sheets; sheets 5, 9, 13, ... of 270
// labels) and FOLDER/one-sheet (sheet 5 and its design alone).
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
    Shop::WriteBenchCatalogues(QFile::decodeName(argv[1]));
    return 0;
}
