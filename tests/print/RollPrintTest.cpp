// Labels on a roll, printed by tessavo-print through a CUPS queue of the
// test's own on the Zebra ZPL driver that comes with CUPS: the printer
// language in the queue's device file is decoded back to images, and the
// codes on them read with ZXing-cpp and zbar.
#include "support/BarcodeCheck.h"
#include "support/Lengths.h"
#include "support/PdfRaster.h"
#include "support/PrintProgram.h"
#include "support/SheetFixture.h"
#include "support/TestCups.h"
#include "support/ZplLabels.h"

#include "catalogue/CatalogueStore.h"
#include "catalogue/PrinterCalibration.h"

#include <QFile>

namespace {

// Builds records whose names and codes follow from their index, prints them on a saved roll sheet
// and checks the labels decoded from the queue's device file against the same indexes. A test
// writes the records, runs the program, then collects labels through Printed, which waits for the
// jobs first, and hands them to ExpectCodes with the record indexes in the order they should come
// out. Tests of the PDF output and of refused runs check the program's files and messages instead.
QString nameOf(int k) { return QStringLiteral("Čokolada %1").arg(k + 1); }
// Twelve digits, an EAN-13 without its check digit: index 0 gives 385001230001 and index 9 gives
// 385001230010. The padding keeps the length right up to index 9998.
QString codeOf(int k) { return QStringLiteral("38500123%1").arg(k + 1, 4, 10, QLatin1Char('0')); }

// The GS1 check digit, worked out here on its own.
QString withCheckDigit(const QString &digits)
{
    // Weights run 3, 1, 3, 1 from the right-most digit. For 385001230001 the sum is 49, so the
    // check digit is 1; the outer % 10 turns 10 into 0 when the sum is a multiple of ten.
    int sum = 0;
    for (int i = 0; i < digits.size(); ++i)
        sum += digits.at(digits.size() - 1 - i).digitValue() * (i % 2 == 0 ? 3 : 1);
    return digits + QString::number((10 - sum % 10) % 10);
}

// Dots of a length at the Zebra driver's 203 dpi.
int dots(double mm) { return qRound(mm / 25.4 * 203); }

// The left-most column with a black dot, or -1.
int firstBlackColumn(const QImage &image)
{
    // Columns are the outer loop, so the first dark pixel found is in the left-most dark column,
    // whatever its row.
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) < 128)
                return x;
    return -1;
}

class RollPrintTest : public SheetFixture {
protected:
    void SetUp() override
    {
        SheetFixture::SetUp();
        ASSERT_TRUE(m_cups.Error().isEmpty()) << m_cups.Error().toStdString();
        ASSERT_TRUE(m_cups.AddQueue("Etikete", "drv:///sample.drv/zebra.ppd")) << m_cups.Error().toStdString();
        WriteBuiltInCatalogue();
        TDimension *size = Size(57_mm, 32_mm, 3, 9);
        ASSERT_TRUE(SaveNewDimension(Catalogue, *size));
        TSticky *design =
            Design("3", size, [] { NameOverEan(QRect(3000, 1500, 51000, 6000), 9, QRect(6000, 9000, 45000, 21000)); });
        ASSERT_TRUE(SaveSticky(Catalogue, *design, false));
        SaveFilledRoll("4", design);
    }

    // The codes go out with twelve digits, while ExpectCodes looks for thirteen, so the check
    // digit has to be added on the way to the label.
    QString WriteRecords(int count)
    {
        QString text = QStringLiteral("Naziv;EAN\r\n");
        for (int k = 0; k < count; ++k)
            text += nameOf(k) + QLatin1Char(';') + codeOf(k) + QStringLiteral("\r\n");
        return m_dir.Write(QStringLiteral("zapisi.csv"), text.toUtf8());
    }

    ProgramRun Print(const QStringList &arguments)
    {
        return RunPrintProgram(QStringList{"--catalog", m_dir.Path(), "4"} + arguments);
    }

    // What the queue's printer received, as labels.
    std::vector<ZplLabel> Printed(const QString &queue)
    {
        // The device file is read only after the jobs are done, or it could be missing or
        // incomplete. These are EXPECTs because ASSERT cannot be used in a function that returns a
        // value; if the file does not open, the data read is empty.
        EXPECT_TRUE(m_cups.WaitForJobs()) << m_cups.Error().toStdString();
        QFile device(m_cups.DeviceFile(queue));
        EXPECT_TRUE(device.open(QIODevice::ReadOnly)) << "nothing reached the printer";
        return ZplLabels(device.readAll());
    }

    // Checks that each label is 57 x 32 mm and carries the record's EAN-13,
    // read by both readers.
    void ExpectCodes(const std::vector<ZplLabel> &labels, const std::vector<int> &records)
    {
        // Guards the indexing of records below. It leaves this function only, not the test that
        // called it.
        ASSERT_EQ(labels.size(), records.size());
        for (std::size_t i = 0; i < labels.size(); ++i) {
            const QString expected = withCheckDigit(codeOf(records[i]));
            // At 203 dpi, 57 mm is 455.6 dots, rounded to 456, and 32 mm is 255.7, rounded to 256.
            EXPECT_EQ(labels[i].PrintWidth, dots(57)) << "label " << i + 1;
            EXPECT_EQ(labels[i].Image.height(), dots(32)) << "label " << i + 1;
            const auto zxing = BarcodeCheck::DecodeAny(labels[i].Image);
            EXPECT_EQ(zxing.Format, "EAN-13") << "label " << i + 1;
            EXPECT_EQ(zxing.Text, expected) << "label " << i + 1;
            const auto zbar = ZbarCodes(labels[i].Image, m_dir.File(QStringLiteral("label.png")));
            ASSERT_TRUE(zbar) << "zbarimg failed";
            // The whole list is compared, so a second code found on the label fails as well as a
            // wrong one.
            EXPECT_EQ(*zbar, QStringList{expected}) << "label " << i + 1;
        }
    }

    TestCups m_cups;
};

TEST_F(RollPrintTest, TenRecordsComeOutLabelAfterLabelInOrder)
{
    const ProgramRun run = Print({"--data", WriteRecords(10), "--printer", "Etikete"});
    ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
    ExpectCodes(Printed("Etikete"), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
}

TEST_F(RollPrintTest, CopiesRepeatEachLabelInARow)
{
    const ProgramRun run = Print({"--data", WriteRecords(3), "--copies", "2", "--printer", "Etikete"});
    ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
    // Copies are grouped by record: two whole runs, 0, 1, 2, 0, 1, 2, would fail here.
    ExpectCodes(Printed("Etikete"), {0, 0, 1, 1, 2, 2});
}

TEST_F(RollPrintTest, ThePdfHasAPageForEachLabelOfTheRollsSize)
{
    const ProgramRun list = RunPrintProgram({"--catalog", m_dir.Path(), "--list"});
    EXPECT_EQ(list.Out, "4\tSheet 4\t57,00 x 32,00\t1\tRoll 57 x 32\n");
    const QString pdf = m_dir.File(QStringLiteral("rola.pdf"));
    const ProgramRun run = Print({"--data", WriteRecords(4), "--pdf", pdf});
    ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
    EXPECT_EQ(PdfPageCount(pdf), 4);
    // A PDF page of Qt's is whole points: within half a point.
    const QSizeF page = PdfPageSizeMm(pdf);
    // Half a point is 0.5 * 25.4 / 72, about 0.176 mm, hence 0.18.
    EXPECT_NEAR(page.width(), 57, 0.18);
    EXPECT_NEAR(page.height(), 32, 0.18);
    // Pages count from 1 and records from 0, so page 3 carries record 2, "Čokolada 3". The name
    // contains a space, so it is looked for in lines, not in single words.
    const auto words = PdfWords(pdf, 3);
    ASSERT_TRUE(words);
    EXPECT_TRUE(PdfLines(*words).contains(nameOf(2))) << PdfLines(*words).join('|').toStdString();
}

TEST_F(RollPrintTest, ThePrintersCalibrationMovesTheLabel)
{
    // A second queue on the same driver, with no calibration under its name, gives the uncorrected
    // label to measure against.
    ASSERT_TRUE(m_cups.AddQueue("Druga", "drv:///sample.drv/zebra.ppd")) << m_cups.Error().toStdString();
    ASSERT_TRUE(SaveCalibration(Catalogue, {"Etikete", 1.5_mm, 0_mm, 100, 100}));
    const QString records = WriteRecords(1);
    for (const char *queue : {"Etikete", "Druga"}) {
        const ProgramRun run = Print({"--data", records, "--printer", queue});
        ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
    }
    const auto corrected = Printed("Etikete"), plain = Printed("Druga");
    ASSERT_EQ(corrected.size(), 1u);
    ASSERT_EQ(plain.size(), 1u);
    // 1.5 mm is 11.99 dots, so the ink must start exactly 12 columns further right.
    EXPECT_EQ(firstBlackColumn(corrected[0].Image) - firstBlackColumn(plain[0].Image), dots(1.5));
    // The moved label must still have its full size and a readable code.
    ExpectCodes(corrected, {0});
}

TEST_F(RollPrintTest, FailuresAreNamedAndPrintNothing)
{
    const QString records = WriteRecords(2);
    const ProgramRun unknown = Print({"--data", records, "--printer", "Nema"});
    EXPECT_EQ(unknown.Status, 2);
    EXPECT_TRUE(unknown.Err.contains("there is no printer Nema")) << unknown.Err.toStdString();
    // A roll and a sheet on paper do not go out in one run.
    TQuire &paper = Sheet("5", Catalogue.FindDimension("70,00 x 37,00"));
    ASSERT_TRUE(SaveQuire(Catalogue, paper, false));
    const ProgramRun mixed =
        RunPrintProgram({"--catalog", m_dir.Path(), "4", "5", "--data", records, "--printer", "Etikete"});
    EXPECT_EQ(mixed.Status, 1);
    EXPECT_TRUE(mixed.Err.contains("sheet 4 is on a roll and sheet 5 on paper")) << mixed.Err.toStdString();
    // Waiting first gives a wrongly queued job time to reach the device, so that the missing file
    // really shows that neither run printed.
    EXPECT_TRUE(m_cups.WaitForJobs()) << m_cups.Error().toStdString();
    EXPECT_FALSE(QFile::exists(m_cups.DeviceFile("Etikete")));
}

// The labels drawn on threads reach the printer in their order, dot for dot
// as on one.
TEST_F(RollPrintTest, LabelsOnThreadsReachThePrinterInOrder)
{
    const QString data = WriteRecords(12);
    std::vector<std::vector<ZplLabel>> printed;
    for (const char *jobs : {"1", "4"}) {
        QFile::remove(m_cups.DeviceFile("Etikete"));
        const ProgramRun run = Print({"--data", data, "--printer", "Etikete", "--jobs", jobs});
        ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
        printed.push_back(Printed("Etikete"));
    }
    ASSERT_EQ(printed[0].size(), 12u);
    ASSERT_EQ(printed[1].size(), printed[0].size());
    for (std::size_t i = 0; i < printed[0].size(); ++i)
        EXPECT_TRUE(printed[1][i].Image == printed[0][i].Image) << "label " << i + 1;
    // The labels differ from each other, so that the order shows.
    EXPECT_FALSE(printed[0][0].Image == printed[0][1].Image);
}

}  // namespace
