/*
 * Enters the body and circle components in the component registry, each under a string equal to
 * its class name.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/scene/ComponentTypes.h"

namespace Engine
{

void RegisterPhysicsTypes()
{
    ComponentTypes::Register<RigidBody2D>("RigidBody2D");
    ComponentTypes::Register<CircleCollider2D>("CircleCollider2D");
}

} // namespace Engine
