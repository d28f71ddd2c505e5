/*
 * Makes the world's animation service on first request and advances the enlisted animators in its
 * phase.
 */
#include "engine/animation/AnimationSystem.h"

#include "engine/animation/Animator.h"

namespace Engine
{

AnimationSystem& AnimationSystem::Of(World& InWorld)
{
    if (AnimationSystem* Existing = InWorld.Service<AnimationSystem>())
        return *Existing;
    // The same object is handed over twice: as a system, to be run, and as a service, to be found
    // by the next call.
    auto Made = std::make_shared<AnimationSystem>();
    InWorld.AddSystem(Made, {EPhase::Animation});
    return InWorld.SetService(std::move(Made));
}

void AnimationSystem::Run(EPhase /*InPhase*/, float InDelta)
{
    // Taken before the loop, so slots beyond this count are left for a later pass.
    const std::size_t Count = Live.Size();
    for (std::size_t I = 0; I < Count; ++I)
        if (Animator* A = Live.At(I))
            A->Advance(InDelta);
    Live.Compact();
}

} // namespace Engine
