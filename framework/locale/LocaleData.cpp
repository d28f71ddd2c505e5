/*
 * Binds the table's JSON keys to its structs and converts languages to names and back; both
 * conversions must agree, since Locale names the resource with one and checks the table with the
 * other.
 */
#include "framework/locale/LocaleData.h"

#include "engine/core/JsonFields.h"

namespace Tamblo
{

void LocaleEntry::Describe(Engine::Fields<LocaleEntry>& InFields)
{
    InFields.Add("SID", &LocaleEntry::SID).Add("LString", &LocaleEntry::LString);
}

void LocaleData::Describe(Engine::Fields<LocaleData>& InFields)
{
    InFields.Add("LanguageCode", &LocaleData::LanguageCode).Add("Data", &LocaleData::Data);
}

std::string_view LanguageName(Constants::Lang InLanguage)
{
    switch (InLanguage)
    {
    case Constants::Lang::en:
        return "en";
    case Constants::Lang::ru:
        return "ru";
    // Listed instead of a default, so compilers can warn about a language added without a name.
    case Constants::Lang::NUM:
        break;
    }
    return {};
}

// The match is exact: "RU" gives none.
std::optional<Constants::Lang> LanguageFromName(std::string_view InName)
{
    if (InName == "en")
        return Constants::Lang::en;
    if (InName == "ru")
        return Constants::Lang::ru;
    return std::nullopt;
}

} // namespace Tamblo

// SaveLoadData's template relies on the reading instantiation.
template std::string Engine::ToJsonText(const Tamblo::LocaleData&);
template std::optional<std::string> Engine::FromJsonText(std::string_view, Tamblo::LocaleData&);
