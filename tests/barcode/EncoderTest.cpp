/*
 * Holds the encoder's helpers and EncodeLinear to exact results: check digits, width classes,
 * pattern strings, data and error messages. A pattern has one character per element: 0 to 3 are
 * spaces of width class one to four, 5 to 8 bars of the same classes, and A to D bars of kind
 * blBlackHalf. The cases go through EncodeLinear, which gives the pattern and data, and
 * PatternElements then turns a pattern into elements using the widths from WidthClasses. Expected
 * patterns are put together by small helpers that leave check digits to the caller, so each case
 * states its own.
 */
#include "barcode/Barcode.h"
#include "barcode/BarcodeErrors.h"
#include "barcode/BarcodeTables.h"
#include "barcode/CheckDigit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

using namespace BarcodeTables;

TEST(CheckDigitTest, Modulo10AndAddOn)
{
    // An empty text is not refused: its sum is 0, so the result is the check digit 0 alone.
    EXPECT_EQ(CheckSumModulo10(""), QStringLiteral("0"));
    // The result is the whole text with its check digit appended. Weights 3 and 1 alternate from
    // the right, so 7 counts 21 and 9 is missing to 30.
    EXPECT_EQ(CheckSumModulo10("7"), QStringLiteral("79"));
    EXPECT_EQ(CheckSumModulo10("400638133393"), QStringLiteral("4006381333931"));
    // Counted from the right this is 24+7+18+5+12+3+6 = 75, so the digit is 5. The
    // Ean8EightLosesFirst case relies on the same number.
    EXPECT_EQ(CheckSumModulo10("2345678"), QStringLiteral("23456785"));
    EXPECT_EQ(CheckSumModulo10("03600029145"), QStringLiteral("036000291452"));
    EXPECT_THROW(CheckSumModulo10("12a"), EConvertError);
    try {
        // The message quotes the single character that failed, not the whole text.
        CheckSumModulo10("1x");
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("'x' is not a valid integer value"));
    }
    // The last digit of the argument is a place for the check digit, which takes it over. The five
    // digits before it weigh 3, 9, 3, 9, 3: 3+18+9+36+15 = 81, and the last digit of the sum is
    // the result, not its complement to ten.
    EXPECT_EQ(SupplementCheckDigit("123450"), QStringLiteral("123451"));  // 81
    EXPECT_EQ(SupplementCheckDigit("524950"), QStringLiteral("524951"));  // 141
    EXPECT_EQ(SupplementCheckDigit(""), QStringLiteral("0"));
    EXPECT_EQ(DigitSum(0), 0);
    EXPECT_EQ(DigitSum(48), 12);
    // Ten nines do not fit 32 bits, so the argument has to be a 64-bit number.
    EXPECT_EQ(DigitSum(9999999999LL), 90);
    // Characters alternate between bar and space, starting with a bar. A bar of width w becomes
    // 4+w and a space w-1, so widths 1, 2, 3, 4 give 5, 1, 7, 3.
    EXPECT_EQ(WidthsToPattern("1234"), QStringLiteral("5173"));
    EXPECT_EQ(WidthsToPattern("111141"), QStringLiteral("505080"));
}

// The wide classes follow the ratio in tenths of a module; a type with two
// widths holds its ratio to its range.
TEST(WidthClassesTest, RatioInTenthsAndWithinTheTypesRange)
{
    // NaN compares false with every number, so a range check made of plain comparisons can let it
    // through. Its row expects the same classes as a ratio of 2.0.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        TSymbology Type;
        double Ratio;
        // The second class is the ratio in whole tenths after it is held to the range, the third
        // is one and a half times that, cut to tenths, and the fourth is twice it. A ratio of 2.5
        // is 25 tenths and gives 37 and 50; Matrix2of5 raises 2.0 to 2.25, which becomes 22 tenths
        // and gives 33 and 44.
        std::array<double, 4> Classes;
    } cases[] = {
        {TSymbology::Ean13, 2.0, {1, 2, 3, 4}},
        {TSymbology::Ean13, 1.5, {1, 2, 3, 4}},  // below the range
        {TSymbology::Ean13, nan, {1, 2, 3, 4}},
        {TSymbology::Ean13, 2.5, {1, 2.5, 3.7, 5}},         // 37.5 tenths rounds down
        {TSymbology::Ean13, 7.0, {1, 3, 4.5, 6}},           // above the range
        {TSymbology::Matrix2of5, 2.0, {1, 2.2, 3.3, 4.4}},  // 2.25, half to even
        {TSymbology::Code128B, 1.5, {1, 1.5, 2.2, 3}},      // no range of its own
        {TSymbology::Code128B, 2.0, {1, 2, 3, 4}},
    };
    for (const auto &c : cases) {
        const auto classes = WidthClasses(c.Type, c.Ratio);
        // Tenths such as 2.2 have no exact binary form, so the comparison allows the few
        // last-place units of EXPECT_DOUBLE_EQ.
        for (int k = 0; k < 4; ++k)
            EXPECT_DOUBLE_EQ(classes[k], c.Classes[k]) << int(c.Type) << " " << c.Ratio << " class " << k;
    }
}

// The expected pattern of EAN data, built from the character-set tables.
QString eanLeft(const QString &digits, const char *sets)
{
    QString out;
    // Each digit needs its own letter in sets. A and o both choose set A, any other letter set B,
    // so EAN rows can be written with A and B and UPC-E or add-on rows with o and E.
    for (int i = 0; i < digits.size(); ++i)
        out += QLatin1String((sets[i] == 'A' || sets[i] == 'o' ? EanSetA : EanSetB)[digits[i].digitValue()]);
    return out;
}
// The right half has no row of sets to choose: every digit comes from set C.
QString eanRight(const QString &digits)
{
    QString out;
    for (QChar c : digits)
        out += QLatin1String(EanSetC[c.digitValue()]);
    return out;
}
// The caller lists the start value, the data and the check value; only the stop is added here. The
// check is the start plus each value times its place, modulo 103: for 105, 1, 23 it is 105 + 1 +
// 46 = 152, which leaves 49.
QString code128(std::initializer_list<int> values)
{
    QString widths;
    for (int v : values)
        widths += QLatin1String(Code128Widths[v]);
    // The stop is joined on before the conversion so that bars and spaces keep alternating across
    // it. A Code 128 symbol has six elements, an even count, so the next one starts with a bar
    // again.
    return WidthsToPattern(widths + Code128Stop);
}
// Each digit is four bits, highest first: a one is a wide bar and a narrow space, a zero a narrow
// bar and a wide space. The digit 4 is 0100, so 51 60 51 51. The check digit has to be among the
// digits passed.
QString msi(std::initializer_list<int> digits)
{
    QString out = "60";
    for (int d : digits)
        for (int bit = 3; bit >= 0; --bit)
            out += (d >> bit) & 1 ? "60" : "51";
    return out + "515";
}
// The text has to include both asterisks and any check character. For ABC the values 10+11+12 = 33
// stand for X, hence *ABCX*.
QString code39(const char *chars)
{
    QString out;
    for (const char *c = chars; *c; ++c)
        for (const auto &row : Code39)
            if (row.Character == *c) {
                // A narrow space separates neighbouring characters, and none follows the last,
                // where c[1] is the terminating zero.
                out += QLatin1String(row.Pattern) + (c[1] ? "0" : "");
                break;
            }
    return out;
}

// One call of EncodeLinear and what must come of it. When Error is set, Pattern and TextAfter are
// not looked at.
struct PatternCase {
    const char *Name;
    TSymbology Type;
    const char *Text;
    // For EAN-13, true means that the check digit is still to be computed, so 12 digits pass and
    // 13 are refused. With false the thirteenth digit is drawn as typed, even the wrong 9 of
    // 4006381333939.
    bool Checksum;
    // csmNone together with Checksum adds no digit, and the EAN and UPC cases then expect the
    // length message.
    TCheckSumMethod Method;
    QString Pattern;        // expected pattern; empty: not checked
    // This is the Data field, which can differ from the digits in the bars: EAN-13 keeps the 12
    // typed digits although 13 are encoded, while UPC-A takes 0360002914599 down to its first
    // eleven digits and puts the computed 2 after them.
    const char *TextAfter;  // expected Text afterwards; nullptr: unchanged
    const char *Error;      // expected message; nullptr: none
};

// GoogleTest finds this overload by the argument's type and uses it for parameters in its output;
// without it the struct would be shown as raw bytes.
void PrintTo(const PatternCase &c, std::ostream *os) { *os << c.Name; }

class PatternTest : public ::testing::TestWithParam<PatternCase> {};

// Runs each case down one of two paths: a message is expected and nothing else, or a pattern and
// data that must also survive a second encoding.
TEST_P(PatternTest, PatternTextAndMessage)
{
    const PatternCase &c = GetParam();
    const TLinearInput input{c.Type, QString::fromUtf8(c.Text), c.Checksum, c.Method};
    if (c.Error) {
        try {
            EncodeLinear(input);
            // Without this line a text that is wrongly accepted would pass, since the comparison
            // of messages runs only in the handler.
            ADD_FAILURE() << "no error";
        } catch (const EBarcodeError &e) {
            // Number conversion errors, such as 'A' is not a valid integer value, must arrive here
            // as EBarcodeError too; an exception of another type fails the test.
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.Error));
        }
        return;
    }
    const TLinearPattern encoded = EncodeLinear(input);
    // Cases about the data alone give no pattern, but the two encodings below are still compared
    // with each other.
    if (!c.Pattern.isEmpty()) {
        EXPECT_EQ(encoded.Pattern, c.Pattern);
    }
    EXPECT_EQ(encoded.Data, QString::fromUtf8(c.TextAfter ? c.TextAfter : c.Text));
    // Encoding the encoded data again gives the same data and pattern.
    const TLinearPattern again = EncodeLinear({c.Type, encoded.Data, c.Checksum, c.Method});
    // This holds only if a check digit already in the data is recomputed in its place and not
    // appended again: 123451 from the five-digit add-on must stay 123451 with Checksum still set.
    EXPECT_EQ(again.Pattern, encoded.Pattern);
    EXPECT_EQ(again.Data, encoded.Data);
}

// An empty text is padded to thirteen zeros, of which twelve are drawn. The first digit has no
// bars: it is carried by the row of sets on the left, AAAAAA for 0 and ABAABB for 4.
const QString kEan13Zeros = "505" + eanLeft("000000", "AAAAAA") + "05050" + eanRight("000000") + "505";

// The case names become test names, so they must be unique and made of letters, digits or
// underscores. In the UPC-E cases the check digit is computed on the long form: 0 12345 00006
// gives 3 times (0+2+4+0+0+6) plus 1+3+5 = 45, hence 5, and number system 1 adds 3 for 48, hence
// 2. That digit is not drawn as a seventh symbol but selects the row of sets.
INSTANTIATE_TEST_SUITE_P(
    Cases, PatternTest,
    ::testing::Values(
        PatternCase{"Ean13Empty", TSymbology::Ean13, "", false, csmModulo10, kEan13Zeros, nullptr, nullptr},
        PatternCase{"Ean13FirstDigit4", TSymbology::Ean13, "400638133393", true, csmModulo10,
                    "505" + eanLeft("006381", "ABAABB") + "05050" + eanRight("333931") + "505", nullptr, nullptr},
        PatternCase{"Ean13ThirteenWithCheck",
                    TSymbology::Ean13,
                    "4006381333931",
                    true,
                    csmModulo10,
                    {},
                    nullptr,
                    "Invalid Text len (EAN13)"},
        PatternCase{"Ean13CheckWithoutMethod",
                    TSymbology::Ean13,
                    "400638133393",
                    true,
                    csmNone,
                    {},
                    nullptr,
                    "Invalid Text len (EAN13)"},
        PatternCase{"Ean13Unchecked", TSymbology::Ean13, "4006381333939", false, csmModulo10,
                    "505" + eanLeft("006381", "ABAABB") + "05050" + eanRight("333939") + "505", nullptr, nullptr},
        PatternCase{"Ean8Seven", TSymbology::Ean8, "1234567", true, csmModulo10,
                    "505" + eanLeft("1234", "AAAA") + "05050" + eanRight("5670") + "505", nullptr, nullptr},
        PatternCase{"Ean8EightLosesFirst", TSymbology::Ean8, "12345678", true, csmModulo10,
                    "505" + eanLeft("2345", "AAAA") + "05050" + eanRight("6785") + "505", nullptr, nullptr},
        PatternCase{
            "Ean8Nine", TSymbology::Ean8, "123456789", false, csmModulo10, {}, nullptr, "Invalid Text len (EAN8)"},
        PatternCase{"Ean8CheckWithoutMethod",
                    TSymbology::Ean8,
                    "1234567",
                    true,
                    csmNone,
                    {},
                    nullptr,
                    "Invalid Text len (EAN8)"},
        PatternCase{"TrimmedDigits", TSymbology::Ean8, " 123\t", false, csmModulo10, {}, "123", nullptr},
        PatternCase{
            "LetterAmongDigits", TSymbology::Ean13, " 12a3", false, csmModulo10, {}, "12a3", "Barcode must be numeric"},
        PatternCase{"UpcAEleven", TSymbology::UpcA, "03600029145", true, csmModulo10, {}, "036000291452", nullptr},
        PatternCase{"UpcAThirteen", TSymbology::UpcA, "0360002914599", true, csmModulo10, {}, "036000291452", nullptr},
        PatternCase{"UpcAPadded", TSymbology::UpcA, "7", false, csmModulo10, {}, "000000000007", nullptr},
        PatternCase{"UpcACheckWithoutMethod",
                    TSymbology::UpcA,
                    "03600029145",
                    true,
                    csmNone,
                    {},
                    nullptr,
                    "Invalid Text len (UPC_A)"},
        // 123456 stands for UPC-A 0 12345 00006, check digit 5: row EooEEo.
        // The data is what the bars carry, whatever seventh digit was typed.
        PatternCase{"UpcE0ParityFromUpcA", TSymbology::UpcE, "1234567", false, csmModulo10,
                    "505" + eanLeft("123456", "BAABBA") + "050505", "1234565", nullptr},
        PatternCase{"UpcE0EightDigits", TSymbology::UpcE, "12345678", true, csmModulo10, {}, "1234565", nullptr},
        // As number system 1: 1 12345 00006, check digit 2: row EEooEo
        // with the sets swapped.
        PatternCase{"UpcE1", TSymbology::UpcE1, "1234567", true, csmModulo10,
                    "505" + eanLeft("123456", "ooEEoE") + "050505", "1234562", nullptr},
        // 654321 stands for 0 65100 00432, check digit 7.
        PatternCase{"UpcEShiftedManufacturer", TSymbology::UpcE, "6543210", true, csmModulo10, {}, "6543217", nullptr},
        PatternCase{"UpcECheckWithoutMethod",
                    TSymbology::UpcE,
                    "1234567",
                    true,
                    csmNone,
                    {},
                    nullptr,
                    "Invalid Text len (UPC_E)"},
        PatternCase{"Supp5", TSymbology::UpcSupp5, "12345", true, csmModulo10,
                    "506" + eanLeft("1", "E") + "05" + eanLeft("2", "o") + "05" + eanLeft("3", "E") + "05"
                        + eanLeft("4", "o") + "05" + eanLeft("5", "o"),
                    "123451", nullptr},
        PatternCase{"Supp5Unchecked", TSymbology::UpcSupp5, "12", false, csmModulo10, {}, "00012", nullptr},
        PatternCase{"Supp2Padded", TSymbology::UpcSupp2, "7", true, csmModulo10,
                    "506" + eanLeft("0", "E") + "05" + eanLeft("7", "E"), "07", nullptr},
        PatternCase{"Supp2Long", TSymbology::UpcSupp2, "123", false, csmModulo10,
                    "506" + eanLeft("1", "E") + "05" + eanLeft("2", "E"), nullptr, nullptr},
        PatternCase{"Supp2TooLarge",
                    TSymbology::UpcSupp2,
                    "99999999999",
                    false,
                    csmModulo10,
                    {},
                    nullptr,
                    "'99999999999' is not a valid integer value"},
        PatternCase{"WrongType",
                    TSymbology::QrCode,  // no linear encoding
                    "1",
                    false,
                    csmModulo10,
                    {},
                    nullptr,
                    "TBarcodeSymbol: wrong BarcodeType"},
        // Digits in pairs, the first in the bars: 01 23 45.
        PatternCase{"Interleaved2of5", TSymbology::Interleaved2of5, "012345", false, csmModulo10,
                    "5050"
                    "5150606051"
                    "5161505060"
                    "5150615060"
                    "605",
                    nullptr, nullptr},
        // An odd count of digits is refused: no digit is added to it.
        PatternCase{"Interleaved2of5Odd",
                    TSymbology::Interleaved2of5,
                    "12345",
                    false,
                    csmModulo10,
                    {},
                    nullptr,
                    "Invalid Text len (ITF)"},
        PatternCase{"Industrial2of5", TSymbology::Industrial2of5, "1", false, csmModulo10,
                    "606050"
                    "6050505060"
                    "605060",
                    nullptr, nullptr},
        PatternCase{"Matrix2of5", TSymbology::Matrix2of5, "1", false, csmModulo10,
                    "705050"
                    "605060"
                    "70505",
                    nullptr, nullptr},
        PatternCase{"Code39CheckX", TSymbology::Code39, "ABC", true, csmModulo10, code39("*ABCX*"), nullptr, nullptr},
        PatternCase{"Code39SkipsLowerCase", TSymbology::Code39, "AbC", false, csmModulo10, code39("*AC*"), nullptr,
                    nullptr},
        PatternCase{"Code39CheckZeroNotStar", TSymbology::Code39, "Z8", true, csmModulo10, code39("*Z80*"), nullptr,
                    nullptr},
        PatternCase{"Code39ExtendedRestoresText", TSymbology::Code39FullAscii, "a-", false, csmModulo10,
                    code39("*+A/M*"), nullptr, nullptr},
        PatternCase{"Code93BadData",
                    TSymbology::Code93,
                    "AbC",
                    false,
                    csmModulo10,
                    {},
                    nullptr,
                    "TBarcodeSymbol:Code93 bad Data <AbC>"},
        PatternCase{"Code128COdd", TSymbology::Code128C, "123", false, csmModulo10, code128({105, 1, 23, 49}), "0123",
                    nullptr},
        PatternCase{"Code128BAboveAscii", TSymbology::Code128B, "a\u00e9", false, csmModulo10,
                    code128({104, 65, 0, 66}), nullptr, nullptr},
        PatternCase{"Code128AControl", TSymbology::Code128A, "A\x01", false, csmModulo10,
                    code128({103, 33, 65, (103 + 33 + 130) % 103}), nullptr, nullptr},
        // Data 123 (check digit 3), zero-prefixed for the bars; Text stays.
        PatternCase{"Ean128CChecked", TSymbology::Gs1_128C, "12", true, csmModulo10, code128({105, 102, 1, 23, 72}),
                    nullptr, nullptr},
        PatternCase{"Ean128CUnchecked", TSymbology::Gs1_128C, "123", false, csmModulo10,
                    code128({105, 102, 1, 23, (105 + 102 + 2 + 69) % 103}), "0123", nullptr},
        PatternCase{"Ean128BCheckOnLetters",
                    TSymbology::Gs1_128B,
                    "A1",
                    true,
                    csmModulo10,
                    {},
                    nullptr,
                    "'A' is not a valid integer value"},
        PatternCase{"Msi1234", TSymbology::Msi, "1234", false, csmModulo10, msi({1, 2, 3, 4, 4}), nullptr, nullptr},
        // Odd lengths double the digits in odd places counted from the right.
        PatternCase{"MsiOdd", TSymbology::Msi, "123", false, csmModulo10, msi({1, 2, 3, 0}), nullptr, nullptr},
        PatternCase{"PostNet", TSymbology::PostNet, "0", false, csmModulo10,
                    "51"
                    "5151A1A1A1"
                    "5",
                    nullptr, nullptr},
        PatternCase{"CodabarSkipsUnknown", TSymbology::Codabar, "1x", false, csmModulo10,
                    "5061515"
                    "0"
                    "5050615"
                    "0"
                    "5151506",
                    nullptr, nullptr}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST(EncodeLinearTest, MsiCheckDigitOfLongTexts)
{
    // A text far beyond 32 bits: the Luhn rule computed independently here.
    const QString text = "98765432109876543210987654321";
    // The digits run 1, 2, 3 and so on from the right. Each group of ten adds 23 for the doubled
    // odd digits and 20 for the even ones, and the three groups make 129, so the check digit is 1.
    int sum = 0;
    for (int i = 0; i < text.size(); ++i) {
        // Counting from the right makes the last digit a doubled one whatever the length of the
        // text.
        int d = text[text.size() - 1 - i].digitValue();
        if (i % 2 == 0)
            d = d * 2 > 9 ? d * 2 - 9 : d * 2;
        sum += d;
    }
    // The outer remainder turns 10 into 0 when the sum is already a multiple of ten.
    const int check = (10 - sum % 10) % 10;
    const QString pattern = EncodeLinear({TSymbology::Msi, text}).Pattern;
    QString expected;
    for (int bit = 3; bit >= 0; --bit)
        expected += (check >> bit) & 1 ? "60" : "51";
    // The pattern ends with the three characters of the stop, and before them stand the check
    // digit's four bits at two characters each. Here they are 0001, so 51515160.
    EXPECT_EQ(pattern.mid(pattern.size() - 3 - 8, 8), expected);
}

// EAN-8 and EAN-13 are 67 and 95 modules wide, and say what they cannot
// encode; the line under the bars is the digits they carry.
TEST(EncodeLinearTest, EanWidthsAndText)
{
    // Adds up the widths of bars and spaces alike, with the classes the type gets at the default
    // ratio, so the result is the whole symbol without margins.
    const auto modules = [](const TLinearInput &input) {
        double sum = 0;
        for (const TBarElement &e : PatternElements(EncodeLinear(input).Pattern, WidthClasses(input.Type)))
            sum += e.Modules;
        return sum;
    };
    // Guards of 3, 5 and 3 modules and eight digits of 7 make 67; with twelve drawn digits the
    // same sum is 95.
    EXPECT_EQ(modules({TSymbology::Ean8, "1234567", true}), 67);
    EXPECT_EQ(modules({TSymbology::Ean13, ""}), 95);
    // Text includes the computed check digit, whereas Data for the same input stays at the seven
    // typed digits.
    EXPECT_EQ(EncodeLinear({TSymbology::Ean8, "1234567", true}).Text, QStringLiteral("12345670"));
    EXPECT_EQ(EncodeLinear({TSymbology::Ean13, "400638133393", true}).Text, QStringLiteral("4006381333931"));
    EXPECT_THROW(EncodeLinear({TSymbology::Ean13, "12x"}), EBarcodeError);
}

// Each pattern character is an element of its width class and kind.
TEST(EncodeLinearTest, PatternAlphabet)
{
    // Four different widths, so that a character assigned to the wrong class cannot give the right
    // number.
    const std::array<double, 4> classes{1, 2.5, 3.7, 5};
    const struct {
        char C;
        double Modules;
        TBarLineKind Kind;
    } cases[] = {{'0', 1, blWhite},   {'3', 5, blWhite},     {'5', 1, blBlack},
                 {'7', 3.7, blBlack}, {'A', 1, blBlackHalf}, {'D', 5, blBlackHalf}};
    for (const auto &c : cases) {
        const auto elements = PatternElements(QString(QLatin1Char(c.C)), classes);
        // Stops the test here, because the next checks read elements[0].
        ASSERT_EQ(elements.size(), 1u) << c.C;
        EXPECT_DOUBLE_EQ(elements[0].Modules, c.Modules) << c.C;
        EXPECT_EQ(elements[0].Kind, c.Kind) << c.C;
    }
    // 4, 9 and E come directly after the three valid ranges, so a bound that is one too far is
    // noticed. The lower-case a shows that case matters, and the blank that it is not skipped.
    for (char bad : {'4', '9', 'E', 'a', ' '}) {
        try {
            PatternElements(QString(QLatin1Char(bad)), classes);
            ADD_FAILURE() << bad;
        } catch (const EBarcodeError &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("TBarcodeSymbol: internal Error"));
        }
    }
}

}  // namespace
