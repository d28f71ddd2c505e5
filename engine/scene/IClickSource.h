#pragma once
// A component that can be clicked (a button) offers its click to the components beside it that react to
// clicks without knowing the control: a click sound, a haptic tick. It is found on an object like any
// component: Object::Find<IClickSource>().

#include "engine/core/Event.h"

namespace Engine
{

class IClickSource
{
public:
    virtual ~IClickSource() = default;
    /// Raised once for each click.
    virtual Event<>& ClickEvent() = 0;
};

} // namespace Engine
