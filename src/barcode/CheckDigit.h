#pragma once

#include <QString>

// The GS1 modulo-10 check digit: digits weigh 3 and 1 alternately from the
// right. Returns s followed by its check digit; "" gives "0". A character
// that is not a digit raises EConvertError.
QString CheckSumModulo10(const QString &s);

// The last digit of the sum of the digits of s, weighted from the right:
// the 1st, 3rd, ... digit by oddWeight, the others by evenWeight. A
// character that is not a digit raises EConvertError.
int WeightedDigitSum(const QString &s, int oddWeight, int evenWeight);
