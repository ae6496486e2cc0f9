/*
 * Decides whether a label's code can be printed as the user means it, and answers with a message
 * in Croatian, or an empty string when nothing is wrong. ScanProblem first applies the rules of
 * the symbology, then those of the add-on, and last makes a trial encoding whose result is thrown
 * away; the first message found ends the run. The problem helpers share the convention that an
 * empty string means no problem, which lets them be chained. The rules are stricter than the
 * encoders, which skip, replace or pad some input. No state is kept between calls.
 */
#include "barcode/ScanCheck.h"

#include "barcode/BarcodeErrors.h"
#include "barcode/CheckDigit.h"
#include "barcode/Encoders.h"
#include "barcode/Gs1.h"
#include "barcode/MatrixCode.h"
#include "core/NumberFormat.h"

#include <functional>

#include <QCoreApplication>

namespace {

QString caption(TSymbology symbology) { return SymbologyCaption(symbology); }

// The wanted count depends on who supplies the check digit, so the message says whether it is
// included; typed is the count the user entered.
QString lengthProblem(const QString &name, int wanted, bool calcCheckDigit, qsizetype typed)
{
    const QString what = calcCheckDigit
        ? QCoreApplication::translate("ScanCheck", "%1 znamenki bez kontrolnog broja").arg(wanted)
        : QCoreApplication::translate("ScanCheck", "%1 znamenki s kontrolnim brojem").arg(wanted);
    return QCoreApplication::translate("ScanCheck", "%1 treba %2 (upisano: %3).").arg(name, what).arg(typed);
}

// Names the right digit in the message, so that the user can correct the code without working it
// out.
QString checkDigitProblem(QChar typed, QChar wanted)
{
    return typed == wanted ? QString()
                           : QCoreApplication::translate("ScanCheck", "Kontrolni broj treba biti %1.").arg(wanted);
}

// The other digit rules call this first, so they can take the code as non-empty digits when they
// use back() and left().
QString digitsProblem(const QString &code)
{
    if (code.isEmpty())
        return QCoreApplication::translate("ScanCheck", "Upišite kod.");
    return Numbers::IsDecimalDigits(code)
        ? QString()
        : QCoreApplication::translate("ScanCheck", "Kod smije sadržavati samo znamenke.");
}

// EAN-8, EAN-13 and UPC-A: their digits with the check digit last.
QString retailProblem(TSymbology symbology, const QString &code, bool calcCheckDigit)
{
    // The length includes the check digit: an EAN-13 is typed with 12 digits when the digit is to
    // be computed and with 13 when it is not.
    const int length = symbology == TSymbology::Ean8 ? 8 : symbology == TSymbology::Ean13 ? 13 : 12;
    if (QString p = digitsProblem(code); !p.isEmpty())
        return p;
    const int wanted = calcCheckDigit ? length - 1 : length;
    if (code.size() != wanted)
        return lengthProblem(caption(symbology), wanted, calcCheckDigit, code.size());
    // The check digit is the last character CheckSumModulo10 returns, computed from the digits
    // before the typed one. For the EAN-8 12345678 the first seven give 0, so the typed 8 is
    // refused with 0 as the right digit.
    return calcCheckDigit ? QString() : checkDigitProblem(code.back(), CheckSumModulo10(code.left(length - 1)).back());
}

// UPC-E: six digits, and the check digit of the UPC-A number they stand for.
QString upcEProblem(TSymbology symbology, const QString &code, bool calcCheckDigit)
{
    if (QString p = digitsProblem(code); !p.isEmpty())
        return p;
    const int wanted = calcCheckDigit ? 6 : 7;
    if (code.size() != wanted)
        return lengthProblem(QStringLiteral("UPC-E"), wanted, calcCheckDigit, code.size());
    if (calcCheckDigit)
        return QString();
    // The number system is part of the UPC-A number and so changes the check digit: 123456 stands
    // for 01234500006 with check digit 5 in system 0, and for 11234500006 with check digit 2 in
    // system 1.
    const QChar system = QLatin1Char(symbology == TSymbology::UpcE1 ? '1' : '0');
    return checkDigitProblem(code.back(), CheckSumModulo10(Encoders::UpcEToUpcA(code.left(6), system)).back());
}

// Interleaved 2 of 5 writes digits in pairs: an odd count is refused, not
// given a leading zero.
QString interleavedProblem(const QString &code)
{
    if (QString p = digitsProblem(code); !p.isEmpty())
        return p;
    return code.size() % 2 ? QCoreApplication::translate(
                                 "ScanCheck", "ITF treba paran broj znamenki (upisano: %1); vodeću nulu upišite sami.")
                                 .arg(code.size())
                           : QString();
}

// ITF-14: the 14 digits of a GTIN-14, its check digit last. Thirteen digits
// get it computed when asked for; fourteen have theirs checked.
QString itf14Problem(const QString &code, bool calcCheckDigit)
{
    if (QString p = digitsProblem(code); !p.isEmpty())
        return p;
    // Checked even when a check digit is asked for, because the encoder leaves fourteen digits as
    // they are. In 09521234543213 the first thirteen give a weighted sum of 77, so the last digit
    // must be 3.
    if (code.size() == 14)
        return checkDigitProblem(code.back(), CheckSumModulo10(code.left(13)).back());
    if (calcCheckDigit && code.size() == 13)
        return QString();
    // With the check digit asked for, both lengths are accepted, so the message has to name both.
    if (calcCheckDigit)
        return QCoreApplication::translate("ScanCheck",
                                           "ITF-14 treba 13 znamenki bez kontrolnog broja ili 14 s njim (upisano: %1).")
            .arg(code.size());
    return lengthProblem(QStringLiteral("ITF-14"), 14, false, code.size());
}

// The add-on is optional, so an empty one is no problem.
QString addOnProblem(const QString &addOn)
{
    if (addOn.isEmpty())
        return QString();
    if (!Numbers::IsDecimalDigits(addOn) || (addOn.size() != 2 && addOn.size() != 5))
        return QCoreApplication::translate("ScanCheck", "Dodatak treba 2 ili 5 znamenki (upisano: „%1”).").arg(addOn);
    return QString();
}

// The first character that the set does not allow, named with what it does.
QString characterProblem(const QString &code, const std::function<bool(QChar)> &allowed, const QString &where,
                         const QString &allowedText)
{
    // An empty code passes, as there is no character to refuse; ScanProblem has turned it away
    // before.
    for (QChar c : code)
        if (!allowed(c))
            return QCoreApplication::translate("ScanCheck", "Znak „%1” nije dopušten u %2 (dopušteno: %3).")
                .arg(c)
                .arg(where, allowedText);
    return QString();
}

// Compares with ASCII digits on purpose: QChar::isDigit also accepts the digits of other scripts,
// which the pattern tables do not have.
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool isUpper(QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z'); }
bool isAscii(QChar c) { return c.unicode() < 128; }

// Code 39 and Code 93 without full ASCII: digits, capitals, space, - . $ / + %.
bool inCode39Set(QChar c) { return isDigit(c) || isUpper(c) || QStringLiteral(" -.$/+%").contains(c); }
// Only marked for translation here and translated where it is used, since a constant is set before
// a translator can be installed.
const char *const Code39SetText = QT_TRANSLATE_NOOP("ScanCheck", "0–9, A–Z, razmak i - . $ / + %");

QString code128Problem(TSymbology symbology, const QString &code)
{
    switch (symbology) {
    case TSymbology::Code128A:
        // Set A ends at '_' (95), so small letters are refused; the encoder would write them as
        // spaces.
        return characterProblem(
            code, [](QChar c) { return c.unicode() < 96; },
            QCoreApplication::translate("ScanCheck", "skupu A koda Code 128"),
            QCoreApplication::translate("ScanCheck", "velika slova, znamenke, interpunkcija i kontrolni znakovi"));
    case TSymbology::Code128B:
        return characterProblem(
            code, [](QChar c) { return c.unicode() >= 32 && c.unicode() < 127; },
            QCoreApplication::translate("ScanCheck", "skupu B koda Code 128"),
            QCoreApplication::translate("ScanCheck", "znakovi ASCII od razmaka do ~"));
    default:
        if (QString p = digitsProblem(code); !p.isEmpty())
            return p;
        // The encoder would put a zero in front of an odd count, and "123" would scan as "0123".
        return code.size() % 2
            ? QCoreApplication::translate("ScanCheck", "Code 128 C treba paran broj znamenki (upisano: %1).")
                  .arg(code.size())
            : QString();
    }
}

// Fields of variable length end with FNC1, so they may come in any order.
QString gs1Problem(const QString &code)
{
    QString problem;
    // ParseGs1 fills the message when it refuses the text, so it is passed on as it is.
    return ParseGs1(code, &problem) ? QString() : problem;
}

// A to D are Codabar's start and stop: first and last together, or not at
// all.
QString codabarProblem(const QString &code)
{
    // Small letters count too, because the encoder turns the data into capitals before it looks
    // for start and stop.
    const auto isStartStop = [](QChar c) { return QStringLiteral("ABCDabcd").contains(c); };
    QString inner = code;
    // The same test as in Encoders::Codabar, so both agree on what is data: "A12B" leaves "12",
    // while "A12" stays whole and is refused for its A.
    if (code.size() >= 2 && isStartStop(code.front()) && isStartStop(code.back()))
        inner = code.mid(1, code.size() - 2);
    for (QChar c : inner)
        if (isStartStop(c))
            return QCoreApplication::translate("ScanCheck",
                                               "Slova A–D su Codabarov početni i završni znak: smiju stajati samo "
                                               "prvo i zadnje, oba zajedno.");
    // The encoder skips characters it has no pattern for, so they have to be caught here or the
    // bars would say less than the text.
    return characterProblem(
        inner, [](QChar c) { return isDigit(c) || QStringLiteral("-$:/.+").contains(c); },
        QCoreApplication::translate("ScanCheck", "Codabaru"),
        QCoreApplication::translate("ScanCheck", "0–9 i - $ : / . +"));
}

QString postNetProblem(const QString &code)
{
    if (QString p = digitsProblem(code); !p.isEmpty())
        return p;
    // These are the lengths without the correction digit, which LinearData appends afterwards.
    if (code.size() != 5 && code.size() != 9 && code.size() != 11)
        return QCoreApplication::translate("ScanCheck", "PostNet treba 5, 9 ili 11 znamenki (upisano: %1).")
            .arg(code.size());
    return QString();
}

// What the symbology's own rules say about the code.
QString symbologyProblem(const TLabelCode &code)
{
    const QString &text = code.Code;
    // There is no default, so a compiler that warns about enum switches points out a symbology
    // added without a rule.
    switch (code.Symbology) {
    case TSymbology::Ean8:
    case TSymbology::Ean13:
    case TSymbology::UpcA:
        // Blanks around the digits are ignored for EAN, UPC and ITF-14. The other symbologies get
        // the text as typed, where a blank is a character like the rest.
        return retailProblem(code.Symbology, Numbers::TrimBlanks(text), code.CalcCheckDigit);
    case TSymbology::UpcE:
    case TSymbology::UpcE1:
        return upcEProblem(code.Symbology, Numbers::TrimBlanks(text), code.CalcCheckDigit);
    case TSymbology::Code128A:
    case TSymbology::Code128B:
    case TSymbology::Code128C:
        return code128Problem(code.Symbology, text);
    case TSymbology::Code128:
        return characterProblem(text, isAscii, QStringLiteral("Code 128"),
                                QCoreApplication::translate("ScanCheck", "znakovi ASCII"));
    case TSymbology::Gs1_128:
        return gs1Problem(text);
    case TSymbology::Code39:
        return characterProblem(text, inCode39Set, QStringLiteral("Code 39"),
                                QCoreApplication::translate("ScanCheck", Code39SetText));
    case TSymbology::Code93:
        return characterProblem(text, inCode39Set, QStringLiteral("Code 93"),
                                QCoreApplication::translate("ScanCheck", Code39SetText));
    case TSymbology::Code39FullAscii:
    case TSymbology::Code93FullAscii:
        // The full-ASCII replacement drops characters above 127, so they are refused here.
        return characterProblem(text, isAscii, QCoreApplication::translate("ScanCheck", "punom ASCII"),
                                QCoreApplication::translate("ScanCheck", "znakovi ASCII"));
    case TSymbology::Interleaved2of5:
        return interleavedProblem(text);
    case TSymbology::Itf14:
        return itf14Problem(Numbers::TrimBlanks(text), code.CalcCheckDigit);
    case TSymbology::Industrial2of5:
    case TSymbology::Matrix2of5:
    case TSymbology::Msi:
        return digitsProblem(text);
    case TSymbology::Codabar:
        return codabarProblem(text);
    case TSymbology::PostNet:
        return postNetProblem(text);
    case TSymbology::Gs1DataMatrix:
        return gs1Problem(text);
    case TSymbology::QrCode:
    case TSymbology::DataMatrix:
    case TSymbology::Pdf417:
    case TSymbology::Aztec:
    // The encoder's own variants, which no label holds.
    case TSymbology::UpcSupp2:
    case TSymbology::UpcSupp5:
    case TSymbology::Gs1_128A:
    case TSymbology::Gs1_128B:
    case TSymbology::Gs1_128C:
        // These have no rule of their own here; for the 2D codes the trial encoding by zint in
        // encoderProblem decides.
        break;
    }
    return QString();
}

// What the encoder itself refuses.
QString encoderProblem(const TLabelCode &code)
{
    if (IsTwoDimensional(code.Symbology)) {
        QString problem;
        // A full encoding is the test, since whether a text fits depends on how zint packs it.
        return EncodeMatrix(code, &problem) ? QString() : problem;
    }
    const TLinearData data = LinearData(code);
    try {
        // The check digit is requested only where the symbology offers the option, so a flag left
        // set on a label of another kind has no effect.
        EncodeLinear({data.Type, data.Data, code.CalcCheckDigit && SymbologyInfo(code.Symbology).CheckDigitOption});
    } catch (const EBarcodeError &e) {
        return e.Message();
    }
    return QString();
}

}  // namespace

QString ScanProblem(const TLabelCode &code)
{
    // Must come first: the character rules find nothing wrong with an empty text.
    if (code.Code.isEmpty())
        return QCoreApplication::translate("ScanCheck", "Upišite kod.");
    if (QString p = symbologyProblem(code); !p.isEmpty())
        return p;
    // An add-on left over from another symbology is ignored when the chosen one takes none.
    if (SymbologyInfo(code.Symbology).AddOnOption)
        if (QString p = addOnProblem(code.AddOn); !p.isEmpty())
            return p;
    return encoderProblem(code);
}
