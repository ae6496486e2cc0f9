/*
 * Saves the designs placed on a sheet's cells to a layout file, reads them back, and compares the
 * bytes and the cells. The fixture gives a small grid and two designs; a test fills some cells,
 * calls SaveQuireLayout, and then looks at the file itself or at what the readers make of it.
 * Building a sheet reads the layout file as well, so a test with a hand-written file writes it
 * before it calls Grid(). The remaining tests cover damaged files, random files, failed saves,
 * deletion, and how cells are chosen.
 */
#include "catalogue/CatalogueEdits.h"
#include "support/Lengths.h"
#include "support/SheetFixture.h"

#include <QFile>

#include <random>

namespace {

// Holds the one sheet that Grid() hands out by reference; the size and the two designs are plain
// pointers, set afresh in SetUp for each test.
class LayoutFileTest : public SheetFixture {
protected:
    void SetUp() override
    {
        SheetFixture::SetUp();
        // Columns come before rows: two across and three down. Cell n therefore lies in row n / 2
        // and column n % 2, so cell 3 is row 1, column 1.
        dim = Size(70_mm, 37_mm, 2, 3);
        four = Design("4", dim);
        five = Design("5", dim);
    }
    // A built 3 x 2 grid without the sheet's file.
    TQuireSheet &Grid()
    {
        // A second call destroys the sheet of the first, so a reference from an earlier call must
        // not be used after it.
        sheet = std::make_unique<TQuireSheet>(Catalogue, Sheet("12", dim));
        // Building takes in the sheet's layout file when there is one; TolerantLoad depends on
        // this to get its hand-written file into the cells.
        sheet->BuildQuire();
        return *sheet;
    }
    TDimension *dim = nullptr;
    TSticky *four = nullptr;
    TSticky *five = nullptr;
    std::unique_ptr<TQuireSheet> sheet;
};

TEST_F(LayoutFileTest, EveryCellIsWrittenInCellOrder)
{
    TQuireSheet &s = Grid();
    // Mode 1 takes a whole row, counted from 1, and ignores the column: row 1 is cells 0 and 1.
    s.Fill(ChooseCells(s.Regions(), 1, 1, 0), four);
    ASSERT_TRUE(SaveQuireLayout(Catalogue, "12", &s.Regions(), false));
    // Empty cells get a section too, with nothing after Sticky=, so the section numbers run
    // without a gap. The reader stops at the first missing number, so a skipped empty cell would
    // hide the filled ones after it.
    EXPECT_EQ(DataBytes("QR_000012.def"),
              QByteArray("[0]\nRow=0\nCol=0\nSticky=4\n[1]\nRow=0\nCol=1\nSticky=4\n[2]\nRow=1\nCol=0\nSticky=\n"
                         "[3]\nRow=1\nCol=1\nSticky=\n[4]\nRow=2\nCol=0\nSticky=\n[5]\nRow=2\nCol=1\nSticky=\n"));

    // Loading it into a fresh grid gives the same placement.
    TRegionList cells;
    // The loader places a design by RowIx and ColIx, so these must be set before the load. Going
    // row by row makes the index in the list the same as the cell number.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c) {
            cells.push_back(std::make_unique<TRegionDef>());
            cells.back()->ColIx = c;
            cells.back()->RowIx = r;
        }
    // The file holds a design's ID, and loading turns it into the catalogue's own design, which is
    // why the pointers can be compared.
    LoadQuireLayout(Catalogue, cells, "12");
    EXPECT_EQ(cells[0]->Sticky, four);
    EXPECT_EQ(cells[1]->Sticky, four);
    EXPECT_EQ(cells[2]->Sticky, nullptr);
}

// The data file, the label product, the paper and the placement go after
// the cells, in sections of their own that the original program's reader of
// cells passes by; a line break in a product's name cannot start a section.
TEST_F(LayoutFileTest, TheDataFileAndTheProductFollowTheCells)
{
    TQuireSheet &s = Grid();
    // Mode 2 takes a single cell, with row and column counted from 1, so 1, 1 is cell 0.
    s.Fill(ChooseCells(s.Regions(), 2, 1, 1), five);
    // The part's name carries a line break followed by what would read as a section for cell 0 in
    // row 9. Saved, it has to stay on one line as "L7160 [0] Row=9".
    const TLayoutExtras extras{QStringLiteral("artikli.csv"), TProductRef{"Avery", "L7160\n[0]\nRow=9"},
                               QStringLiteral("Letter"), OriginalPlacementKey};
    ASSERT_TRUE(SaveQuireLayout(Catalogue, "12", &s.Regions(), false, nullptr, extras));
    const QByteArray text = DataBytes("QR_000012.def");
    EXPECT_TRUE(text.endsWith("[5]\nRow=2\nCol=1\nSticky=\n[Data]\nFile=artikli.csv\n[Stock]\nBrand=Avery\n"
                              "Part=L7160 [0] Row=9\nPaper=Letter\nPlacement=Original\n"))
        << text.toStdString();
    // The name comes back in its one-line form, so it is compared with that and not with what was
    // passed to the save.
    const TLayoutExtras read = ReadLayoutExtras(Catalogue, "12");
    EXPECT_EQ(read.DataFile, QStringLiteral("artikli.csv"));
    EXPECT_EQ(read.Product, (TProductRef{"Avery", "L7160 [0] Row=9"}));
    EXPECT_EQ(read.Paper, QStringLiteral("Letter"));
    EXPECT_EQ(read.Placement, QStringLiteral("Original"));
    // The cells read as without the extras.
    const auto entries = ReadLayoutFile(Catalogue, "12");
    ASSERT_TRUE(entries);
    // The sections for the data and the product are not counted among the entries: six cells, six
    // entries.
    ASSERT_EQ(entries->size(), 6u);
    EXPECT_EQ(entries->at(0).StickyId, QStringLiteral("5"));
    EXPECT_EQ(entries->at(1).StickyId, QString());
    // A sheet built from the file has them; deleting a design keeps them.
    TQuireSheet again(Catalogue, *Catalogue.Quires.back());
    // The paper, the product and the placement reach the sheet here from the file; nothing else in
    // this test sets them on it.
    again.BuildQuire();
    EXPECT_EQ(again.Product(), read.Product);
    EXPECT_EQ(again.Quire().Paper().Id, QStringLiteral("Letter"));
    EXPECT_TRUE(again.OriginalPlacement());
    // SaveQuire writes the sheet's line into the catalogue's ini file, so that file is set before
    // the call.
    Catalogue.File = std::make_unique<IniFile>(m_dir.File("tessavo.ini"));
    ASSERT_TRUE(SaveQuire(Catalogue, *Catalogue.Quires.back(), false));
    QString error;
    // DeleteSticky takes a place in the list, not an ID. Design 5 was added last in SetUp, so the
    // last place is the design that fills cell 0.
    ASSERT_TRUE(DeleteSticky(Catalogue, int(Catalogue.Stickies.size()) - 1, &error)) << error.toStdString();
    EXPECT_EQ(ReadLayoutFile(Catalogue, "12")->at(0).StickyId, QString());  // the cell emptied
    // The values in read were taken before the deletion, so these lines show that rewriting the
    // file for the emptied cell kept its other sections.
    EXPECT_EQ(ReadLayoutExtras(Catalogue, "12").Product, read.Product);
    EXPECT_EQ(ReadLayoutExtras(Catalogue, "12").DataFile, read.DataFile);
    EXPECT_EQ(ReadLayoutExtras(Catalogue, "12").Placement, read.Placement);
}

// The column of quantities and the folder of pictures go into the data's
// section, with or without a data file (tessavo-print may give one), only
// when set; the sheet reads them when it is built and saves them again.
TEST_F(LayoutFileTest, QuantitiesAndPicturesFromTheDataAreKept)
{
    // Section is the exact end of the file. Where all three values are empty it is empty too: no
    // bare [Data] heading may be written.
    const struct {
        const char *DataFile;
        const char *Quantity;
        const char *Pictures;
        const char *Section;  // after the cells
    } cases[] = {
        {"artikli.csv", "Komada", "/home/trgovina/slike",
         "[Data]\nFile=artikli.csv\nQuantityColumn=Komada\n"
         "PictureFolder=/home/trgovina/slike\n"},
        {"", "Broj naljepnica", "", "[Data]\nQuantityColumn=Broj naljepnica\n"},
        {"", "", "slike", "[Data]\nPictureFolder=slike\n"},
        {"artikli.csv", "", "", "[Data]\nFile=artikli.csv\n"},
        {"", "", "", ""},
    };
    for (const auto &c : cases) {
        // The file of the round before is still there when the grid is built. The save below must
        // replace its extras in full: the third case leaves a picture folder, and the fourth
        // expects none.
        TQuireSheet &s = Grid();
        s.Fill(ChooseCells(s.Regions(), 2, 1, 1), five);
        // The braces fill the data file, the product, the paper and the placement, in that order;
        // the two values under test are set by name.
        TLayoutExtras extras{QString::fromUtf8(c.DataFile), {}, {}, {}};
        extras.QuantityColumn = QString::fromUtf8(c.Quantity);
        extras.PictureFolder = QString::fromUtf8(c.Pictures);
        ASSERT_TRUE(SaveQuireLayout(Catalogue, "12", &s.Regions(), false, nullptr, extras));
        const QByteArray text = DataBytes("QR_000012.def");
        // The last cell's section is part of the expected end, so an unwanted section between the
        // cells and the data would fail as well.
        EXPECT_TRUE(text.endsWith(QByteArray("[5]\nRow=2\nCol=1\nSticky=\n") + c.Section)) << text.toStdString();
        const TLayoutExtras read = ReadLayoutExtras(Catalogue, "12");
        EXPECT_EQ(read.QuantityColumn, extras.QuantityColumn);
        EXPECT_EQ(read.PictureFolder, extras.PictureFolder);
        EXPECT_EQ(read.DataFile, extras.DataFile);
        EXPECT_EQ(ReadLayoutFile(Catalogue, "12")->size(), 6u);
        TQuireSheet again(Catalogue, *Catalogue.Quires.back());
        again.BuildQuire();
        EXPECT_EQ(again.QuantityColumn(), extras.QuantityColumn);
        EXPECT_EQ(again.PictureFolder(), extras.PictureFolder);
        EXPECT_EQ(again.LayoutExtras().QuantityColumn, extras.QuantityColumn);
        EXPECT_EQ(again.LayoutExtras().PictureFolder, extras.PictureFolder);
        // The setters change what the sheet would save next, without a save: LayoutExtras() must
        // give the new values although the file still holds the old ones.
        again.SetQuantityColumn(QStringLiteral("Kom"));
        again.SetPictureFolder(QStringLiteral("/tmp/slike"));
        EXPECT_EQ(again.LayoutExtras().QuantityColumn, QStringLiteral("Kom"));
        EXPECT_EQ(again.LayoutExtras().PictureFolder, QStringLiteral("/tmp/slike"));
    }
}

// A design's definition file and a sheet's layout file hold no text that
// depends on the regional format: written under a decimal comma, read and
// saved again under a decimal point, they come back byte for byte.
TEST_F(LayoutFileTest, DefinitionAndLayoutFilesReadTheSameUnderEitherFormat)
{
    // The function fills TestObjects with one text, one barcode and one shape, the three objects
    // counted after loading. The comma in "12,50" is part of the text and must survive as typed.
    Design("6", dim, [] {
        NumberedText({"Cijena 12,50 kn", "Br. %x%"}, 3, 90, 2);
        auto *barcode = static_cast<TStickyBarCode *>(CreateStickyObject({}, TObjectKind::BarCode, TestObjects));
        barcode->SetCodeType(1);
        barcode->SetCode("590123412345");
        barcode->SetAddsCheckDigit(true);
        auto *shape = static_cast<TStickyShape *>(CreateStickyObject({}, TObjectKind::Shape, TestObjects));
        shape->Element().Pen.Width = 3;
    });
    TQuireSheet &s = Grid();
    // Mode 3 takes a whole column, counted from 1: column 2 is cells 1, 3 and 5.
    s.Fill(ChooseCells(s.Regions(), 3, 0, 2), four);
    ASSERT_TRUE(SaveQuireLayout(Catalogue, "12", &s.Regions(), false));
    const QByteArray definition = DataBytes("STK_000006.def");
    const QByteArray layout = DataBytes("QR_000012.def");

    // Stays in force to the end of the test, so both the reading and the second saving run under
    // the decimal point.
    ScopedNumberFormat point(DecimalPoint());
    // Emptied first, so that the objects counted and saved below come from the file and not from
    // the design made above.
    TestObjects.clear();
    ASSERT_TRUE(LoadStickyObjects(Catalogue, "6", {}, TestObjects));
    ASSERT_EQ(TestObjects.size(), 3u);
    ASSERT_TRUE(SaveStickyObjects(Catalogue, "6", TestObjects, false));
    EXPECT_EQ(DataBytes("STK_000006.def"), definition);
    // The cells saved again are those read from the file by this new sheet, not the ones filled
    // above, so the comparison covers reading as well as writing.
    TQuireSheet again(Catalogue, *Catalogue.Quires.back());
    again.BuildQuire();
    ASSERT_TRUE(SaveQuireLayout(Catalogue, "12", &again.Regions(), false));
    EXPECT_EQ(DataBytes("QR_000012.def"), layout);
}

struct LoadCase {
    const char *Name;
    const char *File;
    // In cell order, six for the grid. A place here is a cell and not a section number, since a
    // section names its own row and column.
    std::vector<const char *> Expected;  // design id per cell, "" for none
};

// GoogleTest finds this by the argument's type, so it has to stay in the namespace of LoadCase;
// without it a failing case would be shown as raw bytes.
void PrintTo(const LoadCase &c, std::ostream *os) { *os << c.Name; }

// The file with a line of letters beyond ASCII after it, which the reader
// takes as decoded text, not as bytes; the cells stay as they were.
QByteArray withLettersBeyondAscii(const QByteArray &file) { return file + "\n[Data]\nFile=\xC5\xA1ljive.csv\n"; }

class LayoutLoadTest : public LayoutFileTest, public ::testing::WithParamInterface<LoadCase> {};

// Each file is read twice: as bytes, as it stands, and as decoded text.
TEST_P(LayoutLoadTest, TolerantLoad)
{
    const LoadCase &c = GetParam();
    QStringList expected;
    for (const char *e : c.Expected)
        expected << QString::fromLatin1(e);
    for (const QByteArray &file : {QByteArray(c.File), withLettersBeyondAscii(c.File)}) {
        // Must come before Grid(), which reads the file while it builds the sheet.
        WriteData("QR_000012.def", file);
        TQuireSheet &s = Grid();
        QStringList ids;
        for (const auto &cell : s.Regions())
            ids << (cell->Sticky ? cell->Sticky->ID() : QString());
        EXPECT_EQ(ids, expected) << file.toStdString();
    }
}

// Sections are looked up by number from 0 until one is missing: with 0, 1 and 3 in the file, 3 is
// not used. A section with an unreadable row, or one outside the grid, is passed over and the next
// still counts. Two numbers naming the same cell leave the later design in it, but of two sections
// or keys with the same name the first wins. "[0" without its bracket is section 0, while "[00]"
// and "[+1]" are no cell's section.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutLoadTest,
    ::testing::Values(
        LoadCase{"NoFile", "", {"", "", "", "", "", ""}},
        LoadCase{"GapStopsTheScan",
                 "[0]\nRow=0\nCol=0\nSticky=4\n[1]\nRow=0\nCol=1\nSticky=5\n[3]\nRow=1\nCol=1\nSticky=4\n",
                 {"4", "5", "", "", "", ""}},
        LoadCase{"GridBecameSmaller",
                 "[0]\nRow=5\nCol=0\nSticky=4\n[1]\nRow=1\nCol=7\nSticky=4\n[2]\nRow=2\nCol=1\nSticky=5\n",
                 {"", "", "", "", "", "5"}},
        LoadCase{
            "UnknownDesign", "[0]\nRow=0\nCol=0\nSticky=99\n[1]\nRow=0\nCol=1\nSticky=4\n", {"", "4", "", "", "", ""}},
        LoadCase{"UnreadableRowOrColumn",
                 "[0]\nRow=x\nCol=0\nSticky=4\n[1]\nCol=1\nSticky=4\n[2]\nRow=1\nCol=0\nSticky=5\n",
                 {"", "", "5", "", "", ""}},
        LoadCase{"LaterSectionOverrides",
                 "[0]\nRow=0\nCol=0\nSticky=4\n[1]\nRow=0\nCol=0\nSticky=5\n",
                 {"5", "", "", "", "", ""}},
        LoadCase{"SectionsOutOfOrderInTheFile",
                 "[1]\nRow=2\nCol=1\nSticky=4\n[0]\nROW=0\ncol=1\nsticky=5\n",
                 {"", "5", "", "", "", "4"}},
        LoadCase{"FirstSectionAndFirstKeyWin",
                 "[0]\nRow=0\nCol=0\nSticky=4\nSticky=5\n[0]\nRow=0\nCol=1\nSticky=5\n",
                 {"4", "", "", "", "", ""}},
        LoadCase{"LineEndsAndBlanks",
                 "[ 0 ]\r\n  row = 1 \r\nCol=1\rSticky =  5 \n[1]\nRow=2\nCol=0\nSticky=4",
                 {"", "", "", "5", "4", ""}},
        // No-break, en quad and ideographic spaces are blanks too.
        LoadCase{"BlanksBeyondAscii",
                 "[0]\nRow=\xC2\xA0"
                 "0\xC2\xA0\nCol=\xE2\x80\x80"
                 "1\nSticky=\xE3\x80\x80"
                 "4\n",
                 {"", "4", "", "", "", ""}},
        LoadCase{"NamesThatAreNotCellNumbers",
                 "[00]\nRow=0\nCol=0\nSticky=4\n[0\nRow=0\nCol=1\nSticky=5\n[+1]\nRow=1\nCol=0\nSticky=4\n",
                 {"", "5", "", "", "", ""}},
        LoadCase{"AHugeSectionNumber",
                 "[0]\nRow=0\nCol=0\nSticky=4\n[999999999]\nRow=0\nCol=1\nSticky=5\n",
                 {"4", "", "", "", "", ""}}),
    [](const auto &info) { return std::string(info.param.Name); });

// Files made of the pieces that the reader tells apart, each read as bytes
// and as decoded text: both give the same entries.
TEST_F(LayoutFileTest, BytesAndDecodedTextReadAlike)
{
    // Good lines mixed with near misses: an unclosed section, a key without "=", a value without a
    // key, numbers with a sign or a stray character, and lines of blanks alone.
    const char *const lines[] = {"[0]",   "[ 1 ]",     "[2",           "[00]",     "[Data]",   "[stock]", "[x]",
                                 "Row=1", " row = 2 ", "COL=0",        "Sticky=4", "sticky=5", "Sticky=", "Row",
                                 "=5",    "Col=\t1",   "Sticky = 4 5", "Row=-1",   "Row=$1",   "",        " \f "};
    const char *const breaks[] = {"\n", "\r\n", "\r"};
    // The fixed seed gives the same files on each run of a build, so a failure can be repeated.
    std::mt19937 random(20261215);
    const auto pick = [&random](const auto &from) { return from[random() % std::size(from)]; };
    for (int file = 0; file < 300; ++file) {
        QByteArray text;
        // From 0 to 39 lines, so an empty file can occur too. The first piece is wrapped in a
        // QByteArray because two plain character pointers cannot be added.
        for (int line = int(random() % 40); line > 0; --line)
            text += QByteArray(pick(lines)) + pick(breaks);
        // A lambda that returns a value cannot use ASSERT, which returns nothing. EXPECT lets it
        // go on after a failed read, and value_or then stands in an empty list.
        const auto entries = [this](const QByteArray &bytes) {
            WriteData("QR_000012.def", bytes);
            const auto read = ReadLayoutFile(Catalogue, "12");
            EXPECT_TRUE(read);
            QStringList shown;
            for (const TLayoutEntry &e : read.value_or(std::vector<TLayoutEntry>()))
                shown << QStringLiteral("%1,%2,%3").arg(e.Row).arg(e.Col).arg(e.StickyId);
            return shown;
        };
        // Both calls write the same file and C++ does not fix which runs first; each writes and
        // reads in one go, so either order gives the same result.
        EXPECT_EQ(entries(text), entries(withLettersBeyondAscii(text))) << text.toStdString();
    }
}

TEST_F(LayoutFileTest, NoCellsOrDeleteOnlyLeavesNoFile)
{
    TQuireSheet &s = Grid();
    ASSERT_TRUE(SaveQuireLayout(Catalogue, "12", &s.Regions(), false));
    ASSERT_TRUE(QFile::exists(DataFile("QR_000012.def")));
    // With the last flag set the file is removed, and no cells need to be given.
    ASSERT_TRUE(SaveQuireLayout(Catalogue, "12", nullptr, true));
    EXPECT_FALSE(QFile::exists(DataFile("QR_000012.def")));
    // Written again so that there is a file to remove; otherwise the check after saving an empty
    // list would pass without proving anything.
    ASSERT_TRUE(SaveQuireLayout(Catalogue, "12", &s.Regions(), false));
    TRegionList none;
    ASSERT_TRUE(SaveQuireLayout(Catalogue, "12", &none, false));
    EXPECT_FALSE(QFile::exists(DataFile("QR_000012.def")));
    // Short IDs are padded with zeros to six digits, as 12 becomes 000012; a longer one is used
    // whole and not cut.
    ASSERT_TRUE(SaveQuireLayout(Catalogue, "1234567", &s.Regions(), false));
    EXPECT_TRUE(QFile::exists(DataFile("QR_1234567.def")));
}

TEST_F(LayoutFileTest, AFailedSaveKeepsThePreviousFile)
{
    TQuireSheet &s = Grid();
    s.Fill(ChooseCells(s.Regions(), 0, 0, 0), four);
    ASSERT_TRUE(SaveQuireLayout(Catalogue, "12", &s.Regions(), false));
    const QByteArray before = DataBytes("QR_000012.def");
    // The cells must differ from those saved before, or a save that did overwrite the file would
    // leave the same bytes and go unnoticed.
    s.Fill(ChooseCells(s.Regions(), 0, 0, 0), five);
    // Makes the writing fail from here on, so it is set only after the first save has succeeded.
    TextFile::SetWriteFault([](const QString &) { return true; });
    QString error;
    EXPECT_FALSE(SaveQuireLayout(Catalogue, "12", &s.Regions(), false, &error));
    EXPECT_EQ(error, "Unable to write to " + DataFile("QR_000012.def"));
    EXPECT_EQ(DataBytes("QR_000012.def"), before);
}

TEST_F(LayoutFileTest, ChoiceOfCells)
{
    TQuireSheet &s = Grid();  // 3 rows, 2 columns
    // Mode 0 takes all cells, 1 a row, 2 one cell, 3 a column. Rows and columns count from 1, and
    // a mode ignores the number it has no use for: row 2 with column 9 is cells 2 and 3. A needed
    // number outside the grid, or an unknown mode, chooses nothing.
    const struct {
        int Mode, Row, Column;
        std::vector<int> Cells;
    } cases[] = {
        {0, 0, 0, {0, 1, 2, 3, 4, 5}}, {1, 2, 9, {2, 3}}, {1, 4, 1, {}}, {2, 2, 2, {3}}, {2, 3, 3, {}},
        {3, 9, 1, {0, 2, 4}},          {3, 0, 0, {}},     {7, 1, 1, {}},
    };
    for (const auto &c : cases) {
        std::vector<int> chosen;
        // The cells are compared as a list, so their order counts as well: column 1 must come as
        // 0, 2, 4.
        for (TRegionDef *cell : ChooseCells(s.Regions(), c.Mode, c.Row, c.Column))
            chosen.push_back(cell->RowIx * 2 + cell->ColIx);
        EXPECT_EQ(chosen, c.Cells) << c.Mode << " " << c.Row << " " << c.Column;
    }
}

}  // namespace
