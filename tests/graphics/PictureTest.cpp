// Pictures as labels carry them: which files become vector drawings and
// which images, the size an SVG has of itself in every unit it may be given
// in, drawn stretched and at that size, one parse shared by every cell, and
// the same frame of an animated drawing at every paint.
#include "sheet/SheetProblems.h"
#include "support/Metafiles.h"
#include "support/SheetFixture.h"

#include "graphics/PictureFile.h"
#include "paint/LabelPainter.h"
#include "report/Report.h"
#include "report/ReportRenderer.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgRenderer>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

QByteArray pngOf(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

enum class Becomes { Image, Drawing, Refused };

TEST(PictureTest, ReadTellsDrawingsFromImages)
{
    QImage red(6, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QByteArray svg =
        "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='2'><rect width='4' height='2'/></svg>";
    const QString unreadableSvg = QStringLiteral("slika SVG koja se ne može pročitati");
    const struct {
        const char *Name;
        QByteArray Bytes;
        Becomes Kind;
        QString Error;  // for a refused one, when it is this program's own
    } cases[] = {
        {"PNG", pngOf(red), Becomes::Image, {}},
        {"SVG", svg, Becomes::Drawing, {}},
        {"SVG after a byte-order mark and a line break", "\xEF\xBB\xBF\n" + svg, Becomes::Drawing, {}},
        {"WMF", Metafiles::TwoColourWmf(), Becomes::Drawing, {}},
        {"EMF", Metafiles::TwoColourEmf(), Becomes::Drawing, {}},
        {"markup that is no SVG", "<html><body>Slika</body></html>", Becomes::Refused, unreadableSvg},
        {"SVG cut short", svg.left(40), Becomes::Refused, unreadableSvg},
        {"SVG without a size or anything in it", "<svg xmlns='http://www.w3.org/2000/svg'/>", Becomes::Refused,
         unreadableSvg},
        {"text", "Ovo nije slika.", Becomes::Refused, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        QString error;
        const auto picture = PictureFile::Read(c.Bytes, &error);
        ASSERT_EQ(picture.has_value(), c.Kind != Becomes::Refused) << error.toStdString();
        if (!picture) {
            EXPECT_FALSE(error.isEmpty());
            if (!c.Error.isEmpty()) {
                EXPECT_EQ(error, c.Error);
            }
            continue;
        }
        EXPECT_FALSE(picture->IsNull());
        EXPECT_EQ(picture->Drawing() != nullptr, c.Kind == Becomes::Drawing);
        EXPECT_EQ(picture->Image().isNull(), c.Kind == Becomes::Drawing);
    }
}

// A drawing shows nothing of what it names outside itself: a picture file
// beside it, by path or address.
TEST(PictureTest, ADrawingShowsNothingFromOutside)
{
    TempFolder outside;
    QImage black(40, 40, QImage::Format_RGB32);
    black.fill(Qt::black);
    ASSERT_TRUE(black.save(outside.File("secret.png")));
    for (const QString &href : {outside.File("secret.png"), "file://" + outside.File("secret.png")}) {
        SCOPED_TRACE(href.toStdString());
        const auto picture = PictureFile::Read(
            QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
                           "width='40' height='40'><rect width='40' height='40' fill='white'/>"
                           "<image xlink:href='%1' width='40' height='40'/></svg>")
                .arg(href)
                .toUtf8());
        ASSERT_TRUE(picture);
        QImage drawn(40, 40, QImage::Format_RGB32);
        drawn.fill(Qt::red);
        QPainter painter(&drawn);
        PaintPicture(painter, QRectF(0, 0, 40, 40), *picture);
        painter.end();
        EXPECT_EQ(drawn.pixel(20, 20), qRgb(255, 255, 255));
    }
}

// An SVG given by its root's size and viewBox, whose left half in user
// units is black; and the size it has of itself.
struct SvgSize {
    const char *Name;
    const char *Root;           // the size attributes of <svg>
    double UserW, UserH;        // the user units across and down
    double NaturalW, NaturalH;  // mm
};

void PrintTo(const SvgSize &s, std::ostream *os) { *os << s.Name; }

class SvgSizes : public ::testing::TestWithParam<SvgSize> {
protected:
    QByteArray Svg() const
    {
        const SvgSize &s = GetParam();
        return QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' %1><rect width='%2' height='%3'/></svg>")
            .arg(QLatin1String(s.Root))
            .arg(s.UserW / 2, 0, 'g', 10)
            .arg(s.UserH, 0, 'g', 10)
            .toUtf8();
    }
};

constexpr double kDpi = 600;
int dots(double mm) { return qRound(mm / 25.4 * kDpi); }

// The box of the dots darker than half grey.
QRect inkBox(const QImage &page)
{
    QRect box;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

// In an 80 x 40 mm box 10 mm from the page's corner: not stretched, the
// black half is half the natural width and the natural height from the
// box's corner; stretched, the box's left half, and turned by 180 degrees
// (which a raster page draws without its kept dots) its right half.
TEST_P(SvgSizes, DrawAtTheirOwnSizeAndStretchedOverTheBox)
{
    const SvgSize &s = GetParam();
    const auto picture = PictureFile::Read(Svg());
    ASSERT_TRUE(picture);
    ASSERT_NE(picture->Drawing(), nullptr);
    const QSizeF inches = picture->NaturalInches(96);
    EXPECT_NEAR(inches.width() * 25.4, s.NaturalW, 0.01);
    EXPECT_NEAR(inches.height() * 25.4, s.NaturalH, 0.01);

    const struct {
        bool Stretch;
        int Rotation;
        QRectF Black;  // mm
    } ways[] = {
        {false, 0, QRectF(10, 10, s.NaturalW / 2, s.NaturalH)},
        {true, 0, QRectF(10, 10, 40, 40)},
        {true, 180, QRectF(50, 10, 40, 40)},
    };
    for (const auto &w : ways) {
        SCOPED_TRACE(testing::Message() << (w.Stretch ? "stretched, turned by " : "its own size, turned by ")
                                        << w.Rotation);
        TReport report;
        report.SetPageSize(TThousandths(100000), TThousandths(60000));
        auto *image = report.Create<TReportImage>();
        report.SetBounds(*image, 10_mm, 10_mm, 80_mm, 40_mm);
        image->Stretch = w.Stretch;
        image->Rotation = w.Rotation;
        image->Picture = *picture;
        const QRect ink = inkBox(RenderPageImage(report, kDpi));
        EXPECT_NEAR(ink.left(), dots(w.Black.left()), 1);
        EXPECT_NEAR(ink.top(), dots(w.Black.top()), 1);
        EXPECT_NEAR(ink.right() + 1, dots(w.Black.right()), 1);
        EXPECT_NEAR(ink.bottom() + 1, dots(w.Black.bottom()), 1);
    }
}

// A pixel is 1/96 inch, a point 1/72; without a viewBox the user units are
// pixels, whatever unit the size is in.
INSTANTIATE_TEST_SUITE_P(
    Units, SvgSizes,
    ::testing::Values(
        SvgSize{"pixels", "width='40' height='20'", 40, 20, 10.5833, 5.2917},
        SvgSize{"px", "width='40px' height='20px'", 40, 20, 10.5833, 5.2917},
        SvgSize{"millimetres", "width='40mm' height='20mm'", 151.1811, 75.5906, 40, 20},
        SvgSize{"centimetres", "width='4cm' height='2.5cm'", 151.1811, 94.4882, 40, 25},
        SvgSize{"points", "width='30pt' height='15pt'", 40, 20, 10.5833, 5.2917},
        SvgSize{"inches", "width='1in' height='0.5in'", 96, 48, 25.4, 12.7},
        SvgSize{"viewBox only", "viewBox='0 0 60 30'", 60, 30, 15.875, 7.9375},
        SvgSize{"millimetres over a viewBox", "width='40mm' height='20mm' viewBox='0 0 4 2'", 4, 2, 40, 20},
        SvgSize{"width alone over a viewBox", "width='30mm' viewBox='0 0 60 30'", 60, 30, 30, 15},
        SvgSize{"percent over a viewBox", "width='100%' height='100%' viewBox='0 0 60 30'", 60, 30, 15.875, 7.9375}),
    [](const ::testing::TestParamInfo<SvgSize> &info) {
        std::string name = info.param.Name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// Copies of a picture, a cell's and the design's, share the one parse of
// its file; two reads of the same bytes are the same picture.
class PictureSheetTest : public SheetFixture {};

TEST_F(PictureSheetTest, EveryCellDrawsTheOneParsedDrawing)
{
    const QByteArray logo = "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'><rect width='9' "
                            "height='9'/></svg>";
    WriteData("IMG_2_1.svg", logo);
    TDimension *size = Size(17.8_mm, 10_mm, 10, 27);
    TSticky *design = Design("2", size, [] {
        auto &image = *static_cast<TStickyImage *>(CreateStickyObject({}, TObjectKind::Image, TestObjects));
        image.SetImageName("IMG_2_1.svg");
        image.Box().Width = 40_px;
        image.Box().Height = 20_px;
    });
    TQuire &quire = Sheet("2", size);
    TQuireSheet sheet(Catalogue, quire);
    sheet.BuildQuire();
    sheet.Fill(ChooseCells(sheet.Regions(), 0, 0, 0), design);
    ASSERT_TRUE(TSheetProblems(sheet).PictureErrors().isEmpty())
        << TSheetProblems(sheet).PictureErrors().join('\n').toStdString();
    std::set<const QSvgRenderer *> drawings;
    int pictures = 0;
    for (const auto &cell : sheet.Regions())
        for (const auto &e : cell->ppRegion->Children())
            if (e->ElementKind() == TReportElement::Kind::Image) {
                ++pictures;
                drawings.insert(static_cast<const TReportImage &>(*e).Picture.Drawing());
            }
    EXPECT_EQ(pictures, 270);
    EXPECT_EQ(drawings.size(), 1u);
    EXPECT_NE(*drawings.begin(), nullptr);

    const auto again = PictureFile::Read(logo), other = PictureFile::Read(QByteArray(logo).replace("'9'", "'8'"));
    ASSERT_TRUE(again && other);
    const TReportImage &first = static_cast<const TReportImage &>(*sheet.Regions()[0]->ppRegion->Children().back());
    EXPECT_EQ(first.Picture, *again);
    EXPECT_NE(again->Drawing(), first.Picture.Drawing());
    EXPECT_FALSE(first.Picture == *other);
    EXPECT_FALSE(first.Picture == TPicture());
}

// An animated SVG is drawn as its elements stand without the animation,
// however long after the parse: paper cannot move, and no two prints of it
// differ.
TEST(PictureTest, AnAnimatedDrawingPrintsStill)
{
    const auto picture = PictureFile::Read(
        "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'><rect width='10' height='10' fill='lime'>"
        "<animateColor attributeName='fill' from='red' to='blue' begin='0s' dur='0.2s' fill='freeze'/>"
        "<set attributeName='width' to='2' begin='0s'/></rect></svg>");
    ASSERT_TRUE(picture);
    ASSERT_TRUE(picture->Drawing());
    EXPECT_FALSE(picture->Drawing()->animated());
    for (int paint = 0; paint < 2; ++paint) {
        QImage image(10, 10, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        PaintPicture(painter, QRectF(0, 0, 10, 10), *picture);
        painter.end();
        EXPECT_EQ(image.pixel(8, 5), qRgb(0, 255, 0)) << "paint " << paint;
        QThread::msleep(300);  // past the animation's end
    }
}

}  // namespace
