#pragma once

#include "core/Units.h"

#include <QString>

#include <optional>
#include <vector>

// The paper a sheet is printed on: a standard size by its name, a custom
// one, or a roll of labels in a label printer, whose page is one row of
// labels with the margins around it. Millimetres, portrait.
struct TPaper {
    QString Id;  // "A4", "A5", "A3", "Letter", "Legal", "Custom" or "Roll"
    TMillimetres Width{210};
    TMillimetres Height{297};
    bool operator==(const TPaper &) const = default;

    bool IsRoll() const { return Id == QLatin1String("Roll"); }
    bool IsCustom() const { return Id == QLatin1String("Custom"); }
};

// A4, A5, A3, Letter and Legal, A4 first.
const std::vector<TPaper> &StandardPapers();
TPaper A4Paper();
// A custom size, or the standard one of that size.
TPaper PaperOfSize(TMillimetres width, TMillimetres height);

// A roll's page before its row is known: 0 x 0.
TPaper RollPaper();

// How a sheet's layout file keeps its paper: "" for A4, which is what a
// sheet without the key has, else "Letter", "Custom;215.9;279.4" or
// "Roll;57;32" (a decimal point whatever the regional format).
QString PaperKey(const TPaper &paper);
// nullopt for a key this version does not know.
std::optional<TPaper> PaperFromKey(const QString &key);
