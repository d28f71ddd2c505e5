/*
 * Hooks the click event of the object's own button at start. Audio::I() is asked at each click, so
 * a missing manager only makes that click silent.
 */
#include "framework/ui/ButtonClickSound.h"

#include "engine/scene/Object.h"
#include "framework/audio/Audio.h"

namespace Tamblo
{

void ButtonClickSound::OnStart()
{
    MyButton = Engine::Ref<Engine::Button>(Owner().Find<Engine::Button>());
    if (Engine::Button* Target = MyButton.Get())
        Target->EventOnClick.Add(this, &ButtonClickSound::PlayClick);
}

void ButtonClickSound::PlayClick()
{
    if (Audio* Sounds = Audio::I())
        Sounds->PlaySound(ClickSound, -1, Audio::ESFXType::UI);
}

} // namespace Tamblo
