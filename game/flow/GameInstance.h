#pragma once
// The game's global service object: it sits on the loading scene's start-up object with the texts, the sound
// manager and the reminders, lives for the whole run, and starts the game:
//   texts -> sound -> the advertisement service ready (terms accepted) -> the loading bar -> reminders ->
//   the scene "Game".
// Its static functions are the one door through which the rest of the game plays sounds, the light haptic
// tick and the lobby or fight music, asks for rewarded advertisements and sends the combat analytics events.
// Each does nothing when no GameInstance exists, unless it says otherwise.

#include "engine/async/Task.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "framework/core/AManager.h"
#include "services/ads/AdsManager.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
template <class T>
class Fields;
class Object;
} // namespace Engine

namespace Tamblo
{
class Audio;
class Locale;
} // namespace Tamblo

namespace Notifications
{
class GameNotificationsManager;
}

namespace Kelvarn
{
enum class EFightResult;

class GameInstance : public Tamblo::AManager<GameInstance>
{
public:
    using AdResultCallback = std::function<void(bool)>;

    /// Switched by the settings panel; not saved.
    bool bHapticEnabled = true;
    /// The background music: index 0 the lobby's, index 1 the fight's.
    std::vector<Engine::AudioClip> LobbyFightAmbients;
    Engine::Ref<Tamblo::Locale> LOCALE;
    Engine::Ref<Tamblo::Audio> AUDIO;
    Engine::Ref<Notifications::GameNotificationsManager> NOTIFICATIONS;

    static void Describe(Engine::Fields<GameInstance>& InFields);

    bool DontDOnLoad() const override { return true; }

    /// A random variant of InSoundID as an in-game sound; nothing for an empty id or without sound.
    static void PlaySound(std::string_view InSoundID);
    /// The device's light tick, when haptics are on.
    static void HapticPositiveLight();
    /// The fight's music or the lobby's, started at once.
    static void SwithBGMusic(bool bInFight);
    /// Asks for an advertisement of InType for InCaller under InPlacement. Only rewarded ones are shown: true
    /// when one (or an interstitial in its place) is being shown, and InCallback later hears whether the reward
    /// was earned. False when nothing is shown; then the player is told that no advertisement is available, and
    /// InCallback is not called. Other kinds show nothing. Without a GameInstance a rewarded request is granted
    /// at once (false).
    static bool ShowAD(Engine::Ref<Engine::Object> InCaller, Quorvel::EAdType InType, const std::string& InPlacement,
                       AdResultCallback InCallback);
    /// "combat_start" for NONE, else "combat__end" with the result; both with the level and the combats so far.
    static void AnalyticsCombatEvent(EFightResult InResult);

protected:
    void OnStart() override;

private:
    void OnLocaleInitDone(bool bInLoaded);
    /// Waits, frame by frame, for the advertisement service, then runs the loading bar.
    Engine::Routine WaitForAdsThenLoad();
    /// The reminders, then the scene "Game".
    void OnLoadingComplete();
    static void ShowNoAdsMessage();

    Engine::Routine Starting;
};

} // namespace Kelvarn
