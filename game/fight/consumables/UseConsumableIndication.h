#pragma once
// The aiming circle on the field: hidden until a drag over the field shows it at the consumable's reach and
// in its colour, then it follows the pointer. Its colours are scene data by colour index; a colour that is
// missing or all zero leaves the particles as they are.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include <glm/vec4.hpp>

#include <glm/vec3.hpp>

#include <vector>

namespace Engine
{
class ParticleEmitter;
template <class T>
class Fields;
} // namespace Engine

namespace Kelvarn
{

class UseConsumableIndication : public Engine::Component
{
public:
    /// By colour index: 0 explosion, 1 heal, 2 reinforcement, 3 any other.
    std::vector<glm::vec4> Colors;
    /// Take the chosen colour as their start colour.
    std::vector<Engine::Ref<Engine::ParticleEmitter>> PSs;

    static void Describe(Engine::Fields<UseConsumableIndication>& InFields);

    /// Scales the circle to InScale on every axis, colours it and shows it; the position is not used.
    void OnBeginDrag(float InScale, int InColorIndex, glm::vec3 InWorldPos);
    void OnDrag(glm::vec3 InWorldPos);
    /// Hides the circle; the position is not used.
    void OnEndDrag(glm::vec3 InWorldPos);
    void SetColor(int InIndex);
};

} // namespace Kelvarn
