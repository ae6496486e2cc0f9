#pragma once

#include <QString>
#include <QStringList>

#include <cstdio>
#include <optional>

class TCatalogue;

// What tessavo-print is asked to do, from its command line. Shared by the
// program that answers what draws nothing (--help, --version, --list,
// argument errors) with QtCore alone, and the one that draws pages.

// Exit statuses.
enum PrintStatus { Ok = 0, Usage = 1, NotFound = 2, Failed = 3, Unscannable = 4 };

struct PrintOptions {
    QString Catalog;
    bool List = false;
    bool CalibrationPage = false;
    QStringList Sheets;
    bool All = false;
    QString Pdf;
    QString Png;
    int Dpi = 300;
    bool DpiGiven = false;  // a PDF for a printer of Dpi
    bool Mono = false;
    bool Printer = false;
    QString PrinterName;
    int Copies = 1;
    bool Force = false;
    bool Outlines = false;
    std::optional<QString> Data;  // "-": standard input
    QString DataSheet;            // a workbook's sheet
    // The records chosen: a list of numbers and ranges, a filter.
    std::optional<QString> Records;
    std::optional<QString> Where;
    int FirstCell = 1;
    // --labels: the run's labels from FirstLabel to LastLabel (from 1); 0:
    // every label.
    int FirstLabel = 0;
    int LastLabel = 0;
    bool Mirror = false;     // every page mirrored left to right
    bool CropMarks = false;  // marks at the labels' corners
    // The column of each record's number of labels, in place of the sheet's.
    std::optional<QString> QuantityColumn;
    QStringList JobOptions;  // -o: the printing system's options, as lp -o takes them
    QString Watch;           // the watched folder
    QString PdfDir;          // where a watched folder's PDF files go
    QString PngDir;          // and its PNG files
    int Jobs = 0;            // threads that draw pages; 0: one for each core
};

// The most threads --jobs asks for.
inline constexpr int MaxPrintJobs = 256;

// The name of standard input and output where a file is named.
inline constexpr char StandardStream[] = "-";

// What the command line asks for: a run with the options, the help, the
// version, or nothing (a usage error, already said).
enum class PrintRequest { Run, Help, Version, Wrong };

// Reads the arguments (without the program's name); a usage error is said
// on err.
PrintRequest ParsePrintOptions(const QStringList &arguments, PrintOptions &options, std::FILE *err);
// Reads the arguments and answers what is not a run (the help and the
// version on out, a usage error on err) with its status; nullopt for a run.
std::optional<int> ParseOrAnswer(const QStringList &arguments, PrintOptions &options, std::FILE *out, std::FILE *err);

// The text of --help.
extern const char *const PrintUsageText;

// Says what failed on err, one line ("tessavo-print: ..."), control
// characters shown as escapes; returns the status.
int PrintFailure(std::FILE *err, int status, const QString &message);

// Loads the catalogue the options name (or the one beside the program) into
// catalogue, read-only and, for named sheets, only what they need; nullopt
// on success, else the status, said on err.
std::optional<int> LoadPrintCatalogue(TCatalogue &catalogue, const PrintOptions &options, std::FILE *err);
