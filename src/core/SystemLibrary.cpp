/*
 * Loads a library and resolves its symbols, keeping failures as text for callers.
 */
#include "core/SystemLibrary.h"

#include <dlfcn.h>

TSystemLibrary::TSystemLibrary(const char *name) : m_handle(::dlopen(name, RTLD_LAZY | RTLD_LOCAL))
{
    // Read at once, since a later dl call may replace dlerror's message.
    if (!m_handle)
        m_loadError = QString::fromLocal8Bit(::dlerror());
}

void *TSystemLibrary::symbolOf(const char *symbol)
{
    void *found = m_handle ? ::dlsym(m_handle, symbol) : nullptr;
    if (m_handle && !found && m_missing.isEmpty())
        m_missing = QString::fromLatin1(symbol);
    return found;
}
