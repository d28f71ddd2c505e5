/*
 * Keeps one list of named handlers for the whole program and runs those that match an event's name
 * on an object's components. Dispatch goes through components first and handlers second; the
 * stored call checks the component's type itself and returns false when it does not fit.
 */
#include "engine/animation/AnimationEvents.h"

#include "engine/core/Log.h"
#include "engine/scene/Object.h"

#include <algorithm>
#include <vector>

namespace Engine
{
namespace
{
struct Handler
{
    std::string Name;
    std::type_index Type;
    std::function<bool(Component&)> Call;
};

std::vector<Handler>& Handlers()
{
    static std::vector<Handler> Instance;
    return Instance;
}

std::vector<std::string>& Unhandled()
{
    static std::vector<std::string> Instance;
    return Instance;
}
} // namespace

// Name and type together are the key: a different method offered under the same pair is dropped
// and the first one stays.
void AnimationEvents::Add(std::string InName, std::type_index InType, std::function<bool(Component&)> InCall)
{
    for (const Handler& H : Handlers())
        if (H.Name == InName && H.Type == InType)
            return;
    Handlers().push_back({std::move(InName), InType, std::move(InCall)});
}

int AnimationEvents::Dispatch(Object& InTarget, std::string_view InName)
{
    int Ran = 0;
    // By index: a handler may add components to the object.
    for (std::size_t C = 0; C < InTarget.Components().size(); ++C)
    {
        Component& Receiver = *InTarget.Components()[C];
        if (!Receiver.IsActiveAndEnabled())
            continue;
        for (const Handler& H : Handlers())
            if (H.Name == InName && H.Call(Receiver))
                ++Ran;
    }
    // Disabled components do not count, so an event whose receivers are all disabled is reported
    // too.
    if (Ran == 0 && std::find(Unhandled().begin(), Unhandled().end(), InName) == Unhandled().end())
    {
        Unhandled().emplace_back(InName);
        Log::Warning(fmt::format("Nothing handles the animation event {}", InName), &InTarget);
    }
    return Ran;
}

} // namespace Engine
