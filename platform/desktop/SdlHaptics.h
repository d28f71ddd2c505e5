#pragma once
// Vibration through SDL's haptic devices (a gamepad's rumble on a desktop). Without such a device, or when
// SDL cannot open one, every call is ignored.

#include "engine/device/Haptics.h"

namespace Platform
{

class SdlHaptics final : public Engine::Device::Haptics
{
public:
    SdlHaptics();
    ~SdlHaptics() override;
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

    void Play(Engine::Device::EHapticPreset InPreset) override;
    bool HasDevice() const { return Device != nullptr; }

private:
    void* Device = nullptr; // SDL_Haptic, kept out of this header
    bool bSubsystem = false;
};

} // namespace Platform
