#pragma once
// The world's camera phase: it frames every standing virtual camera's group, picks the live one and hands it to
// every brain. Virtual cameras and brains enlist themselves while they are active and enabled; the director is
// a service of its world, made on first use.

#include "engine/scene/World.h"

#include <vector>

namespace Engine
{
class VirtualCamera;
class CameraBrain;

class CameraDirector final : public System
{
public:
    /// The world's director, made and installed on first use.
    static CameraDirector& Of(World& InWorld);

    /// Puts InCamera last among the standing cameras, which wins ties.
    void Enlist(VirtualCamera& InCamera);
    void Delist(VirtualCamera& InCamera);
    void Enlist(CameraBrain& InBrain);
    void Delist(CameraBrain& InBrain);

    /// The standing camera of the highest priority, the latest on a tie; null when none stands.
    VirtualCamera* Live() const;

    void Run(EPhase InPhase, float InDelta) override;

private:
    /// The aspect of the first brain's camera, or the portrait screen's.
    float Aspect() const;

    std::vector<VirtualCamera*> Standing;
    std::vector<CameraBrain*> Brains;
};

} // namespace Engine
