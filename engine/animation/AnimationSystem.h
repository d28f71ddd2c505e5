#pragma once
// Steps every active and enabled animator once a frame in the world's Animation phase, on game time. It is a
// service of its world, made on first use.

#include "engine/core/Roster.h"
#include "engine/scene/World.h"

namespace Engine
{
class Animator;

class AnimationSystem final : public System
{
public:
    static AnimationSystem& Of(World& InWorld);

    void Run(EPhase InPhase, float InDelta) override;

    void Enlist(Animator& InAnimator) { Live.Add(InAnimator); }
    void Delist(Animator& InAnimator) { Live.Remove(InAnimator); }

private:
    Roster<Animator> Live;
};

} // namespace Engine
