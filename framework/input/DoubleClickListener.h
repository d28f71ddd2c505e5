#pragma once
// Tells whoever listens that its object was clicked twice within ClickDelay seconds of game time. A click
// opens a window of ClickDelay seconds; a click inside it is the double click and closes it, a click after it
// opens a new one.

#include "engine/core/Event.h"
#include "engine/input/PointerEvent.h"
#include "engine/scene/Component.h"

namespace Engine
{
template <class T>
class Fields;
}

namespace Tamblo
{

class DoubleClickListener : public Engine::Component, public Engine::IPointerClickHandler
{
public:
    using OnDoubleClick = void (*)();
    Engine::Event<> EventDoubleClick;
    float ClickDelay = 0.5f;
    float ClickDelayRemained = 0.0f;
    int ClickCount = 0;

    static void Describe(Engine::Fields<DoubleClickListener>& InFields);

    void OnPointerClick(const Engine::PointerEvent& InEvent) override;

protected:
    void OnUpdate(float InDelta) override;
};

} // namespace Tamblo
