#pragma once
// Turns its object steadily by RotateSpeed degrees per second of game time about each axis, in Space.
// A zero speed switches the component off before its first frame, so it costs nothing.

#include "engine/scene/Component.h"
#include "framework/effects/ESpace.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Engine
{
template <class T>
class Fields;
}

namespace Tamblo
{

/// Turns InObject by InDegrees (about x, then y, then z) in InSpace.
void TurnBy(Engine::Object& InObject, const glm::vec3& InDegrees, ESpace InSpace);

class Rotate : public Engine::Component
{
public:
    glm::vec3 RotateSpeed{0.0f};
    ESpace Space = ESpace::Self;

    static void Describe(Engine::Fields<Rotate>& InFields);

protected:
    void OnStart() override;
    void OnUpdate(float InDelta) override;
};

} // namespace Tamblo
