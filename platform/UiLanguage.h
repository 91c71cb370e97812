#pragma once

// The language of the program's texts. German texts are the texts of
// record; English is chosen for users whose locale is English.
enum class UiLanguage { German, English };

// The language a locale setting asks for: the first of LC_ALL, LC_MESSAGES
// and LANG that is set and not empty decides, as for any program's
// messages; English when it names an English locale ("en", "en_US.UTF-8").
UiLanguage LanguageOfLocale(const char* lcAll, const char* lcMessages, const char* lang);

// The language the environment of this process asks for.
UiLanguage LanguageFromEnvironment();
