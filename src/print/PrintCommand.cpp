#include "print/PrintCommand.h"
#include "print/PrintOptions.h"
#include "print/WatchedFolder.h"

#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueStore.h"
#include "catalogue/LayoutFile.h"
#include "core/ControlCharacters.h"
#include "core/CsvFile.h"
#include "core/IniFile.h"
#include "core/NumberFormat.h"
#include "core/Paths.h"
#include "core/TextFile.h"
#include "cups/CupsPrinting.h"
#include "graphics/Screen.h"
#include "label/StickyObject.h"
#include "parallel/InOrder.h"
#include "parallel/PdfOnThreads.h"
#include "report/PageFinish.h"
#include "report/PngFile.h"
#include "report/ReportRenderer.h"
#include "sheet/CalibrationPage.h"
#include "sheet/QuireLayout.h"
#include "sheet/QuireSheet.h"
#include "sheet/SheetProblems.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class Command {
public:
    Command(std::FILE *out, std::FILE *err, std::function<bool()> beforePrinting)
        : m_out(out), m_err(err), m_beforePrinting(std::move(beforePrinting))
    {
    }

    int Run(const QStringList &arguments)
    {
        PrintOptions options;
        if (const auto status = ParseOrAnswer(arguments, options, m_out, m_err))
            return *status;
        return execute(options);
    }

private:
    int fail(int status, const QString &message) { return PrintFailure(m_err, status, message); }

    TQuire *findSheet(const QString &key) const
    {
        for (const auto &q : m_catalogue.Quires)
            if (q->ID() == key)
                return q.get();
        for (const auto &q : m_catalogue.Quires)
            if (q->Name() == key)
                return q.get();
        return nullptr;
    }

    // Why tessavo-print must not write to the path, or empty: it never
    // writes over the catalogue it reads (the catalogue file, its lock file
    // or anything in Data/, however reached) and never into a folder.
    QString refuseOutput(const QString &path) const
    {
        const QFileInfo info(path);
        if (info.isDir())
            return QStringLiteral("%1 is a folder").arg(path);
        const QString data = QFileInfo(m_catalogue.Paths.DataFolder).canonicalFilePath();
        const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
        if (!data.isEmpty() && folder == data)
            return QStringLiteral("will not write into the catalogue's folder %1").arg(m_catalogue.Paths.DataFolder);
        // The catalogue file and its lock file by name too: the lock file is
        // there only while a program holds the lock, and the catalogue file
        // may not be there yet.
        const QString ownFiles[] = {m_catalogue.Paths.CatalogFile,
                                    IniFile::LockFileName(m_catalogue.Paths.CatalogFile)};
        for (const QString &own : ownFiles)
            if (!folder.isEmpty() && folder == QFileInfo(QFileInfo(own).absolutePath()).canonicalFilePath()
                && info.fileName() == QFileInfo(own).fileName())
                return QStringLiteral("will not write over the catalogue's file %1").arg(own);
        struct stat out {};
        if (::stat(QFile::encodeName(path).constData(), &out) != 0)
            return QString();
        const auto same = [&out](const QString &file) {
            struct stat st {};
            return ::stat(QFile::encodeName(file).constData(), &st) == 0 && st.st_dev == out.st_dev
                && st.st_ino == out.st_ino;
        };
        for (const QString &own : ownFiles)
            if (same(own))
                return QStringLiteral("will not write over the catalogue's file %1").arg(own);
        // A link to a file in Data/ ends there; a second name of one
        // (a hard link) is looked for among them, which a large catalogue
        // makes slow, so only for a file with more than one name.
        const QFileInfo target(info.canonicalFilePath());
        if (!data.isEmpty() && target.absolutePath() == data)
            return QStringLiteral("will not write over the catalogue's file %1")
                .arg(m_catalogue.Paths.DataFolder + target.fileName());
        if (out.st_nlink > 1)
            for (const QString &name :
                 QDir(m_catalogue.Paths.DataFolder).entryList(QDir::Files | QDir::Hidden | QDir::System))
                if (same(m_catalogue.Paths.DataFolder + name))
                    return QStringLiteral("will not write over the catalogue's file %1")
                        .arg(m_catalogue.Paths.DataFolder + name);
        return QString();
    }

    // Whether output to the path goes into a device or FIFO in place.
    static bool writesInPlace(const QString &path)
    {
        struct stat st {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 && !S_ISREG(st.st_mode);
    }

    // Writes the output: a regular file whole or not at all, through a
    // temporary file, as it is made; into a device or FIFO the way a shell's
    // redirection would, in place.
    // A writer that fails may say why in *reason, which the message then
    // gives.
    int writeOutput(const QString &path, const std::function<bool(QIODevice &)> &write, const QString *reason = nullptr)
    {
        if (path == QLatin1String(StandardStream))
            return writeStandardOutput(write);
        QString error;
        bool written = false;
        if (writesInPlace(path)) {
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            written = write(buffer) && TextFile::WriteInPlace(path, bytes, &error);
        } else {
            written = TextFile::WriteStreamAtomic(path, write, &error);
        }
        if (!written)
            return fail(
                Failed,
                QStringLiteral("cannot write %1: %2").arg(path, reason && !reason->isEmpty() ? *reason : error));
        return Ok;
    }

    // Writes the output to standard output as it is made: a pipe takes
    // nothing back, so the pages are all checked before.
    int writeStandardOutput(const std::function<bool(QIODevice &)> &write)
    {
        std::fflush(m_out);
        QFile out;
        bool written = out.open(::fileno(m_out), QIODevice::WriteOnly, QFileDevice::DontCloseHandle);
        written = written && write(out) && out.flush();
        if (!written || out.error() != QFileDevice::NoError)
            return fail(Failed, QStringLiteral("cannot write standard output: %1").arg(out.errorString()));
        return Ok;
    }

    // Why the output may not go to standard output, or empty: a terminal
    // takes no PDF or PNG.
    QString refuseStandardOutput(const PrintOptions &o) const
    {
        if (!::isatty(::fileno(m_out)))
            return QString();
        return QStringLiteral("will not write %1 to a terminal: send standard output to a file or a pipe")
            .arg(o.Pdf.isEmpty() ? QStringLiteral("a PNG image") : QStringLiteral("a PDF"));
    }

    // --data -: the records on standard input, read whole once for every
    // sheet of the run and decoded as a data file is.
    std::optional<int> readStandardInput()
    {
        QByteArray bytes;
        for (;;) {
            const qsizetype at = bytes.size();
            if (at > TextFile::MaxTextBytes)
                return fail(Failed,
                            QStringLiteral("cannot read the data from standard input: more than %1 bytes")
                                .arg(TextFile::MaxTextBytes));
            bytes.resize(at + 65536);
            const ssize_t got = ::read(STDIN_FILENO, bytes.data() + at, 65536);
            bytes.resize(at + std::max<ssize_t>(got, 0));
            if (got == 0)
                break;
            if (got < 0 && errno != EINTR)
                return fail(Failed,
                            QStringLiteral("cannot read the data from standard input: %1")
                                .arg(QString::fromLocal8Bit(std::strerror(errno))));
        }
        QString error;
        m_standardInput = ParseCsvBytes(bytes, &error);
        if (!m_standardInput)
            return fail(Failed, QStringLiteral("cannot read the data from standard input: %1").arg(error));
        return std::nullopt;
    }

    int writePdf(const QString &path, const TPages &pages, TDotGrid grid)
    {
        QString reason;
        return writeOutput(
            path, [&](QIODevice &device) { return WritePdfOnThreads(pages, device, grid, {}, &reason); }, &reason);
    }

    // A page's PNG bytes into the file, or why they were not made.
    int writePng(const QString &path, const std::optional<QByteArray> &bytes, const QString &error)
    {
        if (!bytes)
            return fail(Failed, QStringLiteral("cannot write %1: %2").arg(path, error));
        return writeOutput(path, [&bytes](QIODevice &device) { return device.write(*bytes) == bytes->size(); });
    }

    // One file for one page; FILE-1.png, FILE-2.png, ... for several, each
    // name checked before any page is written. A run that fails takes away
    // the pages it wrote, so that none is taken for the whole run.
    int writePngs(const TPages &pages, const QString &path, int dpi, bool mono)
    {
        if (pages.Count == 1) {
            QString error;
            const auto bytes = PagePng(pages.Page(0), dpi, mono, &error);
            return writePng(path, bytes, error);
        }
        if (path == QLatin1String(StandardStream))
            return fail(Usage,
                        QStringLiteral("--png - writes one page, and this run has %1: name a file, which "
                                       "the pages are numbered after")
                            .arg(pages.Count));
        const QFileInfo info(path);
        const QString stem = info.path() + QLatin1Char('/') + info.completeBaseName();
        const QString suffix = info.suffix().isEmpty() ? QStringLiteral("png") : info.suffix();
        QStringList numbered;
        for (int k = 0; k < pages.Count; ++k) {
            numbered << QStringLiteral("%1-%2.%3").arg(stem).arg(k + 1).arg(suffix);
            if (const QString refusal = refuseOutput(numbered.back()); !refusal.isEmpty())
                return fail(Usage, refusal);
        }
        int status = Ok;
        int written = 0;
        forEachPng(pages, dpi, mono, [&](int k, const std::optional<QByteArray> &bytes, const QString &error) {
            const bool inPlace = writesInPlace(numbered[k]);
            status = writePng(numbered[k], bytes, error);
            if (status != Ok)
                return false;
            // Pages written into a device or FIFO cannot be taken back.
            if (inPlace)
                numbered[k].clear();
            written = k + 1;
            return true;
        });
        if (status != Ok)
            removeWritten(numbered.mid(0, written));
        return status;
    }

    // Makes the pages' PNG bytes, on several threads where the pages allow
    // it, and hands them to take in page order on this thread until it
    // returns false.
    using TPngTaker = std::function<bool(int k, const std::optional<QByteArray> &bytes, const QString &error)>;
    static void forEachPng(const TPages &pages, int dpi, bool mono, const TPngTaker &take)
    {
        struct TPng {
            std::optional<QByteArray> Bytes;
            QString Error;
        };
        ForEachPageInOrder<TPng>(
            RasterPages(pages, dpi),
            [dpi, mono](const TPages &from, int k) {
                TPng png;
                png.Bytes = PagePng(from.Page(k), dpi, mono, &png.Error);
                return png;
            },
            [&take](int k, TPng &&png) { return take(k, png.Bytes, png.Error); });
    }

    // Removes the pages written, saying so where one stays.
    void removeWritten(const QStringList &pages)
    {
        for (const QString &page : pages) {
            QString error;
            if (!page.isEmpty() && !TextFile::RemoveFile(page, &error))
                fail(Failed, QStringLiteral("%1 of the failed run stays: %2").arg(page, error));
        }
    }

    // Runs what writes the output to path, and tells when it may not last
    // through a power cut: written, but its folder could not be synced.
    int withOutput(const QString &path, const std::function<int()> &write)
    {
        const TextFile::TUnsyncedWrites unsynced;
        const int status = write();
        if (status == Ok && !unsynced.Files().isEmpty())
            fail(Ok,
                 QStringLiteral("%1 is written, but the system did not confirm that its folder is on disk: a "
                                "power cut soon may lose it")
                     .arg(path));
        return status;
    }

    // The calibration page, never corrected.
    int calibrationPage(const PrintOptions &o, const std::optional<TCupsPrinter> &printer)
    {
        TReport report;
        BuildCalibrationPage(report);
        if (!o.Pdf.isEmpty())
            return withOutput(o.Pdf, [&] { return writePdf(o.Pdf, TPages::One(report), outputGrid(o, printer)); });
        return print(TPages::One(report), *printer, false);
    }

    // The dots that the output's codes are made of: the PNG's, the
    // printer's, or for a PDF any printer's unless --dpi names one.
    static TDotGrid outputGrid(const PrintOptions &o, const std::optional<TCupsPrinter> &printer)
    {
        if (printer)
            return PrinterGrid(*printer);
        if (!o.Png.isEmpty() || o.DpiGiven)
            return TDotGrid::Device(o.Dpi);
        return TDotGrid::AnyPrinter();
    }

    // On a printer of the system's printing: a roll's labels as its driver
    // takes them (the label printer's dots, or a PDF of the label's size),
    // pages on paper as a PDF. A job that waits on a stopped queue is not
    // lost: said, with status 0.
    int print(const TPages &pages, const TCupsPrinter &printer, bool corrected = true)
    {
        QString error;
        const TPrintCorrection correction =
            corrected ? PrintCorrectionFor(m_catalogue, printer.Name) : TPrintCorrection{};
        if (m_beforePrinting && !m_beforePrinting())
            return fail(Failed,
                        QStringLiteral("nothing was printed: the watched folder's journal did not record the job"));
        const bool printed = pages.OnRoll ? PrintOnLabelPrinter(pages, printer, correction, &error)
                                          : PrintPdfOnPrinter(pages, printer, correction, &error);
        if (!printed)
            return fail(Failed, error);
        const QString waits = StoppedQueueWarning(printer);
        return waits.isEmpty() ? Ok : fail(Ok, waits);
    }

    // Pictures that cannot be read leave their boxes empty: refused, or with
    // --force printed without them and said so.
    std::optional<int> refuseMissingPictures(const TQuireSheet &sheet, bool force)
    {
        const QStringList pictures = TSheetProblems(sheet).PictureErrors();
        if (pictures.isEmpty())
            return std::nullopt;
        for (const QString &line : pictures)
            fail(Failed, line);
        if (force) {
            fail(Ok,
                 QStringLiteral("sheet %1 prints without %2")
                     .arg(sheet.Quire().ID(),
                          pictures.size() == 1 ? QStringLiteral("this picture") : QStringLiteral("these pictures")));
            return std::nullopt;
        }
        return fail(Failed,
                    QStringLiteral("sheet %1 would print without %2 (--force prints anyway)")
                        .arg(sheet.Quire().ID(),
                             pictures.size() == 1 ? QStringLiteral("a picture")
                                                  : QStringLiteral("%1 pictures").arg(pictures.size())));
    }

    // One line for each label that would print wrong (a code that would not
    // scan, a text that does not fit, an object cut off at its label's edge,
    // a label off the page), as many as the cap shows, after a line saying
    // that the pages would be blank when they would; status 4 unless forced.
    std::optional<int> refuseWrongLabels(const TQuireSheet &sheet, bool force, TDotGrid grid)
    {
        if (force)
            return std::nullopt;
        const TSheetProblems report(sheet);
        const auto problems = report.PrintProblems(grid);
        if (problems.empty())
            return std::nullopt;
        if (const QString blank = report.PageProblem(); !blank.isEmpty())
            fail(Unscannable, blank);
        for (const QString &line : DescribeProblems(problems, TProblemPlace::Design))
            fail(Unscannable, line);
        std::set<std::pair<int, int>> labels;  // by cell and record
        for (const auto &p : problems)
            labels.insert({p.Index, p.Record});
        return fail(
            Unscannable,
            QStringLiteral("sheet %1 would print %2 wrong (--force prints anyway)")
                .arg(sheet.Quire().ID(),
                     labels.size() == 1 ? QStringLiteral("1 label") : QStringLiteral("%1 labels").arg(labels.size())));
    }

    // The printer of --printer with the options of -o; nullopt with the
    // status, said, when there is none or an option is refused.
    std::optional<int> findPrinter(const PrintOptions &o, std::optional<TCupsPrinter> &printer)
    {
        QString error;
        const auto options = ParseJobOptions(o.JobOptions, &error);
        if (!options)
            return fail(Usage, error);
        printer = FindCupsPrinter(o.PrinterName, &error);
        if (!printer)
            return fail(NotFound, error);
        printer->Options = *options;
        return std::nullopt;
    }

    // A watched folder: what would refuse every job is said at the start.
    int watch(const PrintOptions &o)
    {
        std::optional<TCupsPrinter> printer;
        if (const auto status = LoadPrintCatalogue(m_catalogue, o, m_err))
            return *status;
        if (o.Printer)
            if (const auto status = findPrinter(o, printer))
                return *status;
        return WatchFolder(o, m_err);
    }

    int execute(const PrintOptions &o)
    {
        if (!o.Watch.isEmpty())
            return watch(o);
        if (const auto status = LoadPrintCatalogue(m_catalogue, o, m_err))
            return *status;
        const QString output = o.Pdf.isEmpty() ? o.Png : o.Pdf;
        if (!output.isEmpty())
            if (const QString refusal =
                    output == QLatin1String(StandardStream) ? refuseStandardOutput(o) : refuseOutput(output);
                !refusal.isEmpty())
                return fail(Usage, refusal);
        std::optional<TCupsPrinter> printer;
        if (o.Printer)
            if (const auto status = findPrinter(o, printer))
                return *status;
        if (o.Data == QLatin1String(StandardStream))
            if (const auto status = readStandardInput())
                return *status;
        if (o.CalibrationPage)
            return calibrationPage(o, printer);
        const TDotGrid grid = outputGrid(o, printer);
        std::vector<SheetJob> jobs;
        if (const auto status = prepareSheets(o, grid, jobs))
            return *status;
        TPages pages = RepeatPages(pagesOf(jobs, o, std::move(m_lastChecked)), o.Copies);
        if (const auto status = finishPages(o, pages))
            return *status;
        if (!o.Pdf.isEmpty())
            return withOutput(o.Pdf, [&] { return writePdf(o.Pdf, pages, grid); });
        if (!o.Png.isEmpty())
            return withOutput(o.Png, [&] { return writePngs(pages, o.Png, o.Dpi, o.Mono); });
        return print(pages, *printer);
    }

    // The run's pages as --labels, --mirror and --crop-marks finish them; a
    // range beyond the run's labels is a wrong argument.
    std::optional<int> finishPages(const PrintOptions &o, TPages &pages)
    {
        const TPrintFinish finish{o.FirstLabel, o.LastLabel, o.Mirror, o.CropMarks};
        const TRunLabels labels = finish.HasRange() ? CountRunLabels(pages) : TRunLabels{};
        if (!RangeWithinRun(finish, labels))
            return fail(Usage,
                        QStringLiteral("--labels %1-%2 is beyond the run, which prints %3")
                            .arg(o.FirstLabel)
                            .arg(o.LastLabel)
                            .arg(labels.Total == 0       ? QStringLiteral("no label")
                                     : labels.Total == 1 ? QStringLiteral("label 1")
                                                         : QStringLiteral("labels 1 to %1").arg(labels.Total)));
        pages = FinishPages(pages, finish, labels);
        return std::nullopt;
    }

    // A sheet to print, the pages it takes and the records it was checked
    // with.
    struct SheetJob {
        TQuire *Quire;
        int Pages;
        TDataMerge::TShared Data;
    };

    // The sheet built as it prints: its data, its starting cell.
    std::unique_ptr<TQuireSheet> buildSheet(TQuire &quire, const PrintOptions &o) const
    {
        auto sheet = std::make_unique<TQuireSheet>(m_catalogue, quire);
        sheet->SetToday(m_today);
        sheet->BuildQuire();
        if (m_standardInput) {
            sheet->SetData(*m_standardInput, QCoreApplication::translate("PrintCommand", "standardni ulaz"));
        } else if (o.Data || !o.DataSheet.isEmpty()) {
            // The sheet's own data file named again keeps its sheet.
            const QString path = o.Data ? QFileInfo(*o.Data).absoluteFilePath() : sheet->Data().File();
            const bool same = path == sheet->Data().File() && o.DataSheet.isEmpty();
            sheet->SetDataFile(path, same ? sheet->Data().Sheet() : o.DataSheet);
        }
        if (o.Records || o.Where)
            sheet->SetRecordChoice({o.Records.value_or(QString()), o.Where.value_or(QString())});
        if (o.QuantityColumn)
            sheet->SetQuantityColumn(*o.QuantityColumn);
        // Each of these draws the first page again.
        if (o.FirstCell != sheet->Data().FirstCell())
            sheet->SetFirstCell(o.FirstCell);
        return sheet;
    }

    // A job's sheet built again for its pages as it was checked, with the
    // records read then, on the quire given: the job's, or another thread's
    // copy of it. Without frames, or with them for --outlines.
    std::unique_ptr<TQuireSheet> rebuildSheet(TQuire &quire, const SheetJob &job, const PrintOptions &o) const
    {
        auto sheet = std::make_unique<TQuireSheet>(m_catalogue, quire);
        sheet->UseData(job.Data);
        sheet->BuildQuire();
        if (o.FirstCell != sheet->Data().FirstCell())
            sheet->SetFirstCell(o.FirstCell);
        sheet->Frames().Show(o.Outlines);
        return sheet;
    }

    // Records asked for that the data lacks (a record past its last, a
    // column it has not) are a wrong argument.
    std::optional<int> refuseRecordChoice(const TQuireSheet &sheet, const PrintOptions &o)
    {
        if ((!o.Records && !o.Where) || sheet.Data().ChoiceError().isEmpty())
            return std::nullopt;
        return fail(Usage, sheet.Data().ChoiceError());
    }

    // The sheets to print, each built and checked: every one is found, holds
    // all that was saved with it and has no label that would print wrong
    // (unless forced), before anything is written. Each is let go once
    // checked, so that many sheets do not take memory together.
    std::optional<int> prepareSheets(const PrintOptions &o, TDotGrid grid, std::vector<SheetJob> &jobs)
    {
        std::vector<TQuire *> quires;
        if (o.All) {
            for (const auto &q : m_catalogue.Quires)
                quires.push_back(q.get());
        }
        for (const QString &key : o.Sheets) {
            TQuire *quire = findSheet(key);
            if (!quire)
                return fail(NotFound, QStringLiteral("there is no sheet %1 (see --list)").arg(key));
            quires.push_back(quire);
        }
        for (TQuire *quire : quires) {
            m_lastChecked.reset();
            auto sheet = buildSheet(*quire, o);
            if (const int filled = std::max(1, sheet->FilledCellCount()); o.FirstCell > filled)
                return fail(Usage,
                            QStringLiteral("--first-cell %1 is beyond sheet %2, which fills cells 1 to %3")
                                .arg(o.FirstCell)
                                .arg(quire->ID())
                                .arg(filled));
            if (const auto status = refuseRecordChoice(*sheet, o))
                return *status;
            // A page without some of what the user saved, or with a field
            // that no data fills, is not printed.
            const TSheetProblems report(*sheet);
            if (const QStringList errors = report.FileErrors(); !errors.isEmpty()) {
                for (const QString &error : errors)
                    fail(Failed, error);
                return Failed;
            }
            if (const auto status = refuseMissingPictures(*sheet, o.Force))
                return *status;
            for (const QString &note : report.FileNotes() + report.NumberingNotes())
                fail(Ok, note);
            if (const auto status = refuseWrongLabels(*sheet, o.Force, grid))
                return *status;
            jobs.push_back({quire, sheet->PageCount(), sheet->Data().Shared()});
            m_lastChecked = std::move(sheet);
        }
        if (jobs.empty())
            return fail(NotFound, QStringLiteral("there are no saved sheets"));
        // A label printer's run holds labels of the roll alone.
        for (const SheetJob &job : jobs)
            if (job.Quire->IsRoll() != jobs.front().Quire->IsRoll())
                return fail(Usage,
                            QStringLiteral("sheet %1 is on a roll and sheet %2 on paper: print them in two runs")
                                .arg((job.Quire->IsRoll() ? job : jobs.front()).Quire->ID(),
                                     (job.Quire->IsRoll() ? jobs.front() : job).Quire->ID()));
        return std::nullopt;
    }

    // The pages of every sheet, one after another, on as many threads as
    // --jobs says (every core by default), each thread drawing from sheets
    // of its own (see sheetPages).
    TPages pagesOf(const std::vector<SheetJob> &jobs, const PrintOptions &o, std::unique_ptr<TQuireSheet> last) const
    {
        TPages pages = sheetPages(jobs, o, std::move(last), false);
        pages.Jobs = o.Jobs > 0 ? o.Jobs : AvailableCores();
        pages.Copy = [this, jobs, o] { return sheetPages(jobs, o, nullptr, true); };
        return pages;
    }

    // The pages of every sheet, one after another, without frames (with
    // them for --outlines); each sheet is built again when its first page
    // is asked for (rebuildSheet; on a copy of its quire for ownQuires), and
    // the one before it let go. The last sheet checked, already built, is
    // kept.
    TPages sheetPages(const std::vector<SheetJob> &jobs, const PrintOptions &o, std::unique_ptr<TQuireSheet> last,
                      bool ownQuires) const
    {
        int count = 0;
        QStringList names;
        for (const SheetJob &job : jobs) {
            count += job.Pages;
            names << job.Quire->Name();
        }
        struct Current {
            std::size_t Job = 0;
            std::unique_ptr<TQuire> Quire;  // the job's, for ownQuires
            std::unique_ptr<TQuireSheet> Sheet;
        };
        auto current = std::make_shared<Current>(Current{jobs.size() - 1, nullptr, std::move(last)});
        if (current->Sheet)
            current->Sheet->Frames().Show(o.Outlines);
        // The page k of the run, for the copy of the run.
        const auto page = [this, jobs, o, current, ownQuires](int k, TPageCopy copy) -> const TReport & {
            std::size_t job = 0;
            while (k >= jobs[job].Pages)
                k -= jobs[job++].Pages;
            if (!current->Sheet || current->Job != job) {
                current->Sheet.reset();
                current->Quire = ownQuires ? std::make_unique<TQuire>(*jobs[job].Quire) : nullptr;
                current->Sheet = rebuildSheet(current->Quire ? *current->Quire : *jobs[job].Quire, jobs[job], o);
                current->Job = job;
            }
            // The page shown is drawn already.
            if (current->Sheet->Page() != k || current->Sheet->Copy().Copy != copy.Copy
                || current->Sheet->Copy().Copies != copy.Copies)
                current->Sheet->ShowPage(k, copy);
            return current->Sheet->Report();
        };
        TPages pages{count, [page](int k) -> const TReport & { return page(k, {}); }, names.join(QStringLiteral(", ")),
                     jobs.front().Quire->IsRoll()};
        pages.PageOfCopy = [page](int k, int copy, int copies) -> const TReport & { return page(k, {copy, copies}); };
        return pages;
    }

    TCatalogue m_catalogue;
    std::FILE *m_out;
    std::FILE *m_err;
    std::unique_ptr<TQuireSheet> m_lastChecked;  // the last sheet prepareSheets built
    std::optional<TDataTable> m_standardInput;   // the records of --data -
    const QDate m_today = QDate::currentDate();  // "danas" on every label of the run
    std::function<bool()> m_beforePrinting;      // asked before a job is handed to the printing system
};

}  // namespace

int RunPrintCommand(const QStringList &arguments, std::FILE *out, std::FILE *err, std::function<bool()> beforePrinting)
{
    Screen::SetPixelsPerInch(96);
    return Command(out, err, std::move(beforePrinting)).Run(arguments);
}
