/*
 * Exercises the objects placed on a label and the look-up of designs, working on the lists
 * TestObjects and Catalogue.Stickies. Objects are created from a kind and a parent, changed
 * through setters or Element(), and read back as tags, default values, the code to draw, a hint or
 * a line count. Objects made in one test stay together in TestObjects, so the tags expected depend
 * on the order of creation. The design tests fill Catalogue.Stickies directly and compare the
 * pointers that the look-ups return.
 */
#include "support/LabelFixture.h"
#include "support/Lengths.h"

#include "graphics/FontDef.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

namespace {

using StickyObjectTest = LabelFixture;

TEST_F(StickyObjectTest, TagsAreTheLargestPlusOneAndNeverRenumbered)
{
    EXPECT_EQ(NextObjectTag(TestObjects), 1);
    for (int i = 0; i < 3; ++i)
        CreateStickyObject({}, TObjectKind::Shape, TestObjects);  // tags 1, 2, 3
    TestObjects.erase(TestObjects.begin() + 1);
    // Tags 1 and 3 are left, so the next is 3 + 1 = 4. Counting the objects instead would give 2 +
    // 1 = 3, a tag still in use.
    EXPECT_EQ(NextObjectTag(TestObjects), 4);
    EXPECT_EQ(CreateStickyObject({}, TObjectKind::Text, TestObjects)->Box().Tag, 4);
    // With the object tagged 4 gone, 3 is the largest again and 4 is handed out anew: a tag is
    // unique among the objects present, not over time.
    TestObjects.pop_back();
    EXPECT_EQ(NextObjectTag(TestObjects), 4);
    EXPECT_EQ(FindStickyObject(TestObjects, 3), TestObjects[1].get());
    EXPECT_EQ(FindStickyObject(TestObjects, 2), nullptr);
    // A file's Type that no kind has, nor one past the kinds' own numbers.
    for (const std::int32_t type : {5, -1, 256, 258})
        EXPECT_EQ(CreateStickyObjectOfType({}, type, TestObjects, 9), nullptr) << type;
    // The refused types added nothing to the list. 256 and 258 count as unknown too, although
    // cutting them to eight bits would turn them into 0 and 2.
    EXPECT_EQ(TestObjects.size(), 2u);
    TestObjects.clear();
    EXPECT_TRUE(TestObjects.empty());
}

TEST_F(StickyObjectTest, CreationDefaults)
{
    const TObjectParent panel{189_px, 94_px, QStringLiteral("Tahoma")};
    // Only the text takes the panel's size and font name. The other kinds get sizes of their own
    // from the same panel: the image's 105 is not even held to the panel's height of 94.
    auto &text = Create<TStickyText>(TObjectKind::Text, panel);
    EXPECT_EQ(text.Kind(), TObjectKind::Text);
    EXPECT_EQ(text.Element().Width, 189_px);
    EXPECT_EQ(text.Element().Height, 94_px);
    EXPECT_EQ(text.Element().Font.Name, QStringLiteral("Tahoma"));
    EXPECT_EQ(text.Element().Font.Size, 12);
    EXPECT_EQ(text.Element().Font.Color, clWindowText);
    EXPECT_FALSE(text.Element().Font.Bold);
    EXPECT_TRUE(text.Element().Lines.isEmpty());

    auto &image = Create<TStickyImage>(TObjectKind::Image, panel);
    EXPECT_EQ(image.Element().Width, 105_px);
    EXPECT_EQ(image.Element().Height, 105_px);
    EXPECT_TRUE(image.Element().Picture.IsNull());

    auto &shape = Create<TStickyShape>(TObjectKind::Shape, panel);
    EXPECT_EQ(shape.Element().Width, 65_px);
    EXPECT_EQ(shape.Element().Shape, TShapeType::stRectangle);
    EXPECT_EQ(shape.Element().Pen.Color, clBlack);
    EXPECT_EQ(shape.Element().Pen.Width, 1);
    EXPECT_EQ(shape.Element().Pen.Style, TPenStyle::psSolid);
    EXPECT_EQ(shape.Element().Brush.Color, clWhite);
    EXPECT_EQ(shape.Element().Brush.Style, TBrushStyle::bsSolid);

    auto &barcode = Create<TStickyBarCode>(TObjectKind::BarCode, panel);
    EXPECT_EQ(barcode.Element().Width, 100_px);
    EXPECT_EQ(barcode.Element().Height, 50_px);
    EXPECT_EQ(barcode.Symbology(), TSymbology::Ean13);  // the parent's, EAN-13 unless it says otherwise
    EXPECT_TRUE(barcode.Code().isEmpty());
    TObjectParent qrShop = panel;
    qrShop.CodeSymbology = TSymbology::QrCode;
    EXPECT_EQ(Create<TStickyBarCode>(TObjectKind::BarCode, qrShop).Symbology(), TSymbology::QrCode);

    for (const auto &o : TestObjects) {
        EXPECT_EQ(o->Box().Left, 0_px);
        EXPECT_EQ(o->Box().Top, 0_px);
    }
    // The reference outlives the creation of a fifth object because the list holds pointers, so
    // its growth moves no object.
    EXPECT_EQ(barcode.Box().Tag, 4);
}

TEST_F(StickyObjectTest, BarcodeSettersReachTheDrawnCode)
{
    auto &barcode = Create<TStickyBarCode>(TObjectKind::BarCode);
    // Any code type but 0 is EAN-13, as older files hold it.
    const struct {
        int CodeType;
        int Reads;
        TSymbology Symbology;
    } cases[] = {
        {1, 1, TSymbology::Ean13}, {0, 0, TSymbology::Ean8}, {7, 1, TSymbology::Ean13}, {-1, 1, TSymbology::Ean13}};
    // One barcode goes through all the rows, so 7, coming after 0, has to switch it back from
    // EAN-8 to EAN-13.
    for (const auto &c : cases) {
        barcode.SetCodeType(c.CodeType);
        EXPECT_EQ(barcode.CodeType(), c.Reads);
        EXPECT_EQ(barcode.Symbology(), c.Symbology);
        EXPECT_EQ(barcode.LabelCode().Symbology, c.Symbology) << c.CodeType;
    }
    barcode.SetCode("400638133393");
    barcode.SetAddsCheckDigit(true);
    // The twelve digits are passed on as set; the check digit is asked for by the flag, not
    // appended to the code.
    EXPECT_EQ(barcode.LabelCode().Code, QStringLiteral("400638133393"));
    EXPECT_TRUE(barcode.LabelCode().CalcCheckDigit);
    barcode.SetSymbology(TSymbology::QrCode);
    // A QR code has no number of its own here: it reads as 1, just as EAN-13 does, so only
    // Symbology() tells the two apart.
    EXPECT_EQ(barcode.CodeType(), 1);
}

// A code of fields is drawn as what it holds, and its hint names what
// fills it: the columns its fields read (a computed field's too) and the
// built-in values, not the fields as written.
TEST_F(StickyObjectTest, ACodeOfFieldsNamesTheColumnsItReads)
{
    auto &barcode = Create<TStickyBarCode>(TObjectKind::BarCode);
    barcode.Box().SetMmRect(QRectF(0, 0, 40, 20));
    // One column among the fields is enough for the ending by record, even beside a built-in
    // value. The record's number, ${zapis}, reads no column and so takes the ending by label.
    const QString byRecord = QStringLiteral("; provjerava se za svaki zapis kad se arak ispisuje.");
    const QString byLabel = QStringLiteral("; provjerava se kad se arak ispisuje.");
    const struct {
        const char *Code;
        QString Hint;
    } cases[] = {
        {"${EAN}", "Barkod se puni iz podataka (stupac EAN)" + byRecord},
        {"${=EAN/Kom}", "Barkod se puni iz podataka (stupci EAN, Kom)" + byRecord},
        {"${=[Neto g]*10;0}${EAN}", "Barkod se puni iz podataka (stupci Neto g, EAN)" + byRecord},
        {"${EAN;0}${broj;0000}", "Barkod se puni iz podataka (stupac EAN; broj naljepnice (broj))" + byRecord},
        {"${broj;0000}${=danas;ddMMyy}",
         "Barkod se puni za svaku naljepnicu (broj naljepnice (broj); današnji datum (danas))" + byLabel},
        {"${zapis}", "Barkod se puni za svaku naljepnicu (broj zapisa (zapis))" + byLabel},
        // Fields that cannot be read read nothing; the designer marks them.
        {"${=EAN/}", "Barkod se puni iz polja" + byLabel},
    };
    // Only the hint that Show returns is checked, so the image needs no fill.
    QImage image(200, 100, QImage::Format_ARGB32);
    for (const auto &c : cases) {
        barcode.SetCode(QString::fromUtf8(c.Code));
        // Made anew for each row, so that it ends before the next one starts: an image takes one
        // active painter at a time.
        QPainter painter(&image);
        EXPECT_EQ(barcode.Show(painter, {QRectF(0, 0, 150, 75), image.rect()}), c.Hint) << c.Code;
    }
}

TEST_F(StickyObjectTest, MaxLinesFromTheFontHeight)
{
    auto &text = Create<TStickyText>(TObjectKind::Text);
    // Expected counts come from the measured font, not from fixed pixels, so they hold whichever
    // font the system supplies.
    const QFontMetrics metrics(text.Element().Font.ToQFont(), &MeasuringDevice(96));
    const int line = metrics.height();
    ASSERT_GT(line, 0);
    const struct {
        int Height;
        int Lines;
    } cases[] = {{line - 1, 0}, {line, 1}, {3 * line + line / 2, 3}, {0, 0}};
    for (const auto &c : cases) {
        text.Element().Height = TLabelPixels(c.Height);
        EXPECT_EQ(text.MaxLines(), c.Lines) << c.Height;
    }
    // A bigger font fits fewer lines.
    text.Element().Height = TLabelPixels(10 * line);
    // Twice the default 12 points makes a line about twice as high, so the room of ten lines holds
    // about five; the bounds leave space for rounding.
    text.Element().Font.Size = 24;
    EXPECT_LT(text.MaxLines(), 10);
    EXPECT_GE(text.MaxLines(), 4);
}

TEST_F(StickyObjectTest, FindDesignsByIdTextAndBySizeRecord)
{
    TDimension a, b;
    a.SetWidth(70_mm);
    b.SetWidth(70_mm);
    Catalogue.Stickies.push_back(std::make_unique<TSticky>());
    Catalogue.Stickies.back()->SetID("07");
    Catalogue.Stickies.back()->SetDim(&a);
    EXPECT_EQ(Catalogue.FindStickyById("07"), Catalogue.Stickies[0].get());
    // Ids are compared as text, so a leading zero matters.
    EXPECT_EQ(Catalogue.FindStickyById("7"), nullptr);
    EXPECT_EQ(Catalogue.FindStickyByDim(&a), Catalogue.Stickies[0].get());
    EXPECT_EQ(Catalogue.FindStickyByDim(&b), nullptr);  // same dimensions, another record
}

// Designs are found by id however the list changes between look-ups:
// designs added, deleted, renumbered, and two of one id (the first wins).
TEST_F(StickyObjectTest, FindByIdFollowsTheListAsItChanges)
{
    const auto add = [this](const char *id) {
        Catalogue.Stickies.push_back(std::make_unique<TSticky>());
        Catalogue.Stickies.back()->SetID(id);
        return Catalogue.Stickies.back().get();
    };
    TSticky *two = add("2");
    TSticky *three = add("3");
    // Look-ups stand between the changes so that positions remembered from an earlier one would
    // show as wrong answers later.
    EXPECT_EQ(Catalogue.FindStickyById("2"), two);
    EXPECT_EQ(Catalogue.FindStickyById("3"), three);
    TSticky *four = add("4");
    EXPECT_EQ(Catalogue.FindStickyById("4"), four);
    Catalogue.Stickies.erase(Catalogue.Stickies.begin());  // "2" deleted, the others move up
    EXPECT_EQ(Catalogue.FindStickyById("2"), nullptr);
    EXPECT_EQ(Catalogue.FindStickyById("3"), three);
    EXPECT_EQ(Catalogue.FindStickyById("4"), four);
    // The id changes while the list keeps its length and its pointers, so neither can tell a
    // look-up that something is different.
    three->SetID("30");
    EXPECT_EQ(Catalogue.FindStickyById("3"), nullptr);
    EXPECT_EQ(Catalogue.FindStickyById("30"), three);
    TSticky *again = add("4");
    EXPECT_EQ(Catalogue.FindStickyById("4"), four);
    // The list holds "30", "4", "4" here, so index 1 is the design that four points to; four must
    // not be used after this.
    Catalogue.Stickies.erase(Catalogue.Stickies.begin() + 1);  // the first "4"
    EXPECT_EQ(Catalogue.FindStickyById("4"), again);
}

}  // namespace
