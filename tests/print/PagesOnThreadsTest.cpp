// Pages drawn on several threads come out as on one: tessavo-print's PDF,
// its PNG pages and a sheet on a printer's queue (a roll on a label
// printer's: RollPrintTest), each made with --jobs 1 and on several threads, hold the same
// pages in the same order: their count, every page's words where they
// stand (pdftotext) and the dots of pages at the start, the middle and the
// end. The run mixes sheets, data pages and copies, so that the threads
// take their pages from several sheets; their labels are numbered over the
// run (broj), dated (danas) and counted by a column of quantities.
#include "support/Lengths.h"
#include "support/PdfRaster.h"
#include "support/PrintProgram.h"
#include "support/SheetFixture.h"
#include "support/TestCups.h"

#include "catalogue/CatalogueStore.h"

#include <QFile>
#include <QImage>

#include <cerrno>
#include <cstring>

namespace {

// Records enough for four pages of the 24-cell sheet; the first prints
// twice and the second not at all.
constexpr int kRecords = 3 * 24 + 5;

QString records()
{
    QString text = QStringLiteral("Naziv;EAN;Kom\r\n");
    for (int k = 0; k < kRecords; ++k)
        text += QStringLiteral("Kruška %1;5901234%2;%3\r\n")
                    .arg(k + 1)
                    .arg(k + 1, 5, 10, QLatin1Char('0'))
                    .arg(k == 0       ? "2"
                             : k == 1 ? "0"
                                      : "");
    return text;
}

// A text of the label's running number and today's date beside the code.
void numberAndDate()
{
    auto *text = static_cast<TStickyText *>(CreateStickyObject({}, TObjectKind::Text, TestObjects));
    text->Element().Lines = {"${broj;0000}", "${=danas;dd.MM.yyyy}"};
    text->Element().Font = TFontDef{QStringLiteral("DejaVu Sans"), 5, clBlack};
    text->Box().SetExactLeft(TThousandths(55000));
    text->Box().SetExactTop(TThousandths(11000));
    text->Box().SetExactWidth(TThousandths(14000));
    text->Box().SetExactHeight(TThousandths(8000));
}

class PagesOnThreadsTest : public SheetFixture {
protected:
    void SetUp() override
    {
        SheetFixture::SetUp();
        ASSERT_TRUE(m_cups.Error().isEmpty()) << m_cups.Error().toStdString();
        WriteBuiltInCatalogue();
        TDimension *size = Catalogue.FindDimension("70,00 x 37,00");
        TSticky *price = Design("3", size, [] {
            NameOverEan(QRect(3000, 2000, 60000, 8000), 10, QRect(5000, 11000, 50000, 23000));
            numberAndDate();
        });
        ASSERT_TRUE(SaveSticky(Catalogue, *price, false));
        // The records go with sheet 4 alone: they are saved with it.
        TQuire &priced = Sheet("4", size);
        ASSERT_TRUE(SaveQuire(Catalogue, priced, false));
        TQuireSheet sheet(Catalogue, priced);
        sheet.BuildQuire();
        sheet.Fill(ChooseCells(sheet.Regions(), 0, 0, 0), price);
        ASSERT_TRUE(sheet.SetDataFile(m_dir.Write(QStringLiteral("artikli.csv"), records().toUtf8())));
        sheet.SetQuantityColumn(QStringLiteral("Kom"));
        ASSERT_TRUE(SaveQuireLayout(Catalogue, "4", &sheet.Regions(), false, nullptr, sheet.LayoutExtras()));
        TSticky *numbered = Design("5", size, [] { NumberedText({"Polica %x% ${broj}"}, 1); });
        ASSERT_TRUE(SaveSticky(Catalogue, *numbered, false));
        SaveFilledSheet("6", numbered);
    }

    // Sheet 4 from its records (four pages), sheet 6 numbered (one page),
    // sheet 4 again, each twice: eighteen pages.
    ProgramRun Print(const QStringList &output, const QString &jobs, const QStringList &environment = {})
    {
        QStringList arguments{"--catalog", m_dir.Path(), "4", "6", "4", "--copies", "2"};
        if (!jobs.isEmpty())
            arguments << "--jobs" << jobs;
        return RunPrintProgram(arguments + output, {}, 120000, environment);
    }

    // The two PDFs hold the same pages: as many, the same words in the same
    // places on each, the same dots on the first, a middle and the last.
    static void ExpectSamePdf(const QString &one, const QString &many)
    {
        const int pages = PdfPageCount(one);
        ASSERT_EQ(pages, 18);
        ASSERT_EQ(PdfPageCount(many), pages);
        for (int page = 1; page <= pages; ++page) {
            const auto expected = PdfWords(one, page), got = PdfWords(many, page);
            ASSERT_TRUE(expected && got) << "pdftotext failed";
            ASSERT_FALSE(expected->empty()) << "page " << page;
            ASSERT_EQ(got->size(), expected->size()) << "page " << page;
            for (std::size_t i = 0; i < got->size(); ++i) {
                EXPECT_EQ((*got)[i].Text, (*expected)[i].Text) << "page " << page;
                EXPECT_EQ((*got)[i].Box, (*expected)[i].Box) << "page " << page;
            }
        }
        for (int page : {1, pages / 2, pages}) {
            const QImage expected = RasterisePdf(one, 100, {}, page);
            ASSERT_FALSE(expected.isNull());
            EXPECT_TRUE(RasterisePdf(many, 100, {}, page) == expected) << "page " << page;
        }
    }

    TestCups m_cups;
};

TEST_F(PagesOnThreadsTest, APdfOnManyThreadsHoldsThePagesOfOne)
{
    const QString one = m_dir.File("one.pdf");
    ASSERT_EQ(Print({"--pdf", one}, "1").Status, 0);
    for (const char *jobs : {"2", "5", ""}) {  // "": one for each core
        SCOPED_TRACE(std::string("--jobs ") + jobs);
        const QString many = m_dir.File("many.pdf");
        const ProgramRun run = Print({"--pdf", many}, QString::fromLatin1(jobs));
        ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
        EXPECT_EQ(run.Err, "");
        EXPECT_EQ(PdfTitle(many), PdfTitle(one));
        ExpectSamePdf(one, many);
    }
}

TEST_F(PagesOnThreadsTest, PngPagesOnManyThreadsAreThoseOfOne)
{
    ASSERT_EQ(Print({"--png", m_dir.File("one.png"), "--dpi", "150"}, "1").Status, 0);
    const ProgramRun run = Print({"--png", m_dir.File("many.png"), "--dpi", "150"}, "4");
    ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
    for (int page = 1; page <= 18; ++page) {
        const QImage one(m_dir.File(QStringLiteral("one-%1.png").arg(page)));
        ASSERT_FALSE(one.isNull()) << "page " << page;
        EXPECT_TRUE(QImage(m_dir.File(QStringLiteral("many-%1.png").arg(page))) == one) << "page " << page;
    }
    EXPECT_FALSE(QFile::exists(m_dir.File("many-19.png")));
}

TEST_F(PagesOnThreadsTest, APrintersQueueGetsThePagesOfOneThread)
{
    ASSERT_TRUE(m_cups.AddPdfQueue("Ured")) << m_cups.Error().toStdString();
    QStringList printed;
    for (const char *jobs : {"1", "4"}) {
        QFile::remove(m_cups.DeviceFile("Ured"));
        const ProgramRun run = Print({"--printer", "Ured"}, QString::fromLatin1(jobs));
        ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
        ASSERT_TRUE(m_cups.WaitForJobs()) << m_cups.Error().toStdString();
        printed << m_dir.File(QStringLiteral("printed-%1.pdf").arg(jobs));
        ASSERT_TRUE(QFile::copy(m_cups.DeviceFile("Ured"), printed.back()));
    }
    ExpectSamePdf(printed[0], printed[1]);
}

// Runs on threads keep their pages in temporary files until they are
// joined: where none can be made, the run says so and writes nothing. On
// one thread none is needed.
TEST_F(PagesOnThreadsTest, PagesThatCannotWaitAreRefusedAndWriteNothing)
{
    const QString pdf = m_dir.File("out.pdf");
    const QString nowhere = m_dir.File("no-such-folder");
    const ProgramRun many = Print({"--pdf", pdf}, "3", {"TMPDIR=" + nowhere});
    EXPECT_EQ(many.Status, 3);
    EXPECT_EQ(many.Err,
              "tessavo-print: cannot write " + pdf + ": cannot make a temporary file in " + nowhere + ": "
                  + QString::fromLocal8Bit(std::strerror(ENOENT)) + "\n");
    EXPECT_FALSE(QFile::exists(pdf));
    const ProgramRun one = Print({"--pdf", pdf}, "1", {"TMPDIR=" + nowhere});
    EXPECT_EQ(one.Status, 0) << one.Err.toStdString();
    EXPECT_EQ(PdfPageCount(pdf), 18);
}

}  // namespace
