// Label products from gLabels' database: lengths in its units, products and
// their equivalents, why some cannot become sheets, and, over the whole
// installed database, that a sheet made from a product puts every label
// where the product has it.
#include "products/LabelProducts.h"
#include "catalogue/Dimension.h"
#include "catalogue/Quire.h"
#include "support/Lengths.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <map>

namespace {

// A text that is no length must give an empty optional, not zero. A bare number counts as points,
// so "72" and "72pt" are both one inch, and a pica is 12 points: "12pc" is 144 points, two inches,
// 50.8 mm. Spaces around and inside the text are accepted, while a missing number, a unit the
// reader does not take ("m") and a negative length are refused.
TEST(LabelProductsTest, LengthsInTheDatabasesUnits)
{
    const struct {
        const char *Text;
        std::optional<double> Mm;
    } cases[] = {{"70mm", 70},  {"2.5in", 63.5}, {"72", 25.4}, {"72pt", 25.4}, {"1.5cm", 15}, {"12pc", 50.8},
                 {" 5 mm ", 5}, {"", {}},        {"abc", {}},  {"5 m", {}},    {"-3mm", {}}};
    for (const auto &c : cases) {
        const auto got = ProductLengthMm(QString::fromLatin1(c.Text));
        // Both sides must agree on having a value before either is dereferenced below. A mismatch
        // ends the whole test, not just this case.
        ASSERT_EQ(got.has_value(), c.Mm.has_value()) << c.Text;
        if (got) {
            EXPECT_NEAR(got->Value(), *c.Mm, 1e-9) << c.Text;
        }
    }
}

// P24 fills the page's width exactly (3 x 70 = 210 mm), so touching the paper's edge must still
// count as fitting. E1, CD2, MIX and TWO all lie within A4, which leaves their shape or layout as
// the only ground for refusal. WIDE alone runs over: 3 x 80 = 240 mm on 210 mm. P24B has nothing
// but its equiv, so its size, layout and paper must come from P24.
const char kProducts[] = R"(<?xml version="1.0"?>
<Glabels-templates>
  <Template brand="Shop" part="P24" size="A4" _description="Price labels">
    <Label-rectangle id="0" width="70mm" height="37mm" round="2mm">
      <Layout nx="3" ny="8" x0="0mm" y0="0.5mm" dx="70mm" dy="37mm"/>
    </Label-rectangle>
  </Template>
  <Template brand="Shop" part="P24B" equiv="P24"/>
  <Template brand="Shop" part="R40" size="A4" _description="Round">
    <Label-round id="0" radius="20mm">
      <Layout nx="4" ny="6" x0="10mm" y0="12mm" dx="48mm" dy="46mm"/>
    </Label-round>
  </Template>
  <Template brand="Shop" part="E1" size="A4" _description="Oval">
    <Label-ellipse id="0" width="60mm" height="40mm">
      <Layout nx="3" ny="6" x0="10mm" y0="10mm" dx="65mm" dy="45mm"/>
    </Label-ellipse>
  </Template>
  <Template brand="Shop" part="CD2" size="A4" _description="CD">
    <Label-cd id="0" radius="58.5mm" hole="18mm">
      <Layout nx="1" ny="2" x0="46.5mm" y0="21.5mm" dx="117mm" dy="137mm"/>
    </Label-cd>
  </Template>
  <Template brand="Shop" part="MIX" size="A4" _description="Two kinds">
    <Label-rectangle id="0" width="100mm" height="50mm"><Layout nx="2" ny="1" x0="5mm" y0="5mm" dx="100mm" dy="50mm"/></Label-rectangle>
    <Label-rectangle id="1" width="50mm" height="20mm"><Layout nx="4" ny="1" x0="5mm" y0="60mm" dx="50mm" dy="20mm"/></Label-rectangle>
  </Template>
  <Template brand="Shop" part="TWO" size="A4" _description="Two grids">
    <Label-rectangle id="0" width="50mm" height="20mm">
      <Layout nx="2" ny="2" x0="5mm" y0="5mm" dx="60mm" dy="30mm"/>
      <Layout nx="2" ny="2" x0="5mm" y0="100mm" dx="60mm" dy="30mm"/>
    </Label-rectangle>
  </Template>
  <Template brand="Shop" part="WIDE" size="A4" _description="Past the page">
    <Label-rectangle id="0" width="80mm" height="20mm"><Layout nx="3" ny="1" x0="0mm" y0="0mm" dx="80mm" dy="20mm"/></Label-rectangle>
  </Template>
</Glabels-templates>
)";

// The templates name their paper only by id; the page size expected below, 210 x 297, comes from
// here.
const char kPapers[] = R"(<?xml version="1.0"?>
<Glabels-paper-sizes>
  <Paper-size id="A4" _name="A4" width="210mm" height="297mm"/>
</Glabels-paper-sizes>
)";

TEST(LabelProductsTest, ProductsEquivalentsAndWhySomeCannotBeSheets)
{
    TempFolder dir;
    dir.Write(QStringLiteral("shop-templates.xml"), kProducts);
    dir.Write(QStringLiteral("paper-sizes.xml"), kPapers);
    // Cut off inside an attribute, this file must cost one problem that names it and leave the
    // products of the other file untouched.
    dir.Write(QStringLiteral("broken-templates.xml"), "<Glabels-templates><Template brand=");
    QStringList problems;
    const auto products = ReadLabelProducts({dir.Path()}, &problems);
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems.front().contains(QStringLiteral("broken-templates.xml")));
    ASSERT_EQ(products.size(), 8u);
    // The map points into products, which must stay alive and unchanged while it is used. The part
    // alone serves as key because the parts above are all different.
    std::map<QString, const TLabelProduct *> byPart;
    for (const auto &p : products)
        byPart[p.Part] = &p;
    const TLabelProduct &equivalent = *byPart.at(QStringLiteral("P24B"));
    EXPECT_EQ(equivalent.Brand, QStringLiteral("Shop"));
    EXPECT_EQ(equivalent.Width, 70_mm);
    EXPECT_EQ(equivalent.Layouts.front().Down, 8);
    EXPECT_EQ(equivalent.Page, QSizeF(210, 297));
    // The reasons are compared whole, so rewording a message in the program means changing it here
    // too.
    const struct {
        const char *Part;
        const char *Reason;  // empty: usable
    } reasons[] = {
        {"P24", ""},
        {"P24B", ""},
        {"R40", ""},
        {"E1", "Eliptične naljepnice ovaj program nema."},
        {"CD2", "Naljepnice za CD ovaj program nema."},
        {"MIX", "Na arku su naljepnice više oblika."},
        {"TWO", "Naljepnice su na arku u više rasporeda."},
        {"WIDE", "Naljepnice izlaze izvan papira."},
    };
    for (const auto &r : reasons)
        EXPECT_EQ(ProductUnusableReason(*byPart.at(QString::fromLatin1(r.Part))), QString::fromUtf8(r.Reason))
            << r.Part;
    // The sheet holds gaps where the product holds pitches. The label is 2 x 20 = 40 mm across, so
    // the gaps are 48 - 40 = 8 and 46 - 40 = 6 mm; the margins are x0 and y0 as they stand.
    const TProductSheet round = ProductSheet(*byPart.at(QStringLiteral("R40")));
    EXPECT_TRUE(round.Circle);
    EXPECT_EQ(round.Width, 40_mm);
    EXPECT_EQ(round.ColumnGap, 8_mm);
    EXPECT_EQ(round.RowGap, 6_mm);
    EXPECT_EQ(round.Left, 10_mm);
    EXPECT_EQ(round.Top, 12_mm);
}

// Every A4 rectangle and round product of the installed database that can
// be a sheet becomes one whose cells lie within 0.05 mm of the product's
// labels.
TEST(LabelProductsTest, EverySheetFromTheDatabasePutsItsLabelsWhereTheProductHasThem)
{
    const QStringList folders = ProductFolders();
    // Without the installed database the test fails rather than passing with nothing checked.
    ASSERT_FALSE(folders.isEmpty()) << "glabels-data is not installed";
    QStringList problems;
    const auto products = ReadLabelProducts(folders, &problems);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
    EXPECT_GE(products.size(), 1700u);
    int a4 = 0, usable = 0;
    double worst = 0;
    for (const TLabelProduct &product : products) {
        // The count of shapes is tested first, so front() is never called on an empty list.
        if (product.PaperId != QLatin1String("A4") || product.Shapes.size() != 1
            || (product.Shapes.front() != QLatin1String("rectangle")
                && product.Shapes.front() != QLatin1String("round")))
            continue;
        // Counted before the reason is asked for, so that refused products weigh on the share of
        // usable ones checked at the end.
        ++a4;
        if (!ProductUnusableReason(product).isEmpty())
            continue;
        ++usable;
        const TProductSheet s = ProductSheet(product);
        TDimension size;
        // A circle carries its diameter in Fi and leaves width and height at zero, yet the check
        // of size.Width() below holds for circles too.
        size.SetWidth(s.Circle ? 0_mm : s.Width);
        size.SetHeight(s.Circle ? 0_mm : s.Height);
        size.SetFi(s.Circle ? s.Width : 0_mm);
        size.SetStickyType(s.Circle ? stCircle : stRectangle);
        size.SetMaxCol(s.Across);
        size.SetMaxRow(s.Down);
        TQuire sheet;
        sheet.SetDim(&size);
        sheet.SetLeftMargin(s.Left);
        sheet.SetTopMargin(s.Top);
        sheet.SetColumnDistance(s.ColumnGap);
        sheet.SetRowDistance(s.RowGap);
        // The first layout is enough here, since products with several are refused as unusable.
        const TProductLayout &l = product.Layouts.front();
        // Each column is compared, not just the first, because an error in the gap adds up: 0.01
        // mm too much per gap is 0.05 mm at column 5.
        for (int c = 0; c < l.Across; ++c)
            worst = std::max(worst, std::abs((sheet.CalcLeft(c) - (l.X0 + c * l.Dx)).Value()));
        for (int r = 0; r < l.Down; ++r)
            worst = std::max(worst, std::abs((sheet.CalcTop(r) - (l.Y0 + r * l.Dy)).Value()));
        EXPECT_LE(std::abs((size.Width() - product.Width).Value()), 0.005)
            << product.Brand.toStdString() << " " << product.Part.toStdString();
        // The worst distance carries over from product to product, so the first product named in a
        // failure is the one that passed the limit.
        EXPECT_LE(worst, 0.05) << product.Brand.toStdString() << " " << product.Part.toStdString();
    }
    EXPECT_GE(a4, 600);
    // Nine in ten must be usable, in whole numbers and multiplied before dividing: 605 products
    // ask for 5445 / 10 = 544.
    EXPECT_GE(usable, a4 * 9 / 10);
    std::cout << a4 << " A4 rectangle and round products, " << usable << " usable; worst cell " << worst << " mm\n";
}

}  // namespace
