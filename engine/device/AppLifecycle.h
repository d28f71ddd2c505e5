#pragma once
// The application going to the background and coming back: a world service that the platform raises on
// the main thread, once per change (minimising or quitting pauses, restoring resumes).

#include "engine/core/Event.h"

namespace Engine::Device
{

class AppLifecycle
{
public:
    /// True when the application pauses, false when it resumes.
    Event<bool> EventOnApplicationPause;
};

} // namespace Engine::Device
