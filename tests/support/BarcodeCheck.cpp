/*
 * Turns barcode patterns, images and zint symbols into forms that can be compared with each other.
 * The render functions draw an encoded pattern in whole pixels, and the decode functions hand an
 * image to ZXing and copy its result into Qt types. The remaining functions reduce an image row, a
 * pattern or a zint symbol to a string with one character per element or module, or ask zint for a
 * verdict. No state is kept between calls: a zint symbol is created, read and deleted within one
 * function.
 */
#include "support/BarcodeCheck.h"

#include <algorithm>
#include <vector>

#include "barcode/Barcode.h"
#include "core/Rounding.h"

#include <QPainter>

#include <ZXing/ReadBarcode.h>
#include <zint.h>

namespace BarcodeCheck {

namespace {

// The elements in whole pixels: the narrow module `modul` pixels, the wide
// one at the ratio (held to the type's range) rounded to a pixel.
std::vector<TBarElement> pixelElements(const TLinearInput &input, int modul, double ratio)
{
    // Only types with two element widths have their ratio clamped. The others take it as given,
    // and 2.0 then yields widths of 1, 2, 3 and 4 modules.
    if (HasTwoWidths(input.Type))
        ratio = std::clamp(ratio, MinRatio(input.Type), MaxRatio);
    // Integer arithmetic keeps the derived widths whole as well: modul 2 at ratio 2.5 gives 2, 5,
    // 7 and 10 pixels.
    const int wide = Rounding::RoundToInt(static_cast<long double>(modul) * ratio);
    return PatternElements(EncodeLinear(input).Pattern,
                           {double(modul), double(wide), double(wide * 3 / 2), double(wide * 2)});
}

// Modules already holds pixels here, because pixelElements passed pixel widths to PatternElements.
int patternPixels(const std::vector<TBarElement> &elements)
{
    int w = 0;
    for (const TBarElement &e : elements)
        w += int(e.Modules);
    return w;
}

// Returns the x just past the last element, from which RenderPatterns measures its gap. Spaces
// only advance x, so the image has to be filled white beforehand.
int drawPattern(QPainter &p, const std::vector<TBarElement> &elements, int x, int height)
{
    for (const TBarElement &e : elements) {
        const int w = int(e.Modules);
        if (e.Kind == blBlack)
            p.fillRect(x, 0, w, height, Qt::black);
        else if (e.Kind == blBlackHalf)
            p.fillRect(x, 0, w, height * 2 / 5, Qt::black);
        x += w;
    }
    return x;
}

}  // namespace

QImage RenderPattern(const TLinearInput &input, int modul, double ratio, int quiet, int height)
{
    const auto elements = pixelElements(input, modul, ratio);
    const int q = quiet * modul;
    // A pattern of 95 modules at modul 1, with the default quiet zone and height, gives an image
    // of 119 x 84 pixels.
    QImage image(patternPixels(elements) + 2 * q, height + 2 * q, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    QPainter p(&image);
    drawPattern(p, elements, q, height);
    p.end();
    return image;
}

QImage RenderPatterns(const TLinearInput &main, const TLinearInput &addOn, int modul, int gap)
{
    const auto a = pixelElements(main, modul, 2.0);
    const auto b = pixelElements(addOn, modul, 2.0);
    const int q = 12 * modul;
    // Must add up the same widths that the two drawPattern calls below use, or the add-on would be
    // cut off or lose its quiet zone.
    const int width = patternPixels(a) + gap * modul + patternPixels(b) + 2 * q;
    QImage image(width, 60 + 2 * q, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    QPainter p(&image);
    p.translate(0, q);
    const int x = drawPattern(p, a, q, 60);
    drawPattern(p, b, x + gap * modul, 60);
    p.end();
    return image;
}

Decoded Decode(const QImage &image, bool extended, bool addOn)
{
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    // The view only points into grey's pixels, so grey has to live until ReadBarcode returns.
    // QImage pads rows to four bytes, hence the explicit stride: 119 pixels take 120 bytes.
    ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                          int(grey.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::LinearCodes);
    hints.setTryHarder(true);
    hints.setTryCode39ExtendedMode(extended);
    // Require makes a symbol without an add-on fail to decode, while Ignore reads the main symbol
    // alone.
    hints.setEanAddOnSymbol(addOn ? ZXing::EanAddOnSymbol::Require : ZXing::EanAddOnSymbol::Ignore);
    const ZXing::Result r = ZXing::ReadBarcode(view, hints);
    Decoded d;
    d.Valid = r.isValid();
    d.Format = QString::fromStdString(ZXing::ToString(r.format()));
    d.Text = QString::fromStdString(r.text());
    return d;
}

AnyDecoded DecodeAny(const QImage &image, bool code39Extended)
{
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                          int(grey.bytesPerLine()));
    // No formats are set, which leaves ZXing free to look for all that it supports.
    ZXing::DecodeHints hints;
    hints.setTryHarder(true);
    hints.setTryRotate(true);
    hints.setTryCode39ExtendedMode(code39Extended);
    hints.setEanAddOnSymbol(ZXing::EanAddOnSymbol::Read);
    const ZXing::Result r = ZXing::ReadBarcode(view, hints);
    AnyDecoded d;
    d.Valid = r.isValid();
    d.Format = QString::fromStdString(ZXing::ToString(r.format()));
    d.Id = QString::fromStdString(r.symbologyIdentifier());
    d.Text = QString::fromStdString(r.text());
    // The explicit size keeps zero bytes inside the data, which a terminated string would end at.
    d.Bytes = QByteArray(reinterpret_cast<const char *>(r.bytes().data()), qsizetype(r.bytes().size()));
    d.HasEci = r.hasECI();
    return d;
}

namespace {

// Run lengths of alternating dark and light, from the first dark to the last.
std::vector<int> runs(const std::vector<bool> &dark)
{
    std::vector<int> out;
    const auto first = std::find(dark.begin(), dark.end(), true);
    // base() of the reverse search is one past the last dark pixel. With no dark pixel, first is
    // the end and last the beginning, so the loop is skipped and the result is empty.
    const auto last = std::find(dark.rbegin(), dark.rend(), true).base();
    for (auto it = first; it < last;) {
        const bool kind = *it;
        int n = 0;
        while (it < last && *it == kind)
            ++it, ++n;
        out.push_back(n);
    }
    return out;
}

QString classes(const std::vector<int> &widths)
{
    // min_element of an empty list would give an iterator that must not be dereferenced.
    if (widths.empty())
        return {};
    const int narrow = *std::min_element(widths.begin(), widths.end());
    QString out;
    // Compared in integers, and exactly 1.5 times still counts as narrow: with a narrowest run of
    // 2, a run of 3 is "n" and one of 4 is "w".
    for (int w : widths)
        out += QLatin1Char(w * 2 > narrow * 3 ? 'w' : 'n');
    return out;
}

// zint packs eight modules to a byte, lowest bit first: column 10 is bit 2 of byte 1.
bool zintBit(const zint_symbol *s, int row, int col) { return (s->encoded_data[row][col >> 3] >> (col & 7)) & 1; }

}  // namespace

QString BarClasses(const QImage &image, int row)
{
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    std::vector<bool> dark;
    for (int x = 0; x < grey.width(); ++x)
        dark.push_back(qGray(grey.pixel(x, row)) < 128);
    return classes(runs(dark));
}

QString ZintBarClasses(int symbology, const QByteArray &data, int option2)
{
    zint_symbol *s = ZBarcode_Create();
    s->symbology = symbology;
    s->option_2 = option2;
    QString out;
    // Codes below ZINT_ERROR include warnings, which still leave a symbol to read. On an error the
    // result stays empty.
    if (ZBarcode_Encode(s, reinterpret_cast<const unsigned char *>(data.constData()), int(data.size())) < ZINT_ERROR) {
        std::vector<bool> dark;
        for (int col = 0; col < s->width; ++col)
            dark.push_back(zintBit(s, 0, col));
        out = classes(runs(dark));
    }
    ZBarcode_Delete(s);
    return out;
}

QString BarHeights(const QImage &image, int baselineRow)
{
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    const auto isDark = [&](int x, int y) { return qGray(grey.pixel(x, y)) < 128; };
    QString out;
    int shortest = grey.height();
    std::vector<int> heights;
    for (int x = 0; x < grey.width();) {
        if (!isDark(x, baselineRow)) {
            ++x;
            continue;
        }
        // Climbs from the baseline in the bar's first column only. The baseline row counts too, so
        // a bar from row 21 to row 50 is 30 high.
        int top = baselineRow;
        while (top > 0 && isDark(x, top - 1))
            --top;
        heights.push_back(baselineRow - top + 1);
        shortest = std::min(shortest, heights.back());
        // Steps over the bar's remaining columns, so that a bar several pixels wide is counted
        // once.
        while (x < grey.width() && isDark(x, baselineRow))
            ++x;
    }
    // Heights are judged against the shortest bar, so the loop has to wait until all are measured.
    // If the bars are equally tall, each of them comes out as "s".
    for (int h : heights)
        out += QLatin1Char(h > shortest * 3 / 2 ? 'T' : 's');
    return out;
}

QString ZintPostNetHeights(const QByteArray &digits)
{
    zint_symbol *s = ZBarcode_Create();
    s->symbology = BARCODE_POSTNET;
    QString out;
    if (ZBarcode_Encode(s, reinterpret_cast<const unsigned char *>(digits.constData()), int(digits.size()))
        < ZINT_ERROR)
        for (int col = 0; col < s->width; ++col)
            if (zintBit(s, s->rows - 1, col))
                out += QLatin1Char(zintBit(s, 0, col) ? 'T' : 's');
    ZBarcode_Delete(s);
    return out;
}

QString ModuleBits(const TLinearInput &input)
{
    QString bits;
    // At modul 1 an element's width is its number of characters. Half-height bars count as "1"
    // too, since only blWhite gives "0".
    for (const TBarElement &e : pixelElements(input, 1, 2.0))
        bits += QString(int(e.Modules), QLatin1Char(e.Kind == blWhite ? '0' : '1'));
    return bits;
}

QString ZintModules(int symbology, const QByteArray &data, int inputMode)
{
    zint_symbol *s = ZBarcode_Create();
    s->symbology = symbology;
    s->input_mode = inputMode;
    QString bits;
    if (ZBarcode_Encode(s, reinterpret_cast<const unsigned char *>(data.constData()), int(data.size())) < ZINT_ERROR) {
        for (int col = 0; col < s->width; ++col)
            bits += QLatin1Char(((s->encoded_data[0][col >> 3] >> (col & 7)) & 1) ? '1' : '0');
    }
    ZBarcode_Delete(s);
    return bits;
}

bool ZintTakesGs1(const QByteArray &text, QString *why)
{
    zint_symbol *s = ZBarcode_Create();
    s->symbology = BARCODE_DATAMATRIX;
    s->input_mode = GS1_MODE | GS1PARENS_MODE;
    // Raises zint's warnings to errors, so that the comparison with ZINT_ERROR at the end refuses
    // them as well.
    s->warn_level = WARN_FAIL_ALL;
    const int rc = ZBarcode_Encode(s, reinterpret_cast<const unsigned char *>(text.constData()), int(text.size()));
    // The text lives inside the symbol and has to be copied before the symbol is deleted. It is
    // written whatever the outcome.
    if (why)
        *why = QString::fromLatin1(s->errtxt);
    ZBarcode_Delete(s);
    return rc < ZINT_ERROR;
}

}  // namespace BarcodeCheck
