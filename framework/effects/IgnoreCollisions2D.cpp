/*
 * Reads the list once, at creation, and passes each pair of colliders to the physics world, so an
 * entry added later has no effect.
 */
#include "framework/effects/IgnoreCollisions2D.h"

#include "engine/core/JsonFields.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace Tamblo
{

void IgnoreCollisions2D::Describe(Engine::Fields<IgnoreCollisions2D>& InFields)
{
    InFields.Add("IgnoreUs", &IgnoreCollisions2D::IgnoreUs);
}

void IgnoreCollisions2D::OnCreate()
{
    Engine::PhysicsWorld2D& Physics = Engine::PhysicsWorld2D::Of(GetWorld());
    // Second starts past First: three colliders give the pairs 0-1, 0-2 and 1-2. An empty
    // reference or a repeated collider is skipped.
    for (std::size_t First = 0; First < IgnoreUs.size(); ++First)
        for (std::size_t Second = First + 1; Second < IgnoreUs.size(); ++Second)
        {
            Engine::CircleCollider2D* A = IgnoreUs[First].Get();
            Engine::CircleCollider2D* B = IgnoreUs[Second].Get();
            if (A && B && A != B)
                Physics.IgnoreCollision(*A, *B);
        }
}

} // namespace Tamblo
