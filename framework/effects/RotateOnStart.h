#pragma once
// Turns its object once before its first frame: by Angles, or, with bRandomBetween, by a random angle per
// axis between 0 (or -Angles, with bUseNegativesInRandom) and Angles, from the game's generator.

#include "engine/scene/Component.h"
#include "framework/effects/ESpace.h"

#include <glm/vec3.hpp>

namespace Engine
{
template <class T>
class Fields;
}

namespace Tamblo
{

class RotateOnStart : public Engine::Component
{
public:
    bool bRandomBetween = false;
    bool bUseNegativesInRandom = false;
    glm::vec3 Angles{0.0f};
    ESpace Space = ESpace::Self;

    static void Describe(Engine::Fields<RotateOnStart>& InFields);

protected:
    void OnStart() override;
};

} // namespace Tamblo
