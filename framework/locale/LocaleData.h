#pragma once
// A localisation table as it is stored: the language's name and the texts by id. The tables are JSON resources
// named "Locale_" and the language's name ("Locale_en", "Locale_ru"); an entry may be null.

#include "framework/core/Constants.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
template <class T>
class Fields;
}

namespace Tamblo
{

struct LocaleEntry
{
    std::string SID;
    std::string LString;

    static void Describe(Engine::Fields<LocaleEntry>& InFields);
};

struct LocaleData
{
    /// Empty until a table was read; an empty code means the read failed.
    std::string LanguageCode;
    std::vector<std::optional<LocaleEntry>> Data;

    static void Describe(Engine::Fields<LocaleData>& InFields);
};

/// "en" or "ru"; the empty text for NUM.
std::string_view LanguageName(Constants::Lang InLanguage);
/// The language a name stands for, or none.
std::optional<Constants::Lang> LanguageFromName(std::string_view InName);

} // namespace Tamblo
