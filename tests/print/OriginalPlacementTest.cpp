// A sheet placed as the original program placed its labels (its layout
// file's "Placement=Original"): each label at its cell's corner taken down
// to a whole pixel at 96 per inch, without the design's inner margins, in
// the PDF, the PNG and on a printer alike; without it, at the exact corner
// plus the margins.
#include "support/ColourBoxes.h"
#include "support/PdfRaster.h"
#include "support/PrintProgram.h"
#include "support/SheetFixture.h"
#include "support/TestCups.h"

#include "catalogue/CatalogueStore.h"

#include <QFile>
#include <QImageReader>

#include <cmath>

namespace {

constexpr int kDpi = 600;
// The design's inner margins and its box's place and size in it, in mm.
constexpr double kMarginLeft = 2, kMarginTop = 1.5;
const QRectF kBox(5, 4, 10, 6);
// The sheet's margins: neither lies on a whole pixel at 96 per inch.
constexpr double kSheetLeft = 0.5, kSheetTop = 12.9;

// The original program's corner: the whole pixel at 96 per inch at or
// before it.
double onWholePixel(double mm) { return std::floor(mm * 96 / 25.4) * 25.4 / 96; }

struct Output {
    const char *Name;
    QStringList Arguments;  // after the sheet's number; the file is added
    bool Printer = false;
};

class OriginalPlacementTest : public SheetFixture, public ::testing::WithParamInterface<Output> {
protected:
    void SetUp() override
    {
        SheetFixture::SetUp();
        WriteBuiltInCatalogue();
        TDimension *size = Catalogue.FindDimension("70,00 x 37,00");
        TSticky *design = Design(
            "3", size,
            [] {
                auto *box = static_cast<TStickyShape *>(CreateStickyObject({}, TObjectKind::Shape, TestObjects));
                placeExactly(*box,
                             QRect(int(kBox.left() * 1000), int(kBox.top() * 1000), int(kBox.width() * 1000),
                                   int(kBox.height() * 1000)));
                box->Element().Pen.Style = TPenStyle::psClear;
                box->Element().Brush = TBrushDef{clRed, TBrushStyle::bsSolid};
            },
            TMillimetres(kMarginLeft), TMillimetres(kMarginTop));
        ASSERT_TRUE(SaveSticky(Catalogue, *design, false));
        TQuire &quire = Sheet("4", size, 2, 2);
        quire.SetLeftMargin(TMillimetres(kSheetLeft));
        quire.SetTopMargin(TMillimetres(kSheetTop));
        ASSERT_TRUE(SaveQuire(Catalogue, quire, false));
        m_sheet = std::make_unique<TQuireSheet>(Catalogue, quire);
        m_sheet->BuildQuire();
        m_sheet->Fill(ChooseCells(m_sheet->Regions(), 0, 0, 0), design);
    }

    // The page as the output gives it, at kDpi.
    QImage printed(const Output &output)
    {
        if (output.Printer) {
            if (!m_cups)
                m_cups = std::make_unique<TestCups>();
            EXPECT_TRUE(m_cups->Error().isEmpty()) << m_cups->Error().toStdString();
            EXPECT_TRUE(m_cups->AddPdfQueue("Ured")) << m_cups->Error().toStdString();
            QFile::remove(m_cups->DeviceFile("Ured"));
            const ProgramRun run = RunPrintProgram({"--catalog", m_dir.Path(), "4", "--printer", "Ured"});
            EXPECT_EQ(run.Status, 0) << run.Err.toStdString();
            EXPECT_TRUE(m_cups->WaitForJobs()) << m_cups->Error().toStdString();
            return RasterisePdf(m_cups->DeviceFile("Ured"), kDpi);
        }
        const QString file = m_dir.File(QStringLiteral("page.") + output.Arguments.first().mid(2));
        QFile::remove(file);
        const ProgramRun run = RunPrintProgram(QStringList{"--catalog", m_dir.Path(), "4"} + output.Arguments
                                               + QStringList{file, "--dpi", QString::number(kDpi)});
        EXPECT_EQ(run.Status, 0) << run.Err.toStdString();
        if (file.endsWith(".pdf"))
            return RasterisePdf(file, kDpi);
        // A page at 600 dpi is larger than a reader takes by default.
        QImageReader reader(file);
        reader.setAllocationLimit(512);
        return reader.read();
    }

    std::unique_ptr<TQuireSheet> m_sheet;
    std::unique_ptr<TestCups> m_cups;
};

TEST_P(OriginalPlacementTest, LabelsLieWhereTheRuleOfThePlacementPutsThem)
{
    for (const bool original : {false, true}) {
        SCOPED_TRACE(original ? "as the original placed them" : "as this program places them");
        m_sheet->SetOriginalPlacement(original);
        ASSERT_TRUE(SaveQuireLayout(Catalogue, "4", &m_sheet->Regions(), false, nullptr, m_sheet->LayoutExtras()));
        const QImage page = printed(GetParam()).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(page.isNull());
        for (int row = 0; row < 2; ++row) {
            for (int col = 0; col < 2; ++col) {
                const double cellLeft = kSheetLeft + 70 * col, cellTop = kSheetTop + 37 * row;
                const double left = original ? onWholePixel(cellLeft) : cellLeft + kMarginLeft;
                const double top = original ? onWholePixel(cellTop) : cellTop + kMarginTop;
                const QRectF found =
                    ColourBoxMm(page, kDpi, QRectF(cellLeft - 1, cellTop - 1, 72, 39), qRgb(255, 0, 0));
                // A dot and a half at 600 dpi: the rule's difference from a
                // corner not on whole pixels is at least 0.2 mm here.
                const double tolerance = 0.064;
                EXPECT_NEAR(found.left(), left + kBox.left(), tolerance) << row << ", " << col;
                EXPECT_NEAR(found.top(), top + kBox.top(), tolerance) << row << ", " << col;
                EXPECT_NEAR(found.width(), kBox.width(), tolerance) << row << ", " << col;
                EXPECT_NEAR(found.height(), kBox.height(), tolerance) << row << ", " << col;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Outputs, OriginalPlacementTest,
                         ::testing::Values(Output{"Pdf", {"--pdf"}}, Output{"Png", {"--png"}},
                                           Output{"Printer", {}, true}),
                         [](const auto &info) { return std::string(info.param.Name); });

}  // namespace
