#include "cups/CupsLibrary.h"

#include <optional>
#include <type_traits>

#include <dlfcn.h>

namespace {

struct TLoaded {
    std::optional<TCupsLibrary> Library;
    QString Error;
};

TLoaded load()
{
    constexpr const char *Name = "libcups.so.2";
    void *handle = ::dlopen(Name, RTLD_LAZY | RTLD_LOCAL);
    if (!handle)
        return {std::nullopt,
                QStringLiteral("cannot load the printing system's library (CUPS): %1")
                    .arg(QString::fromLocal8Bit(::dlerror()))};
    TCupsLibrary cups{};
    QString missing;
    const auto bind = [&](auto &function, const char *symbol) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(::dlsym(handle, symbol));
        if (!function && missing.isEmpty())
            missing = QString::fromLatin1(symbol);
    };
    bind(cups.LastError, "cupsLastError");
    bind(cups.LastErrorString, "cupsLastErrorString");
    bind(cups.Server, "cupsServer");
    bind(cups.IppPort, "ippPort");
    bind(cups.AssembleUri, "httpAssembleURIf");
    bind(cups.NewRequest, "ippNewRequest");
    bind(cups.AddString, "ippAddString");
    bind(cups.AddStrings, "ippAddStrings");
    bind(cups.DoRequest, "cupsDoRequest");
    bind(cups.Delete, "ippDelete");
    bind(cups.StatusCode, "ippGetStatusCode");
    bind(cups.FindAttribute, "ippFindAttribute");
    bind(cups.Resolution, "ippGetResolution");
    bind(cups.Integer, "ippGetInteger");
    bind(cups.String, "ippGetString");
    bind(cups.DefaultPrinter, "cupsGetDefault2");
    bind(cups.GetFd, "cupsGetFd");
    bind(cups.AddOption, "cupsAddOption");
    bind(cups.FreeOptions, "cupsFreeOptions");
    bind(cups.CreateJob, "cupsCreateJob");
    bind(cups.StartDocument, "cupsStartDocument");
    bind(cups.WriteRequestData, "cupsWriteRequestData");
    bind(cups.FinishDocument, "cupsFinishDocument");
    bind(cups.CancelJob, "cupsCancelJob2");
    bind(cups.MediaForSize, "pwgMediaForSize");
    bind(cups.RasterOpen, "cupsRasterOpenIO");
    bind(cups.RasterWriteHeader, "cupsRasterWriteHeader2");
    bind(cups.RasterWritePixels, "cupsRasterWritePixels");
    bind(cups.RasterClose, "cupsRasterClose");
    bind(cups.ParseOptions, "cupsParseOptions");
    bind(cups.PpdOpenFile, "ppdOpenFile");
    bind(cups.PpdMarkDefaults, "ppdMarkDefaults");
    bind(cups.MarkOptions, "cupsMarkOptions");
    bind(cups.RasterInterpretPpd, "cupsRasterInterpretPPD");
    bind(cups.PpdClose, "ppdClose");
    if (!missing.isEmpty())
        return {std::nullopt,
                QStringLiteral("the printing system's library (%1) has no %2").arg(QLatin1String(Name), missing)};
    return {cups, QString()};
}

}  // namespace

const TCupsLibrary *CupsLibrary(QString *error)
{
    static const TLoaded loaded = load();
    if (!loaded.Library && error)
        *error = loaded.Error;
    return loaded.Library ? &*loaded.Library : nullptr;
}
