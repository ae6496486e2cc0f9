// Which codes would scan as typed, and what the user is told when not: one
// table of symbology, input and message.
#include "barcode/ScanCheck.h"

#include <gtest/gtest.h>

namespace {

using S = TSymbology;

// One row of the table: what the user typed, the setting of the check digit option, and the
// sentence expected back. The row's fields are copied one by one into a TLabelCode, so a new input
// needs a field here and a line in the loop below.
struct ScanCase {
    TSymbology Symbology;
    const char *Code;
    bool Calc;  // "Izračunaj kontrolni broj"
    // Empty means that ScanProblem has nothing to object to. Otherwise it is the whole sentence,
    // compared character by character, so a change of wording or punctuation in the message has to
    // be made here too.
    const char *Says;
    // Last and with a default, so that only the rows that test an add-on have to give one.
    const char *AddOn = "";
};

// Rows with the same digits and a different Calc show what the option changes. "590123412345"
// passes with true, because the check digit is still to be computed, and fails with false, where
// 13 digits are expected. For a wrong check digit the message names the right one: the weighted
// sum of 590123412345 is 17 + 3 × 22 = 83, and 7 brings it to 90. ITF-14 differs from EAN-13 under
// true: it also takes all 14 digits and then checks the last one instead of computing another.
TEST(ScanCheckTest, EverySymbologySaysWhatIsWrong)
{
    // Some rows break more than one rule and so fix which message comes first. An empty EAN-13 is
    // told to enter a code, not that it has 0 digits of 12. The date 271340 has both month 13 and
    // day 40, and the month is what is reported. Keep such rows when the checks are reordered,
    // since the user sees a single message at a time.
    const ScanCase cases[] = {
        // Retail codes: length and check digit.
        {S::Ean13, "590123412345", true, ""},
        {S::Ean13, "5901234123457", false, ""},
        {S::Ean13, "5901234123458", false, "Kontrolni broj treba biti 7."},
        {S::Ean13, "590123412345", false, "EAN-13 treba 13 znamenki s kontrolnim brojem (upisano: 12)."},
        {S::Ean13, "59012341234", true, "EAN-13 treba 12 znamenki bez kontrolnog broja (upisano: 11)."},
        {S::Ean13, "5901234123457", true, "EAN-13 treba 12 znamenki bez kontrolnog broja (upisano: 13)."},
        {S::Ean13, "4006381333932", false, "Kontrolni broj treba biti 1."},
        {S::Ean13, "", true, "Upišite kod."},
        {S::Ean13, "978020137962", true, "", "12"},
        {S::Ean13, "978020137962", true, "", "52495"},
        {S::Ean13, "978020137962", true, "Dodatak treba 2 ili 5 znamenki (upisano: „123”).", "123"},
        {S::Ean13, "978020137962", true, "Dodatak treba 2 ili 5 znamenki (upisano: „1a”).", "1a"},
        {S::Ean8, "9638507", true, ""},
        {S::Ean8, "96385075", false, "Kontrolni broj treba biti 4."},
        {S::Ean8, "963850", false, "EAN-8 treba 8 znamenki s kontrolnim brojem (upisano: 6)."},
        {S::Ean8, "12a4567", true, "Kod smije sadržavati samo znamenke."},
        {S::UpcA, "036000291452", false, ""},
        {S::UpcA, "036000291453", false, "Kontrolni broj treba biti 2."},
        {S::UpcA, "03600029145", true, ""},
        {S::UpcE, "425261", true, ""},
        {S::UpcE, "4252614", false, ""},
        {S::UpcE, "4252615", false, "Kontrolni broj treba biti 4."},
        {S::UpcE, "42526", true, "UPC-E treba 6 znamenki bez kontrolnog broja (upisano: 5)."},
        // Code 128: each set's characters, set C's pairs of digits.
        {S::Code128B, "Tessavo 1.0 ~", false, ""},
        {S::Code128B, "Čokolada", false,
         "Znak „Č” nije dopušten u skupu B koda Code 128 (dopušteno: znakovi ASCII od razmaka do ~)."},
        {S::Code128A, "ABC\t12", false, ""},
        {S::Code128A, "abc", false,
         "Znak „a” nije dopušten u skupu A koda Code 128 (dopušteno: velika slova, znamenke, interpunkcija i "
         "kontrolni znakovi)."},
        {S::Code128C, "123456", false, ""},
        {S::Code128C, "12345", false, "Code 128 C treba paran broj znamenki (upisano: 5)."},
        {S::Code128C, "12a4", false, "Kod smije sadržavati samo znamenke."},
        // GS1-128: application identifiers in brackets.
        {S::Gs1_128, "(01)09521234543213", false, ""},
        {S::Gs1_128, "(01)09521234543213(10)ABC123", false, ""},
        // A field of variable length ends with FNC1, so the order is free.
        {S::Gs1_128, "(10)ABC(01)09521234543213", false, ""},
        // Code 128 with sets chosen by the encoder: any ASCII.
        {S::Code128, "Tessavo\t1.0 ~", false, ""},
        {S::Code128, "Čokolada", false, "Znak „Č” nije dopušten u Code 128 (dopušteno: znakovi ASCII)."},
        {S::Gs1_128, "(01)09521234543214", false, "Kontrolni broj u polju (01) treba biti 3."},
        {S::Gs1_128, "(01)0952123454321", false, "Polje (01) treba 14 znamenki (upisano: 13)."},
        {S::Gs1_128, "0109521234543213", false, "GS1 podaci počinju oznakom polja u zagradama, npr. (01)."},
        {S::Gs1_128, "(1)23", false, "Oznaka polja „(1)” treba imati 2 do 4 znamenke."},
        {S::Gs1_128, "(01", false, "Oznaka polja nije zatvorena zagradom."},
        {S::Gs1_128, "(10)", false, "Polje (10) je prazno."},
        // Code 39 and Code 93: their own sets; full ASCII takes ASCII.
        {S::Code39, "TESSAVO-42 $/+%.", true, ""},
        {S::Code39, "Tessavo", false, "Znak „e” nije dopušten u Code 39 (dopušteno: 0–9, A–Z, razmak i - . $ / + %)."},
        {S::Code39FullAscii, "Tessavo *42*", false, ""},
        {S::Code39FullAscii, "Žuto", false, "Znak „Ž” nije dopušten u punom ASCII (dopušteno: znakovi ASCII)."},
        {S::Code93, "CODE 93", false, ""},
        {S::Code93, "A[B]", false, "Znak „[” nije dopušten u Code 93 (dopušteno: 0–9, A–Z, razmak i - . $ / + %)."},
        {S::Code93FullAscii, "a[b]", false, ""},
        {S::Gs1_128, "(01)09521234543213(17)271340", false, "Polje (17): mjesec 13 ne postoji (datum se piše GGMMDD)."},
        {S::Gs1DataMatrix, "(01)09521234543213(10)ABCDEFGHIJKLMNOPQRSTU", false,
         "Polje (10) smije imati najviše 20 znakova (upisano: 21)."},
        // Interleaved 2 of 5 in pairs of digits: none is added.
        {S::Interleaved2of5, "12345670", false, ""},
        {S::Interleaved2of5, "00385098765432", false, ""},
        {S::Interleaved2of5, "0385098765432", false,
         "ITF treba paran broj znamenki (upisano: 13); vodeću nulu upišite sami."},
        // ITF-14: 13 digits and the check digit computed, or 14 checked.
        {S::Itf14, "0385098765432", true, ""},
        {S::Itf14, "03850987654324", true, ""},
        {S::Itf14, "03850987654324", false, ""},
        {S::Itf14, "03850987654320", false, "Kontrolni broj treba biti 4."},
        {S::Itf14, "03850987654320", true, "Kontrolni broj treba biti 4."},
        {S::Itf14, "0385098765432", false, "ITF-14 treba 14 znamenki s kontrolnim brojem (upisano: 13)."},
        {S::Itf14, "038509876543", true, "ITF-14 treba 13 znamenki bez kontrolnog broja ili 14 s njim (upisano: 12)."},
        {S::Itf14, "0385O98765432", true, "Kod smije sadržavati samo znamenke."},
        // Digits only, and PostNet's lengths.
        {S::Industrial2of5, "12A", false, "Kod smije sadržavati samo znamenke."},
        {S::Matrix2of5, "", false, "Upišite kod."},
        {S::Msi, "1234x", false, "Kod smije sadržavati samo znamenke."},
        {S::PostNet, "55555", false, ""},
        {S::PostNet, "555551237", false, ""},
        {S::PostNet, "5555", false, "PostNet treba 5, 9 ili 11 znamenki (upisano: 4)."},
        // Codabar: A to D are its start and stop.
        {S::Codabar, "40156-$:/.+", false, ""},
        {S::Codabar, "A40156B", false, ""},
        {S::Codabar, "c40156d", false, ""},
        {S::Codabar, "A40156", false,
         "Slova A–D su Codabarov početni i završni znak: smiju stajati samo prvo i zadnje, oba zajedno."},
        {S::Codabar, "4A0156", false,
         "Slova A–D su Codabarov početni i završni znak: smiju stajati samo prvo i zadnje, oba zajedno."},
        {S::Codabar, "40 156", false, "Znak „ ” nije dopušten u Codabaru (dopušteno: 0–9 i - $ : / . +)."},
        // 2D: what zint takes, and GS1 Data Matrix's identifiers.
        {S::QrCode, "https://tessavo.hr/čokolada?id=42", false, ""},
        {S::DataMatrix, "Tessavo", false, ""},
        {S::Pdf417, "Tessavo 42", false, ""},
        {S::Aztec, "Tessavo", false, ""},
        {S::Gs1DataMatrix, "(01)09521234543213(10)A1(17)261231", false, ""},
        {S::Gs1DataMatrix, "(01)09521234543210", false, "Kontrolni broj u polju (01) treba biti 3."},
        {S::QrCode, "", false, "Upišite kod."},
    };
    for (const auto &c : cases) {
        // A new code for each row, so that an add-on or a check digit option from the row before
        // cannot reach this one.
        TLabelCode code;
        code.Symbology = c.Symbology;
        // The table holds letters outside ASCII, and the message quotes the offending one. Read as
        // Latin-1, the two UTF-8 bytes of "Č" would become two characters and the message would
        // name the wrong one.
        code.Code = QString::fromUtf8(c.Code);
        code.CalcCheckDigit = c.Calc;
        code.AddOn = QString::fromUtf8(c.AddOn);
        // EXPECT lets the remaining rows run after a failure. All rows share one test name, so the
        // symbology's key, the code and the option are printed to tell which row failed.
        EXPECT_EQ(ScanProblem(code), QString::fromUtf8(c.Says))
            << SymbologyInfo(c.Symbology).Key << " " << c.Code << " calc " << c.Calc;
    }
}

// Length in a 2D code has no fixed figure to compare with, unlike the digit counts above, so the
// refusal is tested with an input that is too long by a wide margin.
TEST(ScanCheckTest, ACodeTooLongForItsSymbolIsRefused)
{
    TLabelCode code;
    code.Symbology = TSymbology::QrCode;
    // Even digits, the densest content of a QR code, stop at 7089 in the largest symbol, and lower
    // case letters need a whole byte each. 8000 of them therefore cannot fit at any size or error
    // correction level, while each character by itself is allowed, so only the length can be at
    // fault.
    code.Code = QString(8000, QLatin1Char('x'));
    EXPECT_EQ(ScanProblem(code), QStringLiteral("Kod je predug za QR kod."));
}

}  // namespace
