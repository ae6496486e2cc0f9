#include "core/Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace {

struct Installed {
    TLanguage Language = TLanguage::Croatian;
    std::unique_ptr<QTranslator> Program;
    std::unique_ptr<QTranslator> Qt;
};

Installed &installed()
{
    static Installed state;
    return state;
}

void removeTranslator(std::unique_ptr<QTranslator> &translator)
{
    if (translator)
        QCoreApplication::removeTranslator(translator.get());
    translator.reset();
}

// Loads a translation and installs it; nullptr when the file is missing.
std::unique_ptr<QTranslator> install(const QString &name, const QString &directory)
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(name, directory))
        return nullptr;
    QCoreApplication::installTranslator(translator.get());
    return translator;
}

}  // namespace

TLanguage LanguageOfLocale(const QLocale &locale)
{
    return locale.language() == QLocale::English ? TLanguage::English : TLanguage::Croatian;
}

TLanguage LanguageFromKey(const QString &key, const QLocale &system)
{
    if (key == QLatin1String("hr"))
        return TLanguage::Croatian;
    if (key == QLatin1String("en"))
        return TLanguage::English;
    return LanguageOfLocale(system);
}

QString LanguageKey(TLanguage language)
{
    return language == TLanguage::English ? QStringLiteral("en") : QStringLiteral("hr");
}

QString LanguageName(TLanguage language)
{
    return language == TLanguage::English ? QStringLiteral("English") : QStringLiteral("Hrvatski");
}

bool InstallLanguage(TLanguage language)
{
    Installed &state = installed();
    removeTranslator(state.Program);
    removeTranslator(state.Qt);
    state.Language = language;
    const QString key = LanguageKey(language);
    // Croatian is the language the texts are written in, with their plural
    // forms built in; English comes from the translation built in. Qt's own
    // texts are English unless translated.
    bool loaded = true;
    if (language == TLanguage::English) {
        state.Program = install(QStringLiteral("tessavo_") + key, QStringLiteral(":/i18n"));
        loaded = state.Program != nullptr;
    } else {
        // Only the plural forms of the texts that count.
        state.Program = install(QStringLiteral("tessavo_") + key, QStringLiteral(":/i18n"));
        state.Qt = install(QStringLiteral("qtbase_") + key, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        loaded = state.Program != nullptr && state.Qt != nullptr;
    }
    return loaded;
}

TLanguage CurrentLanguage() { return installed().Language; }

QLocale LanguageLocale()
{
    return CurrentLanguage() == TLanguage::English ? QLocale(QLocale::English, QLocale::UnitedKingdom)
                                                   : QLocale(QLocale::Croatian, QLocale::Croatia);
}
