/*
 * Hands out ready-made copies of templates and takes them back instead of building and destroying
 * them. An idle copy waits in a queue; a copy in use sits in the slot numbered by its PoolID. Get
 * moves a copy from queue to slot, while PutBack and RemoveObjectFromUse move it back, and the
 * slot tells which state it is in. When the queue is empty, the resize policy decides whether to
 * recall a copy, build one or give none.
 */
#include "framework/pool/GOPool.h"

#include "engine/assets/Catalogue.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "framework/pool/IPoolObject.h"
#include "framework/pool/PoolObject.h"

namespace Tamblo
{

GOPool::GOPool(std::vector<Engine::TemplateRef> InPrefabs, std::string InTag, int InSize, Pool::ResizePolicy InResize,
               Engine::Object& InParent)
    : Prefabs(std::move(InPrefabs)), Tag(std::move(InTag)), Resize(InResize), Parent(InParent)
{
    // With no prefab, size or tag the pool stays unusable: no node is created and Get returns
    // null.
    if (Prefabs.empty() || InSize <= 0 || Tag.empty())
        return;
    bUsable = true;
    ObjectsInUse.resize(static_cast<std::size_t>(InSize));
    PoolTransformn = InParent.GetWorld().Create(Tag, &InParent);
    for (int Id = 0; Id < InSize; ++Id)
        AddObject(Id);
}

void GOPool::AddObject(int InId)
{
    // Takes the prefabs in turn: with three of them, ids 0 to 4 use prefabs 0, 1, 2, 0, 1. The
    // turn moves on even when the copy cannot be built.
    const int Index = LastInstantiatedPrefabIndex % static_cast<int>(Prefabs.size());
    LastInstantiatedPrefabIndex = Index + 1;
    const Engine::TemplateRef& Prefab = Prefabs[static_cast<std::size_t>(Index)];
    Engine::Object* Node = PoolTransformn.Get();
    Engine::Catalogue* Assets = Node ? Node->GetWorld().Service<Engine::Catalogue>() : nullptr;
    std::shared_ptr<const Engine::Template> Loaded = Prefab.Shared();
    if (!Loaded && Assets && !Prefab.Address().empty())
        Loaded = Assets->LoadTemplate(Prefab.Address());
    // Built inactive: a pooled copy has its first callbacks when it is first handed out.
    Engine::Object* Copy = Loaded && Assets ? Assets->InstantiateNow(*Loaded, Node, false) : nullptr;
    if (!Copy)
    {
        Engine::Log::Error("[ERROR] Error while adding objects to the pool!");
        return;
    }
    PoolObject* Pooled = Copy->Find<PoolObject>();
    if (!Pooled)
    {
        // Not poolable: left as any instance of its template would be.
        Copy->SetActive(Loaded->IsActive());
        // The copy stays under the pool's node but is never queued, so Get cannot hand it out and
        // the slot for its id stays empty.
        return;
    }
    Pooled->Init(Tag, InId);
    AvailableObjects.push_back(Engine::Ref<Engine::Object>(Copy));
}

Engine::Object* GOPool::Get(const glm::vec3& InPosition, const glm::quat& InRotation, bool bSetPosAndRot)
{
    if (!bUsable)
        return nullptr;
    if (AvailableObjects.empty())
    {
        if (Resize == Pool::ResizePolicy::REUSE)
            RemoveObjectFromUse();
        else if (Resize == Pool::ResizePolicy::GROW)
        {
            // The new id is the slot count before growth, so the slot appended next is the one it
            // indexes. If building fails, the queue is still empty and Get returns null.
            AddObject(static_cast<int>(ObjectsInUse.size()));
            ObjectsInUse.emplace_back();
        }
    }
    // A queued copy that something destroyed behind the pool's back is skipped.
    Engine::Object* Copy = nullptr;
    while (!Copy && !AvailableObjects.empty())
    {
        Copy = AvailableObjects.front().Get();
        AvailableObjects.pop_front();
    }
    if (!Copy)
        return nullptr;
    if (bSetPosAndRot)
    {
        // Placed before it is activated, so code that runs on activation already finds it in
        // position.
        Copy->SetPosition(InPosition);
        Copy->SetRotation(InRotation);
    }
    Copy->SetActive(true);
    const PoolObject* Pooled = Copy->Find<PoolObject>();
    ObjectsInUse[static_cast<std::size_t>(Pooled->PoolID)] = Engine::Ref<Engine::Object>(Copy);
    if (IPoolObject* Listener = Copy->Find<IPoolObject>())
        Listener->PoolBeginPlay();
    return Copy;
}

// Recalls one copy for Get under the REUSE policy. With activation times 4, 9 and 9 for ids 0 to
// 2, id 1 is taken. Its listener hears PoolEndPlay before the copy is switched off and queued.
void GOPool::RemoveObjectFromUse()
{
    // The most recently activated; strictly later, so the lowest id wins a tie.
    int Latest = -1;
    float LatestTime = 0.0f;
    for (std::size_t Id = 0; Id < ObjectsInUse.size(); ++Id)
    {
        const Engine::Object* Copy = ObjectsInUse[Id].Get();
        if (!Copy)
            continue;
        const float Time = Copy->Find<PoolObject>()->ActivationTime;
        if (Latest < 0 || Time > LatestTime)
        {
            Latest = static_cast<int>(Id);
            LatestTime = Time;
        }
    }
    if (Latest < 0)
    {
        Engine::Log::Error(fmt::format("[ERROR] RemoveObjectFromUse:( {} {}", Tag, -1));
        return;
    }
    Engine::Object* Copy = ObjectsInUse[static_cast<std::size_t>(Latest)].Get();
    if (IPoolObject* Listener = Copy->Find<IPoolObject>())
        Listener->PoolEndPlay();
    ObjectsInUse[static_cast<std::size_t>(Latest)] = {};
    Copy->SetActive(false);
    AvailableObjects.push_back(Engine::Ref<Engine::Object>(Copy));
}

void GOPool::PutBack(PoolObject& InCopy)
{
    const int Id = InCopy.PoolID;
    // This also catches copies returned after Clear, when there are no slots left.
    if (Id < 0 || Id >= static_cast<int>(ObjectsInUse.size()))
    {
        Engine::Log::Error(fmt::format("[ERROR] ObjectsInUse Capacity is nit proper! PoolID: {} Capacity: {}", Id,
                                       ObjectsInUse.size()));
        return;
    }
    Engine::Ref<Engine::Object>& Slot = ObjectsInUse[static_cast<std::size_t>(Id)];
    if (!Slot)
        return; // already idle: a copy is never queued twice
    // Emptied before the listener runs, so a second PutBack from within PoolEndPlay finds the slot
    // empty and returns.
    Slot = {};
    Engine::Object& Copy = InCopy.Owner();
    if (IPoolObject* Listener = Copy.Find<IPoolObject>())
        Listener->PoolEndPlay();
    // A user may have attached the copy elsewhere, so it goes back under the pool's node if that
    // still exists.
    if (Engine::Object* Node = PoolTransformn.Get())
        Copy.SetParent(Node, false);
    Copy.SetActive(false);
    AvailableObjects.push_back(Engine::Ref<Engine::Object>(Copy));
}

// Switches a copy that is in use on or off without returning it: its slot stays taken. An idle
// copy has an empty slot and is left alone.
void GOPool::SetActive(const PoolObject& InCopy, bool bActive)
{
    const int Id = InCopy.PoolID;
    if (Id < 0 || Id >= static_cast<int>(ObjectsInUse.size()))
        return;
    if (Engine::Object* Copy = ObjectsInUse[static_cast<std::size_t>(Id)].Get())
        Copy->SetActive(bActive);
}

// Counts the node's children, not the pool's lists, so a copy in use under another parent is
// missing from the number.
int GOPool::Count() const
{
    const Engine::Object* Node = PoolTransformn.Get();
    return Node ? static_cast<int>(Node->Children().size()) : 0;
}

// Drops idle copies and those in use, wherever they are attached, but keeps the node. The pool
// stays usable: under GROW the next Get builds a copy with id 0 again.
void GOPool::Clear()
{
    for (const Engine::Ref<Engine::Object>& Idle : AvailableObjects)
        if (Engine::Object* Copy = Idle.Get())
            Engine::Catalogue::Drop(*Copy);
    for (const Engine::Ref<Engine::Object>& InUse : ObjectsInUse)
        if (Engine::Object* Copy = InUse.Get())
            Engine::Catalogue::Drop(*Copy);
    AvailableObjects.clear();
    ObjectsInUse.clear();
}

} // namespace Tamblo
