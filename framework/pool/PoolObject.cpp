/*
 * Stamps a copy with its pool identity and counts towards an optional timed return through
 * PoolDestroy. Enabling restarts the count, so a reused copy gets its full lifetime.
 */
#include "framework/pool/PoolObject.h"

#include "engine/core/JsonFields.h"
#include "engine/scene/World.h"
#include "framework/pool/PoolExtensionMethods.h"

namespace Tamblo
{

void PoolObject::Describe(Engine::Fields<PoolObject>& InFields)
{
    InFields.Add("Lifetime", &PoolObject::Lifetime);
}

void PoolObject::Init(std::string TagToSet, int IDToSet)
{
    PoolTag = std::move(TagToSet);
    PoolID = IDToSet;
}

std::string PoolObject::ToString() const
{
    return fmt::format("{} {} Time: {}", PoolTag, PoolID, ActivationTime);
}

void PoolObject::OnEnable()
{
    Timer = 0.0f;
    ActivationTime = static_cast<float>(GetWorld().Time().SinceSceneLoad());
}

void PoolObject::OnUpdate(float InDelta)
{
    if (Lifetime <= 0.0f)
        return;
    Timer += InDelta;
    // With Lifetime 2 and steps of 0.5, the fourth update brings Timer to 2 and returns the copy.
    if (Timer < Lifetime)
        return;
    PoolDestroy(Owner());
    Timer = 0.0f;
}

} // namespace Tamblo
