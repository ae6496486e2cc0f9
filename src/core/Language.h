#pragma once

#include <QLocale>
#include <QString>

// The languages the program speaks: Croatian, in which its texts are
// written, and English, from the translation built into it.
enum class TLanguage { Croatian, English };

// The language a desktop in this locale gets: English for an English
// desktop, Croatian for every other.
TLanguage LanguageOfLocale(const QLocale &locale);
// The language kept in the settings ("hr", "en"), or the desktop's when the
// key is empty or unknown.
TLanguage LanguageFromKey(const QString &key, const QLocale &system = QLocale::system());
QString LanguageKey(TLanguage language);
// The language's own name, as a language menu lists it ("Hrvatski",
// "English").
QString LanguageName(TLanguage language);

// Puts the program's texts and Qt's own (the standard dialogs' buttons and
// captions) in this language, replacing whichever were in force; open
// windows receive a LanguageChange event. False when a translation could not
// be loaded (the texts then stay Croatian).
bool InstallLanguage(TLanguage language);
// The language installed last (Croatian before any).
TLanguage CurrentLanguage();
// The locale of the language in force: month names and the like.
QLocale LanguageLocale();
