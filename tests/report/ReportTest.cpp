#include "report/Report.h"
#include "core/NumberFormat.h"
#include "core/Units.h"
#include "paint/CodePainter.h"
#include "paint/EanPainter.h"
#include "paint/LinearPainter.h"
#include "report/PngFile.h"
#include "report/ReportRenderer.h"
#include "support/BarcodeCheck.h"
#include "support/Lengths.h"

#include <QPainter>

#include <cctype>
#include <cstring>

#include <gtest/gtest.h>

namespace {

TLabelCode labelCode(TSymbology symbology, const char *code, bool calcCheckDigit)
{
    TLabelCode c;
    c.Symbology = symbology;
    c.Code = QString::fromUtf8(code);
    c.CalcCheckDigit = calcCheckDigit;
    return c;
}

TEST(ReportTest, BoundsAreHeldInThousandths)
{
    TReport report;
    auto *region = report.Create<TReportRegion>();
    report.SetBounds(*region, 10.5_mm, 20.25_mm, 70_mm, 37_mm);
    EXPECT_EQ(region->Left, TThousandths(10500));
    EXPECT_EQ(region->Top, TThousandths(20250));
    auto *memo = report.Create<TReportMemo>(region);
    report.SetBounds(*memo, 50.006_mm, 2.117_mm, 50.006_mm, 24.871_mm);
    EXPECT_EQ(memo->Left, TThousandths(50006));
    EXPECT_EQ(memo->Height, TThousandths(24871));
    EXPECT_EQ(memo->Region(), region);
    EXPECT_EQ(report.ToThousandths(1.0005_mm), TThousandths(1000));  // half to even
    EXPECT_EQ(report.ToThousandths(1.0015_mm), TThousandths(1002));
}

TEST(ReportTest, DestroyingARegionTakesItsElements)
{
    TReport report;
    auto *a = report.Create<TReportRegion>();
    auto *b = report.Create<TReportRegion>();
    report.Create<TReportShape>(a);
    report.Create<TReportMemo>(b);
    report.DestroyRegion(a);
    ASSERT_EQ(report.Title().size(), 1u);
    EXPECT_EQ(report.Title()[0].get(), b);
    EXPECT_EQ(b->Children().size(), 1u);
}

// A page with one element, rendered at 300 dpi.
QImage renderOne(TReport &report, TReportElement &element, int left, int top, int width, int height)
{
    element.Left = TThousandths(left);
    element.Top = TThousandths(top);
    element.Width = TThousandths(width);
    element.Height = TThousandths(height);
    return RenderPageImage(report, 300);
}

QRect inkBox(const QImage &image)
{
    QRect box;
    for (int y = 0; y < image.height(); y += 1)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 200)
                box |= QRect(x, y, 1, 1);
    return box;
}

TEST(ReportTest, ElementsLandAtTheirMillimetres)
{
    TReport report;
    auto *shape = report.Create<TReportShape>();
    shape->Brush.Color = clBlack;
    const QImage page = renderOne(report, *shape, 25400, 50800, 10160, 5080);  // 1 x 2 in, 0.4 x 0.2 in
    EXPECT_EQ(inkBox(page), QRect(300, 600, 120, 60));
    shape->Visible = false;
    EXPECT_EQ(inkBox(RenderPageImage(report, 300)), QRect());
}

TEST(ReportTest, BarcodesDecodeAndUnencodableOnesAreAnEmptyBox)
{
    TReport report;
    auto *barcode = report.Create<TReportBarCode>();
    barcode->Code = labelCode(TSymbology::Ean8, "5512345", true);
    QImage page = renderOne(report, *barcode, 20000, 20000, 40000, 20000);
    const QRect cell(200, 200, 550, 320);
    auto decoded = BarcodeCheck::Decode(page.copy(cell));
    EXPECT_EQ(decoded.Text, QStringLiteral("55123457"));
    EXPECT_EQ(decoded.Format, QStringLiteral("EAN-8"));
    // Bars stay inside the box.
    const QRect box(236, 236, 472, 236);
    EXPECT_TRUE(box.adjusted(-1, -1, 1, 1).contains(inkBox(page)));

    barcode->Code.Code = "12x";
    page = RenderPageImage(report, 300);
    const QRect ink = inkBox(page);
    EXPECT_TRUE(box.adjusted(-1, -1, 1, 1).contains(ink));
    EXPECT_GE(ink.width(), box.width() - 1);  // the box's edges
    EXPECT_GE(ink.height(), box.height() - 1);
    EXPECT_EQ(page.pixel(box.center()), qRgb(255, 255, 255));  // nothing inside

    // GS1 data without its identifiers in brackets is not drawn as a symbol
    // that holds nothing.
    barcode->Code = labelCode(TSymbology::Gs1_128, "0109521234543213", false);
    page = RenderPageImage(report, 300);
    EXPECT_TRUE(box.adjusted(-1, -1, 1, 1).contains(inkBox(page)));
    EXPECT_EQ(page.pixel(box.center()), qRgb(255, 255, 255));
}

// Whatever a code holds, its ink stays inside its box: the digits of an
// EAN/UPC add-on above the bars, the line under linear bars, PostNet's
// bars; a box that rounds to whole dots may gain at most one on a side.
TEST(ReportTest, EveryCodeStaysInsideItsBox)
{
    const struct {
        TSymbology Symbology;
        const char *Code;
        const char *AddOn;
    } cases[] = {
        {TSymbology::Ean13, "590123412345", "12"},
        {TSymbology::Ean13, "590123412345", "12345"},
        {TSymbology::UpcA, "03600029145", "12345"},
        {TSymbology::UpcE, "425261", "12"},
        {TSymbology::Code128, "Tessavo-42", ""},
        {TSymbology::Gs1_128, "(01)09521234543213(10)AB1", ""},
        {TSymbology::Codabar, "40156", ""},
        {TSymbology::PostNet, "55555", ""},
        {TSymbology::QrCode, "Tessavo", ""},
        // Modules under one dot at 300 dpi: flagged, and when forced still
        // drawn, never rounded away to nothing.
        {TSymbology::Code128,
         "Tessavo-Code-128-of-a-hundred-characters,-far-too-long-for-its-box-of-forty-mm:-0123456789-abcdefghij", ""},
    };
    for (const auto &c : cases) {
        TReport report;
        auto *barcode = report.Create<TReportBarCode>();
        barcode->Code = labelCode(c.Symbology, c.Code, true);
        barcode->Code.AddOn = QString::fromLatin1(c.AddOn);
        for (const auto &[width, height] : {std::pair{50000, 25000}, std::pair{40000, 12000}}) {
            const QImage page = renderOne(report, *barcode, 10000, 10000, width, height);
            const QRect box(118, 118, qRound(Units::MmToDots(TMillimetres(width / 1000.0), 300)),
                            qRound(Units::MmToDots(TMillimetres(height / 1000.0), 300)));
            const QRect ink = inkBox(page);
            EXPECT_FALSE(ink.isEmpty()) << c.Code;
            EXPECT_TRUE(box.adjusted(-1, -1, 1, 1).contains(ink))
                << c.Code << " " << c.AddOn << ": ink " << ink.x() << "," << ink.y() << " " << ink.width() << "x"
                << ink.height() << " in box " << box.x() << "," << box.y() << " " << box.width() << "x" << box.height();
            if (*c.AddOn) {
                // The add-on's digits whole: their tops below the box's top,
                // not cut flat along it.
                const QRect addOn(box.left() + box.width() * 3 / 4, box.top(), box.width() / 4, box.height());
                EXPECT_GT(inkBox(page.copy(addOn)).top(), 1) << c.Code << " " << c.AddOn;
            }
        }
    }
}

// PostNet keeps the postal service's own geometry in any box large enough:
// bars 22 to the inch, full bars 3.175 mm and half bars 1.27 mm tall, as at
// 300 dpi they come to 13.6, 37.5 and 15 dots.
TEST(ReportTest, PostNetHasItsOwnHeightsAndPitch)
{
    for (const auto &[width, height] : {std::pair{60000, 10000}, std::pair{120000, 40000}}) {
        TReport report;
        auto *barcode = report.Create<TReportBarCode>();
        barcode->Code = labelCode(TSymbology::PostNet, "55555", false);
        barcode->Code.ShowText = false;
        const QImage page =
            renderOne(report, *barcode, 10000, 10000, width, height).convertToFormat(QImage::Format_Grayscale8);
        const QRect ink = inkBox(page);
        // Bars along the row just above the baseline: their left edges and heights.
        std::vector<int> lefts, heights;
        const int row = ink.bottom() - 2;
        for (int x = ink.left(); x <= ink.right(); ++x) {
            if (qGray(page.pixel(x, row)) >= 128 || (x > 0 && qGray(page.pixel(x - 1, row)) < 128))
                continue;
            lefts.push_back(x);
            int top = row;
            while (top > 0 && qGray(page.pixel(x + 1, top - 1)) < 128)
                --top;
            heights.push_back(row - top + 3);
        }
        ASSERT_EQ(lefts.size(), 32u) << width;  // frame bars and 6 digits of 5 bars
        EXPECT_NEAR(double(lefts.back() - lefts.front()) / 31, 300.0 / 22, 0.2) << width;
        EXPECT_NEAR(*std::max_element(heights.begin(), heights.end()), 37.5, 1.5) << width;
        EXPECT_NEAR(*std::min_element(heights.begin(), heights.end()), 15, 1.5) << width;
    }
    // A box too small for it (36.3 x 3.2 mm) is said to be.
    EXPECT_TRUE(CodeFitProblem(labelCode(TSymbology::PostNet, "55555", false), QSizeF(40, 5)).isEmpty());
    EXPECT_TRUE(CodeFitProblem(labelCode(TSymbology::PostNet, "55555", false), QSizeF(40, 3))
                    .startsWith(QStringLiteral("Okvir je premalen za PostNet")));
    EXPECT_TRUE(CodeFitProblem(labelCode(TSymbology::PostNet, "55555", false), QSizeF(30, 5))
                    .startsWith(QStringLiteral("Okvir je premalen za PostNet")));
}

// The module asked for (X dimension) is kept, on whole 300-dpi dots, while
// the box holds it; a box too small is said to be, and the symbol is drawn
// as large as it can. The bar width reduction narrows every bar by as much,
// and the code still reads.
TEST(ReportTest, TheModuleAskedForAndTheBarWidthReduction)
{
    const auto narrowest = [](const QImage &page, int row) {
        int best = page.width();
        for (int x = 0, run = 0; x < page.width(); ++x) {
            if (qGray(page.pixel(x, row)) < 128) {
                ++run;
            } else if (run > 0) {
                best = std::min(best, run);
                run = 0;
            }
        }
        return best;
    };
    const auto darkDots = [](const QImage &page, int row) {
        int dark = 0;
        for (int x = 0; x < page.width(); ++x)
            dark += qGray(page.pixel(x, row)) < 128;
        return dark;
    };
    TReport report;
    auto *barcode = report.Create<TReportBarCode>();
    barcode->Code = labelCode(TSymbology::Ean13, "590123412345", true);
    const int row = qRound(Units::MmToDots(20_mm, 300));
    QImage page = renderOne(report, *barcode, 10000, 10000, 70000, 25000);
    EXPECT_EQ(narrowest(page, row), 7);  // 70 mm / 113 modules: 7 dots fit
    const int fittedDark = darkDots(page, row);
    barcode->Code.ModuleMm = 0.33;  // 3.9 dots: 4
    page = renderOne(report, *barcode, 10000, 10000, 70000, 25000);
    EXPECT_EQ(narrowest(page, row), 4);
    EXPECT_TRUE(CodeFitProblem(barcode->Code, QSizeF(70, 25)).isEmpty());
    EXPECT_EQ(BarcodeCheck::DecodeAny(page).Text, QStringLiteral("5901234123457"));
    const int askedDark = darkDots(page, row);

    barcode->Code.BarReductionMm = 25.4 / 300;  // one dot from every bar
    page = renderOne(report, *barcode, 10000, 10000, 70000, 25000);
    EXPECT_EQ(narrowest(page, row), 3);
    EXPECT_EQ(askedDark - darkDots(page, row), 30);  // an EAN-13 has 30 bars
    EXPECT_EQ(BarcodeCheck::DecodeAny(page).Text, QStringLiteral("5901234123457"));
    EXPECT_GT(fittedDark, askedDark);

    // 113 modules of 0.339 mm need 38.3 mm.
    EXPECT_TRUE(CodeFitProblem(barcode->Code, QSizeF(35, 25))
                    .startsWith(QStringLiteral("Modul od %1 mm ne stane u okvir").arg(Numbers::FormatGeneral(0.339))))
        << CodeFitProblem(barcode->Code, QSizeF(35, 25)).toStdString();
}

// A barcode keeps the light margins scanners need inside its own box
// (EAN-13: 11 modules left, 7 right; EAN-8: 7 and 7), so that whatever
// frames the label does not touch its bars; read without cropping.
TEST(ReportTest, BarcodesKeepTheirQuietZonesInsideTheirBox)
{
    const struct {
        TSymbology Type;
        const char *Data;
        int Modules, LeftQuiet, RightQuiet;
        const char *Reads;
    } cases[] = {{TSymbology::Ean13, "590123412345", 95, 11, 7, "5901234123457"},
                 {TSymbology::Ean8, "9638507", 67, 7, 7, "96385074"}};
    for (const auto &c : cases) {
        TReport report;
        auto *barcode = report.Create<TReportBarCode>();
        barcode->Code = labelCode(c.Type, c.Data, true);
        // A box just wide enough for 4-dot modules of an EAN-13 with its
        // margins (113 x 4 dots at 300 dpi) at the page's corner, framed by
        // a rectangle of its own size, as a label's border would be.
        const TMillimetres width = 38.27_mm;
        report.SetBounds(*barcode, 0_mm, 0_mm, width, 20_mm);
        auto *frame = report.Create<TReportShape>();
        report.SetBounds(*frame, 0_mm, 0_mm, width, 20_mm);
        frame->Brush.Style = TBrushStyle::bsClear;
        const QImage page = RenderPageImage(report, 300).convertToFormat(QImage::Format_Grayscale8);
        const int boxWidth = qRound(Units::MmToDots(width, 300));
        const int module = boxWidth / (c.LeftQuiet + c.Modules + c.RightQuiet);
        const int row = qRound(Units::MmToDots(5_mm, 300));
        const auto dark = [&](int x) { return qGray(page.pixel(x, row)) < 128; };
        int first = 8, last = boxWidth - 9;  // inside the frame's line
        while (first < boxWidth && !dark(first))
            ++first;
        while (last > 0 && !dark(last))
            --last;
        EXPECT_GE(first, c.LeftQuiet * module) << c.Data;
        EXPECT_GE(boxWidth - 1 - last, c.RightQuiet * module) << c.Data;
        const auto decoded =
            BarcodeCheck::Decode(page.copy(0, 0, boxWidth + 40, qRound(Units::MmToDots(20_mm, 300)) + 40));
        EXPECT_EQ(decoded.Text, QString::fromLatin1(c.Reads)) << c.Data;
    }
}

// The module is the largest whole number of the grid's dots that fits the
// box with the quiet zones: for any printer 1/300 inch, which is whole dots
// at 300, 600 and 1200 dpi; in a box too small even for that, the box
// divided evenly. On a page at 300 or 600 dpi, made for that device, every
// bar is a whole number of modules wide, each module the same number of
// dots.
TEST(ReportTest, AnEanModuleIsWholeDotsOfItsDevice)
{
    const double dot300 = 25.4 / 300;
    const struct {
        bool Ean13;
        double BoxMm;
        double ModuleMm;
    } cases[] = {
        {true, 38.27, 4 * dot300},  // just 4 dots
        {true, 38.26, 3 * dot300},  // a hair too small for 4
        {true, 50.0, 5 * dot300},   // 0.4425 mm fits 5
        {false, 27.5, 4 * dot300},  // 81 modules
        {true, 5.0, 5.0 / 113},     // below one dot: shared evenly
        {false, 0.0, 0.0},
    };
    for (const auto &c : cases)
        EXPECT_NEAR(EanModuleMm(c.Ean13, c.BoxMm, QString(), 0, AnyPrinterDpi), c.ModuleMm, 1e-9) << c.BoxMm;

    for (const int dpi : {300, 600}) {
        TReport report;
        auto *barcode = report.Create<TReportBarCode>();
        barcode->Code = labelCode(TSymbology::Ean13, "590123412345", true);
        report.SetBounds(*barcode, 10.3_mm, 10.7_mm, 45_mm, 20_mm);
        const QImage page = RenderPageImage(report, dpi).convertToFormat(QImage::Format_Grayscale8);
        const int row = qRound(Units::MmToDots(15_mm, dpi));
        const int moduleDots = qRound(Units::MmToDots(TMillimetres(EanModuleMm(true, 45, QString(), 0, dpi)), dpi));
        std::vector<int> runs;  // widths of the bars and spaces between the guards
        int x = 0;
        while (x < page.width() && qGray(page.pixel(x, row)) >= 128)
            ++x;
        bool dark = true;
        int run = 0;
        for (; x < page.width(); ++x) {
            if ((qGray(page.pixel(x, row)) < 128) != dark) {
                runs.push_back(run);
                dark = !dark;
                run = 0;
            }
            ++run;
        }
        ASSERT_EQ(runs.size(), 59u) << dpi;  // 30 bars and the 29 spaces between them
        for (size_t i = 0; i < runs.size(); ++i)
            EXPECT_EQ(runs[i] % moduleDots, 0) << dpi << " dpi, run " << i << " is " << runs[i] << " dots";
    }
}

// Every linear symbology a reader knows, drawn inside a framed box on a
// 300 dpi and a 600 dpi page, reads back as its data: the quiet zones are
// inside the box and the bars are whole dots.
TEST(ReportTest, LinearSymbolsReadBackInsideAFrame)
{
    const struct {
        const char *Name;
        TSymbology Type;
        const char *Code;
        bool Check;
        bool Extended;
        const char *Reads;
    } cases[] = {
        {"Code 128 A", TSymbology::Code128A, "TESSAVO 42", false, false, "TESSAVO 42"},
        {"Code 128 B", TSymbology::Code128B, "Tessavo-42", false, false, "Tessavo-42"},
        {"Code 128 C", TSymbology::Code128C, "12345678", false, false, "12345678"},
        {"Code 39", TSymbology::Code39, "TESSAVO 42", false, false, "TESSAVO 42"},
        {"Code 39 full ASCII", TSymbology::Code39FullAscii, "Tessavo", false, true, "Tessavo"},
        {"Code 93", TSymbology::Code93, "TESSAVO-93", false, false, "TESSAVO-93"},
        {"Interleaved 2 of 5", TSymbology::Interleaved2of5, "1234567890", false, false, "1234567890"},
        {"UPC-A", TSymbology::UpcA, "03600029145", true, false, "036000291452"},
    };
    for (const double dpi : {300.0, 600.0})
        for (const auto &c : cases) {
            // A 70 x 25 mm page with a 60 x 15 mm box framed at its edge.
            QImage page(qRound(Units::MmToDots(70_mm, dpi)), qRound(Units::MmToDots(25_mm, dpi)), QImage::Format_RGB32);
            page.fill(Qt::white);
            QPainter painter(&page);
            const QRectF box(Units::MmToDots(5_mm, dpi), Units::MmToDots(5_mm, dpi), Units::MmToDots(60_mm, dpi),
                             Units::MmToDots(15_mm, dpi));
            painter.setPen(QPen(Qt::black, 2));
            painter.drawRect(box);
            PaintLinear(painter, box, labelCode(c.Type, c.Code, c.Check), TCodeDevice::Of(dpi, dpi, dpi));
            painter.end();
            const auto decoded = BarcodeCheck::Decode(page, c.Extended);
            EXPECT_EQ(decoded.Text, QString::fromLatin1(c.Reads)) << c.Name << " at " << dpi << " dpi";
        }
}

TEST(ReportTest, ALinearModuleIsWholeDotsWhereTheBoxAllows)
{
    const double dot300 = 25.4 / 300;
    // Code 128 B of "AB": start, A, B and check of 11 modules, a stop of
    // 13, and 10 each side: 77.
    const TLabelCode code = labelCode(TSymbology::Code128B, "AB", false);
    EXPECT_NEAR(LinearModuleMm(code, 77 * 4 * dot300, AnyPrinterDpi), 4 * dot300, 1e-9);
    EXPECT_NEAR(LinearModuleMm(code, 77 * 4 * dot300 - 0.01, AnyPrinterDpi), 3 * dot300, 1e-9);
    EXPECT_NEAR(LinearModuleMm(code, 3.3, AnyPrinterDpi), 3.3 / 77, 1e-9);
    EXPECT_EQ(LinearModuleMm(labelCode(TSymbology::Code128C, "12a", false), 50, AnyPrinterDpi),
              0);  // cannot be encoded
}

}  // namespace

namespace {

// A page goes to 8-bit grey only when not one dot of it has colour; then
// every dot keeps its shade and the page its resolution.
TEST(ReportTest, APageIsGreyOnlyWithoutAnyColour)
{
    QImage page(40, 30, QImage::Format_RGB32);
    page.fill(Qt::white);
    page.setDotsPerMeterX(11811);
    page.setDotsPerMeterY(11811);
    page.setPixel(3, 4, qRgb(0, 0, 0));
    page.setPixel(5, 6, qRgb(128, 128, 128));
    const QImage grey = GreyIfUncoloured(page);
    ASSERT_EQ(grey.format(), QImage::Format_Grayscale8);
    EXPECT_EQ(grey.dotsPerMeterX(), 11811);
    EXPECT_EQ(qGray(grey.pixel(3, 4)), 0);
    EXPECT_EQ(qGray(grey.pixel(5, 6)), 128);
    EXPECT_EQ(qGray(grey.pixel(39, 29)), 255);

    for (const QRgb colour : {qRgb(255, 0, 0), qRgb(128, 128, 129), qRgb(0, 1, 0)}) {
        QImage coloured = page;
        coloured.setPixel(39, 29, colour);  // the very last dot
        EXPECT_EQ(GreyIfUncoloured(coloured).format(), QImage::Format_RGB32) << std::hex << colour;
    }
}

}  // namespace

namespace {

// A page written as PNG reads back dot for dot, in as many bits as it was
// given, with its resolution.
TEST(ReportTest, APngPageReadsBackDotForDot)
{
    QImage colour(37, 23, QImage::Format_RGB32);  // an odd width, so rows are padded
    colour.fill(Qt::white);
    colour.setDotsPerMeterX(11811);
    colour.setDotsPerMeterY(11811);
    colour.setPixel(0, 0, qRgb(200, 10, 30));
    colour.setPixel(36, 22, qRgb(0, 0, 0));
    colour.setPixel(5, 7, qRgb(12, 140, 250));
    const struct {
        const char *Name;
        QImage Page;
        int Depth;
    } cases[] = {
        {"colour", colour, 24},
        {"grey", colour.convertToFormat(QImage::Format_Grayscale8), 8},
        {"mono", colour.convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::ThresholdDither), 1},
    };
    for (const auto &c : cases) {
        const auto bytes = EncodePng(c.Page);
        ASSERT_TRUE(bytes) << c.Name;
        QImage back;
        ASSERT_TRUE(back.loadFromData(*bytes, "PNG")) << c.Name;
        EXPECT_EQ(back.size(), c.Page.size()) << c.Name;
        EXPECT_EQ(back.depth() == 32 ? 24 : back.depth(), c.Depth) << c.Name;
        EXPECT_EQ(back.dotsPerMeterX(), 11811) << c.Name;
        int differ = 0;
        for (int y = 0; y < back.height(); ++y)
            for (int x = 0; x < back.width(); ++x)
                differ += back.pixel(x, y) != c.Page.pixel(x, y);
        EXPECT_EQ(differ, 0) << c.Name;
    }
}

}  // namespace

namespace {

// A small page of the elements a label holds, each colour of which the
// case gives: a text, a framed shape, an EAN-13 and a picture (an SVG
// drawing or a raster image), turned or not.
struct GreyCase {
    const char *Name;
    TColor Text;
    TColor Frame;
    const char *SvgStroke;  // the drawing's stroke; nullptr: a raster image
    int PictureRotation;
    bool DrawnInGrey;  // what RenderPageImageInGrey draws in
};

void PrintTo(const GreyCase &c, std::ostream *os) { *os << c.Name; }

void buildPage(TReport &report, const GreyCase &c)
{
    report.SetPageSize(TThousandths(60000), TThousandths(40000));
    auto *text = report.Create<TReportMemo>();
    report.SetBounds(*text, 2_mm, 2_mm, 40_mm, 6_mm);
    text->Lines = {QStringLiteral("Čokolada 100 g")};
    text->Font = TFontDef{QStringLiteral("DejaVu Sans"), 10, c.Text};
    auto *shape = report.Create<TReportShape>();
    report.SetBounds(*shape, 44_mm, 2_mm, 10_mm, 6_mm);
    shape->Pen = TPenDef{c.Frame, 2, TPenStyle::psSolid};
    shape->Brush = TBrushDef{clWhite, TBrushStyle::bsSolid};
    auto *code = report.Create<TReportBarCode>();
    report.SetBounds(*code, 2_mm, 10_mm, 38_mm, 20_mm);
    code->Code = labelCode(TSymbology::Ean13, "590123412345", true);
    auto *picture = report.Create<TReportImage>();
    report.SetBounds(*picture, 42_mm, 12_mm, 15_mm, 15_mm);
    picture->Rotation = c.PictureRotation;
    if (c.SvgStroke) {
        picture->Picture = TPicture::FromSvg(QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' width='40' "
                                                            "height='40'><circle cx='20' cy='20' r='15' fill='none' "
                                                            "stroke='%1' stroke-width='3'/></svg>")
                                                 .arg(QLatin1String(c.SvgStroke))
                                                 .toUtf8());
    } else {
        QImage logo(20, 20, QImage::Format_RGB32);
        logo.fill(qRgb(90, 90, 90));
        picture->Picture = TPicture(logo);
    }
}

class GreyPageTest : public ::testing::TestWithParam<GreyCase> {};

// A page without colour is drawn straight in grey, dot for dot what the page
// drawn in colour gives in grey, and one bit a dot made row by row from it
// is what Qt's threshold makes of the page in colour; a page with colour,
// or with a picture whose colour is not known before it is drawn, is drawn
// in colour as before.
TEST_P(GreyPageTest, AGreyPageIsDrawnStraightInGreyDotForDot)
{
    const GreyCase &c = GetParam();
    TReport report;
    buildPage(report, c);
    const QImage colour = RenderPageImage(report, 300);
    const QImage drawn = RenderPageImageInGrey(report, 300);
    ASSERT_EQ(drawn.format(), c.DrawnInGrey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    ASSERT_EQ(drawn.size(), colour.size());
    EXPECT_EQ(drawn.dotsPerMeterX(), colour.dotsPerMeterX());
    if (!c.DrawnInGrey) {
        EXPECT_TRUE(drawn == colour);
        return;
    }
    const QImage grey = GreyIfUncoloured(colour);
    ASSERT_EQ(grey.format(), QImage::Format_Grayscale8);
    int differ = 0;
    for (int y = 0; y < grey.height(); ++y)
        differ += std::memcmp(grey.constScanLine(y), drawn.constScanLine(y), size_t(grey.width())) != 0;
    EXPECT_EQ(differ, 0) << "rows";
    const auto mono = EncodeMonoPng(drawn);
    ASSERT_TRUE(mono);
    QImage back;
    ASSERT_TRUE(back.loadFromData(*mono, "PNG"));
    EXPECT_EQ(back.depth(), 1);
    const QImage expected = colour.convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::ThresholdDither);
    differ = 0;
    for (int y = 0; y < back.height(); ++y)
        for (int x = 0; x < back.width(); ++x)
            differ += qGray(back.pixel(x, y)) != qGray(expected.pixel(x, y));
    EXPECT_EQ(differ, 0) << "dots of one bit";
}

INSTANTIATE_TEST_SUITE_P(Pages, GreyPageTest,
                         ::testing::Values(GreyCase{"black and grey", clBlack, 0x00808080, "black", 0, true},
                                           GreyCase{"a grey raster image", clBlack, clBlack, nullptr, 0, true},
                                           GreyCase{"a red text", clRed, clBlack, "black", 0, false},
                                           GreyCase{"a frame a hair off grey", clBlack, 0x00808081, "black", 0, false},
                                           GreyCase{"a drawing with colour", clBlack, clBlack, "#2040c0", 0, false},
                                           GreyCase{"a turned drawing", clBlack, clBlack, "black", 90, false}),
                         [](const auto &info) {
                             std::string name = info.param.Name;
                             for (char &ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

}  // namespace
