#pragma once

#include "barcode/Barcode.h"

#include <QString>

// What an encoder reads: the input, whose data it may rewrite (pad, trim,
// give its check digit).
struct TEncoding : TLinearInput {
    // Data preceded by "0"s up to n characters.
    QString PadWithZeros(int n) const;
    // s with its check digit for csmModulo10; s unchanged for csmNone.
    QString ApplyCheckSum(const QString &s) const;
};

// One encoder per family.
namespace Encoders {
// The UPC-A number that six UPC-E digits stand for, without its check digit.
QString UpcEToUpcA(const QString &six, QChar numberSystem);
QString Ean13(TEncoding &symbol);
QString Ean8(TEncoding &symbol);
QString UpcA(TEncoding &symbol);
QString UpcE(TEncoding &symbol);
QString UpcSupp5(TEncoding &symbol);
QString UpcSupp2(TEncoding &symbol);

// Raises EAssertionFailed for an odd count of digits.
QString TwoOfFiveInterleaved(TEncoding &symbol);
// ITF-14: 14 digits, or 13 and the check digit computed.
QString Itf14(TEncoding &symbol);
QString TwoOfFiveIndustrial(TEncoding &symbol);
QString TwoOfFiveMatrix(TEncoding &symbol);
QString Code39(TEncoding &symbol);
QString Code39Extended(TEncoding &symbol);
QString Code93(TEncoding &symbol);
QString Code93Extended(TEncoding &symbol);
QString Code128(TEncoding &symbol);
// Code 128 and GS1-128 in the code sets that take the fewest codewords.
QString Code128Shortest(TEncoding &symbol);
QString Codabar(TEncoding &symbol);
QString Msi(TEncoding &symbol);
QString PostNet(TEncoding &symbol);
}  // namespace Encoders
