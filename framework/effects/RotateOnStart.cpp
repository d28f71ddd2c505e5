/*
 * Works out one turn from the settings and hands it to TurnBy.
 */
#include "framework/effects/RotateOnStart.h"

#include "engine/core/JsonFields.h"
#include "engine/core/Random.h"
#include "framework/effects/Rotate.h"

namespace Tamblo
{

void RotateOnStart::Describe(Engine::Fields<RotateOnStart>& InFields)
{
    InFields.Add("bRandomBetween", &RotateOnStart::bRandomBetween)
        .Add("bUseNegativesInRandom", &RotateOnStart::bUseNegativesInRandom)
        .Add("Angles", &RotateOnStart::Angles)
        .Add("Space", &RotateOnStart::Space);
}

void RotateOnStart::OnStart()
{
    glm::vec3 Turn = Angles;
    // Draws separately for each axis: Angles of (0, 90, 0) with negatives allowed give a y between
    // -90 and 90, while x and z stay 0.
    if (bRandomBetween)
        for (int Axis = 0; Axis < 3; ++Axis)
            Turn[Axis] = Engine::Random::Game().Range(bUseNegativesInRandom ? -Angles[Axis] : 0.0f, Angles[Axis]);
    TurnBy(Owner(), Turn, Space);
}

} // namespace Tamblo
