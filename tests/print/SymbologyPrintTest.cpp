// Every symbology a label can carry, printed by tessavo-print to a 300 dpi
// PNG, upright and turned by 90 degrees, and read back from the page: zbar
// on the whole page, ZXing-cpp cell by cell (its Debian build asserts on a
// page of several symbols), and for the symbologies neither reader knows,
// the page's bars compared with zint's.
#include "support/BarcodeCheck.h"
#include "support/Lengths.h"
#include "support/PdfRaster.h"
#include "support/PrintProgram.h"
#include "support/SheetFixture.h"

#include "catalogue/CatalogueStore.h"
#include "core/Units.h"

#include <QImage>
#include <QTransform>

#include <zint.h>

namespace {

using S = TSymbology;

struct SymbologyCase {
    TSymbology Symbology;
    const char *Code;
    bool Calc;
    const char *AddOn;
    const char *Reads;  // ZXing's text; nullptr where it does not know the symbology
    const char *Id;     // ZXing's symbology identifier, where it matters
    const char *Zbar;   // zbar's text; nullptr where it does not know the symbology
    int Zint = 0;       // otherwise zint's symbology, data and option
    const char *ZintData = nullptr;
    int ZintOption = 0;
};

// 24 symbologies, one to each cell of a 3 x 8 sheet.
const SymbologyCase kCases[] = {
    {S::Ean13, "590123412345", true, "12", "5901234123457 12", nullptr, "5901234123457"},
    {S::Ean8, "9638507", true, "", "96385074", nullptr, "96385074"},
    {S::UpcA, "03600029145", true, "", "036000291452", nullptr, "0036000291452"},
    {S::UpcE, "425261", true, "", "04252614", nullptr, "0042100005264"},
    {S::UpcE1, "425261", true, "", "14252611", nullptr, nullptr},
    {S::Code128B, "Tess-42", false, "", "Tess-42", nullptr, "Tess-42"},
    {S::Code128A, "TESS 42", false, "", "TESS 42", nullptr, "TESS 42"},
    {S::Code128C, "12345678", false, "", "12345678", nullptr, "12345678"},
    {S::Gs1_128, "(01)09521234543213", false, "", "0109521234543213", "]C1", "0109521234543213"},
    {S::Code39, "TESS 42", false, "", "TESS 42", nullptr, "TESS 42"},
    {S::Code39FullAscii, "Tess", false, "", "Tess", nullptr, nullptr},
    {S::Code93, "TESS-93", false, "", "TESS-93", nullptr, "TESS-93"},
    {S::Code93FullAscii, "Tess 93", false, "", "Tess 93", nullptr, nullptr},
    {S::Interleaved2of5, "12345670", false, "", "12345670", nullptr, "12345670"},
    {S::Industrial2of5, "123456", false, "", nullptr, nullptr, nullptr, BARCODE_C25IND, "123456"},
    {S::Matrix2of5, "123456", false, "", nullptr, nullptr, nullptr, BARCODE_C25STANDARD, "123456"},
    {S::Codabar, "40156", false, "", "40156", nullptr, "A40156B"},
    {S::Msi, "1234567", false, "", nullptr, nullptr, nullptr, BARCODE_MSI_PLESSEY, "1234567", 1},
    {S::PostNet, "55555", false, "", nullptr, nullptr, nullptr, BARCODE_POSTNET, "55555"},
    {S::QrCode, "https://tessavo.hr/čokolada?id=42", false, "", "https://tessavo.hr/čokolada?id=42", nullptr,
     "https://tessavo.hr/čokolada?id=42"},
    {S::DataMatrix, "Tessavo 42", false, "", "Tessavo 42", nullptr, nullptr},
    {S::Gs1DataMatrix, "(01)09521234543213(10)A1", false, "", "010952123454321310A1", "]d2", nullptr},
    {S::Pdf417, "Tessavo 42", false, "", "Tessavo 42", nullptr, nullptr},
    {S::Aztec, "Tessavo Aztec", false, "", "Tessavo Aztec", nullptr, nullptr},
};

class SymbologyPrintTest : public SheetFixture {
protected:
    void SetUp() override
    {
        SheetFixture::SetUp();
        WriteBuiltInCatalogue();
    }

    // A sheet of the 24 codes, each turned by the rotation, in a box of
    // 34 x 30 mm unturned in the middle of its 70 x 37 mm label.
    std::vector<QRectF> SaveSheet(const QString &id, int rotation)
    {
        TDimension *size = Catalogue.FindDimension("70,00 x 37,00");
        TQuire &q = Sheet(id, size);
        EXPECT_TRUE(SaveQuire(Catalogue, q, false));
        TQuireSheet sheet(Catalogue, q);
        sheet.BuildQuire();
        for (std::size_t i = 0; i < std::size(kCases) && i < sheet.Regions().size(); ++i) {
            const SymbologyCase &c = kCases[i];
            TSticky *design = Design(QString::number(100 + rotation + int(i)), size, [&] {
                auto *b = static_cast<TStickyBarCode *>(CreateStickyObject({}, TObjectKind::BarCode, TestObjects));
                b->SetSymbology(c.Symbology);
                b->SetCode(QString::fromUtf8(c.Code));
                b->SetAddsCheckDigit(c.Calc);
                b->SetAddOn(QString::fromUtf8(c.AddOn));
                b->SetShowText(c.Symbology != S::PostNet);
                const QSizeF box = rotation % 180 ? QSizeF(30, 34) : QSizeF(34, 30);
                const auto exact = [](double mm) { return Units::MmToThousandths(TMillimetres(mm)); };
                b->Box().SetExactLeft(exact((70 - box.width()) / 2));
                b->Box().SetExactTop(exact((37 - box.height()) / 2));
                b->Box().SetExactWidth(exact(box.width()));
                b->Box().SetExactHeight(exact(box.height()));
                b->Box().Rotation = rotation;
            });
            EXPECT_TRUE(SaveSticky(Catalogue, *design, false));
            sheet.Fill({sheet.Regions()[i].get()}, design);
        }
        EXPECT_TRUE(SaveQuireLayout(Catalogue, id, &sheet.Regions(), false));
        std::vector<QRectF> cells = CellRectsMm(sheet);
        cells.resize(std::min(cells.size(), std::size(kCases)));
        return cells;
    }
};

// The ink of an image, its frame left out.
QRect inkBox(const QImage &image)
{
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    QRect box;
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x)
            if (qGray(grey.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

// What neither reader knows: the bars on the page against zint's.
void compareWithZint(const SymbologyCase &c, QImage cell, int rotation)
{
    if (rotation)
        cell = cell.transformed(QTransform().rotate(-rotation)).convertToFormat(QImage::Format_RGB32);
    const QRect ink = inkBox(cell);
    if (c.Zint == BARCODE_POSTNET) {
        EXPECT_EQ(BarcodeCheck::BarHeights(cell, ink.bottom() - 1), BarcodeCheck::ZintPostNetHeights(c.ZintData))
            << c.Code << " at " << rotation;
        return;
    }
    const int row = ink.top() + ink.height() / 3;  // above the text
    EXPECT_EQ(BarcodeCheck::BarClasses(cell, row), BarcodeCheck::ZintBarClasses(c.Zint, c.ZintData, c.ZintOption))
        << SymbologyInfo(c.Symbology).Key << " at " << rotation;
}

TEST_F(SymbologyPrintTest, EverySymbologyReadsBackFromAPrintedPageUprightAndTurned)
{
    ASSERT_EQ(std::size(kCases), 24u);
    constexpr double dpi = 300;
    for (const int rotation : {0, 90}) {
        const QString id = QString::number(10 + rotation);
        const std::vector<QRectF> cells = SaveSheet(id, rotation);
        ASSERT_EQ(cells.size(), std::size(kCases));
        const QString png = m_dir.File(QStringLiteral("page%1.png").arg(rotation));
        // In a 34 mm box the EAN-13 with its add-on and the UPC-A have bars
        // narrower than till scanners need: refused unless forced.
        const ProgramRun refused = RunPrintProgram({"--catalog", m_dir.Path(), id, "--png", png, "--dpi", "300"});
        EXPECT_EQ(refused.Status, 4);
        EXPECT_TRUE(
            refused.Err.contains(QStringLiteral("Naljepnica %1 (Design %1): Crtice su preuske").arg(100 + rotation)))
            << refused.Err.toStdString();
        const ProgramRun run =
            RunPrintProgram({"--catalog", m_dir.Path(), id, "--png", png, "--dpi", "300", "--force"});
        ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
        const QImage page(png);
        ASSERT_FALSE(page.isNull());

        const auto zbar = ZbarCodes(page, m_dir.File("zbar.png"));
        ASSERT_TRUE(zbar) << "zbarimg is missing";
        for (std::size_t i = 0; i < std::size(kCases); ++i) {
            const SymbologyCase &c = kCases[i];
            const QString key = QString::fromLatin1(SymbologyInfo(c.Symbology).Key);
            if (c.Zbar) {
                EXPECT_TRUE(zbar->contains(QString::fromUtf8(c.Zbar)))
                    << key.toStdString() << " at " << rotation << ": zbar read " << zbar->join(" | ").toStdString();
            }
            const QImage cell = page.copy(MmToDotRect(cells[i], dpi) & page.rect());
            if (!c.Reads) {
                compareWithZint(c, cell, rotation);
                continue;
            }
            const auto read = BarcodeCheck::DecodeAny(cell, c.Symbology == S::Code39FullAscii);
            EXPECT_EQ(read.Text, QString::fromUtf8(c.Reads))
                << key.toStdString() << " at " << rotation << " (" << read.Format.toStdString() << ")";
            if (c.Id) {
                EXPECT_EQ(read.Id, QString::fromLatin1(c.Id)) << key.toStdString() << " at " << rotation;
            }
        }
    }
}

// Code 128 with code sets of its own choosing and GS1-128 with FNC1 after
// fields of variable length, each in a 64 mm box, printed to PDF and read
// back from the page rasterised at 300 dpi: ZXing cell by cell, zbar on the
// whole page. A code too long for its box is refused, by design and cell.
TEST_F(SymbologyPrintTest, ShortestCode128ReadsBackFromAPdf)
{
    const struct {
        TSymbology Symbology;
        const char *Code;
        double WidthMm;
    } cases[] = {
        {S::Gs1_128, "(01)09521234543213(17)261231(10)ABC123", 64},
        {S::Gs1_128, "(10)ABC123(01)09521234543213", 64},
        {S::Gs1_128, "(10)A1B2(21)12345678(17)261231", 64},
        {S::Gs1_128, "(01)09521234543213(3103)001250", 64},
        {S::Code128, "Artikl 12345678 kom", 64},
        {S::Code128, "HR-2026-000123/7", 64},
        {S::Code128, "1234567890ABC", 64},
        {S::Code128, "Tessavo 1234567890 Tessavo 1234567890 Tessavo 1234567890 Tessavo", 10},
    };
    TDimension *size = Catalogue.FindDimension("70,00 x 37,00");
    TQuire &q = Sheet(QStringLiteral("60"), size);
    ASSERT_TRUE(SaveQuire(Catalogue, q, false));
    TQuireSheet sheet(Catalogue, q);
    sheet.BuildQuire();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto &c = cases[i];
        TSticky *design = Design(QString::number(200 + int(i)), size, [&] {
            auto *b = static_cast<TStickyBarCode *>(CreateStickyObject({}, TObjectKind::BarCode, TestObjects));
            b->SetSymbology(c.Symbology);
            b->SetCode(QString::fromUtf8(c.Code));
            b->Box().SetExactLeft(Units::MmToThousandths(3_mm));
            b->Box().SetExactTop(Units::MmToThousandths(5_mm));
            b->Box().SetExactWidth(Units::MmToThousandths(TMillimetres(c.WidthMm)));
            b->Box().SetExactHeight(Units::MmToThousandths(25_mm));
        });
        ASSERT_TRUE(SaveSticky(Catalogue, *design, false));
        sheet.Fill({sheet.Regions()[i].get()}, design);
    }
    ASSERT_TRUE(SaveQuireLayout(Catalogue, q.ID(), &sheet.Regions(), false));
    const std::vector<QRectF> cells = CellRectsMm(sheet);

    const QString pdf = m_dir.File("code128.pdf");
    const ProgramRun refused = RunPrintProgram({"--catalog", m_dir.Path(), "60", "--pdf", pdf});
    EXPECT_EQ(refused.Status, 4);
    EXPECT_TRUE(
        refused.Err.startsWith(QStringLiteral("tessavo-print: Naljepnica 207 (Design 207): Okvir je premalen za kod")))
        << refused.Err.toStdString();
    EXPECT_FALSE(QFile::exists(pdf));
    const ProgramRun run = RunPrintProgram({"--catalog", m_dir.Path(), "60", "--pdf", pdf, "--force"});
    ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
    const QImage page = RasterisePdf(pdf, 300);
    ASSERT_FALSE(page.isNull());
    const auto zbar = ZbarCodes(page, m_dir.File("zbar.png"));
    ASSERT_TRUE(zbar) << "zbarimg is missing";
    for (std::size_t i = 0; i + 1 < std::size(cases); ++i) {
        const auto &c = cases[i];
        const QString data = LinearData(TLabelCode{c.Symbology, QString::fromUtf8(c.Code)}).Data;
        const auto read = BarcodeCheck::DecodeAny(page.copy(MmToDotRect(cells[i], 300) & page.rect()));
        EXPECT_EQ(read.Text, data) << c.Code;
        EXPECT_EQ(read.Id, c.Symbology == S::Gs1_128 ? QStringLiteral("]C1") : QStringLiteral("]C0")) << c.Code;
        EXPECT_TRUE(zbar->contains(data)) << c.Code << ": zbar read " << zbar->join(" | ").toStdString();
    }
}

}  // namespace
