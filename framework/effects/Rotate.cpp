/*
 * Turns an object about its own or the world's axes; Rotate does so every frame, and RotateOnStart
 * shares TurnBy.
 */
#include "framework/effects/Rotate.h"

#include "engine/core/JsonFields.h"
#include "engine/visual/ModelRig.h"

#include <glm/geometric.hpp>

namespace Tamblo
{

void TurnBy(Engine::Object& InObject, const glm::vec3& InDegrees, ESpace InSpace)
{
    const glm::quat Turn = Engine::EulerDegrees(InDegrees);
    // The order of the product picks the space: Turn on the right acts about the object's own
    // axes, on the left about the world's.
    if (InSpace == ESpace::Self)
        InObject.LocalRotation = InObject.LocalRotation * Turn;
    else
        InObject.SetRotation(Turn * InObject.Rotation());
}

void Rotate::Describe(Engine::Fields<Rotate>& InFields)
{
    InFields.Add("RotateSpeed", &Rotate::RotateSpeed).Add("Space", &Rotate::Space);
}

void Rotate::OnStart()
{
    // Compares the squared length, so a speed below about 0.00001 degrees per second counts as
    // zero.
    if (glm::dot(RotateSpeed, RotateSpeed) < 1e-10f)
        SetEnabled(false);
}

void Rotate::OnUpdate(float InDelta)
{
    TurnBy(Owner(), RotateSpeed * InDelta, Space);
}

} // namespace Tamblo
