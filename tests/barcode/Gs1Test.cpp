// GS1 element strings against the table of application identifiers: what
// the program takes and what it says, and zint's own validation as the
// oracle of the verdict.
#include "barcode/Gs1.h"
#include "barcode/Symbology.h"
#include "core/Language.h"
#include "support/BarcodeCheck.h"

#include <gtest/gtest.h>

namespace {

struct Gs1Case {
    const char *Text;
    const char *Says;  // what the program says; "" when it takes the string
    // Why zint 2.11 gives the other verdict; nullptr when it agrees.
    const char *ZintDiffers = nullptr;
};

const std::string k90(90, 'x');
const std::string k91(91, 'x');

TEST(Gs1Test, ElementStringsAreCheckedAsGs1AndZintSay)
{
    InstallLanguage(TLanguage::Croatian);  // the plural forms of the counts
    const std::string ninety = "(99)" + k90;
    const std::string ninetyOne = "(99)" + k91;
    const Gs1Case cases[] = {
        // Dates: real days, DD = 00 for a month where GS1 allows it.
        {"(01)09521234543213(17)271340", "Polje (17): mjesec 13 ne postoji (datum se piše GGMMDD)."},
        {"(17)271240", "Polje (17): dan 40 ne postoji u 12. mjesecu (datum se piše GGMMDD)."},
        {"(17)270100", ""},
        {"(7006)270100", "Polje (7006): dan 00 ne postoji u 1. mjesecu (datum se piše GGMMDD)."},
        {"(17)270229", "Polje (17): dan 29 ne postoji u 2. mjesecu (datum se piše GGMMDD)."},
        {"(17)280229", ""},
        {"(11)270431", "Polje (11): dan 31 ne postoji u 4. mjesecu (datum se piše GGMMDD)."},
        {"(7007)270101270201", ""},
        {"(7007)2701012702", "Polje (7007) treba 6 ili 12 znamenki (upisano: 10)."},
        // Times.
        {"(7003)2701012360", "Polje (7003): vrijeme „2360” ne postoji (sati 00–23, minute i sekunde 00–59)."},
        {"(8008)2701012460", "Polje (8008): vrijeme „24” ne postoji (sati 00–23, minute i sekunde 00–59)."},
        {"(8008)270101235959", ""},
        {"(8008)270101235960", "Polje (8008): vrijeme „5960” ne postoji (sati 00–23, minute i sekunde 00–59)."},
        // Lengths, fixed and largest.
        {"(10)ABCDEFGHIJKLMNOPQRST", ""},
        {"(10)ABCDEFGHIJKLMNOPQRSTU", "Polje (10) smije imati najviše 20 znakova (upisano: 21)."},
        {"(01)0952123454321", "Polje (01) treba 14 znamenki (upisano: 13)."},
        {"(20)1", "Polje (20) treba 2 znamenke (upisano: 1)."},
        {"(30)123456789", "Polje (30) smije imati najviše 8 znamenki (upisano: 9)."},
        {"(253)38501234567", "Polje (253) treba od 13 do 30 znakova (upisano: 11)."},
        {ninety.c_str(), ""},
        {ninetyOne.c_str(), "Polje (99) smije imati najviše 90 znakova (upisano: 91)."},
        {"(10)", "Polje (10) je prazno."},
        // Digits and GS1's character sets 82 and 39.
        {"(3103)12.500", "Polje (3103) smije sadržavati samo znamenke."},
        {"(242)12A", "Polje (242) smije sadržavati samo znamenke."},
        {"(10)A 1", "Znak „ ” nije dopušten u GS1 podacima (polje (10))."},
        {"(21)A#1", "Znak „#” nije dopušten u GS1 podacima (polje (21))."},
        {"(8010)38#12-A/B", ""},
        {"(8010)38ab", "Znak „a” nije dopušten u polju (8010) (dopušteno: 0–9, A–Z, # - /)."},
        // Check digits of the keys.
        {"(01)03850987654320", "Kontrolni broj u polju (01) treba biti 4."},
        {"(00)095212345678901235", ""},
        {"(00)095212345678901234", "Kontrolni broj u polju (00) treba biti 5."},
        {"(414)3850123456782", ""},
        {"(414)3850123456786", "Kontrolni broj u polju (414) treba biti 2."},
        {"(402)38501234567890126", ""},
        {"(253)3850123456782X-7", ""},
        {"(8003)03850123456782", ""},
        {"(8003)13850123456782", "Polje (8003) treba počinjati znamenkom 0."},
        {"(8013)1987654Ad4X4bL5ttr2310c2K", ""},
        {"(8013)1987654Ad4X4bL5ttr2310c2L", "Kontrolni znakovi u polju (8013) trebaju biti 2K."},
        {"(401)38TESS-1", ""},
        {"(401)T38", "Polje (401) treba počinjati GS1 prefiksom tvrtke (znamenkama)."},
        // Measures: the last digit places the decimal point, 0 to 5.
        {"(01)09521234543213(3103)001250", ""},
        {"(3106)001250", "Oznaka polja (3106) nije među GS1 oznakama koje program poznaje."},
        // Countries, currencies, IBAN.
        {"(422)191", ""},
        {"(422)999", "Polje (422): 999 nije brojčana oznaka države (ISO 3166)."},
        {"(423)191380", ""},
        {"(423)19138", "Polje (423): oznake država imaju po 3 znamenke (upisano: 5)."},
        {"(7030)999HR-123", ""},
        {"(3932)978499", ""},
        {"(3932)000499", "Polje (3932): 000 nije brojčana oznaka valute (ISO 4217)."},
        {"(8007)HR1210010051863000160", ""},
        {"(8007)HR1210010051863000161", "Polje (8007): „HR1210010051863000161” nije valjan IBAN."},
        // Pieces, importer index, leading zeros.
        {"(8006)095212345432130203", ""},
        {"(8006)095212345432130302", "Polje (8006): dio 03 od ukupno 02 ne postoji."},
        {"(7040)1AB.", "Polje (7040): oznaka uvoznika „.” nije dopuštena (0–9, A–Z, a–z, - i _)."},
        {"(8011)0123", "Polje (8011) ne smije počinjati nulom."},
        // Identifiers GS1 does not have.
        {"(89)123", "Oznaka polja (89) nije među GS1 oznakama koje program poznaje."},
        // Several element strings, in any order.
        {"(01)09521234543213(10)ABC(21)123(17)270630", ""},
        {"(3922)1250(01)09521234543213", ""},
        // Where zint 2.11 and the program differ, for a reason.
        {"(7011)270101", "", "zint 2.11 does not know the test-by date, which GS1 has since 2022"},
        {"(3910)926100", "", "zint 2.11's currencies lack 926, Venezuela's bolívar digital of 2021"},
        {"(8007)XK051212012345678906", "",
         "Kosovo's IBANs begin with XK, which the IBAN registry has and ISO 3166 (zint's list) has not"},
        {"(4300)Tessavo", "Oznaka polja (4300) nije među GS1 oznakama koje program poznaje.",
         "the addresses of parcel labels (4300 to 4333) are left out of the program's table"},
    };
    ASSERT_GE(std::size(cases), 40u);
    for (const Gs1Case &c : cases) {
        QString problem;
        const bool taken = ParseGs1(QString::fromUtf8(c.Text), &problem).has_value();
        EXPECT_EQ(taken, !*c.Says) << c.Text;
        EXPECT_EQ(taken ? QString() : problem, QString::fromUtf8(c.Says)) << c.Text;
        QString why;
        const bool zint = BarcodeCheck::ZintTakesGs1(c.Text, &why);
        EXPECT_EQ(zint, c.ZintDiffers ? !taken : taken) << c.Text << ": zint says " << why.toStdString();
    }
}

// What the encoder gets: FNC1 (the group separator) only after the
// identifiers whose length GS1 does not predefine, fixed lengths such as
// (422) and (8001) included, so that a reader knows where each ends.
TEST(Gs1Test, OnlyIdentifiersOfPredefinedLengthGoWithoutSeparator)
{
    const TLinearData data = LinearData(TLabelCode{
        TSymbology::Gs1_128, QStringLiteral("(01)09521234543213(422)191(8001)12340123451901(3103)001250(10)A1")});
    EXPECT_EQ(data.Data,
              QStringLiteral("0109521234543213"
                             "422191\x1D"
                             "800112340123451901\x1D"
                             "3103001250"
                             "10A1"));
}

}  // namespace
