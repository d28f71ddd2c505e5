/*
 * Takes one star through a chain of tweens: scatter and grow, curved flight, landing. SetDistort
 * starts the first two together, the end of the grow calls SetStarPath, and the end of the
 * flight's shrink calls OnStarLanded, which finishes in GoAway. The callbacks hold references and
 * check them, so a star destroyed midway just ends the chain.
 */
#include "framework/ui/UIResVFX.h"

#include "engine/core/JsonFields.h"
#include "engine/core/Random.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "framework/audio/Audio.h"
#include "framework/pool/PoolExtensionMethods.h"

#include <array>

namespace Tamblo
{

void UIResVFX::Describe(Engine::Fields<UIResVFX>& InFields)
{
    InFields.Add("DistortRange", &UIResVFX::DistortRange)
        .Add("EndScale", &UIResVFX::EndScale)
        .Add("SmallDelay", &UIResVFX::SmallDelay)
        .Add("DistortDuration", &UIResVFX::DistortDuration)
        .Add("PathDuration", &UIResVFX::PathDuration)
        .Add("MiddlePointOffset", &UIResVFX::MiddlePointOffset)
        .Add("AudioSound", &UIResVFX::AudioSound);
}

void UIResVFXAsync::Describe(Engine::Fields<UIResVFXAsync>& InFields)
{
    InFields.Inherit<UIResVFX>();
}

void UIResVFX::SetDistort(int InIndex, Engine::Ref<Engine::Object> InDestination, Engine::Ref<Engine::Object> InBunch)
{
    Idx = InIndex;
    // Written even when empty, so a star reused from the pool does not keep the bunch of an
    // earlier burst.
    Bunch = InBunch;
    Engine::Object& Star = Owner();
    Star.SetActive(false);

    // With SmallDelay 0.08, the star of index 3 waits 0.24 s.
    const float Wait = SmallDelay * static_cast<float>(InIndex);
    Engine::Random& Dice = Engine::Random::Game();
    const float ScatterX = Dice.Range(-DistortRange.x, DistortRange.x);
    const float ScatterY = Dice.Range(-DistortRange.y, DistortRange.y);
    // The offset is added to the place set by the caller: x 100 with a range of 180 lands between
    // -80 and 280. Depth is set to 0.
    const glm::vec3 Scattered(Star.LocalPosition.x + ScatterX, Star.LocalPosition.y + ScatterY, 0.0f);
    const Engine::Ref<Engine::Object> Self(&Star);
    Engine::Tween::MoveLocal(Self, Scattered, ScatterSeconds)
        .Delay(Wait)
        .Ease(Engine::EEase::OutSine)
        .OnStart(
            [Self]
            {
                if (Engine::Object* Shown = Self.Get())
                    Shown->SetActive(true);
            });

    const Engine::Ref<Engine::Component> Me(this);
    // Only the x scale is read, so 0.8 grows to 1.2. The flight hangs on this tween and not on the
    // scatter: a DistortDuration below ScatterSeconds starts it while the scatter still runs.
    Engine::Tween::Scale(Self, 1.5f * Star.LocalScale.x, DistortDuration)
        .Delay(Wait)
        .Ease(Engine::EEase::OutCirc)
        .OnComplete(
            [Me, InDestination]
            {
                if (auto* Alive = static_cast<UIResVFX*>(Me.Get()))
                    Alive->SetStarPath(InDestination);
            });
}

void UIResVFX::SetStarPath(Engine::Ref<Engine::Object> InDestination)
{
    const Engine::Object* Target = InDestination.Get();
    if (!Target)
    {
        GoAway();
        return;
    }
    Engine::Object& Star = Owner();
    const glm::vec3 From = Star.Position();
    const glm::vec3 To = Target->Position();
    // The curve passes through the offset midpoint: from (0, 0, 0) to (4, 2, 0) with the default
    // offset, that is (1, 3, 0).
    const std::array<glm::vec3, 2> Points{(From + To) * 0.5f + MiddlePointOffset, To};
    const Engine::Ref<Engine::Object> Self(&Star);
    Engine::Tween::Path(Self, Points, PathDuration, Engine::EPath::CatmullRom, 10).Ease(Engine::EEase::Linear);

    const Engine::Ref<Engine::Component> Me(this);
    // It lasts as long as the path tween, so its completion stands for the landing.
    Engine::Tween::Scale(Self, glm::vec3(EndScale), PathDuration)
        .OnComplete(
            [Me, InDestination]
            {
                if (auto* Alive = static_cast<UIResVFX*>(Me.Get()))
                    Alive->OnStarLanded(InDestination);
            });
}

void UIResVFX::OnStarLanded(Engine::Ref<Engine::Object> InDestination)
{
    // A destination lost during the flight skips only the punch; the sound still plays.
    if (InDestination)
        DoPunchScale(InDestination);
    if (!AudioSound.empty())
        if (Audio* Sounds = Audio::I())
            Sounds->PlaySound(AudioSound, -1, Audio::ESFXType::INGAME);
    GoAway();
}

void UIResVFX::DoPunchScale(Engine::Ref<Engine::Object> InStarParent)
{
    Engine::Object* Target = InStarParent.Get();
    if (!Target)
        return;
    // A punch cut short leaves the scale somewhere off 1, and the next would build on it, hence
    // the kill and then the reset. This ends the target's other tweens as well.
    Engine::Tween::KillAll(InStarParent);
    Target->LocalScale = glm::vec3(1.0f);
    Engine::Tween::PunchScale(InStarParent, glm::vec3(0.1f), 0.1f, 10, 1.0f);
}

void UIResVFX::GoAway()
{
    // Copied first, because the member may be gone once the star is destroyed.
    const Engine::Ref<Engine::Object> Carried = Bunch;
    CustomDestroy(Engine::Ref<Engine::Object>(&Owner()));
    if (Carried)
        CustomDestroy(Carried);
}

} // namespace Tamblo
