#pragma once
// The device's vibration, by preset. A device without a motor ignores every call.

#include <cstdint>

namespace Engine::Device
{

enum class EHapticPreset : std::uint8_t
{
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact
};

class Haptics
{
public:
    virtual ~Haptics() = default;
    virtual void Play(EHapticPreset InPreset) = 0;
};

} // namespace Engine::Device
