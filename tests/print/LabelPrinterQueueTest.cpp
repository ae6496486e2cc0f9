// A roll of labels printed by tessavo-print on real queues of Debian's
// label-printer drivers, in a CUPS of the test's own whose devices are
// files: CUPS's Zebra ZPL driver (203 dpi), the DYMO LabelWriter 450
// (printer-driver-dymo, 300 dpi) and the Brother QL-800
// (printer-driver-ptouch, 300 dpi). What each driver wrote for its printer
// is decoded back to the labels the printer would print; every code on
// them is read by ZXing-cpp and zbar, and stands where Tessavo's own PNG at
// the printer's resolution has it.
#include "support/BarcodeCheck.h"
#include "support/BrotherQlLabels.h"
#include "support/DymoLabels.h"
#include "support/PdfRaster.h"
#include "support/PrintProgram.h"
#include "support/SheetFixture.h"
#include "support/TestCups.h"
#include "support/ZplLabels.h"

#include "catalogue/CatalogueStore.h"
#include "catalogue/Paper.h"
#include "cups/CupsPrinting.h"

#include <QFile>
#include <QPainter>
#include <QProcess>

#include <tuple>

namespace {

// A label as the printer would print it: the image of what it prints,
// where the label's top-left corner lies on it and the label's size in
// dots, as the printer language says it (a width of 0 where it does not).
struct Printed {
    QImage Image;
    QPoint LabelAt;
    QSize LabelDots;
};

std::vector<Printed> zebraLabels(const QByteArray &stream)
{
    std::vector<Printed> labels;
    for (const ZplLabel &label : ZplLabels(stream))
        labels.push_back({label.Image, {}, {label.PrintWidth, label.Image.height()}});
    return labels;
}

// The LabelWriter 450's head is 672 dots across; the label's left edge
// lies on its first dot.
std::vector<Printed> dymoLabels(const QByteArray &stream)
{
    std::vector<Printed> labels;
    for (const QImage &label : DymoLabels(stream, 672))
        labels.push_back({label, {}, {0, label.height()}});
    return labels;
}

// The QL-800's head is 720 dots across. Its driver lays each line of the
// page right to left from the head's last pin, so the page's left edge,
// on a tape 62 mm wide (732 dots at 300 dpi), lies 12 dots left of the
// first pin. The label's length is its raster lines and the feed before
// and after them.
std::vector<Printed> brotherLabels(const QByteArray &stream)
{
    std::vector<Printed> labels;
    for (const BrotherQlPage &page : BrotherQlPages(stream)) {
        QImage image(page.Image.width(), page.Image.height() + 2 * page.Margin, QImage::Format_Grayscale8);
        image.fill(255);
        for (int y = 0; y < page.Image.height(); ++y)
            std::copy_n(page.Image.constScanLine(y), image.width(), image.scanLine(y + page.Margin));
        const int tape = qRound(page.MediaWidthMm / 25.4 * 300);
        labels.push_back({image, {image.width() - tape, 0}, {tape, image.height()}});
    }
    return labels;
}

struct QueueCase {
    const char *Name;
    const char *Driver;  // the model as lpadmin -m takes it
    int Dpi;
    QSizeF LabelMm;
    const char *Format;  // what the job gave the queue
    std::vector<Printed> (*Decode)(const QByteArray &);
};

void PrintTo(const QueueCase &queue, std::ostream *os) { *os << queue.Name; }

const QueueCase kQueues[] = {
    {"Zebra", "drv:///sample.drv/zebra.ppd", 203, {56, 29}, "application/vnd.cups-raster", zebraLabels},
    {"Dymo", "dymo:0/cups/model/lw450.ppd", 300, {56, 29}, "application/vnd.cups-raster", dymoLabels},
    {"Brother",
     "ptouch:0/ppd/ptouch-driver/Brother-QL-800-ptouch-ql.ppd",
     300,
     {62, 29},
     "application/pdf",
     brotherLabels},
};

// The codes of the design, their boxes in millimetres on the label, and
// what each record puts in them. The EAN-13 of 43 mm takes 3 dots a module
// at 203 dpi (0.375 mm; 2 dots would be narrower than till scanners need).
struct CodeCase {
    TSymbology Symbology;
    const char *Field;
    QRectF BoxMm;
    const char *ZxingFormat;
};
const CodeCase kCodes[] = {
    {TSymbology::Ean13, "EAN", {1.5, 3, 43, 11}, "EAN-13"},
    {TSymbology::Code128, "Broj", {1.5, 16, 26, 10}, "Code128"},
    {TSymbology::QrCode, "Oznaka", {45.5, 3, 10, 10}, "QRCode"},
};
const int kRecords = 3;

// The GS1 check digit, worked out here on its own.
QString withCheckDigit(const QString &digits)
{
    int sum = 0;
    for (int i = 0; i < digits.size(); ++i)
        sum += digits.at(digits.size() - 1 - i).digitValue() * (i % 2 == 0 ? 3 : 1);
    return digits + QString::number((10 - sum % 10) % 10);
}

// What each code of the record reads as, in the order of kCodes.
QStringList readsOf(int record)
{
    return {withCheckDigit(QStringLiteral("38500123%1").arg(record + 1, 4, 10, QLatin1Char('0'))),
            QStringLiteral("4100%1").arg(record + 1, 4, 10, QLatin1Char('0')),
            QStringLiteral("TS %1").arg(record + 1, 4, 10, QLatin1Char('0'))};
}

// What the printer prints on the label, in the label's own frame of the
// given size; white past what it prints.
QImage onLabel(const Printed &printed, const QSize &labelDots)
{
    QImage label(labelDots, QImage::Format_Grayscale8);
    label.fill(255);
    QPainter painter(&label);
    painter.drawImage(-printed.LabelAt, printed.Image);
    return label;
}

// The ink within a part of an image (dots darker than mid grey), or an
// empty rectangle.
QRect inkBox(const QImage &image, const QRect &within)
{
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    const QRect area = within & grey.rect();
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (grey.constScanLine(y)[x] < 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

class LabelPrinterQueueTest : public SheetFixture, public ::testing::WithParamInterface<QueueCase> {
protected:
    void SetUp() override
    {
        SheetFixture::SetUp();
        ASSERT_TRUE(m_cups.Error().isEmpty()) << m_cups.Error().toStdString();
        WriteBuiltInCatalogue();
        const QSizeF label = GetParam().LabelMm;
        TDimension *size = Size(TMillimetres(label.width()), TMillimetres(label.height()), 1, 1);
        ASSERT_TRUE(SaveNewDimension(Catalogue, *size));
        TSticky *design = Design("3", size, [] {
            for (const CodeCase &c : kCodes) {
                auto *code = static_cast<TStickyBarCode *>(CreateStickyObject({}, TObjectKind::BarCode, TestObjects));
                code->SetSymbology(c.Symbology);
                code->SetCode(QStringLiteral("${%1}").arg(QLatin1String(c.Field)));
                code->SetAddsCheckDigit(c.Symbology == TSymbology::Ean13);
                const auto exact = [](double mm) { return Units::MmToThousandths(TMillimetres(mm)); };
                code->Box().SetExactLeft(exact(c.BoxMm.left()));
                code->Box().SetExactTop(exact(c.BoxMm.top()));
                code->Box().SetExactWidth(exact(c.BoxMm.width()));
                code->Box().SetExactHeight(exact(c.BoxMm.height()));
            }
        });
        ASSERT_TRUE(SaveSticky(Catalogue, *design, false));
        SaveFilledRoll("4", design);
        QString records = QStringLiteral("EAN;Broj;Oznaka\n");
        for (int k = 0; k < kRecords; ++k) {
            QStringList fields = readsOf(k);
            fields[0].chop(1);  // the program adds the check digit
            records += fields.join(QLatin1Char(';')) + QLatin1Char('\n');
        }
        m_records = m_dir.Write(QStringLiteral("zapisi.csv"), records.toUtf8());
    }

    ProgramRun Print(const QStringList &arguments)
    {
        return RunPrintProgram(QStringList{"--catalog", m_dir.Path(), "4", "--data", m_records} + arguments);
    }

    // A length on the label in dots of the queue's resolution.
    int Dots(double mm) const { return qRound(mm / 25.4 * GetParam().Dpi); }
    QRect DotRect(const QRectF &mm) const
    {
        return QRect(Dots(mm.left()), Dots(mm.top()), Dots(mm.width()), Dots(mm.height()));
    }

    TestCups m_cups;
    QString m_records;
};

TEST_P(LabelPrinterQueueTest, EveryCodeOfTheRollReadsWhereItWasDesigned)
{
    const QueueCase &q = GetParam();
    ASSERT_TRUE(m_cups.AddQueue(q.Name, q.Driver)) << m_cups.Error().toStdString();
    // With options of the printing system, which go with raster and PDF
    // jobs alike.
    const ProgramRun run = Print({"--printer", q.Name, "-o", "job-priority=70", "-o", "Razina=visoka"});
    ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
    ASSERT_TRUE(m_cups.WaitForJobs()) << m_cups.Error().toStdString();
    EXPECT_EQ(m_cups.JobValues("document-format"), QStringList{q.Format});
    EXPECT_EQ(m_cups.JobValues("job-priority"), QStringList{"70"});
    EXPECT_EQ(m_cups.JobValues("Razina"), QStringList{"visoka"});
    QFile device(m_cups.DeviceFile(q.Name));
    ASSERT_TRUE(device.open(QIODevice::ReadOnly)) << "nothing reached the printer";
    const std::vector<Printed> labels = q.Decode(device.readAll());
    ASSERT_EQ(labels.size(), std::size_t(kRecords)) << "the printer's stream does not decode";

    // The labels as designed, on the printer's dots.
    const QString png = m_dir.File(QStringLiteral("rola.png"));
    const ProgramRun drawn = Print({"--png", png, "--dpi", QString::number(q.Dpi), "--mono"});
    ASSERT_EQ(drawn.Status, 0) << drawn.Err.toStdString();
    const QSize labelDots(Dots(q.LabelMm.width()), Dots(q.LabelMm.height()));
    for (int k = 0; k < kRecords; ++k) {
        SCOPED_TRACE(testing::Message() << "label " << k + 1);
        const Printed &printed = labels[std::size_t(k)];
        if (printed.LabelDots.width() > 0) {
            EXPECT_NEAR(printed.LabelDots.width(), labelDots.width(), 2);
        }
        EXPECT_NEAR(printed.LabelDots.height(), labelDots.height(), 2);
        const QImage label = onLabel(printed, labelDots);
        const QImage designed(m_dir.File(QStringLiteral("rola-%1.png").arg(k + 1)));
        ASSERT_EQ(designed.size(), labelDots);
        const QStringList reads = readsOf(k);
        for (std::size_t c = 0; c < std::size(kCodes); ++c) {
            SCOPED_TRACE(kCodes[c].ZxingFormat);
            const QRect box = DotRect(kCodes[c].BoxMm.adjusted(-0.5, -0.5, 0.5, 0.5));
            const QRect want = inkBox(designed, box), got = inkBox(label, box);
            ASSERT_FALSE(want.isEmpty());
            for (const auto &[edge, wanted, printedAt] :
                 {std::tuple{"left", want.left(), got.left()}, std::tuple{"top", want.top(), got.top()},
                  std::tuple{"right", want.right(), got.right()}, std::tuple{"bottom", want.bottom(), got.bottom()}})
                EXPECT_NEAR(printedAt, wanted, 2) << edge;
            const auto zxing = BarcodeCheck::DecodeAny(label.copy(box));
            EXPECT_EQ(zxing.Format, kCodes[c].ZxingFormat);
            EXPECT_EQ(zxing.Text, reads[int(c)]);
        }
        QStringList zbar = ZbarCodes(label, m_dir.File("label.png")).value_or(QStringList{"zbarimg failed"});
        zbar.sort();
        QStringList expected = reads;
        expected.sort();
        EXPECT_EQ(zbar, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Drivers, LabelPrinterQueueTest, ::testing::ValuesIn(kQueues),
                         [](const auto &info) { return std::string(info.param.Name); });

// The driver's own options reach the label printer in a raster job as in
// one that CUPS rasterises: the queue's default, and what -o chooses over
// it. The Zebra driver turns its darkness into the ZPL command ~SD.
class LabelPrinterOptionsTest : public LabelPrinterQueueTest {};

TEST_P(LabelPrinterOptionsTest, TheDriversOptionsReachThePrinter)
{
    const QueueCase &q = GetParam();
    ASSERT_TRUE(m_cups.AddQueue(q.Name, q.Driver)) << m_cups.Error().toStdString();
    const struct {
        const char *Name;
        const char *QueueDefault;
        QStringList Options;
        const char *Darkness;  // the ZPL command, or none
    } cases[] = {
        {"the driver's default", nullptr, {}, nullptr},
        {"the queue's default", "Darkness=10", {}, "~SD10\n"},
        {"chosen with -o", "Darkness=10", {"-o", "Darkness=25 zePrintRate=2"}, "~SD25\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.QueueDefault) {
            QProcess lpadmin;
            lpadmin.start("/usr/sbin/lpadmin", {"-p", q.Name, "-o", c.QueueDefault});
            ASSERT_TRUE(lpadmin.waitForFinished(30000) && lpadmin.exitCode() == 0) << lpadmin.readAll().toStdString();
        }
        QFile::remove(m_cups.DeviceFile(q.Name));
        const ProgramRun run = Print(QStringList{"--printer", q.Name} + c.Options);
        ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
        ASSERT_TRUE(m_cups.WaitForJobs()) << m_cups.Error().toStdString();
        QFile device(m_cups.DeviceFile(q.Name));
        ASSERT_TRUE(device.open(QIODevice::ReadOnly));
        const QByteArray stream = device.readAll();
        ASSERT_EQ(zebraLabels(stream).size(), std::size_t(kRecords));
        if (c.Darkness)
            EXPECT_EQ(stream.count(c.Darkness), kRecords);
        else
            EXPECT_FALSE(stream.contains("~SD"));
    }
}

INSTANTIATE_TEST_SUITE_P(Zpl, LabelPrinterOptionsTest, ::testing::Values(kQueues[0]),
                         [](const auto &info) { return std::string(info.param.Name); });

// Which drivers take raster, by their PPD's filter lines as CUPS reads
// them: *cupsFilter2 where the PPD has any, else *cupsFilter.
TEST(LabelPrinterPpdTest, OnlyADriverThatTakesCupsRasterGetsRaster)
{
    const struct {
        const char *Name;
        const char *Lines;
        bool Raster;
    } cases[] = {
        {"a raster driver", "*cupsFilter: \"application/vnd.cups-raster 50 rastertolabel\"\n", true},
        {"a PDF and PostScript driver",
         "*cupsFilter:\t\"application/vnd.cups-postscript 100 foomatic-rip\"\r\n"
         "*cupsFilter:\t\"application/vnd.cups-pdf 0 foomatic-rip\"\r\n",
         false},
        {"a raster driver of the second form",
         "*cupsFilter2: \"application/vnd.cups-raster application/vnd.zebra-zpl 50 rastertolabel\"\n", true},
        {"the second form over the first",
         "*cupsFilter: \"application/vnd.cups-raster 0 rastertolabel\"\n"
         "*cupsFilter2: \"application/pdf application/vnd.cups-pdf 0 pdftopdf\"\n",
         false},
        {"a driverless printer", "*cupsFilter2: \"image/pwg-raster image/pwg-raster 0 -\"\n", false},
        {"a PostScript printer", "*PPD-Adobe: \"4.3\"\n*ModelName: \"PostScript\"\n", false},
        {"no PPD", "", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PpdTakesCupsRaster(c.Lines), c.Raster) << c.Name;
}

}  // namespace
