// tessavo-print --watch: data files dropped into a sheet's folder print on
// that sheet, on the tests' own CUPS queue or into a folder of PDF files;
// a refused file goes to failed/ with what the command says of it, and a
// watcher killed during a job neither loses nor repeats one.
#include "support/PdfRaster.h"
#include "support/PrintProgram.h"
#include "support/SheetFixture.h"
#include "support/TestCups.h"

#include "catalogue/CatalogueStore.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <functional>

namespace {

// Whether the condition comes true within the time, looked at every 10 ms.
bool Eventually(const std::function<bool()> &condition, int timeoutMs = 60000)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(10);
    }
    return true;
}

QStringList filesIn(const QString &folder) { return QDir(folder).entryList(QDir::Files, QDir::Name); }

// The records of the names, each with an EAN-13 (its check digit added by
// the program).
QByteArray records(const QStringList &names)
{
    QString text = QStringLiteral("Naziv;EAN\r\n");
    for (int k = 0; k < names.size(); ++k)
        text += names[k] + QStringLiteral(";590123400%1\r\n").arg(k + 1, 3, 10, QLatin1Char('0'));
    return text.toUtf8();
}

// tessavo-print --watch as a process of its own, its standard error in a
// file; stopped with SIGTERM at the end of the test.
class Watcher {
public:
    Watcher(const QStringList &arguments, const QString &log) : m_log(log)
    {
        m_process.setProcessEnvironment(PrintProgramEnvironment());
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.setStandardErrorFile(log, QIODevice::Append);
        m_process.start(QStringLiteral(TESSAVO_PRINT_BINARY), arguments);
        m_process.waitForStarted();
    }
    ~Watcher()
    {
        if (m_process.state() != QProcess::NotRunning) {
            Signal(SIGTERM);
            if (!m_process.waitForFinished(30000))
                m_process.kill();
            m_process.waitForFinished();
        }
    }
    void Signal(int signal) const { ::kill(pid_t(m_process.processId()), signal); }
    // The exit status once it ended, -1 when it did not or was killed.
    int Wait(int timeoutMs = 60000)
    {
        if (!m_process.waitForFinished(timeoutMs))
            return -1;
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    }
    QString Log() const
    {
        QFile file(m_log);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    bool Says(const QString &words, int timeoutMs = 60000) const
    {
        return Eventually([&] { return Log().contains(words); }, timeoutMs);
    }

private:
    QString m_log;
    QProcess m_process;
};

class WatchedFolderTest : public SheetFixture {
protected:
    void SetUp() override
    {
        SheetFixture::SetUp();
        WriteBuiltInCatalogue();
        TDimension *size = Catalogue.FindDimension("70,00 x 37,00");
        const QRect text(3000, 2000, 60000, 8000), code(5000, 11000, 50000, 23000);
        TSticky *price = Design("3", size, [&] { NameOverEan(text, 10, code); });
        TSticky *shelf = Design("7", size, [&] {
            NameOverEan(text, 10, code);
            static_cast<TStickyText &>(*TestObjects.front()).Element().Lines = {"Polica ${Naziv}"};
        });
        ASSERT_TRUE(SaveSticky(Catalogue, *price, false));
        ASSERT_TRUE(SaveSticky(Catalogue, *shelf, false));
        SaveFilledSheet("4", price);  // "Sheet 4"
        SaveFilledSheet("5", shelf);
        SaveFilledSheet("6", price);
        QDir(m_dir.Path()).mkpath("watched");
        QDir(m_dir.Path()).mkpath("staging");
        QDir(m_dir.Path()).mkpath("out");
    }

    QString Watched(const QString &path = {}) const { return m_dir.File("watched/" + path); }
    QString Out() const { return m_dir.File("out"); }

    // A file moved into the sheet's folder whole, as business software
    // that writes elsewhere first does.
    void Drop(const QString &sheet, const QString &name, const QByteArray &bytes)
    {
        QDir().mkpath(Watched(sheet));
        const QString staged = m_dir.Write("staging/" + name, bytes);
        ASSERT_EQ(::rename(QFile::encodeName(staged).constData(), QFile::encodeName(Watched(sheet + "/" + name))), 0);
    }

    QStringList WatchArguments(const QStringList &output) const
    {
        return QStringList{"--catalog", m_dir.Path(), "--watch", Watched()} + output;
    }

    // The lines of text on a PDF's first page.
    static QString Words(const QString &pdf)
    {
        const auto words = PdfWords(pdf);
        return words ? PdfLines(*words).join(QLatin1Char('\n')) : QString();
    }

    // What tessavo-print says of printing the file on the sheet to a PDF,
    // and its status, as the watcher's .txt holds them.
    QString CommandSays(const QString &sheet, const QString &file)
    {
        const ProgramRun run =
            RunPrintProgram({"--catalog", m_dir.Path(), sheet, "--data", file, "--pdf", m_dir.File("check.pdf")});
        return run.Err + QStringLiteral("status %1\n").arg(run.Status);
    }
};

// Files of several sheets (by number and by name) go out on their sheets;
// a bad file and a folder that names no sheet are refused with what the
// command would say and its status; hidden and temporary files are left
// alone. One line for each job.
TEST_F(WatchedFolderTest, FilesOfSeveralSheetsPrintAndBadOnesAreRefused)
{
    for (const char *left : {".skriveno.csv", "pisem.tmp", "preuzimam.part"}) {
        QDir().mkpath(Watched("4"));
        m_dir.Write(QStringLiteral("watched/4/") + left, records({"Ne"}));
    }
    Watcher watcher(WatchArguments({"--pdf-dir", Out()}), m_dir.File("watch.log"));
    ASSERT_TRUE(watcher.Says("watching ")) << watcher.Log().toStdString();
    Drop("4", "cijene.csv", records({"Šljiva", "Džem"}));
    Drop("Sheet 5", "police.csv", records({"Med"}));
    Drop("4", "krivo.csv", "Naziv;Cijena\r\nMed;3,50\r\n");
    Drop("99", "nigdje.csv", records({"Med"}));
    ASSERT_TRUE(Eventually([&] {
        return filesIn(Watched("4/done")).size() == 1 && filesIn(Watched("Sheet 5/done")).size() == 1
            && filesIn(Watched("4/failed")).size() == 2 && filesIn(Watched("99/failed")).size() == 2;
    })) << watcher.Log().toStdString();

    // Each printed file is kept under the time it was taken, and its PDF
    // holds its records on its sheet.
    const QString printed = filesIn(Watched("4/done")).first();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{8}-\\d{6}-\\d{3}_cijene\\.csv$")).match(printed).hasMatch())
        << printed.toStdString();
    EXPECT_EQ(m_dir.ReadBytes("watched/4/done/" + printed), records({"Šljiva", "Džem"}));
    const QStringList pdfs = filesIn(Out());
    ASSERT_EQ(pdfs.size(), 2) << pdfs.join(' ').toStdString();
    for (const QString &pdf : pdfs) {
        const QString words = Words(Out() + "/" + pdf);
        if (pdf.endsWith("_cijene.pdf")) {
            EXPECT_TRUE(words.contains("Šljiva") && words.contains("Džem")) << words.toStdString();
            EXPECT_FALSE(words.contains("Polica"));
        } else {
            EXPECT_TRUE(pdf.endsWith("_police.pdf")) << pdf.toStdString();
            EXPECT_TRUE(words.contains("Polica Med")) << words.toStdString();
        }
    }

    // Refused: the reason as the command gives it, of the file where it is.
    for (const QString &sheet : {QStringLiteral("4"), QStringLiteral("99")}) {
        SCOPED_TRACE(sheet.toStdString());
        const QStringList failed = filesIn(Watched(sheet + "/failed"));
        ASSERT_EQ(failed.size(), 2);
        const QString file = Watched(sheet + "/failed/" + failed[0]), reason = failed[1];
        EXPECT_EQ(QFileInfo(reason).completeBaseName(), QFileInfo(file).completeBaseName());
        const QString said = QString::fromUtf8(m_dir.ReadBytes("watched/" + sheet + "/failed/" + reason));
        EXPECT_EQ(said, CommandSays(sheet, file));
        EXPECT_TRUE(said.contains(sheet == "4" ? "Stupca „EAN” nema u datoteci podataka " + file
                                               : QStringLiteral("there is no sheet 99 (see --list)\nstatus 2\n")))
            << said.toStdString();
    }
    for (const char *left : {".skriveno.csv", "pisem.tmp", "preuzimam.part"})
        EXPECT_TRUE(QFile::exists(Watched(QStringLiteral("4/") + left))) << left;
    const QString log = watcher.Log();
    for (const char *job : {"4/cijene.csv: written to ", "Sheet 5/police.csv: written to ",
                            "4/krivo.csv: not printed (status 3)", "99/nigdje.csv: not printed (status 2)"})
        EXPECT_EQ(log.count(QString::fromUtf8(job)), 1) << job << "\n" << log.toStdString();
    EXPECT_FALSE(log.contains("skriveno") || log.contains("pisem") || log.contains("preuzimam"));
}

// A file written a record at a time, more slowly than it takes to look at
// the folder, prints once it stood still for two seconds: whole.
TEST_F(WatchedFolderTest, AFileWrittenSlowlyPrintsWhole)
{
    Watcher watcher(WatchArguments({"--pdf-dir", Out()}), m_dir.File("watch.log"));
    ASSERT_TRUE(watcher.Says("watching ")) << watcher.Log().toStdString();
    const QStringList names{"Jabuka", "Kruška", "Šljiva", "Trešnja", "Višnja", "Breskva"};
    const QByteArray whole = records(names);
    QDir().mkpath(Watched("4"));
    QFile file(Watched("4/polako.csv"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QList<QByteArray> lines = whole.split('\n');
    for (const QByteArray &line : lines) {
        if (line.isEmpty())
            continue;
        file.write(line + '\n');
        file.flush();
        QThread::msleep(600);
        EXPECT_TRUE(filesIn(Watched("4/done")).isEmpty()) << "taken before it was whole";
    }
    file.close();
    ASSERT_TRUE(Eventually([&] { return filesIn(Watched("4/done")).size() == 1; })) << watcher.Log().toStdString();
    EXPECT_EQ(m_dir.ReadBytes("watched/4/done/" + filesIn(Watched("4/done")).first()), whole);
    const QStringList pdfs = filesIn(Out());
    ASSERT_EQ(pdfs.size(), 1);
    const QString words = Words(Out() + "/" + pdfs.first());
    for (const QString &name : names)
        EXPECT_TRUE(words.contains(name)) << name.toStdString() << ": " << words.toStdString();
}

// A watcher killed while it writes a job's PDF: at the next start the job
// is done again into the same file, so that every file has its one PDF
// and nothing half-written is left.
TEST_F(WatchedFolderTest, AKillDuringAPdfJobLeavesEachFileOnePdf)
{
    const QStringList sheets{"4", "Sheet 5", "6"};
    {
        Watcher killed(WatchArguments({"--pdf-dir", Out()}), m_dir.File("killed.log"));
        ASSERT_TRUE(killed.Says("watching ")) << killed.Log().toStdString();
        for (const QString &sheet : sheets)
            Drop(sheet, "cijene.csv", records({sheet}));
        ASSERT_TRUE(Eventually([&] { return !QDir(Out()).entryList(QDir::Files | QDir::Hidden).isEmpty(); }));
        killed.Signal(SIGKILL);
        EXPECT_EQ(killed.Wait(), -1);
    }
    Watcher again(WatchArguments({"--pdf-dir", Out()}), m_dir.File("again.log"));
    ASSERT_TRUE(Eventually([&] {
        return std::all_of(sheets.begin(), sheets.end(),
                           [&](const QString &sheet) { return filesIn(Watched(sheet + "/done")).size() == 1; });
    })) << again.Log().toStdString();
    QStringList expected;
    for (const QString &sheet : sheets) {
        const QString done = filesIn(Watched(sheet + "/done")).first();
        expected << QFileInfo(done).completeBaseName() + ".pdf";
        EXPECT_TRUE(filesIn(Watched(sheet + "/failed")).isEmpty());
        EXPECT_TRUE(Words(Out() + "/" + expected.back()).contains(sheet)) << sheet.toStdString();
    }
    expected.sort();
    EXPECT_EQ(QDir(Out()).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
}

// SIGTERM and SIGINT end the watcher with status 0; a job that is printing
// then ends first.
TEST_F(WatchedFolderTest, SignalsEndItCleanly)
{
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        Watcher watcher(WatchArguments({"--pdf-dir", Out()}), m_dir.File(QStringLiteral("watch-%1.log").arg(signal)));
        ASSERT_TRUE(watcher.Says("watching ")) << watcher.Log().toStdString();
        watcher.Signal(signal);
        EXPECT_EQ(watcher.Wait(), 0);
        EXPECT_TRUE(watcher.Log().endsWith("stopped watching " + Watched().chopped(1) + "\n"))
            << watcher.Log().toStdString();
    }
}

// What keeps a watcher from starting is said at once, with its status.
TEST_F(WatchedFolderTest, AWatcherThatCannotWorkDoesNotStart)
{
    TestCups cups;
    ASSERT_TRUE(cups.Error().isEmpty()) << cups.Error().toStdString();
    Watcher first(WatchArguments({"--pdf-dir", Out()}), m_dir.File("first.log"));
    ASSERT_TRUE(first.Says("watching ")) << first.Log().toStdString();
    const struct {
        QStringList Arguments;
        int Status;
        const char *Says;
    } cases[] = {
        {WatchArguments({}), 1, "--watch needs one of --printer, --pdf-dir and --png-dir"},
        {WatchArguments({"4", "--pdf-dir", Out()}), 1, "--watch takes no sheet"},
        {WatchArguments({"--data", "x.csv", "--pdf-dir", Out()}), 1, "--watch takes no sheet, no --data"},
        {{"--catalog", m_dir.Path(), "4", "--pdf-dir", Out()}, 1, "--pdf-dir and --png-dir go with --watch"},
        {{"--catalog", m_dir.Path(), "--watch", m_dir.File("nema"), "--pdf-dir", Out()}, 2, "does not exist"},
        {WatchArguments({"--printer", "Nema"}), 2, "there is no printer Nema"},
        {WatchArguments({"--printer", "--printer-name=Nema", "-o", "media=a4"}), 1, "-o media is not passed on"},
        {WatchArguments({"--pdf-dir", Out()}), 3, "is watched already by another tessavo-print"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Says);
        const ProgramRun run = RunPrintProgram(c.Arguments, {}, 30000);
        EXPECT_EQ(run.Status, c.Status);
        EXPECT_TRUE(run.Err.contains(QLatin1String(c.Says))) << run.Err.toStdString();
    }
}

class WatchedPrinterTest : public WatchedFolderTest {
protected:
    void SetUp() override
    {
        WatchedFolderTest::SetUp();
        ASSERT_TRUE(m_cups.Error().isEmpty()) << m_cups.Error().toStdString();
        ASSERT_TRUE(m_cups.AddPdfQueue("Ured")) << m_cups.Error().toStdString();
    }

    // The sheets whose jobs reached the printing system, a job each.
    QStringList JobSheets() { return m_cups.JobNames(); }

    TestCups m_cups;
};

// On the printer, with the options of -o, a job each; the journal is empty
// once nothing is left to do.
TEST_F(WatchedPrinterTest, FilesPrintOnTheQueueWithTheOptions)
{
    Watcher watcher(WatchArguments({"--printer", "Ured", "-o", "job-priority=60"}), m_dir.File("watch.log"));
    ASSERT_TRUE(watcher.Says("watching ")) << watcher.Log().toStdString();
    Drop("4", "a.csv", records({"Šljiva"}));
    Drop("Sheet 5", "b.csv", records({"Med"}));
    ASSERT_TRUE(watcher.Says("Sheet 5/b.csv: printed on Ured; now Sheet 5/done/")) << watcher.Log().toStdString();
    ASSERT_TRUE(watcher.Says("4/a.csv: printed on Ured; now 4/done/")) << watcher.Log().toStdString();
    ASSERT_TRUE(m_cups.WaitForJobs()) << m_cups.Error().toStdString();
    QStringList sheets = JobSheets();
    sheets.sort();
    EXPECT_EQ(sheets, (QStringList{"Sheet 4", "Sheet 5"}));
    EXPECT_EQ(m_cups.JobValues("job-priority"), (QStringList{"60", "60"}));
    EXPECT_TRUE(Eventually([&] { return m_dir.ReadBytes("watched/.tessavo-print.journal").isEmpty(); }));
}

// A watcher killed while a job is handed to the printing system: at the
// next start every file is printed or set aside, none lost and none
// printed twice; the one that may have printed says so.
TEST_F(WatchedPrinterTest, AKillDuringAJobNeitherLosesNorRepeatsOne)
{
    {
        Watcher killed(WatchArguments({"--printer", "Ured"}), m_dir.File("killed.log"));
        ASSERT_TRUE(killed.Says("watching ")) << killed.Log().toStdString();
        Drop("4", "a.csv", records({"Šljiva"}));
        Drop("Sheet 5", "b.csv", records({"Med"}));
        Drop("6", "c.csv", records({"Džem"}));
        ASSERT_TRUE(
            Eventually([&] { return m_dir.ReadBytes("watched/.tessavo-print.journal").contains("handed"); }, 60000));
        killed.Signal(SIGKILL);
        EXPECT_EQ(killed.Wait(), -1);
    }
    Watcher again(WatchArguments({"--printer", "Ured"}), m_dir.File("again.log"));
    const QStringList sheets{"4", "Sheet 5", "6"};
    // Each file printed (in done/) or set aside (in failed/ with its .txt).
    const auto settled = [&] {
        return std::all_of(sheets.begin(), sheets.end(), [&](const QString &sheet) {
            return filesIn(Watched(sheet + "/done")).size() == 1 || filesIn(Watched(sheet + "/failed")).size() == 2;
        });
    };
    ASSERT_TRUE(Eventually(settled)) << again.Log().toStdString();
    ASSERT_TRUE(again.Says("now ")) << again.Log().toStdString();
    m_cups.WaitForJobs(5000);  // a job cut off by the kill may never complete
    const QStringList jobs = JobSheets();
    int mayHavePrinted = 0;
    for (const QString &sheet : sheets) {
        SCOPED_TRACE(sheet.toStdString());
        const QString name = sheet.startsWith("Sheet") ? sheet : "Sheet " + sheet;
        const QStringList done = filesIn(Watched(sheet + "/done")), failed = filesIn(Watched(sheet + "/failed"));
        EXPECT_EQ(done.size() + failed.size() / 2, 1) << "each file once";
        EXPECT_LE(jobs.count(name), 1) << "printed twice";
        if (!done.isEmpty()) {
            EXPECT_EQ(jobs.count(name), 1);
            continue;
        }
        ASSERT_EQ(failed.size(), 2);
        ++mayHavePrinted;
        EXPECT_TRUE(QString::fromUtf8(m_dir.ReadBytes("watched/" + sheet + "/failed/" + failed[1]))
                        .contains("may have printed; check before printing again"));
    }
    EXPECT_LE(mayHavePrinted, 1);
    EXPECT_TRUE(filesIn(Watched("4/.tessavo-queue")).isEmpty());
}

// What the journal says decides each job that a killed watcher left in
// the queue: printed ones go to done/, one handed to the printing system
// but not printed to failed/ with its warning, the rest print now, once.
TEST_F(WatchedPrinterTest, ARestartSettlesTheJobsAsTheJournalSays)
{
    const struct {
        const char *Sheet;
        const char *Queued;
        const char *Journal;  // the steps recorded
        const char *EndsIn;
        int Jobs;
    } cases[] = {
        {"4", "20260101-080000-001_a.csv",
         "handed 4%2F20260101-080000-001_a.csv\nprinted 4%2F20260101-080000-001_a.csv\n", "done", 0},
        {"Sheet 5", "20260101-080000-002_b.csv", "handed Sheet%205%2F20260101-080000-002_b.csv\n", "failed", 0},
        {"6", "20260101-080000-003_c.csv", "", "done", 1},
    };
    QByteArray journal;
    for (const auto &c : cases) {
        QDir().mkpath(Watched(QString(c.Sheet) + "/.tessavo-queue"));
        m_dir.Write(QStringLiteral("watched/%1/.tessavo-queue/%2").arg(c.Sheet, c.Queued), records({"Med"}));
        journal += c.Journal;
    }
    m_dir.Write("watched/.tessavo-print.journal", journal);
    Watcher watcher(WatchArguments({"--printer", "Ured"}), m_dir.File("watch.log"));
    ASSERT_TRUE(watcher.Says("6/c.csv: printed on Ured")) << watcher.Log().toStdString();
    ASSERT_TRUE(m_cups.WaitForJobs()) << m_cups.Error().toStdString();
    EXPECT_EQ(JobSheets(), QStringList{"Sheet 6"});
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Sheet);
        EXPECT_TRUE(QFile::exists(Watched(QStringLiteral("%1/%2/%3").arg(c.Sheet, c.EndsIn, c.Queued))));
    }
    const QString warning = QString::fromUtf8(m_dir.ReadBytes("watched/Sheet 5/failed/20260101-080000-002_b.txt"));
    EXPECT_TRUE(warning.contains("may have printed; check before printing again")) << warning.toStdString();
    EXPECT_TRUE(watcher.Log().contains("Sheet 5/b.csv: may have printed; check before printing again"))
        << watcher.Log().toStdString();
    EXPECT_TRUE(Eventually([&] { return m_dir.ReadBytes("watched/.tessavo-print.journal").isEmpty(); }));
}

// SIGTERM while a job is being printed: the job ends, printed and moved to
// done/, then the watcher, with status 0.
TEST_F(WatchedPrinterTest, ATermDuringAJobLetsItEnd)
{
    Watcher watcher(WatchArguments({"--printer", "Ured"}), m_dir.File("watch.log"));
    ASSERT_TRUE(watcher.Says("watching ")) << watcher.Log().toStdString();
    Drop("4", "a.csv", records({"Šljiva"}));
    ASSERT_TRUE(Eventually([&] { return m_dir.ReadBytes("watched/.tessavo-print.journal").contains("handed"); }));
    watcher.Signal(SIGTERM);
    EXPECT_EQ(watcher.Wait(), 0);
    EXPECT_EQ(filesIn(Watched("4/done")).size(), 1) << watcher.Log().toStdString();
    ASSERT_TRUE(m_cups.WaitForJobs()) << m_cups.Error().toStdString();
    EXPECT_EQ(JobSheets(), QStringList{"Sheet 4"});
}

}  // namespace
