/*
 * Checks label sizes and sheets on a 210 x 297 mm page: captions, size limits, margins, cell
 * positions, and how far labels leave the page or overlap. Two helpers build a rectangular or
 * round TDimension; the sheet tests hand its address to a TQuire, set margins, counts and gaps,
 * and read back what follows. SetDim goes before the margins there, because a rectangle overwrites
 * them. The catalogue tests fill a TCatalogue by hand to check identifiers, sorting and lookup.
 * Text with numbers in it depends on the ScopedNumberFormat in force, so such tests set one first.
 */
#include "catalogue/Catalogue.h"
#include "support/Formats.h"
#include "support/Lengths.h"

#include <gtest/gtest.h>

namespace {

// No type is set here: a new TDimension already counts as a rectangle.
TDimension rectangle(double w, double h, int cols, int rows)
{
    TDimension d;
    d.SetWidth(TMillimetres(w));
    d.SetHeight(TMillimetres(h));
    d.SetMaxCol(cols);
    d.SetMaxRow(rows);
    return d;
}

TDimension circle(double fi, int cols, int rows)
{
    TDimension d;
    d.SetStickyType(stCircle);
    // A circle has one measure, the diameter, which Width() and Height() both give back.
    d.SetFi(TMillimetres(fi));
    d.SetMaxCol(cols);
    d.SetMaxRow(rows);
    return d;
}

TEST(DimensionTest, CaptionsAndCatalogueLinesFollowTheRegionalFormat)
{
    const TDimension r = rectangle(70, 37, 3, 8);
    const TDimension c = circle(20, 8, 12);
    {
        ScopedNumberFormat comma(DecimalComma());
        EXPECT_EQ(r.Caption(), QStringLiteral("70,00 x 37,00"));
        EXPECT_EQ(c.Caption(), QStringLiteral("fi 20,00"));
        // The catalogue line is width, height, columns and rows, each closed by a semicolon. A
        // circle puts 0 where the width goes and its diameter second.
        EXPECT_EQ(r.AsString(), QStringLiteral("70,00;37,00;3;8;"));
        EXPECT_EQ(c.AsString(), QStringLiteral("0;20,00;8;12;"));
        EXPECT_EQ(rectangle(210, 148, 1, 2).Caption(), QStringLiteral("210,00 x 148,00"));
    }
    // The same two objects now give other text: the separator comes from the format in force at
    // the call, not from the one in force when the size was built.
    ScopedNumberFormat point(DecimalPoint());
    EXPECT_EQ(r.Caption(), QStringLiteral("70.00 x 37.00"));
    EXPECT_EQ(c.AsString(), QStringLiteral("0;20.00;8;12;"));
}

TEST(DimensionTest, CircleReadsItsDiameterAsWidthAndHeight)
{
    const TDimension c = circle(30, 6, 8);
    EXPECT_EQ(c.Width(), 30_mm);
    EXPECT_EQ(c.Height(), 30_mm);
    EXPECT_EQ(TDimension().Width(), 0_mm);
    EXPECT_FALSE(TDimension().IsCircle());
}

TEST(DimensionTest, Validity)
{
    // Both ends of each range are valid: rectangles from 10 x 10 to 210 x 297 mm, circles from 20
    // to 60 mm. The failing rows step just past one limit at a time, and a size never filled in
    // fails too.
    const struct {
        TDimension Dim;
        bool Valid;
    } cases[] = {
        {rectangle(10, 10, 1, 1), true},    {rectangle(210, 297, 1, 1), true},
        {rectangle(9.99, 50, 1, 1), false}, {rectangle(50, 297.01, 1, 1), false},
        {rectangle(211, 50, 1, 1), false},  {circle(20, 1, 1), true},
        {circle(60, 1, 1), true},           {circle(19.9, 1, 1), false},
        {circle(61, 1, 1), false},          {TDimension(), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.Dim.IsValid(), c.Valid) << c.Dim.Width().Value() << " x " << c.Dim.Height().Value();
    // 50 x 50 is well inside the limits for a rectangle, so only the type value can make this size
    // invalid.
    TDimension odd = rectangle(50, 50, 1, 1);
    odd.SetStickyType(static_cast<TStickyType>(2));
    EXPECT_FALSE(odd.IsValid());
}

// The free width is 210 less columns x width. Left is half of it, rounded to a tenth, and right is
// the rest, so the two still add up to the free width: 210 - 3 x 63.5 = 19.5, half is 9.75, giving
// 9.8 and 9.7. Top and bottom do the same with 297 and the rows. A block larger than the page
// gives negative margins: (297 - 336) / 2 = -19.5.
TEST(DimensionTest, DefaultMarginsCentreTheBlockRoundingHalvesToEven)
{
    const struct {
        TDimension Dim;
        double Left, Right, Top, Bottom;
    } cases[] = {
        {rectangle(51, 36, 4, 8), 3.0, 3.0, 4.5, 4.5},
        // 9.75 -> 9.8; 38.1 is a hair above in binary, so 15.15 is 15.1499...
        {rectangle(63.5, 38.1, 3, 7), 9.8, 9.7, 15.1, 15.2},
        {rectangle(95.75, 10, 2, 1), 9.2, 9.3, 143.5, 143.5},  // 9.25 -> 9.2
        {rectangle(70, 48, 3, 7), 0.0, 0.0, -19.5, -19.5},     // 7 rows need 336 mm
        {circle(20, 8, 12), 25.0, 25.0, 28.5, 28.5},
    };
    for (const auto &c : cases) {
        // The second margin is a remainder such as 19.5 - 9.8, which binary fractions can miss by
        // a hair, hence the tolerance.
        EXPECT_NEAR(c.Dim.DefLeft().Value(), c.Left, 1e-9) << c.Dim.Width().Value();
        EXPECT_NEAR(c.Dim.DefRight().Value(), c.Right, 1e-9) << c.Dim.Width().Value();
        EXPECT_NEAR(c.Dim.DefTop().Value(), c.Top, 1e-9) << c.Dim.Height().Value();
        EXPECT_NEAR(c.Dim.DefBottom().Value(), c.Bottom, 1e-9) << c.Dim.Height().Value();
    }
}

TEST(QuireTest, WritingASizeSetsDefaultMarginsOnRectanglesOnly)
{
    TDimension r = rectangle(63.5, 38.1, 3, 7);
    TQuire q;
    q.SetDim(&r);
    EXPECT_DOUBLE_EQ(q.LeftMargin().Value(), 9.8);
    EXPECT_NEAR(q.RightMargin().Value(), 9.7, 1e-9);
    TDimension c = circle(30, 6, 8);
    // The rectangle is still set here, so this also moves the right margin to 19.5 - 1 = 18.5. The
    // circle that follows must leave both values alone.
    q.SetLeftMargin(1_mm);
    q.SetDim(&c);
    EXPECT_EQ(q.Dim(), &c);
    EXPECT_DOUBLE_EQ(q.LeftMargin().Value(), 1);
    EXPECT_NEAR(q.RightMargin().Value(), 18.5, 1e-9);  // from the rectangle's coupling
}

TEST(QuireTest, MarginCouplingOnRectanglesNotOnCircles)
{
    // Three columns of 70 fill the 210 mm; eight rows of 37 take 296 of 297, so top and bottom
    // share 1 mm. Setting either margin of a pair makes the other the remainder: 0.25 gives 0.75,
    // and 0.1 gives 0.9.
    TDimension r = rectangle(70, 37, 3, 8);
    TQuire q;
    q.SetDim(&r);
    q.SetLeftMargin(5_mm);
    EXPECT_EQ(q.RightMargin(), -5_mm);  // the free width is 0
    q.SetTopMargin(0.25_mm);
    EXPECT_DOUBLE_EQ(q.BottomMargin().Value(), 0.75);
    q.SetBottomMargin(0.1_mm);
    EXPECT_DOUBLE_EQ(q.TopMargin().Value(), 0.9);
    // The coupling counts the columns in use, not the maximum: 210 - 2 x 70 = 70, so a right
    // margin of 30 leaves 40 on the left. The count has to be set before the margin for this
    // result.
    q.SetColumnUser(2);  // the free width is now 70
    q.SetRightMargin(30_mm);
    EXPECT_EQ(q.LeftMargin(), 40_mm);

    // With a circle each margin stands alone, so the opposite ones stay at 0.
    TDimension c = circle(30, 6, 8);
    TQuire cq;
    cq.SetDim(&c);
    cq.SetLeftMargin(5_mm);
    cq.SetTopMargin(7_mm);
    EXPECT_EQ(cq.LeftMargin(), 5_mm);
    EXPECT_EQ(cq.RightMargin(), 0_mm);
    EXPECT_EQ(cq.TopMargin(), 7_mm);
    EXPECT_EQ(cq.BottomMargin(), 0_mm);
}

TEST(QuireTest, CountsFollowTheUsersChoiceBelowTheMaximum)
{
    // A user's count applies from 1 up to the maximum. Zero, negative and larger values fall back
    // to the maximum: 4 columns and 9 rows on a 3 x 8 size still give 3 and 8.
    TDimension r = rectangle(70, 37, 3, 8);
    const struct {
        int ColumnUser, RowUser, PerColumn, PerRow;
    } cases[] = {{0, 0, 3, 8}, {3, 8, 3, 8}, {4, 9, 3, 8}, {2, 5, 2, 5}, {-1, -3, 3, 8}, {1, 1, 1, 1}};
    for (const auto &c : cases) {
        TQuire q;
        q.SetDim(&r);
        q.SetColumnUser(c.ColumnUser);
        q.SetRowUser(c.RowUser);
        EXPECT_EQ(q.StickyPerColumn(false), c.PerColumn) << c.ColumnUser;
        EXPECT_EQ(q.StickyPerRow(false), c.PerRow) << c.RowUser;
        // With true the user's choice is ignored and the size's own maximum comes back.
        // StickyPerColumn goes with the column count here and StickyPerRow with the row count.
        EXPECT_EQ(q.StickyPerColumn(true), 3);
        EXPECT_EQ(q.StickyPerRow(true), 8);
        EXPECT_EQ(q.StickyCount(), c.PerColumn * c.PerRow);
    }
    // A sheet with no size set counts 0 labels and needs no check by the caller.
    TQuire sizeless;
    EXPECT_EQ(sizeless.StickyCount(), 0);
}

TEST(QuireTest, CellPositions)
{
    TDimension r = rectangle(70, 37, 3, 8);
    TQuire q;
    q.SetDim(&r);
    q.SetColumnUser(3);
    q.SetLeftMargin(1_mm);
    q.SetColumnDistance(2.5_mm);
    q.SetRowDistance(0.5_mm);
    q.SetTopMargin(3_mm);
    // A cell starts at margin + index x (label + gap), counted from 0, so the first cell carries
    // no gap.
    EXPECT_EQ(q.CalcLeft(0), 1_mm);
    EXPECT_EQ(q.CalcLeft(2), 146_mm);  // 2 x 70 + 1 + 2 x 2.5
    EXPECT_EQ(q.CalcTop(0), 3_mm);
    // 111 + 3 + 1.5 = 115.5 mm.
    EXPECT_EQ(q.CalcTop(3), TMillimetres(3 * 37 + 3 + 3 * 0.5));
    TDimension c = circle(40, 4, 6);
    q.SetDim(&c);
    // Changing to a circle kept the 1 mm left margin and the gap, so this is 40 + 1 + 2.5 = 43.5
    // mm.
    EXPECT_EQ(q.CalcLeft(1), 40_mm + q.LeftMargin() + 2.5_mm);
}

class CatalogueListsTest : public ::testing::Test {
protected:
    void addSticky(const QString &id)
    {
        // The identifier is set directly, without NextStickyID, so a test can put in gaps, huge
        // numbers or text that is no number.
        Catalogue.Stickies.push_back(std::make_unique<TSticky>());
        Catalogue.Stickies.back()->SetID(id);
    }
    void addQuire(const QString &id)
    {
        Catalogue.Quires.push_back(std::make_unique<TQuire>());
        Catalogue.Quires.back()->SetID(id);
    }
    // Declared before the catalogue so that the decimal comma is in force before the catalogue is
    // built and until after it is destroyed.
    ScopedNumberFormat m_format{DecimalComma()};
    TCatalogue Catalogue;
};

TEST_F(CatalogueListsTest, NextIdentifiersPerList)
{
    // Numbering starts at 2 in an empty list. Asking reserves nothing: the sheet list still
    // answers 2 further down, since only designs were added in between.
    EXPECT_EQ(Catalogue.NextStickyID(), QStringLiteral("2"));
    EXPECT_EQ(Catalogue.NextQuireID(), QStringLiteral("2"));
    for (const char *id : {"2", "7", "abc"})
        addSticky(QString::fromLatin1(id));
    // The highest number, 7, plus one; "abc" is no number and is passed over.
    EXPECT_EQ(Catalogue.NextStickyID(), QStringLiteral("8"));
    EXPECT_EQ(Catalogue.NextQuireID(), QStringLiteral("2"));
    addQuire("2");
    addQuire("7");
    addQuire("abc");
    EXPECT_EQ(Catalogue.NextQuireID(), QStringLiteral("8"));
    // An identifier once handed out is never handed out again: the highest
    // ever given counts even after its design is gone.
    Catalogue.Settings.LastStickyID = 7;
    // Removes "7", leaving "2" and "abc". The answer stays 8 because of LastStickyID.
    Catalogue.Stickies.erase(Catalogue.Stickies.begin() + 1);
    EXPECT_EQ(Catalogue.NextStickyID(), QStringLiteral("8"));
    Catalogue.Settings.LastQuireID = 20;
    EXPECT_EQ(Catalogue.NextQuireID(), QStringLiteral("21"));
    // Identifiers beyond 32 bits do not wrap.
    addSticky("4294967296");
    EXPECT_EQ(Catalogue.NextStickyID(), QStringLiteral("4294967297"));
    // Nor at 64 bits: at the limit the smallest free one from 2 is taken.
    addSticky("9223372036854775807");
    EXPECT_EQ(Catalogue.NextStickyID(), QStringLiteral("3"));
    addSticky("3");
    EXPECT_EQ(Catalogue.NextStickyID(), QStringLiteral("4"));
}

TEST_F(CatalogueListsTest, SortAndFindDimensions)
{
    auto add = [this](TDimension d) { Catalogue.Dimensions.push_back(std::make_unique<TDimension>(d)); };
    add(rectangle(70, 37, 3, 8));
    add(circle(20, 8, 12));
    add(rectangle(52.5, 29.7, 4, 10));
    add(rectangle(70, 36, 3, 8));
    // Sorting moves the owning pointers and not the sizes themselves, so this address is still
    // good afterwards.
    TDimension *c20 = Catalogue.Dimensions[1].get();
    Catalogue.SortDimensions();
    QStringList order;
    for (const auto &d : Catalogue.Dimensions)
        order << d->Caption();
    // Rectangles come first, by width and then by height. Circles follow, even though 20 mm is the
    // smallest width here.
    EXPECT_EQ(order, QStringList({"52,50 x 29,70", "70,00 x 36,00", "70,00 x 37,00", "fi 20,00"}));

    EXPECT_EQ(Catalogue.FindDimension(QStringLiteral("fi 20,00")), c20);
    // Lookup needs the exact caption: another case, another separator or a leading space finds
    // nothing and gives null.
    EXPECT_EQ(Catalogue.FindDimension(QStringLiteral("Fi 20,00")), nullptr);
    EXPECT_EQ(Catalogue.FindDimension(QStringLiteral("fi 20.00")), nullptr);
    EXPECT_EQ(Catalogue.FindDimension(QStringLiteral(" fi 20,00")), nullptr);
    EXPECT_EQ(Catalogue.DimensionIndex(c20), 3);
    TDimension outside;
    EXPECT_EQ(Catalogue.DimensionIndex(&outside), -1);
}

// One sheet set-up and the fit it should give. Only the left and top margins are listed, since the
// coupling derives the other two.
struct FitCase {
    const char *Name;
    double Width, Height;
    int Cols, Rows;
    double Left, Top, ColumnGap, RowGap;
    // In order: past the left, right, top and bottom edge, then overlap across and overlap down.
    // All are lengths of 0 or more, and {} means that everything fits.
    TSheetFit Expected;
    const char *Says;  // what Describe says, under a decimal comma
};

// Labels that leave the page or lie on top of each other, measured.
TEST(QuireTest, FitMeasuresHowFarLabelsLeaveThePageOrOverlap)
{
    ScopedNumberFormat comma(DecimalComma());
    // The far edge is margin + all labels + the gaps between them. Three columns with a 2 mm gap
    // end at 210 + 4 = 214, 4 mm too far. Eight rows with a 500 mm gap end at 0.5 + 296 + 3500 =
    // 3796.5, which is 3499.5 past 297. A gap of -50 makes neighbours overlap by 50.
    const FitCase cases[] = {
        {"fits exactly", 70, 37, 3, 8, 0, 0.5, 0, 0, {}, ""},
        {"column gap on a full row",
         70,
         37,
         3,
         8,
         0,
         0.5,
         2,
         0,
         {0_mm, 4_mm, 0_mm, 0_mm, 0_mm, 0_mm},
         "Naljepnice izlaze izvan stranice: desno 4,00 mm."},
        {"huge row gap",
         70,
         37,
         3,
         8,
         0,
         0.5,
         0,
         500,
         {0_mm, 0_mm, 0_mm, 3499.5_mm, 0_mm, 0_mm},
         "Naljepnice izlaze izvan stranice: dolje 3.499,50 mm."},
        {"negative column gap",
         70,
         37,
         3,
         8,
         0,
         0.5,
         -50,
         0,
         {0_mm, 0_mm, 0_mm, 0_mm, 50_mm, 0_mm},
         "Naljepnice se preklapaju: vodoravno 50,00 mm."},
        {"built-in 70 x 48 with 7 rows",
         70,
         48,
         3,
         7,
         0,
         -19.5,
         0,
         0,
         {0_mm, 0_mm, 19.5_mm, 19.5_mm, 0_mm, 0_mm},
         "Naljepnice izlaze izvan stranice: gore 19,50 mm, dolje 19,50 mm."},
        {"negative left margin",
         63.5,
         38.1,
         3,
         7,
         -1.25,
         0,
         0,
         0,
         {1.25_mm, 0_mm, 0_mm, 0_mm, 0_mm, 0_mm},
         "Naljepnice izlaze izvan stranice: lijevo 1,25 mm."},
    };
    for (const auto &c : cases) {
        TDimension d = rectangle(c.Width, c.Height, c.Cols, c.Rows);
        TQuire q;
        // Must come before the margins: setting a rectangle would replace them with its defaults.
        q.SetDim(&d);
        q.SetLeftMargin(TMillimetres(c.Left));
        q.SetTopMargin(TMillimetres(c.Top));
        q.SetColumnDistance(TMillimetres(c.ColumnGap));
        q.SetRowDistance(TMillimetres(c.RowGap));
        const TSheetFit fit = q.Fit();
        EXPECT_EQ(fit.Left, c.Expected.Left) << c.Name;
        EXPECT_EQ(fit.Right, c.Expected.Right) << c.Name;
        EXPECT_EQ(fit.Top, c.Expected.Top) << c.Name;
        EXPECT_EQ(fit.Bottom, c.Expected.Bottom) << c.Name;
        EXPECT_EQ(fit.OverlapAcross, c.Expected.OverlapAcross) << c.Name;
        EXPECT_EQ(fit.OverlapDown, c.Expected.OverlapDown) << c.Name;
        // Ties the two answers together: the description is empty exactly when the labels fit.
        EXPECT_EQ(fit.Fits(), QString::fromUtf8(c.Says).isEmpty()) << c.Name;
        EXPECT_EQ(fit.Describe(), QString::fromUtf8(c.Says)) << c.Name;
    }
    // Only the cells past the edge are off the page.
    TDimension d = rectangle(70, 37, 3, 8);
    TQuire q;
    q.SetDim(&d);
    // The left margin is 0, so the second column ends at 142 mm and the third runs from 144 to
    // 214, past 210. The second argument of CellFits is the column.
    q.SetColumnDistance(2_mm);
    EXPECT_TRUE(q.CellFits(0, 1));
    EXPECT_FALSE(q.CellFits(0, 2));
}

TEST(CatalogueNamesTest, DefinitionFileNamesPadTheIdentifier)
{
    // Zeros fill up to six digits; a longer identifier is kept whole and not cut.
    EXPECT_EQ(PaddedID("12"), QStringLiteral("000012"));
    EXPECT_EQ(PaddedID("1234567"), QStringLiteral("1234567"));
}

}  // namespace
