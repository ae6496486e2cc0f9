// How the designer shows a picture: an SVG drawn on the screen's own pixels
// at every zoom, never an image of its few pixels made larger; and a picture
// pasted from the clipboard drawn as its file would be.
#include "label/ObjectClipboard.h"
#include "sheet/PlacedDesigns.h"
#include "support/DesignerFixture.h"
#include "support/Metafiles.h"
#include "widgets/NumberField.h"

#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>

namespace {

// A logo 40 x 20 px: a black block at 2..12 x 2..18, a line 0.1 px thick
// along y = 15 from x = 14 to 38, and a word in 4-px letters.
const QByteArray kLogo = "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'>"
                         "<rect x='2' y='2' width='10' height='16'/>"
                         "<path d='M14 15 H38' stroke='black' stroke-width='0.1'/>"
                         "<text x='14' y='9' font-family='DejaVu Sans' font-size='4'>Pekara</text></svg>";

class PictureViewTest : public DesignerFixture {
protected:
    void SetUp() override
    {
        DesignerFixture::SetUp();
        label = Size(100_mm, 50_mm, 2, 5);
        Catalogue.SortDimensions();
    }

    // A new design with a picture of 80 x 40 mm at 5 mm, 5 mm.
    TStickyImage &AddPicture()
    {
        Open();
        ChooseSize(label);
        auto &image = *static_cast<TStickyImage *>(form->AddObject(TObjectKind::Image));
        W<TNumberField>("seLeftObject")->setValue(5);
        W<TNumberField>("seTopObject")->setValue(5);
        W<TNumberField>("seWidthObject")->setValue(80);
        W<TNumberField>("seHeightObject")->setValue(40);
        return image;
    }

    // What the picture's view shows, and a point of the logo (in
    // its pixels) as a pixel of it.
    QImage Shown(const TStickyImage &image)
    {
        QApplication::processEvents();
        QWidget *view = form->ViewOf(&image);
        m_box = ExactViewBox(image, view);
        return view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    int X(double logoX) const { return int(m_box.left() + logoX * m_box.width() / 40); }
    int Y(double logoY) const { return int(m_box.top() + logoY * m_box.height() / 20); }

    TDimension *label = nullptr;
    QRectF m_box;
};

int grey(const QImage &image, int x, int y) { return qGray(image.pixel(x, y)); }

// At 200 % the logo's pixel is 15 screen pixels: the block's edge goes from
// paper to black within two of them, the 0.2-mm line is a dark line one or
// two pixels thick, and the word's letters are strokes with paper between
// them. A 40 x 20 image made larger would show a 15-pixel ramp, a faint
// smear and a grey blur.
TEST_F(PictureViewTest, AnSvgShowsSharpAtTwiceTheZoom)
{
    TStickyImage &image = AddPicture();
    messages.OpenAnswer = m_dir.Write("logo.svg", kLogo);
    W<QPushButton>("btnLoadImage")->click();
    ASSERT_TRUE(messages.Shown.isEmpty()) << messages.Shown.join('\n').toStdString();
    form->SetZoom(2.0);
    const QImage shown = Shown(image);
    ASSERT_NEAR(m_box.width(), 80 / 25.4 * 96 * 2, 1);

    int ramp = 0;
    for (int x = X(1); x < X(3); ++x)
        ramp += grey(shown, x, Y(10)) > 25 && grey(shown, x, Y(10)) < 230;
    EXPECT_LE(ramp, 2) << "pixels between paper and black at the block's left edge";

    for (double along : {16.0, 26.0, 36.0}) {
        int darkest = 255, dark = 0;
        for (int y = Y(14); y < Y(16); ++y) {
            darkest = std::min(darkest, grey(shown, X(along), y));
            dark += grey(shown, X(along), y) < 160;
        }
        EXPECT_LT(darkest, 128) << "the line at x = " << along;
        EXPECT_LE(dark, 3) << "the line at x = " << along;
    }

    int strokes = 0;
    bool inStroke = false;
    for (int x = X(13.5); x < X(32); ++x) {
        const int g = grey(shown, x, Y(8.4));
        if (!inStroke && g < 64)
            ++strokes;
        inStroke = g < 64 || (inStroke && g <= 192);
    }
    EXPECT_GE(strokes, 9) << "strokes across \"Pekara\"";
}

// Pictures pasted from the clipboard (from this window or another program)
// are read as a file of Data/ is: a metafile shows its colours, and an SVG
// shows nothing of a file it names outside itself.
TEST_F(PictureViewTest, APastedPictureShowsAsItsFileWould)
{
    TempFolder outside;
    QImage black(40, 40, QImage::Format_RGB32);
    black.fill(Qt::black);
    ASSERT_TRUE(black.save(outside.File("secret.png")));
    const QByteArray namingOutside =
        QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
                       "width='40' height='20'><rect width='40' height='20' fill='white'/>"
                       "<image xlink:href='%1' width='40' height='20'/></svg>")
            .arg(outside.File("secret.png"))
            .toUtf8();
    const struct {
        const char *Suffix;
        QByteArray Bytes;
        QRgb Left, Right;  // the picture's left and right halves
    } cases[] = {
        {"wmf", Metafiles::TwoColourWmf(), qRgb(255, 0, 0), qRgb(0, 0, 255)},
        {"svg", namingOutside, qRgb(255, 255, 255), qRgb(255, 255, 255)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Suffix);
        AddPicture();
        TCopiedObjects copied;
        copied.Definition = StickyObjectsText(Designed());
        copied.Pictures[Designed().front()->Box().Tag] = c.Bytes;
        copied.PictureSuffixes[Designed().front()->Box().Tag] = QString::fromLatin1(c.Suffix);
        QApplication::clipboard()->setMimeData(ObjectsMimeData(copied));
        W<QAction>("actPaste")->trigger();
        ASSERT_EQ(Designed().size(), 2u);
        const auto &pasted = static_cast<const TStickyImage &>(*Designed().back());
        EXPECT_NE(pasted.Element().Picture.Drawing(), nullptr);
        const QImage shown = Shown(pasted);
        EXPECT_EQ(shown.pixel(X(10), Y(10)), c.Left);
        EXPECT_EQ(shown.pixel(X(30), Y(10)), c.Right);
    }
}

// A design shows each picture that its sheet prints, by the one lookup
// both use: the copy it names in Data/, whatever the name (another design's
// copy, as a design saved anew by another name keeps it; a name another
// program gave it); a picture that cannot be read is said in both.
TEST_F(PictureViewTest, APictureShowsFromTheCopyItNames)
{
    const struct {
        const char *Name;
        bool Written;
    } cases[] = {
        {"IMG_3_2.png", true}, {"logo.png", true}, {"Logo Pekara.PNG", true}, {"slika", true}, {"nema.png", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const QString name = QString::fromUtf8(c.Name);
        QImage green(8, 8, QImage::Format_RGB32);
        green.fill(Qt::green);
        if (c.Written) {
            ASSERT_TRUE(green.save(DataFile(name), "PNG"));
        }
        Catalogue.Stickies.clear();
        auto design = std::make_unique<TSticky>();
        design->SetID(QStringLiteral("5"));
        design->SetName(QStringLiteral("Kopija"));
        design->SetDim(label);
        Catalogue.Stickies.push_back(std::move(design));
        WriteData(QStringLiteral("STK_000005.def"),
                  "[2]\nType=1\nTop=0\nLeft=0\nHeight=40\nWidth=40\nImageName=" + name.toUtf8() + "\n");
        messages.Shown.clear();
        Open(0);
        ASSERT_EQ(Designed().size(), 1u);
        const auto &image = static_cast<const TStickyImage &>(*Designed().front());
        TPlacedDesigns placed(Catalogue);
        placed.Load(*Catalogue.Stickies.front());
        const TPlacedDesign *printed = placed.Find(QStringLiteral("5"));
        ASSERT_NE(printed, nullptr);
        ASSERT_EQ(printed->Objects.size(), 1u);
        const auto &printedImage = static_cast<const TStickyImage &>(*printed->Objects.front());
        EXPECT_EQ(image.Element().Picture.IsNull(), printedImage.Element().Picture.IsNull());
        if (c.Written) {
            EXPECT_EQ(Shown(image).pixel(20, 20), qRgb(0, 255, 0));
            EXPECT_TRUE(printed->Pictures.isEmpty());
            EXPECT_TRUE(messages.Shown.isEmpty()) << messages.Shown.join(QLatin1Char('\n')).toStdString();
        } else {
            EXPECT_TRUE(image.Element().Picture.IsNull());
            ASSERT_EQ(printed->Pictures.size(), 1);
            EXPECT_EQ(messages.Shown, printed->Pictures);
        }
    }
}

}  // namespace
