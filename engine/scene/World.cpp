/*
 * Runs the frame and carries objects and components from creation to release. Objects live in
 * Storage at the index they remember in StorageSlot, while RootObjects and ChildObjects only point
 * at them. A component waits in PendingStarts, is stepped from its slot in Updatables and leaves
 * through DoomedComponents. Callbacks can change these lists during a walk, so the walks go by
 * index or over a list moved aside, and an updatable is emptied in place rather than erased.
 * Destroying is mostly two steps, a mark now and the work in RunDestruction, which the scene
 * switch and the destructor also use.
 */
#include "engine/scene/World.h"

#include "engine/async/Scheduler.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/tween/Tweens.h"

#include <algorithm>

namespace Engine
{
namespace
{
World* CurrentWorld = nullptr;
constexpr float MaxFrameSeconds = 0.1f;
} // namespace

World::World()
{
    if (CurrentWorld)
        Log::Error("A second world was started while one runs; the new one takes over.");
    CurrentWorld = this;
    TaskScheduler = std::make_unique<Scheduler>(*this);
    TweenSystem = std::make_unique<Tweens>(*this);
}

World::~World()
{
    // Every object goes, kept ones too, with its callbacks; then the tasks still waiting, then the services.
    for (Object* R : std::vector<Object*>(RootObjects))
        MarkForDestroy(*R);
    // The scheduler and the tweens still exist at this point, so an OnDestroy callback can reach
    // them; resetting them first would leave Tasks() and TweenRunner() dereferencing null.
    RunDestruction();
    TweenSystem.reset();
    TaskScheduler.reset();
    if (Preferences* Store = Service<Preferences>())
        Store->Sync();
    Systems.clear();
    for (auto It = ServiceOrder.rbegin(); It != ServiceOrder.rend(); ++It)
        Services.erase(*It);
    // A later world may have taken the pointer over; clearing it then would make Current() null
    // while that world runs.
    if (CurrentWorld == this)
        CurrentWorld = nullptr;
}

World* World::Current()
{
    return CurrentWorld;
}

Object& World::Create(std::string InName, Object* InParent)
{
    auto Made = std::make_unique<Object>(*this, std::move(InName));
    Object& O = *Made;
    // The slot is the index the object is about to get, so it must be read before the push.
    // Release relies on Storage[StorageSlot] being this object.
    O.StorageSlot = static_cast<std::uint32_t>(Storage.size());
    Storage.push_back(std::move(Made));
    O.ParentObject = InParent;
    (InParent ? InParent->ChildObjects : RootObjects).push_back(&O);
    O.bActiveInTree = !InParent || InParent->bActiveInTree;
    return O;
}

// Only the part before the first slash is matched here: for "Root/Arm/Hand" a root named "Root" is
// asked for "Arm/Hand". The first root of that name decides; if it has no such child, later roots
// of the same name are not tried.
Object* World::Find(std::string_view InPath) const
{
    const std::size_t Slash = InPath.find('/');
    const std::string_view First = InPath.substr(0, Slash);
    for (Object* R : RootObjects)
        if (R->Name() == First && !R->bPendingDestroy)
            return Slash == std::string_view::npos ? R : R->Find(InPath.substr(Slash + 1));
    return nullptr;
}

void World::Step(float InDelta)
{
    // A negative delta becomes 0. The cap applies before the scale and to both clocks: a frame of
    // 0.25 s at scale 0.5 adds 0.1 to UnscaledNow and 0.05 to Now.
    const float Unscaled = std::clamp(InDelta, 0.0f, MaxFrameSeconds);
    const float Scaled = Unscaled * Clock.Scale;
    ++Clock.Frame;
    Clock.UnscaledDelta = Unscaled;
    Clock.Delta = Scaled;
    Clock.UnscaledNow += Unscaled;
    Clock.Now += Scaled;

    RunSystems(EPhase::Input, Scaled);
    RunStarts();
    RunSystems(EPhase::Physics, Scaled);
    RunUpdates(false, Scaled);
    TaskScheduler->Run();
    TweenSystem->Advance(Scaled, Unscaled);
    RunSystems(EPhase::Animation, Scaled);
    RunUpdates(true, Scaled);
    RunSystems(EPhase::Camera, Scaled);
    RunDestruction();
    if (bSceneRequested)
        SwitchScene();
    if (Preferences* Store = Service<Preferences>())
        Store->Commit();
    RunSystems(EPhase::Draw, Scaled);
}

void World::LoadScene(std::string InAddress)
{
    PendingScene = std::move(InAddress);
    bSceneRequested = true;
}

void World::SwitchScene()
{
    // Cleared before the work, so a request made by the builder or by a listener of
    // EventSceneLoaded stands and is served at the end of the next frame.
    bSceneRequested = false;
    for (Object* R : std::vector<Object*>(RootObjects))
        if (!R->bKeptAcrossScenes)
            MarkForDestroy(*R);
    RunDestruction();
    // The builder and the event get a reference to CurrentScene. A LoadScene call from inside them
    // writes PendingScene and so leaves that string alone.
    CurrentScene = PendingScene;
    Clock.SceneStart = Clock.Now;
    if (!BuildScene || !BuildScene(*this, CurrentScene))
        Log::Error(fmt::format("Unable to load the scene {}", CurrentScene));
    EventSceneLoaded.Raise(CurrentScene);
}

void World::AddSystem(std::shared_ptr<System> InSystem, std::vector<EPhase> InPhases)
{
    Systems.push_back({std::move(InSystem), std::move(InPhases)});
}

void World::RunSystems(EPhase InPhase, float InDelta)
{
    // Systems run in the order they were added. The size is read again each round, so a system
    // added during the phase is reached in it too.
    for (std::size_t I = 0; I < Systems.size(); ++I)
        for (EPhase P : Systems[I].Phases)
            if (P == InPhase)
                Systems[I].Target->Run(InPhase, InDelta);
}

// Gives the component a slot in Updatables, unless it has declined both steps, in which case it
// takes no slot.
void World::Enlist(Component& InComponent)
{
    if (InComponent.bNoUpdate && InComponent.bNoLateUpdate)
        return;
    InComponent.UpdateSlot = static_cast<int>(Updatables.size());
    Updatables.push_back({&InComponent, !InComponent.bNoUpdate, !InComponent.bNoLateUpdate});
}

// Empties the slot instead of erasing it, because erasing would shift the entries behind it, and
// with them the UpdateSlot of other components and the index of a running pass. The check that the
// slot holds this very component makes a stale slot number harmless.
void World::Delist(Component& InComponent)
{
    if (InComponent.UpdateSlot >= 0 && InComponent.UpdateSlot < static_cast<int>(Updatables.size()) &&
        Updatables[InComponent.UpdateSlot].Target == &InComponent)
    {
        Updatables[InComponent.UpdateSlot] = Updatable{nullptr, false, false};
        ++UpdatableHoles;
    }
    InComponent.UpdateSlot = -1;
}

void World::QueueStart(Component& InComponent)
{
    InComponent.bStartQueued = true;
    PendingStarts.push_back(Ref<Component>(&InComponent));
}

void World::RunStarts()
{
    // Starts may enable more components; those start in this phase too.
    for (std::size_t I = 0; I < PendingStarts.size(); ++I)
    {
        Component* C = PendingStarts[I].Get();
        if (!C)
            continue;
        // Cleared before the tests below, so a component skipped for being disabled can be queued
        // again.
        C->bStartQueued = false;
        if (C->bStarted || C->bPendingDestroy)
            continue;
        if (!C->bLive)
            continue; // starts when it is next enabled
        // Set before the call, so OnStart already sees the component as started, and a second
        // entry for it in the queue is skipped.
        C->bStarted = true;
        C->OnStart();
    }
    PendingStarts.clear();
}

// Takes one pass, late or not, over the entries present when it begins; components enlisted during
// the pass wait for the next one. Closing the gaps comes after the loop because it moves entries.
void World::RunUpdates(bool bLate, float InDelta)
{
    const std::size_t Count = Updatables.size();
    for (std::size_t I = 0; I < Count; ++I)
    {
        if (!(bLate ? Updatables[I].bLateUpdates : Updatables[I].bUpdates))
            continue;
        Component* C = Updatables[I].Target;
        if (!C || !C->bStarted || !C->bLive)
            continue;
        if (bLate)
            C->OnLateUpdate(InDelta);
        else
            C->OnUpdate(InDelta);
        // A step may have destroyed or disabled the component, or grown the list; only a live one is still in
        // its slot. A step that does nothing has said so, once.
        if (Updatable& Entry = Updatables[I];
            Entry.Target == C && (Entry.bUpdates == C->bNoUpdate || Entry.bLateUpdates == C->bNoLateUpdate))
        {
            Entry.bUpdates = !C->bNoUpdate;
            Entry.bLateUpdates = !C->bNoLateUpdate;
            if (!Entry.bUpdates && !Entry.bLateUpdates)
                Delist(*C);
        }
    }
    // With 12 entries, 3 holes do not close the list up (12 > 12 is false) but 4 do. The slots
    // must be renumbered right after the erase, since Delist finds entries by them.
    if (UpdatableHoles * 4 > Updatables.size())
    {
        std::erase_if(Updatables, [](const Updatable& InEntry) { return !InEntry.Target; });
        for (std::size_t I = 0; I < Updatables.size(); ++I)
            Updatables[I].Target->UpdateSlot = static_cast<int>(I);
        UpdatableHoles = 0;
    }
}

void World::MarkForDestroy(Object& InObject)
{
    if (InObject.bPendingDestroy)
        return;
    // The flag keeps an object from being listed twice, and it hides a top-level object from Find
    // before it is gone.
    InObject.bPendingDestroy = true;
    DoomedObjects.push_back(Ref<Object>(&InObject));
}

void World::MarkForDestroy(Component& InComponent)
{
    if (InComponent.bPendingDestroy)
        return;
    InComponent.bPendingDestroy = true;
    DoomedComponents.push_back(Ref<Component>(&InComponent));
}

void World::RunDestruction()
{
    // OnDestroy may destroy more; keep going until nothing is left.
    while (!DoomedObjects.empty() || !DoomedComponents.empty())
    {
        // The batch is moved aside so that callbacks can add to the member list during the walk;
        // what they add is handled in the next round of the outer loop.
        std::vector<Ref<Component>> Components = std::move(DoomedComponents);
        DoomedComponents.clear();
        for (const Ref<Component>& C : Components)
            if (Component* Target = C.Get())
                DestroyNow(*Target);
        std::vector<Ref<Object>> Objects = std::move(DoomedObjects);
        DoomedObjects.clear();
        for (const Ref<Object>& O : Objects)
            if (Object* Target = O.Get())
                DestroyNow(*Target);
    }
}

// Disables the component, then calls OnDestroy, then removes it from its owner. The list is
// searched after the callbacks, so changes they make to it cannot leave an outdated position.
void World::DestroyNow(Component& InComponent)
{
    Object& Owner = InComponent.Owner();
    if (InComponent.bLive)
        Owner.DisableComponent(InComponent);
    if (InComponent.bCreated)
        InComponent.OnDestroy();
    auto& List = Owner.ComponentList;
    auto It = std::find_if(List.begin(), List.end(), [&](const auto& P) { return P.get() == &InComponent; });
    if (It != List.end())
        List.erase(It);
}

// Runs the callbacks of a whole subtree, children before their parent, without freeing any object.
void World::TearDown(Object& InObject)
{
    for (Object* C : std::vector<Object*>(InObject.ChildObjects))
        TearDown(*C);
    for (auto& S : Systems)
        S.Target->OnObjectDestroyed(InObject);
    for (std::size_t I = 0; I < InObject.ComponentList.size(); ++I)
    {
        Component& C = *InObject.ComponentList[I];
        if (C.bLive)
            InObject.DisableComponent(C);
        if (C.bCreated)
        {
            // Cleared before the call, so tearing the same component down again does not call
            // OnDestroy a second time.
            C.bCreated = false;
            C.OnDestroy();
        }
    }
}

// All callbacks of the subtree run while it still hangs in the tree; only then is the object
// unlinked and its storage freed.
void World::DestroyNow(Object& InObject)
{
    TearDown(InObject);
    std::vector<Object*>& Siblings = InObject.ParentObject ? InObject.ParentObject->ChildObjects : RootObjects;
    std::erase(Siblings, &InObject);
    InObject.ParentObject = nullptr;
    Release(InObject);
}

// Frees the subtree from the bottom up. The object's own slot is read after its children are
// released, because each release can move the last stored object, possibly this one, into another
// slot.
void World::Release(Object& InObject)
{
    for (Object* C : InObject.ChildObjects)
    {
        C->ParentObject = nullptr;
        Release(*C);
    }
    InObject.ChildObjects.clear();
    // Swap the last stored object into this slot, then drop this one.
    const std::size_t Slot = InObject.StorageSlot;
    // Held locally, so the object is destroyed when the function returns, after Storage is
    // consistent again. Releasing slot 1 of A, B, C, D puts D in slot 1 and sets its StorageSlot
    // to 1.
    std::unique_ptr<Object> Doomed = std::move(Storage[Slot]);
    if (Slot != Storage.size() - 1)
    {
        Storage[Slot] = std::move(Storage.back());
        Storage[Slot]->StorageSlot = static_cast<std::uint32_t>(Slot);
    }
    Storage.pop_back();
}

} // namespace Engine
