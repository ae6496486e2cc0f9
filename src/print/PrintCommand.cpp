#include "print/PrintCommand.h"

#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueStore.h"
#include "catalogue/LayoutFile.h"
#include "core/ControlCharacters.h"
#include "core/IniFile.h"
#include "core/NumberFormat.h"
#include "core/Paths.h"
#include "graphics/Screen.h"
#include "core/TextFile.h"
#include "label/StickyObject.h"
#include "cups/CupsPrinting.h"
#include "report/PngFile.h"
#include "report/ReportRenderer.h"
#include "sheet/CalibrationPage.h"
#include "sheet/QuireLayout.h"
#include "sheet/QuireSheet.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include <sys/stat.h>

namespace {

enum Status { Ok = 0, Usage = 1, NotFound = 2, Failed = 3, Unscannable = 4 };

const char *const kUsage =
    "Usage: tessavo-print [--catalog DIR] --list\n"
    "       tessavo-print [--catalog DIR] (SHEET... | --all) --pdf FILE\n"
    "       tessavo-print [--catalog DIR] (SHEET... | --all) --png FILE [--dpi N] [--mono]\n"
    "       tessavo-print [--catalog DIR] (SHEET... | --all) --printer [NAME]\n"
    "       tessavo-print [--catalog DIR] --calibration-page (--pdf FILE | --printer [NAME])\n"
    "       (each with --data FILE, --first-cell N, --copies N, --outlines, and\n"
    "       --force to print labels whose barcodes would not scan, whose texts do\n"
    "       not fit or whose pictures cannot be read)\n"
    "\n"
    "Prints or exports sheets saved in Tessavo, as the sheet editor prints them.\n"
    "SHEET is a sheet's number or its exact name; several sheets go out in one\n"
    "run, their pages in the order given.\n"
    "\n"
    "  --list            list the saved sheets: number, name, label size, cells filled,\n"
    "                    paper\n"
    "  --all             every saved sheet, in the order of --list\n"
    "  --pdf FILE        write the sheets' pages as one A4 PDF\n"
    "  --png FILE        write the page as an A4 PNG image; several pages go to\n"
    "                    FILE-1.png, FILE-2.png, ...\n"
    "  --dpi N           resolution of the PNG, 10 to 1200 (default 300); the PNG\n"
    "                    keeps it. A page without colour is written in greys\n"
    "  --mono            write the PNG in black and white only, one bit a dot\n"
    "  --printer [NAME]  print on the named printer, or on the default one; a sheet\n"
    "                    on a roll goes to a label printer's queue, one row of\n"
    "                    labels a page\n"
    "  --data FILE       fill the fields ${Column} from a CSV or TSV file, one record\n"
    "                    to each filled cell, as many pages as the records need\n"
    "                    (default: the data file saved with the sheet)\n"
    "  --first-cell N    start at the N-th filled cell of a partly used sheet (default 1)\n"
    "  --copies N        number of copies of every page, 1 to 999 (default 1); on a\n"
    "                    roll every label that many times in a row\n"
    "  --calibration-page  the page that calibrates a printer: rulers and crosshairs,\n"
    "                    printed without correction; a printer's calibration, saved in\n"
    "                    Tessavo, corrects what is printed on it (files stay exact)\n"
    "  --outlines        draw every label's outline too: a test print on plain paper\n"
    "                    to hold against the label stock under a light\n"
    "  --force           print even barcodes that would not scan (wrong check digit or\n"
    "                    length) and texts that do not fit their boxes, and labels\n"
    "                    without pictures that cannot be read\n"
    "  --catalog DIR     the folder of tessavo.ini and Data/ (default: where Tessavo keeps it)\n"
    "  --help            show this text\n"
    "  --version         show the version\n";

struct Options {
    QString Catalog;
    bool List = false;
    bool CalibrationPage = false;
    QStringList Sheets;
    bool All = false;
    QString Pdf;
    QString Png;
    int Dpi = 300;
    bool Mono = false;
    bool Printer = false;
    QString PrinterName;
    int Copies = 1;
    bool Force = false;
    bool Outlines = false;
    std::optional<QString> Data;
    int FirstCell = 1;
};

class Command {
public:
    Command(std::FILE *out, std::FILE *err) : m_out(out), m_err(err) {}

    int Run(const QStringList &arguments)
    {
        Options options;
        if (const auto status = parse(arguments, options))
            return *status;
        return execute(options);
    }

private:
    int fail(int status, const QString &message)
    {
        const QString shown = EscapeControlCharacters(message, TLineBreaks::Kept);
        std::fprintf(m_err, "tessavo-print: %s\n", shown.toLocal8Bit().constData());
        return status;
    }

    std::optional<int> parse(const QStringList &args, Options &o)
    {
        auto number = [&](qsizetype &i, int low, int high, int &target, const char *what) -> std::optional<int> {
            bool ok = false;
            const int v = i + 1 < args.size() ? args[++i].toInt(&ok) : 0;
            if (!ok || v < low || v > high)
                return fail(Usage, QStringLiteral("%1 takes a whole number from %2 to %3").arg(QLatin1String(what)).arg(low).arg(high));
            target = v;
            return std::nullopt;
        };
        auto value = [&](qsizetype &i, QString &target, const char *what) -> std::optional<int> {
            if (i + 1 >= args.size() || args[i + 1].isEmpty())
                return fail(Usage, QStringLiteral("%1 needs a value").arg(QLatin1String(what)));
            target = args[++i];
            return std::nullopt;
        };
        for (qsizetype i = 0; i < args.size(); ++i) {
            const QString &a = args[i];
            std::optional<int> status;
            if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
                std::fputs(kUsage, m_out);
                return Ok;
            } else if (a == QLatin1String("--version")) {
                std::fprintf(m_out, "tessavo-print %s\n", TESSAVO_VERSION);
                return Ok;
            } else if (a == QLatin1String("--list")) {
                o.List = true;
            } else if (a == QLatin1String("--all")) {
                o.All = true;
            } else if (a == QLatin1String("--calibration-page")) {
                o.CalibrationPage = true;
            } else if (a == QLatin1String("--mono")) {
                o.Mono = true;
            } else if (a == QLatin1String("--force")) {
                o.Force = true;
            } else if (a == QLatin1String("--outlines")) {
                o.Outlines = true;
            } else if (a == QLatin1String("--catalog")) {
                status = value(i, o.Catalog, "--catalog");
            } else if (a == QLatin1String("--pdf")) {
                status = value(i, o.Pdf, "--pdf");
            } else if (a == QLatin1String("--png")) {
                status = value(i, o.Png, "--png");
            } else if (a == QLatin1String("--dpi")) {
                status = number(i, 10, 1200, o.Dpi, "--dpi");
            } else if (a == QLatin1String("--copies")) {
                status = number(i, 1, 999, o.Copies, "--copies");
            } else if (a == QLatin1String("--first-cell")) {
                status = number(i, 1, 100000, o.FirstCell, "--first-cell");
            } else if (a == QLatin1String("--data")) {
                QString data;
                status = value(i, data, "--data");
                o.Data = data;
            } else if (a == QLatin1String("--printer")) {
                o.Printer = true;
                if (i + 1 < args.size() && !args[i + 1].startsWith(QLatin1String("--"))
                    && (!o.Sheets.isEmpty() || o.All || o.CalibrationPage))
                    o.PrinterName = args[++i];
            } else if (a.startsWith(QLatin1String("--"))) {
                return fail(Usage, QStringLiteral("unknown option %1 (see --help)").arg(a));
            } else {
                o.Sheets << a;
            }
            if (status)
                return status;
        }
        const int outputs = int(!o.Pdf.isEmpty()) + int(!o.Png.isEmpty()) + int(o.Printer);
        if (o.List) {
            if (outputs > 0 || !o.Sheets.isEmpty() || o.All)
                return fail(Usage, QStringLiteral("--list takes no sheet and no output"));
            return std::nullopt;
        }
        if (o.CalibrationPage) {
            if (!o.Sheets.isEmpty() || o.All || !o.Png.isEmpty() || outputs != 1)
                return fail(Usage, QStringLiteral("--calibration-page takes no sheet and one of --pdf and --printer"));
            return std::nullopt;
        }
        if (o.All && !o.Sheets.isEmpty())
            return fail(Usage, QStringLiteral("--all takes no sheet"));
        if (o.Sheets.isEmpty() && !o.All)
            return fail(Usage, QStringLiteral("name a sheet, or use --list (see --help)"));
        if (outputs != 1)
            return fail(Usage, QStringLiteral("choose one of --pdf, --png and --printer"));
        return std::nullopt;
    }

    std::optional<int> loadCatalogue(const Options &o)
    {
        CataloguePaths paths;
        if (!o.Catalog.isEmpty()) {
            if (!QFileInfo(o.Catalog).isDir())
                return fail(NotFound, QStringLiteral("catalogue folder %1 does not exist").arg(o.Catalog));
            paths = CataloguePaths::InFolder(o.Catalog);
        } else {
            // The catalogue of the tessavo program beside this one.
            paths = CataloguePaths::ForProgram(QCoreApplication::applicationFilePath(), QStringLiteral("tessavo"));
            // Found by itself: say which one, so that an empty list is not
            // taken for an empty catalogue elsewhere.
            if (o.List)
                std::fprintf(m_err, "tessavo-print: catalogue %s\n",
                             QDir::toNativeSeparators(paths.CatalogFile).toLocal8Bit().constData());
        }
        // Named sheets need only themselves and their designs read.
        const QStringList only = o.List || o.All || o.CalibrationPage ? QStringList() : o.Sheets;
        QString error;
        if (!LoadCatalogue(paths, LoadMode::ReadOnly, &error, only))
            return fail(NotFound, QStringLiteral("cannot read the catalogue %1: %2").arg(paths.CatalogFile, error));
        return std::nullopt;
    }

    TQuire *findSheet(const QString &key) const
    {
        for (const auto &q : Quires)
            if (q->ID() == key)
                return q.get();
        for (const auto &q : Quires)
            if (q->Name() == key)
                return q.get();
        return nullptr;
    }

    // A sheet as the list shows it, from one read of its layout file: the
    // cells of its grid that hold a design (of several entries for one
    // cell the last one counts), and its paper ("A4", "Letter",
    // "Custom 100 x 150", "Roll 57 x 32").
    struct TListed {
        qsizetype Filled = 0;
        QString Paper;
    };
    static TListed listed(const TQuire &quire)
    {
        TLayoutExtras extras;
        const auto entries = ReadLayoutFile(quire.ID(), nullptr, &extras).value_or(std::vector<TLayoutEntry>());
        const auto paper = PaperFromKey(extras.Paper);
        const int rows = paper && paper->IsRoll() ? std::min(1, quire.StickyPerRow(false)) : quire.StickyPerRow(false);
        const int columns = quire.StickyPerColumn(false);
        std::vector<bool> filled(size_t(std::max(0, rows * columns)));
        for (const TLayoutEntry &e : entries)
            if (e.Row >= 0 && e.Row < rows && e.Col >= 0 && e.Col < columns)
                filled[size_t(e.Row * columns + e.Col)] = FindStickyById(e.StickyId) != nullptr;
        TListed sheet{std::count(filled.begin(), filled.end(), true), QStringLiteral("?")};
        if (paper)
            sheet.Paper = !paper->IsCustom() && !paper->IsRoll()
                ? paper->Id
                : QStringLiteral("%1 %2 x %3").arg(paper->Id, Numbers::FormatGeneral(paper->Width, CatalogFormat),
                                                   Numbers::FormatGeneral(paper->Height, CatalogFormat));
        return sheet;
    }

    int list()
    {
        // Each sheet's layout file is read for its count and paper; a
        // catalogue of thousands of sheets reads them on every core.
        std::vector<TListed> sheets(Quires.size());
        const size_t workers = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8);
        std::vector<std::thread> threads;
        for (size_t w = 0; w < workers; ++w)
            threads.emplace_back([&sheets, w, workers] {
                for (size_t i = w; i < Quires.size(); i += workers)
                    sheets[i] = listed(*Quires[i]);
            });
        for (std::thread &t : threads)
            t.join();
        for (size_t i = 0; i < Quires.size(); ++i) {
            const TQuire &q = *Quires[i];
            const QString line = QStringLiteral("%1\t%2\t%3\t%4\t%5\n")
                                     .arg(q.ID(), q.Name(), q.Dim()->Caption(CatalogFormat))
                                     .arg(sheets[i].Filled)
                                     .arg(sheets[i].Paper);
            std::fputs(line.toUtf8().constData(), m_out);
        }
        return Ok;
    }

    // Why tessavo-print must not write to the path, or empty: it never
    // writes over the catalogue it reads (the catalogue file or anything in
    // Data/, however reached) and never into a folder.
    static QString refuseOutput(const QString &path)
    {
        const QFileInfo info(path);
        if (info.isDir())
            return QStringLiteral("%1 is a folder").arg(path);
        const QString data = QFileInfo(CatalogPaths.DataFolder).canonicalFilePath();
        if (!data.isEmpty() && QFileInfo(info.absolutePath()).canonicalFilePath() == data)
            return QStringLiteral("will not write into the catalogue's folder %1").arg(CatalogPaths.DataFolder);
        struct stat out {};
        if (::stat(QFile::encodeName(path).constData(), &out) != 0)
            return QString();
        const auto same = [&out](const QString &file) {
            struct stat st {};
            return ::stat(QFile::encodeName(file).constData(), &st) == 0 && st.st_dev == out.st_dev && st.st_ino == out.st_ino;
        };
        if (same(CatalogPaths.CatalogFile))
            return QStringLiteral("will not write over the catalogue's file %1").arg(CatalogPaths.CatalogFile);
        // A link to a file in Data/ ends there; a second name of one
        // (a hard link) is looked for among them, which a large catalogue
        // makes slow, so only for a file with more than one name.
        const QFileInfo target(info.canonicalFilePath());
        if (!data.isEmpty() && target.absolutePath() == data)
            return QStringLiteral("will not write over the catalogue's file %1").arg(CatalogPaths.DataFolder + target.fileName());
        if (out.st_nlink > 1)
            for (const QString &name : QDir(CatalogPaths.DataFolder).entryList(QDir::Files | QDir::Hidden | QDir::System))
                if (same(CatalogPaths.DataFolder + name))
                    return QStringLiteral("will not write over the catalogue's file %1").arg(CatalogPaths.DataFolder + name);
        return QString();
    }

    // Writes the output: a regular file whole or not at all, through a
    // temporary file, as it is made; into a device or FIFO the way a shell's
    // redirection would, in place.
    int writeOutput(const QString &path, const std::function<bool(QIODevice &)> &write)
    {
        struct stat st {};
        const bool inPlace = ::stat(QFile::encodeName(path).constData(), &st) == 0 && !S_ISREG(st.st_mode);
        QString error;
        bool written = false;
        if (inPlace) {
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            written = write(buffer) && TextFile::WriteInPlace(path, bytes, &error);
        } else {
            written = TextFile::WriteStreamAtomic(path, write, &error);
        }
        if (!written)
            return fail(Failed, QStringLiteral("cannot write %1: %2").arg(path, error));
        return Ok;
    }

    int writePdf(const QString &path, const TPages &pages)
    {
        return writeOutput(path, [&pages](QIODevice &device) {
            WritePdf(pages, device);
            return true;
        });
    }

    // The page in the fewest bits that hold it: one a dot when asked, 8-bit
    // grey when the page has no colour, else colour. The resolution goes
    // with it.
    static QImage pngImage(const TReport &report, int dpi, bool mono)
    {
        const QImage page = RenderPageImage(report, dpi);
        if (mono)
            return page.convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::ThresholdDither);
        return GreyIfUncoloured(page);
    }

    int writePng(const TReport &report, const QString &path, int dpi, bool mono)
    {
        QString error;
        const auto bytes = EncodePng(pngImage(report, dpi, mono), &error);
        if (!bytes)
            return fail(Failed, QStringLiteral("cannot write %1: %2").arg(path, error));
        return writeOutput(path, [&bytes](QIODevice &device) { return device.write(*bytes) == bytes->size(); });
    }

    // One file for one page; FILE-1.png, FILE-2.png, ... for several.
    int writePngs(const TPages &pages, const QString &path, int dpi, bool mono)
    {
        if (pages.Count == 1)
            return writePng(pages.Page(0), path, dpi, mono);
        const QFileInfo info(path);
        const QString stem = info.path() + QLatin1Char('/') + info.completeBaseName();
        const QString suffix = info.suffix().isEmpty() ? QStringLiteral("png") : info.suffix();
        for (int k = 0; k < pages.Count; ++k) {
            const QString numbered = QStringLiteral("%1-%2.%3").arg(stem).arg(k + 1).arg(suffix);
            if (const QString refusal = refuseOutput(numbered); !refusal.isEmpty())
                return fail(Usage, refusal);
            if (const int status = writePng(pages.Page(k), numbered, dpi, mono); status != Ok)
                return status;
        }
        return Ok;
    }

    // The calibration page, never corrected.
    int calibrationPage(const Options &o)
    {
        TReport report;
        BuildCalibrationPage(report);
        if (!o.Pdf.isEmpty())
            return writePdf(o.Pdf, TPages::One(report));
        return print(TPages::One(report), o, false);
    }

    // On a printer of the system's printing: a roll's labels as the label
    // printer's dots, pages on paper as a PDF.
    int print(const TPages &pages, const Options &o, bool corrected = true)
    {
        QString error;
        const auto printer = FindCupsPrinter(o.PrinterName, &error);
        if (!printer)
            return fail(NotFound, error);
        const TPrintCorrection correction = corrected ? PrintCorrectionFor(printer->Name) : TPrintCorrection{};
        const bool printed = pages.OnRoll ? PrintOnLabelPrinter(pages, *printer, correction, &error)
                                          : PrintPdfOnPrinter(pages, *printer, correction, &error);
        return printed ? Ok : fail(Failed, error);
    }

    // One line for each label that would print wrong (a code that would not
    // scan, a text that does not fit), as many as the cap shows; status 4
    // unless forced.
    // Pictures that cannot be read leave their boxes empty: refused, or with
    // --force printed without them and said so.
    std::optional<int> refuseMissingPictures(const TQuireSheet &sheet, bool force)
    {
        const QStringList pictures = sheet.PictureErrors();
        if (pictures.isEmpty())
            return std::nullopt;
        for (const QString &line : pictures)
            fail(Failed, line);
        if (force) {
            fail(Ok, QStringLiteral("sheet %1 prints without %2").arg(sheet.Quire().ID(), pictures.size() == 1
                                                                        ? QStringLiteral("this picture")
                                                                        : QStringLiteral("these pictures")));
            return std::nullopt;
        }
        return fail(Failed, QStringLiteral("sheet %1 would print without %2 (--force prints anyway)")
                                .arg(sheet.Quire().ID(), pictures.size() == 1 ? QStringLiteral("a picture")
                                                                              : QStringLiteral("%1 pictures").arg(pictures.size())));
    }

    std::optional<int> refuseWrongLabels(const TQuireSheet &sheet, bool force)
    {
        if (force)
            return std::nullopt;
        const auto problems = sheet.PrintProblems();
        if (problems.empty())
            return std::nullopt;
        for (const QString &line : TQuireSheet::DescribeProblems(problems, TQuireSheet::TProblemPlace::Design))
            fail(Unscannable, line);
        std::set<std::pair<int, int>> labels;  // by cell and record
        for (const auto &p : problems)
            labels.insert({p.Index, p.Record});
        return fail(Unscannable, QStringLiteral("sheet %1 would print %2 wrong (--force prints anyway)")
                                     .arg(sheet.Quire().ID(), labels.size() == 1 ? QStringLiteral("1 label")
                                                                                 : QStringLiteral("%1 labels").arg(labels.size())));
    }

    int execute(const Options &o)
    {
        if (const auto status = loadCatalogue(o))
            return *status;
        if (o.List)
            return list();
        const QString output = o.Pdf.isEmpty() ? o.Png : o.Pdf;
        if (!output.isEmpty())
            if (const QString refusal = refuseOutput(output); !refusal.isEmpty())
                return fail(Usage, refusal);
        if (o.CalibrationPage)
            return calibrationPage(o);
        std::vector<SheetJob> jobs;
        if (const auto status = prepareSheets(o, jobs))
            return *status;
        const TPages pages = RepeatPages(pagesOf(jobs, o, std::move(m_lastChecked)), o.Copies);
        if (!o.Pdf.isEmpty())
            return writePdf(o.Pdf, pages);
        if (!o.Png.isEmpty())
            return writePngs(pages, o.Png, o.Dpi, o.Mono);
        return print(pages, o);
    }

    // A sheet to print and the pages it takes.
    struct SheetJob {
        TQuire *Quire;
        int Pages;
    };

    // The sheet built as it prints: its data, its starting cell.
    static std::unique_ptr<TQuireSheet> buildSheet(TQuire &quire, const Options &o)
    {
        auto sheet = std::make_unique<TQuireSheet>(quire);
        sheet->BuildQuire();
        if (o.Data)
            sheet->SetDataFile(QFileInfo(*o.Data).absoluteFilePath());
        sheet->SetFirstCell(o.FirstCell);
        return sheet;
    }

    // The sheets to print, each built and checked: every one is found, holds
    // all that was saved with it and has no label that would print wrong
    // (unless forced), before anything is written. Each is let go once
    // checked, so that many sheets do not take memory together.
    std::optional<int> prepareSheets(const Options &o, std::vector<SheetJob> &jobs)
    {
        std::vector<TQuire *> quires;
        if (o.All) {
            for (const auto &q : Quires)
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
                return fail(Usage, QStringLiteral("--first-cell %1 is beyond sheet %2, which fills cells 1 to %3")
                                       .arg(o.FirstCell)
                                       .arg(quire->ID())
                                       .arg(filled));
            // A page without some of what the user saved, or with a field
            // that no data fills, is not printed.
            if (const QStringList errors = sheet->FileErrors(); !errors.isEmpty()) {
                for (const QString &error : errors)
                    fail(Failed, error);
                return Failed;
            }
            if (const auto status = refuseMissingPictures(*sheet, o.Force))
                return *status;
            for (const QString &note : sheet->FileNotes())
                fail(Ok, note);
            if (const auto status = refuseWrongLabels(*sheet, o.Force))
                return *status;
            jobs.push_back({quire, sheet->PageCount()});
            m_lastChecked = std::move(sheet);
        }
        if (jobs.empty())
            return fail(NotFound, QStringLiteral("there are no saved sheets"));
        // A label printer's run holds labels of the roll alone.
        for (const SheetJob &job : jobs)
            if (job.Quire->IsRoll() != jobs.front().Quire->IsRoll())
                return fail(Usage, QStringLiteral("sheet %1 is on a roll and sheet %2 on paper: print them in two runs")
                                       .arg((job.Quire->IsRoll() ? job : jobs.front()).Quire->ID(),
                                            (job.Quire->IsRoll() ? jobs.front() : job).Quire->ID()));
        return std::nullopt;
    }

    // The pages of every sheet, one after another, without frames (with
    // them for --outlines); each
    // sheet is built again when its first page is asked for, and the one
    // before it let go. The last sheet checked, already built, is kept.
    static TPages pagesOf(const std::vector<SheetJob> &jobs, const Options &o, std::unique_ptr<TQuireSheet> last)
    {
        int count = 0;
        QStringList names;
        for (const SheetJob &job : jobs) {
            count += job.Pages;
            names << job.Quire->Name();
        }
        struct Current {
            std::size_t Job = 0;
            std::unique_ptr<TQuireSheet> Sheet;
        };
        auto current = std::make_shared<Current>(Current{jobs.size() - 1, std::move(last)});
        if (current->Sheet)
            current->Sheet->ShowFrames(o.Outlines);
        return {count, [jobs, o, current](int k) -> const TReport & {
                    std::size_t job = 0;
                    while (k >= jobs[job].Pages)
                        k -= jobs[job++].Pages;
                    if (!current->Sheet || current->Job != job) {
                        current->Sheet.reset();
                        current->Sheet = buildSheet(*jobs[job].Quire, o);
                        current->Sheet->ShowFrames(o.Outlines);
                        current->Job = job;
                    }
                    current->Sheet->ShowPage(k);
                    return current->Sheet->Report();
                },
                names.join(QStringLiteral(", ")), jobs.front().Quire->IsRoll()};
    }

    std::FILE *m_out;
    std::FILE *m_err;
    std::unique_ptr<TQuireSheet> m_lastChecked;  // the last sheet prepareSheets built
};

}  // namespace

bool PrintCommandDraws(const QStringList &arguments)
{
    for (const char *textOnly : {"--list", "--help", "-h", "--version"})
        if (arguments.contains(QLatin1String(textOnly)))
            return false;
    return true;
}

int RunPrintCommand(const QStringList &arguments, std::FILE *out, std::FILE *err)
{
    Screen::SetPixelsPerInch(96);
    return Command(out, err).Run(arguments);
}
