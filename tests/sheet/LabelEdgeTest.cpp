// Where an object stops lying on its label: past the label's edge, which
// cuts it off on the sheet, not past the design's margins, which the
// object's place starts from; within a label pixel of the edge, where the
// original program's files put a box that ends on the label's last pixel,
// it still lies on it.
#include "sheet/SheetProblems.h"
#include "support/SheetFixture.h"

namespace {

struct EdgeCase {
    const char *Name;
    double LeftMargin, TopMargin;
    // The object's definition-file section: a shape in pixels alone, as the
    // original program writes it, or with exact millimetres.
    const char *Section;
    const char *Problem;  // empty: it lies on its label
};

void PrintTo(const EdgeCase &c, std::ostream *os) { *os << c.Name; }

class LabelEdgeTest : public SheetFixture, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(LabelEdgeTest, AnObjectPastItsLabelsEdgeIsAProblemOfItsDesign)
{
    const EdgeCase &c = GetParam();
    TDimension *size = Size(50_mm, 25_mm, 4, 11);  // 189 x 94 label pixels
    TSticky *design = Design("3", size, {}, TMillimetres(c.LeftMargin), TMillimetres(c.TopMargin));
    WriteData("STK_000003.def", QByteArray("[1]\nType=3\n") + c.Section);
    TQuireSheet sheet(Catalogue, Sheet("4", size, 1, 1));
    sheet.BuildQuire();
    sheet.Fill(ChooseCells(sheet.Regions(), 0, 0, 0), design);
    ASSERT_TRUE(TSheetProblems(sheet).FileErrors().isEmpty())
        << TSheetProblems(sheet).FileErrors().join('\n').toStdString();
    QStringList problems;
    for (const auto &p : TSheetProblems(sheet).PrintProblems())
        problems << p.Problem;
    EXPECT_EQ(problems, *c.Problem ? QStringList{QString::fromUtf8(c.Problem)} : QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LabelEdgeTest,
    ::testing::Values(
        EdgeCase{"OnTheLastPixel", 0, 0, "Top=0\nLeft=0\nHeight=94\nWidth=189\n", ""},
        EdgeCase{"APixelPast", 0, 0, "Top=0\nLeft=1\nHeight=94\nWidth=189\n",
                 "Oblik izlazi izvan naljepnice: desno 0,27 mm."},
        EdgeCase{"InTheMarginsToTheEdge", 2, 1,
                 "Top=-4\nLeft=-8\nHeight=94\nWidth=189\nTopMm=-1\nLeftMm=-2\nHeightMm=25\nWidthMm=50\n", ""},
        EdgeCase{"PastTheMarginsAndTheEdge", 2, 1,
                 "Top=-4\nLeft=-9\nHeight=19\nWidth=19\nTopMm=-1\nLeftMm=-2.5\nHeightMm=5\nWidthMm=5\n",
                 "Oblik izlazi izvan naljepnice: lijevo 0,50 mm."},
        EdgeCase{"PastEverySide", 0, 0,
                 "Top=-4\nLeft=-4\nHeight=102\nWidth=197\nTopMm=-1\nLeftMm=-1\nHeightMm=27\nWidthMm=52\n",
                 "Oblik izlazi izvan naljepnice: lijevo 1,00 mm, desno 1,00 mm, gore 1,00 mm, dolje 1,00 mm."}),
    [](const auto &info) { return std::string(info.param.Name); });

}  // namespace
