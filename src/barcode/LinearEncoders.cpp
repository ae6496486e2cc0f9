// 2 of 5, Code 39, Code 93, Code 128 / EAN-128, Codabar, MSI and PostNet.
#include "barcode/Barcode.h"
#include "barcode/BarcodeErrors.h"
#include "barcode/BarcodeTables.h"
#include "barcode/Code128Sets.h"
#include "barcode/Encoders.h"

#include <cstdint>
#include <vector>

using namespace BarcodeTables;

namespace {

// No check is made here: the result indexes the pattern tables, so callers must pass '0' to '9'
// only.
int digit(QChar c) { return c.unicode() - '0'; }

// The 2 of 5 tables hold five flags for a digit, '1' for a wide element and '0' for a narrow one.
bool wide(const char *flags, int j) { return flags[j] == '1'; }

// Returns the row's index, or -1 when the character has no row; each caller decides whether that
// means skip or refuse.
template <class Row, std::size_t N>
int findRow(const std::array<Row, N> &table, QChar c)
{
    // This must come before the cast to char below, which keeps only the low byte: U+0141 would
    // become 0x41 and match 'A'.
    if (c.unicode() > 127)
        return -1;
    for (std::size_t i = 0; i < N; ++i)
        if (table[i].Character == char(c.unicode()))
            return int(i);
    return -1;
}

// The full-ASCII replacement of a character code 0..127, with the four
// shift characters given ("$%/+" for Code 39, "[]{}" for Code 93).
QString fullAscii(char16_t code, const char shifts[4])
{
    // The order of the shifts is fixed by position, so for Code 93 '[' stands in for '$', ']' for
    // '%', '{' for '/' and '}' for '+'.
    const QChar dollar(shifts[0]), percent(shifts[1]), slash(shifts[2]), plus(shifts[3]);
    auto pair = [](QChar shift, char16_t letter) { return QString(shift) + QChar(letter); };
    if (code == 0)
        return pair(percent, 'U');
    // Codes 1 to 26 run from A to Z, so a tab (9) becomes "$I".
    if (code <= 26)
        return pair(dollar, char16_t('A' + code - 1));
    if (code <= 31)
        return pair(percent, char16_t('A' + code - 27));
    if (code == 32)
        return QStringLiteral(" ");
    // The shift characters of Code 39 are themselves data here: '+' is 43, 'A' + 10, and becomes
    // "/K", so a typed plus cannot be read as a shift.
    if (code <= 47)
        return pair(slash, char16_t('A' + code - 33));
    if (code <= 57)
        return QString(QChar(code));
    if (code == 58)
        return pair(slash, 'Z');
    if (code <= 63)
        return pair(percent, char16_t('F' + code - 59));
    if (code == 64)
        return pair(percent, 'V');
    if (code <= 90)
        return QString(QChar(code));
    if (code <= 95)
        return pair(percent, char16_t('K' + code - 91));
    if (code == 96)
        return pair(percent, 'W');
    // Small letters are the plus shift and their capital: 'a' (97) gives "+A" and 'z' (122) gives
    // "+Z".
    if (code <= 122)
        return pair(plus, char16_t('A' + code - 97));
    return pair(percent, char16_t('P' + code - 123));
}

// Characters above 127 have no replacement and are left out of the result.
QString toFullAscii(const QString &text, const char shifts[4])
{
    QString out;
    for (QChar c : text)
        if (c.unicode() <= 127)
            out += fullAscii(c.unicode(), shifts);
    return out;
}

// Start and stop are both the '*' pattern, with a narrow space '0' after each character but the
// last. Characters without a row are skipped and add nothing to the check sum.
QString code39Pattern(const QString &data, bool checksum)
{
    const QLatin1String star(Code39[findRow(Code39, QLatin1Char('*'))].Pattern);
    QString out = star + QLatin1Char('0');
    int sum = 0;
    for (QChar c : data) {
        const int row = findRow(Code39, c);
        if (row < 0)
            continue;
        out += QLatin1String(Code39[row].Pattern) + QLatin1Char('0');
        sum += Code39[row].CheckValue;
    }
    if (checksum) {
        // The check character is looked up by its CheckValue, not by row index, so the table's
        // rows need not stand in value order.
        for (const Code39Row &row : Code39) {
            if (row.CheckValue == sum % 43) {
                out += QLatin1String(row.Pattern) + QLatin1Char('0');
                break;
            }
        }
    }
    return out + star;
}

// Here the row index is itself the check value, so the rows of the Code93 table must stay in value
// order. Unlike Code 39, a character without a row is refused.
QString code93Pattern(const QString &data, const QString &textForMessage)
{
    QString widths = QStringLiteral("111141");
    std::vector<int> values;
    values.reserve(data.size());
    for (QChar c : data) {
        const int row = findRow(Code93, c);
        if (row < 0)
            throw EBarcodeError(
                QStringLiteral("%1:Code93 bad Data <%2>").arg(QLatin1String(EncoderName), textForMessage));
        values.push_back(row);
        widths += QLatin1String(Code93[row].Widths);
    }
    std::int64_t c = 0;
    std::int64_t k = 0;
    std::int64_t position = 1;
    // Weights count from the right. For C they run 1 to 20 and start over; for K they run 1 to 15,
    // but the last data character gets 2, because C stands to its right with weight 1.
    for (auto it = values.rbegin(); it != values.rend(); ++it, ++position) {
        c += *it * ((position - 1) % 20 + 1);
        k += *it * (position % 15 + 1);
    }
    widths += QLatin1String(Code93[c % 47].Widths);
    // C enters K's sum with weight 1. It is added unreduced, which leaves the remainder by 47 the
    // same.
    widths += QLatin1String(Code93[(k + c) % 47].Widths);
    widths += QStringLiteral("1111411");
    return WidthsToPattern(widths);
}

bool isCodeSetA(TSymbology t) { return t == TSymbology::Code128A || t == TSymbology::Gs1_128A; }
bool isCodeSetC(TSymbology t) { return t == TSymbology::Code128C || t == TSymbology::Gs1_128C; }
// Gs1_128 is not one of these: it has no fixed code set, and Code128Shortest writes it.
bool isEan128(TSymbology t)
{
    return t == TSymbology::Gs1_128A || t == TSymbology::Gs1_128B || t == TSymbology::Gs1_128C;
}

// Space to '_' (32 to 95) are values 0 to 63 in both sets. Above that, set A has the control
// characters, so a tab (9) is 73, and set B the small letters, so 'a' (97) is 65.
int code128Value(QChar c, bool setA)
{
    const char16_t u = c.unicode();
    if (u >= 32 && u <= 95)
        return u - 32;
    if (setA && u < 32)
        return u + 64;
    if (!setA && u >= 96 && u <= 126)
        return u - 32;
    return 0;  // not in the code set: a space
}

// Two digits make one codeword of set C, "42" being 42; a pair with anything else in it counts as
// 00.
int code128PairValue(QChar a, QChar b)
{
    auto isDigit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    return isDigit(a) && isDigit(b) ? digit(a) * 10 + digit(b) : 0;
}

// The codewords from the start on, with the check character and the stop.
QString code128Pattern(const std::vector<int> &values)
{
    QString widths;
    std::int64_t sum = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        // The start codeword and the first data codeword both weigh 1, the next one 2 and so on.
        // For "A" in set B that is 104 + 33 = 137, and 137 % 103 gives check character 34.
        sum += values[i] * std::int64_t(i == 0 ? 1 : i);
        widths += QLatin1String(Code128Widths[values[i]]);
    }
    widths += QLatin1String(Code128Widths[sum % 103]);
    widths += QLatin1String(Code128Stop);
    return WidthsToPattern(widths);
}

// Sum of the decimal digits of twice the number written by the digits.
int digitSumOfDouble(const QString &digits)
{
    int sum = 0;
    int carry = 0;
    // Works digit by digit with a carry, so the length of the number cannot overflow an int. "57"
    // doubled is 114: 7 gives 4 carry 1, 5 gives 11, so 1 carry 1, and the sum is 4 + 1 + 1 = 6.
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        const int d = digit(digits.at(i)) * 2 + carry;
        sum += d % 10;
        carry = d / 10;
    }
    return sum + carry;
}

// Interleaved 2 of 5: digit pairs, the first in the bars, the second in
// the spaces. Only an even count of digits can be written; no digit is
// added to make one.
QString interleavedPattern(const QString &data, const char *type)
{
    if (data.size() % 2)
        throw EAssertionFailed(QStringLiteral("Invalid Text len (%1)").arg(QLatin1String(type)));
    QString out = QStringLiteral("5050");
    for (qsizetype i = 0; i + 1 < data.size(); i += 2) {
        const char *bars = TwoOfFive[digit(data.at(i))];
        const char *spaces = TwoOfFive[digit(data.at(i + 1))];
        for (int j = 0; j < 5; ++j) {
            // In these patterns '5' and '6' are a narrow and a wide bar, '0' and '1' a narrow and
            // a wide space, so bars and spaces must alternate.
            out += QLatin1Char(wide(bars, j) ? '6' : '5');
            out += QLatin1Char(wide(spaces, j) ? '1' : '0');
        }
    }
    return out + QStringLiteral("605");
}

}  // namespace

namespace Encoders {

QString TwoOfFiveInterleaved(TEncoding &symbol) { return interleavedPattern(symbol.Data, "ITF"); }

QString Itf14(TEncoding &symbol)
{
    // Thirteen digits get their check digit when asked for; fourteen carry
    // their own.
    if (symbol.CheckDigit && symbol.Data.size() == 13)
        symbol.Data = symbol.ApplyCheckSum(symbol.Data);
    // Thirteen digits without a request for the check digit end here. Fourteen is even, so the
    // length test in interleavedPattern cannot fail afterwards.
    if (symbol.Data.size() != 14)
        throw EAssertionFailed(QStringLiteral("Invalid Text len (ITF14)"));
    return interleavedPattern(symbol.Data, "ITF14");
}

// The bars alone carry the digit, and each is followed by a narrow space.
QString TwoOfFiveIndustrial(TEncoding &symbol)
{
    QString out = QStringLiteral("606050");
    for (QChar c : symbol.Data)
        for (int j = 0; j < 5; ++j)
            out += wide(TwoOfFive[digit(c)], j) ? QLatin1String("60") : QLatin1String("50");
    return out + QStringLiteral("605060");
}

QString TwoOfFiveMatrix(TEncoding &symbol)
{
    QString out = QStringLiteral("705050");
    for (QChar c : symbol.Data) {
        const char *flags = TwoOfFive[digit(c)];
        // The five flags fall on bar, space, bar, space, bar. A digit thus ends in a bar and needs
        // the narrow space added after the loop to part it from the next.
        for (int j = 0; j < 5; ++j) {
            const bool bar = j % 2 == 0;
            out += QLatin1Char(bar ? (wide(flags, j) ? '6' : '5') : (wide(flags, j) ? '1' : '0'));
        }
        out += QLatin1Char('0');
    }
    return out + QStringLiteral("70505");
}

QString Code39(TEncoding &symbol) { return code39Pattern(symbol.Data, symbol.CheckDigit); }

QString Code39Extended(TEncoding &symbol) { return code39Pattern(toFullAscii(symbol.Data, "$%/+"), symbol.CheckDigit); }

QString Code93(TEncoding &symbol) { return code93Pattern(symbol.Data, symbol.Data); }

QString Code93Extended(TEncoding &symbol)
{
    // The message of code93Pattern names the replaced text, not the typed one.
    const QString data = toFullAscii(symbol.Data, "[]{}");
    return code93Pattern(data, data);
}

QString Code128(TEncoding &symbol)
{
    const TSymbology type = symbol.Type;
    std::vector<int> values;
    if (isCodeSetA(type))
        values.push_back(Code128StartA);
    else if (isCodeSetC(type))
        values.push_back(Code128StartC);
    else if (type == TSymbology::Code128B || type == TSymbology::Gs1_128B)
        values.push_back(Code128StartB);
    else
        throw EBarcodeError(QStringLiteral("%1: wrong BarcodeType in Code_128").arg(QLatin1String(EncoderName)));

    // Works on a copy, so that a computed check digit can be encoded while symbol.Data keeps what
    // was given.
    QString data = symbol.Data;
    bool checkDigitAppended = false;
    if (isEan128(type)) {
        values.push_back(Code128Fnc1);
        if (symbol.CheckDigit) {
            data = symbol.ApplyCheckSum(data);
            checkDigitAppended = symbol.Method == csmModulo10;
        }
    }
    if (isCodeSetC(type)) {
        // Set C writes pairs, so "123" is encoded as "0123". The zero is also put into
        // symbol.Data, except when a modulo-10 check digit has been added to the copy.
        if (data.size() % 2) {
            data.prepend(QLatin1Char('0'));
            if (!checkDigitAppended)
                symbol.Data = data;
        }
        for (qsizetype i = 0; i + 1 < data.size(); i += 2)
            values.push_back(code128PairValue(data.at(i), data.at(i + 1)));
    } else {
        for (QChar c : data)
            values.push_back(code128Value(c, isCodeSetA(type)));
    }

    return code128Pattern(values);
}

// Code128Codewords has to give the start codeword first, since code128Pattern weighs index 0 as
// the start and adds just the check character and the stop.
QString Code128Shortest(TEncoding &symbol)
{
    return code128Pattern(Code128Codewords(symbol.Data, symbol.Type == TSymbology::Gs1_128));
}

QString Codabar(TEncoding &symbol)
{
    // A to D first and last are the start and stop the data asks for;
    // otherwise A and B.
    QString data = symbol.Data.toUpper();
    const auto isStartStop = [](QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('D'); };
    QChar start = QLatin1Char('A');
    QChar stop = QLatin1Char('B');
    // Both ends must be such letters before either is taken off: "C12D" starts with C and stops
    // with D, while "12" is written as A12B.
    if (data.size() >= 2 && isStartStop(data.front()) && isStartStop(data.back())) {
        start = data.front();
        stop = data.back();
        data = data.mid(1, data.size() - 2);
    }
    const auto pattern = [](QChar c) {
        return QLatin1String(BarcodeTables::Codabar[findRow(BarcodeTables::Codabar, c)].Pattern);
    };
    QString out = pattern(start) + QLatin1Char('0');
    for (QChar c : data) {
        const int row = findRow(BarcodeTables::Codabar, c);
        if (row >= 0)  // characters outside the table are skipped
            out += QLatin1String(BarcodeTables::Codabar[row].Pattern) + QLatin1Char('0');
    }
    return out + pattern(stop);
}

QString Msi(TEncoding &symbol)
{
    const QString &text = symbol.Data;
    // Four bits, the highest first: a one is a wide bar and narrow space, a zero a narrow bar and
    // wide space.
    auto appendDigit = [](QString &out, int d) {
        for (int bit = 3; bit >= 0; --bit)
            out += (d >> bit) & 1 ? QLatin1String("60") : QLatin1String("51");
    };
    QString out = QStringLiteral("60");
    // The modulo-10 check: the digits in odd places counted from the right
    // form a number that is doubled and its digits summed; the others are
    // added as they are.
    int sum = 0;
    QString doubled;
    for (qsizetype i = 0; i < text.size(); ++i) {
        appendDigit(out, digit(text.at(i)));
        const bool oddFromRight = (text.size() - i) % 2 == 1;
        if (oddFromRight)
            doubled += text.at(i);
        else
            sum += digit(text.at(i));
    }
    // For "1234" the doubled number is 24, giving 48 and 4 + 8 = 12; the others add 1 + 3 = 4. The
    // sum 16 leaves 6, so the check digit is 4.
    const int r = (sum + digitSumOfDouble(doubled)) % 10;
    appendDigit(out, r > 0 ? 10 - r : 0);
    return out + QStringLiteral("515");
}

// Writes the digits as they come; the correction digit must already be among them, and LinearData
// appends it. Each bar is followed by the same space, and a last bar closes the code.
QString PostNet(TEncoding &symbol)
{
    QString out = QStringLiteral("51");
    for (QChar c : symbol.Data)
        for (const char *bar = BarcodeTables::PostNet[digit(c)]; *bar; ++bar)
            out += *bar == 'F' ? QLatin1String("51") : QLatin1String("A1");
    return out + QLatin1Char('5');
}

}  // namespace Encoders
