#pragma once
// A body of the 2D physics on the ground plane (x, y). Circles without gravity that never sleep; the body
// turns only when its object is turned, never by a contact.
// - The physics writes the body's x and y back to its object after each step and keeps the object's z. A move
//   of the object by anything else takes the body along at the next step.
// - A body that is not simulated takes part in nothing: no contacts, no triggers, no moves.
// - Anchored turns a dynamic body kinematic for as long as it lasts: others slide round it and cannot shove it.
// Lives from its enabling to its disabling; the colliders on its object are its shapes.

#include "engine/core/Roster.h"
#include "engine/scene/Component.h"

#include <glm/vec2.hpp>

namespace Engine
{
template <class T>
class Fields;

enum class EBodyType : int
{
    Dynamic,
    Kinematic,
    Static
};

class RigidBody2D : public Component
{
public:
    EBodyType BodyType = EBodyType::Dynamic;
    /// Velocity lost per second, as a share.
    float LinearDamping = 0.0f;

    static void Describe(Fields<RigidBody2D>& InFields);

    bool IsSimulated() const { return bSimulated; }
    void SetSimulated(bool bInSimulated) { bSimulated = bInSimulated; }
    bool IsAnchored() const { return bAnchored; }
    void SetAnchored(bool bInAnchored) { bAnchored = bInAnchored; }

    /// World units per second; a velocity set now holds from the next step.
    glm::vec2 Velocity() const { return LinearVelocity; }
    void SetVelocity(glm::vec2 InVelocity);

    /// What the physics makes of the body now.
    EBodyType EffectiveType() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld2D;
    friend class Roster<RigidBody2D>;
    int RosterSlot = -1;
    int BodySlot = -1;
    bool bSimulated = true;
    bool bAnchored = false;
    bool bVelocitySet = false;
    glm::vec2 LinearVelocity{0.0f};
};

} // namespace Engine
