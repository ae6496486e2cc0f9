// The encoder checked against software nobody here wrote: every symbol is
// drawn and read back by ZXing-cpp, and the symbologies whose element widths
// the standards fix are compared module for module with zint.
#include "barcode/Barcode.h"
#include "barcode/Symbology.h"
#include "support/BarcodeCheck.h"

#include <gtest/gtest.h>
#include <zint.h>

namespace {

using BarcodeCheck::Decode;
using BarcodeCheck::RenderPattern;

// A text to draw and what the reader must return for it. Type, Text and Checksum form the
// encoder's input; Format, Decoded and Extended concern the reader alone.
struct ReadCase {
    const char *Name;
    TSymbology Type;
    QString Text;
    bool Checksum;
    const char *Format;     // ZXing's format name
    // This differs from Text wherever the encoder adds or the reader drops something: check digits
    // and padding zeros appear, UPC-E gets its number system in front, and Codabar loses its start
    // and stop letters.
    QString Decoded;        // what the symbol must carry
    // Full-ASCII Code 39 writes a character such as a as the pair +A. Without this mode the reader
    // would return the pairs and not the typed text.
    bool Extended = false;  // read Code 39 in full-ASCII mode
};

// Gives GoogleTest a readable form of the parameter in its output, in place of the bytes of the
// struct.
void PrintTo(const ReadCase &c, std::ostream *os) { *os << c.Name; }

class ZXingReadTest : public ::testing::TestWithParam<ReadCase> {};

// Draws the symbol at each combination of module width and ratio and expects the same reading
// every time.
TEST_P(ZXingReadTest, DecodesToTheData)
{
    const ReadCase &c = GetParam();
    // These types have only narrow and wide elements, and the ratio sets how wide the wide ones
    // are. The other types are drawn once per module width, at 2.0.
    const bool ratioMatters = c.Type == TSymbology::Code39 || c.Type == TSymbology::Code39FullAscii
        || c.Type == TSymbology::Codabar || c.Type == TSymbology::Interleaved2of5 || c.Type == TSymbology::Itf14;
    for (int modul : {2, 3}) {
        // With whole ratios a wide element is a whole number of modules: at modul 3 it is 6 or 9
        // wide against a narrow 3.
        for (double ratio : ratioMatters ? std::vector<double>{2.0, 3.0} : std::vector<double>{2.0}) {
            // The method is left at its default. Cases with Checksum set depend on that default
            // computing a digit, as csmNone would leave an EAN text too short.
            const auto d = Decode(RenderPattern({c.Type, c.Text, c.Checksum}, modul, ratio), c.Extended);
            // These checks do not stop the test, so one run reports every combination that fails,
            // and the message tells which it was.
            EXPECT_TRUE(d.Valid) << "modul " << modul << " ratio " << ratio;
            EXPECT_EQ(d.Format, QString::fromLatin1(c.Format)) << "modul " << modul << " ratio " << ratio;
            EXPECT_EQ(d.Text, c.Decoded) << "modul " << modul << " ratio " << ratio;
        }
    }
}

// In the UPC-E cases the typed seventh digit does not count: 4567830 is drawn from 456783, whose
// long form 0 45600 00078 sums to 39+17 = 56, so the reader returns 4 at the end. The texts with a
// NUL are built with an explicit length, because a plain C string would end at the NUL. The
// Codabar case with its own C and D expects only the digits between them.
INSTANTIATE_TEST_SUITE_P(
    Symbologies, ZXingReadTest,
    ::testing::Values(
        ReadCase{"Ean8", TSymbology::Ean8, "5512345", true, "EAN-8", "55123457"},
        ReadCase{"Ean8Zeros", TSymbology::Ean8, "0", true, "EAN-8", "00000000"},
        ReadCase{"Ean8EightDigits", TSymbology::Ean8, "12345678", true, "EAN-8", "23456785"},
        ReadCase{"Ean13", TSymbology::Ean13, "400638133393", true, "EAN-13", "4006381333931"},
        // An EAN-13 that starts with 0 is a UPC-A symbol.
        ReadCase{"Ean13Zeros", TSymbology::Ean13, "", false, "UPC-A", "000000000000"},
        ReadCase{"Ean13EveryFirstDigit", TSymbology::Ean13, "590123412345", true, "EAN-13", "5901234123457"},
        ReadCase{"Ean13FirstDigit9", TSymbology::Ean13, "978020137962", true, "EAN-13", "9780201379624"},
        ReadCase{"UpcA", TSymbology::UpcA, "03600029145", true, "UPC-A", "036000291452"},
        ReadCase{"UpcAZeros", TSymbology::UpcA, "", true, "UPC-A", "000000000000"},
        ReadCase{"UpcE0", TSymbology::UpcE, "1234565", true, "UPC-E", "01234565"},
        ReadCase{"UpcE0Shift3", TSymbology::UpcE, "4567830", true, "UPC-E", "04567834"},
        ReadCase{"UpcE0Shift4", TSymbology::UpcE, "3456740", true, "UPC-E", "03456741"},
        ReadCase{"UpcE0Shift9", TSymbology::UpcE, "6543290", true, "UPC-E", "06543297"},
        ReadCase{"UpcE1", TSymbology::UpcE1, "1234560", true, "UPC-E", "11234562"},
        ReadCase{"Code39", TSymbology::Code39, "CODE 39-$/+%.", false, "Code39", "CODE 39-$/+%."},
        ReadCase{"Code39Checked", TSymbology::Code39, "ABC", true, "Code39", "ABCX"},
        ReadCase{"Code39FullAscii", TSymbology::Code39FullAscii, "Hello, World!\t~\x7f", false, "Code39",
                 "Hello, World!\t~\x7f", true},
        ReadCase{"Code39FullAsciiNul", TSymbology::Code39FullAscii, QString::fromLatin1("a\0b", 3), false, "Code39",
                 QString::fromLatin1("a\0b", 3), true},
        ReadCase{"Code93", TSymbology::Code93, "CODE 93-$/+%.", false, "Code93", "CODE 93-$/+%."},
        ReadCase{"Code93Long", TSymbology::Code93, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", false, "Code93",
                 "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"},
        ReadCase{"Code93FullAscii", TSymbology::Code93FullAscii, "hello@x.com\r\n", false, "Code93", "hello@x.com\r\n"},
        ReadCase{"Code128A", TSymbology::Code128A,
                 "ABC\x01"
                 "DEF\t",
                 false, "Code128",
                 "ABC\x01"
                 "DEF\t"},
        ReadCase{"Code128B", TSymbology::Code128B, "Hello World ~{}", false, "Code128", "Hello World ~{}"},
        ReadCase{"Code128COdd", TSymbology::Code128C, "12345", false, "Code128", "012345"},
        ReadCase{"Code128CZeros", TSymbology::Code128C, "000000", false, "Code128", "000000"},
        ReadCase{"Gs1128CChecked", TSymbology::Gs1_128C, "0101234567890128", false, "Code128", "0101234567890128"},
        ReadCase{"Gs1128CWithCheckDigit", TSymbology::Gs1_128C, "1234567", true, "Code128", "12345670"},
        ReadCase{"Codabar", TSymbology::Codabar, "31117013206375", false, "Codabar", "31117013206375"},
        ReadCase{"CodabarPunctuation", TSymbology::Codabar, "-$:/.+0", false, "Codabar", "-$:/.+0"},
        ReadCase{"CodabarOwnStartStop", TSymbology::Codabar, "C40156D", false, "Codabar", "40156"},
        ReadCase{"Interleaved2of5", TSymbology::Interleaved2of5, "12345678", false, "ITF", "12345678"},
        ReadCase{"Interleaved2of5LeadingZero", TSymbology::Interleaved2of5, "01234567", false, "ITF", "01234567"},
        ReadCase{"Itf14", TSymbology::Itf14, "0385098765432", true, "ITF", "03850987654324"},
        ReadCase{"Interleaved2of5Zeros", TSymbology::Interleaved2of5, "000000", false, "ITF", "000000"}),
    [](const auto &info) { return std::string(info.param.Name); });

// Draws an EAN-13 and an add-on in one image and expects a single reading with the digits of both.
TEST(ZXingReadTest, EanWithAddOns)
{
    const struct {
        TSymbology AddOn;
        const char *Text;
        // The 13 digits of the main symbol, check digit 4 included, followed directly by the
        // add-on's. A five-digit add-on has no sixth digit in its bars: its check digit only
        // selects the sets, so it is not expected here.
        const char *Decoded;
    } cases[] = {{TSymbology::UpcSupp5, "52495", "978020137962452495"},
                 {TSymbology::UpcSupp5, "00000", "978020137962400000"},
                 {TSymbology::UpcSupp2, "12", "978020137962412"},
                 {TSymbology::UpcSupp2, "07", "978020137962407"}};
    for (const auto &c : cases) {
        const auto d =
            Decode(BarcodeCheck::RenderPatterns({TSymbology::Ean13, "978020137962", true}, {c.AddOn, c.Text}, 2, 9),
                   false, true);
        EXPECT_TRUE(d.Valid) << c.Text;
        // The expected strings are written without a separator, so blanks between the two parts
        // are removed before the comparison.
        EXPECT_EQ(QString(d.Text).remove(QLatin1Char(' ')), QString::fromLatin1(c.Decoded)) << c.Text;
    }
}

// The same symbol described twice, once for the encoder and once for zint, because the two expect
// different input for some types.
struct ZintCase {
    const char *Name;
    TSymbology Type;
    const char *Text;
    bool Checksum;
    // One of zint's BARCODE_ constants, not a TSymbology. BARCODE_EANX serves both EAN-8 and
    // EAN-13, and zint tells them apart by the number of digits.
    int Symbology;
    // EAN and UPC-A data come without the check digit, which zint computes itself. For UPC-E the
    // number system leads and no check digit follows: our 1234560 of type UpcE1 is 1123456 here.
    const char *ZintData;
};

void PrintTo(const ZintCase &c, std::ostream *os) { *os << c.Name; }

class ZintModulesTest : public ::testing::TestWithParam<ZintCase> {};

// Compares the two symbols as strings of modules, so that length, guards, check symbols and every
// edge have to agree.
TEST_P(ZintModulesTest, SameModulesAsZint)
{
    const ZintCase &c = GetParam();
    const QString zint = BarcodeCheck::ZintModules(c.Symbology, c.ZintData);
    // Stops the test when zint gives no symbol, since two empty strings would count as equal.
    ASSERT_FALSE(zint.isEmpty());
    EXPECT_EQ(BarcodeCheck::ModuleBits({c.Type, c.Text, c.Checksum}), zint);
}

// Types with a free ratio are not among these cases, because a different choice of wide width
// would change the modules of an equally valid symbol. Code128C is compared with zint's automatic
// Code 128, which draws an even run of digits in set C as well.
INSTANTIATE_TEST_SUITE_P(
    Symbologies, ZintModulesTest,
    ::testing::Values(
        ZintCase{"Ean13", TSymbology::Ean13, "400638133393", true, BARCODE_EANX, "400638133393"},
        ZintCase{"Ean13Zeros", TSymbology::Ean13, "", false, BARCODE_EANX, "000000000000"},
        ZintCase{"Ean13First7", TSymbology::Ean13, "759123456789", true, BARCODE_EANX, "759123456789"},
        ZintCase{"Ean8", TSymbology::Ean8, "5512345", true, BARCODE_EANX, "5512345"},
        ZintCase{"Ean8Nines", TSymbology::Ean8, "9999999", true, BARCODE_EANX, "9999999"},
        ZintCase{"UpcA", TSymbology::UpcA, "03600029145", true, BARCODE_UPCA, "03600029145"},
        ZintCase{"UpcE0", TSymbology::UpcE, "1234567", true, BARCODE_UPCE, "0123456"},
        ZintCase{"UpcE0Shift3", TSymbology::UpcE, "4567830", true, BARCODE_UPCE, "0456783"},
        ZintCase{"UpcE0Shift9", TSymbology::UpcE, "6543290", true, BARCODE_UPCE, "0654329"},
        ZintCase{"UpcE1", TSymbology::UpcE1, "1234560", true, BARCODE_UPCE, "1123456"},
        ZintCase{"Code93", TSymbology::Code93, "CODE 93", false, BARCODE_CODE93, "CODE 93"},
        ZintCase{"Code93Symbols", TSymbology::Code93, "TEST-1.2 $/+%", false, BARCODE_CODE93, "TEST-1.2 $/+%"},
        ZintCase{"Code93FullAscii", TSymbology::Code93FullAscii, "a@b", false, BARCODE_CODE93, "a@b"},
        ZintCase{"Code128B", TSymbology::Code128B, "Hello World", false, BARCODE_CODE128B, "Hello World"},
        ZintCase{"Code128BPunctuation", TSymbology::Code128B, "a~{|}`", false, BARCODE_CODE128B, "a~{|}`"},
        ZintCase{"Code128C", TSymbology::Code128C, "123456", false, BARCODE_CODE128, "123456"},
        ZintCase{"Code128CLong", TSymbology::Code128C, "00998877665544332211", false, BARCODE_CODE128,
                 "00998877665544332211"}),
    [](const auto &info) { return std::string(info.param.Name); });

// Codabar takes its start and stop from the data when both are given, and
// A and B otherwise: bar for bar as zint draws the same.
TEST(CodabarStartStopTest, FromTheDataOrAAndB)
{
    // zint is always given its start and stop letters. The second pair shows that A and B are
    // added when none are typed, and the third that lower-case letters are taken as start and stop
    // too.
    for (const auto &[typed, zint] :
         {std::pair{"C40156D", "C40156D"}, std::pair{"40156", "A40156B"}, std::pair{"d12-3a", "D12-3A"}}) {
        const QImage drawn = RenderPattern({TSymbology::Codabar, QString::fromLatin1(typed)}, 2, 3.0);
        // Codabar has no fixed wide width, so the bars are compared by class and not module by
        // module.
        EXPECT_EQ(BarcodeCheck::BarClasses(drawn, 30), BarcodeCheck::ZintBarClasses(BARCODE_CODABAR, zint)) << typed;
    }
}

// Code 128 and GS1-128 with the code sets chosen by the encoder: never
// longer than zint makes the same data, and read back as the data, FNC1
// separators included.
struct ShortestCase {
    const char *Name;
    TSymbology Symbology;
    // As a user types it: GS1 strings have their identifiers in parentheses, which zint also
    // accepts, so both sides start from the same text.
    const char *Typed;
};

void PrintTo(const ShortestCase &c, std::ostream *os) { *os << c.Name; }

class ShortestCode128Test : public ::testing::TestWithParam<ShortestCase> {};

// Takes the typed text through LinearData, then checks the drawn symbol for length against zint
// and for content with the reader.
TEST_P(ShortestCode128Test, NoLongerThanZintAndReadAsTyped)
{
    const ShortestCase &c = GetParam();
    // Turns the typed text into what the encoder takes. For GS1 the parentheses go and separators
    // come in: (10)A1B2(21)12345678(17)261231 gets one after A1B2 and one after 12345678.
    const TLinearData data = LinearData(TLabelCode{c.Symbology, QString::fromUtf8(c.Typed)});
    ASSERT_FALSE(data.Data.isEmpty());
    // The type comes from the result of LinearData and not from the case, so the symbol is encoded
    // as the one LinearData settled on.
    const TLinearInput input{data.Type, data.Data};
    const bool gs1 = c.Symbology == TSymbology::Gs1_128;
    // By default zint expects identifiers in square brackets; GS1PARENS_MODE makes it take the
    // parentheses of the typed text.
    const QString zint = BarcodeCheck::ZintModules(gs1 ? BARCODE_GS1_128 : BARCODE_CODE128, QByteArray(c.Typed),
                                                   gs1 ? GS1PARENS_MODE : 0);
    ASSERT_FALSE(zint.isEmpty());
    const QString ours = BarcodeCheck::ModuleBits(input);
    // An empty result would satisfy the comparison of lengths below, so it has to be ruled out
    // first.
    ASSERT_FALSE(ours.isEmpty());
    // Only the length is compared, since different choices of code sets can be equally short. For
    // 12345, starting in set C and switching for the 5 takes six symbols and the stop, 66+13 = 79
    // modules, where set B throughout takes 90.
    EXPECT_LE(ours.size(), zint.size());
    const auto read = BarcodeCheck::DecodeAny(RenderPattern(input, 2));
    // Without a valid reading the format, identifier and text below would mean nothing.
    ASSERT_TRUE(read.Valid);
    EXPECT_EQ(read.Format, QStringLiteral("Code128"));
    // The symbology identifier tells whether FNC1 stands directly after the start: ]C1 marks
    // GS1-128 and ]C0 plain Code 128. The text alone would not show that a leading FNC1 is
    // missing.
    EXPECT_EQ(read.Id, gs1 ? QStringLiteral("]C1") : QStringLiteral("]C0"));
    // GS1: the element strings, each of variable length that is not last
    // ended by the group separator that FNC1 stands for.
    EXPECT_EQ(read.Text, data.Data);
}

using S = TSymbology;
// The texts vary where digits begin, end and how long they run, since a pair in set C saves a
// symbol but a switch of sets costs one. The control characters exist only in set A and the
// lower-case letters only in set B, so texts that mix them force changes between those two. The
// GS1 strings place fields of variable length first, in the middle and last, which decides where
// separators are needed.
INSTANTIATE_TEST_SUITE_P(
    Strings, ShortestCode128Test,
    ::testing::Values(
        ShortestCase{"Gs1GtinDateBatch", S::Gs1_128, "(01)09521234543213(17)261231(10)ABC123"},
        ShortestCase{"Gs1BatchFirst", S::Gs1_128, "(10)ABC123(01)09521234543213"},
        ShortestCase{"Gs1TwoVariable", S::Gs1_128, "(10)A1B2(21)12345678(17)261231"},
        ShortestCase{"Gs1Sscc", S::Gs1_128, "(00)095212345678901235"},
        ShortestCase{"Gs1GtinOnly", S::Gs1_128, "(01)09521234543213"},
        ShortestCase{"Gs1Weight", S::Gs1_128, "(01)09521234543213(3103)001250"},
        ShortestCase{"Gs1OddBatch", S::Gs1_128, "(01)09521234543213(10)12345"},
        ShortestCase{"Gs1LetterBatch", S::Gs1_128, "(10)X(21)Y"},
        ShortestCase{"Gs1SerialDigits", S::Gs1_128, "(21)123456789012(10)7"},
        ShortestCase{"Gs1Price", S::Gs1_128, "(01)09521234543213(3922)1250(10)LOT-7"},
        ShortestCase{"Gs1LowerCase", S::Gs1_128, "(10)abc(21)xyz123"},
        ShortestCase{"Mixed", S::Code128, "Artikl 12345678 kom"},
        ShortestCase{"DigitsThenLetters", S::Code128, "1234567890ABC"},
        ShortestCase{"LettersThenDigits", S::Code128, "ABC1234567890"}, ShortestCase{"OddDigits", S::Code128, "12345"},
        ShortestCase{"DigitsInside", S::Code128, "Ab1234cD567890eF"},
        ShortestCase{"ShortDigitRuns", S::Code128, "a12b34c56"}, ShortestCase{"ControlAndLower", S::Code128, "A\tb\tC"},
        ShortestCase{"ControlsMostly", S::Code128, "\t\t\tx\t\t"},
        ShortestCase{"LongDigits", S::Code128, "00998877665544332211"},
        ShortestCase{"PriceLabel", S::Code128, "HR-2026-000123/7"}, ShortestCase{"OneLetter", S::Code128, "x"}),
    [](const auto &info) { return std::string(info.param.Name); });

}  // namespace
