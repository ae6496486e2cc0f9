/*
 * Times two uses of one filled sheet of 270 small labels: rebuilding and painting it at preview
 * size, and writing it as a PDF. SmallLabelSheet prepares the catalogue, design and filled sheet
 * in a temporary folder before either loop starts. Both benchmarks then work on its Sheet, each
 * with a fixture of its own.
 */
#include "catalogue/Catalogue.h"
#include "graphics/Screen.h"
#include "report/ReportRenderer.h"
#include "sheet/QuireLayout.h"
#include "sheet/QuireSheet.h"

#include "SmallLabels.h"

#include <QDir>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// A 10 x 27 sheet of 17.8 x 10 mm labels, each with a numbered text, a
// shape and an EAN-13, as a shop's small price labels are.
struct SmallLabelSheet {
    // Members are destroyed in reverse order: Sheet goes before the Quire and Catalogue it was
    // built from, and the folder goes last.
    QTemporaryDir Dir;
    TCatalogue Catalogue;
    TQuire Quire;
    std::unique_ptr<TQuireSheet> Sheet;

    SmallLabelSheet()
    {
        Screen::SetPixelsPerInch(96);
        Catalogue.Paths = CataloguePaths::InFolder(Dir.path());
        QDir().mkpath(Catalogue.Paths.DataFolder);
        TDimension *size = AddSmallLabelSize(Catalogue);
        SaveSmallLabelObjects(Catalogue, QStringLiteral("2"), QStringLiteral("Br. %x%"), true, TSymbology::Ean13,
                              QStringLiteral("590123412345"));

        auto design = std::make_unique<TSticky>();
        design->SetID(QStringLiteral("2"));
        design->SetDim(size);
        // Taken before the move, which leaves design null; the catalogue owns the object from then
        // on, and Fill needs the pointer.
        TSticky *d = design.get();
        Catalogue.Stickies.push_back(std::move(design));

        Quire.SetID(QStringLiteral("2"));
        Quire.SetDim(size);
        Sheet = std::make_unique<TQuireSheet>(Catalogue, Quire);
        Sheet->BuildQuire();
        Sheet->Fill(ChooseCells(Sheet->Regions(), 0, 0, 0), d);
        SaveQuireLayout(Catalogue, Quire.ID(), &Sheet->Regions(), false);
    }
};

void BM_RebuildAndRepaintPreview(benchmark::State &state)
{
    SmallLabelSheet s;
    // The preview's size in the sheet editor.
    QImage preview(600, 849, QImage::Format_RGB32);
    // 600 pixels across A4's 210 mm, or 8.27 inches, give about 72.6 dpi; at that scale 297 mm
    // come to 849 pixels, the image's height.
    const double dpi = 600 / (210 / 25.4);
    for (auto _ : state) {
        s.Sheet->BuildQuire();
        QPainter painter(&preview);
        RenderPage(s.Sheet->Report(), painter, TPageMapping{dpi, dpi, {}}, true);
    }
    if (s.Sheet->Regions().size() != 270)
        state.SkipWithError("wrong grid");
}
BENCHMARK(BM_RebuildAndRepaintPreview)->Unit(benchmark::kMillisecond);

void BM_WriteSheetPdf(benchmark::State &state)
{
    SmallLabelSheet s;
    const QString path = s.Dir.filePath(QStringLiteral("sheet.pdf"));
    // The lambda's result comes back through WithoutFrames, so a PDF that could not be written
    // stops the benchmark.
    for (auto _ : state)
        if (!s.Sheet->WithoutFrames([&](const TReport &r) { return WritePagesPdf(TPages::One(r), path); }))
            state.SkipWithError("PDF failed");
}
BENCHMARK(BM_WriteSheetPdf)->Unit(benchmark::kMillisecond);

}  // namespace
