// The ready shelf price label at the common shelf-label sizes: every text
// fits and the code scans, as the designer shows it and as a record of a
// shop's price list fills it, with the reduced-price block only where the
// record has a reduced price; placing it is one step.
#include "designer/PriceLabel.h"
#include "core/DataTable.h"
#include "designer/FieldMarks.h"
#include "designer/StickyDefForm.h"
#include "fields/FieldText.h"
#include "label/LabelDocument.h"
#include "label/StickyBarCode.h"
#include "label/StickyText.h"
#include "support/DesignerFixture.h"

#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include <variant>

namespace {

// Each record lists its cells in this column order, so in the reduced record below 2.99 is
// StaraCijena and 2.49 is Najniza30; two empty cells there mean the record has no reduced price.
const QStringList kColumns = {"Naziv", "Cijena", "Neto_g", "EAN", "StaraCijena", "Najniza30"};

// A cell that fills fields from one record through the fields engine, and
// keeps the first problem met.
class TRecordCell : public TCellValues {
public:
    explicit TRecordCell(const QStringList &fields) : TCellValues(0)
    {
        m_table.SetColumns(kColumns);
        m_table.AddRecord(fields, 2);
    }
    // Parses the text, reads the columns it names from the one record and evaluates it. A problem
    // is added to Problems and comes back as nullopt. The numbering argument is ignored.
    std::optional<QString> Filled(const QString &text, TLabelNumbering = {}) const override
    {
        const TFieldText read(text);
        const TFieldData data(m_table, read.Columns());
        const auto filled = read.Fill(context(data));
        if (const auto *problem = std::get_if<TFieldProblem>(&filled)) {
            Problems << problem->Message;
            return std::nullopt;
        }
        return std::get<QString>(filled);
    }
    // Returns false both when the condition does not hold and when it cannot be evaluated. Only
    // Problems tells the two apart, so the test must check it after the loop.
    bool Prints(const TStickyObject &object) const override
    {
        const TFieldCondition condition(object.PrintIf());
        const TFieldData data(m_table, condition.Columns());
        const auto holds = condition.Holds(context(data));
        if (const auto *problem = std::get_if<TFieldProblem>(&holds)) {
            Problems << problem->Message;
            return false;
        }
        return std::get<bool>(holds);
    }
    // Mutable because the const overrides above write to it.
    mutable QStringList Problems;

private:
    // The context only points to the data, so it must not be used after the caller's data is gone.
    static TFieldContext context(const TFieldData &data)
    {
        TFieldContext context;
        context.Data = &data;
        return context;
    }
    TDataTable m_table;
};

// What the designer says would print wrong of the object as it draws it,
// unfilled: a text that does not fit, a code it draws crossed.
QString shownProblem(const TStickyObject &object)
{
    // A code reports its own problem; the other kinds have to be drawn to learn theirs, as Show
    // returns it.
    if (object.Kind() == TObjectKind::BarCode)
        return static_cast<const TStickyBarCode &>(object).ShownProblem();
    const QRectF mm = object.Box().MmRect();
    // Pixels per millimetre at 96 dpi: 70 mm comes to about 264.6 px.
    const double dots = 96 / 25.4;
    const QRectF box(mm.left() * dots, mm.top() * dots, mm.width() * dots, mm.height() * dots);
    // The image starts at the label's corner, not the object's, so it must reach the box's far
    // edges. The 2 px make up for the fraction lost in whole pixels: an edge at 264.57 gives a
    // width of 266.
    QImage image(box.right() + 2, box.bottom() + 2, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    return object.Show(painter, {box, image.rect(), 96, 1});
}

struct LabelSize {
    double Width, Height;
};

class PriceLabelTest : public LabelFixture, public ::testing::WithParamInterface<LabelSize> {
protected:
    void SetUp() override
    {
        LabelFixture::SetUp();
        TSticky entry;
        entry.SetDim(Size(TMillimetres(GetParam().Width), TMillimetres(GetParam().Height), 3, 8));
        entry.SetLeftMargin(TMillimetres(1));
        entry.SetRightMargin(TMillimetres(1));
        entry.SetTopMargin(TMillimetres(1));
        entry.SetBottomMargin(TMillimetres(1));
        document.Open(entry, {});
        // Must come before the placing, so that the history holds it as the single step that the
        // test counts and later undoes.
        document.StartHistory();
        PlacePriceLabel(document);
    }
    TLabelDocument document;
};

TEST_P(PriceLabelTest, FitsAndScansWithAndWithoutAReducedPrice)
{
    ASSERT_EQ(document.Objects().size(), 7u);
    EXPECT_EQ(document.History().count(), 1);
    EXPECT_EQ(document.History().undoText(), QStringLiteral("cjenovnu naljepnicu"));
    // The unit price is per 1000 g: 1.99 / 100 * 1000 = 19.90 and 4.99 / 250 * 1000 = 19.96. The
    // -20 % is measured from the 30-day lowest price, (2.49 - 1.99) / 2.49, not from the old
    // price, which would give -33 %.
    const struct {
        const char *Name;
        // Prices come with a decimal point in one record and a comma in the other; both must print
        // with a comma.
        QStringList Record;
        QStringList Printed;  // the texts it prints, in order
    } records[] = {
        {"reduced",
         {QStringLiteral("Čokolada mliječna s lješnjacima 100 g"), "1.99", "100", "5901234123457", "2.99", "2.49"},
         {QStringLiteral("Čokolada mliječna s lješnjacima 100 g"), QStringLiteral("1,99 €"),
          QStringLiteral("19,90 €/kg"), QStringLiteral("Stara cijena: 2,99 €"),
          QStringLiteral("Najniža cijena u zadnjih 30 dana: 2,49 €"), QStringLiteral("-20 %")}},
        {"full price",
         {QStringLiteral("Kava mljevena 250 g"), "4,99", "250", "5901234123457", "", ""},
         {QStringLiteral("Kava mljevena 250 g"), QStringLiteral("4,99 €"), QStringLiteral("19,96 €/kg")}},
    };
    for (const auto &r : records) {
        SCOPED_TRACE(r.Name);
        const TRecordCell cell(r.Record);
        QStringList printed;
        int codes = 0;
        for (const auto &object : document.Objects()) {
            SCOPED_TRACE(object->FieldTexts().join(' ').toStdString());
            // These three checks come before the Prints test, so they also cover objects that this
            // record leaves out.
            EXPECT_EQ(EdgeProblem(*object, *document.Entry().Dim(), document.Entry()), QString());
            EXPECT_EQ(FieldProblems(*object), QString());
            EXPECT_EQ(shownProblem(*object), QString());
            if (!cell.Prints(*object))
                continue;
            EXPECT_EQ(object->PrintProblem(cell, TDotGrid::AnyPrinter()), QString());
            // A text that fails to fill is added as an empty string, so the comparison with the
            // expected texts fails too.
            if (object->Kind() == TObjectKind::Text)
                printed << cell.Filled(static_cast<const TStickyText &>(*object).Element().Paragraphs())
                               .value_or(QString());
            else
                codes += object->Kind() == TObjectKind::BarCode;
        }
        EXPECT_EQ(printed, r.Printed);
        EXPECT_EQ(codes, 1);
        EXPECT_TRUE(cell.Problems.isEmpty()) << cell.Problems.join('\n').toStdString();
    }
    document.History().undo();
    EXPECT_TRUE(document.Objects().empty());
}

INSTANTIATE_TEST_SUITE_P(ShelfLabels, PriceLabelTest,
                         ::testing::Values(LabelSize{70, 37}, LabelSize{52.5, 29.7}, LabelSize{70, 29.7}));

// A new design offers it; one with objects asks before it replaces them.
using PriceLabelWindowTest = DesignerFixture;

TEST_F(PriceLabelWindowTest, ANewDesignOffersThePriceLabel)
{
    Open();
    auto *offer = W<QPushButton>("btnPriceLabel");
    EXPECT_TRUE(offer->isVisibleTo(form.get()));
    // No size is chosen yet, so the button shows but cannot be clicked.
    EXPECT_FALSE(offer->isEnabled());
    ChooseSize(label50);
    form->AddObject(TObjectKind::Shape);
    messages.ConfirmAnswer = false;
    QTest::mouseClick(offer, Qt::LeftButton);
    EXPECT_EQ(messages.Asked.size(), 1);
    EXPECT_EQ(Designed().size(), 1u);
    messages.ConfirmAnswer = true;
    QTest::mouseClick(offer, Qt::LeftButton);
    // Seven, not eight: the shape is replaced, not kept beside the label.
    EXPECT_EQ(Designed().size(), 7u);
    EXPECT_EQ(form->History().undoText(), QStringLiteral("cjenovnu naljepnicu"));
}

}  // namespace
