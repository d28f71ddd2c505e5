#pragma once
// What the operating system does for the game beyond files: opening a web address, or a page shipped with
// the game, in the browser, and keeping the screen lit while the game runs.

#include <string>

namespace Engine::Device
{

class Shell
{
public:
    virtual ~Shell() = default;
    /// Opens an http, https or file address in the user's browser; false when it could not.
    virtual bool OpenUrl(const std::string& InUrl) = 0;
};

class ScreenSleep
{
public:
    virtual ~ScreenSleep() = default;
    /// False keeps the screen from dimming or sleeping while the game runs; true gives the system its way.
    virtual void SetAllowed(bool bInAllowed) = 0;
};

} // namespace Engine::Device
