// tessavo-print run as a program, as scripts run it.
#include "support/PrintProgram.h"
#include "support/BarcodeCheck.h"
#include "support/Lengths.h"
#include "support/PdfRaster.h"
#include "support/SheetFixture.h"
#include "support/SystemError.h"
#include "support/TestCups.h"

#include "catalogue/CatalogueStore.h"
#include "core/Units.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <functional>
#include <thread>

#include <sys/stat.h>

namespace {

class PrintProgramTest : public SheetFixture {
protected:
    void SetUp() override
    {
        SheetFixture::SetUp();
        WriteBuiltInCatalogue();
        TDimension *size = Catalogue.FindDimension("70,00 x 37,00");
        TSticky *design = Design(
            "2", size,
            [] {
                auto *text = static_cast<TStickyText *>(CreateStickyObject({}, TObjectKind::Text, TestObjects));
                text->Element().Lines = {"Br. %x%"};
                text->SetAutoNumber(true);
                text->Box().Width = Units::MmToPixels(40_mm, 96);
                text->Box().Height = Units::MmToPixels(8_mm, 96);
                auto *barcode =
                    static_cast<TStickyBarCode *>(CreateStickyObject({}, TObjectKind::BarCode, TestObjects));
                barcode->SetCodeType(1);
                barcode->SetCode("590123412345");
                barcode->SetAddsCheckDigit(true);
                barcode->Box().Top = Units::MmToPixels(10_mm, 96);
                barcode->Box().Width = Units::MmToPixels(55_mm, 96);
                barcode->Box().Height = Units::MmToPixels(22_mm, 96);
            },
            2.5_mm, 1.5_mm);
        design->SetName("Cijena");
        ASSERT_TRUE(SaveSticky(Catalogue, *design, false));
        TQuire &q = Sheet("2", size);
        q.SetName("Cijene A4");
        ASSERT_TRUE(SaveQuire(Catalogue, q, false));
        TQuireSheet sheet(Catalogue, q);
        sheet.BuildQuire();
        sheet.Fill(ChooseCells(sheet.Regions(), 1, 1, 0), design);
        sheet.Fill(ChooseCells(sheet.Regions(), 3, 0, 2), design);
        ASSERT_TRUE(SaveQuireLayout(Catalogue, "2", &sheet.Regions(), false));
        TQuire &empty = Sheet("3", Catalogue.FindDimension("fi 40,00"));
        empty.SetName("Prazan");
        ASSERT_TRUE(SaveQuire(Catalogue, empty, false));
        cells = sheet.Regions().size();
        for (const auto &cell : sheet.Regions())
            if (cell->Sticky)
                filled.push_back({cell->ppRegion->Left.Value(), cell->ppRegion->Top.Value()});
    }

    // Runs tessavo-print; under the given locale when one is named, else
    // under the test's own.
    ProgramRun Exec(const QStringList &arguments, bool withCatalog = true, const QString &locale = {},
                    int timeoutMs = 120000)
    {
        return RunPrintProgram(withCatalog ? QStringList({"--catalog", m_dir.Path()}) + arguments : arguments, locale,
                               timeoutMs);
    }

    // A fingerprint of every file of the catalogue folder.
    QByteArray FolderHash() const
    {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        QDirIterator it(m_dir.Path(), QDir::Files, QDirIterator::Subdirectories);
        QStringList files;
        while (it.hasNext())
            files << it.next();
        files.sort();
        for (const QString &f : files) {
            QFile file(f);
            file.open(QIODevice::ReadOnly);
            hash.addData(f.toUtf8());
            hash.addData(file.readAll());
        }
        return hash.result();
    }

    size_t cells = 0;
    std::vector<std::pair<int, int>> filled;  // region corners in thousandths
};

// A numbered text past its "Završi sa" prints "%x%" as it is: the sheet
// prints, and standard error names the text and its first such cell, in
// the desktop's language.
TEST_F(PrintProgramTest, NumbersPastTheEndAreNamed)
{
    TDimension *size = Catalogue.FindDimension("70,00 x 37,00");
    TSticky *design = Design("7", size, [] { NumberedText({"Serija %x%"}, 1, 2); });
    ASSERT_TRUE(SaveSticky(Catalogue, *design, false));
    TQuire &q = Sheet("7", size, 1, 3);
    ASSERT_TRUE(SaveQuire(Catalogue, q, false));
    TQuireSheet sheet(Catalogue, q);
    sheet.BuildQuire();
    sheet.Fill(ChooseCells(sheet.Regions(), 0, 0, 0), design);
    ASSERT_TRUE(SaveQuireLayout(Catalogue, "7", &sheet.Regions(), false));
    for (const char *locale : {"hr_HR.UTF-8", "en_US.UTF-8"}) {
        SCOPED_TRACE(locale);
        const QString pdf = m_dir.File("numbers.pdf");
        const ProgramRun run = Exec({"7", "--pdf", pdf}, true, QString::fromLatin1(locale));
        ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
        EXPECT_TRUE(run.Err.contains(QStringLiteral("Serija %x%"))) << run.Err.toStdString();
        EXPECT_TRUE(
            run.Err.contains(QString::fromLatin1(locale).startsWith("hr") ? "retka 1, stupca 3" : "row 1, column 3"))
            << run.Err.toStdString();
        const auto words = PdfWords(pdf);
        ASSERT_TRUE(words);
        EXPECT_EQ(PdfLines(*words), (QStringList{"Serija 1 Serija 2 Serija %x%"}));
    }
}

TEST_F(PrintProgramTest, ListsTheSavedSheets)
{
    const ProgramRun r = Exec({"--list"});
    EXPECT_EQ(r.Status, 0) << r.Err.toStdString();
    EXPECT_EQ(r.Out,
              QStringLiteral("2\tCijene A4\t70,00 x 37,00\t%1\tA4\n3\tPrazan\tfi 40,00\t0\tA4\n").arg(filled.size()));
    EXPECT_TRUE(r.Err.isEmpty());
}

// A cell counts once, by its last entry, when it lies in the grid and its
// design is in the catalogue; the same whether the file is ASCII alone or
// holds other letters too.
TEST_F(PrintProgramTest, TheListCountsTheCellsWhoseDesignIsThere)
{
    const QByteArray cells = "[0]\nRow=0\nCol=0\nSticky=2\n"
                             "[1]\nRow=0\nCol=1\nSticky=2\n"
                             "[2]\nRow=0\nCol=2\nSticky=99\n"
                             "[3]\nRow=1\nCol=0\nSticky=2\n"
                             "[4]\nRow=1\nCol=1\nSticky=2\n"
                             "[5]\nRow=8\nCol=0\nSticky=2\n"
                             "[6]\nRow=1\nCol=1\nSticky=99\n"
                             "[7]\nRow=2\nCol=0\nSticky=2\n";
    for (const QByteArray &file : {cells, cells + "[Data]\nFile=\xC4\x8Dokolada.csv\n"}) {
        WriteData("QR_000002.def", file);
        const ProgramRun r = Exec({"--list"});
        EXPECT_EQ(r.Status, 0) << r.Err.toStdString();
        EXPECT_TRUE(r.Out.startsWith(QStringLiteral("2\tCijene A4\t70,00 x 37,00\t4\tA4\n"))) << r.Out.toStdString();
    }
}

// Without --catalog the list says which catalogue it read: an empty list
// is then not taken for an empty catalogue elsewhere.
TEST_F(PrintProgramTest, TheListNamesTheCatalogueItFoundByItself)
{
    const QString beside =
        QFileInfo(QStringLiteral(TESSAVO_PRINT_BINARY)).absolutePath() + QStringLiteral("/tessavo.ini");
    const ProgramRun found = Exec({"--list"}, false);
    EXPECT_EQ(found.Status, 0) << found.Err.toStdString();
    EXPECT_EQ(found.Err, QStringLiteral("tessavo-print: catalogue %1\n").arg(beside));
    // Named on the command line, it goes without saying.
    EXPECT_TRUE(Exec({"--list"}).Err.isEmpty());
}

TEST_F(PrintProgramTest, APngOfAFilledSheetDecodesInEveryCell)
{
    const QByteArray before = FolderHash();
    const QString png = m_dir.File("out/sheet.png");
    QDir().mkpath(m_dir.File("out"));
    const ProgramRun r = Exec({"Cijene A4", "--png", png, "--dpi", "200"});
    ASSERT_EQ(r.Status, 0) << r.Err.toStdString();
    const QImage page(png);
    ASSERT_EQ(page.size(), QSize(1654, 2339));
    ASSERT_EQ(filled.size(), 8u + 2u);
    for (const auto &[left, top] : filled) {
        const QRect cell(qRound(left / 25400.0 * 200), qRound(top / 25400.0 * 200), qRound(70 / 25.4 * 200),
                         qRound(37 / 25.4 * 200));
        const auto decoded = BarcodeCheck::Decode(page.copy(cell));
        EXPECT_EQ(decoded.Text, QStringLiteral("5901234123457")) << left << "," << top;
    }
    QFile::remove(png);
    QDir().rmdir(m_dir.File("out"));
    EXPECT_EQ(FolderHash(), before);  // nothing written into the catalogue
}

// --outlines draws every label's outline, filled or not, for a test print
// on plain paper; without it no outline reaches the page.
TEST_F(PrintProgramTest, OutlinesMakeATestPrint)
{
    constexpr int Dpi = 200;
    const auto topEdgeInk = [&](const QString &png) {
        // Along the top edge of the empty first cell, 0.5 mm from the top.
        const QImage page(png);
        const int y0 = qRound(0.5 / 25.4 * Dpi);
        int most = 0;
        for (int y = y0 - 1; y <= y0 + 3; ++y) {
            int dark = 0;
            for (int x = qRound(10 / 25.4 * Dpi); x < qRound(60 / 25.4 * Dpi); ++x)
                dark += qGray(page.pixel(x, y)) < 128;
            most = std::max(most, dark);
        }
        return most;
    };
    const int span = qRound(50 / 25.4 * Dpi);
    ASSERT_EQ(Exec({"2", "--png", m_dir.File("plain.png"), "--dpi", QString::number(Dpi)}).Status, 0);
    EXPECT_EQ(topEdgeInk(m_dir.File("plain.png")), 0);
    const ProgramRun r = Exec({"2", "--png", m_dir.File("outlines.png"), "--dpi", QString::number(Dpi), "--outlines"});
    ASSERT_EQ(r.Status, 0) << r.Err.toStdString();
    EXPECT_GE(topEdgeInk(m_dir.File("outlines.png")), span * 9 / 10);
    // The labels are there too, as on the plain print.
    const auto codes = ZbarCodes(QImage(m_dir.File("outlines.png")), m_dir.File("zbar.png"));
    ASSERT_TRUE(codes);
    EXPECT_EQ(*codes, QStringList{QStringLiteral("5901234123457")});
}

// A sheet on Letter and one on a custom paper: the PDF's page and the PNG's
// size follow the paper, the labels sit where the sheet puts them, and the
// list names the paper.
TEST_F(PrintProgramTest, PdfAndPngFollowTheSheetsPaper)
{
    // The A4 sheet's labels run off both papers: at the bottom of Letter, on
    // the right and at the bottom of the custom one. Refused, they print as
    // they lie with --force.
    const struct {
        const char *Key;
        QSizeF Mm;
        const char *Listed;
        const char *Off;
    } papers[] = {
        {"Letter",
         {215.9, 279.4},
         "Letter",
         "^tessavo-print: Redak 8, stupac 2 \\(Cijena\\): Naljepnica izlazi izvan stranice: dolje 17[,.]10 mm\\.\n"
         "tessavo-print: sheet 2 would print 1 label wrong \\(--force prints anyway\\)\n$"},
        {"Custom;100;150",
         {100, 150},
         "Custom 100 x 150",
         "^tessavo-print: Redak 1, stupac 2 \\(Cijena\\): Naljepnica izlazi izvan stranice: desno 40[,.]00 mm\\.\n"
         "(.*\n)*tessavo-print: sheet 2 would print 9 labels wrong \\(--force prints anyway\\)\n$"}};
    for (const auto &paper : papers) {
        SCOPED_TRACE(paper.Key);
        TQuire &q = **std::find_if(Catalogue.Quires.begin(), Catalogue.Quires.end(),
                                   [](const auto &each) { return each->ID() == "2"; });
        TQuireSheet sheet(Catalogue, q);
        sheet.BuildQuire();
        ASSERT_TRUE(SaveQuireLayout(Catalogue, "2", &sheet.Regions(), false, nullptr,
                                    TLayoutExtras{QString(), TProductRef{}, QString::fromLatin1(paper.Key), {}}));
        const QString pdf = m_dir.File("paper.pdf"), png = m_dir.File("paper.png");
        QFile::remove(pdf);
        ProgramRun r = Exec({"2", "--pdf", pdf});
        EXPECT_EQ(r.Status, 4);
        EXPECT_TRUE(QRegularExpression(QString::fromUtf8(paper.Off)).match(r.Err).hasMatch()) << r.Err.toStdString();
        EXPECT_FALSE(QFile::exists(pdf));
        r = Exec({"2", "--pdf", pdf, "--force"});
        ASSERT_EQ(r.Status, 0) << r.Err.toStdString();
        const QSizeF page = PdfPageSizeMm(pdf);
        EXPECT_NEAR(page.width(), paper.Mm.width(), 0.2);
        EXPECT_NEAR(page.height(), paper.Mm.height(), 0.2);
        r = Exec({"2", "--png", png, "--dpi", "254", "--force"});
        ASSERT_EQ(r.Status, 0) << r.Err.toStdString();
        const QImage image(png);
        EXPECT_EQ(image.size(), QSize(qRound(paper.Mm.width() * 10), qRound(paper.Mm.height() * 10)));
        // The codes of the cells on the paper read.
        const auto codes = ZbarCodes(image, m_dir.File("zbar.png"));
        ASSERT_TRUE(codes);
        EXPECT_EQ(*codes, QStringList{QStringLiteral("5901234123457")});
        r = Exec({"--list"});
        EXPECT_TRUE(r.Out.startsWith(QStringLiteral("2\tCijene A4\t70,00 x 37,00\t%1\t%2\n")
                                         .arg(filled.size())
                                         .arg(QString::fromLatin1(paper.Listed))))
            << r.Out.toStdString();
    }
}

TEST_F(PrintProgramTest, PdfByNumberAndDefaultResolution)
{
    const QString pdf = m_dir.File("sheet.pdf");
    ProgramRun r = Exec({"2", "--pdf", pdf});
    ASSERT_EQ(r.Status, 0) << r.Err.toStdString();
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5) == "%PDF-");
    const QString png = m_dir.File("sheet.png");
    r = Exec({"2", "--png", png});
    ASSERT_EQ(r.Status, 0);
    EXPECT_EQ(QImage(png).width(), 2480);  // 300 dpi
}

// A catalogue written under a decimal comma, printed under a decimal comma
// and under a decimal point: the same sheets, the same pages.
TEST_F(PrintProgramTest, TheSameUnderEveryRegionalFormat)
{
    struct Output {
        QString List;
        QByteArray Png;
        QImage Pdf;
    };
    std::vector<Output> outputs;
    for (const QString locale : {"hr_HR.UTF-8", "C.UTF-8", "de_DE.UTF-8"}) {
        Output o;
        ProgramRun r = Exec({"--list"}, true, locale);
        ASSERT_EQ(r.Status, 0) << locale.toStdString() << ": " << r.Err.toStdString();
        o.List = r.Out;
        const QString png = m_dir.File("sheet.png");
        r = Exec({"Cijene A4", "--png", png, "--dpi", "150"}, true, locale);
        ASSERT_EQ(r.Status, 0) << locale.toStdString() << ": " << r.Err.toStdString();
        QFile file(png);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        o.Png = file.readAll();
        const QString pdf = m_dir.File("sheet.pdf");
        r = Exec({"2", "--pdf", pdf}, true, locale);
        ASSERT_EQ(r.Status, 0) << locale.toStdString() << ": " << r.Err.toStdString();
        o.Pdf = RasterisePdf(pdf, 100);
        ASSERT_FALSE(o.Pdf.isNull());
        outputs.push_back(o);
    }
    EXPECT_EQ(outputs[0].List,
              QStringLiteral("2\tCijene A4\t70,00 x 37,00\t%1\tA4\n3\tPrazan\tfi 40,00\t0\tA4\n").arg(filled.size()));
    for (size_t i = 1; i < outputs.size(); ++i) {
        EXPECT_EQ(outputs[i].List, outputs[0].List) << i;
        EXPECT_TRUE(outputs[i].Png == outputs[0].Png) << i;
        EXPECT_TRUE(outputs[i].Pdf == outputs[0].Pdf) << i;
    }
    // The design's fractional margins reached the page: the first cell's
    // text starts 2.5 mm in from the cell's edge and 1.5 mm down.
    const QImage page = outputs[0].Pdf.convertToFormat(QImage::Format_Grayscale8);
    const auto [left, top] = filled.front();
    const auto px = [](double mm) { return qRound(mm / 25.4 * 100); };
    int firstX = page.width(), firstY = page.height();
    for (int y = px(top / 1000.0); y < px(top / 1000.0 + 8); ++y)
        for (int x = px(left / 1000.0); x < px(left / 1000.0 + 20); ++x)
            if (qGray(page.pixel(x, y)) < 128) {
                firstX = std::min(firstX, x);
                firstY = std::min(firstY, y);
            }
    EXPECT_NEAR(firstX * 25.4 / 100 - left / 1000.0, 2.5, 0.6);
    EXPECT_NEAR(firstY * 25.4 / 100 - top / 1000.0, 1.5, 1.2);
}

TEST_F(PrintProgramTest, ErrorsAreOneLineAndNonZero)
{
    // The printer is looked for in a printing system of the test's own, so
    // that it is missing from a scheduler that runs, whatever the machine's
    // own printing does.
    TestCups cups;
    ASSERT_TRUE(cups.Error().isEmpty()) << cups.Error().toStdString();
    const struct {
        const char *Name;
        QStringList Arguments;
        int Status;
        const char *Says;
    } cases[] = {
        {"unknown sheet", {"Nepostojeći", "--pdf", "x.pdf"}, 2, "there is no sheet"},
        {"unknown option", {"2", "--fax"}, 1, "unknown option --fax"},
        {"no output", {"2"}, 1, "choose one of"},
        {"two outputs", {"2", "--pdf", "a.pdf", "--png", "b.png"}, 1, "choose one of"},
        {"bad dpi", {"2", "--png", "a.png", "--dpi", "5000"}, 1, "--dpi takes a whole number"},
        {"missing value", {"2", "--pdf"}, 1, "--pdf needs a value"},
        {"no threads", {"2", "--pdf", "a.pdf", "--jobs", "0"}, 1, "--jobs takes a whole number from 1 to 256"},
        {"too many threads", {"2", "--pdf", "a.pdf", "--jobs", "257"}, 1, "--jobs takes a whole number from 1 to 256"},
        {"threads in words", {"2", "--pdf", "a.pdf", "--jobs", "four"}, 1, "--jobs takes a whole number"},
        {"threads without a number", {"2", "--pdf", "a.pdf", "--jobs"}, 1, "--jobs needs a value"},
        {"value of a flag", {"2", "--printer=Ured"}, 1, "Unexpected value after '--printer'"},
        {"no printer", {"2", "--printer", "Nema-takvog-pisaca"}, 2, "there is no printer Nema-takvog-pisaca"},
        {"unwritable pdf", {"2", "--pdf", "/nonexistent-folder/x.pdf"}, 3, "cannot write /nonexistent-folder/x.pdf"},
        {"unwritable png", {"2", "--png", "/nonexistent-folder/x.png"}, 3, "cannot write /nonexistent-folder/x.png"},
    };
    for (const auto &c : cases) {
        const ProgramRun r = Exec(c.Arguments);
        EXPECT_EQ(r.Status, c.Status) << c.Name;
        EXPECT_TRUE(r.Err.startsWith("tessavo-print: ")) << c.Name << ": " << r.Err.toStdString();
        EXPECT_TRUE(r.Err.contains(QString::fromUtf8(c.Says))) << c.Name << ": " << r.Err.toStdString();
        EXPECT_EQ(r.Err.count('\n'), 1) << c.Name;
        EXPECT_TRUE(r.Out.isEmpty()) << c.Name;
    }
    EXPECT_FALSE(QFile::exists("/nonexistent-folder/x.pdf"));
}

// A page without some of what the user saved is not printed: the file is
// named, nothing is written, the status is 3.
TEST_F(PrintProgramTest, AnUnreadableDesignOrLayoutPrintsNothing)
{
    const struct {
        const char *Name;
        const char *File;
        bool Folder;  // a folder in its place; otherwise the file is gone
    } cases[] = {
        {"missing definition", "STK_000002.def", false},
        {"unreadable definition", "STK_000002.def", true},
        {"unreadable layout", "QR_000002.def", true},
    };
    for (const auto &c : cases) {
        const QString path = DataFile(c.File);
        const QString saved = path + ".saved";
        ASSERT_TRUE(QFile::rename(path, saved)) << c.Name;
        if (c.Folder)
            QDir().mkpath(path);
        const QString pdf = m_dir.File("sheet.pdf");
        const ProgramRun r = Exec({"2", "--pdf", pdf});
        EXPECT_EQ(r.Status, 3) << c.Name;
        EXPECT_TRUE(r.Err.contains(path)) << c.Name << ": " << r.Err.toStdString();
        EXPECT_EQ(r.Err.count('\n'), 1) << c.Name;
        EXPECT_FALSE(QFile::exists(pdf)) << c.Name;
        QDir(path).removeRecursively();
        ASSERT_TRUE(QFile::rename(saved, path));
    }
    EXPECT_EQ(Exec({"2", "--pdf", m_dir.File("sheet.pdf")}).Status, 0);
}

// A design from a newer version, with what this one does not know, prints
// nothing: the label would come out without it.
TEST_F(PrintProgramTest, ADesignWithWhatThisVersionDoesNotKnowPrintsNothing)
{
    const QString path = DataFile("STK_000002.def");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray original = file.readAll();
    file.close();
    for (const QByteArray &extra :
         {QByteArray("[9]\nType=5\nTop=1\n"), QByteArray("[9]\nType=0\nText_0='x'\nGlow=1\n")}) {
        WriteData("STK_000002.def", original + extra);
        const QString pdf = m_dir.File("sheet.pdf");
        const ProgramRun r = Exec({"2", "--pdf", pdf});
        EXPECT_EQ(r.Status, 3) << extra.constData();
        EXPECT_TRUE(r.Err.contains(QStringLiteral("objekt 9"))) << r.Err.toStdString();
        EXPECT_FALSE(QFile::exists(pdf));
    }
    WriteData("STK_000002.def", original);
    EXPECT_EQ(Exec({"2", "--pdf", m_dir.File("sheet.pdf")}).Status, 0);
}

// A barcode that would not scan is refused with status 4, one line per
// design and a count of the labels, unless --force is given.
TEST_F(PrintProgramTest, BarcodesThatWouldNotScanAreRefusedUnlessForced)
{
    const struct {
        const char *Code;
        bool Calc;
        int Status;
        const char *Says;
    } cases[] = {
        {"590123412345", true, 0, ""},
        {"5901234123457", false, 0, ""},
        {"5901234123450", false, 4, "Kontrolni broj treba biti 7."},
        {"590123412345", false, 4, "EAN-13 treba 13 znamenki s kontrolnim brojem (upisano: 12)."},
        {"59012341234", true, 4, "EAN-13 treba 12 znamenki bez kontrolnog broja (upisano: 11)."},
    };
    const QString file = DataFile("STK_000002.def");
    const QByteArray original = DataBytes("STK_000002.def");
    for (const auto &c : cases) {
        QByteArray changed = original;
        changed.replace("BarCode=590123412345", QByteArray("BarCode=") + c.Code);
        changed.replace("CalcControl=1", c.Calc ? "CalcControl=1" : "CalcControl=0");
        WriteData("STK_000002.def", changed);
        const QString pdf = m_dir.File("sheet.pdf");
        QFile::remove(pdf);
        ProgramRun r = Exec({"2", "--pdf", pdf});
        EXPECT_EQ(r.Status, c.Status) << c.Code << ": " << r.Err.toStdString();
        EXPECT_EQ(QFile::exists(pdf), c.Status == 0) << c.Code;
        if (c.Status != 0) {
            EXPECT_EQ(r.Err,
                      QStringLiteral("tessavo-print: Naljepnica 2 (Cijena): %1\n"
                                     "tessavo-print: sheet 2 would print 10 labels wrong (--force prints anyway)\n")
                          .arg(QString::fromUtf8(c.Says)));
            r = Exec({"2", "--pdf", pdf, "--force"});
            EXPECT_EQ(r.Status, 0) << c.Code;
            EXPECT_TRUE(QFile::exists(pdf)) << c.Code;
        }
    }
    WriteData("STK_000002.def", original);
    ASSERT_TRUE(QFile::exists(file));
}

// Whatever stands where a file should be, the answer is a line and a
// non-zero status, at once: never a hang, a crash or gigabytes of memory.
TEST_F(PrintProgramTest, HostileFilesGiveOneLineAndAStatus)
{
    // The design carries a picture too, so that every kind of file is read.
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::black);
    ASSERT_TRUE(picture.save(DataFile("IMG_2_9.png")));
    QByteArray definition = DataBytes("STK_000002.def");
    definition += "[9]\nType=1\nTop=0\nLeft=0\nHeight=20\nWidth=20\nImageName=IMG_2_9.png\n";
    WriteData("STK_000002.def", definition);
    ASSERT_EQ(Exec({"2", "--pdf", m_dir.File("ok.pdf")}).Status, 0);

    enum Kind { Fifo, ZeroLink, Oversized };
    // A picture is named, then the line that says --force prints without it.
    const struct {
        const char *File;
        int Status;
        int Lines;
    } files[] = {
        {"tessavo.ini", 2, 1}, {"Data/STK_000002.def", 3, 1}, {"Data/QR_000002.def", 3, 1}, {"Data/IMG_2_9.png", 3, 2}};
    for (const auto &f : files) {
        for (Kind kind : {Fifo, ZeroLink, Oversized}) {
            const QString path = m_dir.File(f.File);
            const QString saved = path + ".saved";
            ASSERT_TRUE(QFile::rename(path, saved));
            switch (kind) {
            case Fifo:
                ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
                break;
            case ZeroLink:
                ASSERT_TRUE(QFile::link("/dev/zero", path));
                break;
            case Oversized: {
                QFile big(path);
                ASSERT_TRUE(big.open(QIODevice::WriteOnly));
                ASSERT_TRUE(big.resize(200LL * 1024 * 1024));  // sparse: no disk used
                break;
            }
            }
            const ProgramRun r = Exec({"2", "--pdf", m_dir.File("out.pdf")}, true, {}, 20000);
            EXPECT_EQ(r.Status, f.Status) << f.File << " kind " << kind << ": " << r.Err.toStdString();
            EXPECT_EQ(r.Err.count('\n'), f.Lines) << f.File << " kind " << kind << ": " << r.Err.toStdString();
            EXPECT_FALSE(QFile::exists(m_dir.File("out.pdf"))) << f.File << " kind " << kind;
            QFile::remove(path);
            ASSERT_TRUE(QFile::rename(saved, path));
        }
    }
}

// Output never lands on the catalogue it was read from, never replaces a
// device or FIFO, and never goes into a folder.
TEST_F(PrintProgramTest, OutputNeverReplacesTheCatalogueOrADevice)
{
    const QByteArray before = FolderHash();
    QDir().mkpath(m_dir.File("out"));
    QFile::link(m_dir.File("tessavo.ini"), m_dir.File("out/link.pdf"));
    const struct {
        const char *Name;
        QStringList Arguments;
        int Status;
        QString Says;
    } cases[] = {
        {"the catalogue file",
         {"2", "--pdf", m_dir.File("tessavo.ini")},
         1,
         "will not write over the catalogue's file"},
        {"a link to it", {"2", "--png", m_dir.File("out/link.pdf")}, 1, "will not write over the catalogue's file"},
        {"a file in Data/",
         {"2", "--png", DataFile("STK_000002.def")},
         1,
         "will not write into the catalogue's folder"},
        {"a new file in Data/", {"2", "--pdf", DataFile("new.pdf")}, 1, "will not write into the catalogue's folder"},
        {"the catalogue's lock file",
         {"2", "--pdf", m_dir.File("tessavo.ini.lock")},
         1,
         "will not write over the catalogue's file"},
        {"the lock file through another path",
         {"2", "--png", m_dir.File("out/../tessavo.ini.lock")},
         1,
         "will not write over the catalogue's file"},
        {"a folder", {"2", "--pdf", m_dir.File("out")}, 1, "is a folder"},
        {"a full device", {"2", "--pdf", "/dev/full"}, 3, "cannot write /dev/full: " + SystemError(ENOSPC)},
    };
    for (const auto &c : cases) {
        const ProgramRun r = Exec(c.Arguments);
        EXPECT_EQ(r.Status, c.Status) << c.Name;
        EXPECT_TRUE(r.Err.contains(c.Says)) << c.Name << ": " << r.Err.toStdString();
        EXPECT_EQ(r.Err.count('\n'), 1) << c.Name;
    }
    EXPECT_FALSE(QFile::exists(DataFile("new.pdf")));
    EXPECT_FALSE(QFile::exists(m_dir.File("tessavo.ini.lock")));
    EXPECT_FALSE(QFileInfo("/dev/full").isFile());
    QFile::remove(m_dir.File("out/link.pdf"));
    QDir(m_dir.File("out")).removeRecursively();
    EXPECT_EQ(FolderHash(), before);

    // The lock file while a program holds it, reached through a link.
    const QByteArray holder = "host=elsewhere\nuser=x\nprocess=1\ntime=2024-01-01T00:00:00Z\n";
    m_dir.Write("tessavo.ini.lock", holder);
    QFile::link(m_dir.File("tessavo.ini.lock"), m_dir.File("lock.pdf"));
    const ProgramRun held = Exec({"2", "--pdf", m_dir.File("lock.pdf")});
    EXPECT_EQ(held.Status, 1);
    EXPECT_TRUE(held.Err.contains("will not write over the catalogue's file")) << held.Err.toStdString();
    EXPECT_EQ(m_dir.ReadBytes("tessavo.ini.lock"), holder);
    QFile::remove(m_dir.File("lock.pdf"));
    QFile::remove(m_dir.File("tessavo.ini.lock"));

    // A FIFO is written into, as a shell's redirection would, and stays one.
    const QString fifo = m_dir.File("pipe.pdf");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QByteArray received;
    std::thread reader([&] {
        QFile pipe(fifo);
        if (pipe.open(QIODevice::ReadOnly))
            received = pipe.readAll();
    });
    const ProgramRun r = Exec({"2", "--pdf", fifo});
    reader.join();
    EXPECT_EQ(r.Status, 0) << r.Err.toStdString();
    EXPECT_TRUE(received.startsWith("%PDF-"));
    EXPECT_TRUE(received.trimmed().endsWith("%%EOF"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(fifo).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    QFile::remove(fifo);
}

// PNG pages go to numbered files; a run that fails leaves none of them,
// and a name that would be refused is found before any page is written.
TEST_F(PrintProgramTest, APngRunThatFailsLeavesNoPage)
{
    const struct {
        const char *Name;
        std::function<void(const QString &out)> Prepare;
        int Status;
        QString Says;
    } cases[] = {
        {"a full disk at the second page", [](const QString &out) { QFile::link("/dev/full", out + "/page-2.png"); }, 3,
         "cannot write " + m_dir.File("out/page-2.png") + ": " + SystemError(ENOSPC)},
        {"a folder where the third page goes", [](const QString &out) { QDir().mkpath(out + "/page-3.png"); }, 1,
         "is a folder"},
    };
    for (const auto &c : cases) {
        const QString out = m_dir.File("out");
        QDir(out).removeRecursively();
        QDir().mkpath(out);
        c.Prepare(out);
        const ProgramRun r = Exec({"2", "--copies", "3", "--png", out + "/page.png", "--dpi", "150"});
        EXPECT_EQ(r.Status, c.Status) << c.Name << ": " << r.Err.toStdString();
        EXPECT_TRUE(r.Err.contains(c.Says)) << c.Name << ": " << r.Err.toStdString();
        EXPECT_EQ(r.Err.count('\n'), 1) << c.Name;
        for (const QFileInfo &page : QDir(out).entryInfoList(QDir::Files | QDir::System))
            EXPECT_TRUE(page.isSymLink()) << c.Name << ": " << page.fileName().toStdString() << " stays";
    }
    EXPECT_FALSE(QFileInfo("/dev/full").isFile());
}

// Output whose folder the system cannot sync is written, and the run says
// that a power cut soon may lose it.
TEST_F(PrintProgramTest, AFolderThatCannotBeSyncedIsAWarning)
{
    const QStringList failingSync = {QStringLiteral("LD_PRELOAD=" TESSAVO_FOLDER_SYNC_FAILS),
                                     // The sanitizers' runtime need not come first for the tests.
                                     "ASAN_OPTIONS=" + qEnvironmentVariable("ASAN_OPTIONS")
                                         + ":verify_asan_link_order=0"};
    const struct {
        const char *Name;
        QStringList Arguments;
        QString Written;
    } cases[] = {
        {"a PDF", {"2", "--pdf", m_dir.File("sheet.pdf")}, m_dir.File("sheet.pdf")},
        {"PNG pages",
         {"2", "--copies", "2", "--png", m_dir.File("page.png"), "--dpi", "150"},
         m_dir.File("page-2.png")},
    };
    for (const auto &c : cases) {
        const ProgramRun r =
            RunPrintProgram(QStringList{"--catalog", m_dir.Path()} + c.Arguments, {}, 120000, failingSync);
        EXPECT_EQ(r.Status, 0) << c.Name << ": " << r.Err.toStdString();
        EXPECT_EQ(r.Err.count('\n'), 1) << c.Name << ": " << r.Err.toStdString();
        EXPECT_TRUE(r.Err.contains("a power cut soon may lose it")) << c.Name << ": " << r.Err.toStdString();
        EXPECT_TRUE(QFileInfo(c.Written).size() > 0) << c.Name;
        // Where the folder is synced, nothing is said.
        const ProgramRun synced = Exec(c.Arguments);
        EXPECT_EQ(synced.Status, 0) << c.Name;
        EXPECT_EQ(synced.Err, QString()) << c.Name;
    }
    EXPECT_EQ(PdfPageCount(m_dir.File("sheet.pdf")), 1);
}

TEST_F(PrintProgramTest, ACatalogueThatCannotBeRead)
{
    TempFolder other;
    QDir(other.Path()).mkdir("tessavo.ini");  // a folder where the file should be
    QProcess p;
    ProgramRun r = Exec({"--catalog", other.Path(), "--list"}, false);
    EXPECT_EQ(r.Status, 2);
    EXPECT_TRUE(r.Err.contains("cannot read the catalogue")) << r.Err.toStdString();
    r = Exec({"--catalog", other.File("missing"), "--list"}, false);
    EXPECT_EQ(r.Status, 2);
    EXPECT_TRUE(r.Err.contains("does not exist")) << r.Err.toStdString();
}

TEST_F(PrintProgramTest, AnEmptyCatalogueStaysEmpty)
{
    TempFolder empty;
    const ProgramRun r = Exec({"--catalog", empty.Path(), "--list"}, false);
    EXPECT_EQ(r.Status, 0);
    EXPECT_TRUE(r.Out.isEmpty());
    EXPECT_FALSE(QFile::exists(empty.File("tessavo.ini")));
    EXPECT_FALSE(QFile::exists(empty.File("Data")));
}

TEST_F(PrintProgramTest, HelpAndVersion)
{
    ProgramRun r = Exec({"--help"});
    EXPECT_EQ(r.Status, 0);
    for (const char *option : {"--printer [NAME]", "--data FILE", "--first-cell N", "--copies N", "--calibration-page",
                               "--outlines", "--jobs N"})
        EXPECT_TRUE(r.Out.contains(QLatin1String(option))) << option;
    r = Exec({"--version"}, false);
    EXPECT_EQ(r.Status, 0);
    EXPECT_TRUE(r.Out.startsWith("tessavo-print "));
}

// Copies repeat every page in every output; the calibration page goes to a
// PDF without a sheet; wrong combinations are usage errors.
TEST_F(PrintProgramTest, CopiesAndTheCalibrationPage)
{
    ASSERT_EQ(Exec({"2", "--copies", "3", "--pdf", m_dir.File("three.pdf")}).Status, 0);
    EXPECT_EQ(PdfPageCount(m_dir.File("three.pdf")), 3);
    ASSERT_EQ(Exec({"2", "--copies", "2", "--png", m_dir.File("copy.png"), "--dpi", "150"}).Status, 0);
    EXPECT_TRUE(QFile::exists(m_dir.File("copy-1.png")));
    EXPECT_TRUE(QFile::exists(m_dir.File("copy-2.png")));
    EXPECT_FALSE(QFile::exists(m_dir.File("copy.png")));

    ASSERT_EQ(Exec({"--calibration-page", "--pdf", m_dir.File("cal.pdf")}).Status, 0);
    const auto words = PdfWords(m_dir.File("cal.pdf"));
    ASSERT_TRUE(words);
    EXPECT_TRUE(PdfLines(*words).join(' ').contains(QStringLiteral("A: 30 / 30 mm")))
        << PdfLines(*words).join('|').toStdString();
    for (const QStringList &wrong : {QStringList{"--calibration-page", "2", "--pdf", m_dir.File("x.pdf")},
                                     QStringList{"--calibration-page", "--png", m_dir.File("x.png")},
                                     QStringList{"2", "--first-cell", "0", "--pdf", m_dir.File("x.pdf")}})
        EXPECT_EQ(Exec(wrong).Status, 1) << wrong.join(' ').toStdString();
}

}  // namespace

namespace {

// Several sheets go out in one run, their pages in the order given; --all
// takes every sheet in the order of --list. A sheet that is not there stops
// the run before anything is written.
TEST_F(PrintProgramTest, SeveralSheetsInOneRun)
{
    const QString pdf = m_dir.File("both.pdf");
    ProgramRun r = Exec({"3", "Cijene A4", "--pdf", pdf});
    ASSERT_EQ(r.Status, 0) << r.Err.toStdString();
    ASSERT_EQ(PdfPageCount(pdf), 2);
    EXPECT_EQ(PdfTitle(pdf), QStringLiteral("Prazan, Cijene A4"));  // the sheets' names
    const auto first = ZbarCodes(RasterisePdf(pdf, 200, {}, 1), m_dir.File("zbar.png"));
    const auto second = ZbarCodes(RasterisePdf(pdf, 200, {}, 2), m_dir.File("zbar.png"));
    ASSERT_TRUE(first && second) << "zbarimg is missing";
    EXPECT_TRUE(first->isEmpty());  // the empty circle sheet comes first
    EXPECT_TRUE(second->contains(QStringLiteral("5901234123457")));

    const QString all = m_dir.File("all.pdf");
    ASSERT_EQ(Exec({"--all", "--pdf", all}).Status, 0);
    ASSERT_EQ(PdfPageCount(all), 2);
    EXPECT_FALSE(ZbarCodes(RasterisePdf(all, 200, {}, 1), m_dir.File("zbar.png"))->isEmpty());

    ASSERT_EQ(Exec({"2", "3", "--png", m_dir.File("page.png"), "--dpi", "150"}).Status, 0);
    EXPECT_TRUE(QFile::exists(m_dir.File("page-1.png")));
    EXPECT_TRUE(QFile::exists(m_dir.File("page-2.png")));

    const struct {
        QStringList Arguments;
        int Status;
        const char *Message;
    } refused[] = {
        {{"2", "99", "--pdf", m_dir.File("none.pdf")}, 2, "there is no sheet 99"},
        {{"--all", "2", "--pdf", m_dir.File("none.pdf")}, 1, "--all takes no sheet"},
        {{"--all", "--list"}, 1, "--list takes no sheet"},
    };
    for (const auto &c : refused) {
        r = Exec(c.Arguments);
        EXPECT_EQ(r.Status, c.Status) << c.Message;
        EXPECT_TRUE(r.Err.contains(QLatin1String(c.Message))) << r.Err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(m_dir.File("none.pdf")));
}

// A page without colour is written in 8-bit grey, in black and white with
// --mono; both keep their resolution and scan on the whole page.
TEST_F(PrintProgramTest, PngPagesInGreyOrBlackAndWhite)
{
    const struct {
        const char *Mono;
        int Depth;
    } cases[] = {{nullptr, 8}, {"--mono", 1}};
    for (const auto &c : cases) {
        const QString png = m_dir.File("page.png");
        QStringList arguments{"2", "--png", png, "--dpi", "150"};
        if (c.Mono)
            arguments << QString::fromLatin1(c.Mono);
        const ProgramRun r = Exec(arguments);
        ASSERT_EQ(r.Status, 0) << r.Err.toStdString();
        const QImage page(png);
        EXPECT_EQ(page.depth(), c.Depth);
        EXPECT_EQ(page.size(), QSize(1240, 1754));
        EXPECT_EQ(page.dotsPerMeterX(), 5906);  // 150 dpi
        EXPECT_EQ(page.dotsPerMeterY(), 5906);
        const auto codes = ZbarCodes(page, m_dir.File("zbar.png"));
        ASSERT_TRUE(codes) << "zbarimg is missing";
        EXPECT_TRUE(codes->contains(QStringLiteral("5901234123457"))) << codes->join(' ').toStdString();
        // Every filled cell reads with the second reader too.
        for (const auto &[left, top] : filled) {
            const QRect cell(qRound(left / 25400.0 * 150), qRound(top / 25400.0 * 150), qRound(70 / 25.4 * 150),
                             qRound(37 / 25.4 * 150));
            EXPECT_EQ(BarcodeCheck::Decode(page.copy(cell).convertToFormat(QImage::Format_RGB32)).Text,
                      QStringLiteral("5901234123457"))
                << (c.Mono ? "mono " : "grey ") << left << "," << top;
        }
    }
}

}  // namespace

namespace {

QStringList ids(const auto &list)
{
    QStringList out;
    for (const auto &record : list)
        out << record->ID();
    return out;
}

// A print of named sheets reads only those sheets and the designs their
// layouts place; without names, everything.
TEST_F(PrintProgramTest, NamedSheetsLoadOnlyWhatTheyNeed)
{
    TSticky *unused = Design("4", Catalogue.FindDimension("70,00 x 37,00"));
    unused->SetName("Nekorištena");
    ASSERT_TRUE(SaveSticky(Catalogue, *unused, false));
    const CataloguePaths paths = CataloguePaths::InFolder(m_dir.Path());
    const struct {
        QStringList Only;
        QStringList Sheets;
        QStringList Designs;
    } cases[] = {
        {{}, {"2", "3"}, {"2", "4"}}, {{"Cijene A4"}, {"2"}, {"2"}},           {{"2"}, {"2"}, {"2"}},
        {{"3"}, {"3"}, {}},           {{"3", "Cijene A4"}, {"2", "3"}, {"2"}}, {{"99"}, {}, {}},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(LoadCatalogue(Catalogue, paths, LoadMode::ReadOnly, nullptr, c.Only));
        EXPECT_EQ(ids(Catalogue.Quires), c.Sheets) << c.Only.join(',').toStdString();
        EXPECT_EQ(ids(Catalogue.Stickies), c.Designs) << c.Only.join(',').toStdString();
    }
    // A load that may write reads everything.
    ASSERT_TRUE(LoadCatalogue(Catalogue, paths, LoadMode::ReadWrite, nullptr, {"3"}));
    EXPECT_EQ(ids(Catalogue.Quires), QStringList({"2", "3"}));
}

}  // namespace

// A picture comes only from the catalogue's Data/ folder: a name with a
// path, a link leading out, or an SVG that names another file is refused as
// an unreadable picture is, and nothing from outside reaches the paper.
TEST_F(PrintProgramTest, NothingIsReadFromOutsideTheCatalogue)
{
    // A picture outside the catalogue that must never be printed.
    TempFolder outside;
    QImage secret(40, 40, QImage::Format_RGB32);
    secret.fill(Qt::black);
    ASSERT_TRUE(secret.save(outside.File("secret.png")));
    const QByteArray outsideSvg =
        QStringLiteral(
            "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' width='40' height='40'>"
            "<rect width='40' height='40' fill='white'/>"
            "<image xlink:href='%1' width='40' height='40'/></svg>")
            .arg(outside.File("secret.png"))
            .toUtf8();
    const QByteArray originalDefinition = DataBytes("STK_000002.def");
    const struct {
        const char *Name;
        QString ImageName;
        std::function<void()> Make;
        int Status;  // 0: printed, the picture drawn without what lies outside
    } cases[] = {
        {"parent folder", "../secret.png", [&] { QFile::copy(outside.File("secret.png"), m_dir.File("secret.png")); },
         3},
        {"absolute path", outside.File("secret.png"), [] {}, 3},
        {"Windows path", "..\\..\\secret.png", [] {}, 3},
        {"link out of Data", "IMG_2_9.png", [&] { QFile::link(outside.File("secret.png"), DataFile("IMG_2_9.png")); },
         3},
        {"SVG naming another file", "IMG_2_9.svg", [&] { WriteData("IMG_2_9.svg", outsideSvg); }, 0},
        {"SVG naming it by address", "IMG_2_9.svg",
         [&] { WriteData("IMG_2_9.svg", QByteArray(outsideSvg).replace("xlink:href='/", "xlink:href='file:///")); }, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        c.Make();
        WriteData("STK_000002.def",
                  originalDefinition
                      + "[9]\nType=1\nTop=0\nLeft=0\nHeight=40\nWidth=40\nImageName=" + c.ImageName.toUtf8() + "\n");
        const QString png = m_dir.File("out.png");
        const ProgramRun r = Exec({"2", "--png", png, "--dpi", "150"});
        EXPECT_EQ(r.Status, c.Status) << r.Err.toStdString();
        if (c.Status != 0) {
            EXPECT_TRUE(r.Err.contains(c.ImageName)) << r.Err.toStdString();
            EXPECT_FALSE(QFile::exists(png));
            continue;
        }
        // The picture's cell corner, where the black square would stand.
        const QImage page(png);
        ASSERT_FALSE(page.isNull());
        const auto [left, top] = filled.front();
        const QPoint corner(qRound((left / 1000.0 + 2.5 + 2) / 25.4 * 150),
                            qRound((top / 1000.0 + 1.5 + 2) / 25.4 * 150));
        EXPECT_NE(page.pixel(corner), qRgb(0, 0, 0));
        QFile::remove(png);
        QFile::remove(DataFile("IMG_2_9.svg"));
        QFile::remove(DataFile("IMG_2_9.png"));
    }
    WriteData("STK_000002.def", originalDefinition);

    // A design's or a sheet's own file that is a link out of Data/.
    for (const char *name : {"STK_000002.def", "QR_000002.def"}) {
        SCOPED_TRACE(name);
        const QString moved = outside.File(QLatin1String(name));
        ASSERT_TRUE(QFile::rename(DataFile(name), moved));
        ASSERT_TRUE(QFile::link(moved, DataFile(name)));
        const ProgramRun r = Exec({"2", "--pdf", m_dir.File("out.pdf")});
        EXPECT_EQ(r.Status, 3) << r.Err.toStdString();
        EXPECT_TRUE(r.Err.contains(QLatin1String(name))) << r.Err.toStdString();
        EXPECT_FALSE(QFile::exists(m_dir.File("out.pdf")));
        ASSERT_TRUE(QFile::remove(DataFile(name)));
        ASSERT_TRUE(QFile::rename(moved, DataFile(name)));
    }
}
