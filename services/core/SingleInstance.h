#pragma once
// The one live instance of a publisher's manager T, which derives from SingleInstance<T>. T names
//   ObjectName          the object that Instance() makes when there is none,
//   MissingInstanceText the error Instance() logs then,
//   DuplicateText       the error a second T logs before it destroys its own object.
// The instance is kept across scene loads; one whose object is destroyed counts as absent.

#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

#include <string>

namespace Brontel
{

template <class T>
class SingleInstance : public Engine::Component
{
public:
    static bool Exist() { return static_cast<bool>(Held); }

    static T& Instance()
    {
        if (!Exist())
        {
            Engine::Log::Error(T::MissingInstanceText);
            T& Made = Engine::World::Current()->Create(std::string(T::ObjectName)).template Add<T>();
            if (!Exist())
                Held = Engine::Ref<T>(&Made);
        }
        return *Held.Get();
    }

    using Engine::Component::Destroy;
    /// Destroys the instance's object, now or at the end of the frame, and forgets the instance.
    static void Destroy(bool bImmediate)
    {
        if (T* Live = Held.Get())
        {
            Engine::Object& Target = Live->Owner();
            if (bImmediate)
                Target.GetWorld().DestroyImmediately(Target);
            else
                Target.Destroy();
        }
        Held = {};
    }

protected:
    /// Makes this the instance; false, with the error logged and this object doomed, when another one is.
    bool ClaimInstance()
    {
        if (Exist() && Held.Get() != this)
        {
            Owner().Destroy();
            Engine::Log::Error(T::DuplicateText);
            return false;
        }
        Held = Engine::Ref<T>(static_cast<T*>(this));
        Owner().KeepAcrossScenes();
        return true;
    }
    bool IsInstance() const { return Held.Get() == this; }

private:
    inline static Engine::Ref<T> Held;
};

} // namespace Brontel
