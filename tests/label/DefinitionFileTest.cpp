/*
 * Checks how a design's label objects are saved to their STK_ file and loaded back, and what the
 * loader makes of files written by hand or by other programs. Most tests build objects in
 * TestObjects or write raw bytes to the file, pass them through SaveStickyObjects or
 * LoadStickyObjects, then compare the objects, the stored text or the reports of what was passed
 * over. TestObjects is shared between the two halves of a test, so it is cleared before a reload;
 * otherwise the checks could pass on the objects that were saved. References into it do not
 * outlive that clearing.
 */
#include "label/StickyDefinitionFile.h"
#include "support/LabelFixture.h"
#include "support/Lengths.h"

#include "core/IniFile.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringEncoder>

namespace {

// Helpers for tests that work on design 12, whose file is STK_000012.def because the id is padded
// to six digits. A failed ASSERT inside a helper ends the helper but not the calling test, so
// callers check TestObjects.size() before they index into it.
class DefinitionFileTest : public LabelFixture {
protected:
    // Saves TestObjects as design 12 and loads them back into a new list.
    void RoundTrip()
    {
        QString error;
        ASSERT_TRUE(SaveStickyObjects(Catalogue, "12", TestObjects, false, &error)) << error.toStdString();
        // Emptied between save and load, so that what is checked afterwards can have come from
        // nowhere but the file.
        TestObjects.clear();
        ASSERT_TRUE(LoadStickyObjects(Catalogue, "12", {}, TestObjects, &error)) << error.toStdString();
    }
    // The index is the place in the list, not the object's tag: after a load with gaps, At(6) may
    // be tag 10. The cast is unchecked, so T has to match the object's kind; an index past the end
    // throws.
    template <class T>
    T &At(size_t i)
    {
        return *static_cast<T *>(TestObjects.at(i).get());
    }
    // Takes the file's bytes as they are, without the writer, so a test can give spellings and
    // faults that SaveStickyObjects would not produce.
    void Load(const QByteArray &file)
    {
        WriteData("STK_000012.def", file);
        TestObjects.clear();
        ASSERT_TRUE(LoadStickyObjects(Catalogue, "12", {}, TestObjects));
    }
};

// The values are chosen to differ from the loader's defaults where that matters: a Width of 150
// px, for instance, cannot be mistaken for the 45 px a text gets when the key is missing, so a key
// lost on the way out or in shows up.
TEST_F(DefinitionFileTest, EveryKindRoundTripsWithEveryProperty)
{
    // Each line is a case for the quoting: leading spaces, an apostrophe, a trailing space after a
    // non-ASCII letter, an empty line in the middle, and quotes that belong to the text. The last
    // is stored as '''quoted''', its own quotes doubled inside the added pair.
    const QStringList lines = {"  500 g", "it's", "Čajna kobasica ", "", "'quoted'"};
    const TFontDef font{"DejaVu Sans", 14, 0x00123456, true, false, true, true};
    auto &text = Create<TStickyText>(TObjectKind::Text);
    text.Element().Lines = lines;
    text.Element().Font = font;
    text.Element().Left = 3_px;
    text.Element().Top = 4_px;
    text.Element().Width = 150_px;
    text.Element().Height = 60_px;
    text.SetAutoNumber(true);
    text.SetAutoNumberStart(100);
    text.SetAutoNumberStep(5);
    text.SetAutoNumberEnd(200);

    auto &image = Create<TStickyImage>(TObjectKind::Image);
    image.SetImageName("IMG_12_2.PNG");
    // A negative place, left of the label's edge, has to keep its sign.
    image.Element().Left = -5_px;

    auto &shape = Create<TStickyShape>(TObjectKind::Shape);
    shape.Element().Shape = TShapeType::stCircle;
    shape.Element().Pen = TPenDef{0x000000FF, 3, TPenStyle::psDashDot};
    shape.Element().Brush = TBrushDef{0x0080FFFF, TBrushStyle::bsDiagCross};

    auto &barcode = Create<TStickyBarCode>(TObjectKind::BarCode);
    barcode.SetCodeType(1);
    // Twelve digits without the check digit, which would be 1: 20 + 3 × 23 = 89, and 1 brings it
    // to 90. Code() has to come back with the twelve that were set, not with the completed
    // thirteen.
    barcode.SetCode("400638133393");
    barcode.SetAddsCheckDigit(true);
    barcode.Element().Width = 190_px;
    barcode.Element().Height = 80_px;

    // The tag is copied as a number, because RoundTrip clears the list and a reference to the
    // object would no longer be valid.
    const int plainTag = Create<TStickyText>(TObjectKind::Text).Box().Tag;  // no lines at all

    RoundTrip();
    ASSERT_EQ(TestObjects.size(), 5u);
    const auto &t = At<TStickyText>(0);
    EXPECT_EQ(t.Element().Lines, lines);
    EXPECT_EQ(t.Element().Font, font);
    EXPECT_EQ(t.Element().Left, 3_px);
    EXPECT_EQ(t.Element().Top, 4_px);
    EXPECT_EQ(t.Element().Width, 150_px);
    EXPECT_EQ(t.Element().Height, 60_px);
    EXPECT_TRUE(t.AutoNumber());
    EXPECT_EQ(t.AutoNumberStart(), 100);
    EXPECT_EQ(t.AutoNumberStep(), 5);
    EXPECT_EQ(t.AutoNumberEnd(), 200);

    EXPECT_EQ(At<TStickyImage>(1).ImageName(), QStringLiteral("IMG_12_2.PNG"));
    EXPECT_EQ(At<TStickyImage>(1).Element().Left, -5_px);

    const auto &s = At<TStickyShape>(2).Element();
    EXPECT_EQ(s.Shape, TShapeType::stCircle);
    EXPECT_EQ(s.Pen.Color, 0x000000FFu);
    EXPECT_EQ(s.Pen.Width, 3);
    EXPECT_EQ(s.Pen.Style, TPenStyle::psDashDot);
    EXPECT_EQ(s.Brush.Color, 0x0080FFFFu);
    EXPECT_EQ(s.Brush.Style, TBrushStyle::bsDiagCross);

    auto &b = At<TStickyBarCode>(3);
    EXPECT_EQ(b.CodeType(), 1);
    EXPECT_EQ(b.Code(), QStringLiteral("400638133393"));
    EXPECT_TRUE(b.AddsCheckDigit());
    // No symbology was set above, only code type 1, so EAN-13 here is derived from the code type.
    EXPECT_EQ(b.Symbology(), TSymbology::Ean13);
    // The loaded code is drawn to its box of 190 x 80 px.
    EXPECT_EQ(b.Element().Height, 80_px);
    EXPECT_TRUE(b.FitProblem().isEmpty()) << b.FitProblem().toStdString();
    EXPECT_GT(b.ModuleMm(), 0);

    EXPECT_TRUE(At<TStickyText>(4).Element().Lines.isEmpty());
    const IniDocument file = IniDocument::Parse(QString::fromUtf8(DataBytes("STK_000012.def")));
    // Sections are named by tag, so the text without lines is looked up by its tag. It must have
    // no Text_ key at all, since Text_0='' would load as one empty line instead of none.
    for (const IniEntry &e : file.SectionEntries(QString::number(plainTag)))
        EXPECT_FALSE(e.Key.startsWith("Text_")) << e.Key.toStdString();

    // Tags are given from 1 in order of creation and survive the round trip, so place i holds tag
    // i + 1.
    for (size_t i = 0; i < TestObjects.size(); ++i)
        EXPECT_EQ(TestObjects[i]->Box().Tag, int(i) + 1);
}

TEST_F(DefinitionFileTest, TagsWithGapsStayAndFilesAreNamedByPaddedId)
{
    CreateStickyObject({}, TObjectKind::Shape, TestObjects);
    CreateStickyObject({}, TObjectKind::Shape, TestObjects);
    CreateStickyObject({}, TObjectKind::Shape, TestObjects);
    // Leaves tags 1 and 3. Section numbers are tags and not places in the list, so neither saving
    // nor loading may close the gap.
    TestObjects.erase(TestObjects.begin() + 1);
    // The id has seven digits, more than the six it is padded to, so it goes into the file name
    // whole and without zeros.
    ASSERT_TRUE(SaveStickyObjects(Catalogue, "1234567", TestObjects, false));
    EXPECT_TRUE(QFile::exists(DataFile("STK_1234567.def")));
    const QByteArray file = DataBytes("STK_1234567.def");
    // Compared from the first byte, which fixes the order of the keys as well as their values. The
    // 65 px of a new shape are 65 × 25.4 / 96 = 17.198 mm.
    EXPECT_TRUE(file.startsWith("[1]\nType=3\nTop=0\nLeft=0\nHeight=65\nWidth=65\nTopMm=0\nLeftMm=0\n"
                                "HeightMm=17.198\nWidthMm=17.198\nShapeType=0\n"));
    EXPECT_TRUE(file.contains("\n[3]\n"));
    EXPECT_FALSE(file.contains("[2]"));
    TestObjects.clear();
    ASSERT_TRUE(LoadStickyObjects(Catalogue, "1234567", {}, TestObjects));
    ASSERT_EQ(TestObjects.size(), 2u);
    EXPECT_EQ(TestObjects[0]->Box().Tag, 1);
    EXPECT_EQ(TestObjects[1]->Box().Tag, 3);
    // One more than the highest tag: the free number 2 is not given out again.
    EXPECT_EQ(NextObjectTag(TestObjects), 4);
}

// A design without objects keeps an empty file, so that a missing file
// always means a lost one.
TEST_F(DefinitionFileTest, NoObjectsMeansAnEmptyFile)
{
    // A file with something in it comes first, so that saving the empty list has to replace old
    // content and not merely create a file.
    CreateStickyObject({}, TObjectKind::Text, TestObjects);
    ASSERT_TRUE(SaveStickyObjects(Catalogue, "12", TestObjects, false));
    ASSERT_TRUE(QFile::exists(DataFile("STK_000012.def")));
    TestObjects.clear();
    ASSERT_TRUE(SaveStickyObjects(Catalogue, "12", TestObjects, false));
    EXPECT_TRUE(QFile::exists(DataFile("STK_000012.def")));
    EXPECT_TRUE(DataBytes("STK_000012.def").isEmpty());
    // Even when a missing file counts as an error, an empty one loads well: what matters is that
    // the file exists, not that it holds objects.
    ASSERT_TRUE(LoadStickyObjects(Catalogue, "12", {}, TestObjects, nullptr, MissingDefinition::Error));
    EXPECT_TRUE(TestObjects.empty());

    // A missing file is an empty design to the designer and an error to
    // printing, which names the file.
    ASSERT_TRUE(LoadStickyObjects(Catalogue, "13", {}, TestObjects));
    QString error;
    // The same call as above but for the last argument, which alone decides whether the missing
    // file is a failure.
    EXPECT_FALSE(LoadStickyObjects(Catalogue, "13", {}, TestObjects, &error, MissingDefinition::Error));
    EXPECT_TRUE(error.contains("STK_000013.def")) << error.toStdString();

    CreateStickyObject({}, TObjectKind::Text, TestObjects);
    ASSERT_TRUE(SaveStickyObjects(Catalogue, "12", TestObjects, false));
    // With the last argument true the file goes although the list still holds an object, and the
    // list itself is left untouched, as the count below shows.
    ASSERT_TRUE(SaveStickyObjects(Catalogue, "12", TestObjects, true));  // delete only
    EXPECT_FALSE(QFile::exists(DataFile("STK_000012.def")));
    EXPECT_EQ(TestObjects.size(), 1u);
}

// The example file of the file format's description.
const QByteArray kExample = "[1]\nType=0\nTop=0\nLeft=0\nHeight=94\nWidth=189\nText_0='Jam 2024'\nText_1='  500 g'\n"
                            "FontName=Tahoma\nFontSize=12\nFontColor=clWindowText\nBold=1\nItalic=0\nUnderline=0\n"
                            "Strikeout=0\nAutoNumber=0\nAutoNumberStart=0\nAutoNumberStep=0\nAutoNumberEnd=0\n"
                            "[3]\nType=3\nTop=10\nLeft=120\nHeight=65\nWidth=65\nShapeType=5\nPenColor=clBlack\n"
                            "PenWidth=1\nPenStyle=0\nBrushColor=$0080FFFF\nBrushStyle=0\n";

// Loading and saving a file nobody edited must not change it beyond the added millimetres. The
// sections are 1 and 3, so the gap in the tags has to survive as well.
TEST_F(DefinitionFileTest, TheExampleFileLoadsAndIsWrittenBackTheSame)
{
    Load(kExample);
    ASSERT_EQ(TestObjects.size(), 2u);
    const auto &text = At<TStickyText>(0);
    EXPECT_EQ(text.Element().Lines, QStringList({"Jam 2024", "  500 g"}));
    EXPECT_TRUE(text.Element().Font.Bold);
    EXPECT_EQ(At<TStickyShape>(1).Element().Brush.Color, 0x0080FFFFu);
    ASSERT_TRUE(SaveStickyObjects(Catalogue, "12", TestObjects, false));
    // Written back with the millimetres of each box beside its pixels.
    const QByteArray written = DataBytes("STK_000012.def");
    QByteArray pixelsOnly;
    // Splitting at the line breaks leaves an empty piece after the last one, which is passed over;
    // each line that is kept gets its break back, so the result can be compared byte for byte.
    for (const QByteArray &line : written.split('\n'))
        if (!line.isEmpty() && !QRegularExpression("^(Top|Left|Height|Width)Mm=").match(QString(line)).hasMatch())
            pixelsOnly += line + '\n';
    // An exact comparison: the writer has to keep colour names such as clWindowText, the eight
    // digits of $0080FFFF and the order of the keys, and may add no further key to an object that
    // did not have it.
    EXPECT_EQ(pixelsOnly, kExample);
    // The millimetres are worked out from the pixels, since the example has none: 10 px give 2.646
    // and 120 px give 31.75, written without a closing zero.
    EXPECT_TRUE(written.contains("[3]\nType=3\nTop=10\nLeft=120\nHeight=65\nWidth=65\nTopMm=2.646\nLeftMm=31.75\n"
                                 "HeightMm=17.198\nWidthMm=17.198\nShapeType=5\n"))
        << written.toStdString();
}

// Boxes keep exact millimetres beside their pixels: what the designer was
// told is what comes back, and what is drawn.
TEST_F(DefinitionFileTest, BoxesKeepExactMillimetres)
{
    // One Left, as the file gives it, with the whole pixels and the thousandths of a millimetre it
    // has to load as.
    struct Case {
        const char *name;
        const char *section;  // keys after "Type=3"
        int left;             // pixels
        TThousandths exactLeft;
    };
    // At 96 dots per inch, 261 px are 69.05625 mm, kept as 69056 thousandths. A LeftMm that can be
    // used wins and sets the pixels too: 12.5 mm are 47.24 px, so 47 in place of the 0 given. One
    // that cannot be used is passed over, and the place comes from Left.
    const Case cases[] = {
        {"pixels only, as older files", "Left=261", 261, TThousandths(69056)},
        {"millimetres beside pixels", "Left=261\nLeftMm=69", 261, TThousandths(69000)},
        {"a decimal comma", "Left=0\nLeftMm=12,5", 47, TThousandths(12500)},
        {"millimetres win over pixels", "Left=10\nLeftMm=69", 261, TThousandths(69000)},
        {"unreadable millimetres", "Left=261\nLeftMm=abc", 261, TThousandths(69056)},
        {"beyond any label", "Left=261\nLeftMm=1e9", 261, TThousandths(69056)},
        {"not a number", "Left=261\nLeftMm=nan", 261, TThousandths(69056)},
    };
    for (const Case &c : cases) {
        TestObjects.clear();
        Load(QByteArray("[1]\nType=3\n") + c.section + "\n");
        ASSERT_EQ(TestObjects.size(), 1u) << c.name;
        EXPECT_EQ(TestObjects[0]->Box().Left, TLabelPixels(c.left)) << c.name;
        EXPECT_EQ(TestObjects[0]->Box().ExactLeft(), c.exactLeft) << c.name;
    }

    // A typed 69.0 mm is 69.0 after a save and a load; the pixels beside it
    // are the nearest whole pixels.
    TestObjects.clear();
    TElementBox &box = CreateStickyObject({}, TObjectKind::Shape, TestObjects)->Box();
    box.SetExactLeft(TThousandths(69000));
    box.SetExactTop(TThousandths(12345));
    box.SetExactWidth(TThousandths(25400));
    // Far less than a pixel, so the pixel height is written as 0. The size survives through
    // HeightMm=0.001 alone.
    box.SetExactHeight(TThousandths(1));
    ASSERT_TRUE(SaveStickyObjects(Catalogue, "12", TestObjects, false));
    // The pixels are rounded to the nearest: 12.345 mm are 46.66 px, so 47, while 25.4 mm are
    // exactly 96.
    EXPECT_TRUE(DataBytes("STK_000012.def")
                    .contains("Top=47\nLeft=261\nHeight=0\nWidth=96\n"
                              "TopMm=12.345\nLeftMm=69\nHeightMm=0.001\nWidthMm=25.4\n"));
    TestObjects.clear();
    ASSERT_TRUE(LoadStickyObjects(Catalogue, "12", {}, TestObjects));
    const TElementBox &loaded = TestObjects.at(0)->Box();
    EXPECT_EQ(loaded.ExactLeft(), TThousandths(69000));
    EXPECT_EQ(loaded.ExactTop(), TThousandths(12345));
    EXPECT_EQ(loaded.ExactWidth(), TThousandths(25400));
    EXPECT_EQ(loaded.ExactHeight(), TThousandths(1));

    // A handle drag writes pixels: the exact place follows them.
    TestObjects.at(0)->Box().Left = 100_px;
    // Were the old 69 mm kept beside the new 100 px, they would be saved as LeftMm and win at the
    // next load, putting the object back where it was before the drag. The new place is 26.458 mm.
    EXPECT_EQ(TestObjects.at(0)->Box().ExactLeft(), Units::PixelsToThousandths(100_px, 96));
}

// Faults in a file cost the setting or the section they are in, and the load still succeeds: a
// value that cannot be read gives that key's default, and a section that is no known object is
// left out.
TEST_F(DefinitionFileTest, HandEditedFilesTakeDefaults)
{
    // Section 1 has no Text_1, so its Text_2 is not read. Whole numbers may be written in
    // hexadecimal, as 0x3 or $10, and colour names in any case.
    Load("[1]\nType=0\nText_0='one'\nText_2='three'\nBold=2\nItalic=yes\nFontColor=clwindowtext\n"
         "[2]\nType=0\nFontColor=$00123456\n"
         "[3]\nType=0\nText_0=plain value\n"
         "[4]\nType=0\nFontColor=purplish\nFontSize=big\n"
         "[5]\nType=3\nPenColor=nonsense\nShapeType=9\n"
         "[6]\nType=2\nCalcControl=x\n"
         "[7]\nType=7\nTop=1\n"
         "[8]\n"
         "[x9]\nType=0\n"
         "[0]\nType=0\n"
         "[10]\nType=1\nImageName=../../etc/passwd\n"
         "[11]\nType=1\nImageName=IMG_12_11.jpg\n"
         "[12]\nType=0x3\nTop=$10\nLeft=-4\n");
    // Nine of the thirteen sections remain, in the order of the file: places 0 to 5 hold tags 1 to
    // 6, and places 6 to 8 hold tags 10, 11 and 12.
    ASSERT_EQ(TestObjects.size(), 9u);
    const auto &first = At<TStickyText>(0);
    EXPECT_EQ(first.Element().Lines, QStringList({"one"}));
    // A number other than 0 switches a flag on, so Bold=2 is bold; Italic=yes is no number and
    // leaves the default, off.
    EXPECT_TRUE(first.Element().Font.Bold);
    EXPECT_FALSE(first.Element().Font.Italic);
    EXPECT_EQ(first.Element().Font.Color, clWindowText);
    // The section gives no box, so the text gets the size it has by default, 45 × 20 px.
    EXPECT_EQ(first.Element().Height, 20_px);
    EXPECT_EQ(first.Element().Width, 45_px);
    EXPECT_EQ(first.Element().Font.Size, 12);
    EXPECT_EQ(first.Element().Font.Name, QString());
    EXPECT_EQ(At<TStickyText>(1).Element().Font.Color, 0x00123456u);
    // A value without quotes is taken as it stands.
    EXPECT_EQ(At<TStickyText>(2).Element().Lines, QStringList({"plain value"}));
    EXPECT_EQ(At<TStickyText>(3).Element().Font.Color, clWindowText);
    EXPECT_EQ(At<TStickyText>(3).Element().Font.Size, 12);
    const auto &shape = At<TStickyShape>(4).Element();
    EXPECT_EQ(shape.Pen.Color, clBlack);
    // ShapeType=9 names no known shape and falls back to the rectangle; the pen's and brush's
    // other settings are absent from the section and show the defaults for missing keys.
    EXPECT_EQ(shape.Shape, TShapeType::stRectangle);
    EXPECT_EQ(shape.Pen.Style, TPenStyle::psDash);
    EXPECT_EQ(shape.Brush.Color, clWhite);
    EXPECT_EQ(shape.Brush.Style, TBrushStyle::bsClear);
    // CalcControl=x cannot be read and gives true, where Italic=yes gave false: each key falls
    // back to its own default and not to a common one.
    EXPECT_TRUE(At<TStickyBarCode>(5).AddsCheckDigit());
    EXPECT_EQ(At<TStickyBarCode>(5).CodeType(), 0);
    // [7] has an unknown type, [8] no keys, [x9] and [0] no tag: skipped.
    EXPECT_EQ(TestObjects[6]->Box().Tag, 10);
    // A name that leads out of Data/ is kept, and refused where it is read.
    EXPECT_EQ(At<TStickyImage>(6).ImageName(), QStringLiteral("../../etc/passwd"));
    EXPECT_EQ(At<TStickyImage>(7).ImageName(), QStringLiteral("IMG_12_11.jpg"));
    EXPECT_EQ(TestObjects[8]->Kind(), TObjectKind::Shape);
    // $10 is hexadecimal, so 16 px and not 10.
    EXPECT_EQ(TestObjects[8]->Box().Top, 16_px);
    EXPECT_EQ(TestObjects[8]->Box().Left, -4_px);
}

TEST_F(DefinitionFileTest, AFailedSaveKeepsThePreviousFile)
{
    Create<TStickyText>(TObjectKind::Text).Element().Lines = {"first"};
    ASSERT_TRUE(SaveStickyObjects(Catalogue, "12", TestObjects, false));
    const QByteArray before = DataBytes("STK_000012.def");
    // Changed before the failing save, so that a file overwritten in spite of the error would
    // differ from the bytes kept above.
    At<TStickyText>(0).Element().Lines = {"second"};
    // Makes writing fail for paths that end in this name. It is set for the program and not for
    // one object, so it stays in force until it is cleared.
    TextFile::SetWriteFault([](const QString &path) { return path.endsWith("STK_000012.def"); });
    QString error;
    EXPECT_FALSE(SaveStickyObjects(Catalogue, "12", TestObjects, false, &error));
    EXPECT_EQ(error, QStringLiteral("Unable to write to %1").arg(DataFile("STK_000012.def")));
    EXPECT_EQ(DataBytes("STK_000012.def"), before);
    // Cleared so that later writes, other tests' included, do not fail too. The checks since it
    // was set are EXPECTs, which do not end the test, so this line is reached even when one of
    // them fails.
    TextFile::SetWriteFault({});

    // The second way to fail: no fault is set now, but the data folder is one this test has not
    // created.
    Catalogue.Paths.DataFolder = m_dir.File("missing/");
    EXPECT_FALSE(SaveStickyObjects(Catalogue, "12", TestObjects, false, &error));
    EXPECT_TRUE(error.startsWith("Unable to write to "));
}

// A line is stored between two single quotes with each quote inside it doubled, so a text of two
// quotes becomes six. The quotes keep spaces at either end, and tell an empty line from a missing
// one.
TEST_F(DefinitionFileTest, QuotingOfTextLines)
{
    const struct {
        const char *Line;
        const char *Stored;
    } cases[] = {{"it's", "'it''s'"}, {"", "''"}, {"  a  ", "'  a  '"}, {"''", "''''''"}, {"=x=", "'=x='"}};
    for (const auto &c : cases) {
        EXPECT_EQ(QuoteTextLine(c.Line), QString::fromUtf8(c.Stored));
        EXPECT_EQ(UnquoteTextLine(c.Stored), QString::fromUtf8(c.Line));
    }
    // A lone quote is both the first and the last character, yet it is no pair, so it must come
    // back unchanged and not be stripped from both sides.
    EXPECT_EQ(UnquoteTextLine("'"), QStringLiteral("'"));
    EXPECT_EQ(UnquoteTextLine("no quotes"), QStringLiteral("no quotes"));
    // Quotes are removed only as a pair; with the closing one missing, the opening one counts as
    // text.
    EXPECT_EQ(UnquoteTextLine("'half"), QStringLiteral("'half"));
}

}  // namespace

// Which lines continue a wrapped paragraph: indexes of lines that exist,
// past the first; anything else is dropped.
TEST_F(DefinitionFileTest, SoftBreaksReadBackAndRubbishIsDropped)
{
    // With three lines, only 1 and 2 could be valid here. Of the list, x is no number, 9 is past
    // the last line, 0 is the first line and has nothing to continue, the second 1 is a repeat,
    // and -2 is negative.
    Load("[1]\nType=0\nText_0='Domaci '\nText_1='dzem'\nText_2='Novi "
         "red'\nSoftBreaks=1,x,9,0,1,-2\nFontColor=clBlack\n");
    ASSERT_EQ(TestObjects.size(), 1u);
    const TTextElement &e = At<TStickyText>(0).Element();
    EXPECT_EQ(e.SoftBreaks, QList<int>({1}));
    EXPECT_EQ(e.Paragraphs(), QStringLiteral("Domaci dzem\nNovi red"));
    ASSERT_TRUE(SaveStickyObjects(Catalogue, "12", TestObjects, false));
    // The cleaned list is what gets written, between the last text line and the font, so the
    // rubbish is gone after one save.
    EXPECT_TRUE(DataBytes("STK_000012.def").contains("Text_2='Novi red'\nSoftBreaks=1\nFontName="));
}

namespace {

// Codes, turns, alignment and lines are written by name and read back.
TEST_F(DefinitionFileTest, NewSettingsRoundTripByName)
{
    auto &qr = Create<TStickyBarCode>(TObjectKind::BarCode);
    qr.SetSymbology(TSymbology::QrCode);
    // The value holds an equals sign and a semicolon, so the reader may split the line at its
    // first equals sign only and may not take the rest after the semicolon for a remark.
    qr.SetCode(QStringLiteral("https://tessavo.hr/?a=1;b=2"));
    // Level 3 is the highest of QR's four, L, M, Q and H counted from 0, and is written by its
    // letter as ErrorCorrection=H.
    qr.SetCorrection(3);
    qr.Box().Rotation = 90;
    auto &itf = Create<TStickyBarCode>(TObjectKind::BarCode);
    itf.SetSymbology(TSymbology::Interleaved2of5);
    itf.SetCode(QStringLiteral("12345670"));
    itf.SetRatio(2.2);
    itf.SetShowText(false);
    auto &book = Create<TStickyBarCode>(TObjectKind::BarCode);
    book.SetSymbology(TSymbology::Ean13);
    book.SetCode(QStringLiteral("978020137962"));
    book.SetAddOn(QStringLiteral("52495"));
    book.SetModuleMm(0.33);
    book.SetBarReductionMm(0.025);
    auto &text = Create<TStickyText>(TObjectKind::Text);
    text.Element().Lines = {QStringLiteral("Cijena")};
    text.Element().Align = TTextAlign::Right;
    text.Box().Rotation = 270;
    auto &line = Create<TStickyLine>(TObjectKind::Line);
    line.Element().Direction = TLineDirection::ldRising;
    line.Element().Pen = TPenDef{clRed, 3, TPenStyle::psDot};

    ASSERT_TRUE(SaveStickyObjects(Catalogue, "12", TestObjects, false));
    const QString written = QString::fromUtf8(DataBytes("STK_000012.def"));
    // The line break at the end of each entry makes the whole value count: Ratio=2.2 would not be
    // found in Ratio=2.25.
    for (const char *entry :
         {"Symbology=QRCode\n", "ErrorCorrection=H\n", "Rotation=90\n", "Symbology=Interleaved2of5\n", "Ratio=2.2\n",
          "ShowText=0\n", "AddOn=52495\n", "Align=Right\n", "Rotation=270\n", "Type=4\n", "LineDirection=Rising\n",
          "BarCodeType=1\n", "ModuleMm=0.33\n", "BarReductionMm=0.025\n"})
        EXPECT_TRUE(written.contains(QLatin1String(entry))) << entry;
    // Only the code that has them: none is written as 0.
    EXPECT_EQ(written.count(QLatin1String("ModuleMm=")), 1);
    EXPECT_EQ(written.count(QLatin1String("BarReductionMm=")), 1);

    TestObjects.clear();
    QString error;
    QStringList skipped;
    ASSERT_TRUE(LoadStickyObjects(Catalogue, "12", {}, TestObjects, &error, MissingDefinition::NoObjects, &skipped));
    // Nothing skipped means that the reader knows each key and value the writer has just produced.
    EXPECT_TRUE(skipped.isEmpty()) << skipped.join('\n').toStdString();
    ASSERT_EQ(TestObjects.size(), 5u);
    EXPECT_EQ(At<TStickyBarCode>(0).Symbology(), TSymbology::QrCode);
    EXPECT_EQ(At<TStickyBarCode>(0).LabelCode().Correction, 3);
    EXPECT_EQ(At<TStickyBarCode>(0).Box().Rotation, 90);
    EXPECT_EQ(At<TStickyBarCode>(0).Code(), QStringLiteral("https://tessavo.hr/?a=1;b=2"));
    EXPECT_EQ(At<TStickyBarCode>(1).Symbology(), TSymbology::Interleaved2of5);
    EXPECT_DOUBLE_EQ(At<TStickyBarCode>(1).LabelCode().Ratio, 2.2);
    EXPECT_FALSE(At<TStickyBarCode>(1).LabelCode().ShowText);
    EXPECT_EQ(At<TStickyBarCode>(2).LabelCode().AddOn, QStringLiteral("52495"));
    EXPECT_DOUBLE_EQ(At<TStickyBarCode>(2).LabelCode().ModuleMm, 0.33);
    EXPECT_DOUBLE_EQ(At<TStickyBarCode>(2).LabelCode().BarReductionMm, 0.025);
    // A code without the key loads with 0, which stands for no width having been set.
    EXPECT_DOUBLE_EQ(At<TStickyBarCode>(1).LabelCode().ModuleMm, 0);
    EXPECT_EQ(At<TStickyText>(3).Element().Align, TTextAlign::Right);
    EXPECT_EQ(At<TStickyText>(3).Box().Rotation, 270);
    EXPECT_EQ(At<TStickyLine>(4).Element().Direction, TLineDirection::ldRising);
    EXPECT_EQ(At<TStickyLine>(4).Element().Pen.Color, clRed);
    EXPECT_EQ(At<TStickyLine>(4).Element().Pen.Width, 3);
    EXPECT_EQ(At<TStickyLine>(4).Element().Pen.Style, TPenStyle::psDot);
}

// A file from an older version, with EAN by BarCodeType alone, loads as it
// always did, and nothing is reported skipped.
TEST_F(DefinitionFileTest, OlderBarcodesLoadByTheirCodeType)
{
    // The first code has seven digits and CalcControl=1, so its eighth is still to be worked out;
    // the second has all thirteen and CalcControl=0. Neither section has a Symbology key, so types
    // 0 and 1 must give EAN-8 and EAN-13.
    const QByteArray older = "[1]\nType=2\nTop=0\nLeft=0\nHeight=50\nWidth=100\nBarCodeType=0\nBarCode=9638507\n"
                             "CalcControl=1\n[2]\nType=2\nTop=50\nLeft=0\nHeight=50\nWidth=100\nBarCodeType=1\n"
                             "BarCode=5901234123457\nCalcControl=0\n";
    WriteData("STK_000012.def", older);
    QStringList skipped;
    ASSERT_TRUE(LoadStickyObjects(Catalogue, "12", {}, TestObjects, nullptr, MissingDefinition::NoObjects, &skipped));
    EXPECT_TRUE(skipped.isEmpty()) << skipped.join('\n').toStdString();
    ASSERT_EQ(TestObjects.size(), 2u);
    EXPECT_EQ(At<TStickyBarCode>(0).Symbology(), TSymbology::Ean8);
    EXPECT_TRUE(At<TStickyBarCode>(0).AddsCheckDigit());
    EXPECT_EQ(At<TStickyBarCode>(1).Symbology(), TSymbology::Ean13);
    EXPECT_EQ(At<TStickyBarCode>(1).Code(), QStringLiteral("5901234123457"));
    // The older file has neither ShowText nor Rotation, and their absence must mean what such
    // files always looked like: digits shown, not turned.
    EXPECT_TRUE(At<TStickyBarCode>(1).LabelCode().ShowText);
    EXPECT_EQ(At<TStickyBarCode>(1).Box().Rotation, 0);
}

// What this version does not know is left out, and each object says what.
TEST_F(DefinitionFileTest, WhatThisVersionDoesNotKnowIsReported)
{
    // A known key with a value that cannot be used is reported as key and value, an unknown key by
    // its name alone, and an unknown type once for the whole object. Several faults in one object
    // share one entry, as with ModuleMm=9 and BarReductionMm=x.
    const struct {
        const char *Section;
        const char *Says;  // empty: loads without a word
    } cases[] = {
        {"Type=2\nBarCodeType=1\nBarCode=5901234123457\nSymbology=EAN-13\n", ""},
        {"Type=2\nBarCodeType=1\nBarCode=ABC\nSymbology=HanXin\n", "objekt 1: „Symbology=HanXin”"},
        {"Type=2\nSymbology=QRCode\nBarCode=x\nErrorCorrection=Z\n", "objekt 1: „ErrorCorrection=Z”"},
        {"Type=2\nSymbology=Codabar\nBarCode=1\nRatio=4\n", "objekt 1: „Ratio=4”"},
        {"Type=2\nSymbology=Code128\nBarCode=1\nModuleMm=0,5\nBarReductionMm=0.05\n", ""},
        {"Type=2\nSymbology=Code128\nBarCode=1\nModuleMm=9\nBarReductionMm=x\n",
         "objekt 1: „ModuleMm=9”, „BarReductionMm=x”"},
        {"Type=0\nText_0='a'\nRotation=45\nAlign=Justify\n", "objekt 1: „Rotation=45”, „Align=Justify”"},
        {"Type=0\nText_0='a'\nOutline=1\n", "objekt 1: „Outline”"},
        {"Type=3\nShapeType=9\n", "objekt 1: „ShapeType=9”"},
        {"Type=4\nLineDirection=Spiral\n", "objekt 1: „LineDirection=Spiral”"},
        {"Type=9\nTop=1\n", "objekt 1: nepoznata vrsta objekta (Type=9)"},
    };
    for (const auto &c : cases) {
        WriteData("STK_000012.def", QByteArray("[1]\n") + c.Section);
        TestObjects.clear();
        QStringList skipped;
        // The load succeeds in each of these cases; what could not be read is told through the
        // list and not as an error.
        ASSERT_TRUE(
            LoadStickyObjects(Catalogue, "12", {}, TestObjects, nullptr, MissingDefinition::NoObjects, &skipped));
        EXPECT_EQ(skipped.join('\n'), QString::fromUtf8(c.Says)) << c.Section;
    }
}

// "Ispiši ako" belongs to every kind: written as PrintIf on one line only
// where there is a condition, read back, and carried by a copy and an
// undo's comparison; a design without conditions is written without the
// key, so that the original program's files stay as they were.
TEST_F(DefinitionFileTest, EveryKindKeepsItsConditionToPrint)
{
    // Space at both ends is dropped and each line-break character becomes one space, so a carriage
    // return with a line feed leaves two. A break written as it is would cut the condition off at
    // the end of its line in the file.
    const struct {
        const char *Written;
        const char *Read;  // and as the file holds it, after "PrintIf="
    } conditions[] = {
        {"StaraCijena", "StaraCijena"},
        {"  Najniza30 and Najniza30 > Cijena ", "Najniza30 and Najniza30 > Cijena"},
        {"[Neto g] > 0 ili\nne Akcija = \"da\"", "[Neto g] > 0 ili ne Akcija = \"da\""},
        {"Cijena\r\n< 5", "Cijena  < 5"},
    };
    for (const auto &c : conditions) {
        TestObjects.clear();
        for (const TObjectKind kind : ObjectKinds)
            CreateStickyObject({}, kind, TestObjects)->SetPrintIf(QString::fromUtf8(c.Written));
        CreateStickyObject({}, TObjectKind::Text, TestObjects);  // always prints
        RoundTrip();
        ASSERT_EQ(TestObjects.size(), std::size(ObjectKinds) + 1);
        for (std::size_t i = 0; i < std::size(ObjectKinds); ++i) {
            EXPECT_EQ(TestObjects[i]->Kind(), ObjectKinds[i]);
            EXPECT_EQ(TestObjects[i]->PrintIf(), QString::fromUtf8(c.Read)) << c.Written;
        }
        EXPECT_TRUE(TestObjects.back()->PrintIf().isEmpty());
        const QString file = QString::fromUtf8(DataBytes("STK_000012.def"));
        // The line breaks on both sides make sure that the key starts its line and that the
        // condition fills the rest of it, once for each kind.
        EXPECT_EQ(file.count(QStringLiteral("\nPrintIf=") + QString::fromUtf8(c.Read) + QStringLiteral("\n")),
                  qsizetype(std::size(ObjectKinds)))
            << file.toStdString();
        // The same count without regard to the value: one more would mean that the last object,
        // which has no condition, was written with the key.
        EXPECT_EQ(file.count(QStringLiteral("PrintIf")), qsizetype(std::size(ObjectKinds)));
    }
    // A copy has the condition; another condition is another setting.
    for (const auto &object : TestObjects) {
        // These are the objects of the last round, the text without a condition among them, so
        // copying an empty condition is covered too.
        const auto copy = object->Clone();
        EXPECT_EQ(copy->PrintIf(), object->PrintIf());
        EXPECT_TRUE(copy->SameAs(*object));
        copy->SetPrintIf(QStringLiteral("Akcija"));
        EXPECT_FALSE(copy->SameAs(*object));
        // Assign has to replace the condition just set, for the last object with an empty one.
        copy->Assign(*object);
        EXPECT_EQ(copy->PrintIf(), object->PrintIf());
    }
    // The key read from a file is no unknown key.
    WriteData("STK_000012.def", "[1]\nType=1\nImageName=\nPrintIf=Slika\n");
    TestObjects.clear();
    QStringList skipped;
    ASSERT_TRUE(LoadStickyObjects(Catalogue, "12", {}, TestObjects, nullptr, MissingDefinition::NoObjects, &skipped));
    EXPECT_TRUE(skipped.isEmpty()) << skipped.join('\n').toStdString();
    ASSERT_EQ(TestObjects.size(), 1u);
    EXPECT_EQ(TestObjects[0]->PrintIf(), QStringLiteral("Slika"));
}

// Keys are found without regard to case, as Qt compares them (the Kelvin
// sign and the long s fold to ASCII letters), and the first line of a key
// wins while its repeats count as read; a text's lines are read up to the
// first missing number, however the section is indexed.
TEST_F(DefinitionFileTest, KeysAreFoundWithoutRegardToCaseAndTheFirstWins)
{
    // Two reports are kept apart: Skipped names keys this version does not know, LeftOut names
    // text lines that it knows but does not reach because a number before them is missing. The
    // letter Ö does not fold to O, and a number with a leading zero or a digit of another script
    // is no line number, so those keys are unknown.
    const struct {
        const char *Section;
        QStringList Lines;
        bool Bold;
        bool Strikeout;
        const char *Skipped;
        const char *LeftOut;
    } cases[] = {
        {"Type=0\nTEXT_0='a'\ntext_1='b'\n", {"a", "b"}, false, false, "", ""},
        {"Type=0\nText_0='a'\nTEXT_0='b'\nText_1='c'\n", {"a", "c"}, false, false, "", ""},
        {"Type=0\nText_0='a'\nBold=1\nBOLD=0\nbold=x\n", {"a"}, true, false, "", ""},
        {"Type=0\nText_0='a'\nStri\u212Aeout=1\n\u017Ftrikeout=0\n", {"a"}, false, true, "", ""},
        {"Type=0\nText_0='a'\nB\u00D6LD=1\n", {"a"}, false, false, "objekt 1: „B\u00D6LD”", ""},
        {"Type=0\nText_0='a'\nText_01='b'\nText_\u0661='c'\n",
         {"a"},
         false,
         false,
         "objekt 1: „Text_01”, „Text_\u0661”",
         ""},
        {"Type=0\nText_0='a'\nText_2='c'\ntext_3='d'\nText_99999999999='e'\n",
         {"a"},
         false,
         false,
         "",
         "objekt 1: nema retka Text_1, pa su izostavljeni Text_2, text_3, Text_99999999999"},
        {"Type=0\nText_1='b'\nText_0='a'\n", {"a", "b"}, false, false, "", ""},
    };
    for (const auto &c : cases) {
        // With a millimetre key, so that the file reads as the UTF-8 it is.
        WriteData("STK_000012.def", QByteArray("[1]\nTopMm=0\n") + c.Section);
        TestObjects.clear();
        QStringList skipped, leftOut;
        ASSERT_TRUE(LoadStickyObjects(Catalogue, "12", {}, TestObjects, nullptr, MissingDefinition::NoObjects, &skipped,
                                      &leftOut));
        ASSERT_EQ(TestObjects.size(), 1u) << c.Section;
        const TTextElement &e = At<TStickyText>(0).Element();
        EXPECT_EQ(e.Lines, c.Lines) << c.Section;
        EXPECT_EQ(e.Font.Bold, c.Bold) << c.Section;
        EXPECT_EQ(e.Font.Strikeout, c.Strikeout) << c.Section;
        EXPECT_EQ(skipped.join('\n'), QString::fromUtf8(c.Skipped)) << c.Section;
        EXPECT_EQ(leftOut.join('\n'), QString::fromUtf8(c.LeftOut)) << c.Section;
    }
}

// Every object number a file can hold is either read or reported: the
// largest whole number a tag can be loads, numbers beyond it are named as
// what this version cannot read; sections that are no objects ([0], a
// negative number, a name), which the original program passes by, are left
// out and named as such, and stop nothing.
TEST_F(DefinitionFileTest, ObjectNumbersAtAndBeyondTheRange)
{
    const QString notAnObject = QStringLiteral("odjeljak [%1] nije objekt (objekti su odjeljci s brojem od 1), pa je "
                                               "izostavljen");
    // The limit is 2147483647, the largest 32-bit signed whole number. Leading zeros do not
    // matter: 01 is tag 1, and 000 is 0 and so no object.
    const struct {
        const char *Section;
        int Loaded;  // the tag read, or 0 when left out
        const char *Says;
        bool LeftOut;  // named as what the original passes by
    } cases[] = {
        {"2147483647", 2147483647, "", false},
        {"2147483648", 0, "objekt 2147483648: broj objekta izvan raspona 1 do 2147483647", false},
        {"99999999999999999999", 0, "objekt 99999999999999999999: broj objekta izvan raspona 1 do 2147483647", false},
        {"0", 0, "", true},
        {"000", 0, "", true},
        {"-1", 0, "", true},
        {"Opis", 0, "", true},
        {"01", 1, "", false},
    };
    for (const auto &c : cases) {
        // A sound section 5 follows the one being tried, to show that reading goes on after a
        // section that was left out.
        WriteData("STK_000012.def", QByteArray("[") + c.Section + "]\nType=3\n[5]\nType=3\n");
        TestObjects.clear();
        QStringList skipped, leftOut;
        ASSERT_TRUE(LoadStickyObjects(Catalogue, "12", {}, TestObjects, nullptr, MissingDefinition::NoObjects, &skipped,
                                      &leftOut));
        EXPECT_EQ(skipped.join('\n'), QString::fromUtf8(c.Says)) << c.Section;
        EXPECT_EQ(leftOut, c.LeftOut ? QStringList{notAnObject.arg(c.Section)} : QStringList()) << c.Section;
        ASSERT_EQ(TestObjects.size(), c.Loaded ? 2u : 1u) << c.Section;
        // Objects stay in the order of the file and are not sorted by tag: 5 comes last even after
        // 2147483647.
        EXPECT_EQ(TestObjects.back()->Box().Tag, 5) << c.Section;
        if (c.Loaded) {
            EXPECT_EQ(TestObjects[0]->Box().Tag, c.Loaded);
            // A new object beside it still gets a tag of its own.
            EXPECT_EQ(NextObjectTag(TestObjects), c.Loaded == 1 ? 6 : 1);
        }
    }
}

}  // namespace

namespace {

// A text whose Windows-1250 bytes happen to be valid UTF-8 reads with its
// letters from a file that the original program wrote (places in pixels
// only); a file that this program wrote (places in millimetres as well)
// keeps its UTF-8, signs outside European text included.
TEST_F(DefinitionFileTest, AFileReadsInTheEncodingOfItsWriter)
{
    // In Windows-1250, Č followed by the no-break space is the bytes C8 A0, which are also valid
    // UTF-8 for the single letter U+0220. Testing whether the bytes are valid UTF-8 would
    // therefore choose wrongly, so the millimetre keys decide. The strawberry sign has no place in
    // Windows-1250 and can survive as UTF-8 alone.
    const QString kovac = QStringLiteral("KOVAČ\u00A0100 g"), berries = QStringLiteral("Jagode \U0001F353");
    const struct {
        const char *Name;
        QByteArray File;
        QString Line;
    } cases[] = {
        {"the original's",
         QStringEncoder("windows-1250")("[1]\r\nType=0\r\nTop=4\r\nLeft=6\r\nText_0='" + kovac + "'\r\n"), kovac},
        {"this program's",
         ("[1]\nType=0\nTop=4\nLeft=6\nTopMm=1.058\nLeftMm=1.588\nText_0='" + berries + "'\n").toUtf8(), berries},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        Load(c.File);
        ASSERT_EQ(TestObjects.size(), 1u);
        EXPECT_EQ(At<TStickyText>(0).Element().Lines, QStringList{c.Line});
    }
}

}  // namespace
