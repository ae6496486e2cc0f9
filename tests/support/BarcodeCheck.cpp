#include "support/BarcodeCheck.h"

#include "barcode/Barcode.h"

#include <QPainter>

#include <ZXing/ReadBarcode.h>
#include <zint.h>

namespace BarcodeCheck {

namespace {

int patternPixels(TBarcodeSymbol &symbol, const QString &pattern)
{
    int w = 0;
    for (QChar c : pattern)
        w += symbol.DecodeElement(c).Width;
    return w;
}

int drawPattern(QPainter &p, TBarcodeSymbol &symbol, const QString &pattern, int x, int height)
{
    for (QChar c : pattern) {
        const TBarElement e = symbol.DecodeElement(c);
        if (e.Kind == blBlack)
            p.fillRect(x, 0, e.Width, height, Qt::black);
        else if (e.Kind == blBlackHalf)
            p.fillRect(x, 0, e.Width, height * 2 / 5, Qt::black);
        x += e.Width;
    }
    return x;
}

}  // namespace

QImage RenderPattern(TBarcodeSymbol &symbol, int quiet, int height)
{
    const QString pattern = symbol.BuildPattern();
    const int q = quiet * symbol.Modul();
    QImage image(patternPixels(symbol, pattern) + 2 * q, height + 2 * q, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    QPainter p(&image);
    drawPattern(p, symbol, pattern, q, height);
    p.end();
    return image;
}

QImage RenderPatterns(TBarcodeSymbol &main, TBarcodeSymbol &addOn, int gap)
{
    const QString a = main.BuildPattern();
    const QString b = addOn.BuildPattern();
    const int q = 12 * main.Modul();
    const int width = patternPixels(main, a) + gap * main.Modul() + patternPixels(addOn, b) + 2 * q;
    QImage image(width, 60 + 2 * q, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    QPainter p(&image);
    p.translate(0, q);
    const int x = drawPattern(p, main, a, q, 60);
    drawPattern(p, addOn, b, x + gap * main.Modul(), 60);
    p.end();
    return image;
}

Decoded Decode(const QImage &image, bool extended, bool addOn)
{
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                          int(grey.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::LinearCodes);
    hints.setTryHarder(true);
    hints.setTryCode39ExtendedMode(extended);
    hints.setEanAddOnSymbol(addOn ? ZXing::EanAddOnSymbol::Require : ZXing::EanAddOnSymbol::Ignore);
    const ZXing::Result r = ZXing::ReadBarcode(view, hints);
    Decoded d;
    d.Valid = r.isValid();
    d.Format = QString::fromStdString(ZXing::ToString(r.format()));
    d.Text = QString::fromStdString(r.text());
    return d;
}

QString ModuleBits(TBarcodeSymbol &symbol)
{
    const QString pattern = symbol.BuildPattern();
    QString bits;
    for (QChar c : pattern) {
        const TBarElement e = symbol.DecodeElement(c);
        bits += QString(e.Width / symbol.Modul(), QLatin1Char(e.Kind == blWhite ? '0' : '1'));
    }
    return bits;
}

QString ZintModules(int symbology, const QByteArray &data)
{
    zint_symbol *s = ZBarcode_Create();
    s->symbology = symbology;
    QString bits;
    if (ZBarcode_Encode(s, reinterpret_cast<const unsigned char *>(data.constData()), int(data.size())) < ZINT_ERROR) {
        for (int col = 0; col < s->width; ++col)
            bits += QLatin1Char(((s->encoded_data[0][col >> 3] >> (col & 7)) & 1) ? '1' : '0');
    }
    ZBarcode_Delete(s);
    return bits;
}

}  // namespace BarcodeCheck
