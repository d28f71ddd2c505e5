#pragma once
// A marker on a squad that has a partner to merge with. Each pair group has its own look: the sprite of its
// number and a turn about the vertical axis read from a curve by that number.

#include "engine/core/Ref.h"
#include "game/board/MergePairMarker.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace Engine
{
template <class T>
class Fields;
class Sprite;
} // namespace Engine

namespace Kelvarn
{

class MergePairIndication : public MergePairMarker
{
public:
    Engine::Ref<Engine::Sprite> m_spriteRenderer;
    /// The image of each group number.
    std::vector<std::string> m_sprites;
    /// Keys (group number, degrees), joined by straight lines and held flat beyond the ends.
    std::vector<glm::vec2> m_rotation;

    static void Describe(Engine::Fields<MergePairIndication>& InFields);

    void Refresh(int InIndex);

    /// The curve's value at InAt; 0 without keys.
    float RotationAt(float InAt) const;
};

} // namespace Kelvarn
