#include "catalogue/CatalogueStore.h"
#include "core/Units.h"
#include "report/ReportRenderer.h"
#include "sheet/SheetProblems.h"
#include "support/Lengths.h"
#include "support/SheetFixture.h"

#include <QFile>

namespace {

using SheetRenderingTest = SheetFixture;

struct NumberCase {
    const char *Name;
    QStringList Lines;
    // A step of zero or below counts as one, and an end of zero sets no limit.
    int Start, Step, End;
    // Zero-based index of the cell on the sheet; the number shown is the start plus this index
    // times the step.
    int Cell;
    const char *Expected;
};

TEST_F(SheetRenderingTest, NumberingOfOneText)
{
    const NumberCase cases[] = {
        {"plain", {"%x%"}, 1, 0, 0, 0, "1"},
        {"cell index", {"%x%"}, 1, 0, 0, 5, "6"},
        {"step", {"%x%"}, 10, 5, 0, 3, "25"},
        {"negative step counts as one", {"%x%"}, 10, -3, 0, 3, "13"},
        {"end reached", {"%x%"}, 1, 0, 4, 3, "4"},
        {"past the end keeps the mark", {"%x%"}, 1, 0, 4, 4, "%x%"},
        {"upper case is not a mark", {"%X% %x%"}, 7, 1, 0, 0, "%X% 7"},
        {"two marks", {"A%x%", "B%x%"}, 7, 1, 0, 1, "A8\nB8"},
        {"negative number", {"n%x%"}, -5, 1, 0, 2, "n-3"},
    };
    for (const auto &c : cases) {
        TStickyText text;
        text.Element().Lines = c.Lines;
        text.SetAutoNumber(true);
        text.SetAutoNumberStart(c.Start);
        text.SetAutoNumberStep(c.Step);
        text.SetAutoNumberEnd(c.End);
        EXPECT_EQ(text.NumberedLines(c.Cell).join(QLatin1Char('\n')), QString::fromUtf8(c.Expected)) << c.Name;
    }
    TStickyText off;
    off.Element().Lines = {"%x%"};
    off.SetAutoNumberStart(5);
    EXPECT_EQ(off.NumberedLines(3).join(QLatin1Char('\n')), QStringLiteral("%x%"));
}

TEST_F(SheetRenderingTest, NumbersRunOverEveryCellRowByRow)
{
    // Two columns by three rows give six cells, two more than the numbers 1 to 4 can fill.
    TDimension *dim = Size(70_mm, 37_mm, 2, 3);
    TSticky *a = Design("4", dim, [] { NumberedText({"%x%"}, 1, 4); });
    TSticky *b = Design("5", dim, [] { NumberedText({"B"}, 1); });
    TQuireSheet sheet(Catalogue, Sheet("12", dim));
    sheet.BuildQuire();
    // The first argument of ChooseCells selects the kind of choice: 0 takes the whole sheet, 1 a
    // row, 2 a single cell. Row and column follow, counted from one.
    sheet.Fill(ChooseCells(sheet.Regions(), 0, 0, 0), a);
    EXPECT_EQ(MemoTexts(sheet), QStringList({"1", "2", "3", "4", "%x%", "%x%"}));
    // A first row of another design: the numbers go on by cell index.
    sheet.Fill(ChooseCells(sheet.Regions(), 1, 1, 0), b);
    // Row 3, column 1 is index (3 - 1) * 2 + 0 = 4, so the fifth text becomes empty. Cells 2 and 3
    // still show 3 and 4, although the design no longer occupies the row before them.
    sheet.Clear(ChooseCells(sheet.Regions(), 2, 3, 1));
    EXPECT_EQ(MemoTexts(sheet), QStringList({"B", "B", "3", "4", "", "%x%"}));
}

TEST_F(SheetRenderingTest, CellsAreRegionsAtTheirPlace)
{
    TDimension *dim = Size(70_mm, 37_mm, 3, 8);
    TQuire &q = Sheet("12", dim, 2, 2);  // 2 x 2 of the 3 x 8
    q.SetColumnDistance(2.5_mm);
    q.SetRowDistance(1.25_mm);
    q.SetRightMargin(30_mm);
    q.SetBottomMargin(100_mm);
    TQuireSheet sheet(Catalogue, q);
    sheet.BuildQuire();
    ASSERT_EQ(sheet.Regions().size(), 4u);
    const TRegionDef &last = *sheet.Regions()[3];
    EXPECT_EQ(last.RowIx, 1);
    EXPECT_EQ(last.ColIx, 1);
    const TReportRegion &r = *last.ppRegion;
    EXPECT_EQ(r.Left, TThousandths(40000 + 70000 + 2500));  // left margin 210 - 140 - 30
    EXPECT_EQ(r.Top, TThousandths(123000 + 37000 + 1250));  // top margin 297 - 74 - 100
    EXPECT_EQ(r.Width, TThousandths(70000));
    EXPECT_EQ(r.Height, TThousandths(37000));
    EXPECT_EQ(r.Caption, QStringLiteral("Row: 1 Col:1"));
    EXPECT_EQ(r.PenWidth, 3);
    // Label pixels of the cell, cut off: 112.5 mm = 425.2 px, 161.25 mm = 609.4 px.
    EXPECT_EQ(last.Left, 425_px);
    EXPECT_EQ(last.Top, 609_px);
    EXPECT_TRUE(sheet.Frames().Circles().empty());
}

TEST_F(SheetRenderingTest, CircleSheetsHaveCircleFramesInsteadOfOutlines)
{
    TDimension *dim = Size(0_mm, 40_mm, 4, 6);
    TSticky *design = Design("4", dim, [] { NumberedText({"%x%"}, 1); });
    TQuire &q = Sheet("12", dim);
    q.SetLeftMargin(dim->DefLeft());
    q.SetTopMargin(dim->DefTop());
    TQuireSheet sheet(Catalogue, q);
    sheet.BuildQuire();
    ASSERT_EQ(sheet.Regions().size(), 24u);
    ASSERT_EQ(sheet.Frames().Circles().size(), 24u);
    const TReportRegion &r = *sheet.Regions()[0]->ppRegion;
    EXPECT_EQ(r.PenStyle, TPenStyle::psClear);
    EXPECT_EQ(sheet.Frames().Circles()[0]->Shape, TShapeType::stCircle);
    EXPECT_EQ(sheet.Frames().Circles()[0]->Width, TThousandths(40000));

    sheet.Fill(ChooseCells(sheet.Regions(), 2, 1, 1), design);
    EXPECT_EQ(r.Children().size(), 2u);
    sheet.Clear(ChooseCells(sheet.Regions(), 2, 1, 1));
    EXPECT_TRUE(r.Children()[0]->Visible);   // the frame stays
    EXPECT_FALSE(r.Children()[1]->Visible);  // the label goes

    // In the preview the frame is a circle: the cell's corner stays white,
    // the circle's leftmost point is drawn.
    const QImage page = RenderPageImage(sheet.Report(), 96);
    const QRect cell(qRound(r.Left.Value() / 25400.0 * 96), qRound(r.Top.Value() / 25400.0 * 96),
                     qRound(40 / 25.4 * 96), qRound(40 / 25.4 * 96));
    EXPECT_EQ(page.pixel(cell.topLeft() + QPoint(1, 1)), qRgb(255, 255, 255));
    const int y = cell.center().y();
    EXPECT_TRUE(qGray(page.pixel(cell.left(), y)) < 128 || qGray(page.pixel(cell.left() + 1, y)) < 128);
    EXPECT_EQ(page.pixel(cell.left() + 5, y), qRgb(255, 255, 255));
}

TEST_F(SheetRenderingTest, FillReplacesAndNeverDrawsTwice)
{
    TDimension *dim = Size(70_mm, 37_mm, 2, 3);
    TSticky *a = Design("4", dim, [] { NumberedText({"A"}, 1); });
    TSticky *b = Design("5", dim, [] {
        NumberedText({"B"}, 1);
        CreateStickyObject({}, TObjectKind::Shape, TestObjects);
    });
    TQuireSheet sheet(Catalogue, Sheet("12", dim));
    sheet.BuildQuire();
    const auto cell = ChooseCells(sheet.Regions(), 2, 1, 1);
    sheet.Fill(cell, a);
    sheet.Fill(cell, b);
    const TReportRegion &r = *cell[0]->ppRegion;
    EXPECT_EQ(r.Children().size(), 2u);
    sheet.Fill(cell, b);
    EXPECT_EQ(r.Children().size(), 2u);
    EXPECT_EQ(MemoTexts(sheet)[0], QStringLiteral("B"));
}

TEST_F(SheetRenderingTest, ObjectsLieInsideTheDesignsMargins)
{
    TDimension *dim = Size(70_mm, 37_mm, 3, 8);
    TSticky *design = Design(
        "4", dim,
        [] {
            auto *shape = CreateStickyObject({}, TObjectKind::Shape, TestObjects);
            shape->Box().Left = 8_px;  // 2.117 mm at 96 ppi
            shape->Box().Top = 4_px;
        },
        2_mm, 1.5_mm);
    TQuire &q = Sheet("12", dim);
    TQuireSheet sheet(Catalogue, q);
    sheet.BuildQuire();
    sheet.Fill(ChooseCells(sheet.Regions(), 2, 2, 2), design);
    const TRegionDef &cell = *sheet.Regions()[4];
    const TReportElement &shape = *cell.ppRegion->Children()[0];
    EXPECT_EQ(shape.Left, cell.ppRegion->Left + TThousandths(2000) + Units::PixelsToThousandths(8_px, 96));
    EXPECT_EQ(shape.Top, cell.ppRegion->Top + TThousandths(1500) + Units::PixelsToThousandths(4_px, 96));
    EXPECT_EQ(shape.Width, Units::PixelsToThousandths(65_px, 96));
}

TEST_F(SheetRenderingTest, UnsavedFillsAndClearsSurviveARebuild)
{
    TDimension *dim = Size(70_mm, 37_mm, 3, 8);
    TSticky *a = Design("4", dim, [] { NumberedText({"A"}, 1); });
    TSticky *b = Design("5", dim, [] { NumberedText({"B"}, 1); });
    TQuire &q = Sheet("12", dim);
    TQuireSheet sheet(Catalogue, q);
    sheet.BuildQuire();
    sheet.Fill(ChooseCells(sheet.Regions(), 0, 0, 0), a);
    // Only the first fill reaches the file; the row of B and the cleared cell that follow exist in
    // memory alone.
    ASSERT_TRUE(SaveQuireLayout(Catalogue, "12", &sheet.Regions(), false));
    sheet.Fill(ChooseCells(sheet.Regions(), 1, 1, 0), b);
    sheet.Clear(ChooseCells(sheet.Regions(), 2, 2, 1));
    q.SetColumnUser(2);  // fewer columns
    q.SetLeftMargin(5_mm);
    sheet.BuildQuire();
    // Two columns by eight rows remain.
    ASSERT_EQ(sheet.Regions().size(), 16u);
    const QStringList texts = MemoTexts(sheet);
    // Cells are matched by row and column, not by index. The cleared cell was index 3 on three
    // columns and is index 2 on two, still row 2, column 1.
    EXPECT_EQ(texts.mid(0, 4), QStringList({"B", "B", "", "A"}));
    // Zero goes back to all columns of the size. Row 1, column 3 was dropped by the narrower build
    // together with its unsaved B, so it shows the saved A, while the changes in the first two
    // columns are kept.
    q.SetColumnUser(0);  // the third column comes back from the saved file
    sheet.BuildQuire();
    EXPECT_EQ(MemoTexts(sheet).mid(0, 6), QStringList({"B", "B", "A", "", "A", "A"}));
}

TEST_F(SheetRenderingTest, HiddenFramesStayHiddenAcrossRebuildsAndPrintsNeverShowThem)
{
    TDimension *dim = Size(70_mm, 37_mm, 3, 8);
    TQuire &q = Sheet("12", dim);
    TQuireSheet sheet(Catalogue, q);
    sheet.BuildQuire();
    const QImage framed = RenderPageImage(sheet.Report(), 96);
    const QPoint corner(qRound(sheet.Regions()[0]->ppRegion->Left.Value() / 25400.0 * 96) + 1,
                        qRound(sheet.Regions()[0]->ppRegion->Top.Value() / 25400.0 * 96) + 1);
    EXPECT_LT(qGray(framed.pixel(corner)), 128);

    const QImage printed = sheet.Frames().Without([](const TReport &r) { return RenderPageImage(r, 96); });
    EXPECT_EQ(printed.pixel(corner), qRgb(255, 255, 255));
    EXPECT_TRUE(sheet.Frames().Shown());
    EXPECT_LT(qGray(RenderPageImage(sheet.Report(), 96).pixel(corner)), 128);

    sheet.Frames().Show(false);
    q.SetLeftMargin(0_mm);
    sheet.BuildQuire();
    EXPECT_EQ(RenderPageImage(sheet.Report(), 96).pixel(corner), qRgb(255, 255, 255));
    EXPECT_FALSE(sheet.Frames().Shown());
}

// Geometry from damaged files is held to a range far beyond any sheet and
// drawn without overflow (the sanitizer build checks the arithmetic).
TEST_F(SheetRenderingTest, HostileGeometryIsHeldAndDrawn)
{
    m_dir.Write("tessavo.ini",
                "[DIM]\n1=70,00;37,00;3;8;\n[STICKY]\n2=A;70,00 x 37,00;1e300;0;-1e300;0;\n"
                "[QUIRE]\n2=B;70,00 x 37,00;0;1e9;0;-1e9;1;1;1e308;-1e308;\n");
    WriteData("STK_000002.def",
              "[1]\nType=3\nLeft=10000000\nTop=-10000000\nWidth=2147483647\nHeight=-2147483648\n"
              "[2]\nType=0\nLeft=$7FFFFFFF\nTop=$80000000\nWidth=50\nHeight=20\nText_0='x'\n");
    ASSERT_TRUE(LoadCatalogue(Catalogue, CataloguePaths::InFolder(m_dir.Path())));
    ASSERT_EQ(Catalogue.Quires.size(), 1u);
    const TQuire &q = *Catalogue.Quires[0];
    // Held to 10 m, the right and bottom margins place the left and top ones
    // through the full 3 x 8; then they follow the one label in use.
    EXPECT_EQ(q.LeftMargin(), -10000_mm);
    EXPECT_EQ(q.RightMargin(), 10140_mm);
    EXPECT_EQ(q.TopMargin(), 10001_mm);
    EXPECT_EQ(q.BottomMargin(), -9741_mm);
    EXPECT_EQ(Catalogue.Stickies[0]->LeftMargin(), 10000_mm);
    EXPECT_EQ(Catalogue.Stickies[0]->TopMargin(), -10000_mm);
    TQuireSheet sheet(Catalogue, *Catalogue.Quires[0]);
    sheet.BuildQuire();
    sheet.Fill(ChooseCells(sheet.Regions(), 0, 0, 0), Catalogue.Stickies[0].get());
    ASSERT_EQ(sheet.Regions().size(), 1u);
    const auto &children = sheet.Regions()[0]->ppRegion->Children();
    ASSERT_EQ(children.size(), 2u);
    const TReportElement &shape = *children[0];
    const TThousandths maxPixels = Units::PixelsToThousandths(100000_px, 96);
    const TReportRegion &cell = *sheet.Regions()[0]->ppRegion;
    EXPECT_EQ(shape.Left, cell.Left + TThousandths(10000 * 1000) + maxPixels);
    EXPECT_EQ(shape.Width, maxPixels);
    EXPECT_EQ(shape.Height, -maxPixels);
    EXPECT_TRUE(TSheetProblems(sheet).FileErrors().isEmpty());
    EXPECT_FALSE(q.Fit().Fits());
    const QImage page = sheet.Frames().Without([](const TReport &report) { return RenderPageImage(report, 20); });
    EXPECT_EQ(page.size(), QSize(165, 234));
}

// Drawing a sheet reads designs into lists of its own: the objects of the
// label open in the designer are left as they are.
TEST_F(SheetRenderingTest, TheSheetLeavesTheDesignersObjectsAlone)
{
    TDimension *dim = Size(70_mm, 37_mm, 3, 8);
    TSticky *design = Design("2", dim, [] { NumberedText({"%x%"}, 1); });
    TStickyObject *open = CreateStickyObject({}, TObjectKind::Shape, TestObjects);
    TQuireSheet sheet(Catalogue, Sheet("2", dim));
    sheet.BuildQuire();
    sheet.Fill(ChooseCells(sheet.Regions(), 0, 0, 0), design);
    ASSERT_EQ(TestObjects.size(), 1u);
    EXPECT_EQ(TestObjects[0].get(), open);
    EXPECT_EQ(MemoTexts(sheet).at(23), QStringLiteral("24"));
}

TEST_F(SheetRenderingTest, ADesignFileIsReadOncePerRunOfCells)
{
    TDimension *dim = Size(70_mm, 37_mm, 3, 8);
    TSticky *a = Design("4", dim, [] { NumberedText({"A"}, 1); });
    TQuireSheet sheet(Catalogue, Sheet("12", dim));
    sheet.BuildQuire();
    sheet.Fill(ChooseCells(sheet.Regions(), 0, 0, 0), a);
    // Remove the file after drawing: the cells still show what was read.
    QFile::remove(DataFile("STK_000004.def"));
    // All 3 x 8 cells keep their text because the drawn elements hold it themselves.
    EXPECT_EQ(MemoTexts(sheet).count("A"), 24);
    // A missing file draws nothing; frames still show.
    sheet.BuildQuire();
    EXPECT_EQ(MemoTexts(sheet).count(""), 24);
    // The cell keeps its design although nothing could be drawn, so the placement is not lost with
    // the file.
    EXPECT_EQ(sheet.Regions()[0]->Sticky, a);
}

}  // namespace

namespace {

// What a placed design's files hold, and what the sheet makes of them.
struct PlacedFilesCase {
    const char *Name;
    bool Marked;        // the catalogue carries this program's marks
    QByteArray Design;  // the definition file; empty: there is none
    int Errors, Pictures, Notes;
    size_t Drawn;          // elements drawn in the cell
    bool LineOurs = true;  // the design's line carries this program's mark
};

}  // namespace

// A design without a file is one without objects in a catalogue that only
// the original program wrote, and a lost design in one that this program
// wrote, unless the original saved the design last (its line has lost this
// program's mark): then it is one without objects, and said so. A picture that cannot be read is named apart from the rest, which
// is drawn; text lines after a gap are named, and the text is drawn.
TEST_F(SheetRenderingTest, PlacedDesignsFilesAsTheirWriterMeantThem)
{
    const QByteArray shape = "[1]\nType=3\nTop=0\nLeft=0\nHeight=20\nWidth=20\n";
    const PlacedFilesCase cases[] = {
        {"no file, the original's catalogue", false, {}, 0, 0, 0, 0},
        {"no file, this program's catalogue", true, {}, 1, 0, 0, 0},
        {"no file, the original saved the design last", true, {}, 0, 0, 1, 0, false},
        {"missing picture", true, shape + "[2]\nType=1\nHeight=20\nWidth=20\nImageName=IMG_2_2.png\n", 0, 1, 0, 2},
        {"unreadable picture", false, shape + "[2]\nType=1\nHeight=20\nWidth=20\nImageName=IMG_2_3.emf\n", 0, 1, 0, 2},
        {"a gap in the text lines", true, shape + "[2]\nType=0\nHeight=40\nWidth=90\nText_0='Prvi'\nText_2='Treći'\n",
         0, 0, 1, 2},
    };
    WriteData("IMG_2_3.emf",
              QByteArray("\x01\x00\x00\x00", 4) + QByteArray(36, '\0') + " EMF" + QByteArray(60, '\x7f'));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        Catalogue.Stickies.clear();
        Catalogue.Quires.clear();
        Catalogue.Settings.Marked = c.Marked;
        TSticky *design = Design("2", Size(70_mm, 37_mm, 3, 8));
        design->SetMark(TEntryMark{c.LineOurs, false});
        QFile::remove(Catalogue.StickyDefFileName("2"));
        if (!c.Design.isEmpty())
            WriteData("STK_000002.def", c.Design);
        TQuireSheet sheet(Catalogue, Sheet("2", design->Dim()));
        sheet.BuildQuire();
        sheet.Fill(ChooseCells(sheet.Regions(), 0, 0, 0), design);
        EXPECT_EQ(TSheetProblems(sheet).FileErrors().size(), c.Errors)
            << TSheetProblems(sheet).FileErrors().join('\n').toStdString();
        EXPECT_EQ(TSheetProblems(sheet).PictureErrors().size(), c.Pictures);
        EXPECT_EQ(TSheetProblems(sheet).FileNotes().size(), c.Notes);
        if (c.Notes) {
            EXPECT_TRUE(TSheetProblems(sheet).FileNotes()[0].contains(c.Design.isEmpty() ? "STK_000002.def" : "Text_2"))
                << TSheetProblems(sheet).FileNotes()[0].toStdString();
        }
        if (c.Pictures) {
            EXPECT_TRUE(TSheetProblems(sheet).PictureErrors()[0].contains("IMG_2_"))
                << TSheetProblems(sheet).PictureErrors()[0].toStdString();
        }
        EXPECT_EQ(sheet.Regions()[0]->ppRegion->Children().size(), c.Drawn);
    }
}
