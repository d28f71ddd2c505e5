#pragma once
// Tells whoever listens that its object was clicked: a press and a release on it without a drag.

#include "engine/core/Event.h"
#include "engine/input/PointerEvent.h"
#include "engine/scene/Component.h"

namespace Tamblo
{

class ClickListener : public Engine::Component, public Engine::IPointerClickHandler
{
public:
    using OnClick = void (*)();
    Engine::Event<> EventOnClick;

    void OnPointerClick(const Engine::PointerEvent& InEvent) override;
};

} // namespace Tamblo
