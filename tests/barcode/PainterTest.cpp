/*
 * Draws symbols into white images and checks the pixels, the reported canvas sizes and the state
 * left in the painter. Most tests start from the EAN-13 set up in the fixture, change a few
 * properties and draw it; the module string of the same symbol then tells which pixels must be
 * dark, so placement is tested apart from encoding. The rotation arithmetic is also checked alone,
 * and a last test reads drawn symbols back with the decoder.
 */
#include "barcode/Barcode.h"
#include "barcode/Barcode.h"
#include "support/BarcodeCheck.h"

#include <QFontMetrics>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// The grey used for spaces, 0xC0 or 192, is above the limit and so counts as light, while inkBox
// still counts it as ink.
bool dark(const QImage &image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }

// The box around every non-white pixel.
QRect inkBox(const QImage &image)
{
    // Starts as a null rectangle, which a union ignores; an image without ink returns it
    // unchanged.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                box |= QRect(x, y, 1, 1);
    return box;
}

QImage whiteImage(int w, int h)
{
    // A new QImage has uninitialized pixels, so it must be filled before inkBox can mean anything.
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

void draw(TBarcodeSymbol &s, QImage &image)
{
    // The painter ends when the function returns, so the callers read a finished image.
    QPainter p(&image);
    s.DrawBarcode(p);
}

class PainterTest : public ::testing::Test {
protected:
    // The module is not set here, and the tests count on one pixel per module: an EAN-13 has 3 +
    // 42 + 5 + 42 + 3 = 95 modules and covers x from 10 to 104.
    void SetUp() override
    {
        s.SetTyp(bcCodeEAN13);
        s.SetText("400638133393");
        s.SetChecksum(true);
        s.SetLeft(10);
        s.SetTop(5);
        s.SetHeight(50);
    }
    TBarcodeSymbol s;
};

TEST_F(PainterTest, AtAngleZeroTheBarsFillTheirBox)
{
    // Spaces are painted too, so draw them grey to see the whole box.
    s.SetColor(0x00C0C0C0);
    QImage image = whiteImage(200, 100);
    draw(s, image);
    // QRect takes both corners as inside: a height of 50 inks the 51 rows from 5 to 55, though
    // CanvasHeight gives 50.
    EXPECT_EQ(inkBox(image), QRect(QPoint(10, 5), QPoint(104, 55)));
    EXPECT_EQ(s.CanvasWidth(), 96);  // 95 is odd: + 0.5 rounds up
    EXPECT_EQ(s.CanvasHeight(), 50);
    const QString bits = BarcodeCheck::ModuleBits(s);
    for (int i = 0; i < 95; ++i) {
        EXPECT_EQ(dark(image, 10 + i, 5), bits[i] == '1') << i;
        EXPECT_EQ(dark(image, 10 + i, 55), bits[i] == '1') << i;
    }
    s.SetTyp(bcCodeEAN8);
    s.SetText("1234567");
    s.SetModul(2);
    // An EAN-8 has 67 modules, 134 pixels at module 2.
    EXPECT_EQ(s.CanvasWidth(), 134);  // even stays
}

TEST_F(PainterTest, AtNinetyDegreesTheBarsRunUpwards)
{
    s.SetAngle(90);
    QImage image = whiteImage(200, 200);
    draw(s, image);
    // The first element (a bar one module wide) lies at the bottom.
    const int w = 95;
    for (int x = 10; x <= 60; ++x)
        EXPECT_TRUE(dark(image, x, 5 + w)) << x;
    // The origin lies at y = 5 + 95 = 100 and the bars go up from there, so row 101 stays white.
    EXPECT_FALSE(dark(image, 10, 5 + w + 1));
    EXPECT_EQ(inkBox(image).left(), 10);
    EXPECT_EQ(inkBox(image).right(), 60);
    EXPECT_EQ(s.CanvasWidth(), 51);
    EXPECT_EQ(s.CanvasHeight(), 96);
}

TEST_F(PainterTest, AtOneHundredEightyDegreesTheFirstElementIsAtTheRight)
{
    s.SetAngle(180);
    s.SetColor(0x00C0C0C0);
    QImage image = whiteImage(200, 100);
    draw(s, image);
    // One pixel to the right of the box at angle zero: drawing starts at x = 10 + 95 = 105 and
    // runs left over 95 columns to 11.
    EXPECT_EQ(inkBox(image), QRect(QPoint(11, 5), QPoint(105, 55)));
    const QString bits = BarcodeCheck::ModuleBits(s);
    for (int i = 0; i < 95; ++i)
        EXPECT_EQ(dark(image, 105 - i, 30), bits[i] == '1') << i;
}

TEST_F(PainterTest, HalfBarsHangFromTheTop)
{
    s.SetTyp(bcCodePostNet);
    s.SetText("1");
    s.SetChecksum(false);
    s.SetLeft(0);
    s.SetTop(0);
    QImage image = whiteImage(60, 60);
    draw(s, image);
    // "51" frame bar, then 1 = HHHFF: the first half bar starts at x = 3.
    EXPECT_TRUE(dark(image, 0, 50));
    // Bars stand three pixels apart, which puts the fourth bar of the digit at 3 + 3 * 3 = 12.
    // With a height of 50 a half bar ends at row 20 and a full one reaches row 50.
    EXPECT_TRUE(dark(image, 3, 20));
    EXPECT_FALSE(dark(image, 3, 21));
    EXPECT_TRUE(dark(image, 12, 50));  // the fourth bar of the digit is full
}

TEST(RotationTest, PointsAndOrigins)
{
    const double pi = 3.14159265358979323846;
    // Image y grows downwards, so a positive angle turns counterclockwise on the screen and (10,
    // 0) goes up to (0, -10).
    EXPECT_EQ(TBarcodeSymbol::RotatePoint({10, 0}, pi / 2), QPoint(0, -10));
    EXPECT_EQ(TBarcodeSymbol::RotatePoint({0, 10}, pi / 2), QPoint(10, 0));
    EXPECT_EQ(TBarcodeSymbol::RotatePoint({10, 5}, pi), QPoint(-10, -5));
    EXPECT_EQ(TBarcodeSymbol::RotatePoint({3, 4}, 0), QPoint(3, 4));
    const QSize size(95, 50);
    EXPECT_EQ(TBarcodeSymbol::RotationOrigin({10, 5}, size, 0), QPoint(10, 5));
    // The origin moves so that the turned box keeps its top left corner at (10, 5): 5 + 95 = 100
    // here, (10 + 95, 5 + 50) for a half turn and 10 + 50 = 60 for -pi / 2. An angle that is not a
    // number leaves the point alone.
    EXPECT_EQ(TBarcodeSymbol::RotationOrigin({10, 5}, size, pi / 2), QPoint(10, 100));
    EXPECT_EQ(TBarcodeSymbol::RotationOrigin({10, 5}, size, pi), QPoint(105, 55));
    EXPECT_EQ(TBarcodeSymbol::RotationOrigin({10, 5}, size, -pi / 2), QPoint(60, 5));
    EXPECT_EQ(TBarcodeSymbol::RotationOrigin({10, 5}, size, std::nan("")), QPoint(10, 5));
}

TEST_F(PainterTest, CodeTextCentredAtTheBottomAndTheNameAbove)
{
    s.SetTyp(bcCodeEAN8);
    s.SetText("1234567");
    s.SetModul(2);
    s.SetTop(60);
    s.SetHeight(60);
    TFontDef font;
    font.Size = 10;
    s.SetShowTextFont(font);
    s.SetShowText(bcoBoth);
    s.SetShowTextPosition(stpBottomCenter);
    QImage image = whiteImage(200, 140);
    draw(s, image);

    QPainter probe(&image);
    // Measured against the image, so the metrics use the resolution the text was drawn with.
    const QFontMetrics m(font.ToQFont(), &image);
    probe.end();
    // The printed code includes the check digit, 0 for 1234567, so the width is that of eight
    // digits.
    const int tw = m.horizontalAdvance("12345670");
    const int x = 10 + (134 - tw) / 2;
    const int y = 60 + 60 - m.height();
    // Inside the white box nothing of the bars shows through, only glyphs:
    // the row just above the text's ascent line is white across the box.
    for (int i = x; i < x + tw; ++i)
        EXPECT_FALSE(dark(image, i, y)) << i;
    // Beside the box the bars go on down to the bottom.
    EXPECT_TRUE(dark(image, 10, 60 + 59));
    // The name stands above Top.
    const QRect ink = inkBox(image);
    EXPECT_LT(ink.top(), 60);
    EXPECT_LE(ink.top(), 60 - m.height());
}

TEST_F(PainterTest, TypeNameOnlyLeavesTheBarsWhole)
{
    s.SetTop(60);
    s.SetShowText(bcoTyp);
    s.SetShowTextPosition(stpBottomCenter);
    QImage image = whiteImage(200, 140);
    draw(s, image);
    // With only the name shown, no white box may cut into the bars even at the bottom position;
    // row 109 must still match module for module.
    const QString bits = BarcodeCheck::ModuleBits(s);
    for (int i = 0; i < 95; ++i)
        EXPECT_EQ(dark(image, 10 + i, 60 + 49), bits[i] == '1') << i;
}

TEST_F(PainterTest, PainterStateIsRestoredAndErrorsReachTheCaller)
{
    QImage image = whiteImage(200, 100);
    QPainter p(&image);
    const QPen pen(Qt::red, 3);
    p.setPen(pen);
    p.setBrush(Qt::green);
    s.SetShowText(bcoCode);
    s.DrawBarcode(p);
    EXPECT_EQ(p.pen(), pen);
    EXPECT_EQ(p.brush().color(), QColor(Qt::green));
    // The x cannot be encoded in an EAN-13, and the exception must get through DrawBarcode to the
    // caller.
    s.SetText("12x");
    EXPECT_ANY_THROW(s.DrawBarcode(p));
}

// A new code's symbol: an EAN-8 of 12345678 at module 2, 50 pixels high,
// its code under the bars.
TEST(BarcodeDefaultsTest, ANewSymbolIsTheEan8Of12345678)
{
    TBarcodeSymbol s;
    InitBarCodeSymbol(s);
    ShowCodeAtBottom(s);
    EXPECT_EQ(s.Height(), 50);
    EXPECT_EQ(s.Typ(), bcCodeEAN8);
    // The text stays as typed. With the checksum on, an EAN-8 of it would carry 23456785.
    EXPECT_EQ(s.Text(), QStringLiteral("12345678"));
    EXPECT_EQ(s.Modul(), 2);
    EXPECT_EQ(s.ShowText(), bcoCode);
    EXPECT_EQ(s.ShowTextPosition(), stpBottomCenter);
}

TEST(BarCodeImageTest, DrawnEan13DecodesAtEveryAngle)
{
    for (double angle : {0.0, 90.0, 180.0}) {
        TBarcodeSymbol s;
        s.SetText("590123412345");
        s.SetChecksum(true);
        s.SetModul(2);
        s.SetHeight(80);
        s.SetLeft(30);
        s.SetTop(30);
        s.SetAngle(angle);
        // Ask for the canvas size after SetAngle, since a quarter turn swaps width and height. The
        // 60 extra pixels leave about 30, or 15 modules, of white on each side, which the reader
        // needs as a quiet zone.
        QImage image = whiteImage(s.CanvasWidth() + 60, s.CanvasHeight() + 60);
        draw(s, image);
        const auto d = BarcodeCheck::Decode(image);
        EXPECT_TRUE(d.Valid) << angle;
        EXPECT_EQ(d.Text, QStringLiteral("5901234123457")) << angle;
    }
}

}  // namespace
