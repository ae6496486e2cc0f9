// tessavo-print between other programs: the data file through a pipe on
// standard input (--data -), the PDF or PNG on standard output (--pdf -,
// --png -), and a terminal refused as the place for either.
#include "support/OriginalProgram.h"
#include "support/PdfRaster.h"
#include "support/PrintProgram.h"
#include "support/SheetFixture.h"

#include "catalogue/CatalogueStore.h"

#include <QFile>
#include <QImage>
#include <QStandardPaths>

namespace {

const QStringList kNames{"Šljiva", "Džem „domaći”", "Čaj od kamilice", "Med, cvjetni"};

// The names under EAN-13s, with the delimiter given, as a text.
QString records(QChar delimiter)
{
    QString text = QStringLiteral("Naziv%1EAN\r\n").arg(delimiter);
    for (int k = 0; k < kNames.size(); ++k) {
        const QString name =
            kNames[k].contains(delimiter) ? QLatin1Char('"') + kNames[k] + QLatin1Char('"') : kNames[k];
        text += name + delimiter + QStringLiteral("590123400%1\r\n").arg(k + 1, 3, 10, QLatin1Char('0'));
    }
    return text;
}

QByteArray utf16WithMark(const QString &text)
{
    QByteArray bytes("\xFF\xFE", 2);
    bytes.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    return bytes;
}

class StandardStreamsTest : public SheetFixture {
protected:
    void SetUp() override
    {
        SheetFixture::SetUp();
        WriteBuiltInCatalogue();
        TDimension *size = Catalogue.FindDimension("70,00 x 37,00");
        TSticky *design = Design(
            "3", size, [] { NameOverEan(QRect(3000, 2000, 60000, 8000), 10, QRect(5000, 11000, 50000, 23000)); });
        ASSERT_TRUE(SaveSticky(Catalogue, *design, false));
        SaveFilledSheet("4", design);
    }

    ProgramRun Print(const QStringList &arguments, const ProgramInput &input = {})
    {
        return RunPrintProgram(QStringList{"--catalog", m_dir.Path(), "4"} + arguments, {}, 120000, {}, input);
    }

    // The lines of text on the PDF's first page, as pdftotext reads them.
    static QString Words(const QString &pdf)
    {
        const auto words = PdfWords(pdf);
        return words ? PdfLines(*words).join(QLatin1Char('\n')) : QStringLiteral("pdftotext failed");
    }
};

// The data through a pipe, in every encoding and with every delimiter a data
// file may have, and from a file put in standard input's place: the same
// labels as from the file named; what is wrong in it is said of standard
// input.
TEST_F(StandardStreamsTest, TheDataComesThroughAPipe)
{
    const struct {
        const char *Name;
        QByteArray Bytes;
    } cases[] = {
        {"UTF-8, commas", records(QLatin1Char(',')).toUtf8()},
        {"Windows-1250, semicolons", Original::Encode(records(QLatin1Char(';')))},
        {"UTF-16 with its mark, tabs", utf16WithMark(records(QLatin1Char('\t')))},
    };
    const QString file = m_dir.Write("artikli.csv", records(QLatin1Char(',')).toUtf8());
    ASSERT_EQ(Print({"--data", file, "--pdf", m_dir.File("file.pdf")}).Status, 0);
    const QString expected = Words(m_dir.File("file.pdf"));
    for (const QString &name : kNames)
        ASSERT_TRUE(expected.contains(name)) << expected.toStdString();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const QString pdf = m_dir.File("piped.pdf");
        QFile::remove(pdf);
        const ProgramRun run = Print({"--data", "-", "--pdf", pdf}, {c.Bytes, {}});
        ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
        EXPECT_EQ(Words(pdf), expected);
    }
    const QString pdf = m_dir.File("redirected.pdf");
    const ProgramRun redirected = Print({"--data", "-", "--pdf", pdf}, {std::nullopt, file});
    ASSERT_EQ(redirected.Status, 0) << redirected.Err.toStdString();
    EXPECT_EQ(Words(pdf), expected);

    const ProgramRun wrong = Print({"--data", "-", "--pdf", m_dir.File("wrong.pdf")}, {"Naziv,Cijena\nA,1\n", {}});
    EXPECT_EQ(wrong.Status, 3);
    EXPECT_TRUE(wrong.Err.contains(QStringLiteral("Stupca „EAN” nema u datoteci podataka standardni ulaz")))
        << wrong.Err.toStdString();
    EXPECT_FALSE(QFile::exists(m_dir.File("wrong.pdf")));
}

// The PDF through a pipe into pdftotext, and a PNG page on standard output:
// what the files would hold. Several PNG pages have no place there; a run
// that fails writes nothing.
TEST_F(StandardStreamsTest, ThePagesGoToStandardOutput)
{
    const QString file = m_dir.Write("artikli.csv", records(QLatin1Char(',')).toUtf8());
    QProcess pipeline;
    pipeline.setProcessEnvironment(PrintProgramEnvironment());
    pipeline.start("bash",
                   {"-o", "pipefail", "-c", "\"$0\" --catalog \"$1\" 4 --data \"$2\" --pdf - | pdftotext - -",
                    QStringLiteral(TESSAVO_PRINT_BINARY), m_dir.Path(), file});
    ASSERT_TRUE(pipeline.waitForFinished(120000));
    EXPECT_EQ(pipeline.exitCode(), 0) << pipeline.readAllStandardError().toStdString();
    const QString text = QString::fromUtf8(pipeline.readAllStandardOutput());
    for (const QString &name : kNames)
        EXPECT_TRUE(text.contains(name)) << text.toStdString();

    ProgramRun run = Print({"--data", file, "--pdf", "-"});
    ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
    EXPECT_TRUE(run.OutBytes.startsWith("%PDF-"));
    EXPECT_FALSE(QFile::exists(m_dir.File("-")));
    EXPECT_FALSE(QFile::exists("-"));

    run = Print({"--data", file, "--png", "-", "--dpi", "300"});
    ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
    const QImage page = QImage::fromData(run.OutBytes, "PNG");
    EXPECT_EQ(page.size(), QSize(2480, 3508));  // A4 at 300 dpi
    EXPECT_EQ(page.dotsPerMeterX(), 11811);

    const struct {
        const char *Name;
        QStringList Arguments;
        int Status;
        const char *Says;
    } refused[] = {
        {"several PNG pages", {"--data", file, "--copies", "2", "--png", "-"}, 1, "--png - writes one page"},
        {"a label that would print wrong",
         {"--data", m_dir.Write("short.csv", "Naziv,EAN\nA,59012340000\n"), "--pdf", "-"},
         4,
         "would print 1 label wrong"},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.Name);
        run = Print(c.Arguments);
        EXPECT_EQ(run.Status, c.Status);
        EXPECT_TRUE(run.Err.contains(QLatin1String(c.Says))) << run.Err.toStdString();
        EXPECT_TRUE(run.OutBytes.isEmpty());
    }
}

// A terminal as standard output gets no PDF or PNG: the run is refused
// before anything is drawn.
TEST_F(StandardStreamsTest, ATerminalIsRefused)
{
    const QString script = QStandardPaths::findExecutable("script");
    if (script.isEmpty())
        GTEST_SKIP() << "script (util-linux) is missing";
    const QString data = m_dir.Write("artikli.csv", records(QLatin1Char(',')).toUtf8());
    const struct {
        const char *Output;
        const char *Says;
    } cases[] = {{"--pdf", "will not write a PDF to a terminal"},
                 {"--png", "will not write a PNG image to a terminal"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Output);
        // script gives the program a terminal of its own as standard output
        // (and error), and exits with its status.
        QProcess terminal;
        terminal.setProcessEnvironment(PrintProgramEnvironment());
        terminal.start(script,
                       {"-q", "-e", "-c",
                        QStringLiteral("'%1' --catalog '%2' 4 --data '%3' %4 -")
                            .arg(QStringLiteral(TESSAVO_PRINT_BINARY), m_dir.Path(), data, QLatin1String(c.Output)),
                        "/dev/null"});
        terminal.closeWriteChannel();
        ASSERT_TRUE(terminal.waitForFinished(120000));
        const QString shown = QString::fromUtf8(terminal.readAllStandardOutput());
        EXPECT_EQ(terminal.exitCode(), 1) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QLatin1String(c.Says))) << shown.toStdString();
        EXPECT_FALSE(shown.contains(QLatin1String("%PDF")) || shown.contains(QLatin1String("IHDR")));
    }
}

}  // namespace
