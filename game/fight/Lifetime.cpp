/*
 * Sums up frame time and destroys the owning object once the sum reaches Seconds.
 */
#include "game/fight/Lifetime.h"

#include "engine/core/JsonFields.h"
#include "engine/scene/Object.h"
#include "framework/pool/PoolExtensionMethods.h"

namespace Kelvarn
{

void Lifetime::Describe(Engine::Fields<Lifetime>& InFields)
{
    InFields.Add("Seconds", &Lifetime::Seconds);
}

void Lifetime::OnUpdate(float InDelta)
{
    Elapsed += InDelta;
    // The pending check avoids a second destroy request.
    if (Elapsed >= Seconds && !Owner().IsPendingDestroy())
        Tamblo::CustomDestroy(&Owner());
}

} // namespace Kelvarn
