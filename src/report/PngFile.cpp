#include "report/PngFile.h"

#include "report/ReportRenderer.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <vector>

namespace {

void append(png_structp png, png_bytep data, png_size_t length)
{
    static_cast<QByteArray *>(png_get_io_ptr(png))->append(reinterpret_cast<const char *>(data), qsizetype(length));
}

void noFlush(png_structp) {}

// libpng reports a failure by a jump back to the writer; the message is
// kept for the caller.
void keepError(png_structp png, png_const_charp message)
{
    *static_cast<QString *>(png_get_error_ptr(png)) = QString::fromUtf8(message);
    // libpng's error handler must not return. The jump skips destructors, so the message is stored
    // in a statement of its own, whose temporaries are gone by now.
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

// What the PNG holds: the image's rows as they are, or a grey image's rows
// made one bit a dot as they are written.
enum class TPngRows { AsTheyAre, GreyToMono };

// The grey row in one bit a dot: white where it is mid grey or lighter (as
// Qt's threshold for Format_Mono makes it), in a PNG's order (the first dot
// in the highest bit, 1 white).
void monoRow(const uchar *grey, int width, std::vector<png_byte> &bits)
{
    std::fill(bits.begin(), bits.end(), 0);
    for (int x = 0; x < width; ++x)
        if (grey[x] >= 128)
            bits[size_t(x / 8)] |= png_byte(0x80 >> (x % 8));
}

// The image through libpng into bytes; false when libpng gave up. Nothing
// here changes after the jump point, which libpng may come back to.
bool writeImage(png_structp png, png_infop info, const QImage &image, TPngRows rows, std::vector<png_byte> &bits,
                QByteArray *bytes)
{
    const bool mono = image.format() == QImage::Format_Mono || rows == TPngRows::GreyToMono;
    const bool grey = image.format() == QImage::Format_Grayscale8;
    // Black is the first colour of a mono image, or the second.
    const bool whiteFirst =
        image.format() == QImage::Format_Mono && image.colorCount() > 0 && qGray(image.color(0)) > 127;
    if (setjmp(png_jmpbuf(png)) != 0)
        return false;
    png_set_write_fn(png, bytes, append, noFlush);
    png_set_compression_level(png, Z_BEST_SPEED);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, mono ? PNG_FILTER_NONE : PNG_FILTER_SUB);
    png_set_IHDR(png, info, png_uint_32(image.width()), png_uint_32(image.height()), mono ? 1 : 8,
                 mono || grey ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
                 PNG_FILTER_TYPE_BASE);
    if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0)
        png_set_pHYs(png, info, png_uint_32(image.dotsPerMeterX()), png_uint_32(image.dotsPerMeterY()),
                     PNG_RESOLUTION_METER);
    png_write_info(png, info);
    if (whiteFirst)
        png_set_invert_mono(png);
    for (int y = 0; y < image.height(); ++y) {
        if (rows == TPngRows::GreyToMono) {
            monoRow(image.constScanLine(y), image.width(), bits);
            png_write_row(png, bits.data());
        } else {
            png_write_row(png, image.constScanLine(y));
        }
    }
    png_write_end(png, nullptr);
    return true;
}

std::optional<QByteArray> encode(const QImage &image, TPngRows rows, QString *error)
{
    QByteArray bytes;
    QString reason;
    std::vector<png_byte> bits(size_t((image.width() + 7) / 8));  // a row of one bit a dot
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &reason, keepError, ignoreWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const bool written = png && info && writeImage(png, info, image, rows, bits, &bytes);
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    if (!written) {
        if (error)
            *error = reason.isEmpty() ? QStringLiteral("libpng") : reason;
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

std::optional<QByteArray> EncodePng(const QImage &source, QString *error)
{
    const bool keep = source.format() == QImage::Format_Mono || source.format() == QImage::Format_Grayscale8;
    return encode(keep ? source : source.convertToFormat(QImage::Format_RGB888), TPngRows::AsTheyAre, error);
}

std::optional<QByteArray> EncodeMonoPng(const QImage &grey, QString *error)
{
    return encode(grey, TPngRows::GreyToMono, error);
}

std::optional<QByteArray> PagePng(const TReport &report, double dpi, bool mono, QString *error)
{
    const QImage page = RenderPageImageInGrey(report, dpi);
    if (page.format() == QImage::Format_Grayscale8)
        return mono ? EncodeMonoPng(page, error) : EncodePng(page, error);
    if (mono)
        return EncodePng(page.convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::ThresholdDither), error);
    return EncodePng(GreyIfUncoloured(page), error);
}
