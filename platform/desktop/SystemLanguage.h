#pragma once
// The user's language, as the system states it.

#include <string>

namespace Platform
{

/// The first preferred language of the user's locale, as a lower-case ISO 639-1 code ("en", "ru"): from
/// the system's preferred locales, else from LANG; "en" when neither says.
std::string SystemLanguage();

/// The language code of a locale name such as "ru_RU.UTF-8", "pt-BR" or "de"; empty for "C", "POSIX" and
/// anything that names no language.
std::string LanguageOfLocale(const std::string& InLocale);

} // namespace Platform
