#pragma once

#include <QStringList>

#include <cstdio>

// tessavo-print: prints or exports a saved sheet without a window.
// Returns the exit status; output goes to the given streams.
int RunPrintCommand(const QStringList &arguments, std::FILE *out, std::FILE *err);

// Whether the command draws pages (and so needs Qt's GUI side, with its
// fonts): not when it only lists the sheets or shows its help or version.
bool PrintCommandDraws(const QStringList &arguments);
