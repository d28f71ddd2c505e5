#pragma once
// The screen saver through SDL, which keeps the display awake while the window is open.

#include "engine/device/System.h"

namespace Platform
{

class SdlScreenSleep final : public Engine::Device::ScreenSleep
{
public:
    void SetAllowed(bool bInAllowed) override;
};

} // namespace Platform
