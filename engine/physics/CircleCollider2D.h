#pragma once
// A circle shape of the 2D physics. On an object with a RigidBody2D it is that body's shape; on any other
// object it stands alone, fixed where its object is (and follows it when the object is moved).
// - The radius is scaled by the object's world x scale, so a scale change resizes the circle.
// - A trigger collides with nothing. The components of its object that handle triggers hear every collider
//   that comes to overlap it, once per entry, after the physics step; what already overlaps a trigger when it
//   appears is heard at the first step after. A trigger never hears another trigger.

#include "engine/core/Roster.h"
#include "engine/scene/Component.h"

#include <glm/vec2.hpp>

namespace Engine
{
template <class T>
class Fields;
class CircleCollider2D;
class RigidBody2D;

/// Derive a component from this to hear what enters a trigger on its object.
class ITriggerHandler2D
{
public:
    virtual ~ITriggerHandler2D() = default;
    virtual void OnTriggerEnter2D(CircleCollider2D& InOther) = 0;
};

class CircleCollider2D : public Component
{
public:
    float Radius = 0.5f;
    glm::vec2 Offset{0.0f};
    bool bIsTrigger = false;

    static void Describe(Fields<CircleCollider2D>& InFields);

    /// The radius in world units, after the object's scale.
    float WorldRadius() const;
    /// The centre on the ground, after the offset.
    glm::vec2 WorldCenter() const;
    /// The body on the same object, or null when the circle stands alone.
    RigidBody2D* Body() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld2D;
    friend class Roster<CircleCollider2D>;
    int RosterSlot = -1;
    int ShapeSlot = -1;
    mutable Ref<RigidBody2D> OwnBody;
};

} // namespace Engine
