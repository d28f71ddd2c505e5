/*
 * Gives a marker the look of its pair group: Refresh starts the punch, picks the sprite by the
 * group number and sets the angle that RotationAt interpolates from the keys.
 */
#include "game/board/MergePairIndication.h"

#include "engine/core/JsonFields.h"
#include "engine/visual/ModelRig.h"
#include "engine/visual/Sprite.h"

#include <algorithm>

namespace Kelvarn
{

void MergePairIndication::Describe(Engine::Fields<MergePairIndication>& InFields)
{
    InFields.Add("m_spriteRenderer", &MergePairIndication::m_spriteRenderer)
        .Add("m_sprites", &MergePairIndication::m_sprites)
        .Add("m_rotation", &MergePairIndication::m_rotation);
}

void MergePairIndication::Refresh(int InIndex)
{
    PlayPunchAnimation();
    Engine::Sprite* Look = m_spriteRenderer.Get();
    if (!Look)
        return;
    // A group number past the sprite list hides the sprite instead of reading outside it; the
    // punch and the rotation still apply.
    const bool bHasLook = InIndex >= 0 && static_cast<std::size_t>(InIndex) < m_sprites.size();
    Look->SetEnabled(bHasLook);
    if (bHasLook && Look->Image != m_sprites[static_cast<std::size_t>(InIndex)])
        Look->SetImage(m_sprites[static_cast<std::size_t>(InIndex)], Look->ImagePixels);
    Look->Owner().LocalRotation = Engine::EulerDegrees({0.0f, 0.0f, RotationAt(static_cast<float>(InIndex))});
}

float MergePairIndication::RotationAt(float InAt) const
{
    if (m_rotation.empty())
        return 0.0f;
    // The search needs the keys in ascending order of x. Values at or before the first key take
    // its angle.
    if (InAt <= m_rotation.front().x)
        return m_rotation.front().y;
    for (std::size_t I = 1; I < m_rotation.size(); ++I)
    {
        const glm::vec2 From = m_rotation[I - 1];
        const glm::vec2 To = m_rotation[I];
        // InAt is past all earlier keys here, so the first key not below it closes the segment.
        // With keys (0, 0) and (2, 90), group 1 gives 0 + 90 * 1 / 2 = 45 degrees.
        if (InAt <= To.x)
            return To.x > From.x ? From.y + (To.y - From.y) * (InAt - From.x) / (To.x - From.x) : To.y;
    }
    return m_rotation.back().y;
}

} // namespace Kelvarn
