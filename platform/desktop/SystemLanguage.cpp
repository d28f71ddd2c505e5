/*
 * Cuts locale names down to bare language codes and picks the user's: SDL's first preferred
 * locale, then LANG, then English.
 */
#include "platform/desktop/SystemLanguage.h"

#include <SDL2/SDL.h>

#include <cctype>
#include <cstdlib>

namespace Platform
{

std::string LanguageOfLocale(const std::string& InLocale)
{
    std::string Code;
    for (char C : InLocale)
    {
        if (!std::isalpha(static_cast<unsigned char>(C)))
            break;
        Code += static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
    }
    // "ru_RU.UTF-8" stops at the underscore and gives "ru"; "C.UTF-8" gives "c", which is refused.
    if (Code.size() < 2 || Code.size() > 3 || Code == "c" || Code == "posix")
        return {};
    return Code;
}

std::string SystemLanguage()
{
    if (SDL_Locale* Locales = SDL_GetPreferredLocales())
    {
        std::string Found = Locales[0].language ? LanguageOfLocale(Locales[0].language) : std::string();
        // The caller frees SDL's list, so Found has to copy the code first.
        SDL_free(Locales);
        if (!Found.empty())
            return Found;
    }
    if (const char* Lang = std::getenv("LANG"))
        if (std::string Found = LanguageOfLocale(Lang); !Found.empty())
            return Found;
    return "en";
}

} // namespace Platform
