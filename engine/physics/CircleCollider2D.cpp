/*
 * Derives a circle's world radius and centre from its object each time they are asked, so a moved
 * or rescaled object needs no notice, and enters or leaves the physics world as the circle is
 * enabled or disabled.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/core/JsonFields.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/scene/Object.h"

#include <cmath>

namespace Engine
{

void CircleCollider2D::Describe(Fields<CircleCollider2D>& InFields)
{
    InFields.Add("Radius", &CircleCollider2D::Radius)
        .Add("Offset", &CircleCollider2D::Offset)
        .Add("bIsTrigger", &CircleCollider2D::bIsTrigger);
}

float CircleCollider2D::WorldRadius() const
{
    return Radius * std::abs(Owner().LossyScale().x);
}

glm::vec2 CircleCollider2D::WorldCenter() const
{
    // The offset is scaled but not turned: offset (1, 0) at x scale -2 lands 2 along +x.
    return glm::vec2(Owner().Position()) + Offset * std::abs(Owner().LossyScale().x);
}

RigidBody2D* CircleCollider2D::Body() const
{
    // Looked up until found: a body can be added after its circle.
    if (!OwnBody)
        OwnBody = Owner().Find<RigidBody2D>();
    return OwnBody.Get();
}

void CircleCollider2D::OnEnable()
{
    PhysicsWorld2D::Of(GetWorld()).Enlist(*this);
}

void CircleCollider2D::OnDisable()
{
    if (PhysicsWorld2D* Physics = GetWorld().Service<PhysicsWorld2D>())
        Physics->Delist(*this);
}

} // namespace Engine
