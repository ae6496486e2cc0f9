#pragma once

#include <QString>

#include <type_traits>

// A library of the system that the program loads the first time a run
// needs it, with the functions it calls bound by name: a run that never
// needs it loads neither it nor the libraries it needs in turn, which
// would cost every start. The library stays loaded for the process.
class TSystemLibrary {
public:
    // Loads the library of that file name (its soname, "libcups.so.2").
    explicit TSystemLibrary(const char *name);

    // Binds the function to the library's symbol of that name: nullptr,
    // and the symbol kept as the first missing, where the library was not
    // loaded or lacks it.
    template <typename TFunction>
    void Bind(TFunction &function, const char *symbol)
    {
        static_assert(std::is_pointer_v<TFunction>);
        function = reinterpret_cast<TFunction>(symbolOf(symbol));
    }

    bool Loaded() const { return m_handle != nullptr; }
    // Whether the library loaded and had every function bound.
    bool Complete() const { return m_handle && m_missing.isEmpty(); }
    // Why the library did not load (the loader's words); empty where it did.
    const QString &LoadError() const { return m_loadError; }
    // The first symbol that Bind did not find in the loaded library.
    const QString &Missing() const { return m_missing; }

private:
    void *symbolOf(const char *symbol);

    void *m_handle = nullptr;
    QString m_loadError;
    QString m_missing;
};
