#pragma once
// The world: it owns every object, runs the frame, and owns the services that live as long as it does.
// One frame, in this order: input; starts; physics and triggers; updates; tasks, timers and loads; tweens and
// animation; late updates; camera; destruction; the store's commit; the draw list.
// Frame time is capped at 0.1 s. Ending a world and starting another in the same process leaves nothing behind.

#include "engine/core/Event.h"
#include "engine/scene/Object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Engine
{
class Scheduler;
class Tweens;
class Preferences;

/// The clocks of the current frame. Scaled time is game time; unscaled time runs on while the game stands still.
struct FrameTime
{
    float Delta = 0.0f;
    float UnscaledDelta = 0.0f;
    double Now = 0.0;
    double UnscaledNow = 0.0;
    double SceneStart = 0.0;
    std::uint64_t Frame = 0;
    float Scale = 1.0f;

    double SinceSceneLoad() const { return Now - SceneStart; }
};

enum class EPhase
{
    Input,
    Physics,
    Animation,
    Camera,
    Draw
};

/// A part of the engine that works in one or more phases of the frame (physics, animation, drawing...).
class System
{
public:
    virtual ~System() = default;
    virtual void Run(EPhase InPhase, float InDelta) = 0;
    /// Called when an object is about to be destroyed, before its components are.
    virtual void OnObjectDestroyed(Object& /*InObject*/) {}
};

class World
{
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The running world, or null.
    static World* Current();

    /// A new, active, empty object at the end of InParent's children (none: the top of the scene).
    Object& Create(std::string InName, Object* InParent = nullptr);
    const std::vector<Object*>& Roots() const { return RootObjects; }
    /// The first top-level object of that name, or one found by a path from the top ("Root/Child").
    Object* Find(std::string_view InPath) const;

    /// The first active T in the scene, depth first from the first root; inactive ones too when asked.
    template <class T>
    T* FindFirst(bool bIncludeInactive = false) const
    {
        for (Object* R : RootObjects)
            if (T* Found = R->FindInChildren<T>(bIncludeInactive))
                return Found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindAll(bool bIncludeInactive = false) const
    {
        std::vector<T*> Found;
        for (Object* R : RootObjects)
            R->FindAllInChildren<T>(Found, bIncludeInactive);
        return Found;
    }

    /// Runs one frame of InDelta seconds (capped at 0.1 s).
    void Step(float InDelta);
    const FrameTime& Time() const { return Clock; }
    void SetTimeScale(float InScale) { Clock.Scale = InScale; }

    /// Destroys InObject and its subtree now, with their callbacks, instead of at the end of the frame. Not for
    /// use from a callback of a component in that subtree.
    void DestroyImmediately(Object& InObject) { DestroyNow(InObject); }

    /// Replaces every object not kept across scenes with the scene InAddress, at the end of this frame.
    void LoadScene(std::string InAddress);
    using SceneBuilder = std::function<bool(World&, const std::string&)>;
    /// How a scene address becomes objects; the asset catalogue installs it.
    void SetSceneBuilder(SceneBuilder InBuilder) { BuildScene = std::move(InBuilder); }
    const std::string& SceneName() const { return CurrentScene; }
    /// Raised with the scene's address once a requested scene has been built (or failed to build).
    Event<const std::string&> EventSceneLoaded;

    Scheduler& Tasks() { return *TaskScheduler; }
    Tweens& TweenRunner() { return *TweenSystem; }

    /// Services owned by the world: the store, the catalogue, physics and the like, found by type. When the
    /// world ends they go in the reverse order they were first set, so each may use those set before it.
    template <class T>
    T* Service() const
    {
        auto It = Services.find(std::type_index(typeid(T)));
        return It == Services.end() ? nullptr : static_cast<T*>(It->second.get());
    }
    template <class T>
    T& SetService(std::shared_ptr<T> InService)
    {
        T& Result = *InService;
        const std::type_index Key(typeid(T));
        if (!Services.contains(Key))
            ServiceOrder.push_back(Key);
        Services[Key] = std::move(InService);
        return Result;
    }

    /// Adds a system that works in the given phases; the world keeps it until it ends.
    void AddSystem(std::shared_ptr<System> InSystem, std::vector<EPhase> InPhases);

    std::size_t ObjectCount() const { return Storage.size(); }

private:
    friend class Object;
    friend class Component;

    void Enlist(Component& InComponent);
    void Delist(Component& InComponent);
    void QueueStart(Component& InComponent);
    void MarkForDestroy(Object& InObject);
    void MarkForDestroy(Component& InComponent);
    void RunStarts();
    void RunUpdates(bool bLate, float InDelta);
    void RunDestruction();
    void DestroyNow(Object& InObject);
    void DestroyNow(Component& InComponent);
    void TearDown(Object& InObject);
    void Release(Object& InObject);
    void SwitchScene();
    void RunSystems(EPhase InPhase, float InDelta);

    std::vector<std::unique_ptr<Object>> Storage;
    std::vector<Object*> RootObjects;
    /// A component that updates, and which of its steps it takes: a pass over the list skips one that takes
    /// no step of that pass without reading it.
    struct Updatable
    {
        Component* Target = nullptr;
        bool bUpdates = true;
        bool bLateUpdates = true;
    };
    std::vector<Updatable> Updatables;
    /// Entries left empty; the list closes up once they are a quarter of it, since closing up rewrites the
    /// list and the slot of every component after the first gap.
    std::size_t UpdatableHoles = 0;
    std::vector<Ref<Component>> PendingStarts;
    std::vector<Ref<Object>> DoomedObjects;
    std::vector<Ref<Component>> DoomedComponents;
    std::unique_ptr<Scheduler> TaskScheduler;
    std::unique_ptr<Tweens> TweenSystem;
    std::unordered_map<std::type_index, std::shared_ptr<void>> Services;
    std::vector<std::type_index> ServiceOrder;
    struct SystemEntry
    {
        std::shared_ptr<System> Target;
        std::vector<EPhase> Phases;
    };
    std::vector<SystemEntry> Systems;
    SceneBuilder BuildScene;
    std::string CurrentScene;
    std::string PendingScene;
    bool bSceneRequested = false;
    FrameTime Clock;
};

} // namespace Engine
