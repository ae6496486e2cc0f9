// A program of the core alone: it loads a catalogue and lists its sheets,
// as tessavo-print --list does.
#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueStore.h"
#include "core/Paths.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    TCatalogue Catalogue;
    if (argc < 2
        || !LoadCatalogue(Catalogue, CataloguePaths::InFolder(QString::fromLocal8Bit(argv[1])), LoadMode::ReadOnly))
        return 1;
    for (const auto &q : Catalogue.Quires)
        std::printf("%s\n", q->Name().toUtf8().constData());
    return 0;
}
