// A program of the model alone: it loads a catalogue, lays out its first
// sheet and writes it as a PDF, as tessavo-print does without a printer.
#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueStore.h"
#include "core/Paths.h"
#include "report/ReportRenderer.h"
#include "sheet/QuireSheet.h"

#include <QGuiApplication>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    TCatalogue Catalogue;
    if (argc < 3
        || !LoadCatalogue(Catalogue, CataloguePaths::InFolder(QString::fromLocal8Bit(argv[1])), LoadMode::ReadOnly)
        || Catalogue.Quires.empty())
        return 1;
    TQuireSheet sheet(Catalogue, *Catalogue.Quires.front());
    sheet.BuildQuire();
    QString error;
    return sheet.AllPages(
               [&](const TPages &pages) { return WritePagesPdf(pages, QString::fromLocal8Bit(argv[2]), &error); })
        ? 0
        : 1;
}
