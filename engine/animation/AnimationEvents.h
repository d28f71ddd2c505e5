#pragma once
// The named methods that animation events call. A component type offers its handlers once, from an explicit
// registration function:
//     Engine::AnimationEvents::Offer<UnitLook>("AnimNotifyHit", &UnitLook::AnimNotifyHit);
// An event of that name then calls the method on every enabled component of that type (or a subtype) on
// the animator's object, in component order. An event that nothing handles is logged once per name.

#include "engine/scene/Component.h"

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

namespace Engine
{
class Object;

class AnimationEvents
{
public:
    /// Offering the same handler again changes nothing.
    template <class T>
    requires std::is_base_of_v<Component, T>
    static void Offer(std::string_view InName, void (T::*InMethod)())
    {
        Add(std::string(InName), typeid(T),
            [InMethod](Component& InComponent)
            {
                T* Typed = dynamic_cast<T*>(&InComponent);
                if (!Typed)
                    return false;
                (Typed->*InMethod)();
                return true;
            });
    }

    /// Calls every handler of InName on the components of InTarget; returns how many ran.
    static int Dispatch(Object& InTarget, std::string_view InName);

private:
    static void Add(std::string InName, std::type_index InType, std::function<bool(Component&)> InCall);
};

} // namespace Engine
