/*
 * Sums digits weighted from the right, modulo 10, and builds the GS1 check digit on that sum.
 */
#include "barcode/CheckDigit.h"

#include "barcode/BarcodeErrors.h"

int WeightedDigitSum(const QString &s, int oddWeight, int evenWeight)
{
    int sum = 0;
    int position = 1;
    for (qsizetype i = s.size() - 1; i >= 0; --i, ++position) {
        const QChar c = s.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            throw EConvertError::NotAnInteger(QString(c));
        sum = (sum + (c.unicode() - '0') * (position % 2 == 1 ? oddWeight : evenWeight)) % 10;
    }
    return sum;
}

QString CheckSumModulo10(const QString &s)
{
    const int sum = WeightedDigitSum(s, 3, 1);
    // "12" sums to 7 and becomes "123"; a sum of 0 needs its own case, since 10 is no digit.
    return s + QChar('0' + (sum == 0 ? 0 : 10 - sum));
}
