#pragma once

// The commands of tessavo-print that draw pages live in a module,
// tessavo-print-pages.so, which tessavo-print loads only for them: what
// draws nothing starts on QtCore alone, and what draws loads Qt Gui and
// the rest into the same process, without starting a second program.
inline constexpr const char *PagesModule = "tessavo-print-pages.so";

// The module's entry: runs the command of those arguments (argv[0] the
// program's name) as a program's main would, and ends the process with its
// exit status.
using TPrintPages = int(int argc, char *argv[]);
inline constexpr const char *PrintPagesSymbol = "TessavoPrintPages";
