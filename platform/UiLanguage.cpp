/*
 * Maps the POSIX locale variables to the program's language: English for an English locale, and
 * German for any other locale or for none at all.
 */
#include "platform/UiLanguage.h"

#include <cstdlib>
#include <string_view>

UiLanguage LanguageOfLocale(const char* lcAll, const char* lcMessages, const char* lang)
{
  for (const char* setting : {lcAll, lcMessages, lang}) {
    if (setting == nullptr || *setting == '\0')
      continue;
    const std::string_view name(setting);
    // "en", "en_GB", "en.UTF-8" and "en@euro" count as English; "eng" or "english" do not.
    const bool english = name.substr(0, 2) == "en" &&
                         (name.size() == 2 || name[2] == '_' || name[2] == '.' || name[2] == '@');
    return english ? UiLanguage::English : UiLanguage::German;
  }
  return UiLanguage::German;
}

UiLanguage LanguageFromEnvironment()
{
  return LanguageOfLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}
