// The EAN/UPC family: EAN-13, EAN-8, UPC-A, UPC-E and the add-ons.
#include "barcode/Barcode.h"
#include "barcode/BarcodeErrors.h"
#include "barcode/BarcodeTables.h"
#include "barcode/CheckDigit.h"
#include "barcode/Encoders.h"

using namespace BarcodeTables;

namespace {

const QLatin1String kGuard("505");
const QLatin1String kCentre("05050");
const QLatin1String kUpcEEnd("050505");
const QLatin1String kAddOnStart("506");
const QLatin1String kAddOnSeparator("05");

int digit(QChar c) { return c.unicode() - '0'; }

void appendDigit(QString &out, const std::array<const char *, 10> &set, QChar c)
{
    out += QLatin1String(set[digit(c)]);
}

// Text of a given length, or the assertion failure of the type.
void requireLength(const QString &data, qsizetype length, const char *type)
{
    if (data.size() != length)
        throw EAssertionFailed(QStringLiteral("Invalid Text len (%1)").arg(QLatin1String(type)));
}

// The symbol of EAN-13, EAN-8 and UPC-A: guard, the left digits in their
// sets ("A" set A, "B" set B), centre guard, the right digits in set C,
// guard.
QString eanSymbol(const QString &left, const char *sets, const QString &right)
{
    QString out;
    out.reserve(3 + 4 * left.size() + 5 + 4 * right.size() + 3);
    out += kGuard;
    for (qsizetype i = 0; i < left.size(); ++i)
        appendDigit(out, sets[i] == 'A' ? EanSetA : EanSetB, left.at(i));
    out += kCentre;
    for (QChar c : right)
        appendDigit(out, EanSetC, c);
    out += kGuard;
    return out;
}

}  // namespace

namespace Encoders {

QString UpcEToUpcA(const QString &six, QChar numberSystem)
{
    const QString d = six;
    const QChar last = d.at(5);
    QString a(numberSystem);
    if (last <= QLatin1Char('2'))
        a += d.mid(0, 2) + last + QStringLiteral("0000") + d.mid(2, 3);
    else if (last == QLatin1Char('3'))
        a += d.mid(0, 3) + QStringLiteral("00000") + d.mid(3, 2);
    else if (last == QLatin1Char('4'))
        a += d.mid(0, 4) + QStringLiteral("00000") + d.at(4);
    else
        a += d.mid(0, 5) + QStringLiteral("0000") + last;
    return a;
}

QString Ean13(TEncoding &symbol)
{
    const QString d = symbol.CheckDigit ? symbol.ApplyCheckSum(symbol.PadWithZeros(12)) : symbol.PadWithZeros(13);
    requireLength(d, 13, "EAN13");
    return eanSymbol(d.mid(1, 6), Ean13Parity + digit(d.at(0)) * 6, d.mid(7, 6));
}

QString Ean8(TEncoding &symbol)
{
    const QString d =
        symbol.CheckDigit ? symbol.ApplyCheckSum(symbol.PadWithZeros(7).right(7)) : symbol.PadWithZeros(8);
    requireLength(d, 8, "EAN8");
    return eanSymbol(d.left(4), "AAAA", d.mid(4, 4));
}

QString UpcA(TEncoding &symbol)
{
    if (symbol.CheckDigit) {
        // Eleven data digits (shorter texts padded in front, longer ones cut)
        // followed by their check digit.
        const QString d = symbol.ApplyCheckSum(symbol.PadWithZeros(11).left(11));
        requireLength(d, 12, "UPC_A");
        symbol.Data = d;
    } else {
        symbol.Data = symbol.PadWithZeros(12);
    }
    const QString &d = symbol.Data;
    return eanSymbol(d.left(6), "AAAAAA", d.mid(6, 6));
}

QString UpcE(TEncoding &symbol)
{
    symbol.Data = symbol.PadWithZeros(7);
    const bool system1 = symbol.Type == TSymbology::UpcE1;
    const QString six = symbol.Data.left(6);
    // The check digit belongs to the UPC-A number the six digits stand for;
    // it alone chooses the parity of the six. The data is what the bars
    // carry: the six digits and that check digit, whatever seventh digit
    // was typed.
    const QChar check = CheckSumModulo10(UpcEToUpcA(six, QLatin1Char(system1 ? '1' : '0'))).back();
    if (symbol.CheckDigit && symbol.Method == csmNone)
        throw EAssertionFailed(QStringLiteral("Invalid Text len (UPC_E)"));
    symbol.Data = six + check;
    const char *parity = UpcEParity + digit(check) * 6;
    QString out;
    out += kGuard;
    for (int i = 0; i < 6; ++i) {
        const bool even = parity[i] == 'E';
        appendDigit(out, even != system1 ? EanSetB : EanSetA, six.at(i));
    }
    out += kUpcEEnd;
    return out;
}

QString UpcSupp5(TEncoding &symbol)
{
    symbol.Data = symbol.PadWithZeros(5);
    const QString t = SupplementCheckDigit(symbol.Data.left(5) + QLatin1Char('0'));
    if (symbol.CheckDigit)
        symbol.Data = t;
    const char *parity = UpcEParity + digit(t.at(5)) * 6 + 1;
    QString out;
    out += kAddOnStart;
    for (int i = 0; i < 5; ++i) {
        appendDigit(out, parity[i] == 'E' ? EanSetB : EanSetA, t.at(i));
        if (i < 4)
            out += kAddOnSeparator;
    }
    return out;
}

QString UpcSupp2(TEncoding &symbol)
{
    symbol.Data = symbol.PadWithZeros(2);
    bool ok = false;
    const int value = symbol.Data.toInt(&ok);
    if (!ok)
        throw EConvertError::NotAnInteger(symbol.Data);
    static const char *const parities[4] = {"oo", "oE", "Eo", "EE"};
    const char *parity = parities[value % 4];
    QString out;
    out += kAddOnStart;
    appendDigit(out, parity[0] == 'E' ? EanSetB : EanSetA, symbol.Data.at(0));
    out += kAddOnSeparator;
    appendDigit(out, parity[1] == 'E' ? EanSetB : EanSetA, symbol.Data.at(1));
    return out;
}

}  // namespace Encoders
