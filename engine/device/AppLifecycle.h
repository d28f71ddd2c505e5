#pragma once
// The application going to the background and coming back: a world service that the platform raises on
// the main thread, once per change (minimising or quitting pauses, restoring resumes).

#include "engine/core/Event.h"

#include <optional>
#include <string>

namespace Engine::Device
{

class AppLifecycle
{
public:
    /// True when the application pauses, false when it resumes.
    Event<bool> EventOnApplicationPause;

    /// The game asks to end, for a reason the player is told (a broken installation). The first reason stays.
    void RequestQuit(std::string InReason)
    {
        if (!QuitReason)
            QuitReason = std::move(InReason);
    }
    const std::optional<std::string>& QuitRequest() const { return QuitReason; }

private:
    std::optional<std::string> QuitReason;
};

} // namespace Engine::Device
