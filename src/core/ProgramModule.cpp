/*
 * Finds a shared object by the place of the running executable, loads it and hands out the address
 * of one of its symbols.
 */
#include "core/ProgramModule.h"

#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

void *ProgramModuleSymbol(const QString &fileName, const char *symbol, QString *error)
{
    // The link names the file really running, so the working directory does not matter.
    const QString folder = QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
    for (const QString &candidate :
         {folder + QLatin1Char('/') + fileName, folder + QStringLiteral("/../libexec/tessavo/") + fileName}) {
        if (!QFileInfo::exists(candidate))
            continue;
        // A second dlopen of the same file gives the loaded module again.
        void *module = ::dlopen(QFile::encodeName(candidate).constData(), RTLD_LAZY | RTLD_LOCAL);
        // The first candidate that exists decides: when it fails to load, the second is not tried.
        if (!module) {
            if (error)
                *error = QStringLiteral("cannot load %1: %2").arg(candidate, QString::fromLocal8Bit(::dlerror()));
            return nullptr;
        }
        // The module is not closed here, so the address stays valid after the return.
        void *found = ::dlsym(module, symbol);
        if (!found && error)
            *error = QStringLiteral("%1 has no %2").arg(candidate, QLatin1String(symbol));
        return found;
    }
    if (error)
        *error = QStringLiteral("cannot find %1 beside %2").arg(fileName, folder);
    return nullptr;
}
