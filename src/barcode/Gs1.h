#pragma once

#include <QString>

#include <optional>
#include <vector>

// GS1 element strings as a user types them: application identifiers in
// round brackets, each followed by its data, e.g. "(01)09521234543213(10)A1".
struct TGs1Element {
    QString Ai;
    QString Value;
    bool Fixed = false;  // the identifier's data has a predefined length
};

// The elements, or nullopt with what is wrong, in Croatian, in *problem.
// Identifiers of predefined length are checked for length and digits, and
// (00), (01) and (02) for their check digit.
std::optional<std::vector<TGs1Element>> ParseGs1(const QString &text, QString *problem);
