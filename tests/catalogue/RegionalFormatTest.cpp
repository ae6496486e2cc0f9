// The catalogue under the users' own regional settings: a decimal comma is
// the normal case. Files written under one format open whole under another,
// and the program never splices the C library's idea of a number.
#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueStore.h"
#include "support/CatalogueFixture.h"
#include "support/Lengths.h"

#include <QLocale>

#include <clocale>

#include <gtest/gtest.h>

namespace {

// The built-in sizes in table order, as a first start writes them under a
// decimal comma.
const char *const kBuiltInSizes = "1=17,80;10,00;10;27;\n2=25,40;10,00;7;27;\n3=30,00;15,00;6;18;\n4=33,00;48,00;6;6;"
                                  "\n5=35,00;23,50;6;12;\n6=38,00;21,20;5;13;\n"
                                  "7=40,00;16,00;5;18;\n8=40,00;24,00;5;12;\n9=45,70;16,90;4;17;\n10=48,00;25,00;4;12;"
                                  "\n11=48,50;16,90;4;16;\n12=48,50;25,40;4;10;\n"
                                  "13=51,00;16,00;4;18;\n14=51,00;24,00;4;12;\n15=51,00;36,00;4;8;\n16=51,00;48,00;4;6;"
                                  "\n17=52,50;21,20;4;14;\n18=52,50;29,70;4;10;\n"
                                  "19=52,50;74,00;4;4;\n20=59,00;50,00;3;5;\n21=63,50;38,10;3;7;\n22=63,50;46,60;3;6;"
                                  "\n23=64,00;34,00;3;8;\n24=64,60;33,80;3;8;\n"
                                  "25=67,00;10,00;3;29;\n26=67,00;24,00;3;12;\n27=67,00;36,00;3;8;\n28=67,00;48,00;3;6;"
                                  "\n29=67,00;70,00;3;4;\n30=70,00;16,90;3;17;\n"
                                  "31=70,00;17,00;3;17;\n32=70,00;25,40;3;11;\n33=70,00;29,70;3;10;\n34=70,00;32,00;3;"
                                  "9;\n35=70,00;33,80;3;8;\n36=70,00;35,00;3;8;\n"
                                  "37=70,00;36,00;3;8;\n38=70,00;37,00;3;8;\n39=70,00;41,00;3;7;\n40=70,00;42,30;3;7;"
                                  "\n41=70,00;48,00;3;7;\n42=70,00;51,00;3;5;\n"
                                  "43=70,00;50,80;3;5;\n44=70,00;67,70;3;4;\n45=70,00;99,00;3;3;\n46=97,00;42,30;2;6;"
                                  "\n47=97,00;67,70;2;4;\n48=99,00;38,00;2;7;\n"
                                  "49=99,10;38,10;2;7;\n50=101,00;24,00;2;12;\n51=101,00;36,00;2;8;\n52=101,00;48,00;2;"
                                  "5;\n53=101,00;57,00;2;5;\n54=101,00;72,00;2;4;\n"
                                  "55=101,00;95,00;2;3;\n56=101,00;144,00;2;2;\n57=105,00;24,00;2;12;\n58=105,00;33,80;"
                                  "2;8;\n59=105,00;35,00;2;8;\n60=105,00;36,00;2;8;\n"
                                  "61=105,00;37,00;2;8;\n62=105,00;41,00;2;7;\n63=105,00;42,30;2;7;\n64=105,00;48,00;2;"
                                  "6;\n65=105,00;57,00;2;5;\n66=105,00;59,00;2;5;\n"
                                  "67=105,00;70,00;2;4;\n68=105,00;72,00;2;4;\n69=105,00;74,00;2;4;\n70=105,00;99,00;2;"
                                  "3;\n71=105,00;148,00;2;2;\n72=118,00;40,00;1;7;\n"
                                  "73=192,00;38,00;1;7;\n74=192,00;59,00;1;5;\n75=192,00;61,00;1;4;\n76=200,00;297,00;"
                                  "1;1;\n77=205,00;297,00;1;1;\n78=210,00;74,20;1;4;\n"
                                  "79=210,00;99,00;1;3;\n80=210,00;144,00;1;2;\n81=210,00;148,00;1;2;\n82=210,00;297,"
                                  "00;1;1;\n83=0;20,00;8;12;\n84=0;30,00;6;8;\n"
                                  "85=0;40,00;6;4;\n86=0;60,00;3;4;\n";

// Swaps every comma, which works only because commas in both sample texts are decimal marks and
// the fields are split by semicolons: "17,80;10,00;" becomes "17.80;10.00;". A name with a comma
// added to a sample would be changed too.
QString pointed(QString text) { return text.replace(QLatin1Char(','), QLatin1Char('.')); }

// Compares the whole file text, so an extra section, a missing size or a different order fails as
// surely as a wrong separator does.
TEST(RegionalFormatTest, FirstStartWritesTheBuiltInSizesInTheUsersFormat)
{
    TCatalogue Catalogue;
    const struct {
        QLocale Locale;
        // Picks the expected spelling: the table as it stands, or the same table passed through
        // pointed().
        bool Comma;
    } cases[] = {{QLocale(QLocale::Croatian, QLocale::Croatia), true}, {QLocale::c(), false}};
    for (const auto &c : cases) {
        CatalogueFolder cat(NumberFormat::FromLocale(c.Locale));
        cat.LoadEmpty(Catalogue);
        const QString expected = QStringLiteral("[DIM]\n") + QString::fromLatin1(kBuiltInSizes);
        EXPECT_EQ(cat.FileText(), c.Comma ? expected : pointed(expected)) << c.Locale.name().toStdString();
        // Entry 38 of the table, "70,00;37,00;3;8": the third field is the number of columns and
        // the fourth the number of rows, hence 8. The lookup takes the caption as spelled in the
        // format in use.
        EXPECT_EQ(Catalogue.FindDimension(c.Comma ? "70,00 x 37,00" : "70.00 x 37.00")->MaxRow(), 8);
        // Entry 86, "0;60,00;3;4", closes the table. A width of 0 marks a circle, whose caption is
        // "fi" and the second number instead of width x height.
        EXPECT_EQ(Catalogue.Dimensions.back()->Caption(),
                  c.Comma ? QStringLiteral("fi 60,00") : QStringLiteral("fi 60.00"));
    }
}

// A catalogue with every kind of line, written under a decimal comma.
const char *const kCommaCatalogue = "[DIM]\n1=52,50;29,70;4;10;\n2=70,00;37,00;3;8;\n3=0;40,00;4;6;\n"
                                    "[STICKY]\n2=Cijena;70,00 x 37,00;2,54;0,5;1,25;0;Tessavo\n"
                                    "3=Krug;fi 40,00;1;1;1;1;Tessavo\n"
                                    "[QUIRE]\n2=Cijene A4;70,00 x 37,00;0;0;0,5;0,5;0;0;0,2;1,5;Tessavo\n"
                                    "3=Krugovi;fi 40,00;2,54;0,5;12,7;3,25;2;3;0,2;1,5;Tessavo\n"
                                    "[SETTINGS]\nStyle=1\nWidth=1024\nHeight=700\nLastStickyID=3\nLastQuireID=3\n";

struct RoundTripCase {
    // Becomes the suffix of the test's name through the generator at the instantiation, so
    // GoogleTest needs it to be unique and made of plain letters and digits.
    const char *Name;
    bool FileComma;    // the separator the file was written with
    bool ReaderComma;  // the regional format it is read under
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RoundTripCase. Without it a failure would show the parameter as raw bytes.
void PrintTo(const RoundTripCase &c, std::ostream *os) { *os << c.Name; }

class RegionalRoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

// Written under one format, read under the other, edited and saved again:
// every value comes back, and the file changes only where it was edited, in
// the separator it already had.
TEST_P(RegionalRoundTripTest, NothingIsLostAndTheFileKeepsItsSeparator)
{
    TCatalogue Catalogue;
    const RoundTripCase &c = GetParam();
    // Both variants come from one text, so they differ in nothing but the separator, and the
    // values checked below hold for all four cases.
    const QString original = c.FileComma ? QString::fromLatin1(kCommaCatalogue) : pointed(kCommaCatalogue);
    CatalogueFolder cat(c.ReaderComma ? DecimalComma() : DecimalPoint());
    cat.Load(Catalogue, original.toUtf8());

    // These three stop the test on a wrong count, because the lines below index into the lists.
    ASSERT_EQ(Catalogue.Dimensions.size(), 3u);
    ASSERT_EQ(Catalogue.Stickies.size(), 2u);
    ASSERT_EQ(Catalogue.Quires.size(), 2u);
    const TSticky &price = *Catalogue.Stickies[0];
    // The design's line names its size by caption, "70,00 x 37,00", and that has to lead to size 2
    // even when the reader's own captions are written with a point.
    EXPECT_EQ(price.Dim()->Width(), 70_mm);
    EXPECT_EQ(price.Dim()->Height(), 37_mm);
    // The four numbers after the caption are the left, right, top and bottom margins:
    // "2,54;0,5;1,25;0" gives 2.54, 0.5, 1.25 and 0.
    EXPECT_EQ(price.LeftMargin(), 2.54_mm);
    EXPECT_EQ(price.RightMargin(), 0.5_mm);
    EXPECT_EQ(price.TopMargin(), 1.25_mm);
    // "fi 40,00" must resolve to size 3, "0;40,00;4;6", which is a circle because its width is 0.
    EXPECT_TRUE(Catalogue.Stickies[1]->Dim()->IsCircle());
    const TQuire &circles = *Catalogue.Quires[1];
    // A sheet's line starts like a design's, with caption and four margins, here
    // "2,54;0,5;12,7;3,25". Two whole numbers follow, and then the row and column distances,
    // "0,2;1,5".
    EXPECT_EQ(circles.LeftMargin(), 2.54_mm);
    EXPECT_EQ(circles.BottomMargin(), 3.25_mm);
    EXPECT_EQ(circles.RowDistance(), 0.2_mm);
    EXPECT_EQ(circles.ColumnDistance(), 1.5_mm);
    // The first sheet has "0;0;0,5;0,5" as margins, so its top margin is the third number. A
    // reader that split the line at decimal commas would land on another field.
    EXPECT_EQ(Catalogue.Quires[0]->TopMargin(), 0.5_mm);

    // What the user sees follows the regional format.
    const QString shown = price.Dim()->Caption();
    EXPECT_EQ(shown, c.ReaderComma ? QStringLiteral("70,00 x 37,00") : QStringLiteral("70.00 x 37.00"));

    // Saving unchanged records rewrites the same bytes.
    for (const auto &s : Catalogue.Stickies)
        ASSERT_TRUE(SaveSticky(Catalogue, *s, false));
    for (const auto &q : Catalogue.Quires)
        ASSERT_TRUE(SaveQuire(Catalogue, *q, false));
    ASSERT_TRUE(SaveDimensions(Catalogue));
    ASSERT_TRUE(SaveSettings(Catalogue));
    // The four kinds of save together cover every section of the file. Sizes keep two decimals
    // ("70,00") while margins keep only the digits they need ("0,5", "0"), so writing one in the
    // style of the other fails here, as does writing in the reader's separator.
    EXPECT_EQ(cat.FileText(), original);

    // An edit changes its own line only, in the file's separator.
    Catalogue.Stickies[0]->SetName("Nova cijena");
    Catalogue.Stickies[0]->SetBottomMargin(0.75_mm);
    ASSERT_TRUE(SaveSticky(Catalogue, *Catalogue.Stickies[0], false));
    auto d = std::make_unique<TDimension>();
    d->SetWidth(99.1_mm);
    d->SetHeight(38.1_mm);
    d->SetMaxCol(2);
    d->SetMaxRow(7);
    Catalogue.Dimensions.push_back(std::move(d));
    ASSERT_TRUE(SaveDimensions(Catalogue));
    // The edits are made on the comma text and converted at the end if needed. Each search string
    // starts with its key and occurs once: "2=Cijena;" does not match the sheet "2=Cijene A4". A
    // search string that no longer matched would leave the text unchanged without any error.
    QString expected =
        QString::fromLatin1(kCommaCatalogue)
            .replace("2=Cijena;70,00 x 37,00;2,54;0,5;1,25;0;", "2=Nova cijena;70,00 x 37,00;2,54;0,5;1,25;0,75;")
            .replace("3=0;40,00;4;6;\n", "3=0;40,00;4;6;\n4=99,10;38,10;2;7;\n");
    EXPECT_EQ(cat.FileText(), c.FileComma ? expected : pointed(expected));

    // And it reads back whole under the other format.
    ScopedNumberFormat other(c.ReaderComma ? DecimalPoint() : DecimalComma());
    // Loads into the catalogue that is already filled. The counts below, still 2 designs and 2
    // sheets, show that a load replaces the records and does not add to them.
    LoadCatalogue(Catalogue, cat.Paths());
    ASSERT_EQ(Catalogue.Stickies.size(), 2u);
    EXPECT_EQ(Catalogue.Stickies[0]->Name(), QStringLiteral("Nova cijena"));
    EXPECT_EQ(Catalogue.Stickies[0]->BottomMargin(), 0.75_mm);
    // The three original sizes and the one added above.
    EXPECT_EQ(Catalogue.Dimensions.size(), 4u);
    EXPECT_EQ(Catalogue.Quires.size(), 2u);
}

// All four combinations of file and reader. The two with equal formats still meet a foreign one,
// because the test ends by loading the file under the opposite format.
INSTANTIATE_TEST_SUITE_P(Cases, RegionalRoundTripTest,
                         ::testing::Values(RoundTripCase{"CommaFileUnderPoint", true, false},
                                           RoundTripCase{"PointFileUnderComma", false, true},
                                           RoundTripCase{"CommaFileUnderComma", true, true},
                                           RoundTripCase{"PointFileUnderPoint", false, false}),
                         [](const auto &info) { return std::string(info.param.Name); });

TEST(RegionalFormatTest, ANewFileTakesTheRegionalSeparatorForEveryLine)
{
    TCatalogue Catalogue;
    CatalogueFolder cat(DecimalPoint());
    cat.Load(Catalogue, "[DIM]\n");
    // An empty [DIM] section is filled with the built-in sizes, the same 86 as in the table above.
    // It also holds no number whose separator could be kept, so the regional format decides.
    ASSERT_EQ(Catalogue.Dimensions.size(), 86u);
    TSticky s;
    s.SetID(Catalogue.NextStickyID());
    s.SetName("Točka");
    s.SetDim(Catalogue.FindDimension("70.00 x 37.00"));
    s.SetLeftMargin(2.54_mm);
    ASSERT_TRUE(SaveSticky(Catalogue, s, false));
    // The first design gets id 2. Margins that were never set are written as 0, and the line ends
    // in "Tessavo" although the test sets no such field. The leading line break ties the match to
    // the start of a line.
    EXPECT_TRUE(cat.FileText().contains("\n2=Točka;70.00 x 37.00;2.54;0;0;0;Tessavo\n"));
    // Covers the whole file, so the built-in size lines must have been written with a point as
    // well.
    EXPECT_FALSE(cat.FileText().contains(','));
}

// Qt sets the C library's LC_NUMERIC from the environment; number text must
// not follow it.
TEST(RegionalFormatTest, NumberTextIgnoresTheCLibraryLocale)
{
    // Copied into a string because setlocale returns a pointer to storage that its next call may
    // overwrite.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    // Under a locale with a decimal point the checks below would pass even if the code used the C
    // library, so a missing locale has to fail the test. A failed call leaves the locale as it
    // was, so nothing needs restoring on this exit.
    ASSERT_NE(std::setlocale(LC_ALL, "hr_HR.UTF-8"), nullptr)
        << "the hr_HR.UTF-8 locale is not installed: run tools/install-deps";
    EXPECT_EQ(Numbers::FormatLength(17.8_mm, DecimalComma()), QStringLiteral("17,80"));
    // Lengths get two decimals and grouped thousands, so a comma can appear in the text under a
    // decimal point too.
    EXPECT_EQ(Numbers::FormatLength(1234.5_mm, DecimalPoint()), QStringLiteral("1,234.50"));
    EXPECT_EQ(Numbers::FormatGeneral(2.54, DecimalComma()), QStringLiteral("2,54"));
    // The exponent has a capital E and no padding, where printf would write "2.5e-06".
    EXPECT_EQ(Numbers::FormatGeneral(2.5e-6, DecimalPoint()), QStringLiteral("2.5E-6"));
    EXPECT_EQ(Numbers::ReadFloat("12,7", -1, DecimalComma()), 12.7);
    EXPECT_EQ(Numbers::ReadFloat("12.7", -1, DecimalPoint()), 12.7);
    // The second argument comes back when the text is not a number in the given format. The point
    // must not be skipped as a thousands mark, which would give 127, nor end the number at 12.
    EXPECT_EQ(Numbers::ReadFloat("12.7", -1, DecimalComma()), -1);
    EXPECT_EQ(Numbers::ReadFloatAnySeparator(u"0,5"), 0.5);
    EXPECT_EQ(Numbers::ReadFloatAnySeparator(u"0.5"), 0.5);
    EXPECT_EQ(Numbers::ReadFloatAnySeparator(u" 2,54 "), 2.54);
    // The comma is accepted together with a sign and an exponent: -1.5 times 100.
    EXPECT_EQ(Numbers::ReadFloatAnySeparator(u"-1,5e2"), -150);
    EXPECT_EQ(Numbers::ReadFloatAnySeparator(u"1,2.3", -1), -1);  // one separator only
    // The whole text has to be a number; the valid start "1.5" is not enough.
    EXPECT_EQ(Numbers::ReadFloatAnySeparator(u"1.5x", -1), -1);
    EXPECT_EQ(Numbers::ReadFloatAnySeparator(u",", -1), -1);
    // The locale belongs to the whole process, so later tests would inherit it. The checks above
    // are EXPECT, which carry on after a failure and so always reach this line.
    std::setlocale(LC_ALL, previous.c_str());
}

TEST(RegionalFormatTest, CaptionsFollowTheLocale)
{
    TDimension rect;
    rect.SetWidth(70_mm);
    rect.SetHeight(37_mm);
    // The format is passed in, so one size gives both captions without a change to the format in
    // use.
    EXPECT_EQ(rect.Caption(NumberFormat::FromLocale(QLocale(QLocale::Croatian, QLocale::Croatia))),
              QStringLiteral("70,00 x 37,00"));
    EXPECT_EQ(rect.Caption(NumberFormat::FromLocale(QLocale::c())), QStringLiteral("70.00 x 37.00"));
    // Both spellings give one key, so captions can be matched whatever separator they were written
    // with.
    EXPECT_EQ(CaptionKey("70,00 x 37,00"), CaptionKey("70.00 x 37.00"));
}

}  // namespace
