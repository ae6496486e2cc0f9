// Codes on the dots of the device they print on: sheets of codes, each cell
// with its own data, printed by tessavo-print as a PNG at a printer's
// resolution, as a PDF made for that printer (rasterised at it) and as a
// PDF for any printer (rasterised at 300 and 600 dpi), and a roll through a
// Zebra queue at 203 dpi. The cells of a sheet stand at every fraction of a
// dot. Each code that prints is read, cell by cell, by ZXing-cpp, and the
// whole page by zbar; each that could not be read is refused.
#include "support/BarcodeCheck.h"
#include "support/Lengths.h"
#include "support/PdfRaster.h"
#include "support/PrintProgram.h"
#include "support/SheetFixture.h"
#include "support/TestCups.h"
#include "support/ZplLabels.h"

#include "catalogue/CatalogueStore.h"

#include <QFile>
#include <QImageReader>
#include <QRegularExpression>

#include <set>

namespace {

// What the readers give for a GS1 code: its element string without
// brackets and separators.
QString plain(QString text) { return text.remove(QRegularExpression(QStringLiteral("[()\\x1d]"))); }

struct CodeCase {
    const char *Name;
    TSymbology Symbology;
    const char *Size;       // the label, a built-in size
    QSizeF BoxMm;           // the code's box at the label's corner
    const char *Data;       // with %1, the record's number, four digits
    bool CheckDigit;        // the program adds it
    int Records;            // cells filled
    std::set<int> Refused;  // the resolutions it does not print at; 0 for any printer
};

void PrintTo(const CodeCase &c, std::ostream *os) { *os << c.Name; }

// The GS1 check digit of the digits.
QString withCheckDigit(const QString &digits)
{
    int sum = 0;
    for (int i = 0; i < digits.size(); ++i)
        sum += digits.at(digits.size() - 1 - i).digitValue() * (i % 2 == 0 ? 3 : 1);
    return digits + QString::number((10 - sum % 10) % 10);
}

// The boxes, and a module of two dots at least: Code 128 of 8 digits has 99
// modules with its quiet zones, 0.178 mm in 17.65 mm (one dot at 203 dpi,
// two at 300); of 16 digits 143, 0.123 mm (one dot at 300, two at 600).
// The GS1-128 of 64 mm takes one dot at 203 dpi. An EAN-13 of 34 mm takes
// 0.30 mm, which is 2 dots at 203 and 3 at 300 dpi (below the 0.264 mm of
// till scanners) and 7 at 600; an EAN-8 of 24.5 mm likewise. The QR code
// of 9 mm has 29 modules, two dots at 203 dpi.
const CodeCase kCases[] = {
    {"Code128", TSymbology::Code128, "17,80 x 10,00", {17.65, 7}, "1234%1", false, 270, {203}},
    {"Code128Long", TSymbology::Code128, "17,80 x 10,00", {17.65, 7}, "12345678%1%1", false, 30, {0, 203, 300}},
    {"Gs1_128",
     TSymbology::Gs1_128,
     "70,00 x 37,00",
     {64, 20},
     "(01)03850987654324(17)271231(10)LOT%1",
     false,
     24,
     {203}},
    {"Ean13", TSymbology::Ean13, "38,00 x 21,20", {34, 18}, "38500012%1", true, 65, {203, 300}},
    {"Ean8", TSymbology::Ean8, "38,00 x 21,20", {24.5, 18}, "385%1", true, 65, {203, 300}},
    {"Qr", TSymbology::QrCode, "17,80 x 10,00", {9, 9}, "Q%1", false, 270, {}},
};

// An output: a PNG at the resolution, a PDF made for it (0: for any
// printer), read back at the resolution.
struct Output {
    const char *Name;
    bool Png;
    int MadeFor;
    int ReadAt;
};
void PrintTo(const Output &o, std::ostream *os) { *os << o.Name; }

const Output kOutputs[] = {
    {"Png203", true, 203, 203},     {"Png300", true, 300, 300},     {"Png600", true, 600, 600},
    {"Pdf203", false, 203, 203},    {"Pdf300", false, 300, 300},    {"Pdf600", false, 600, 600},
    {"PdfAnyAt300", false, 0, 300}, {"PdfAnyAt600", false, 0, 600},
};

class DeviceDotsTest : public SheetFixture, public ::testing::WithParamInterface<std::tuple<CodeCase, Output>> {
protected:
    QString expected(const CodeCase &c, int record) const
    {
        const QString data = QString::fromLatin1(c.Data).arg(record + 1, 4, 10, QLatin1Char('0'));
        return c.CheckDigit ? withCheckDigit(data) : plain(data);
    }

    // A sheet of the case's size, every cell holding the code of a record.
    std::vector<QRectF> Prepare(const CodeCase &c)
    {
        WriteBuiltInCatalogue();
        TDimension *size = Catalogue.FindDimension(QString::fromLatin1(c.Size));
        EXPECT_NE(size, nullptr) << c.Size;
        TSticky *design = Design("2", size, [&c] {
            auto *code = static_cast<TStickyBarCode *>(CreateStickyObject({}, TObjectKind::BarCode, TestObjects));
            code->SetSymbology(c.Symbology);
            code->SetCode(QStringLiteral("${Kod}"));
            code->SetAddsCheckDigit(c.CheckDigit);
            placeExactly(*code, QRect(0, 0, qRound(c.BoxMm.width() * 1000), qRound(c.BoxMm.height() * 1000)));
        });
        EXPECT_TRUE(SaveSticky(Catalogue, *design, false));
        QString records = QStringLiteral("Kod\r\n");
        for (int k = 0; k < c.Records; ++k)
            records += QString::fromLatin1(c.Data).arg(k + 1, 4, 10, QLatin1Char('0')) + QStringLiteral("\r\n");
        m_data = m_dir.Write(QStringLiteral("kodovi.csv"), records.toUtf8());
        return SaveFilledSheet("3", design);
    }

    // Every filled cell's code read by ZXing-cpp from its own cell, and
    // every code by zbar from the whole page.
    void ExpectEveryCodeRead(const CodeCase &c, const QImage &page, const std::vector<QRectF> &cells, int dpi)
    {
        ASSERT_FALSE(page.isNull());
        QStringList all;
        for (int k = 0; k < c.Records; ++k) {
            const QString want = expected(c, k);
            all << want;
            const QImage cell = page.copy(MmToDotRect(cells[std::size_t(k)], dpi).adjusted(1, 1, -1, -1));
            EXPECT_EQ(plain(BarcodeCheck::DecodeAny(cell).Text), want) << "cell " << k + 1 << " at " << dpi << " dpi";
        }
        const auto zbar = ZbarCodes(page, m_dir.File(QStringLiteral("zbar.png")));
        ASSERT_TRUE(zbar) << "zbarimg failed";
        QStringList read;
        for (const QString &code : *zbar)
            read << plain(code);
        read.sort();
        all.sort();
        EXPECT_EQ(read, all) << "zbar at " << dpi << " dpi";
    }

    QString m_data;
};

TEST_P(DeviceDotsTest, EveryCodeThatPrintsReadsAndNoneElse)
{
    const auto &[c, out] = GetParam();
    const std::vector<QRectF> cells = Prepare(c);
    const QString file = m_dir.File(QLatin1String(out.Png ? "sheet.png" : "sheet.pdf"));
    QStringList arguments{"--catalog", m_dir.Path(), "3", "--data", m_data};
    if (out.Png)
        arguments << "--png" << file << "--dpi" << QString::number(out.MadeFor) << "--mono";
    else
        arguments << "--pdf" << file;
    if (!out.Png && out.MadeFor > 0)
        arguments << "--dpi" << QString::number(out.MadeFor);
    const ProgramRun run = RunPrintProgram(arguments);
    if (c.Refused.count(out.MadeFor) > 0) {
        EXPECT_EQ(run.Status, 4) << run.Err.toStdString();
        EXPECT_FALSE(QFile::exists(file));
        return;
    }
    ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
    QImageReader png(file);
    png.setAllocationLimit(0);  // a page at 600 dpi is beyond the size Qt reads by default
    const QImage page = out.Png ? png.read() : RasterisePdfAsPrinted(file, out.ReadAt);
    ExpectEveryCodeRead(c, page, cells, out.ReadAt);
}

INSTANTIATE_TEST_SUITE_P(Codes, DeviceDotsTest,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::ValuesIn(kOutputs)),
                         [](const auto &info) {
                             return std::string(std::get<0>(info.param).Name) + "_" + std::get<1>(info.param).Name;
                         });

// Roll labels of 57 x 32 mm with Code 128 of 8 digits in a 40 mm box
// (0.404 mm, 3 dots), through CUPS's Zebra driver at 203 dpi: eight labels
// whose codes stand an eighth of a dot apart, each read by both readers from
// what the printer receives.
class ZebraDotsTest : public SheetFixture {
protected:
    TestCups m_cups;
};

TEST_F(ZebraDotsTest, CodesAnEighthOfADotApartAllRead)
{
    ASSERT_TRUE(m_cups.Error().isEmpty()) << m_cups.Error().toStdString();
    ASSERT_TRUE(m_cups.AddQueue("Zebra", "drv:///sample.drv/zebra.ppd")) << m_cups.Error().toStdString();
    WriteBuiltInCatalogue();
    TDimension *size = Size(57_mm, 32_mm, 3, 9);
    ASSERT_TRUE(SaveNewDimension(Catalogue, *size));
    TSticky *design = Design("2", size);
    ASSERT_TRUE(SaveSticky(Catalogue, *design, false));
    TQuire &roll = Sheet("9", size, 0, 1);
    roll.SetPaper(RollPaper());
    ASSERT_TRUE(SaveQuire(Catalogue, roll, false));
    TQuireSheet sheet(Catalogue, roll);
    sheet.BuildQuire();
    sheet.Fill(ChooseCells(sheet.Regions(), 0, 0, 0), design);
    ASSERT_TRUE(SaveQuireLayout(Catalogue, "9", &sheet.Regions(), false, nullptr, sheet.LayoutExtras()));

    const double eighth = 25.4 / 203 / 8 * 1000;  // thousandths of a millimetre
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        const QString data = QStringLiteral("1234567%1").arg(k);
        TestObjects.clear();
        auto *code = static_cast<TStickyBarCode *>(CreateStickyObject({}, TObjectKind::BarCode, TestObjects));
        code->SetSymbology(TSymbology::Code128);
        code->SetCode(data);
        placeExactly(*code, QRect(qRound(3000 + k * eighth), 2000, 40000, 20000));
        ASSERT_TRUE(SaveStickyObjects(Catalogue, "2", TestObjects, false));
        TestObjects.clear();

        const ProgramRun run = RunPrintProgram({"--catalog", m_dir.Path(), "9", "--printer", "Zebra"});
        ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
        ASSERT_TRUE(m_cups.WaitForJobs()) << m_cups.Error().toStdString();
        QFile device(m_cups.DeviceFile("Zebra"));
        ASSERT_TRUE(device.open(QIODevice::ReadOnly)) << "nothing reached the printer";
        const std::vector<ZplLabel> labels = ZplLabels(device.readAll());
        ASSERT_EQ(labels.size(), 1u);
        EXPECT_EQ(BarcodeCheck::DecodeAny(labels[0].Image).Text, data);
        const auto zbar = ZbarCodes(labels[0].Image, m_dir.File(QStringLiteral("zbar.png")));
        ASSERT_TRUE(zbar) << "zbarimg failed";
        EXPECT_EQ(*zbar, QStringList{data});
    }
}

}  // namespace
