/*
 * Keeps the lists of enabled cameras, virtual cameras and brains, and runs the camera phase over
 * them. Components add and remove themselves through Enlist and Delist; the lists hold plain
 * pointers and own nothing, so a component must be delisted before it dies. Each run frames the
 * virtual cameras, chooses the live one, then lets the brains follow it.
 */
#include "engine/camera/CameraDirector.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"

#include <algorithm>

namespace Engine
{
namespace
{
template <class T>
void MoveToEnd(std::vector<T*>& InOutList, T& InMember)
{
    // Erasing first keeps each member in the list once, and makes enlisting again a move to the
    // end, which is how a changed priority becomes the latest.
    std::erase(InOutList, &InMember);
    InOutList.push_back(&InMember);
}
} // namespace

CameraDirector& CameraDirector::Of(World& InWorld)
{
    if (CameraDirector* Existing = InWorld.Service<CameraDirector>())
        return *Existing;
    auto Made = std::make_shared<CameraDirector>();
    // The world gets the same object twice, as a system to run and as a service to find; the move
    // must come last because it empties Made.
    InWorld.AddSystem(Made, {EPhase::Camera});
    return InWorld.SetService(std::move(Made));
}

void CameraDirector::Enlist(VirtualCamera& InCamera)
{
    MoveToEnd(Standing, InCamera);
}

void CameraDirector::Delist(VirtualCamera& InCamera)
{
    std::erase(Standing, &InCamera);
}

void CameraDirector::Enlist(CameraBrain& InBrain)
{
    MoveToEnd(Brains, InBrain);
}

void CameraDirector::Delist(CameraBrain& InBrain)
{
    std::erase(Brains, &InBrain);
}

void CameraDirector::Enlist(Camera& InCamera)
{
    MoveToEnd(Eyes, InCamera);
    if (ViewportPixels)
        InCamera.SetViewportSize(*ViewportPixels);
}

void CameraDirector::Delist(Camera& InCamera)
{
    std::erase(Eyes, &InCamera);
}

void CameraDirector::SetViewportSize(glm::vec2 InPixels)
{
    // Remembered even when no camera is enlisted, so that Enlist can pass it on later.
    ViewportPixels = InPixels;
    for (Camera* Eye : Eyes)
        Eye->SetViewportSize(InPixels);
}

VirtualCamera* CameraDirector::Live() const
{
    VirtualCamera* Best = nullptr;
    for (VirtualCamera* Candidate : Standing)
        if (!Best || Candidate->GetPriority() >= Best->GetPriority())
            Best = Candidate;
    return Best;
}

void CameraDirector::Run(EPhase /*InPhase*/, float InDelta)
{
    const float PictureAspect = Aspect();
    // Every standing camera is framed, not just the live one, so one that becomes live is already
    // in place. The lists must not change during these loops, since that would invalidate their
    // iterators.
    for (VirtualCamera* Standby : Standing)
        Standby->Frame(PictureAspect, InDelta);
    VirtualCamera* Chosen = Live();
    for (CameraBrain* Brain : Brains)
        Brain->Follow(Chosen, InDelta);
}

float CameraDirector::Aspect() const
{
    for (const CameraBrain* Brain : Brains)
        if (const Camera* Eye = Brain->Owner().Find<Camera>())
            return Eye->Aspect();
    return 1080.0f / 1920.0f;
}

} // namespace Engine
