// Sheets on paper printed by tessavo-print through a CUPS queue of the
// test's own whose device receives the PDF as it was sent: the sheet on its
// paper, every text where the --pdf file has it, moved by the printer's
// calibration alone, and the paper named to the printing system.
#include "support/Lengths.h"
#include "support/PdfRaster.h"
#include "support/PrintProgram.h"
#include "support/SheetFixture.h"
#include "support/TempFolder.h"
#include "support/TestCups.h"

#include "catalogue/CatalogueStore.h"
#include "catalogue/PrinterCalibration.h"

namespace {

class PrinterJobTest : public SheetFixture {
protected:
    void SetUp() override
    {
        SheetFixture::SetUp();
        ASSERT_TRUE(m_cups.Error().isEmpty()) << m_cups.Error().toStdString();
        ASSERT_TRUE(m_cups.AddPdfQueue("Ured")) << m_cups.Error().toStdString();
        WriteBuiltInCatalogue();
        TDimension *size = Catalogue.FindDimension("70,00 x 37,00");
        TSticky *design = Design("3", size, [] { NumberedText({"Cijena %x% kn"}, 1); });
        ASSERT_TRUE(SaveSticky(Catalogue, *design, false));
        TQuire &letter = Sheet("4", size, 7);  // an eighth row would hang off Letter
        TQuireSheet sheet(Catalogue, letter);
        sheet.BuildQuire();
        letter.SetPaper(StandardPapers()[3]);
        sheet.BuildQuire();
        sheet.Fill(ChooseCells(sheet.Regions(), 0, 0, 0), design);
        ASSERT_TRUE(SaveQuire(Catalogue, letter, false));
        ASSERT_TRUE(SaveQuireLayout(Catalogue, "4", &sheet.Regions(), false, nullptr, sheet.LayoutExtras()));
    }

    TestCups m_cups;
};

TEST_F(PrinterJobTest, ThePrinterGetsTheSheetAsDesignedOnItsPaper)
{
    // Corrections saved in turn: by the printer's name alone, which holds on
    // every computer, then one computer's own, beside its host's name.
    const struct {
        const char *Name;
        std::optional<TPrinterCalibration> Saved;
        const char *Host;
        QPointF ShiftMm;
        int Copies;
    } cases[] = {
        {"as designed, twice", std::nullopt, "blagajna-1", {}, 2},
        {"calibrated", TPrinterCalibration{"Ured", 2_mm, 1.5_mm, 100, 100}, "blagajna-1", {2, 1.5}, 1},
        {"calibrated on this computer",
         TPrinterCalibration{"Ured", 1_mm, 0.5_mm, 100, 100, "blagajna-1"},
         "blagajna-1",
         {1, 0.5},
         1},
        {"another computer sharing the catalogue", std::nullopt, "blagajna-2", {2, 1.5}, 1},
    };
    const QString reference = m_dir.File("sheet.pdf");
    ASSERT_EQ(RunPrintProgram({"--catalog", m_dir.Path(), "4", "--pdf", reference}).Status, 0);
    const auto expected = PdfWords(reference);
    ASSERT_TRUE(expected);
    ASSERT_EQ(expected->size(), 3u * 21u);  // "Cijena", the number and "kn" in every cell
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.Saved) {
            ASSERT_TRUE(SaveCalibration(Catalogue, *c.Saved));
        }
        QFile::remove(m_cups.DeviceFile("Ured"));
        const ProgramRun run = RunPrintProgram(
            {"--catalog", m_dir.Path(), "4", "--printer", "Ured", "--copies", QString::number(c.Copies)}, {}, 120000,
            {QStringLiteral("TESSAVO_HOST=") + c.Host});
        ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
        EXPECT_EQ(run.Err, "");  // a queue that prints gives no word
        ASSERT_TRUE(m_cups.WaitForJobs()) << m_cups.Error().toStdString();
        EXPECT_EQ(m_cups.JobValues("media").last(), "na_letter_8.5x11in");
        const QString printed = m_cups.DeviceFile("Ured");
        EXPECT_EQ(PdfPageCount(printed), c.Copies);
        const QSizeF paper = PdfPageSizeMm(printed);
        EXPECT_NEAR(paper.width(), 215.9, 0.05);
        EXPECT_NEAR(paper.height(), 279.4, 0.05);
        for (int page = 1; page <= c.Copies; ++page) {
            const auto words = PdfWords(printed, page);
            ASSERT_TRUE(words);
            ASSERT_EQ(words->size(), expected->size());
            for (std::size_t i = 0; i < words->size(); ++i) {
                const PdfWord &want = (*expected)[i], &got = (*words)[i];
                EXPECT_EQ(got.Text, want.Text);
                const QPointF moved = (got.Box.topLeft() - want.Box.topLeft()) * 25.4 / 72;
                EXPECT_NEAR(moved.x(), c.ShiftMm.x(), 0.1) << want.Text.toStdString();
                EXPECT_NEAR(moved.y(), c.ShiftMm.y(), 0.1) << want.Text.toStdString();
            }
        }
    }
}

// Options of the printing system go with the job as lp -o passes them,
// several in one value too; one that would change what is printed (the
// paper, the scale, the copies that --copies makes) is refused before
// anything is sent, and -o without a printer is a usage error.
TEST_F(PrinterJobTest, PrinterOptionsGoWithTheJob)
{
    const ProgramRun run = RunPrintProgram({"--catalog", m_dir.Path(), "4", "--printer", "Ured", "-o",
                                            "job-priority=80", "-o", "job-hold-until=no-hold Razina='vrlo visoka'"});
    ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
    ASSERT_TRUE(m_cups.WaitForJobs()) << m_cups.Error().toStdString();
    EXPECT_EQ(m_cups.JobValues("job-priority"), QStringList{"80"});
    EXPECT_EQ(m_cups.JobValues("Razina"), QStringList{"vrlo visoka"});
    EXPECT_EQ(m_cups.JobValues("media"), QStringList{"na_letter_8.5x11in"});  // the sheet's own paper still
    EXPECT_EQ(m_cups.JobValues("print-scaling"), QStringList{"none"});

    const struct {
        QStringList Options;
        const char *Says;
    } refused[] = {
        {{"--printer", "Ured", "-o", "media=iso_a5_148x210mm"}, "-o media is not passed on"},
        {{"--printer", "Ured", "-o", "job-priority=10 fit-to-page"}, "-o fit-to-page is not passed on"},
        {{"--printer", "Ured", "-o", "copies=2"}, "-o copies is not passed on: --copies gives the copies"},
        {{"--printer", "Ured", "-o", ""}, "-o needs a value"},
        {{"--pdf", m_dir.File("x.pdf"), "-o", "job-priority=80"}, "-o goes with --printer"},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.Says);
        const ProgramRun wrong = RunPrintProgram(QStringList{"--catalog", m_dir.Path(), "4"} + c.Options);
        EXPECT_EQ(wrong.Status, 1);
        EXPECT_TRUE(wrong.Err.contains(QLatin1String(c.Says))) << wrong.Err.toStdString();
    }
    EXPECT_EQ(m_cups.JobValues("job-priority").size(), 1);  // no other job
}

TEST_F(PrinterJobTest, APrinterThatIsNotThereIsNamed)
{
    const ProgramRun run = RunPrintProgram({"--catalog", m_dir.Path(), "4", "--printer", "Nema"});
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.Err, "tessavo-print: there is no printer Nema\n");
    // The queue belongs to this test's own fixture object, so an empty list means that the refused
    // run queued nothing.
    EXPECT_TRUE(m_cups.JobValues("media").isEmpty());
}

// A job on a stopped queue is not lost: it waits there, which a line on
// standard error says in the desktop's language with the printing
// system's reason, and the status is 0. Started again,
// the queue prints it.
TEST_F(PrinterJobTest, AJobOnAStoppedQueueWaitsAndIsSaid)
{
    const struct {
        const char *Locale;
        const char *Reason;
        const char *Warning;
    } cases[] = {
        {"hr_HR.UTF-8", "Nema papira",
         "tessavo-print: Pisač Ured je zaustavljen: ispis čeka u redu pisača dok se pisač ponovno ne pokrene. Sustav "
         "ispisa kaže: Nema papira\n"},
        {"en_US.UTF-8", "Out of paper",
         "tessavo-print: Printer Ured is stopped: the job waits in the printer's queue until the printer is started "
         "again. The printing system says: Out of paper\n"},
    };
    const QString printed = m_cups.DeviceFile("Ured");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Locale);
        QFile::remove(printed);
        ASSERT_TRUE(m_cups.StopQueue("Ured", QString::fromUtf8(c.Reason))) << m_cups.Error().toStdString();
        const ProgramRun run = RunPrintProgram({"--catalog", m_dir.Path(), "4", "--printer", "Ured"}, c.Locale);
        EXPECT_EQ(run.Status, 0);
        EXPECT_EQ(run.Err, QString::fromUtf8(c.Warning));
        EXPECT_EQ(m_cups.JobValues("job-state").last(), "pending");
        EXPECT_FALSE(QFile::exists(printed));
        ASSERT_TRUE(m_cups.StartQueue("Ured")) << m_cups.Error().toStdString();
        ASSERT_TRUE(m_cups.WaitForJobs()) << m_cups.Error().toStdString();
        EXPECT_EQ(PdfPageCount(printed), 1);
    }
}

// Without a scheduler that answers, the printing system is named, whether a
// printer is named or the default one is asked for; nothing is printed.
TEST_F(PrinterJobTest, WithoutASchedulerThePrintingSystemIsNamed)
{
    TempFolder nobody;
    const QString socket = nobody.File("cups.sock");  // where no cupsd listens
    const QByteArray ours = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", QFile::encodeName(socket));
    for (const QStringList &printer : {QStringList{"--printer", "Ured"}, QStringList{"--printer"}}) {
        SCOPED_TRACE(printer.join(' ').toStdString());
        const ProgramRun run = RunPrintProgram(QStringList{"--catalog", m_dir.Path(), "4"} + printer);
        EXPECT_EQ(run.Status, 2);
        EXPECT_EQ(run.Err,
                  QStringLiteral("tessavo-print: the printing system (CUPS) does not answer at %1: is its "
                                 "scheduler cupsd running?\n")
                      .arg(socket));
    }
    qputenv("CUPS_SERVER", ours);
    EXPECT_TRUE(m_cups.JobValues("media").isEmpty());
}

}  // namespace
