#pragma once

#include <QString>

#include <optional>
#include <vector>

// GS1 element strings as a user types them: application identifiers in
// round brackets, each followed by its data, e.g. "(01)09521234543213(10)A1".
struct TGs1Element {
    QString Ai;
    QString Value;
    bool Fixed = false;  // the identifier's data has a predefined length: no FNC1 after it
};

// The elements, or nullopt with what is wrong, in Croatian, in *problem.
// Each element is checked against GS1's table of application identifiers
// (Gs1.cpp holds the identifiers shops use): its length, digits or GS1's
// character sets, dates that exist, check digits of GTIN, SSCC, GLN and the
// other keys, country and currency codes, IBAN. An identifier outside the
// table is refused.
std::optional<std::vector<TGs1Element>> ParseGs1(const QString &text, QString *problem);
