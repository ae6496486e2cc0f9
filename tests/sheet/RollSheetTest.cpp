// A sheet on a roll: its page is one row of labels with the four margins
// around it; saved and loaded again it is the same roll, and the catalogue
// line still puts the labels where they are for a reader that knows A4
// alone.
#include "support/Lengths.h"
#include "support/SheetFixture.h"

#include "catalogue/CatalogueStore.h"
#include "core/IniFile.h"

namespace {

struct RollCase {
    const char *Name;
    int Columns;  // 0: as many as the size has
    double Left, Right, Top, Bottom, Gap;
    TPaper Page;
};

void PrintTo(const RollCase &c, std::ostream *os) { *os << c.Name; }

class RollSheetTest : public SheetFixture, public ::testing::WithParamInterface<RollCase> {};

TEST_P(RollSheetTest, TheRollIsKeptWithItsMarginsAndItsPage)
{
    const RollCase &c = GetParam();
    WriteBuiltInCatalogue();
    TDimension *size = Size(57_mm, 32_mm, 3, 9);
    ASSERT_TRUE(SaveNewDimension(Catalogue, *size));
    TQuire &roll = Sheet("2", size, 4, c.Columns);
    {
        TQuireSheet sheet(Catalogue, roll);
        sheet.BuildQuire();
        roll.SetPaper(RollPaper());
        EXPECT_EQ(roll.LeftMargin() + roll.RightMargin() + roll.TopMargin() + roll.BottomMargin(), 0_mm);
        roll.SetLeftMargin(TMillimetres(c.Left));
        roll.SetRightMargin(TMillimetres(c.Right));
        roll.SetTopMargin(TMillimetres(c.Top));
        roll.SetBottomMargin(TMillimetres(c.Bottom));
        roll.SetColumnDistance(TMillimetres(c.Gap));
        EXPECT_EQ(roll.Paper(), c.Page);
        ASSERT_TRUE(SaveQuire(Catalogue, roll, false));
        ASSERT_TRUE(SaveQuireLayout(Catalogue, "2", &sheet.Regions(), false, nullptr, sheet.LayoutExtras()));
    }
    // A reader that knows A4 alone finds the left and top margins from the
    // stored right and bottom ones and the size's full counts.
    QStringList line = IniFile(m_dir.File("tessavo.ini")).ReadString("QUIRE", "2", {}).split(';');
    ASSERT_GE(line.size(), 6);
    EXPECT_NEAR(210 - 3 * 57 - line[3].replace(',', '.').toDouble(), c.Left, 1e-9);
    EXPECT_NEAR(297 - 9 * 32 - line[5].replace(',', '.').toDouble(), c.Top, 1e-9);

    ASSERT_TRUE(LoadCatalogue(Catalogue, CataloguePaths::InFolder(m_dir.Path())));
    ASSERT_EQ(Catalogue.Quires.size(), 1u);
    TQuire &loaded = *Catalogue.Quires[0];
    TQuireSheet sheet(Catalogue, loaded);
    sheet.BuildQuire();
    EXPECT_TRUE(loaded.IsRoll());
    EXPECT_EQ(loaded.Paper(), c.Page);
    EXPECT_NEAR(loaded.LeftMargin().Value(), c.Left, 1e-9);
    EXPECT_NEAR(loaded.RightMargin().Value(), c.Right, 1e-9);
    EXPECT_NEAR(loaded.TopMargin().Value(), c.Top, 1e-9);
    EXPECT_NEAR(loaded.BottomMargin().Value(), c.Bottom, 1e-9);
    EXPECT_TRUE(loaded.Fit().Fits()) << loaded.Fit().Describe().toStdString();
    // One row: the cells across, the first at the margins.
    const std::vector<QRectF> cells = CellRectsMm(sheet);
    ASSERT_EQ(int(cells.size()), c.Columns == 0 ? 3 : c.Columns);
    EXPECT_NEAR(cells.front().left(), c.Left, 1e-6);
    EXPECT_NEAR(cells.front().top(), c.Top, 1e-6);
    EXPECT_NEAR(cells.back().right() + c.Right, c.Page.Width.Value(), 1e-6);
    EXPECT_EQ(sheet.Report().PageWidth(), Units::RoundToThousandths(c.Page.Width));
    EXPECT_EQ(sheet.Report().PageHeight(), Units::RoundToThousandths(c.Page.Height));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RollSheetTest,
    ::testing::Values(RollCase{"OneAcrossEdgeToEdge", 1, 0, 0, 0, 0, 0, {"Roll", 57_mm, 32_mm}},
                      RollCase{"TwoAcrossWithAGapAndMargins", 2, 1.5, 2, 0.5, 1, 3, {"Roll", 120.5_mm, 33.5_mm}},
                      RollCase{"AllAcross", 0, 1, 1, 0, 0, 2.5, {"Roll", 178_mm, 32_mm}}),
    [](const auto &info) { return std::string(info.param.Name); });

}  // namespace
