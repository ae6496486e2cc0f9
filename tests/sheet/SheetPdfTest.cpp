// A filled sheet written as PDF and read back from paper-like pixels: every
// barcode decodes, every text starts where the geometry puts it, and no
// frame reaches the paper.
#include "core/Units.h"
#include "printing/PagePrinter.h"
#include "report/ReportRenderer.h"
#include "sheet/SheetProblems.h"
#include "support/BarcodeCheck.h"
#include "support/Lengths.h"
#include "support/PdfRaster.h"
#include "support/SheetFixture.h"

#include <QFontMetricsF>
#include <QPrinter>

namespace {

// The PDF is turned into pixels at this resolution and the lengths are converted with it, so both
// must use the same value. One millimetre is about 11.8 pixels.
constexpr int kDpi = 300;

// Sets up a full page of 24 labels, three across and eight down, with one design in the middle
// column and the other on both sides of it. The tests write or print the page, turn the PDF into
// an image, and look at it where the report's own geometry says things lie.
class SheetPdfTest : public SheetFixture {
protected:
    void SetUp() override
    {
        SheetFixture::SetUp();
        dim = Size(70_mm, 37_mm, 3, 8);
        // The two lengths at the end are the design's left and top margins, which the position
        // checks add to the cell's corner.
        a = Design(
            "4", dim, [] { label("400638133393"); }, 2_mm, 1_mm);
        b = Design(
            "5", dim, [] { label("590123412345"); }, 2_mm, 1_mm);
        TQuire &q = Sheet("12", dim);
        sheet = std::make_unique<TQuireSheet>(Catalogue, q);
        sheet->BuildQuire();
        // All cells first, then column 2 over them; the other way round the first design would
        // cover the second.
        sheet->Fill(ChooseCells(sheet->Regions(), 0, 0, 0), a);
        sheet->Fill(ChooseCells(sheet->Regions(), 3, 0, 2), b);
    }

    // A numbered text at the top and an EAN-13 below it.
    static void label(const char *code)
    {
        auto *text = static_cast<TStickyText *>(CreateStickyObject({}, TObjectKind::Text, TestObjects));
        text->Element().Lines = {"Cijena %x%"};
        // Boxes are kept in pixels at 96 to the inch, so 60 mm is about 227, whatever the
        // resolution of the output.
        text->Element().Width = Units::MmToPixels(60_mm, 96);
        text->Element().Height = Units::MmToPixels(8_mm, 96);
        text->SetAutoNumber(true);
        // The number runs over the cells of the sheet and not per design: the fifth cell prints
        // "Cijena 5" although it belongs to the second design.
        text->SetAutoNumberStart(1);
        auto *barcode = static_cast<TStickyBarCode *>(CreateStickyObject({}, TObjectKind::BarCode, TestObjects));
        barcode->SetCodeType(1);
        barcode->SetCode(code);
        // The code has twelve digits and the thirteenth is added: 400638133393 is read back as
        // 4006381333931.
        barcode->SetAddsCheckDigit(true);
        // The text ends at 8 mm and the bars run from 11 to 33 mm, so with the 1 mm top margin
        // both stay within the 37 mm label.
        barcode->Box().Top = Units::MmToPixels(11_mm, 96);
        barcode->Box().Width = Units::MmToPixels(60_mm, 96);
        barcode->Box().Height = Units::MmToPixels(22_mm, 96);
    }

    static QRect pixels(TThousandths left, TThousandths top, TThousandths width, TThousandths height)
    {
        // Lengths are in thousandths of a millimetre: 70000 gives 826.8 and is rounded to 827
        // pixels.
        auto px = [](TThousandths length) { return int(std::lround(Units::ThousandthsToDots(length, kDpi))); };
        return QRect(px(left), px(top), px(width), px(height));
    }
    static QRect pixels(const TReportElement &e) { return pixels(e.Left, e.Top, e.Width, e.Height); }

    QImage writeAndRasterise()
    {
        const QString pdf = m_dir.File("sheet.pdf");
        QString error;
        // Without runs the writing with the cell frames hidden and passes on its result.
        const bool ok =
            sheet->Frames().Without([&](const TReport &r) { return WritePagesPdf(TPages::One(r), pdf, &error); });
        EXPECT_TRUE(ok) << error.toStdString();
        return RasterisePdf(pdf, kDpi);
    }

    TDimension *dim = nullptr;
    TSticky *a = nullptr;
    TSticky *b = nullptr;
    std::unique_ptr<TQuireSheet> sheet;
};

TEST_F(SheetPdfTest, EveryBarcodeDecodesAndEveryTextStartsInPlace)
{
    const QImage page = writeAndRasterise();
    // Stops here when the PDF could not be turned into an image, since the checks below read its
    // pixels.
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(page.width(), 2480);  // A4 at 300 dpi
    ASSERT_EQ(sheet->Regions().size(), 24u);

    // label() sets no font, so the expected ink rests on the text object's default being this one.
    QFont font = TFontDef{QStringLiteral("Tahoma"), 12}.ToQFont();
    // The image is there for its resolution alone: font metrics made for a device are measured in
    // that device's dots, here 300 to the inch (11811 to the metre), and so compare directly with
    // the page.
    QImage probe(1, 1, QImage::Format_RGB32);
    probe.setDotsPerMeterX(int(std::lround(kDpi / 0.0254)));
    probe.setDotsPerMeterY(int(std::lround(kDpi / 0.0254)));
    const QFontMetricsF metrics(font, &probe);

    for (size_t i = 0; i < sheet->Regions().size(); ++i) {
        const TRegionDef &cell = *sheet->Regions()[i];
        const auto &children = cell.ppRegion->Children();
        // Children keep the order in which label() made them, text first, so children[0] below is
        // the text.
        ASSERT_EQ(children.size(), 2u);

        // Cut to one cell, so the reader sees a single symbol.
        const auto decoded = BarcodeCheck::Decode(page.copy(pixels(*cell.ppRegion)));
        EXPECT_TRUE(decoded.Valid) << "cell " << i;
        EXPECT_EQ(decoded.Text, cell.ColIx == 1 ? QStringLiteral("5901234123457") : QStringLiteral("4006381333931"))
            << "cell " << i;

        // Where the first line's ink should start: the memo's corner plus the
        // glyphs' own offset from it.
        const TReportElement &memo = *children[0];
        const QString line = QStringLiteral("Cijena %1").arg(i + 1);
        const QRectF ink = metrics.tightBoundingRect(line);
        // Left unrounded so as not to eat into the tolerance: a text at 72 mm starts at 72000 /
        // 25400 * 300 = 850.4 pixels, plus the first glyph's own offset.
        const double expectLeft = memo.Left.Value() / 25400.0 * kDpi + ink.left();
        // The ink rectangle is measured from the baseline, so its top is negative; adding the
        // ascent turns it into a distance from the top of the text.
        const double expectTop = memo.Top.Value() / 25400.0 * kDpi + metrics.ascent() + ink.top();
        const QRect area = pixels(memo);
        // When no dark pixel is found these stay huge and both position checks fail, so a missing
        // text cannot pass.
        int inkLeft = INT_MAX, inkTop = INT_MAX;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (qGray(page.pixel(x, y)) < 128) {
                    // Left and top are sought separately, since the leftmost and the highest ink
                    // may belong to different letters. Pixels lighter than half grey, such as
                    // smoothed edges, do not count.
                    inkLeft = std::min(inkLeft, x);
                    inkTop = std::min(inkTop, y);
                }
        // 0.3 mm, about 3.5 pixels.
        const double tolerance = 0.3 / 25.4 * kDpi;
        EXPECT_NEAR(inkLeft, expectLeft, tolerance) << "cell " << i;
        EXPECT_NEAR(inkTop, expectTop, tolerance) << "cell " << i;
        // The geometry itself: cell corner + design margin.
        EXPECT_EQ(memo.Left, Units::MmToThousandths(sheet->Quire().CalcLeft(cell.ColIx) + 2_mm));
        EXPECT_EQ(memo.Top, Units::MmToThousandths(sheet->Quire().CalcTop(cell.RowIx) + 1_mm));

        // No frame on paper: the cell's corner is white.
        const QRect r = pixels(*cell.ppRegion);
        // The design's margins keep its content about 24 pixels from the left and 12 from the top,
        // so a cell frame is the one thing that could darken this pixel.
        EXPECT_EQ(page.pixel(r.topLeft() + QPoint(2, 2)), qRgb(255, 255, 255)) << "cell " << i;
    }
    // The frames are back in the preview.
    const QImage preview = RenderPageImage(sheet->Report(), kDpi);
    // The same offset is dark in the preview, which shows that the white pixel checked above does
    // lie on the frame's line.
    EXPECT_LT(qGray(preview.pixel(pixels(*sheet->Regions()[4]->ppRegion).topLeft() + QPoint(2, 2))), 128);
}

TEST_F(SheetPdfTest, PrintingGoesThroughTheSameRendering)
{
    QPrinter printer(QPrinter::HighResolution);
    // Printing into a PDF takes the printer's path without a device.
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString path = m_dir.File("printed.pdf");
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
    ASSERT_TRUE(sheet->Frames().Without([&](const TReport &r) { return PrintPages(TPages::One(r), printer); }));
    const QImage page = RasterisePdf(path, kDpi);
    ASSERT_FALSE(page.isNull());
    // Cell 6 is the first of the third row, so it carries the first design's code.
    const TRegionDef &cell = *sheet->Regions()[6];
    const auto decoded = BarcodeCheck::Decode(page.copy(pixels(*cell.ppRegion)));
    EXPECT_EQ(decoded.Text, QStringLiteral("4006381333931"));
    EXPECT_EQ(page.pixel(pixels(*cell.ppRegion).topLeft() + QPoint(2, 2)), qRgb(255, 255, 255));
}

TEST_F(SheetPdfTest, AFailedPdfLeavesNothingBehind)
{
    QString error;
    // The folder "missing" was not made, so the file cannot be created.
    EXPECT_FALSE(WritePagesPdf(TPages::One(sheet->Report()), m_dir.File("missing/sheet.pdf"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(m_dir.File("missing/sheet.pdf")));
}

// The check digit of an EAN-13, computed here rather than by the encoder.
QString withCheckDigit(const QString &twelve)
{
    // Weights 1 and 3 alternate from the left: 590123412345 gives 17 + 3 * 22 = 83, and 7 fills it
    // up to 90.
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += twelve[i].digitValue() * (i % 2 ? 3 : 1);
    // The outer remainder turns 10 into 0 when the sum is already a multiple of ten.
    return twelve + QString::number((10 - sum % 10) % 10);
}

// A full sheet of 70 x 37 mm labels, each framed by a rounded rectangle at
// its edge and carrying an EAN-13 of its own: on the whole page at print
// resolution both readers find every symbol. zbar reads the page as it is;
// ZXing-cpp is given each cell with its frame, since the build at hand
// cannot take several symbols on one image.
TEST_F(SheetFixture, AWholePageOfFramedLabelsScansWithTwoReaders)
{
    TDimension *dim = Size(70_mm, 37_mm, 3, 8);
    TQuire &q = Sheet("1", dim);
    TQuireSheet sheet(Catalogue, q);
    sheet.BuildQuire();
    QStringList expected;
    for (size_t i = 0; i < sheet.Regions().size(); ++i) {
        // Codes run from 590123412100 to 590123412123, a different one for each cell, so a symbol
        // read from the wrong label is noticed.
        const QString code = QStringLiteral("590123412%1").arg(i + 100, 3, 10, QLatin1Char('0'));
        TSticky *design = Design(QString::number(i + 1), dim, [&] {
            auto &frame = *static_cast<TStickyShape *>(CreateStickyObject({}, TObjectKind::Shape, TestObjects));
            frame.Element().Shape = TShapeType::stRoundRect;
            frame.Element().Pen = TPenDef{clBlack, 3, TPenStyle::psSolid};
            // No fill, so the rectangle is an outline alone.
            frame.Element().Brush = TBrushDef{clWhite, TBrushStyle::bsClear};
            frame.Box().SetExactWidth(TThousandths(70000));
            frame.Box().SetExactHeight(TThousandths(37000));
            auto &barcode = *static_cast<TStickyBarCode *>(CreateStickyObject({}, TObjectKind::BarCode, TestObjects));
            barcode.SetCodeType(1);
            barcode.SetAddsCheckDigit(true);
            barcode.SetCode(code);
            // The barcode takes 12 to 52 mm across and 6 to 31 mm down, which leaves blank paper
            // between the bars and the frame; EAN-13 readers need it at both sides.
            barcode.Box().SetExactLeft(TThousandths(12000));
            barcode.Box().SetExactTop(TThousandths(6000));
            barcode.Box().SetExactWidth(TThousandths(40000));
            barcode.Box().SetExactHeight(TThousandths(25000));
        });
        sheet.Fill({sheet.Regions()[i].get()}, design);
        expected << withCheckDigit(code);
    }
    // A design that failed to load would otherwise show up below as a symbol that could not be
    // read.
    ASSERT_TRUE(TSheetProblems(sheet).FileErrors().isEmpty())
        << TSheetProblems(sheet).FileErrors().join('\n').toStdString();
    const QString pdf = m_dir.File("page.pdf");
    ASSERT_TRUE(sheet.Frames().Without([&](const TReport &r) { return WritePagesPdf(TPages::One(r), pdf); }));
    const QImage page = RasterisePdf(pdf, 300);
    ASSERT_EQ(page.width(), 2480) << "pdftoppm failed";

    const auto zbar = ZbarCodes(page, m_dir.File("page.png"));
    ASSERT_TRUE(zbar) << "zbarimg failed";
    QStringList read = *zbar;
    // zbarimg puts the kind of symbol before the digits; what is left can be compared with the
    // expected codes.
    for (QString &code : read)
        code.remove(QStringLiteral("EAN-13:"));
    // Symbols come in the order they were found, not in cell order. Sorted lists still show a
    // missing, extra or misread code; the loop below checks which cell holds which.
    read.sort();
    QStringList sorted = expected;
    sorted.sort();
    EXPECT_EQ(read, sorted);

    for (size_t i = 0; i < sheet.Regions().size(); ++i) {
        const TReportRegion &cell = *sheet.Regions()[i]->ppRegion;
        // Rounds as SheetPdfTest::pixels does; that helper belongs to another fixture and cannot
        // be reached from here.
        const auto px = [](TThousandths length) { return int(std::lround(Units::ThousandthsToDots(length, 300))); };
        const QRect r(px(cell.Left), px(cell.Top), px(cell.Width), px(cell.Height));
        EXPECT_EQ(BarcodeCheck::Decode(page.copy(r)).Text, expected[int(i)]) << "cell " << i;
    }
}

}  // namespace
