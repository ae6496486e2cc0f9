#pragma once

#include <QString>

// A module of this program: a shared object it loads while it runs, so
// that what only some runs need costs the others nothing. It is looked for
// beside the program's own file (as in the build, and in libexec/tessavo)
// and in the libexec/tessavo folder beside a program in bin/, and loaded
// once for the process. Returns the module's symbol of that name; nullptr,
// with the reason in *error, where the module is not found, does not load
// or lacks the symbol.
void *ProgramModuleSymbol(const QString &fileName, const char *symbol, QString *error);

// The module's function of that name, as ProgramModuleSymbol finds it.
template <typename TFunction>
TFunction *ProgramModuleFunction(const QString &fileName, const char *symbol, QString *error)
{
    return reinterpret_cast<TFunction *>(ProgramModuleSymbol(fileName, symbol, error));
}
