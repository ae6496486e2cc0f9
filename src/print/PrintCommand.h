#pragma once

#include <QStringList>

#include <cstdio>

// tessavo-print's commands that draw pages: prints or exports saved sheets
// without a window. Returns the exit status; output goes to the given
// streams.
int RunPrintCommand(const QStringList &arguments, std::FILE *out, std::FILE *err);
