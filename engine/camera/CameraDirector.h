#pragma once
// The world's camera phase: it frames every standing virtual camera's group, picks the live one and hands it to
// every brain. Cameras, virtual cameras and brains enlist themselves while they are active and enabled; the
// director is a service of its world, made on first use. It also holds the window's size for the cameras.

#include "engine/scene/World.h"

#include <glm/vec2.hpp>

#include <optional>
#include <vector>

namespace Engine
{
class Camera;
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
    /// A camera that is enlisted takes the window's size at once.
    void Enlist(Camera& InCamera);
    void Delist(Camera& InCamera);
    /// The active and enabled cameras, in the order they were enabled.
    const std::vector<Camera*>& Cameras() const { return Eyes; }

    /// The window's size in pixels, for every camera now and every camera enabled later.
    void SetViewportSize(glm::vec2 InPixels);

    /// The standing camera of the highest priority, the latest on a tie; null when none stands.
    VirtualCamera* Live() const;

    void Run(EPhase InPhase, float InDelta) override;

private:
    /// The aspect of the first brain's camera, or the portrait screen's.
    float Aspect() const;

    std::vector<VirtualCamera*> Standing;
    std::vector<CameraBrain*> Brains;
    std::vector<Camera*> Eyes;
    std::optional<glm::vec2> ViewportPixels;
};

} // namespace Engine
