#pragma once

#include <QString>

// The GS1 modulo-10 check digit: digits weigh 3 and 1 alternately from the
// right. Returns s followed by its check digit; "" gives "0". A character
// that is not a digit raises EConvertError.
QString CheckSumModulo10(const QString &s);
