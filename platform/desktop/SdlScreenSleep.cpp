/*
 * Forwards the choice to SDL's screen saver switch and keeps no state.
 */
#include "platform/desktop/SdlScreenSleep.h"

#include <SDL.h>

namespace Platform
{

void SdlScreenSleep::SetAllowed(bool bInAllowed)
{
    if (bInAllowed)
        SDL_EnableScreenSaver();
    else
        SDL_DisableScreenSaver();
}

} // namespace Platform
