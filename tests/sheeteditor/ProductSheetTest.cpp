// Label stock by maker and code: a product found and chosen in its dialog
// as a person would, and a sheet started from it that prints every label
// where the product has it.
#include "catalogue/Catalogue.h"
#include "products/ProductSizes.h"
#include "sheeteditor/QuireDefForm.h"
#include "support/FakeMessages.h"
#include "support/FindWidget.h"
#include "support/Lengths.h"
#include "support/PdfRaster.h"
#include "support/SheetFixture.h"
#include "widgets/NumberField.h"
#include "widgets/ProductDialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <cmath>

namespace {

const TLabelProduct *installed(const char *brand, const char *part)
{
    for (const TLabelProduct &p : InstalledProducts())
        if (p.Brand == QLatin1String(brand) && p.Part == QLatin1String(part))
            return &p;
    return nullptr;
}

// Types the search, then clicks the first row it leaves.
void searchAndPick(TfrmProducts &dialog, const QString &search)
{
    auto *field = FindWidget<QLineEdit>(&dialog, "edtSearch");
    field->setFocus();
    QTest::keyClicks(field, search);
    auto *list = FindWidget<QTreeWidget>(&dialog, "lvProducts");
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (QTreeWidgetItem *row = list->topLevelItem(i); !row->isHidden()) {
            const QRect at = list->visualItemRect(row);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at.center());
            return;
        }
}

TEST(ProductDialogTest, AProductIsFoundByMakerCodeAndSizeAndChosen)
{
    ASSERT_NE(installed("Avery", "L7160"), nullptr) << "glabels-data is not installed";
    TfrmProducts dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const int all = dialog.ShownCount();
    EXPECT_GE(all, 1700);
    searchAndPick(dialog, QStringLiteral("avery l7160"));
    EXPECT_GE(dialog.ShownCount(), 1);
    EXPECT_LT(dialog.ShownCount(), 5);
    EXPECT_EQ(FindWidget<QLabel>(&dialog, "lblCount")->text(), QStringLiteral("3 x 7 = 21 na arku"));
    EXPECT_TRUE(FindWidget<QLabel>(&dialog, "lblReason")->text().isEmpty());
    QTest::mouseClick(FindWidget<QPushButton>(&dialog, "btnChoose"), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_NE(dialog.Chosen(), nullptr);
    EXPECT_EQ(dialog.Chosen()->Brand, QStringLiteral("Avery"));
    EXPECT_EQ(dialog.Chosen()->Part, QStringLiteral("L7160"));

    // By size and labels on a sheet: every row left is within half a
    // millimetre of 70 x 37 and holds 24.
    TfrmProducts bySize;
    FindWidget<QLineEdit>(&bySize, "edtSearch")->setText(QStringLiteral("70 x 37 24"));
    auto *list = FindWidget<QTreeWidget>(&bySize, "lvProducts");
    int shown = 0;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *row = list->topLevelItem(i);
        if (row->isHidden())
            continue;
        ++shown;
        const QStringList size = row->text(2).replace(QLatin1Char(','), QLatin1Char('.')).split(QStringLiteral(" x "));
        ASSERT_EQ(size.size(), 2) << row->text(2).toStdString();
        EXPECT_NEAR(size[0].toDouble(), 70, 0.5) << row->text(1).toStdString();
        EXPECT_NEAR(size[1].toDouble(), 37, 0.5) << row->text(1).toStdString();
        EXPECT_EQ(row->text(3), QStringLiteral("24"));
    }
    EXPECT_GE(shown, 3);
    EXPECT_EQ(bySize.ShownCount(), shown);
}

// An oval product says why it cannot be used and cannot be chosen.
TEST(ProductDialogTest, AShapeThisProgramLacksSaysWhy)
{
    const TLabelProduct *oval = nullptr;
    for (const TLabelProduct &p : InstalledProducts())
        if (p.Shapes == QStringList{QStringLiteral("ellipse")} && !p.Part.contains(QLatin1Char(' ')))
            oval = &p;
    ASSERT_NE(oval, nullptr);
    TfrmProducts dialog;
    dialog.show();
    searchAndPick(dialog, oval->Brand + QLatin1Char(' ') + oval->Part);
    EXPECT_EQ(FindWidget<QLabel>(&dialog, "lblReason")->text(),
              QStringLiteral("Eliptične naljepnice ovaj program nema."));
    EXPECT_FALSE(FindWidget<QPushButton>(&dialog, "btnChoose")->isEnabled());
}

// Without the database the dialog says which package brings it, and
// nothing can be chosen.
TEST(ProductDialogTest, WithoutTheDatabaseItSaysWhatIsMissing)
{
    TfrmProducts dialog(std::vector<TLabelProduct>{});
    EXPECT_EQ(dialog.ShownCount(), 0);
    EXPECT_EQ(FindWidget<QLabel>(&dialog, "lblReason")->text(),
              QStringLiteral("Baza proizvoda gLabelsa (paket glabels-data) nije instalirana."));
    EXPECT_FALSE(FindWidget<QPushButton>(&dialog, "btnChoose")->isEnabled());
}

class ProductSheetTest : public SheetFixture {
protected:
    void SetUp() override
    {
        SheetFixture::SetUp();
        Catalogue.File = std::make_unique<IniFile>(m_dir.File("tessavo.ini"));
        Size(70_mm, 37_mm, 3, 8);  // the built-in price label, close but not the product
    }
    FakeMessages messages;
};

// A new sheet from Avery L7160 (63.99 x 38.1 mm, 3 x 7, gaps between the
// columns): the size is added once, the grid, margins and gaps are the
// product's, and on the PDF every label's frame starts where the product
// puts that label.
TEST_F(ProductSheetTest, ASheetFromAProductPrintsWhereTheProductHasItsLabels)
{
    const TLabelProduct *product = installed("Avery", "L7160");
    ASSERT_NE(product, nullptr) << "glabels-data is not installed";
    const TProductSheet geometry = ProductSheet(*product);
    QString error;
    TDimension *size = SizeForProduct(Catalogue, geometry, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(Catalogue.Dimensions.size(), 2u);
    // A design of that size with a frame 1 mm inside the label's edges.
    Design("9", size, [&geometry] {
        auto &frame = *static_cast<TStickyShape *>(CreateStickyObject({}, TObjectKind::Shape, TestObjects));
        frame.Element().SetExactLeft(TThousandths(1000));
        frame.Element().SetExactTop(TThousandths(1000));
        frame.Element().SetExactWidth(Units::RoundToThousandths(geometry.Width - 2_mm));
        frame.Element().SetExactHeight(Units::RoundToThousandths(geometry.Height - 2_mm));
    });

    TfrmQuireDef form(Catalogue);
    form.Prepare();
    messages.OnExec = [](QDialog &dialog) {
        auto *products = qobject_cast<TfrmProducts *>(&dialog);
        ASSERT_NE(products, nullptr);
        products->show();
        searchAndPick(*products, QStringLiteral("avery l7160"));
        QTest::mouseClick(FindWidget<QPushButton>(products, "btnChoose"), Qt::LeftButton);
    };
    QTest::mouseClick(FindWidget<QPushButton>(&form, "btnFromProduct"), Qt::LeftButton);
    EXPECT_EQ(messages.Dialogs, 1);
    EXPECT_EQ(Catalogue.Dimensions.size(), 2u);  // found, not added again
    EXPECT_EQ(form.Quire().Dim(), size);
    EXPECT_EQ(FindWidget<QLineEdit>(&form, "edtName")->text(), QStringLiteral("Avery L7160"));
    const TProductLayout &l = product->Layouts.front();
    EXPECT_NEAR(form.Quire().LeftMargin().Value(), l.X0.Value(), 0.001);
    EXPECT_NEAR(form.Quire().TopMargin().Value(), l.Y0.Value(), 0.001);
    EXPECT_NEAR(form.Quire().ColumnDistance().Value(), (l.Dx - geometry.Width).Value(), 0.001);
    EXPECT_EQ(form.Quire().StickyPerColumn(false), 3);
    EXPECT_EQ(form.Quire().StickyPerRow(false), 7);

    auto *designs = FindWidget<QTreeWidget>(&form, "lvStickyList");
    ASSERT_EQ(designs->topLevelItemCount(), 1);
    designs->setCurrentItem(designs->topLevelItem(0));
    FindWidget<QPushButton>(&form, "btnFillQuire")->click();
    EXPECT_FALSE(FindWidget<QPushButton>(&form, "btnFromProduct")->isEnabled());
    messages.SaveAnswer = m_dir.File("herma.pdf");
    FindWidget<QPushButton>(&form, "btnSavePdf")->click();
    // The sheet remembers its product, shown under its size, in its layout
    // file beside the cells.
    EXPECT_EQ(FindWidget<QLabel>(&form, "lblProduct")->text(), QStringLiteral("Proizvod: Avery L7160"));
    FindWidget<QPushButton>(&form, "btnSave")->click();
    ASSERT_EQ(form.result(), QDialog::Accepted) << messages.Shown.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(ReadLayoutExtras(Catalogue, Catalogue.Quires.back()->ID()).Product, (TProductRef{"Avery", "L7160"}));
    TfrmQuireDef reopened(Catalogue);
    reopened.QuireIndex = int(Catalogue.Quires.size()) - 1;
    reopened.Prepare();
    EXPECT_EQ(FindWidget<QLabel>(&reopened, "lblProduct")->text(), QStringLiteral("Proizvod: Avery L7160"));
    EXPECT_FALSE(FindWidget<QLabel>(&reopened, "lblProduct")->isHidden());
    constexpr int Dpi = 300;
    const QImage page = RasterisePdf(m_dir.File("herma.pdf"), Dpi);
    ASSERT_FALSE(page.isNull());
    const auto dark = [&page](int x, int y) { return qGray(page.pixel(x, y)) < 128; };
    const auto dots = [](double mm) { return mm / 25.4 * Dpi; };
    for (int r = 0; r < l.Down; ++r)
        for (int c = 0; c < l.Across; ++c) {
            // The frame's left edge across the label's middle, and its top
            // edge down its middle: the first dark dot from the label's edge.
            const double left = (l.X0 + c * l.Dx).Value(), top = (l.Y0 + r * l.Dy).Value();
            const int y = int(dots(top + geometry.Height.Value() / 2)),
                      x = int(dots(left + geometry.Width.Value() / 2));
            int inkX = int(dots(left));
            while (inkX < page.width() - 1 && !dark(inkX, y))
                ++inkX;
            int inkY = int(dots(top));
            while (inkY < page.height() - 1 && !dark(x, inkY))
                ++inkY;
            EXPECT_NEAR(inkX / double(Dpi) * 25.4, left + 1, 0.15) << "row " << r << ", column " << c;
            EXPECT_NEAR(inkY / double(Dpi) * 25.4, top + 1, 0.15) << "row " << r << ", column " << c;
        }
}

}  // namespace
