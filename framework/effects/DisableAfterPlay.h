#pragma once
// Puts a one-shot particle effect away once it has played: after its duration (at its simulation speed) and
// Delay more seconds of game time, its object goes back to its pool or is destroyed (bDestroy), or is only
// switched off. Switching the component off cancels the wait.

#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/visual/ParticleEmitter.h"

namespace Engine
{
template <class T>
class Fields;
}

namespace Tamblo
{

class DisableAfterPlay : public Engine::Component
{
public:
    Engine::Ref<Engine::ParticleEmitter> PS;
    bool bDestroy = false;
    float Delay = 0.0f;

    static void Describe(Engine::Fields<DisableAfterPlay>& InFields);

    void AfterPlay();

protected:
    void OnEnable() override;

private:
    Engine::Routine AfterPlayIn(float InSeconds);

    Engine::Routine Pending;
};

} // namespace Tamblo
