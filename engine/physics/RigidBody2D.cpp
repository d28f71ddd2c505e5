/*
 * Enlists a body with its world's physics while it is enabled; the setters change only the
 * component's own fields.
 */
#include "engine/physics/RigidBody2D.h"

#include "engine/core/NamedEnum.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace Engine
{

std::span<const std::string_view> EnumNames(EBodyType)
{
    static constexpr std::string_view Names[] = {"Dynamic", "Kinematic", "Static"};
    return Names;
}

template <>
struct JsonCodec<EBodyType> : NamedEnumCodec<EBodyType>
{
};

void RigidBody2D::Describe(Fields<RigidBody2D>& InFields)
{
    InFields.Add("BodyType", &RigidBody2D::BodyType)
        .Add("LinearDamping", &RigidBody2D::LinearDamping)
        .Add("bSimulated", &RigidBody2D::bSimulated);
}

void RigidBody2D::SetVelocity(glm::vec2 InVelocity)
{
    LinearVelocity = InVelocity;
    bVelocitySet = true;
}

EBodyType RigidBody2D::EffectiveType() const
{
    // An anchored Static stays Static; BodyType itself is kept, so lifting the anchor makes a
    // Dynamic body Dynamic again.
    return BodyType == EBodyType::Dynamic && bAnchored ? EBodyType::Kinematic : BodyType;
}

void RigidBody2D::OnEnable()
{
    PhysicsWorld2D::Of(GetWorld()).Enlist(*this);
}

void RigidBody2D::OnDisable()
{
    // Of would make the physics just to leave it; a world without one has nothing to undo.
    if (PhysicsWorld2D* Physics = GetWorld().Service<PhysicsWorld2D>())
        Physics->Delist(*this);
}

} // namespace Engine
