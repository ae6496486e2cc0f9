// A whole sheet from hostile files: the catalogue, a design's definition
// file and a sheet's layout file come from one input, separated by lines
// "#####"; every sheet of the catalogue is built and drawn to a small image.
#include "FuzzSupport.h"

#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueStore.h"
#include "report/ReportRenderer.h"
#include "sheet/QuireSheet.h"
#include "sheet/SheetProblems.h"

#include <QFile>

#include <algorithm>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::Initialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const QList<QByteArray> parts = input.split('\n');
    QByteArray files[3];
    int part = 0;
    for (const QByteArray &line : parts) {
        if (line == "#####" && part < 2) {
            ++part;
            continue;
        }
        files[part] += line + '\n';
    }
    const char *names[3] = {"tessavo.ini", "Data/STK_000002.def", "Data/QR_000002.def"};
    for (int i = 0; i < 3; ++i)
        FuzzSupport::WriteInput(QString::fromLatin1(names[i]), reinterpret_cast<const uint8_t *>(files[i].constData()),
                                size_t(files[i].size()));
    TCatalogue Catalogue;
    LoadCatalogue(Catalogue, CataloguePaths::InFolder(FuzzSupport::Folder()), LoadMode::ReadOnly);
    int drawn = 0;
    for (const auto &q : Catalogue.Quires) {
        if (++drawn > 3)
            break;
        TQuireSheet sheet(Catalogue, *q);
        sheet.BuildQuire();
        if (std::any_of(sheet.Regions().begin(), sheet.Regions().end(), [](const auto &r) { return r->Sticky; }))
            FuzzSupport::Reached();  // the layout placed a design
        (void)TSheetProblems(sheet).FileErrors();
        (void)TSheetProblems(sheet).PrintProblems();
        (void)q->Fit().Describe();
        sheet.Frames().Without([](const TReport &report) { return RenderPageImage(report, 4); });
    }
    return 0;
}
