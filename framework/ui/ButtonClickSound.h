#pragma once
// Plays the "Click" sound as a UI sound whenever the button on its own object is clicked, while a sound
// manager exists.

#include "engine/scene/Component.h"
#include "engine/ui/Button.h"

namespace Tamblo
{

class ButtonClickSound : public Engine::Component
{
public:
    static constexpr const char* ClickSound = "Click";

protected:
    void OnStart() override;

private:
    void PlayClick();

    Engine::Ref<Engine::Button> MyButton;
};

} // namespace Tamblo
