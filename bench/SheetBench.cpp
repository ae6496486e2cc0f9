#include "catalogue/Catalogue.h"
#include "graphics/Screen.h"
#include "report/ReportRenderer.h"
#include "sheet/QuireLayout.h"
#include "sheet/QuireSheet.h"
#include "sheet/SheetProblems.h"

#include "SmallLabels.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// A 10 x 27 sheet of 17.8 x 10 mm labels, each with a numbered text, a
// shape and an EAN-13, as a shop's small price labels are; with a logo, an
// SVG picture too.
struct SmallLabelSheet : TSmallLabelSheet {
    explicit SmallLabelSheet(bool logo = false)
        : TSmallLabelSheet([logo](const TCatalogue &catalogue, const QString &id) {
              if (logo)
                  SaveSmallLabelObjectsWithLogo(catalogue, id);
              else
                  SaveSmallLabelObjects(catalogue, id, QStringLiteral("Br. %x%"), true, TSymbology::Ean13,
                                        QStringLiteral("590123412345"));
          })
    {
        SaveQuireLayout(Catalogue, Quire.ID(), &Sheet->Regions(), false);
    }
};

void rebuildAndRepaintPreview(benchmark::State &state, bool logo)
{
    SmallLabelSheet s(logo);
    // The preview's size in the sheet editor.
    QImage preview(600, 849, QImage::Format_RGB32);
    const double dpi = 600 / (210 / 25.4);
    for (auto _ : state) {
        s.Sheet->BuildQuire();
        QPainter painter(&preview);
        RenderPage(s.Sheet->Report(), painter, TPageMapping{dpi, dpi, {}}, true);
    }
    if (s.Sheet->Regions().size() != 270 || (logo && !TSheetProblems(*s.Sheet).PictureErrors().isEmpty()))
        state.SkipWithError("wrong grid or no logo");
}

void BM_RebuildAndRepaintPreview(benchmark::State &state) { rebuildAndRepaintPreview(state, false); }
BENCHMARK(BM_RebuildAndRepaintPreview)->Unit(benchmark::kMillisecond);

void BM_RebuildAndRepaintPreviewWithLogo(benchmark::State &state) { rebuildAndRepaintPreview(state, true); }
BENCHMARK(BM_RebuildAndRepaintPreviewWithLogo)->Unit(benchmark::kMillisecond);

void writeSheetPdf(benchmark::State &state, bool logo)
{
    SmallLabelSheet s(logo);
    const QString path = s.Dir.filePath(QStringLiteral("sheet.pdf"));
    for (auto _ : state)
        if (!s.Sheet->Frames().Without([&](const TReport &r) { return WritePagesPdf(TPages::One(r), path); }))
            state.SkipWithError("PDF failed");
    state.counters["bytes"] = double(QFileInfo(path).size());
}

void BM_WriteSheetPdf(benchmark::State &state) { writeSheetPdf(state, false); }
BENCHMARK(BM_WriteSheetPdf)->Unit(benchmark::kMillisecond);

void BM_WriteSheetPdfWithLogo(benchmark::State &state) { writeSheetPdf(state, true); }
BENCHMARK(BM_WriteSheetPdfWithLogo)->Unit(benchmark::kMillisecond);

// The sheet with the logo in every cell as a 600-dpi page, as a PNG or a
// label printer's raster draws it.
void BM_SheetWithLogoAt600Dpi(benchmark::State &state)
{
    SmallLabelSheet s(true);
    for (auto _ : state)
        benchmark::DoNotOptimize(RenderPageImage(s.Sheet->Report(), 600));
}
BENCHMARK(BM_SheetWithLogoAt600Dpi)->Unit(benchmark::kMillisecond);

}  // namespace
