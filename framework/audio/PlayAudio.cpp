/*
 * Turns enable, disable and click events of an object into requests to the sound manager. The
 * three events share one path, Play, which applies the screen test and drops empty ids. The click
 * handler is attached on enable and detached on disable, so clicks are heard only in between.
 */
#include "framework/audio/PlayAudio.h"

#include "engine/camera/Camera.h"
#include "engine/core/JsonFields.h"
#include "engine/core/NamedEnum.h"
#include "engine/scene/IClickSource.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "framework/core/ExtensionMethods.h"

namespace Tamblo
{
/// Content names the kinds of sound as the code does.
inline std::span<const std::string_view> EnumNames(Audio::ESFXType)
{
    // The order follows the enumerators' values, UI 0 and INGAME 1.
    static constexpr std::array<std::string_view, 2> Names = {"UI", "INGAME"};
    return Names;
}
} // namespace Tamblo

namespace Engine
{

template <>
struct JsonCodec<Tamblo::Audio::ESFXType> : NamedEnumCodec<Tamblo::Audio::ESFXType>
{
};
} // namespace Engine

namespace Tamblo
{

void PlayAudio::Describe(Engine::Fields<PlayAudio>& InFields)
{
    InFields.Add("OnEnableSound", &PlayAudio::OnEnableSound)
        .Add("OnDisableSound", &PlayAudio::OnDisableSound)
        .Add("OnClickSound", &PlayAudio::OnClickSound)
        .Add("Type", &PlayAudio::Type)
        .Add("bOnScreenOnly", &PlayAudio::bOnScreenOnly);
}

Engine::IClickSource* PlayAudio::Clicks() const
{
    return Owner().Find<Engine::IClickSource>();
}

void PlayAudio::OnEnable()
{
    if (!OnClickSound.empty())
        if (Engine::IClickSource* Source = Clicks())
            Source->ClickEvent().Add(this, &PlayAudio::OnClick);
    Play(OnEnableSound);
}

void PlayAudio::OnDisable()
{
    // Removal does not look at OnClickSound, so emptying that field while enabled cannot leave the
    // handler attached.
    if (Engine::IClickSource* Source = Clicks())
        Source->ClickEvent().Remove(this, &PlayAudio::OnClick);
    Play(OnDisableSound);
}

void PlayAudio::OnClick()
{
    Play(OnClickSound);
}

// Passes index -1, so the manager picks a variant at random; its mute and repeat guard apply as
// well, and a refused sound is simply dropped.
void PlayAudio::Play(const std::string& InSound)
{
    if (bOnScreenOnly)
        if (const Engine::Camera* Main = Engine::Camera::Main(GetWorld());
            Main && !ExtensionMethods::IsOnScreen(*Main, Owner().Position(), 0.0f, 0.0f))
            return;
    if (InSound.empty())
        return;
    // Without a sound manager there is nothing to play through.
    if (Audio* Manager = Audio::I())
        Manager->PlaySound(InSound, -1, Type);
}

} // namespace Tamblo
