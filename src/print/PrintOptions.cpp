/*
 * Turns tessavo-print's command line into a filled PrintOptions or an immediate answer, and loads
 * the catalogue those options name. ParseOrAnswer calls ParsePrintOptions, which rewrites the
 * arguments for Qt's parser, copies what was parsed into the options, and then checks ranges,
 * record and label choices, and finally which options go together. Only the first check that fails
 * is reported, through PrintFailure, and the options are fit for use only when the answer is a
 * run. LoadPrintCatalogue comes after that, since it relies on those checks when it decides how
 * much of the catalogue to read.
 */
#include "print/PrintOptions.h"

#include "catalogue/CatalogueStore.h"
#include "core/ControlCharacters.h"
#include "core/Paths.h"
#include "core/RecordChoice.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

// The limits and defaults told here are not taken from the code: the ranges of --dpi, --copies and
// --jobs are enforced by the number() calls in ParsePrintOptions, and the defaults stand in
// PrintOptions. A change to one needs the same change here.
const char *const PrintUsageText =
    "Usage: tessavo-print [--catalog DIR] --list\n"
    "       tessavo-print [--catalog DIR] (SHEET... | --all) --pdf FILE [--dpi N]\n"
    "       tessavo-print [--catalog DIR] (SHEET... | --all) --png FILE [--dpi N] [--mono]\n"
    "       tessavo-print [--catalog DIR] (SHEET... | --all) --printer [NAME]\n"
    "       tessavo-print [--catalog DIR] --calibration-page (--pdf FILE | --printer [NAME])\n"
    "       tessavo-print [--catalog DIR] --watch DIR (--printer [NAME] | --pdf-dir OUT |\n"
    "                     --png-dir OUT)\n"
    "       (each with --data FILE [--data-sheet NAME], --records LIST, --where EXPR,\n"
    "       --quantity-column NAME, --first-cell N, --copies N, --labels RANGE,\n"
    "       --mirror, --crop-marks, --outlines, --jobs N, and\n"
    "       --force to print labels whose barcodes would not scan, whose texts do\n"
    "       not fit or whose pictures cannot be read; --printer with -o NAME=VALUE)\n"
    "\n"
    "Prints or exports sheets saved in Tessavo, as the sheet editor prints them.\n"
    "SHEET is a sheet's number or its exact name; several sheets go out in one\n"
    "run, their pages in the order given.\n"
    "\n"
    "  --list            list the saved sheets: number, name, label size, cells filled,\n"
    "                    paper\n"
    "  --all             every saved sheet, in the order of --list\n"
    "  --pdf FILE        write the sheets' pages as one A4 PDF; its barcodes are made\n"
    "                    for printers of 300, 600 and 1200 dpi, or with --dpi N for\n"
    "                    a printer of N dpi; - writes it to standard output\n"
    "  --png FILE        write the page as an A4 PNG image; several pages go to\n"
    "                    FILE-1.png, FILE-2.png, ...; - writes one page to standard\n"
    "                    output\n"
    "  --dpi N           resolution of the PNG, 10 to 1200 (default 300); the PNG\n"
    "                    keeps it. A page without colour is written in greys.\n"
    "                    Barcodes are made of whole dots of this resolution\n"
    "  --mono            write the PNG in black and white only, one bit a dot\n"
    "  --printer [NAME]  print on the named printer, or on the default one; a sheet\n"
    "                    on a roll goes to a label printer's queue, one row of\n"
    "                    labels a page\n"
    "  --data FILE       fill the fields ${Column} from a data file, one record to each\n"
    "                    filled cell, as many pages as the records need (default: the\n"
    "                    data file saved with the sheet): CSV or TSV, or a workbook\n"
    "                    (.xlsx, .ods, .xls) whose cells print as the spreadsheet\n"
    "                    shows them; - reads CSV or TSV from standard input\n"
    "  --data-sheet NAME the workbook's sheet (default: its first sheet not hidden)\n"
    "  --records LIST    print only these records, such as 5-20,33 or 100- (from 100\n"
    "                    to the last). Record 1 is the first row after the header\n"
    "                    that holds a value; empty rows, skipped, take no number\n"
    "  --where EXPR      print only the records whose column compares so with a value:\n"
    "                    COLUMN=VALUE, and !=, <, >, <=, >=, ~ (contains), such as\n"
    "                    Cijena>10, Akcija=da, Naziv~med. Numbers and dates compare\n"
    "                    as the file shows them (\"1,99 EUR\" as 1.99), texts without\n"
    "                    regard to case; with --records, the records of both\n"
    "                    (default: the records chosen and remembered with the sheet)\n"
    "  --quantity-column NAME  print as many labels of each record as its field in\n"
    "                    the column NAME says: empty one, 0 none, else a whole number\n"
    "                    up to 10000 (default: the column saved with the sheet, if any)\n"
    "  -o NAME=VALUE     pass an option of the printing system with the job, as\n"
    "                    lp -o does (darkness, cutter, media type of the printer's\n"
    "                    driver); may be given more than once\n"
    "  --watch DIR       run until stopped, printing every data file that appears in\n"
    "                    DIR/SHEET/ (SHEET a sheet's number or name) on that sheet;\n"
    "                    a printed file goes to DIR/SHEET/done/, a refused one to\n"
    "                    DIR/SHEET/failed/ with the reason beside it\n"
    "  --pdf-dir OUT     with --watch: write each job as a PDF into OUT\n"
    "  --png-dir OUT     with --watch: write each job as PNG pages into OUT\n"
    "  --first-cell N    start at the N-th filled cell of a partly used sheet (default 1)\n"
    "  --copies N        number of copies of every page, 1 to 999 (default 1); on a\n"
    "                    roll every label that many times in a row\n"
    "  --labels RANGE    print only these labels of the run, such as 5-20 or 7: its\n"
    "                    labels counted from 1 over its pages, records and copies\n"
    "                    as they come out; the rest of their pages is left blank\n"
    "  --mirror          mirror every page left to right, for the back of\n"
    "                    transparent stock\n"
    "  --crop-marks      draw short marks at each label's corners, outside the\n"
    "                    label, in the margins and gaps, never over a label\n"
    "  --jobs N          draw the pages on N threads at once, 1 to 256 (default: one\n"
    "                    for each core); the pages keep their order\n"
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

// Handing the status back lets a caller report and leave in one statement, as LoadPrintCatalogue
// does with NotFound.
int PrintFailure(std::FILE *err, int status, const QString &message)
{
    const QString shown = EscapeControlCharacters(message, TLineBreaks::Kept);
    // The message is an argument of the format, never the format itself, so a percent sign in a
    // file or sheet name prints as it is.
    std::fprintf(err, "tessavo-print: %s\n", shown.toLocal8Bit().constData());
    return status;
}

namespace {

// The options that take a value (--printer takes its name otherwise).
const QStringList &valuedOptions()
{
    // This list serves twice: ParsePrintOptions registers the names with the parser, and
    // takesValue uses them to keep a value beside its option. A new option with a value belongs
    // here, or withPrinterNames would take its value for a sheet. The internal printer-name is
    // left out and added only at registration.
    static const QStringList names{
        "catalog", "pdf", "png",        "dpi",     "copies", "first-cell", "data",   "watch",          "pdf-dir",
        "png-dir", "o",   "data-sheet", "records", "where",  "jobs",       "labels", "quantity-column"};
    return names;
}

// Whether the argument is an option whose value follows it: "--data", and
// "-o" as lp writes it.
bool takesValue(const QString &argument)
{
    if (argument == QLatin1String("-o"))
        return true;
    // Only the bare form matches. In "--data=prices.csv" the part after the dashes is
    // "data=prices.csv", which is not in the list, and rightly so: the value is already inside the
    // argument and the next one must not be taken with it.
    return argument.startsWith(QLatin1String("--")) && valuedOptions().contains(argument.mid(2));
}

// "--printer NAME" names the printer when the name follows a sheet (or
// --all, --calibration-page or --watch); otherwise "--printer" stands alone for the
// default printer and what follows is a sheet. The parser knows no
// optional values: the name goes to it as --printer-name.
QStringList withPrinterNames(const QStringList &arguments)
{
    // Traced: "Shelf --printer Office --copies 2" becomes "Shelf --printer --printer-name=Office
    // --copies 2", because Shelf came first. "--printer Shelf" stays as it is, because no target
    // has been seen when --printer is read, and Shelf becomes a sheet.
    QStringList out;
    bool target = false;  // a sheet, --all or --calibration-page seen
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        out << a;
        if (a == QLatin1String("--all") || a == QLatin1String("--calibration-page") || a == QLatin1String("--watch")
            || !a.startsWith(QLatin1Char('-')))
            target = true;
        // The name is joined with "=" so that it reaches the parser as one argument. --printer
        // itself has already been copied, so it is set with or without a name. The other branch
        // copies an option's value unexamined: in "--data prices.csv --printer Shelf" the file
        // must not count as a sheet, or Shelf would be taken for the printer.
        if (a == QLatin1String("--printer") && target && i + 1 < arguments.size()
            && !arguments[i + 1].startsWith(QLatin1String("--")))
            out << QStringLiteral("--printer-name=") + arguments[++i];
        else if (takesValue(a) && i + 1 < arguments.size())
            out << arguments[++i];
    }
    return out;
}

// The parser's error in this program's words.
QString usageError(const QCommandLineParser &parser)
{
    if (!parser.unknownOptionNames().isEmpty()) {
        // The parser gives names without their dashes, so they are put back by length: "x" is
        // shown as "-x" and "colour" as "--colour". Only the first unknown option is named.
        const QString name = parser.unknownOptionNames().first();
        return QStringLiteral("unknown option %1%2 (see --help)").arg(name.size() == 1 ? "-" : "--", name);
    }
    // This matches the English wording of Qt's own error: "Missing value after '--dpi'." becomes
    // "--dpi needs a value". Any other text, a translated one included, falls through to the
    // parser's message unchanged.
    static const QRegularExpression missing(QStringLiteral("^Missing value after '(-[^']+)'"));
    const auto m = missing.match(parser.errorText());
    return m.hasMatch() ? QStringLiteral("%1 needs a value").arg(m.captured(1)) : parser.errorText();
}

// The value of a whole-number option within its range.
bool number(const QCommandLineParser &parser, const char *name, int low, int high, int &target, QString *error)
{
    const QString option = QLatin1String(name);
    // An option not given counts as success and leaves the target at its default from
    // PrintOptions.
    if (!parser.isSet(option))
        return true;
    // toInt clears ok for text such as "12x" and for numbers too large for an int, so these are
    // refused like a value out of range. Of an option given twice the parser returns the last
    // value.
    bool ok = false;
    const int v = parser.value(option).toInt(&ok);
    if (!ok || v < low || v > high) {
        *error = QStringLiteral("--%1 takes a whole number from %2 to %3").arg(option).arg(low).arg(high);
        return false;
    }
    // The target is written only once the value has passed, so a refused number never replaces the
    // default.
    target = v;
    return true;
}

// What a watched folder's run allows: no sheet and no data file, which the
// folder's files name, and one of its outputs; empty when it goes.
QString watchError(const PrintOptions &o)
{
    if (o.List || o.CalibrationPage || o.All || !o.Sheets.isEmpty() || o.Data || !o.Pdf.isEmpty() || !o.Png.isEmpty())
        return QStringLiteral("--watch takes no sheet, no --data and none of --pdf, --png, --list and "
                              "--calibration-page: the folder's files name the sheets and hold the data");
    // The three outputs are counted as 0 or 1 each, so both none and two at once are refused:
    // --pdf-dir with --png-dir makes 2.
    if (int(o.Printer) + int(!o.PdfDir.isEmpty()) + int(!o.PngDir.isEmpty()) != 1)
        return QStringLiteral("--watch needs one of --printer, --pdf-dir and --png-dir");
    return QString();
}

// The records chosen, checked as far as they can be without the data: a
// list of numbers and ranges, a column compared with a value. Empty when
// they can be read.
QString readRecordChoice(const QCommandLineParser &parser, PrintOptions &o)
{
    // The parsed list is thrown away here and only the text is kept, so this settles the syntax
    // alone. An unset Records means that --records was not given, which is why it is filled only
    // when the option is set.
    if (parser.isSet("records")) {
        o.Records = parser.value("records");
        if (!ParseRecordList(*o.Records))
            return QStringLiteral("--records takes record numbers and ranges such as 5-20,33 or 100-");
    }
    if (parser.isSet("where")) {
        // As with the records, only the form of the comparison is checked; whether the data has
        // such a column cannot be known yet.
        o.Where = parser.value("where");
        if (!ParseRecordFilter(*o.Where))
            return QStringLiteral("--where takes a column compared with a value, such as Cijena>10, Akcija=da or "
                                  "Naziv~med (operators = != < > <= >= ~)");
    }
    return QString();
}

// The labels of --labels: "5-20", or "7" for one. Empty when they can be
// read; whether the run has them is known once its pages are.
QString readLabelRange(const QCommandLineParser &parser, PrintOptions &o)
{
    if (!parser.isSet("labels"))
        return QString();
    // At most nine digits a number keeps both within an int, as 999999999 still fits. Spaces
    // around the numbers and the dash are allowed, so "5 - 20" reads like "5-20".
    static const QRegularExpression range(QStringLiteral("^\\s*(\\d{1,9})\\s*(?:-\\s*(\\d{1,9})\\s*)?$"));
    const auto m = range.match(parser.value("labels"));
    // For "7" the second capture is empty and last becomes 7 too. Without a match both captures
    // are empty and turn into 0, which the test below refuses along with "0" and "20-5". A first
    // label of 0 must not get through, because FirstLabel 0 stands for every label.
    const int first = m.captured(1).toInt();
    const int last = m.captured(2).isEmpty() ? first : m.captured(2).toInt();
    if (!m.hasMatch() || first < 1 || last < first)
        return QStringLiteral("--labels takes a range of the run's labels such as 5-20, or one label such as 7");
    o.FirstLabel = first;
    o.LastLabel = last;
    return QString();
}

// What the options together allow; empty when they go together.
QString combinationError(const PrintOptions &o)
{
    // FirstLabel above 0 is the sign that --labels was given, so readLabelRange has to run before
    // this function.
    if ((o.FirstLabel > 0 || o.Mirror || o.CropMarks) && (o.CalibrationPage || !o.Watch.isEmpty() || o.List))
        return QStringLiteral("--labels, --mirror and --crop-marks go with the sheets named or --all");
    if (!o.JobOptions.isEmpty() && !o.Printer)
        return QStringLiteral("-o goes with --printer: it passes options to the printing system");
    if (o.DpiGiven && o.Printer)
        return QStringLiteral("--dpi goes with --png or --pdf: a printer prints at its own resolution");
    // A watched folder is settled here, before the rules below, since those would refuse it for
    // naming no sheet.
    if (!o.Watch.isEmpty())
        return watchError(o);
    if (!o.PdfDir.isEmpty() || !o.PngDir.isEmpty())
        return QStringLiteral("--pdf-dir and --png-dir go with --watch");
    // Counted once for the three cases that follow: the list wants 0 outputs, the calibration page
    // and the sheets exactly 1.
    const int outputs = int(!o.Pdf.isEmpty()) + int(!o.Png.isEmpty()) + int(o.Printer);
    if (o.List)
        return outputs > 0 || !o.Sheets.isEmpty() || o.All ? QStringLiteral("--list takes no sheet and no output")
                                                           : QString();
    // --png is tested by itself because the count cannot tell outputs apart: --calibration-page
    // with only --png also makes 1.
    if (o.CalibrationPage)
        return !o.Sheets.isEmpty() || o.All || !o.Png.isEmpty() || outputs != 1
            ? QStringLiteral("--calibration-page takes no sheet and one of --pdf and --printer")
            : QString();
    if (o.All && !o.Sheets.isEmpty())
        return QStringLiteral("--all takes no sheet");
    if (o.Sheets.isEmpty() && !o.All)
        return QStringLiteral("name a sheet, or use --list (see --help)");
    if (outputs != 1)
        return QStringLiteral("choose one of --pdf, --png and --printer");
    return QString();
}

}  // namespace

// The order of the answers matters. Arguments the parser cannot read are an error even beside
// --help, but help and version come before the checks of values, so "--help --dpi 5" still shows
// the help. The options may be partly filled when the answer is Wrong, so a caller must not use
// them then.
PrintRequest ParsePrintOptions(const QStringList &arguments, PrintOptions &o, std::FILE *err)
{
    QCommandLineParser parser;
    // Words after a single dash are read as whole names, "-copies" like "--copies", not as a row
    // of one-letter options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QStringList valued = valuedOptions() + QStringList{QStringLiteral("printer-name")};
    for (const QString &name : valued)
        parser.addOption(QCommandLineOption(name, QString(), QStringLiteral("value")));
    // "h" is registered as an option of its own, not as another name of "help", so both have to be
    // asked for below.
    for (const char *flag : {"help", "h", "version", "list", "all", "calibration-page", "mono", "force", "outlines",
                             "printer", "mirror", "crop-marks"})
        parser.addOption(QCommandLineOption(QLatin1String(flag)));
    // parse() expects the program's name first, which the arguments lack, so one is put in front.
    // It only reports failure, where Qt's process() would print and end the program itself,
    // leaving no room for this program's wording and exit status.
    if (!parser.parse(QStringList{QStringLiteral("tessavo-print")} + withPrinterNames(arguments))) {
        PrintFailure(err, Usage, usageError(parser));
        return PrintRequest::Wrong;
    }
    if (parser.isSet("help") || parser.isSet("h"))
        return PrintRequest::Help;
    if (parser.isSet("version"))
        return PrintRequest::Version;
    QString error;
    // An empty value, as in "--pdf=", must be caught here: combinationError takes an empty string
    // for an option not given and would complain of something else. An empty printer name is let
    // through and leaves PrinterName as it is when no name follows --printer.
    for (const QString &name : valued)
        if (parser.isSet(name) && parser.value(name).isEmpty() && name != QLatin1String("printer-name"))
            error = QStringLiteral("--%1 needs a value").arg(name);
    o.Catalog = parser.value("catalog");
    o.Pdf = parser.value("pdf");
    o.Png = parser.value("png");
    // Data stays unset without --data, which keeps "not given" apart from any file name;
    // QuantityColumn below works the same way.
    if (parser.isSet("data"))
        o.Data = parser.value("data");
    // values() keeps every -o given, where value() would keep only the last.
    o.JobOptions = parser.values("o");
    o.Watch = parser.value("watch");
    o.PdfDir = parser.value("pdf-dir");
    o.PngDir = parser.value("png-dir");
    o.DataSheet = parser.value("data-sheet");
    if (parser.isSet("quantity-column"))
        o.QuantityColumn = parser.value("quantity-column");
    o.List = parser.isSet("list");
    o.All = parser.isSet("all");
    o.CalibrationPage = parser.isSet("calibration-page");
    o.Mono = parser.isSet("mono");
    o.Force = parser.isSet("force");
    o.Outlines = parser.isSet("outlines");
    o.Mirror = parser.isSet("mirror");
    o.CropMarks = parser.isSet("crop-marks");
    o.Printer = parser.isSet("printer");
    o.PrinterName = parser.value("printer-name");
    o.Sheets = parser.positionalArguments();
    // Dpi alone cannot tell a given 300 from the default 300, and combinationError needs to know
    // which it is.
    o.DpiGiven = parser.isSet("dpi");
    // The chain stops at the first number refused, so its message is the one shown. --jobs starts
    // at 1, so the default 0, one thread for each core, cannot be asked for by number.
    if (error.isEmpty() && number(parser, "dpi", 10, 1200, o.Dpi, &error)
        && number(parser, "copies", 1, 999, o.Copies, &error)
        && number(parser, "first-cell", 1, 100000, o.FirstCell, &error)
        && number(parser, "jobs", 1, MaxPrintJobs, o.Jobs, &error))
        error = readRecordChoice(parser, o);
    if (error.isEmpty())
        error = readLabelRange(parser, o);
    // The combinations are judged last, when every field they look at has been filled.
    if (error.isEmpty())
        error = combinationError(o);
    if (!error.isEmpty()) {
        PrintFailure(err, Usage, error);
        return PrintRequest::Wrong;
    }
    return PrintRequest::Run;
}

// Calling this first lets a program finish with the returned status before it touches the
// catalogue; nullopt tells it to go on with the options.
std::optional<int> ParseOrAnswer(const QStringList &arguments, PrintOptions &options, std::FILE *out, std::FILE *err)
{
    switch (ParsePrintOptions(arguments, options, err)) {
    // ParsePrintOptions has already written the reason to err, so only the status is left to give.
    case PrintRequest::Wrong:
        return Usage;
    case PrintRequest::Help:
        std::fputs(PrintUsageText, out);
        return Ok;
    case PrintRequest::Version:
        std::fprintf(out, "tessavo-print %s\n", TESSAVO_VERSION);
        return Ok;
    case PrintRequest::Run:
        break;
    }
    return std::nullopt;
}

// A folder given with --catalog is used or refused, with no falling back to the usual place. The
// note naming a catalogue found by itself goes to err, which keeps it out of the rows --list
// writes to out.
std::optional<int> LoadPrintCatalogue(TCatalogue &catalogue, const PrintOptions &o, std::FILE *err)
{
    CataloguePaths paths;
    if (!o.Catalog.isEmpty()) {
        // isDir() is false for a missing path and also for a plain file, so both end here.
        if (!QFileInfo(o.Catalog).isDir())
            return PrintFailure(err, NotFound, QStringLiteral("catalogue folder %1 does not exist").arg(o.Catalog));
        paths = CataloguePaths::InFolder(o.Catalog);
    } else {
        // The catalogue of the tessavo program beside this one.
        paths = CataloguePaths::ForProgram(QCoreApplication::applicationFilePath(), QStringLiteral("tessavo"));
        // Found by itself: say which one, so that an empty list is not
        // taken for an empty catalogue elsewhere.
        if (o.List)
            std::fprintf(err, "tessavo-print: catalogue %s\n",
                         QDir::toNativeSeparators(paths.CatalogFile).toLocal8Bit().constData());
    }
    // Named sheets need only themselves and their designs read.
    const QStringList only = o.List || o.All || o.CalibrationPage ? QStringList() : o.Sheets;
    QString error;
    // The last argument narrows the reading to the named sheets. With --watch no sheet is named,
    // so the list passed is empty, just as for --list and --all. A failure here gives the same
    // status as a missing folder, NotFound, with the loader's own reason after the path.
    if (!LoadCatalogue(catalogue, paths, LoadMode::ReadOnly, &error, only))
        return PrintFailure(err, NotFound,
                            QStringLiteral("cannot read the catalogue %1: %2").arg(paths.CatalogFile, error));
    return std::nullopt;
}
