// Label stock by maker and code: a product found and chosen in its dialog
// as a person would, and a sheet started from it that prints every label
// where the product has it.
#include "catalogue/Catalogue.h"
#include "core/Language.h"
#include "products/ProductSizes.h"
#include "sheeteditor/QuireDefForm.h"
#include "support/FakeMessages.h"
#include "support/FindWidget.h"
#include "support/Lengths.h"
#include "support/PdfRaster.h"
#include "support/SheetFixture.h"
#include "widgets/NumberField.h"
#include "widgets/ProductDialog.h"
#include "widgets/ProductKinds.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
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

// A product of the given kind and size, for the dialog's own tests.
TLabelProduct product(const char *brand, const char *part, const char *description)
{
    TLabelProduct p;
    p.Brand = QLatin1String(brand);
    p.Part = QLatin1String(part);
    p.Description = QString::fromUtf8(description);
    p.PaperId = QStringLiteral("A4");
    p.Page = QSizeF(210, 297);
    p.Shapes = {QStringLiteral("rectangle")};
    p.Width = TMillimetres(70);
    p.Height = TMillimetres(37);
    p.Layouts = {{3, 8, TMillimetres(0), TMillimetres(0.5), TMillimetres(70), TMillimetres(37)}};
    return p;
}

std::vector<TLabelProduct> fewProducts()
{
    return {product("Avery", "L7160", "Address Labels"), product("Avery", "L7161", "Address Labels"),
            product("Herma", "4453", "Rectangular labels"), product("Zweckform", "3490", "Shipping labels"),
            product("Herma", "5051", "Labels for jam (of grandmother)")};
}

// Keys typed into the search, and the product chosen by them (none: the
// dialog stays open).
struct TSearchKeys {
    const char *Search;
    std::vector<Qt::Key> Keys;
    const char *Chosen;  // the part chosen, or nullptr
};

class ProductSearchKeysTest : public ::testing::TestWithParam<TSearchKeys> {};

// Enter chooses the only product found, or the one the arrows highlighted;
// with several found and none highlighted it chooses nothing.
TEST_P(ProductSearchKeysTest, EnterAndTheArrowsChooseFromTheSearch)
{
    const TSearchKeys &c = GetParam();
    TfrmProducts dialog(fewProducts());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto *field = FindWidget<QLineEdit>(&dialog, "edtSearch");
    field->setFocus();
    QTest::keyClicks(field, QString::fromUtf8(c.Search));
    // The arrows leave the typing in the search.
    for (Qt::Key key : c.Keys) {
        EXPECT_TRUE(field->hasFocus());
        QTest::keyClick(field, key);
    }
    if (!c.Chosen) {
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.Chosen(), nullptr);
        return;
    }
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    ASSERT_NE(dialog.Chosen(), nullptr);
    EXPECT_EQ(dialog.Chosen()->Part, QLatin1String(c.Chosen));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ProductSearchKeysTest,
    ::testing::Values(TSearchKeys{"herma 4453", {Qt::Key_Return}, "4453"},
                      TSearchKeys{"zweck", {Qt::Key_Enter}, "3490"}, TSearchKeys{"avery", {Qt::Key_Return}, nullptr},
                      TSearchKeys{"avery", {Qt::Key_Down, Qt::Key_Return}, "L7160"},
                      TSearchKeys{"avery", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, "L7161"},
                      TSearchKeys{"avery", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, "L7161"},
                      TSearchKeys{"avery", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Return}, "L7160"},
                      TSearchKeys{"", {Qt::Key_Up, Qt::Key_Return}, "5051"},
                      TSearchKeys{"nothing", {Qt::Key_Down, Qt::Key_Return}, nullptr}));

// The database's kinds of label in Croatian where the glossary knows them,
// found by the words shown and by the database's own; in English as the
// database has them.
TEST(ProductDialogTest, KindsOfLabelAreShownInTheLanguageSpoken)
{
    struct TKind {
        TLanguage Language;
        const char *Search;
        QStringList Shown;  // the descriptions of the rows found
    };
    const TKind kinds[] = {
        {TLanguage::Croatian, "adresne", {"Adresne naljepnice", "Adresne naljepnice"}},
        {TLanguage::Croatian, "address", {"Adresne naljepnice", "Adresne naljepnice"}},
        {TLanguage::Croatian, "herma", {"Pravokutne naljepnice", "Labels for jam (of grandmother)"}},
        {TLanguage::Croatian, "pošiljke", {"Naljepnice za pošiljke"}},
        {TLanguage::English, "address", {"Address Labels", "Address Labels"}},
        {TLanguage::English, "herma", {"Rectangular labels", "Labels for jam (of grandmother)"}},
        {TLanguage::English, "adresne", {}},
    };
    for (const TKind &k : kinds) {
        ASSERT_TRUE(InstallLanguage(k.Language));
        TfrmProducts dialog(fewProducts());
        FindWidget<QLineEdit>(&dialog, "edtSearch")->setText(QString::fromUtf8(k.Search));
        auto *list = FindWidget<QTreeWidget>(&dialog, "lvProducts");
        QStringList shown;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (!list->topLevelItem(i)->isHidden())
                shown << list->topLevelItem(i)->text(4);
        EXPECT_EQ(shown, k.Shown) << k.Search;
    }
    InstallLanguage(TLanguage::Croatian);
}

// Every category of the installed database is in the glossary.
TEST(ProductDialogTest, TheDatabasesCategoriesAreKnown)
{
    QFile file(QStringLiteral("/usr/share/libglabels-3.0/templates/categories.xml"));
    if (!file.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "glabels-data is not installed";
    static const QRegularExpression name(QStringLiteral("_name=\"([^\"]+)\""));
    int categories = 0;
    for (auto it = name.globalMatch(QString::fromUtf8(file.readAll())); it.hasNext(); ++categories) {
        const QString category = it.next().captured(1);
        EXPECT_NE(ProductKindText(category), category) << category.toStdString();
    }
    EXPECT_GE(categories, 10);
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
