#pragma once

#include "barcode/Barcode.h"

#include <QImage>
#include <QString>

// Independent checks of barcodes: an image of a pattern decoded by ZXing-cpp,
// and the module sequence of a symbol as zint builds it.
namespace BarcodeCheck {

// The encoded pattern drawn as a grey image, `modul` pixels to the narrow
// module, wide elements at the ratio: quiet zones of `quiet` modules on
// both sides, bars `height` pixels tall.
QImage RenderPattern(const TLinearInput &input, int modul = 1, double ratio = 2.0, int quiet = 12, int height = 60);
// Two patterns side by side with a gap of `gap` narrow modules (EAN + add-on).
QImage RenderPatterns(const TLinearInput &main, const TLinearInput &addOn, int modul, int gap);

struct Decoded {
    bool Valid = false;
    QString Format;  // ZXing's name of the format, e.g. "EAN-13"
    QString Text;
};
// Reads one linear barcode from an image. With extended, Code 39 is read in
// full-ASCII mode; with addOn, an EAN/UPC add-on is required.
Decoded Decode(const QImage &image, bool extended = false, bool addOn = false);

// Reads one symbol of any format ZXing knows, linear or 2D, turned or not;
// an EAN/UPC add-on is read with its symbol. Format is ZXing's name, Id the
// symbology identifier ("]C1" for GS1-128, "]d2" for GS1 Data Matrix).
struct AnyDecoded {
    bool Valid = false;
    QString Format;
    QString Id;
    QString Text;
    // The symbol's bytes as they stand, as a reader that passes over an ECI
    // takes them, and whether the symbol holds an ECI.
    QByteArray Bytes;
    bool HasEci = false;
};
AnyDecoded DecodeAny(const QImage &image, bool code39Extended = false);

// The bars and spaces along one row of an image, from the first dark pixel
// to the last, each "n" (narrow) or "w" (wide: over 1.5 times the
// narrowest), bars and spaces alternating from a bar.
QString BarClasses(const QImage &image, int row);
// The same classes of the first row of zint's symbol of the data (its
// option_2 set when given).
QString ZintBarClasses(int symbology, const QByteArray &data, int option2 = 0);
// The bars of the first symbol column by column, "T" tall and "s" short,
// across the row where they all stand (a PostNet code).
QString BarHeights(const QImage &image, int baselineRow);
// The same of zint's PostNet symbol of the digits.
QString ZintPostNetHeights(const QByteArray &digits);

// "1" for a bar module and "0" for a space, at one module per class step.
QString ModuleBits(const TLinearInput &input);
// The first row of the symbol that zint encodes from the data, as "1"/"0";
// zint's input mode given (GS1PARENS_MODE for GS1 data in round brackets).
QString ZintModules(int symbology, const QByteArray &data, int inputMode = 0);

// Whether zint's own validation takes GS1 element strings in round
// brackets (as GS1 Data Matrix, whose capacity no element string reaches),
// its warnings counted as refusals; zint's reason in *why.
bool ZintTakesGs1(const QByteArray &text, QString *why = nullptr);

}  // namespace BarcodeCheck
