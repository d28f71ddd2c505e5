/*
 * Sorts each request by whether the object is a pooled copy, then hands it to TheObjectPool or
 * acts on the object directly. References are resolved on entry, because an object may be gone by
 * the time it is used. CustomDestroy picks the route; PoolDestroy and ADestroy carry it out.
 */
#include "framework/pool/PoolExtensionMethods.h"

#include "engine/assets/Catalogue.h"
#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "framework/pool/PoolObject.h"
#include "framework/pool/TheObjectPool.h"

namespace Tamblo
{
namespace
{
PoolObject* PooledCopy(Engine::Object& InObject)
{
    PoolObject* Copy = InObject.Find<PoolObject>();
    // A PoolObject alone is not enough: one with the default PoolID of -1 or an empty tag has no
    // pool slot to return to, so it counts as an ordinary object.
    return Copy && Copy->PoolID >= 0 && !Copy->PoolTag.empty() ? Copy : nullptr;
}
} // namespace

void CustomDestroy(Engine::Ref<Engine::Object> InObject)
{
    Engine::Object* Target = InObject.Get();
    if (!Target)
        return;
    if (PooledCopy(*Target))
        PoolDestroy(InObject);
    else
        ADestroy(InObject);
}

void PoolDestroy(Engine::Ref<Engine::Object> InObject)
{
    Engine::Object* Target = InObject.Get();
    if (!Target)
    {
        Engine::Log::Error("[ERROR] Custom Destroy on Destroed Game Object null");
        return;
    }
    if (PoolObject* Copy = Target->Find<PoolObject>())
        TheObjectPool::PutBack(Copy);
    else
        Target->Destroy();
}

void ADestroy(Engine::Ref<Engine::Object> InObject)
{
    if (Engine::Object* Target = InObject.Get())
        Engine::Catalogue::Drop(*Target);
}

Engine::Object* PoolInstantiate(const Engine::TemplateRef&, const std::string& InPoolTag, const glm::vec3& InPosition,
                                const glm::quat& InRotation)
{
    // Gives null when the tag has no pool or the pool has no copy to give, so callers must check.
    return TheObjectPool::Get(InPoolTag, InPosition, InRotation, true);
}

void PoolSetActive(Engine::Ref<Engine::Object> InObject, bool bActive)
{
    Engine::Object* Target = InObject.Get();
    if (!Target)
        return;
    if (PoolObject* Copy = PooledCopy(*Target))
        TheObjectPool::SetActive(Copy->PoolTag, *Copy, bActive);
    else
        Target->SetActive(bActive);
}

} // namespace Tamblo
