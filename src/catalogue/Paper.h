#pragma once

#include <QString>

#include <optional>
#include <vector>

// The paper a sheet is printed on: a standard size by its name, or a
// custom one. Millimetres, portrait.
struct TPaper {
    QString Id;  // "A4", "A5", "A3", "Letter", "Legal", or "Custom"
    double Width = 210;
    double Height = 297;
    bool operator==(const TPaper &) const = default;
};

// A4, A5, A3, Letter and Legal, A4 first.
const std::vector<TPaper> &StandardPapers();
TPaper A4Paper();
// A custom size, or the standard one of that size.
TPaper PaperOfSize(double width, double height);

// How a sheet's layout file keeps its paper: "" for A4, which is what a
// sheet without the key has, else "Letter" or "Custom;215.9;279.4" (a
// decimal point whatever the regional format).
QString PaperKey(const TPaper &paper);
// nullopt for a key this version does not know.
std::optional<TPaper> PaperFromKey(const QString &key);
