/*
 * Builds pools and shared-object lookups from the designer's lists, then serves static requests
 * through the one manager instance. Init must run first, since it fills PoolDict, SceneObjDic and
 * Cam from those lists. A request tests Exist, finds the pool by tag and leaves the choice of copy
 * to GOPool; a return takes the same path using the tag stored in the copy. Add changes only the
 * list that Init reads, while RuntimeAdd builds at once.
 */
#include "framework/pool/TheObjectPool.h"

#include "framework/core/ExtensionMethods.h"

#include "engine/assets/Template.h"
#include "engine/core/JsonFields.h"
#include "framework/pool/PoolObject.h"

namespace Tamblo
{

void Pool::Describe(Engine::Fields<Pool>& InFields)
{
    InFields.Add("Tag", &Pool::Tag)
        .Add("Prefabs", &Pool::Prefabs)
        .Add("Size", &Pool::Size)
        .Add("Resize", &Pool::Resize);
}

void TheObjectPool::Describe(Engine::Fields<TheObjectPool>& InFields)
{
    InFields.Add("Pools", &TheObjectPool::Pools)
        .Add("SceneObjects", &TheObjectPool::SceneObjects)
        .Add("Materials", &TheObjectPool::Materials);
}

void TheObjectPool::Init()
{
    // Empty references are skipped, and emplace leaves an earlier entry of the same name in place.
    for (const Engine::Ref<Engine::Object>& Shared : SceneObjects)
        if (const Engine::Object* Target = Shared.Get())
            SceneObjDic.emplace(Target->Name(), Shared);
    for (const Pool& Listed : Pools)
        Build(Listed);
    // The scene is still being switched on, so the camera may not be active yet: take the one that will be.
    for (Engine::Camera* Candidate : GetWorld().FindAll<Engine::Camera>(true))
    {
        if (!Candidate->IsEnabled())
            continue;
        // An untagged camera is only a fallback: with enabled cameras A and B untagged and C
        // tagged, Cam becomes A, stays A at B, then becomes C and the search ends.
        if (!Cam || Candidate->Owner().HasTag(Engine::Camera::MainTag))
            Cam = Candidate;
        if (Candidate->Owner().HasTag(Engine::Camera::MainTag))
            break;
    }
    if (!Cam)
        Engine::Log::Error("Unable to find main Camera on the scene!", &Owner());
}

void TheObjectPool::Build(const Pool& InPool)
{
    // Only the first template is checked here. An empty list passes and gives a registered pool
    // without copies, so Has is true for it while Get yields none.
    if (!InPool.Prefabs.empty())
    {
        const Engine::Template* First = InPool.Prefabs.front().Get();
        if (!First || !First->RootHas<PoolObject>())
        {
            Engine::Log::Error("[ERROR] Missing PoolObject component! " + InPool.Tag);
            return;
        }
    }
    // With a repeated tag the pool built first is kept, and the later size and policy are ignored.
    if (PoolDict.contains(InPool.Tag))
        return;
    // The pool is built in place inside the map, whose elements keep their addresses when it
    // grows, so pointers from Find stay valid when RuntimeAdd adds another.
    PoolDict.try_emplace(InPool.Tag, InPool.Prefabs, InPool.Tag, InPool.Size, InPool.Resize, Owner());
}

GOPool* TheObjectPool::Find(const std::string& InTag)
{
    if (InTag.empty())
        return nullptr;
    auto It = PoolDict.find(InTag);
    if (It != PoolDict.end())
        return &It->second;
    Engine::Log::Error(fmt::format("{} [ERROR] Unable to Find Pool with TAG: {}", Owner().Name(), InTag));
    return nullptr;
}

Engine::Object* TheObjectPool::Get(const std::string& InTag, bool bSetPosAndRot)
{
    return Get(InTag, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), bSetPosAndRot);
}

Engine::Object* TheObjectPool::Get(const std::string& InTag, const glm::vec3& InPosition, const glm::quat& InRotation,
                                   bool bSetPosAndRot)
{
    if (!Exist())
        return nullptr;
    GOPool* Found = I().Find(InTag);
    return Found ? Found->Get(InPosition, InRotation, bSetPosAndRot) : nullptr;
}

Engine::Object* TheObjectPool::PlayVFX(const std::string& InStrID, const glm::vec3& InPosition,
                                       const glm::quat& InRotation)
{
    if (!Exist())
        return nullptr;
    const Engine::Camera* Camera = I().Cam.Get();
    // Testing the view before calling Get keeps an unseen effect from using up a copy or, under
    // REUSE, taking one that is in use.
    if (!Camera || !ExtensionMethods::IsOnScreen(*Camera, InPosition, 0.0f, 0.0f))
        return nullptr;
    return Get(InStrID, InPosition, InRotation, true);
}

void TheObjectPool::PutBack(PoolObject* InCopy)
{
    if (!Exist())
    {
        Engine::Log::Error("[ERROR] Trying to Put Back object to Pool -> But there is no TheObjectPool exists.");
        return;
    }
    if (!InCopy)
    {
        Engine::Log::Error("[ERROR] Trying to return NULL Object to the pool!");
        return;
    }
    if (GOPool* Found = I().Find(InCopy->PoolTag))
        Found->PutBack(*InCopy);
}

bool TheObjectPool::Has(const std::string& InTag)
{
    return Exist() && I().PoolDict.contains(InTag);
}

const Engine::Material* TheObjectPool::GetMaterial(int InIndex)
{
    if (!Exist())
        return nullptr;
    const std::vector<Engine::Material>& List = I().Materials;
    // With two materials, indexes 0 and 1 give a pointer, while -1 and 2 give null. The pointer
    // leads into the list itself, so it holds only while Materials is not resized.
    return InIndex >= 0 && InIndex < static_cast<int>(List.size()) ? &List[static_cast<std::size_t>(InIndex)] : nullptr;
}

Engine::Object* TheObjectPool::GetSceneObject(const std::string& InTag)
{
    if (!Exist())
        return nullptr;
    auto It = I().SceneObjDic.find(InTag);
    return It == I().SceneObjDic.end() ? nullptr : It->second.Get();
}

Engine::Object* TheObjectPool::GetTransform()
{
    return Exist() ? &I().Owner() : nullptr;
}

void TheObjectPool::SetActive(const std::string& InTag, const PoolObject& InCopy, bool bActive)
{
    if (!Exist())
        return;
    if (GOPool* Found = I().Find(InTag))
        Found->SetActive(InCopy, bActive);
}

Pool TheObjectPool::PoolOf(const Engine::TemplateRef& InTemplate, int InAmount, Pool::ResizePolicy InResize)
{
    const Engine::Template* Loaded = InTemplate.Get();
    // An unresolved template gives an empty tag; RuntimeAdd then makes no pool, because Build
    // rejects a first template that is null.
    return Pool{Loaded ? Loaded->Name() : std::string(), {InTemplate}, InAmount, InResize};
}

void TheObjectPool::Add(const Engine::TemplateRef& InTemplate, int InAmount, Pool::ResizePolicy InResize)
{
    Pool Listed = PoolOf(InTemplate, InAmount, InResize);
    for (const Pool& Existing : Pools)
        if (Existing.Tag == Listed.Tag)
            return;
    Pools.push_back(std::move(Listed));
}

void TheObjectPool::RuntimeAdd(const Engine::TemplateRef& InTemplate, int InAmount, Pool::ResizePolicy InResize)
{
    Build(PoolOf(InTemplate, InAmount, InResize));
}

} // namespace Tamblo
