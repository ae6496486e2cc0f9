/*
 * Keeps one constant table of the symbologies a label can hold and answers from it what they are
 * called, how they are grouped and which options they have. SymbologyInfo finds the row, and the
 * questions about captions, groups, 2D and retail codes go through it. The correction levels and
 * PostNet's digit are worked out apart from the table. LinearData prepares a label for the linear
 * encoders: it turns the typed text into the type and data to encode, using ParseGs1 for GS1-128.
 */
#include "barcode/Symbology.h"

#include "barcode/Code128Sets.h"
#include "barcode/Gs1.h"
#include "core/NumberFormat.h"

#include <QCoreApplication>

#include <zint.h>

#include <algorithm>

namespace {

// The EAN and UPC rows must use this constant as their group, because IsRetail compares the group
// with it.
const char *const EanUpc = "EAN / UPC";
const char *const Code128Family = "Code 128";
const char *const Code39And93 = QT_TRANSLATE_NOOP("Symbology", "Code 39 i Code 93");
const char *const TwoOfFive = QT_TRANSLATE_NOOP("Symbology", "2 od 5");
const char *const Others = QT_TRANSLATE_NOOP("Symbology", "Ostali linijski");
const char *const TwoD = "2D";

using C = TCorrectionKind;

// The first row is also what SymbologyInfo falls back on. The number after the group is zint's
// symbology and must be 0 for a linear code, as IsTwoDimensional tests just that. Captions are
// stored untranslated and translated when asked for.
const std::vector<TSymbologyInfo> kSymbologies = {
    {TSymbology::Ean13, "EAN-13", "EAN-13", EanUpc, 0, true, true, C::None},
    {TSymbology::Ean8, "EAN-8", "EAN-8", EanUpc, 0, true, false, C::None},
    {TSymbology::UpcA, "UPC-A", "UPC-A", EanUpc, 0, true, true, C::None},
    {TSymbology::UpcE, "UPC-E", "UPC-E", EanUpc, 0, true, true, C::None},
    {TSymbology::UpcE1, "UPC-E1", QT_TRANSLATE_NOOP("Symbology", "UPC-E (sustav 1)"), EanUpc, 0, true, true, C::None},
    {TSymbology::Code128, "Code128", "Code 128", Code128Family, 0, false, false, C::None},
    {TSymbology::Code128B, "Code128B", QT_TRANSLATE_NOOP("Symbology", "Code 128 (skup B)"), Code128Family, 0, false,
     false, C::None},
    {TSymbology::Code128A, "Code128A", QT_TRANSLATE_NOOP("Symbology", "Code 128 (skup A)"), Code128Family, 0, false,
     false, C::None},
    {TSymbology::Code128C, "Code128C", QT_TRANSLATE_NOOP("Symbology", "Code 128 (skup C, znamenke)"), Code128Family, 0,
     false, false, C::None},
    {TSymbology::Gs1_128, "GS1-128", "GS1-128", Code128Family, 0, false, false, C::None},
    {TSymbology::Code39, "Code39", "Code 39", Code39And93, 0, true, false, C::None},
    {TSymbology::Code39FullAscii, "Code39FullASCII", QT_TRANSLATE_NOOP("Symbology", "Code 39 (puni ASCII)"),
     Code39And93, 0, true, false, C::None},
    {TSymbology::Code93, "Code93", "Code 93", Code39And93, 0, false, false, C::None},
    {TSymbology::Code93FullAscii, "Code93FullASCII", QT_TRANSLATE_NOOP("Symbology", "Code 93 (puni ASCII)"),
     Code39And93, 0, false, false, C::None},
    {TSymbology::Interleaved2of5, "Interleaved2of5", QT_TRANSLATE_NOOP("Symbology", "2 od 5, isprepleteni (ITF)"),
     TwoOfFive, 0, false, false, C::None},
    {TSymbology::Itf14, "ITF14", QT_TRANSLATE_NOOP("Symbology", "ITF-14 (GS1, za kartone)"), TwoOfFive, 0, true, false,
     C::None},
    {TSymbology::Industrial2of5, "Industrial2of5", QT_TRANSLATE_NOOP("Symbology", "2 od 5, industrijski"), TwoOfFive, 0,
     false, false, C::None},
    {TSymbology::Matrix2of5, "Matrix2of5", QT_TRANSLATE_NOOP("Symbology", "2 od 5, matrični"), TwoOfFive, 0, false,
     false, C::None},
    {TSymbology::Codabar, "Codabar", "Codabar", Others, 0, false, false, C::None},
    {TSymbology::Msi, "MSI", "MSI Plessey", Others, 0, false, false, C::None},
    {TSymbology::PostNet, "PostNet", "PostNet", Others, 0, false, false, C::None},
    {TSymbology::QrCode, "QRCode", QT_TRANSLATE_NOOP("Symbology", "QR kod"), TwoD, BARCODE_QRCODE, false, false, C::Qr},
    {TSymbology::DataMatrix, "DataMatrix", "Data Matrix", TwoD, BARCODE_DATAMATRIX, false, false, C::None},
    {TSymbology::Gs1DataMatrix, "GS1DataMatrix", "GS1 Data Matrix", TwoD, BARCODE_DATAMATRIX, false, false, C::None},
    {TSymbology::Pdf417, "PDF417", "PDF417", TwoD, BARCODE_PDF417, false, false, C::None},
    {TSymbology::Aztec, "Aztec", "Aztec", TwoD, BARCODE_AZTEC, false, false, C::Aztec},
};

}  // namespace

const std::vector<TSymbologyInfo> &Symbologies() { return kSymbologies; }

// The reference is valid for any value: one without a row, such as Gs1_128A, gets the first row,
// EAN-13. Callers that must tell the two apart have to compare the Id.
const TSymbologyInfo &SymbologyInfo(TSymbology symbology)
{
    const auto it = std::find_if(kSymbologies.begin(), kSymbologies.end(),
                                 [symbology](const TSymbologyInfo &i) { return i.Id == symbology; });
    return it != kSymbologies.end() ? *it : kSymbologies.front();
}

// Upper and lower case are the same here, so "qrcode" finds QRCode; an unknown key gives nullopt
// and not the first row.
std::optional<TSymbology> SymbologyFromKey(const QString &key)
{
    for (const TSymbologyInfo &i : kSymbologies)
        if (key.compare(QLatin1String(i.Key), Qt::CaseInsensitive) == 0)
            return i.Id;
    return std::nullopt;
}

bool IsTwoDimensional(TSymbology symbology) { return SymbologyInfo(symbology).Zint != 0; }

QString SymbologyCaption(TSymbology symbology)
{
    // A caption without a translation, such as "EAN-13", comes back unchanged from translate.
    return QCoreApplication::translate("Symbology", SymbologyInfo(symbology).Caption);
}

QString SymbologyGroupCaption(TSymbology symbology)
{
    return QCoreApplication::translate("Symbology", SymbologyInfo(symbology).Group);
}

bool IsRetail(TSymbology symbology) { return SymbologyInfo(symbology).Group == EanUpc; }

// EAN and UPC have no ratio to set, whatever HasTwoWidths says of them: their elements are one to
// four modules wide by standard.
bool HasRatio(TSymbology symbology)
{
    return HasTwoWidths(symbology) && symbology != TSymbology::Ean8 && symbology != TSymbology::Ean13
        && symbology != TSymbology::UpcA && symbology != TSymbology::UpcE && symbology != TSymbology::UpcE1;
}

bool HasTextOption(TSymbology symbology) { return !IsTwoDimensional(symbology); }

// The order matters: EncodeMatrix takes a correction from 0 to 3 and gives zint that number plus
// one, so Q at index 2 is level 3. Kinds without levels give an empty list.
QStringList CorrectionKeys(TCorrectionKind kind)
{
    switch (kind) {
    case TCorrectionKind::Qr:
        return {QStringLiteral("L"), QStringLiteral("M"), QStringLiteral("Q"), QStringLiteral("H")};
    case TCorrectionKind::Aztec:
        return {QStringLiteral("10"), QStringLiteral("23"), QStringLiteral("36"), QStringLiteral("50")};
    case TCorrectionKind::None:
        break;
    }
    return {};
}

// Must have the same order and count as CorrectionKeys, so that an index means the same level in
// both.
QStringList CorrectionCaptions(TCorrectionKind kind)
{
    switch (kind) {
    case TCorrectionKind::Qr:
        return {QStringLiteral("L (7 %)"), QStringLiteral("M (15 %)"), QStringLiteral("Q (25 %)"),
                QStringLiteral("H (30 %)")};
    case TCorrectionKind::Aztec:
        return {QCoreApplication::translate("Symbology", "10 % + 3 kodne riječi"),
                QCoreApplication::translate("Symbology", "23 % + 3 kodne riječi"),
                QCoreApplication::translate("Symbology", "36 % + 3 kodne riječi"),
                QCoreApplication::translate("Symbology", "50 % + 3 kodne riječi")};
    case TCorrectionKind::None:
        break;
    }
    return {};
}

// The digit that brings the sum up to a multiple of ten: 12345 sums to 15 and gets 5. The outer %
// 10 turns 10 into 0 when the sum is one already, as for 12340. Expects digits only, since
// digitValue gives -1 for other characters.
QChar PostNetCheckDigit(const QString &digits)
{
    int sum = 0;
    for (QChar c : digits)
        sum += c.digitValue();
    return QLatin1Char(char('0' + (10 - sum % 10) % 10));
}

TLinearData LinearData(const TLabelCode &code)
{
    // A 2D code has no linear form, so Code 128 B stands in as its type; the text itself goes
    // through the default branch unchanged.
    const TSymbology type = IsTwoDimensional(code.Symbology) ? TSymbology::Code128B : code.Symbology;
    switch (code.Symbology) {
    case TSymbology::UpcE:
    case TSymbology::UpcE1:
        // The encoder takes six digits and a seventh in the check digit's
        // place, which it computes when asked to.
        if (code.CalcCheckDigit && code.Code.size() == 6)
            return {type, code.Code + QLatin1Char('0'), QString()};
        // Seven digits already carry their check digit and go on as typed, as does input of
        // another length.
        return {type, code.Code, QString()};
    case TSymbology::PostNet:
        // Scanners read a PostNet code only with its correction digit.
        if (Numbers::IsDecimalDigits(code.Code))
            return {type, code.Code + PostNetCheckDigit(code.Code), QString()};
        // Text with other characters goes on as typed, because the correction digit can be
        // computed from digits only.
        return {type, code.Code, QString()};
    case TSymbology::Gs1_128:
        break;
    default:
        return {type, code.Code, QString()};
    }
    // The element strings without brackets; the encoder starts them with
    // FNC1 and writes each separator as FNC1.
    QString data;
    // When ParseGs1 refuses the text, the data stays empty.
    if (const auto elements = ParseGs1(code.Code, nullptr))
        for (std::size_t i = 0; i < elements->size(); ++i) {
            const TGs1Element &e = (*elements)[i];
            data += e.Ai + e.Value;
            // A separator is needed only where a reader could not tell the end of a value:
            // "(10)A1(01)09521234543213" becomes 10A1, the separator, then 0109521234543213. The
            // last element ends with the code itself.
            if (!e.Fixed && i + 1 < elements->size())
                data += QChar(Gs1Separator);
        }
    // The typed text with its brackets goes along as the third member, which the other branches
    // leave empty.
    return {type, data, code.Code};
}
