/*
 * Plays each haptic preset as a single rumble of fixed strength and length on SDL's first haptic
 * device. The constructor keeps the device only once its rumble is ready, and Play does nothing
 * without it.
 */
#include "platform/desktop/SdlHaptics.h"

#include "engine/core/Log.h"

#include <SDL.h>

namespace Platform
{
namespace
{
// Strength runs from 0 to 1, the range SDL's rumble takes.
struct Pulse
{
    float Strength;
    Uint32 Milliseconds;
};

Pulse PulseOf(Engine::Device::EHapticPreset InPreset)
{
    using Engine::Device::EHapticPreset;
    switch (InPreset)
    {
    case EHapticPreset::Selection:
        return {0.2f, 10};
    case EHapticPreset::Success:
        return {0.5f, 40};
    case EHapticPreset::Warning:
        return {0.6f, 60};
    case EHapticPreset::Failure:
        return {0.8f, 80};
    case EHapticPreset::LightImpact:
        return {0.3f, 15};
    case EHapticPreset::MediumImpact:
        return {0.5f, 25};
    case EHapticPreset::HeavyImpact:
        return {0.9f, 35};
    case EHapticPreset::RigidImpact:
        return {0.7f, 10};
    case EHapticPreset::SoftImpact:
        return {0.4f, 40};
    }
    // Reached only by a value outside the listed presets, which then feels like a light impact.
    return {0.3f, 15};
}
} // namespace

SdlHaptics::SdlHaptics()
{
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0)
        return;
    // Recorded before looking for a device, so that the destructor shuts the subsystem down even
    // when none is found.
    bSubsystem = true;
    if (SDL_NumHaptics() <= 0)
        return;
    SDL_Haptic* Opened = SDL_HapticOpen(0);
    if (!Opened)
        return;
    // SDL needs this before a rumble can play; a device that refuses is closed and never reaches
    // Device.
    if (SDL_HapticRumbleInit(Opened) != 0)
    {
        SDL_HapticClose(Opened);
        return;
    }
    Device = Opened;
    Engine::Log::Info(fmt::format("Haptics: {}", SDL_HapticName(0) ? SDL_HapticName(0) : "a device"));
}

SdlHaptics::~SdlHaptics()
{
    // The device has to close before its subsystem goes down.
    if (Device)
        SDL_HapticClose(static_cast<SDL_Haptic*>(Device));
    if (bSubsystem)
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlHaptics::Play(Engine::Device::EHapticPreset InPreset)
{
    if (!Device)
        return;
    const Pulse P = PulseOf(InPreset);
    SDL_HapticRumblePlay(static_cast<SDL_Haptic*>(Device), P.Strength, P.Milliseconds);
}

} // namespace Platform
