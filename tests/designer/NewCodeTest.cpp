// A new code starts as the kind the shop uses, at a size that scans, and
// another kind takes the box it scans in, in one step of the history.
#include "barcode/Symbology.h"
#include "label/LabelDocument.h"
#include "label/StickyBarCode.h"
#include "paint/CodePainter.h"
#include "support/DesignerFixture.h"

#include <QComboBox>
#include <QLabel>

namespace {

class NewCodeTest : public DesignerFixture {
protected:
    void SetUp() override
    {
        DesignerFixture::SetUp();
        price70 = Size(TMillimetres(70), TMillimetres(37), 3, 8);
        tiny = Size(TMillimetres(25), TMillimetres(12), 7, 22);
        Catalogue.SortDimensions();
        messages.ThreeWayAnswer = Messages::Answer::No;  // closed unsaved
    }
    // A new design of the size with one code on it, placed as the toolbar
    // places it.
    TStickyBarCode &NewCode(const TDimension *size)
    {
        Open();
        ChooseSize(size);
        return *static_cast<TStickyBarCode *>(form->AddObject(TObjectKind::BarCode));
    }
    TDimension *price70 = nullptr;
    TDimension *tiny = nullptr;
};

// EAN-13 in a new catalogue, else the kind last chosen, which the
// catalogue's settings keep for the next start; either way a box that scans.
TEST_F(NewCodeTest, ANewCodeIsTheKindLastChosenAtASizeThatScans)
{
    TStickyBarCode &first = NewCode(price70);
    EXPECT_EQ(first.Symbology(), TSymbology::Ean13);
    EXPECT_EQ(first.FitProblem(), QString());
    // A reload makes new size records: the size is found again by caption.
    const QString caption = price70->Caption();
    for (const TSymbology chosen : {TSymbology::Code128, TSymbology::QrCode, TSymbology::Ean8}) {
        SCOPED_TRACE(SymbologyInfo(chosen).Key);
        NewCode(price70);
        ChooseSymbology(chosen);
        form->reject();
        ASSERT_TRUE(SaveSettings(Catalogue));
        Catalogue.Settings = TSettings();
        ASSERT_TRUE(LoadCatalogue(Catalogue, CataloguePaths::InFolder(m_dir.Path())));
        EXPECT_EQ(Catalogue.Settings.CodeSymbology, QLatin1String(SymbologyInfo(chosen).Key));
        price70 = Catalogue.FindDimension(caption);
        ASSERT_NE(price70, nullptr);
        const TStickyBarCode &next = NewCode(price70);
        EXPECT_EQ(next.Symbology(), chosen);
        EXPECT_EQ(next.FitProblem(), QString());
    }
}

// A code of too small a box for the kind chosen grows to the least box it
// scans in, where the label holds it; else as far as the label allows, and
// the designer says what it would need. Either way one step, which one
// undo takes back whole.
TEST_F(NewCodeTest, AnotherKindGrowsTheBoxInOneStep)
{
    const struct {
        const char *Name;
        bool Fits;
    } cases[] = {{"a 70 x 37 label", true}, {"a 25 x 12 label", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        TStickyBarCode &code = NewCode(c.Fits ? price70 : tiny);
        ChooseSymbology(TSymbology::Ean8);
        TLabelDocument &document = form->Document();
        document.SetBox(code, QRectF(1, 1, 15, 8), QStringLiteral("test"));
        const QRectF before = code.Box().MmRect();
        ASSERT_NE(code.FitProblem(), QString());
        const int steps = document.History().count();

        ChooseSymbology(TSymbology::Ean13);
        EXPECT_EQ(document.History().count(), steps + 1);
        const QRectF grown = code.Box().MmRect();
        const QRectF area(QPointF(), document.AreaMm());
        EXPECT_TRUE(area.contains(grown)) << grown.width() << " x " << grown.height();
        EXPECT_GE(grown.width(), before.width());
        EXPECT_GE(grown.height(), before.height());
        auto *problem = W<QLabel>("lblCodeProblem");
        if (c.Fits) {
            EXPECT_EQ(code.FitProblem(), QString());
            // The least box: a tenth of a millimetre narrower would not scan.
            EXPECT_NE(CodeFitProblem(code.LabelCode(), QSizeF(grown.width() - 0.1, grown.height())), QString());
            EXPECT_FALSE(problem->text().contains(QStringLiteral("Naljepnica je premala")));
        } else {
            EXPECT_EQ(grown.width(), area.width());
            EXPECT_NE(code.FitProblem(), QString());
            EXPECT_TRUE(problem->isVisibleTo(form.get()));
            EXPECT_TRUE(problem->text().contains(QStringLiteral("Naljepnica je premala za ovaj barkod")))
                << problem->text().toStdString();
        }

        document.History().undo();
        EXPECT_EQ(code.Symbology(), TSymbology::Ean8);
        EXPECT_EQ(code.Box().MmRect(), before);
        form->reject();
    }
}

}  // namespace
