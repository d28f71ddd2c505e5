#pragma once
// One reward star of a fly-to burst. Started by SetDistort, it waits SmallDelay x its index seconds (hidden),
// then appears, scatters from where it was made and grows; then flies along a curve onto its destination
// (where that stood when the flight began), shrinking to EndScale; on landing it punches the destination,
// plays AudioSound, and goes away, taking the bunch with it when it carries the bunch (the last star does).
// A star whose destination is gone when it would fly or land simply goes away. Every tween runs on game time.

#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

#include <string>

namespace Engine
{
template <class T>
class Fields;
}

namespace Tamblo
{

class UIResVFX : public Engine::Component
{
public:
    /// The scatter's fixed length: the grow alone follows DistortDuration.
    static constexpr float ScatterSeconds = 0.35f;

    glm::vec3 DistortRange{180.0f, 150.0f, 0.0f};
    float EndScale = 0.3f;
    float SmallDelay = 0.08f;
    float DistortDuration = 0.35f;
    float PathDuration = 0.6f;
    glm::vec3 MiddlePointOffset{-1.0f, 2.0f, 0.0f};
    /// The sound played at each landing; empty plays nothing.
    std::string AudioSound;

    int Idx = 0;
    Engine::Ref<Engine::Object> Bunch;

    static void Describe(Engine::Fields<UIResVFX>& InFields);

    void SetDistort(int InIndex, Engine::Ref<Engine::Object> InDestination, Engine::Ref<Engine::Object> InBunch);
    void SetStarPath(Engine::Ref<Engine::Object> InDestination);
    void OnStarLanded(Engine::Ref<Engine::Object> InDestination);
    /// Restarts the landing punch on InStarParent from scale 1, so a stream of landings ends at scale 1.
    static void DoPunchScale(Engine::Ref<Engine::Object> InStarParent);

private:
    /// Removes the star, and the bunch when this star carries it.
    void GoAway();
};

/// The star of the bunch that makes its stars one after another through the asset catalogue.
class UIResVFXAsync : public UIResVFX
{
public:
    static void Describe(Engine::Fields<UIResVFXAsync>& InFields);
};

} // namespace Tamblo
