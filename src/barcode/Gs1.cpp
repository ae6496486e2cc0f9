/*
 * Splits GS1 text written as "(01)...(10)..." into elements and checks each one before accepting
 * the next. ParseGs1 walks from one opening bracket to the following one and hands every element
 * to elementProblem, which returns an empty string when it finds nothing wrong. The first problem
 * ends the parse, so a caller gets either the complete list or no list and one message.
 */
#include "barcode/Gs1.h"

#include "barcode/CheckDigit.h"
#include "core/NumberFormat.h"

#include <QCoreApplication>

namespace {

// Data lengths of the identifiers whose length is predefined, by the
// identifier's first two digits.
struct Predefined {
    const char *Prefix;
    int Length;
};
constexpr Predefined kPredefined[] = {
    {"00", 18}, {"01", 14}, {"02", 14}, {"03", 14}, {"04", 16}, {"11", 6},  {"12", 6}, {"13", 6},
    {"14", 6},  {"15", 6},  {"16", 6},  {"17", 6},  {"18", 6},  {"19", 6},  {"20", 2}, {"31", 6},
    {"32", 6},  {"33", 6},  {"34", 6},  {"35", 6},  {"36", 6},  {"41", 13},
};

std::optional<int> predefinedLength(const QString &ai)
{
    // Only the first two digits count, so "3102" matches "31" and gets length 6.
    for (const Predefined &p : kPredefined)
        if (ai.startsWith(QLatin1String(p.Prefix)))
            return p.Length;
    return std::nullopt;
}

// GS1's character set 82: the printable ASCII characters but for space, #,
// $, @, [, \, ], ^, `, {, |, } and ~.
bool inCharacterSet82(QChar c)
{
    const char16_t u = c.unicode();
    return u > 32 && u < 127 && !QStringLiteral("#$@[\\]^`{|}~").contains(c);
}

bool hasCheckDigit(const QString &ai)
{
    // Compares the whole identifier, not its prefix as predefinedLength does.
    return ai == QLatin1String("00") || ai == QLatin1String("01") || ai == QLatin1String("02");
}

QString elementProblem(const TGs1Element &e)
{
    if (e.Value.isEmpty())
        return QCoreApplication::translate("Gs1", "Polje (%1) je prazno.").arg(e.Ai);
    for (QChar c : e.Value)
        if (!inCharacterSet82(c))
            return QCoreApplication::translate("Gs1", "Znak „%1” nije dopušten u GS1 podacima (polje (%2)).")
                .arg(c)
                .arg(e.Ai);
    const auto length = predefinedLength(e.Ai);
    // Without a predefined length the value may hold letters and is only limited to 90 characters.
    if (!length)
        return e.Value.size() > 90 ? QCoreApplication::translate("Gs1", "Polje (%1) je predugo.").arg(e.Ai) : QString();
    if (!Numbers::IsDecimalDigits(e.Value))
        return QCoreApplication::translate("Gs1", "Polje (%1) smije sadržavati samo znamenke.").arg(e.Ai);
    if (e.Value.size() != *length)
        return QCoreApplication::translate("Gs1", "Polje (%1) treba %2 znamenki (upisano: %3).")
            .arg(e.Ai)
            .arg(*length)
            .arg(e.Value.size());
    if (hasCheckDigit(e.Ai)) {
        // The tests above must come first: CheckSumModulo10 raises EConvertError for a non-digit,
        // and the last character is the check digit only at full length. For (01), eleven zeros
        // and "12" require a final 3.
        const QChar check = CheckSumModulo10(e.Value.left(*length - 1)).back();
        if (e.Value.back() != check)
            return QCoreApplication::translate("Gs1", "Kontrolni broj u polju (%1) treba biti %2.").arg(e.Ai, check);
    }
    return QString();
}

}  // namespace

std::optional<std::vector<TGs1Element>> ParseGs1(const QString &text, QString *problem)
{
    // problem may be null; on success it is left untouched.
    const auto fail = [problem](const QString &why) {
        if (problem)
            *problem = why;
        return std::nullopt;
    };
    if (text.isEmpty())
        return fail(QCoreApplication::translate("Gs1", "Upišite kod."));
    // Ensures that the loop starts on an opening bracket; later rounds start on the one found as
    // next, so at + 1 is the identifier's first digit.
    if (!text.startsWith(QLatin1Char('(')))
        return fail(QCoreApplication::translate("Gs1", "GS1 podaci počinju oznakom polja u zagradama, npr. (01)."));
    std::vector<TGs1Element> elements;
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype close = text.indexOf(QLatin1Char(')'), at);
        if (close < 0)
            return fail(QCoreApplication::translate("Gs1", "Oznaka polja nije zatvorena zagradom."));
        TGs1Element e;
        e.Ai = text.mid(at + 1, close - at - 1);
        if (e.Ai.size() < 2 || e.Ai.size() > 4 || !Numbers::IsDecimalDigits(e.Ai))
            return fail(
                QCoreApplication::translate("Gs1", "Oznaka polja „(%1)” treba imati 2 do 4 znamenke.").arg(e.Ai));
        // An opening bracket always begins a new element and cannot be part of a value, while a
        // closing one after the identifier stays in the value. In "(01)00000000000123(10)AB" close
        // is 3 and next is 18, which leaves 14 characters.
        const qsizetype next = text.indexOf(QLatin1Char('('), close);
        e.Value = text.mid(close + 1, (next < 0 ? text.size() : next) - close - 1);
        e.Fixed = predefinedLength(e.Ai).has_value();
        if (const QString why = elementProblem(e); !why.isEmpty())
            return fail(why);
        elements.push_back(e);
        at = next < 0 ? text.size() : next;
    }
    return elements;
}
