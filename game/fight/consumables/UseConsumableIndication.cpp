/*
 * Shows, moves and hides the aiming circle through the object it sits on: scale gives the reach,
 * position follows the pointer and the active state is the visibility.
 */
#include "game/fight/consumables/UseConsumableIndication.h"

#include "engine/core/JsonFields.h"
#include "engine/visual/ParticleEmitter.h"

#include <glm/geometric.hpp>

namespace Kelvarn
{
namespace
{
/// The engine's colour equality: the four channels within a squared distance of 1e-10.
bool SameColor(const glm::vec4& InA, const glm::vec4& InB)
{
    const glm::vec4 Gap = InA - InB;
    // A gap of 0.001 in one channel squares to 1e-6, far above the limit, so only nearly identical
    // colours match.
    return glm::dot(Gap, Gap) < 1e-10f;
}
} // namespace

void UseConsumableIndication::Describe(Engine::Fields<UseConsumableIndication>& InFields)
{
    InFields.Add("Colors", &UseConsumableIndication::Colors).Add("PSs", &UseConsumableIndication::PSs);
}

void UseConsumableIndication::OnBeginDrag(float InScale, int InColorIndex, glm::vec3 /*InWorldPos*/)
{
    // Scale and colour come before activation, so particles started by it already use them.
    Owner().LocalScale = glm::vec3(InScale);
    SetColor(InColorIndex);
    Owner().SetActive(true);
}

void UseConsumableIndication::OnDrag(glm::vec3 InWorldPos)
{
    Owner().SetPosition(InWorldPos);
}

void UseConsumableIndication::OnEndDrag(glm::vec3 /*InWorldPos*/)
{
    Owner().SetActive(false);
}

void UseConsumableIndication::SetColor(int InIndex)
{
    // With three colours, index 3 is not listed and gives all zero, which the next test treats as
    // no colour.
    const bool bListed = InIndex >= 0 && static_cast<std::size_t>(InIndex) < Colors.size();
    const glm::vec4 Chosen = bListed ? Colors[static_cast<std::size_t>(InIndex)] : glm::vec4(0.0f);
    if (SameColor(Chosen, glm::vec4(0.0f)))
        return;
    for (const Engine::Ref<Engine::ParticleEmitter>& System : PSs)
        if (Engine::ParticleEmitter* Live = System.Get())
            Live->StartColor = Engine::Rgba(Chosen);
}

} // namespace Kelvarn
