// Labels from a data file, printed by tessavo-print: records fill the filled
// cells in cell order, page after page, from the starting cell; read back
// from the PDF with pdftotext and ZXing-cpp.
#include "support/BarcodeCheck.h"
#include "support/OriginalProgram.h"
#include "support/PdfRaster.h"
#include "support/PrintProgram.h"
#include "support/SheetFixture.h"

#include "catalogue/CatalogueStore.h"
#include "core/Units.h"

#include <QFile>
#include <QRegularExpression>

#include <map>

namespace {

constexpr int kRecords = 60;

// The GS1 check digit, worked out here on its own.
QString withCheckDigit(const QString &digits)
{
    int sum = 0;
    for (int i = 0; i < digits.size(); ++i)
        sum += digits.at(digits.size() - 1 - i).digitValue() * (i % 2 == 0 ? 3 : 1);
    return digits + QString::number((10 - sum % 10) % 10);
}

QString nameOf(int k) { return QStringLiteral("Šljiva-%1").arg(k + 1); }
QString codeOf(int k) { return QStringLiteral("5901234%1").arg(k + 1, 5, 10, QLatin1Char('0')); }

// The records as UTF-8 with commas, a quoted field holding the delimiter
// and quotes, or as Windows-1250 with semicolons.
QByteArray csv(bool windows1250)
{
    const QString d = windows1250 ? QStringLiteral(";") : QStringLiteral(",");
    QString text = QStringLiteral("Naziv") + d + QStringLiteral("EAN") + d + QStringLiteral("Opis\r\n");
    for (int k = 0; k < kRecords; ++k)
        text += nameOf(k) + d + codeOf(k) + d + QStringLiteral("\"Džem%1 \"\"domaći\"\"\"\r\n").arg(d);
    if (!windows1250)
        return text.toUtf8();
    return Original::Encode(text);
}

class DataMergePrintTest : public SheetFixture {
protected:
    void SetUp() override
    {
        SheetFixture::SetUp();
        WriteBuiltInCatalogue();
        TDimension *size = Catalogue.FindDimension("70,00 x 37,00");
        TSticky *design = Design(
            "3", size, [] { NameOverEan(QRect(3000, 2000, 60000, 8000), 10, QRect(5000, 11000, 50000, 23000)); });
        ASSERT_TRUE(SaveSticky(Catalogue, *design, false));
        cells = SaveFilledSheet("4", design);
    }

    QString WriteCsv(const QString &name, const QByteArray &bytes)
    {
        m_dir.Write(name, bytes);
        return m_dir.File(name);
    }

    ProgramRun Print(const QStringList &arguments)
    {
        return RunPrintProgram(QStringList{"--catalog", m_dir.Path(), "4"} + arguments);
    }

    // The cell of the page that a word of the PDF stands in, or -1.
    int CellOf(const PdfWord &word) const
    {
        const QPointF mm = word.Box.center() * 25.4 / 72;
        for (std::size_t i = 0; i < cells.size(); ++i)
            if (cells[i].contains(mm))
                return int(i);
        return -1;
    }

    // Checks that record k stands in cell firstCell - 1 + k (counted over
    // the pages) with its name and its EAN-13.
    void ExpectRecordsInCells(const QString &pdf, int firstCell)
    {
        const int perPage = int(cells.size());
        const int pages = (kRecords + firstCell - 1 + perPage - 1) / perPage;
        ASSERT_EQ(PdfPageCount(pdf), pages);
        for (int page = 1; page <= pages; ++page) {
            const auto words = PdfWords(pdf, page);
            ASSERT_TRUE(words) << "pdftotext failed";
            std::map<int, QString> texts, digits;  // by cell: the name, the digits under the bars
            static const QRegularExpression number(QStringLiteral("^\\d+$"));
            for (const PdfWord &w : *words)
                (number.match(w.Text).hasMatch() ? digits : texts)[CellOf(w)] += w.Text;
            const QImage image = RasterisePdf(pdf, 300, {}, page);
            ASSERT_FALSE(image.isNull());
            for (int cell = 0; cell < perPage; ++cell) {
                const int k = (page - 1) * perPage + cell - (firstCell - 1);
                const bool holds = k >= 0 && k < kRecords;
                EXPECT_EQ(texts[cell], holds ? nameOf(k) : QString()) << "page " << page << ", cell " << cell + 1;
                EXPECT_EQ(digits[cell], holds ? withCheckDigit(codeOf(k)) : QString())
                    << "page " << page << ", cell " << cell + 1;
                if (!holds)
                    continue;
                const auto read = BarcodeCheck::DecodeAny(image.copy(MmToDotRect(cells[cell], 300) & image.rect()));
                EXPECT_EQ(read.Text, withCheckDigit(codeOf(k))) << "record " << k + 1;
            }
        }
    }

    std::vector<QRectF> cells;
};

TEST_F(DataMergePrintTest, SixtyRecordsFillThreePagesInCellOrder)
{
    const QString pdf = m_dir.File("utf8.pdf");
    const ProgramRun run = Print({"--data", WriteCsv("artikli.csv", csv(false)), "--pdf", pdf});
    ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
    ExpectRecordsInCells(pdf, 1);

    // The same records as Windows-1250 with semicolons: the same pages.
    const QString other = m_dir.File("cp1250.pdf");
    ASSERT_EQ(Print({"--data", WriteCsv("artikli-1250.csv", csv(true)), "--pdf", other}).Status, 0);
    for (int page = 1; page <= 3; ++page)
        EXPECT_EQ(RasterisePdf(other, 100, {}, page), RasterisePdf(pdf, 100, {}, page)) << "page " << page;
}

TEST_F(DataMergePrintTest, AStartingCellMovesTheFirstRecord)
{
    const QString pdf = m_dir.File("from5.pdf");
    const ProgramRun run = Print({"--data", WriteCsv("artikli.csv", csv(false)), "--first-cell", "5", "--pdf", pdf});
    ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
    ExpectRecordsInCells(pdf, 5);
}

TEST_F(DataMergePrintTest, DataThatCannotFillTheFieldsPrintsNothing)
{
    const struct {
        const char *Name;
        QByteArray Csv;
        const char *Says;
    } cases[] = {
        {"missing column", "Naziv,Cijena\nA,1\n", "Stupca „EAN” nema u datoteci podataka"},
        {"empty file", "", "nema nijednog zapisa"},
        {"header only", "Naziv,EAN\n", "nema nijednog zapisa"},
        {"short record", "Naziv,EAN\nA,590123400001\nB\nC,590123400003\n", "Zapis 2 (redak 3 datoteke"},
        {"too many columns", "Naziv,EAN" + QByteArray(9999, ',') + "\nA,590123400001\n",
         "ne može se pročitati: redak 1, stupac 10001: redak ima više od 10000 stupaca"},
        {"a field too long", "Naziv,EAN\nA,590123400001\n" + QByteArray(70000, 'B') + ",590123400002\n",
         "ne može se pročitati: redak 3, stupac 1: polje je dulje od 64 KB"},
    };
    for (const auto &c : cases) {
        const QString pdf = m_dir.File("bad.pdf");
        const QString data = WriteCsv("bad.csv", c.Csv);
        const ProgramRun run = Print({"--data", data, "--pdf", pdf});
        EXPECT_EQ(run.Status, 3) << c.Name;
        EXPECT_TRUE(run.Err.contains(QString::fromUtf8(c.Says))) << c.Name << ": " << run.Err.toStdString();
        EXPECT_TRUE(run.Err.contains(data)) << c.Name << ": " << run.Err.toStdString();
        EXPECT_FALSE(QFile::exists(pdf)) << c.Name;
    }
    // A record whose code would not scan is named, and refused unless forced.
    const QString codes = WriteCsv("codes.csv", "Naziv,EAN\nA,590123400001\nB,59012340000\n");
    ProgramRun unscannable = Print({"--data", codes, "--pdf", m_dir.File("codes.pdf")});
    EXPECT_EQ(unscannable.Status, 4);
    EXPECT_TRUE(
        unscannable.Err.contains(QStringLiteral("Zapis 2 (redak 3 datoteke, stupac EAN) na naljepnici 3 (Design 3): "
                                                "EAN-13 treba 12 znamenki")))
        << unscannable.Err.toStdString();
    EXPECT_FALSE(QFile::exists(m_dir.File("codes.pdf")));
    EXPECT_EQ(Print({"--data", codes, "--pdf", m_dir.File("codes.pdf"), "--force"}).Status, 0);

    // Without any data file the fields would print raw: refused too.
    const ProgramRun run = Print({"--pdf", m_dir.File("raw.pdf")});
    EXPECT_EQ(run.Status, 3);
    EXPECT_TRUE(run.Err.contains(QStringLiteral("${Naziv}"))) << run.Err.toStdString();
    EXPECT_FALSE(QFile::exists(m_dir.File("raw.pdf")));
}

}  // namespace

namespace {

// Data files as spreadsheets export them: every record comes out on its
// own label, whole, in cell order, whatever the quoting and empty rows; or
// the file is refused with what is wrong in it, and nothing is printed.
TEST_F(DataMergePrintTest, SpreadsheetExportsPrintEveryRecordWhole)
{
    const struct {
        const char *Name;
        QByteArray Csv;
        QStringList Names;
        int Status = 0;
        const char *Says = "";
    } cases[] = {
        {"inch marks",
         "Naziv;EAN\nCijev 1/2\" bakrena;590123400001\nSpojnica;590123400002\n"
         "Cijev 3/4\" bakrena;590123400003\nKoljeno;590123400004\n",
         {"Cijev 1/2\" bakrena", "Spojnica", "Cijev 3/4\" bakrena", "Koljeno"}},
        {"rows of empty fields",
         "Naziv;EAN;Napomena\r\nDžem;590123400001;\r\n;;\r\nMed;590123400002;\r\n;;\r\n;;\r\n",
         {"Džem", "Med"}},
        {"every field quoted",
         "\"Naziv\",\"EAN\"\r\n\"Sok, jabuka\",\"590123400001\"\r\n\"Čaj \"\"Kamilica\"\"\",\"590123400002\"\r\n",
         {"Sok, jabuka", "Čaj \"Kamilica\""}},
        {"byte order mark, CRLF", "\xEF\xBB\xBFNaziv,EAN\r\nŠljiva,590123400001\r\n", {"Šljiva"}},
        {"Windows-1250", "Naziv;EAN\r\n\x8Aljiva \x9Eu\xE8kasta;590123400001\r\n", {"Šljiva žučkasta"}},
        {"a column named twice",
         "Naziv;EAN;Naziv\nDžem;590123400001;Med\n",
         {},
         3,
         "tessavo-print: Stupac „Naziv” dolazi više puta u datoteci podataka"},
        {"control characters in a column name", "Naziv;EAN;\x1B[31mCrveno\x07\nDžem;590123400001;x\n", {}, 0, ""},
        {"control characters in a missing column",
         "Na\x1B[2Jziv;EAN\nDžem;590123400001\n",
         {},
         3,
         "(stupci: Na\\x1B[2Jziv, EAN)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const QString pdf = m_dir.File("export.pdf");
        QFile::remove(pdf);
        const ProgramRun run = Print({"--data", WriteCsv("export.csv", c.Csv), "--pdf", pdf});
        ASSERT_EQ(run.Status, c.Status) << run.Err.toStdString();
        // Nothing from the file reaches the terminal raw.
        EXPECT_FALSE(run.Err.contains(QChar(0x1B)) || run.Err.contains(QChar(0x07))) << run.Err.toStdString();
        EXPECT_TRUE(run.Err.contains(QString::fromUtf8(c.Says))) << run.Err.toStdString();
        if (c.Status != 0) {
            EXPECT_FALSE(QFile::exists(pdf));
            continue;
        }
        if (c.Names.isEmpty())
            continue;
        ASSERT_EQ(PdfPageCount(pdf), 1);
        const auto words = PdfWords(pdf, 1);
        ASSERT_TRUE(words) << "pdftotext failed";
        std::map<int, QStringList> texts;  // by cell, the words that are not the code's digits
        static const QRegularExpression number(QStringLiteral("^\\d+$"));
        for (const PdfWord &w : *words)
            if (!number.match(w.Text).hasMatch())
                texts[CellOf(w)] << w.Text;
        for (int cell = 0; cell < int(cells.size()); ++cell)
            EXPECT_EQ(texts[cell].join(QLatin1Char(' ')), c.Names.value(cell)) << "cell " << cell + 1;
    }
}

// Problems of many records are capped: five lines, then how many more, each
// naming the record, its line in the file and the column.
TEST_F(DataMergePrintTest, ProblemsOfManyRecordsAreCapped)
{
    QByteArray csv = "Naziv,EAN\n";
    for (int k = 0; k < 12; ++k)
        csv += "Šljiva," + QByteArray::number(59012340000 + k) + "\n";  // a digit short
    const ProgramRun run = Print({"--data", WriteCsv("short.csv", csv), "--pdf", m_dir.File("short.pdf")});
    EXPECT_EQ(run.Status, 4);
    const QStringList lines = run.Err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 7) << run.Err.toStdString();
    for (int k = 0; k < 5; ++k)
        EXPECT_TRUE(lines[k].startsWith(
            QStringLiteral("tessavo-print: Zapis %1 (redak %2 datoteke, stupac EAN) na naljepnici 3")
                .arg(k + 1)
                .arg(k + 2)))
            << lines[k].toStdString();
    EXPECT_EQ(lines[5], QStringLiteral("tessavo-print: … i još 7."));
    EXPECT_EQ(lines[6], QStringLiteral("tessavo-print: sheet 4 would print 12 labels wrong (--force prints anyway)"));

    // The same in English, every line in one language.
    const ProgramRun english = RunPrintProgram(
        {"--catalog", m_dir.Path(), "4", "--data", m_dir.File("short.csv"), "--pdf", m_dir.File("short.pdf")},
        QStringLiteral("en_US.UTF-8"));
    EXPECT_EQ(english.Status, 4);
    EXPECT_TRUE(
        english.Err.startsWith(QStringLiteral("tessavo-print: Record 1 (line 2 of the file, column EAN) on label 3")))
        << english.Err.toStdString();
    EXPECT_TRUE(english.Err.contains(QStringLiteral("tessavo-print: … and 7 more.\n"))) << english.Err.toStdString();
}

// A starting cell beyond the sheet's filled cells is refused with the range.
TEST_F(DataMergePrintTest, AStartingCellBeyondTheSheetIsRefused)
{
    const QString data = WriteCsv("artikli.csv", csv(false));
    const ProgramRun run = Print({"--data", data, "--first-cell", "25", "--pdf", m_dir.File("late.pdf")});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, QStringLiteral("tessavo-print: --first-cell 25 is beyond sheet 4, which fills cells 1 to 24\n"));
    EXPECT_FALSE(QFile::exists(m_dir.File("late.pdf")));
    EXPECT_EQ(Print({"--data", data, "--first-cell", "24", "--pdf", m_dir.File("last.pdf")}).Status, 0);
}

}  // namespace
