// Which codes would scan as typed, and what the user is told when not.
#include "barcode/ScanCheck.h"

#include <gtest/gtest.h>

namespace {

struct ScanCase {
    TBarcodeType Type;
    const char *Code;
    bool Calc;  // "Izračunaj kontrolni broj"
    const char *Says;
};

TEST(ScanCheckTest, RetailCodesNeedTheirLengthAndCheckDigit)
{
    const ScanCase cases[] = {
        {bcCodeEAN13, "590123412345", true, ""},
        {bcCodeEAN13, "5901234123457", false, ""},
        {bcCodeEAN13, "5901234123458", false, "Kontrolni broj treba biti 7."},
        {bcCodeEAN13, "590123412345", false, "EAN-13 treba 13 znamenki s kontrolnim brojem (upisano: 12)."},
        {bcCodeEAN13, "59012341234", true, "EAN-13 treba 12 znamenki bez kontrolnog broja (upisano: 11)."},
        {bcCodeEAN13, "5901234123457", true, "EAN-13 treba 12 znamenki bez kontrolnog broja (upisano: 13)."},
        {bcCodeEAN13, "4006381333931", false, ""},
        {bcCodeEAN13, "4006381333932", false, "Kontrolni broj treba biti 1."},
        {bcCodeEAN8, "9638507", true, ""},
        {bcCodeEAN8, "96385074", false, ""},
        {bcCodeEAN8, "96385075", false, "Kontrolni broj treba biti 4."},
        {bcCodeEAN8, "96385074", true, "EAN-8 treba 7 znamenki bez kontrolnog broja (upisano: 8)."},
        {bcCodeEAN8, "963850", false, "EAN-8 treba 8 znamenki s kontrolnim brojem (upisano: 6)."},
        {bcCodeUPC_A, "036000291452", false, ""},
        {bcCodeUPC_A, "036000291453", false, "Kontrolni broj treba biti 2."},
        {bcCodeUPC_A, "03600029145", true, ""},
        {bcCodeEAN13, "", true, "Upišite kod."},
        {bcCodeEAN8, "12a4567", true, "Kod smije sadržavati samo znamenke."},
        // Beyond the retail codes, what the encoder itself refuses.
        {bcCodeUPC_Supp2, "ab", false, "Barcode must be numeric"},
        {bcCode128C, "123456", false, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ScanProblem(c.Type, QString::fromUtf8(c.Code), c.Calc), QString::fromUtf8(c.Says))
            << c.Type << " " << c.Code << " calc " << c.Calc;
}

}  // namespace
