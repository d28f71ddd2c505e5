/*
 * Hands an address to SDL only if it starts with a listed scheme in lower case; others return
 * false without a log line.
 */
#include "platform/desktop/SdlShell.h"

#include "engine/core/Log.h"

#include <SDL.h>

namespace Platform
{

bool SdlShell::OpenUrl(const std::string& InUrl)
{
    const bool bKnown = InUrl.starts_with("https://") || InUrl.starts_with("http://") || InUrl.starts_with("file://");
    if (!bKnown)
        return false;
    if (SDL_OpenURL(InUrl.c_str()) == 0)
        return true;
    Engine::Log::Warning(fmt::format("Unable to open a page: {}", SDL_GetError()));
    return false;
}

} // namespace Platform
