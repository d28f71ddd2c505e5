#pragma once
// The base of every single-instance manager: one registered instance of each manager type T, which derives
// from AManager<T>.
// - I() gives the instance, and makes one when none is alive: a new top-level object named after T (without its
//   namespace) carrying a T. Such a T has only its defaults; a manager placed in content, with designer-set
//   fields, is tested with Exist() first, which never makes anything.
// - When a T is created (placed in content or made by I()) and no instance is alive, it initialises once: it is
//   kept across scenes when DontDOnLoad() says so, Init() runs, bInitialized is set and EventInitComplete is
//   raised; then it is registered. So Exist() is false while Init() runs, and Init() must not call I().
// - A second T logs "Two singletons at a time!" and destroys its own object; the registered one stays.
// - An instance whose object is destroyed counts as absent everywhere: the registration is a Ref.
// A subclass that has creation work of its own overrides OnCreate and calls AManager<T>::OnCreate() first.

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

#include <string>
#include <typeinfo>

namespace Tamblo
{
namespace Detail
{
/// The name of a type without its namespaces: "TheObjectPool" for Tamblo::TheObjectPool.
std::string ShortTypeName(const std::type_info& InType);
} // namespace Detail

template <class T>
class AManager : public Engine::Component
{
public:
    using InitComplete = void (*)();
    /// Raised each time an instance of T finishes its initialisation; its listeners stay for the whole run.
    inline static Engine::Event<> EventInitComplete;

    static T& I()
    {
        if (!Exist())
        {
            Engine::Object& Made = Engine::World::Current()->Create(Detail::ShortTypeName(typeid(T)));
            Instance = Engine::Ref<T>(&Made.Add<T>());
        }
        return *Instance.Get();
    }

    static bool Exist() { return static_cast<bool>(Instance); }

    using Engine::Component::Destroy;
    /// Destroys the instance's object, now or at the end of the frame, and forgets the instance in any case.
    static void Destroy(bool bImmediate)
    {
        if (T* Live = Instance.Get())
        {
            Engine::Object& Target = Live->Owner();
            if (bImmediate)
                Target.GetWorld().DestroyImmediately(Target);
            else
                Target.Destroy();
        }
        Instance = {};
    }

    bool bInitialized = false;

    /// Whether the manager's object survives scene loads.
    virtual bool DontDOnLoad() const { return false; }
    /// The manager's own initialisation.
    virtual void Init() {}
    virtual void StartUp() {}

protected:
    void OnCreate() override
    {
        if (!Exist())
        {
            if (!bInitialized)
            {
                if (DontDOnLoad())
                    Owner().KeepAcrossScenes();
                Init();
                bInitialized = true;
                if (EventInitComplete.HasListeners())
                    EventInitComplete.Raise();
            }
            Instance = Engine::Ref<T>(static_cast<T*>(this));
            return;
        }
        if (Instance.Get() != this)
        {
            Owner().Destroy();
            Engine::Log::Error("Two singletons at a time!", &Instance.Get()->Owner());
        }
    }

private:
    inline static Engine::Ref<T> Instance;
};

} // namespace Tamblo
