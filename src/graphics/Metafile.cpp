#include "graphics/Metafile.h"

#include "graphics/MetafileCheck.h"

#include "core/SystemLibrary.h"

#include <QtEndian>

#include <emf2svg.h>
#include <libwmf/api.h>
#include <libwmf/svg.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <memory>
#include <mutex>
#include <optional>

namespace Metafile {

namespace {

// The libraries keep state of their own between calls (fonts, error
// handling); one picture is converted at a time.
std::mutex converting;

// The functions of libwmf and libemf2svg that the conversion calls, loaded
// the first time a metafile is drawn: a run without one loads neither them
// nor what they need (libjpeg, libuemf). nullptr where a library does not
// load or lacks one of them: its metafiles do not convert.
struct TWmfLibrary {
    decltype(&::wmf_api_create) ApiCreate;
    decltype(&::wmf_api_destroy) ApiDestroy;
    decltype(&::wmf_svg_function) SvgFunction;
    decltype(&::wmf_mem_open) MemOpen;
    decltype(&::wmf_mem_close) MemClose;
    decltype(&::wmf_scan) Scan;
    decltype(&::wmf_play) Play;
    decltype(&::wmf_stream_create) StreamCreate;
    decltype(&::wmf_stream_destroy) StreamDestroy;
};

struct TMetafileLibraries {
    std::optional<TWmfLibrary> Wmf;
    decltype(&::emf2svg) EmfToSvg = nullptr;
};

TMetafileLibraries loadLibraries()
{
    TMetafileLibraries loaded;
    TSystemLibrary wmf(TESSAVO_LIBWMF);
    TWmfLibrary functions{};
    wmf.Bind(functions.ApiCreate, "wmf_api_create");
    wmf.Bind(functions.ApiDestroy, "wmf_api_destroy");
    wmf.Bind(functions.SvgFunction, "wmf_svg_function");
    wmf.Bind(functions.MemOpen, "wmf_mem_open");
    wmf.Bind(functions.MemClose, "wmf_mem_close");
    wmf.Bind(functions.Scan, "wmf_scan");
    wmf.Bind(functions.Play, "wmf_play");
    wmf.Bind(functions.StreamCreate, "wmf_stream_create");
    wmf.Bind(functions.StreamDestroy, "wmf_stream_destroy");
    if (wmf.Complete())
        loaded.Wmf = functions;
    TSystemLibrary emf(TESSAVO_LIBEMF2SVG);
    emf.Bind(loaded.EmfToSvg, "emf2svg");
    return loaded;
}

// Loaded under the lock of the conversion.
const TMetafileLibraries &libraries()
{
    static const TMetafileLibraries loaded = loadLibraries();
    return loaded;
}

quint32 word32(const QByteArray &bytes, qsizetype at) { return qFromLittleEndian<quint32>(bytes.constData() + at); }
quint16 word16(const QByteArray &bytes, qsizetype at) { return qFromLittleEndian<quint16>(bytes.constData() + at); }

// An enhanced metafile starts with its header record (type 1) that carries
// " EMF" at byte 40.
bool isEmf(const QByteArray &bytes)
{
    return bytes.size() >= 88 && word32(bytes, 0) == 1 && word32(bytes, 40) == 0x464D4520;
}

// A Windows metafile starts with the placeable header's key, or with the
// plain header: type 1 (memory) or 2 (disk), nine words long.
bool isWmf(const QByteArray &bytes)
{
    if (bytes.size() < 18)
        return false;
    if (word32(bytes, 0) == 0x9AC6CDD7u)
        return true;
    return (word16(bytes, 0) == 1 || word16(bytes, 0) == 2) && word16(bytes, 2) == 9;
}

// Width and height in pixels with the longer side longSide.
std::pair<double, double> fitted(double width, double height, int longSide)
{
    if (!(width > 0) || !(height > 0))
        return {double(longSide), double(longSide)};
    const double scale = longSide / std::max(width, height);
    return {std::max(1.0, width * scale), std::max(1.0, height * scale)};
}

std::optional<QByteArray> wmfToSvg(const QByteArray &bytes, int longSide)
{
    const auto &wmf = libraries().Wmf;
    if (!wmf)
        return std::nullopt;
    wmfAPI *api = nullptr;
    wmfAPI_Options options{};
    options.function = wmf->SvgFunction;
    const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    if (wmf->ApiCreate(&api, flags, &options) != wmf_E_None) {
        if (api)
            wmf->ApiDestroy(api);
        return std::nullopt;
    }
    const std::unique_ptr<wmfAPI, wmf_error_t (*)(wmfAPI *)> owned(api, wmf->ApiDestroy);
    QByteArray input = bytes;
    wmfD_Rect box{};
    if (wmf->MemOpen(api, reinterpret_cast<unsigned char *>(input.data()), long(input.size())) != wmf_E_None
        || wmf->Scan(api, 0, &box) != wmf_E_None)
        return std::nullopt;
    wmf_svg_t *svg = WMF_SVG_GetData(api);
    svg->out = wmf->StreamCreate(api, nullptr);
    svg->Description = const_cast<char *>("");
    svg->bbox = box;
    const auto [width, height] = fitted(box.BR.x - box.TL.x, box.BR.y - box.TL.y, longSide);
    svg->width = static_cast<unsigned int>(width);
    svg->height = static_cast<unsigned int>(height);
    const bool played = wmf->Play(api, 0, &box) == wmf_E_None;
    char *text = nullptr;
    unsigned long length = 0;
    wmf->StreamDestroy(api, svg->out, &text, &length);
    wmf->MemClose(api);
    if (!played || !text || length == 0)
        return std::nullopt;
    return QByteArray(text, qsizetype(length));
}

// The frame of the header: the picture's size in hundredths of a
// millimetre.
std::pair<double, double> emfFrame(const QByteArray &bytes)
{
    const auto at = [&](qsizetype offset) { return double(qint32(word32(bytes, offset))); };
    return {at(32) - at(24), at(36) - at(28)};
}

std::optional<QByteArray> emfToSvg(const QByteArray &bytes, int longSide)
{
    const auto [frameWidth, frameHeight] = emfFrame(bytes);
    const auto [width, height] = fitted(frameWidth, frameHeight, longSide);
    generatorOptions options{};
    options.nameSpace = const_cast<char *>("");
    options.emfplus = true;
    options.svgDelimiter = true;
    options.imgWidth = width;
    options.imgHeight = height;
    const auto convert = libraries().EmfToSvg;
    if (!convert)
        return std::nullopt;
    QByteArray input = bytes;
    char *text = nullptr;
    size_t length = 0;
    const int done = convert(input.data(), size_t(input.size()), &text, &length, &options);
    const std::unique_ptr<char, void (*)(void *)> owned(text, std::free);
    if (!done || !text || length == 0)
        return std::nullopt;
    return QByteArray(text, qsizetype(length));
}

// The libraries write their numbers with printf: under a regional format
// with a decimal comma, "0,5" would break the SVG. This thread writes them
// with a point while it lives.
class CNumbers {
public:
    CNumbers() : m_c(newlocale(LC_NUMERIC_MASK, "C", locale_t(nullptr))), m_previous(uselocale(m_c)) {}
    ~CNumbers()
    {
        uselocale(m_previous);
        freelocale(m_c);
    }
    CNumbers(const CNumbers &) = delete;
    CNumbers &operator=(const CNumbers &) = delete;

private:
    locale_t m_c;
    locale_t m_previous;
};

}  // namespace

bool IsMetafile(const QByteArray &bytes) { return isEmf(bytes) || isWmf(bytes); }

std::optional<QByteArray> ToSvg(const QByteArray &bytes, int longSide)
{
    // The libraries follow a file's sizes and offsets as they are: a file
    // whose records do not hold together is not handed to them.
    const bool emf = isEmf(bytes);
    const bool sound = emf ? MetafileCheck::EmfIsSound(bytes) : isWmf(bytes) && MetafileCheck::WmfIsSound(bytes);
    if (!sound)
        return std::nullopt;
    const std::lock_guard lock(converting);
    const CNumbers numbers;
    return emf ? emfToSvg(bytes, longSide) : wmfToSvg(bytes, longSide);
}

}  // namespace Metafile
