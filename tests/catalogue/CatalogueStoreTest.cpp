/*
 * Tests the catalogue, an INI file of label sizes, label designs and sheets, from file text to
 * objects and back. A CatalogueFolder holds the file and the number format, and loading fills a
 * TCatalogue, where designs and sheets point to a size found by its caption. The load tests
 * compare those objects with the lines they came from, two of them through tables of parameters.
 * The write tests save designs, sheets or settings and then compare the file's text or load it
 * again. What a line means can depend on whether the catalogue carries this program's marks, so
 * several tests run the same kind of line with and without them.
 */
#include "catalogue/BuiltInSizes.h"
#include "support/CatalogueFixture.h"
#include "support/Lengths.h"

#include <QDir>
#include <QFileInfo>
#include <QStringEncoder>

#include <gtest/gtest.h>

namespace {

// Keeps the order of Dimensions, so a test can check the sorting as well as the content.
QStringList captions(const TCatalogue &Catalogue)
{
    QStringList list;
    for (const auto &d : Catalogue.Dimensions)
        list << d->Caption();
    return list;
}

// The caption has to be written with the decimal separator of the loaded catalogue, "fi 40,00" or
// "fi 40.00". A missing size is reported with EXPECT, because ASSERT cannot be used in a function
// that returns a value. The catalogue keeps ownership of the result.
TDimension *sizeOf(const TCatalogue &Catalogue, const char *caption)
{
    TDimension *d = Catalogue.FindDimension(QString::fromUtf8(caption));
    EXPECT_NE(d, nullptr) << caption;
    return d;
}

// Follows the built-in sizes twice: as lines of the new file, in their own order with keys from 1
// to 86, and as objects, sorted. An index into entries is therefore one less than the key and says
// nothing about the position in Dimensions.
TEST(FirstStartTest, UnderADecimalCommaWritesTheBuiltInSizes)
{
    TCatalogue Catalogue;
    CatalogueFolder cat(DecimalComma());
    cat.LoadEmpty(Catalogue);
    EXPECT_TRUE(QFileInfo(cat.Paths().DataFolder).isDir());

    const IniDocument doc = IniDocument::Parse(cat.FileText());
    const auto entries = doc.SectionEntries("DIM");
    ASSERT_EQ(entries.size(), 86u);
    for (size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(entries[i].Key, QString::number(i + 1));
    EXPECT_TRUE(cat.FileText().startsWith("[DIM]\n1=17,80;10,00;10;27;\n2=25,40;10,00;7;27;\n"));
    EXPECT_EQ(entries[42].Value, QStringLiteral("70,00;50,80;3;5;"));
    // A first field of 0 marks a circle, and the next field is its diameter. This line stores 6
    // and 4, while the loaded size below has 4 columns and 6 rows.
    EXPECT_EQ(entries[84].Value, QStringLiteral("0;40,00;6;4;"));  // corrected only in memory
    EXPECT_EQ(entries[85].Value, QStringLiteral("0;60,00;3;4;"));

    ASSERT_EQ(Catalogue.Dimensions.size(), 86u);
    const QStringList order = captions(Catalogue);
    EXPECT_EQ(order.first(), QStringLiteral("17,80 x 10,00"));
    // 82 rectangles come first, at 0 to 81, and the four circles after them, by diameter.
    EXPECT_EQ(order.at(81), QStringLiteral("210,00 x 297,00"));
    EXPECT_EQ(order.mid(82), QStringList({"fi 20,00", "fi 30,00", "fi 40,00", "fi 60,00"}));
    EXPECT_LT(order.indexOf("70,00 x 50,80"), order.indexOf("70,00 x 51,00"));
    // Stops before the circles, whose widths start again at 20 after the 210 of the last
    // rectangle. Widths ascend, and heights ascend within one width, with equal neighbours
    // allowed.
    for (int i = 1; i < 82; ++i) {
        const TDimension &a = *Catalogue.Dimensions[i - 1];
        const TDimension &b = *Catalogue.Dimensions[i];
        EXPECT_TRUE(a.Width() < b.Width() || (a.Width() == b.Width() && a.Height() <= b.Height())) << i;
    }
    // Four columns of 40 mm take 160 of the 210 mm of an A4 sheet and six rows take 240 of its 297
    // mm. The 6 columns of the stored line would need 240 mm of width.
    TDimension *fi40 = sizeOf(Catalogue, "fi 40,00");
    EXPECT_EQ(fi40->MaxCol(), 4);
    EXPECT_EQ(fi40->MaxRow(), 6);
    EXPECT_EQ(sizeOf(Catalogue, "210,00 x 148,00")->MaxRow(), 2);
    // A default margin may be negative when the labels overshoot the sheet. The value equals (297
    // - 7 × 48) / 2 = -39 / 2.
    EXPECT_EQ(sizeOf(Catalogue, "70,00 x 48,00")->DefTop(), -19.5_mm);
}

TEST(FirstStartTest, UnderADecimalPointTheSameAndTheCorrectionsStillHold)
{
    TCatalogue Catalogue;
    CatalogueFolder cat(DecimalPoint());
    cat.LoadEmpty(Catalogue);
    EXPECT_TRUE(cat.FileText().startsWith("[DIM]\n1=17.80;10.00;10;27;\n"));
    EXPECT_TRUE(cat.FileText().contains("\n85=0;40.00;6;4;\n"));
    ASSERT_EQ(Catalogue.Dimensions.size(), 86u);
    const struct {
        const char *Caption;
        int Cols, Rows;
    } corrected[] = {{"fi 20.00", 8, 12}, {"fi 30.00", 6, 8}, {"fi 40.00", 4, 6}, {"fi 60.00", 3, 4}};
    for (const auto &c : corrected) {
        EXPECT_EQ(sizeOf(Catalogue, c.Caption)->MaxCol(), c.Cols) << c.Caption;
        EXPECT_EQ(sizeOf(Catalogue, c.Caption)->MaxRow(), c.Rows) << c.Caption;
    }
}

// The sizes are still there to work with, but neither the file nor its folder is created on the
// way.
TEST(FirstStartTest, ReadOnlyLoadWritesNothing)
{
    TCatalogue Catalogue;
    CatalogueFolder cat;
    cat.LoadEmpty(Catalogue, LoadMode::ReadOnly);
    EXPECT_EQ(Catalogue.Dimensions.size(), 86u);
    EXPECT_FALSE(QFile::exists(cat.Paths().CatalogFile));
    EXPECT_FALSE(QFileInfo::exists(cat.Paths().DataFolder));
}

// One line in the section is enough to keep the built-in sizes out; they are not merged in. The
// text is compared as a whole because a load must not reformat or complete a file it finds.
TEST(FirstStartTest, AnExistingSizeSectionIsNotRefilled)
{
    TCatalogue Catalogue;
    CatalogueFolder cat;
    cat.Load(Catalogue, "[DIM]\n1=70,00;37,00;3;8;\n");
    EXPECT_EQ(captions(Catalogue), QStringList({"70,00 x 37,00"}));
    EXPECT_EQ(cat.FileText(), QStringLiteral("[DIM]\n1=70,00;37,00;3;8;\n"));
}

// One line of the size section and the size it must load as. A circle carries its diameter in both
// Width and Height.
struct SizeLineCase {
    const char *Name;
    bool Comma;  // the format in force
    // What follows "1=" in the file, including or lacking the final ";", which matters to the
    // result.
    const char *Line;
    TStickyType Type;
    double Width, Height;
    int Cols, Rows;
};

// GoogleTest finds this by argument type and prints the case by its name; otherwise it would dump
// the bytes of the struct.
void PrintTo(const SizeLineCase &c, std::ostream *os) { *os << c.Name; }

class SizeLineTest : public ::testing::TestWithParam<SizeLineCase> {};

// Puts the line alone into a catalogue, so that Dimensions[0] is certainly the size made from it.
// Damaged lines are expected to give a size with zeros, not to disappear.
TEST_P(SizeLineTest, EveryLineGivesASize)
{
    TCatalogue Catalogue;
    const SizeLineCase &c = GetParam();
    CatalogueFolder cat(c.Comma ? DecimalComma() : DecimalPoint());
    cat.Load(Catalogue, QByteArray("[DIM]\n1=") + c.Line + "\n");
    // Must stop the test on failure, since the next line takes element 0.
    ASSERT_EQ(Catalogue.Dimensions.size(), 1u);
    const TDimension &d = *Catalogue.Dimensions[0];
    EXPECT_EQ(d.StickyType(), c.Type);
    EXPECT_DOUBLE_EQ(d.Width().Value(), c.Width);
    EXPECT_DOUBLE_EQ(d.Height().Value(), c.Height);
    EXPECT_EQ(d.MaxCol(), c.Cols);
    EXPECT_EQ(d.MaxRow(), c.Rows);
}

// A field counts only when a ";" closes it. "70,00;37,00" therefore has a width but height 0, and
// "70,00" alone has no first field, which reads as 0 and makes a circle of diameter 0. After a
// negative first field, as in "-5;3;8;", both measures are 0 and the 3 and 8 are taken as the
// counts. Unreadable or negative counts become 0, and huge ones are held at 21 columns and 297
// rows, which is more than the 3 by 8 that fit for this size.
INSTANTIATE_TEST_SUITE_P(
    Cases, SizeLineTest,
    ::testing::Values(SizeLineCase{"Plain", true, "70,00;37,00;3;8;", stRectangle, 70, 37, 3, 8},
                      SizeLineCase{"Circle", true, "0;30,00;6;8;", stCircle, 30, 30, 6, 8},
                      SizeLineCase{"NoFinalSeparator", true, "70,00;37,00", stRectangle, 70, 0, 0, 0},
                      SizeLineCase{"NoSeparatorAtAll", true, "70,00", stCircle, 0, 0, 0, 0},
                      SizeLineCase{"NegativeFirstField", true, "-5;3;8;", stRectangle, 0, 0, 3, 8},
                      SizeLineCase{"CommaReadUnderPoint", false, "70,50;37,00;3;8;", stRectangle, 70.5, 37, 3, 8},
                      // Either separator reads under either format: a catalogue moved to
                      // another regional format keeps its sizes.
                      SizeLineCase{"PointReadUnderComma", true, "70.00;37.50;3;8;", stRectangle, 70, 37.5, 3, 8},
                      SizeLineCase{"UnreadableCounts", true, "70,00;37,00;x;;", stRectangle, 70, 37, 0, 0},
                      SizeLineCase{"HugeCountsAreHeld", true, "70,00;37,00;5000000;999999999;", stRectangle, 70, 37, 21,
                                   297},
                      SizeLineCase{"NegativeCountsAreHeld", true, "70,00;37,00;-4;-9;", stRectangle, 70, 37, 0, 0}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST(CatalogueLoadTest, LabelDesignsAreSkippedWithoutSizeNameOrNumericKey)
{
    TCatalogue Catalogue;
    CatalogueFolder cat;
    cat.Load(Catalogue,
             "[DIM]\n1=70,00;37,00;3;8;\n"
             "[STICKY]\n"
             "2=Cijena;70,00 x 37,00;2;2;2;2;\n"
             "3=A;B;70,00 x 37,00;1;1;1;1;\n"      // a name with ";"
             "4=   ;70,00 x 37,00;1;1;1;1;\n"      // a blank name
             "5=Tocka;70.00 x 37.00;1.5;1;1;1;\n"  // written under a decimal point: kept
             "abc=Slova;70,00 x 37,00;1;1;1;1;\n"  // not an identifier
             "../7=Put;70,00 x 37,00;1;1;1;1;\n"
             "8=Pola;70,00 x 37,00;1,5;x\n");  // short and unreadable
    ASSERT_EQ(Catalogue.Stickies.size(), 3u);
    const TSticky &s = *Catalogue.Stickies[0];
    EXPECT_EQ(s.ID(), QStringLiteral("2"));
    EXPECT_EQ(s.Name(), QStringLiteral("Cijena"));
    // Compares pointers, not captions: the design refers to the catalogue's own size object.
    EXPECT_EQ(s.Dim(), Catalogue.Dimensions[0].get());
    EXPECT_EQ(s.LeftMargin(), 2_mm);
    EXPECT_EQ(s.BottomMargin(), 2_mm);
    const TSticky &point = *Catalogue.Stickies[1];
    EXPECT_EQ(point.ID(), QStringLiteral("5"));
    // The caption "70.00 x 37.00" has to find the size that this catalogue calls "70,00 x 37,00".
    EXPECT_EQ(point.Dim(), Catalogue.Dimensions[0].get());
    EXPECT_EQ(point.LeftMargin(), 1.5_mm);
    // The margins are stored as left, right, top and bottom. This line has 1,5 for the left one,
    // an unreadable x for the right one and nothing for the other two, which all become 0 without
    // the design being dropped.
    const TSticky &half = *Catalogue.Stickies[2];
    EXPECT_EQ(half.ID(), QStringLiteral("8"));
    EXPECT_EQ(half.LeftMargin(), 1.5_mm);
    EXPECT_EQ(half.RightMargin(), 0_mm);
    EXPECT_EQ(half.TopMargin(), 0_mm);
    // Skipped lines stay in the file.
    EXPECT_TRUE(cat.FileText().contains("3=A;B;70,00 x 37,00;1;1;1;1;"));
}

// One sheet line and the values it must load with. The expected margins are those in use after
// loading, which often differ from the ones written in Line.
struct SheetCase {
    const char *Name;
    bool Marked;  // the catalogue carries this program's marks
    // Name, size, the margins left, right, top and bottom, then chosen rows, chosen columns, row
    // distance and column distance.
    const char *Line;
    double Left, Right, Top, Bottom;
    // 0 means that no count is chosen and the size's full count applies.
    int RowUser, ColumnUser;
    double RowDistance, ColumnDistance;
};

// Names the case in failure output, as for the size lines.
void PrintTo(const SheetCase &c, std::ostream *os) { *os << c.Name; }

class SheetLoadTest : public ::testing::TestWithParam<SheetCase> {};

// The margins load as the original program loads them, coupled with the
// size's full counts; a catalogue that this program wrote keeps the stored
// left and top margins where rows or columns are chosen. Either way the
// right and bottom margins follow the counts in use.
TEST_P(SheetLoadTest, MarginsLoadAsTheirWriterMeantThem)
{
    TCatalogue Catalogue;
    const SheetCase &c = GetParam();
    CatalogueFolder cat;
    // Gives each case a rectangle of 3 columns by 8 rows and a circle to refer to. A LastQuireID
    // entry in the settings is enough to make the catalogue count as written by this program.
    cat.Load(Catalogue,
             QByteArray("[DIM]\n1=70,00;37,00;3;8;\n2=0;40,00;4;6;\n") + (c.Marked ? "[SETTINGS]\nLastQuireID=2\n" : "")
                 + "[QUIRE]\n2=" + c.Line + "\n");
    ASSERT_EQ(Catalogue.Quires.size(), 1u);
    const TQuire &q = *Catalogue.Quires[0];
    // The margins are results of subtraction from 210 and 297 mm, so they are compared with a
    // tolerance. The distances below are taken straight from the line and must match exactly.
    EXPECT_NEAR(q.LeftMargin().Value(), c.Left, 1e-9);
    EXPECT_NEAR(q.RightMargin().Value(), c.Right, 1e-9);
    EXPECT_NEAR(q.TopMargin().Value(), c.Top, 1e-9);
    EXPECT_NEAR(q.BottomMargin().Value(), c.Bottom, 1e-9);
    EXPECT_EQ(q.RowUser(), c.RowUser);
    EXPECT_EQ(q.ColumnUser(), c.ColumnUser);
    EXPECT_EQ(q.RowDistance().Value(), c.RowDistance);
    EXPECT_EQ(q.ColumnDistance().Value(), c.ColumnDistance);
}

// Without marks, right and bottom lead. For 70;0;222,5;0,5 with 2 by 2 labels, left is 210 - 3 ×
// 70 - 0 = 0 and top is 297 - 8 × 37 - 0,5 = 0,5; then the chosen counts give right 210 - 0 - 140
// = 70 and bottom 297 - 0,5 - 74 = 222,5. With marks, 5;60;1;92 and 5 rows by 2 columns keep left
// 5 and top 1, so right is 65 and bottom 297 - 1 - 185 = 111. Each direction is decided by itself,
// and the row and column distances do not enter the sums.
INSTANTIATE_TEST_SUITE_P(
    Cases, SheetLoadTest,
    ::testing::Values(
        SheetCase{"FullSheet", false, "A4;70,00 x 37,00;0;0;0,5;0,5;0;0;0;0;", 0, 0, 0.5, 0.5, 0, 0, 0, 0},
        SheetCase{"DisagreeingMarginsTakeRightAndBottom", false, "A4;70,00 x 37,00;4;0;3;0,5;0;0;0;0;", 0, 0, 0.5, 0.5,
                  0, 0, 0, 0},
        SheetCase{"MarkedDisagreeingMarginsTakeRightAndBottom", true, "A4;70,00 x 37,00;4;0;3;0,5;0;0;0;0;", 0, 0, 0.5,
                  0.5, 0, 0, 0, 0},
        // The original program's own line: 2 x 2 labels at the top left.
        SheetCase{"OriginalChosenCountsTakeTheFullCounts", false, "A4;70,00 x 37,00;70;0;222,5;0,5;2;2;0;0;", 0, 70,
                  0.5, 222.5, 2, 2, 0, 0},
        SheetCase{"MarkedChosenCountsKeepLeftAndTop", true, "A4;70,00 x 37,00;10;60;20;92;5;2;1,5;2,5;", 10, 60, 20, 92,
                  5, 2, 1.5, 2.5},
        SheetCase{"MarkedChosenCountsDisagreeingLine", true, "A4;70,00 x 37,00;5;60;1;92;5;2;0;0;", 5, 65, 1, 111, 5, 2,
                  0, 0},
        SheetCase{"MarkedChosenColumnsOnly", true, "A4;70,00 x 37,00;5;60;1;0,5;0;2;0;0;", 5, 65, 0.5, 0.5, 0, 2, 0, 0},
        SheetCase{"CircleTakesAllFour", false, "Krug;fi 40,00;4;0;3;0,5;0;0;1;2;", 4, 0, 3, 0.5, 0, 0, 1, 2},
        SheetCase{"MarkedCircleTakesAllFour", true, "Krug;fi 40,00;4;0;3;0,5;2;2;1;2;", 4, 0, 3, 0.5, 2, 2, 1, 2},
        SheetCase{"ShortLine", false, "Kratko;70,00 x 37,00;1;", 0, 0, 1, 0, 0, 0, 0, 0}),
    [](const auto &info) { return std::string(info.param.Name); });

// The first save into a catalogue that only the original program wrote
// marks it, and leaves every file reading as before: a design without a file
// gets an empty one, and a sheet whose stored left and top margins the
// original did not use is written with those it loaded. Either program
// reads the same from the file afterwards.
TEST(CatalogueLoadTest, TheFirstSaveTakesOverAnOriginalCatalogue)
{
    // Design 3 is the one saved, while the checks look at design 2 and at sheet 2, so they see
    // what the first save does to the rest of the catalogue.
    TCatalogue Catalogue;
    CatalogueFolder cat;
    const QByteArray original = "[DIM]\r\n1=70,00;37,00;3;8;\r\n[STICKY]\r\n2=Prazna;70,00 x 37,00;0;0;0;0;\r\n"
                                "3=Druga;70,00 x 37,00;0;0;0;0;\r\n[QUIRE]\r\n"
                                "2=Mali;70,00 x 37,00;70;0;222,5;0,5;2;2;0;0;\r\n"
                                "3=Puni;70,00 x 37,00;0;0;0,5;0,5;0;0;0;0;\r\n";
    cat.Load(Catalogue, original);
    EXPECT_FALSE(Catalogue.Settings.Marked);
    const QString definition = cat.Folder().File("Data/STK_000002.def");
    // Establishes that the file is absent before the save; otherwise its presence afterwards would
    // prove nothing.
    ASSERT_FALSE(QFileInfo::exists(definition));
    ASSERT_EQ(Catalogue.Quires.size(), 2u);
    // The stored 70 and 222,5 have already been replaced on loading, by the full-count rule: 210 -
    // 210 - 0 and 297 - 296 - 0,5.
    EXPECT_EQ(Catalogue.Quires[0]->LeftMargin(), 0_mm);
    EXPECT_EQ(Catalogue.Quires[0]->TopMargin(), 0.5_mm);
    // Saving nothing but the other design.
    ASSERT_TRUE(SaveSticky(Catalogue, *Catalogue.Stickies[1], false));
    EXPECT_TRUE(Catalogue.Settings.Marked);
    EXPECT_TRUE(QFileInfo::exists(definition));
    EXPECT_EQ(cat.Folder().ReadBytes("Data/STK_000002.def"), QByteArray());
    const QString text = cat.FileText();
    EXPECT_TRUE(text.contains("LastStickyID=3")) << text.toStdString();
    // Right 0 and bottom 0,5 go back as they were stored, not as the 70 and 222,5 in use with 2 by
    // 2 labels. Now that left and top agree with them, the line gives the same sheet whether the
    // full counts or the chosen ones are applied to it.
    EXPECT_TRUE(text.contains("\r\n2=Mali;70,00 x 37,00;0;0;0,5;0,5;2;2;0;0;Tessavo\r\n")) << text.toStdString();
    // The full sheet's line, which both read alike, is as it was.
    EXPECT_TRUE(text.contains("\r\n3=Puni;70,00 x 37,00;0;0;0,5;0,5;0;0;0;0;\r\n")) << text.toStdString();
    // The folder already has its file, so this loads what the save has just written.
    cat.LoadEmpty(Catalogue);
    EXPECT_TRUE(Catalogue.Settings.Marked);
    ASSERT_EQ(Catalogue.Quires.size(), 2u);
    EXPECT_EQ(Catalogue.Quires[0]->LeftMargin(), 0_mm);
    EXPECT_EQ(Catalogue.Quires[0]->TopMargin(), 0.5_mm);
    // Derived again from the two chosen columns: 210 - 0 - 2 × 70.
    EXPECT_EQ(Catalogue.Quires[0]->RightMargin(), 70_mm);
}

// A name whose Windows-1250 bytes happen to be valid UTF-8 reads with its
// letters from a catalogue without this program's marks, which only the
// original program wrote, and keeps them through a save; a marked catalogue
// keeps its UTF-8.
TEST(CatalogueLoadTest, NamesReadInTheEncodingOfTheirWriter)
{
    TCatalogue Catalogue;
    // In Windows-1250 "ČŠ" is C8 8A and "ĐŽ" is D0 8E, and both pairs are well-formed UTF-8 for
    // other letters (U+020A and U+040E). Testing the bytes for valid UTF-8 is thus not enough to
    // find the encoding. The second name has a character that Windows-1250 cannot hold.
    const QString toc = QStringLiteral("TOČŠ ĐŽ"), berries = QStringLiteral("Jagode \U0001F353");
    const struct {
        const char *Name;
        QByteArray File;
        QString Sticky;
    } cases[] = {
        {"the original's",
         QStringEncoder("windows-1250")("[DIM]\r\n1=70,00;37,00;3;8;\r\n[STICKY]\r\n2=" + toc
                                        + ";70,00 x 37,00;0;0;0;0;\r\n"),
         toc},
        {"this program's",
         ("[DIM]\n1=70,00;37,00;3;8;\n[STICKY]\n2=" + berries + ";70,00 x 37,00;0;0;0;0;\n[SETTINGS]\nLastStickyID=2\n")
             .toUtf8(),
         berries},
    };
    // Each name is checked after the first load and again after a save and a second load, because
    // the save adds marks to the first catalogue and so changes how it is read the next time.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        CatalogueFolder cat;
        cat.Load(Catalogue, c.File);
        ASSERT_EQ(Catalogue.Stickies.size(), 1u);
        EXPECT_EQ(Catalogue.Stickies[0]->Name(), c.Sticky);
        ASSERT_TRUE(SaveSticky(Catalogue, *Catalogue.Stickies[0], false));
        cat.LoadEmpty(Catalogue);
        ASSERT_EQ(Catalogue.Stickies.size(), 1u);
        EXPECT_EQ(Catalogue.Stickies[0]->Name(), c.Sticky);
    }
}

// The lines fail for different reasons: key 3 names a size that is not in the catalogue, key 4 has
// a blank name, and x5 is not a number. The next id is 5, one above the skipped 4, and x5 has no
// part in it.
TEST(CatalogueLoadTest, SheetsAreSkippedWithoutSizeNameOrNumericKey)
{
    TCatalogue Catalogue;
    CatalogueFolder cat;
    cat.Load(Catalogue,
             "[DIM]\n1=70,00;37,00;3;8;\n[QUIRE]\n"
             "2=Dobar;70,00 x 37,00;0;0;0,5;0,5;0;0;0;0;\n"
             "3=Bez;99,00 x 99,00;0;0;0;0;0;0;0;0;\n"
             "4= ;70,00 x 37,00;0;0;0;0;0;0;0;0;\n"
             "x5=Kljuc;70,00 x 37,00;0;0;0;0;0;0;0;0;\n");
    ASSERT_EQ(Catalogue.Quires.size(), 1u);
    EXPECT_EQ(Catalogue.Quires[0]->Name(), QStringLiteral("Dobar"));
    // The ids of skipped lines stay theirs: a new sheet would overwrite them.
    EXPECT_EQ(Catalogue.NextQuireID(), QStringLiteral("5"));
}

// Two catalogues open in one process, as two shops' folders: each finds its
// own designs by id, sizes and sheets, hands out its own ids and writes
// only its own file, however the look-ups alternate between them.
TEST(CatalogueLoadTest, TwoCataloguesInOneProcessStayApart)
{
    CatalogueFolder shopA;
    CatalogueFolder shopB;
    TCatalogue a;
    TCatalogue b;
    shopA.Load(a,
               "[DIM]\n1=70,00;37,00;3;8;\n[STICKY]\n2=Kruh;70,00 x 37,00;0;0;0;0;\n"
               "[QUIRE]\n2=Pekara;70,00 x 37,00;0;0;0,5;0,5;0;0;0;0;\n");
    shopB.Load(b,
               "[DIM]\n1=52,50;29,70;4;10;\n[STICKY]\n2=Mlijeko;52,50 x 29,70;0;0;0;0;\n"
               "9=Sir;52,50 x 29,70;0;0;0;0;\n");
    // The second round repeats the look-ups after the other catalogue has been asked, which would
    // show a result remembered across catalogues. Both use id 2 on purpose.
    for (int round = 0; round < 2; ++round) {
        ASSERT_NE(a.FindStickyById("2"), nullptr);
        ASSERT_NE(b.FindStickyById("2"), nullptr);
        EXPECT_EQ(a.FindStickyById("2")->Name(), QStringLiteral("Kruh"));
        EXPECT_EQ(b.FindStickyById("2")->Name(), QStringLiteral("Mlijeko"));
        EXPECT_EQ(a.FindStickyById("9"), nullptr);
        EXPECT_EQ(b.FindStickyById("9")->Name(), QStringLiteral("Sir"));
    }
    EXPECT_EQ(a.FindStickyById("2")->Dim(), a.FindDimension("70,00 x 37,00"));
    EXPECT_EQ(b.FindDimension("70,00 x 37,00"), nullptr);
    EXPECT_EQ(a.Quires.size(), 1u);
    EXPECT_TRUE(b.Quires.empty());
    // One above the highest id of its own catalogue: 2 + 1 here, and 9 + 1 for the other, although
    // both also have a design 2.
    EXPECT_EQ(a.NextStickyID(), QStringLiteral("3"));
    EXPECT_EQ(b.NextStickyID(), QStringLiteral("10"));

    // Taken as bytes just before the other shop saves, so that any write to this file would show,
    // even one that changes only line ends or encoding.
    const QByteArray before = shopB.FileBytes();
    a.Stickies[0]->SetName(QStringLiteral("Kruh bijeli"));
    ASSERT_TRUE(SaveSticky(a, *a.Stickies[0], false));
    EXPECT_TRUE(shopA.FileText().contains(QStringLiteral("2=Kruh bijeli;")));
    EXPECT_EQ(shopB.FileBytes(), before);
    EXPECT_EQ(b.FindStickyById("2")->Name(), QStringLiteral("Mlijeko"));
}

TEST(CatalogueLoadTest, Settings)
{
    TCatalogue Catalogue;
    // The first row has no settings and gives the defaults. The third shows that section and key
    // names ignore case and that unreadable or empty sizes fall back to 900 and 600. In the last
    // row only Style falls back: -5 and 99999 are readable numbers and load as written.
    const struct {
        const char *Section;
        int Style, Width, Height;
    } cases[] = {
        {"", 0, 900, 600},
        {"[SETTINGS]\nStyle=2\nWidth=1024\nHeight=700\n", 2, 1024, 700},
        {"[settings]\nstyle=7\nwidth=abc\nheight=\n", 7, 900, 600},
        {"[SETTINGS]\nStyle=x\nWidth=-5\nHeight=99999\n", 0, -5, 99999},
    };
    for (const auto &c : cases) {
        CatalogueFolder cat;
        cat.Load(Catalogue, QByteArray("[DIM]\n1=70,00;37,00;3;8;\n") + c.Section);
        EXPECT_EQ(Catalogue.Settings.StyleIx, c.Style) << c.Section;
        EXPECT_EQ(Catalogue.Settings.FormWidth, c.Width) << c.Section;
        EXPECT_EQ(Catalogue.Settings.FormHeight, c.Height) << c.Section;
    }
}

// C8 followed by "e" is not valid UTF-8, so here, unlike in the test with both encodings, the
// bytes themselves rule UTF-8 out.
TEST(CatalogueLoadTest, CodePage1250NamesKeepTheirLetters)
{
    TCatalogue Catalogue;
    CatalogueFolder cat;
    // The literal is split after \xC8 because a hexadecimal escape runs on over every hex digit
    // that follows and would swallow the "e".
    cat.Load(Catalogue,
             "[DIM]\r\n1=70,00;37,00;3;8;\r\n[STICKY]\r\n2=\xC8"
             "ep \x9A"
             "ljive;70,00 x 37,00;0;0;0;0;\r\n");
    ASSERT_EQ(Catalogue.Stickies.size(), 1u);
    EXPECT_EQ(Catalogue.Stickies[0]->Name(), QStringLiteral("Čep šljive"));
    ASSERT_TRUE(SaveSticky(Catalogue, *Catalogue.Stickies[0], false));
    LoadCatalogue(Catalogue, cat.Paths());
    ASSERT_EQ(Catalogue.Stickies.size(), 1u);
    EXPECT_EQ(Catalogue.Stickies[0]->Name(), QStringLiteral("Čep šljive"));
}

// Compares the entire file, so the order of the saves matters: the first design adds its section
// and the settings with the last ids, and only then does the sheet add its own section at the end.
TEST(CatalogueWriteTest, WritersProduceTheCatalogueLines)
{
    TCatalogue Catalogue;
    CatalogueFolder cat;
    cat.Load(Catalogue, "[DIM]\n1=70,00;37,00;3;8;\n");
    TDimension *d = Catalogue.Dimensions[0].get();

    TSticky s;
    s.SetID("2");
    s.SetName("Cijena");
    s.SetDim(d);
    // Gives all four margins the same value through pointers to the setters.
    for (auto set :
         {&TSticky::SetLeftMargin, &TSticky::SetRightMargin, &TSticky::SetTopMargin, &TSticky::SetBottomMargin})
        (s.*set)(2_mm);
    ASSERT_TRUE(SaveSticky(Catalogue, s, false));

    // No margins are set, so the 0;0;0,5;0,5 in the expected line come from the size: three
    // columns of 70 fill the 210 mm, and eight rows of 37 leave 1 mm to share between top and
    // bottom.
    TQuire q;
    q.SetID("2");
    q.SetName("Cijene A4");
    q.SetDim(d);
    q.SetRowDistance(0_mm);
    ASSERT_TRUE(SaveQuire(Catalogue, q, false));

    // Replaces the whole settings object, yet the ids written by the earlier saves have to stay in
    // the section.
    Catalogue.Settings = TSettings{1, 1024, 768};
    ASSERT_TRUE(SaveSettings(Catalogue));

    // The highest ids ever given are kept beside the settings.
    EXPECT_EQ(cat.FileText(),
              QStringLiteral("[DIM]\n1=70,00;37,00;3;8;\n"
                             "[STICKY]\n2=Cijena;70,00 x 37,00;2;2;2;2;Tessavo\n"
                             "[SETTINGS]\nLastStickyID=2\nLastQuireID=2\n"
                             "Style=1\nWidth=1024\nHeight=768\n"
                             "[QUIRE]\n2=Cijene A4;70,00 x 37,00;0;0;0,5;0,5;0;0;0;0;Tessavo\n"));

    // The same id is saved again, so its line must be replaced where it stands, still directly
    // before the settings.
    s.SetName("Nova cijena");
    s.SetLeftMargin(2.5_mm);
    ASSERT_TRUE(SaveSticky(Catalogue, s, false));
    EXPECT_TRUE(cat.FileText().contains("[STICKY]\n2=Nova cijena;70,00 x 37,00;2,5;2;2;2;Tessavo\n[SETTINGS]"));

    ASSERT_TRUE(SaveSticky(Catalogue, s, true));
    ASSERT_TRUE(SaveQuire(Catalogue, q, true));
    EXPECT_FALSE(cat.FileText().contains("Cijen"));
}

// Uses fewer rows and columns than the size allows and margins that are not centred. Right becomes
// 210 - 12,3 - 2 × 63,5 = 70,7 and bottom 297 - 7,7 - 5 × 38,1 = 98,8. Left and top survive the
// reload only because the save marks the catalogue; without marks they would be worked out again
// from the full counts.
TEST(CatalogueWriteTest, SavedSheetsReloadAsTheyWereSaved)
{
    TCatalogue Catalogue;
    CatalogueFolder cat;
    cat.LoadEmpty(Catalogue);
    TQuire q;
    q.SetID(Catalogue.NextQuireID());
    q.SetName("Staklenke");
    q.SetDim(Catalogue.FindDimension("63,50 x 38,10"));
    q.SetRowUser(5);
    q.SetColumnUser(2);
    q.SetLeftMargin(12.3_mm);
    q.SetTopMargin(7.7_mm);
    q.SetRowDistance(0.2_mm);
    q.SetColumnDistance(2.5_mm);
    ASSERT_TRUE(SaveQuire(Catalogue, q, false));

    LoadCatalogue(Catalogue, cat.Paths());
    ASSERT_EQ(Catalogue.Quires.size(), 1u);
    const TQuire &back = *Catalogue.Quires[0];
    EXPECT_EQ(back.Dim()->Caption(), QStringLiteral("63,50 x 38,10"));
    EXPECT_DOUBLE_EQ(back.LeftMargin().Value(), q.LeftMargin().Value());
    EXPECT_DOUBLE_EQ(back.RightMargin().Value(), q.RightMargin().Value());
    EXPECT_DOUBLE_EQ(back.TopMargin().Value(), q.TopMargin().Value());
    EXPECT_DOUBLE_EQ(back.BottomMargin().Value(), q.BottomMargin().Value());
    EXPECT_EQ(back.RowUser(), 5);
    EXPECT_EQ(back.ColumnUser(), 2);
    EXPECT_EQ(back.RowDistance(), 0.2_mm);
    EXPECT_EQ(back.ColumnDistance(), 2.5_mm);
}

// The file object is exchanged after loading, so the size the design needs is still in memory and
// only the write can fail. The caller learns of it through the return value, and the text for the
// user is kept in the file object.
TEST(CatalogueWriteTest, AFailedWriteLeavesTheFileAndSaysSo)
{
    TCatalogue Catalogue;
    CatalogueFolder cat;
    cat.Load(Catalogue, "[DIM]\n1=70,00;37,00;3;8;\n");
    const QByteArray before = cat.FileBytes();
    // Replace the catalogue file's folder entry by something that cannot be
    // written through: point the catalogue at a missing folder.
    Catalogue.File = std::make_unique<IniFile>(cat.Folder().File("gone/tessavo.ini"));
    TSticky s;
    s.SetID("2");
    s.SetName("X");
    s.SetDim(Catalogue.Dimensions[0].get());
    EXPECT_FALSE(SaveSticky(Catalogue, s, false));
    EXPECT_FALSE(Catalogue.File->ErrorString().isEmpty());
    EXPECT_EQ(cat.FileBytes(), before);
}

}  // namespace

namespace {

// The mark is what follows a line's last ";": a name or a field that says
// "Tessavo" is no mark, and "UTF-8" counts only after this program's mark.
TEST(CatalogueWriteTest, TheMarkIsReadAfterTheLastField)
{
    // Spaces around and between the words do not matter, but a word has to match as a whole, so
    // "TessavoX" is no mark. In the fifth row nothing follows the last ";", and the same word in
    // the name stays a name.
    const struct {
        const char *Line;
        TEntryMark Mark;
    } cases[] = {
        {"Cijena;70,00 x 37,00;0;0;0;0;", {}},
        {"Cijena;70,00 x 37,00;0;0;0;0;Tessavo", {true, false}},
        {"Cijena;70,00 x 37,00;0;0;0;0; Tessavo  UTF-8 ", {true, true}},
        {"Cijena;70,00 x 37,00;0;0;0;0;UTF-8", {}},
        {"Tessavo;70,00 x 37,00;0;0;0;0;", {}},
        {"Cijena;Tessavo;0;0;0;0;TessavoX", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MarkOfLine(QString::fromUtf8(c.Line)), c.Mark) << c.Line;
    // What the writers put there reads back.
    TSticky design;
    // The name equals the mark's own word, so the written line holds it in its first field and
    // again at its end, and only the last one may count.
    design.SetName(QStringLiteral("Tessavo"));
    for (const TEntryMark mark : {TEntryMark{true, false}, TEntryMark{true, true}}) {
        design.SetMark(mark);
        EXPECT_EQ(MarkOfLine(StickyLine(design, DecimalComma())), mark);
    }
}

}  // namespace
