#pragma once

#include <QString>

class TBarcodeSymbol;

// The encoder of the symbol's type; called by TBarcodeSymbol::BuildPattern
// after the width classes are set and the text of digits-only types is
// checked. Encoders may rewrite the symbol's text (without notification).
QString EncodeSymbol(TBarcodeSymbol &symbol);

// One encoder per family.
namespace Encoders {
// The UPC-A number that six UPC-E digits stand for, without its check digit.
QString UpcEToUpcA(const QString &six, QChar numberSystem);
QString Ean13(TBarcodeSymbol &symbol);
QString Ean8(TBarcodeSymbol &symbol);
QString UpcA(TBarcodeSymbol &symbol);
QString UpcE(TBarcodeSymbol &symbol);
QString UpcSupp5(TBarcodeSymbol &symbol);
QString UpcSupp2(TBarcodeSymbol &symbol);

QString TwoOfFiveInterleaved(TBarcodeSymbol &symbol);
QString TwoOfFiveIndustrial(TBarcodeSymbol &symbol);
QString TwoOfFiveMatrix(TBarcodeSymbol &symbol);
QString Code39(TBarcodeSymbol &symbol);
QString Code39Extended(TBarcodeSymbol &symbol);
QString Code93(TBarcodeSymbol &symbol);
QString Code93Extended(TBarcodeSymbol &symbol);
QString Code128(TBarcodeSymbol &symbol);
// Code 128 and GS1-128 in the code sets that take the fewest codewords.
QString Code128Shortest(TBarcodeSymbol &symbol);
QString Codabar(TBarcodeSymbol &symbol);
QString Msi(TBarcodeSymbol &symbol);
QString PostNet(TBarcodeSymbol &symbol);
}  // namespace Encoders
