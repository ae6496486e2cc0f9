#pragma once

#include <QStringList>

#include <cstdio>
#include <functional>

// tessavo-print's commands that draw pages: prints or exports saved sheets
// without a window, or watches a folder. Returns the exit status; output
// goes to the given streams. beforePrinting, when given, is asked right
// before the pages are handed to the printing system, and nothing is
// printed when it says no.
int RunPrintCommand(const QStringList &arguments, std::FILE *out, std::FILE *err,
                    std::function<bool()> beforePrinting = {});
