// Pictures printed by tessavo-print at the resolution of what they go to:
// an SVG sized in a few pixels, stretched over a box many times larger,
// keeps its fine lines and text in the PDF as vector graphics and on a
// 600-dpi PNG as dots of that resolution; Windows metafiles, drawn through
// SVG, go into the PDF as vector graphics too.
#include "support/Lengths.h"
#include "support/Metafiles.h"
#include "support/PdfRaster.h"
#include "support/PrintProgram.h"
#include "support/SheetFixture.h"

#include "catalogue/CatalogueStore.h"

#include <QImageReader>

#include <zlib.h>

namespace {

// The bytes as a gzip stream, as an .svgz holds its SVG.
QByteArray gzipped(const QByteArray &bytes)
{
    z_stream z{};
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(qsizetype(deflateBound(&z, uLong(bytes.size()))), '\0');
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData()));
    z.avail_in = uInt(bytes.size());
    z.next_out = reinterpret_cast<Bytef *>(out.data());
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    out.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    return out;
}

// A logo 40 x 20 px: a black block at 2..12 x 2..18, a line 0.1 px thick
// along y = 15 from x = 14 to 38, and a word in 4-px letters.
const QByteArray kLogo = "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'>"
                         "<rect x='2' y='2' width='10' height='16'/>"
                         "<path d='M14 15 H38' stroke='black' stroke-width='0.1'/>"
                         "<text x='14' y='9' font-family='DejaVu Sans' font-size='4'>Pekara</text></svg>";

// The picture's box on the label (and on the roll's page), in mm; the logo
// is stretched over it, 2 mm to its pixel.
const QRectF kBox(10, 5, 80, 40);
constexpr double kMmPerLogoPixel = 2;

constexpr int kDpi = 600;
int dots(double mm) { return qRound(mm / 25.4 * kDpi); }
// A point of the logo, in its pixels, as a dot of the page.
int dotX(double logoX) { return dots(kBox.left() + logoX * kMmPerLogoPixel); }
int dotY(double logoY) { return dots(kBox.top() + logoY * kMmPerLogoPixel); }

class PicturePrintTest : public SheetFixture {
protected:
    void SetUp() override
    {
        SheetFixture::SetUp();
        WriteBuiltInCatalogue();
        TDimension *size = Size(100_mm, 50_mm, 2, 5);
        ASSERT_TRUE(SaveNewDimension(Catalogue, *size));
        TSticky *design = Design("2", size);
        ASSERT_TRUE(SaveSticky(Catalogue, *design, false));
        // One label a page, the page the label's size.
        SaveFilledRoll("4", design);
    }

    // The design's one object becomes a picture of these bytes over the box.
    void UsePicture(const QString &name, const QByteArray &bytes)
    {
        WriteData(name, bytes);
        TestObjects.clear();
        auto &image = Create<TStickyImage>(TObjectKind::Image);
        image.SetImageName(name);
        placeExactly(image,
                     QRect(int(kBox.left() * 1000), int(kBox.top() * 1000), int(kBox.width() * 1000),
                           int(kBox.height() * 1000)));
        ASSERT_TRUE(SaveStickyObjects(Catalogue, "2", TestObjects, false));
    }

    // The label printed to the file (PDF or PNG by its name).
    void Print(const QString &path, QStringList more = {})
    {
        const ProgramRun run = RunPrintProgram(
            QStringList{"--catalog", m_dir.Path(), "4", path.endsWith(".pdf") ? "--pdf" : "--png", path} + more);
        ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
    }
};

// The label as dots of 600 dpi, from the PDF (through poppler) or the PNG.
QImage pageDots(const QString &path)
{
    if (path.endsWith(".pdf"))
        return RasterisePdf(path, kDpi).convertToFormat(QImage::Format_Grayscale8);
    QImageReader reader(path);
    return reader.read().convertToFormat(QImage::Format_Grayscale8);
}

int grey(const QImage &page, int x, int y) { return qGray(page.pixel(x, y)); }

class PictureOutput : public PicturePrintTest, public ::testing::WithParamInterface<const char *> {};

// The black strokes that a row of the page crosses between the two dots:
// runs darker than a quarter grey, each after paper lighter than three
// quarters.
int strokesAlong(const QImage &page, int y, int fromX, int toX)
{
    int strokes = 0;
    bool inStroke = false;
    for (int x = fromX; x < toX; ++x) {
        const int g = grey(page, x, y);
        if (!inStroke && g < 64)
            ++strokes;
        inStroke = g < 64 || (inStroke && g <= 192);
    }
    return strokes;
}

// The 0.1-px line is 0.2 mm on paper, 4.7 dots at 600 dpi; the block's edge
// goes from paper to black within a dot or two; the word's letters are
// black strokes with paper between them. Drawn from a 40 x 20 image, the
// line would be a faint smear 2 mm wide, the edge a 2-mm ramp and the word
// a grey blur. In the PDF the logo is vector graphics: no image at all.
TEST_P(PictureOutput, TheLogosFineDetailIsSharpAt600Dpi)
{
    UsePicture("IMG_2_1.svg", kLogo);
    const QString path = m_dir.File(QStringLiteral("logo.") + GetParam());
    Print(path, {"--dpi", QString::number(kDpi)});
    if (path.endsWith(".pdf")) {
        EXPECT_EQ(PdfImageCount(path), 0);
    }
    const QImage page = pageDots(path);
    ASSERT_FALSE(page.isNull());
    ASSERT_GE(page.height(), dots(49));

    for (double along : {16.0, 26.0, 36.0}) {
        int line = 0;
        for (int y = dotY(13); y < dotY(17); ++y)
            line += grey(page, dotX(along), y) < 128;
        EXPECT_GE(line, 4) << "the line at x = " << along;
        EXPECT_LE(line, 5) << "the line at x = " << along;
    }

    const int row = dotY(10);
    int ramp = 0, firstDark = -1;
    for (int x = dotX(1); x < dotX(3); ++x) {
        ramp += grey(page, x, row) > 25 && grey(page, x, row) < 230;
        if (firstDark < 0 && grey(page, x, row) < 128)
            firstDark = x;
    }
    EXPECT_LE(ramp, 2) << "dots between paper and black at the block's left edge";
    EXPECT_NEAR(firstDark, dotX(2), 1);
    EXPECT_LT(grey(page, dotX(7), dotY(10)), 25) << "inside the block";
    EXPECT_GT(grey(page, dotX(13), dotY(12)), 230) << "between the block and the line";

    // Across "Pekara" a third of the way up its small letters: P's stem,
    // both sides of e, k's stem and leg, a's bowl and stem, r, a again.
    EXPECT_GE(strokesAlong(page, dotY(8.4), dotX(13.5), dotX(32)), 9);
}

INSTANTIATE_TEST_SUITE_P(PdfAndPng, PictureOutput, ::testing::Values("pdf", "png"));

// Every picture that is drawn through SVG goes into the PDF without an
// image, in its colours where it stands: WMF and EMF logos (left half red,
// right half blue, drawn through SVG), an SVG sized in millimetres and a
// compressed one.
TEST_F(PicturePrintTest, DrawingsGoIntoThePdfWithoutImages)
{
    const QByteArray mm = "<svg xmlns='http://www.w3.org/2000/svg' width='40mm' height='20mm' viewBox='0 0 2 1'>"
                          "<rect width='1' height='1' fill='red'/><rect x='1' width='1' height='1' fill='blue'/></svg>";
    const struct {
        const char *Name;
        QByteArray Bytes;
    } cases[] = {
        {"IMG_2_1.wmf", Metafiles::TwoColourWmf()},
        {"IMG_2_1.emf", Metafiles::TwoColourEmf()},
        {"IMG_2_1.svg", mm},
        {"IMG_2_1.svgz", gzipped(mm)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        UsePicture(c.Name, c.Bytes);
        const QString pdf = m_dir.File("drawing.pdf");
        Print(pdf);
        EXPECT_EQ(PdfImageCount(pdf), 0);
        const QImage page = RasterisePdf(pdf, 150).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(page.isNull());
        const auto at = [&](double x, double y) {
            return page.pixel(qRound((kBox.left() + x) / 25.4 * 150), qRound((kBox.top() + y) / 25.4 * 150));
        };
        EXPECT_EQ(at(20, 20), qRgb(255, 0, 0));
        EXPECT_EQ(at(60, 20), qRgb(0, 0, 255));
        EXPECT_EQ(at(-2, 20), qRgb(255, 255, 255));
        EXPECT_EQ(at(82, 20), qRgb(255, 255, 255));
    }
}

}  // namespace
