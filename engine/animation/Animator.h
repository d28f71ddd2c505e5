#pragma once
// Plays an animator controller on the objects under its own: the animated objects are found by name among
// its object and that object's descendants, and their rest pose is what they held when first found.
// - It runs in the world's Animation phase, on game time, with or without a window, while it is active and
//   enabled. Enabling it starts it again from the entry state; parameters keep their values.
// - Each step: at most one transition, then time moves on, the pose is written to the objects (a property
//   the current clip does not key returns to its rest), and the events passed are dispatched, after the pose.
//   A state that is fading out fires no more events, so an interrupted swing never lands a ghost hit.
// - Parameters are set by name or by key (KeyOf, computed once); unknown ones are ignored.

#include "engine/animation/AnimatorController.h"
#include "engine/core/Json.h"
#include "engine/core/Ref.h"
#include "engine/core/Roster.h"
#include "engine/scene/Component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class Object;

class Animator : public Component
{
public:
    /// The controller's address.
    std::string Controller;
    float Speed = 1.0f;

    static void Describe(Fields<Animator>& InFields);

    /// A parameter's key for a name.
    static int KeyOf(std::string_view InName) { return AnimatorController::KeyOf(InName); }

    /// Plays InController instead of the one at the address; it starts from its entry state. A controller
    /// that was not prepared, or failed to, is refused and logged.
    void SetController(std::shared_ptr<const AnimatorController> InController);
    /// The controller, loaded from its address on first use; null when there is none.
    const AnimatorController* GetController();

    void SetInteger(int InKey, int InValue);
    void SetInteger(std::string_view InName, int InValue) { SetInteger(KeyOf(InName), InValue); }
    int GetInteger(int InKey);
    int GetInteger(std::string_view InName) { return GetInteger(KeyOf(InName)); }
    void SetTrigger(int InKey);
    void SetTrigger(std::string_view InName) { SetTrigger(KeyOf(InName)); }
    void ResetTrigger(int InKey);
    void ResetTrigger(std::string_view InName) { ResetTrigger(KeyOf(InName)); }

    /// The name of the state that plays (the one faded to, during a cross-fade); empty without a controller.
    std::string_view CurrentState() const;
    /// Seconds the current state has played, at its speed.
    double StateTime() const { return Played; }
    bool IsInTransition() const { return bBlending; }
    /// How far the cross-fade is, from 0 to 1; 1 when none runs.
    float BlendWeight() const;

    /// Finds the animated objects again at the next step, after the objects under the animator changed.
    void Rebind() { bBound = false; }

    /// One step of InDelta seconds; the animation phase calls it.
    void Advance(float InDelta);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Pose
    {
        glm::vec3 Position{0.0f};
        glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 Scale{1.0f};
    };
    struct Binding
    {
        Ref<Object> Target;
        Pose Rest;
    };

    bool Ready();
    void Restart();
    void Bind();
    void Enter(int InState, float InFade);
    void TakeTransition();
    bool MayGo(const AnimatorTransition& InTransition) const;
    /// Samples the state's clip into the shown pose.
    void SamplePose();
    /// Fades the shown pose in from the pose the last state left.
    void Blend(float InDelta);
    void Apply() const;
    void FireEvents(double InFrom, double InTo);

    std::shared_ptr<const AnimatorController> Playing;
    bool bLoadTried = false;
    std::vector<int> Values;
    std::vector<Binding> Bindings;
    std::vector<Pose> Shown;
    std::vector<Pose> From;
    std::vector<std::size_t> Passed;
    int State = 0;
    double Played = 0.0;
    bool bBound = false;
    bool bBlending = false;
    float FadeSeconds = 0.0f;
    float FadedFor = 0.0f;

    friend class Roster<Animator>;
    int RosterSlot = -1;
};

} // namespace Engine
