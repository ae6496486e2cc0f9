#pragma once

#include <QImage>
#include <QString>

class TBarcodeSymbol;

// Independent checks of barcodes: an image of a pattern decoded by ZXing-cpp,
// and the module sequence of a symbol as zint builds it.
namespace BarcodeCheck {

// The symbol's pattern drawn as a grey image: quiet zones of `quiet` modules
// on both sides, bars `height` pixels tall, widths as the symbol's classes.
QImage RenderPattern(TBarcodeSymbol &symbol, int quiet = 12, int height = 60);
// Two patterns side by side with a gap of `gap` narrow modules (EAN + add-on).
QImage RenderPatterns(TBarcodeSymbol &main, TBarcodeSymbol &addOn, int gap);

struct Decoded {
    bool Valid = false;
    QString Format;  // ZXing's name of the format, e.g. "EAN-13"
    QString Text;
};
// Reads one linear barcode from an image. With extended, Code 39 is read in
// full-ASCII mode; with addOn, an EAN/UPC add-on is required.
Decoded Decode(const QImage &image, bool extended = false, bool addOn = false);

// "1" for a bar module and "0" for a space, at one module per class step.
QString ModuleBits(TBarcodeSymbol &symbol);
// The first row of the symbol that zint encodes from the data, as "1"/"0".
QString ZintModules(int symbology, const QByteArray &data);

}  // namespace BarcodeCheck
