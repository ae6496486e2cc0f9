/*
 * Loads libcups at run time and hands out one table of its functions. The first call of
 * CupsLibrary runs load, which binds the functions by name and yields either a full table or the
 * reason why there is none; later calls return that same outcome.
 */
#include "cups/CupsLibrary.h"

#include "core/SystemLibrary.h"

#include <optional>

namespace {

// Holds either the table or, when Library is empty, the reason in Error.
struct TLoaded {
    std::optional<TCupsLibrary> Library;
    QString Error;
};

TLoaded load()
{
    constexpr const char *Name = "libcups.so.2";
    TSystemLibrary library(Name);
    if (!library.Loaded())
        return {std::nullopt,
                QStringLiteral("cannot load the printing system's library (CUPS): %1").arg(library.LoadError())};
    // The braces start the pointers as null, so none holds garbage before it is bound.
    TCupsLibrary cups{};
    // Each string has to name the function whose type the field has in TCupsLibrary, as the
    // compiler cannot check a string against a type. A field added there needs its line here too,
    // or it stays null.
    library.Bind(cups.LastError, "cupsLastError");
    library.Bind(cups.LastErrorString, "cupsLastErrorString");
    library.Bind(cups.Server, "cupsServer");
    library.Bind(cups.IppPort, "ippPort");
    library.Bind(cups.AssembleUri, "httpAssembleURIf");
    library.Bind(cups.NewRequest, "ippNewRequest");
    library.Bind(cups.AddString, "ippAddString");
    library.Bind(cups.AddStrings, "ippAddStrings");
    library.Bind(cups.DoRequest, "cupsDoRequest");
    library.Bind(cups.Delete, "ippDelete");
    library.Bind(cups.StatusCode, "ippGetStatusCode");
    library.Bind(cups.FindAttribute, "ippFindAttribute");
    library.Bind(cups.FindNextAttribute, "ippFindNextAttribute");
    library.Bind(cups.Resolution, "ippGetResolution");
    library.Bind(cups.Integer, "ippGetInteger");
    library.Bind(cups.String, "ippGetString");
    library.Bind(cups.DefaultPrinter, "cupsGetDefault2");
    library.Bind(cups.GetFd, "cupsGetFd");
    library.Bind(cups.AddOption, "cupsAddOption");
    library.Bind(cups.FreeOptions, "cupsFreeOptions");
    library.Bind(cups.CreateJob, "cupsCreateJob");
    library.Bind(cups.StartDocument, "cupsStartDocument");
    library.Bind(cups.WriteRequestData, "cupsWriteRequestData");
    library.Bind(cups.FinishDocument, "cupsFinishDocument");
    library.Bind(cups.CancelJob, "cupsCancelJob2");
    library.Bind(cups.MediaForSize, "pwgMediaForSize");
    library.Bind(cups.RasterOpen, "cupsRasterOpenIO");
    library.Bind(cups.RasterWriteHeader, "cupsRasterWriteHeader2");
    library.Bind(cups.RasterWritePixels, "cupsRasterWritePixels");
    library.Bind(cups.RasterClose, "cupsRasterClose");
    library.Bind(cups.ParseOptions, "cupsParseOptions");
    library.Bind(cups.PpdOpenFile, "ppdOpenFile");
    library.Bind(cups.PpdMarkDefaults, "ppdMarkDefaults");
    library.Bind(cups.MarkOptions, "cupsMarkOptions");
    library.Bind(cups.RasterInterpretPpd, "cupsRasterInterpretPPD");
    library.Bind(cups.PpdClose, "ppdClose");
    // One missing function fails the whole load, so callers can use the fields without testing
    // them.
    if (!library.Complete())
        return {
            std::nullopt,
            QStringLiteral("the printing system's library (%1) has no %2").arg(QLatin1String(Name), library.Missing())};
    return {cups, QString()};
}

}  // namespace

const TCupsLibrary *CupsLibrary(QString *error)
{
    // A static local is initialised once, even when several threads arrive together. A failure is
    // kept as well: loading is not tried again while the program runs.
    static const TLoaded loaded = load();
    if (!loaded.Library && error)
        *error = loaded.Error;
    // The pointer leads into the static, so callers may keep it and must not delete it.
    return loaded.Library ? &*loaded.Library : nullptr;
}
