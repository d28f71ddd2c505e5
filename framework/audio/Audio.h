#pragma once
// The sound manager. It plays short sounds by id on its effect or interface source, a variant chosen at random
// among the clips that the current scene's SceneAudio lists, and owns the music source and the two volumes.
// - A clip belongs to the id between "S_" and the next "_" of its name: S_Click and S_Click_2 are two variants
//   of Click. Names that do not start with "S_" are no sound's.
// - The repeat guard: an id plays again only once GlobalSoundDelayValue seconds have passed since its last
//   play (0 or less: the length of the clip about to play), counted in time since the scene was loaded.
//   Each scene's table starts a fresh guard.
// - Volumes are plain values of the preference store, 1 when absent: "SOUND_VOLUME" (effects and interface
//   sounds alike: at 0 nothing plays), "BG_MUSIC_VOLUME", and the muted-state memories "LastActiveSFXVolume"
//   and "LastActiveBGVolume".
// Its object is the start-up object, kept across scenes; I() is the instance once Init has run.

#include "engine/async/Task.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/OrderedMap.h"
#include "engine/scene/Component.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine
{
template <class T>
class Fields;
}

namespace Tamblo
{
class SceneAudio;

class Audio : public Engine::Component
{
public:
    enum class ESFXType
    {
        UI = 0,
        INGAME = 1
    };

    static constexpr std::string_view SoundVolumeKey = "SOUND_VOLUME";
    static constexpr std::string_view BGMusicVolumeKey = "BG_MUSIC_VOLUME";
    static constexpr std::string_view LastActiveSFXVolumeKey = "LastActiveSFXVolume";
    static constexpr std::string_view LastActiveBGVolumeKey = "LastActiveBGVolume";

    Engine::Ref<Engine::AudioSource> SFXSource;
    Engine::Ref<Engine::AudioSource> UISource;
    Engine::Ref<Engine::AudioSource> MusicSource;
    float GlobalSoundDelayValue = 0.1f;

    static void Describe(Engine::Fields<Audio>& InFields);

    /// The initialised instance; none before Init, and once its object is gone.
    static Audio* I();
    static Audio* Get() { return I(); }

    /// The sound id a clip's name gives; empty when the name is no sound's.
    static std::string SoundIdOf(std::string_view InClipName);

    void Init();
    /// The scene's clips by id and its music; none logs the error and leaves every sound silent.
    void InitSoundTableForScene(const SceneAudio* InSceneAudio);

    /// Plays a variant of InSound, a random one when InIndex is below 0; false when it did not play.
    bool PlaySound(std::string_view InSound, int InIndex, ESFXType InType);
    /// Plays the clip once on the effect source, with no checks.
    void PlaySound(const Engine::AudioClip& InClip);
    /// Plays InSound as an in-game sound after InDelay seconds of game time, unless the manager is disabled by
    /// then.
    void PlaySoundWithDelay(std::string InSound, int InIndex, float InDelay);

    void SetSFXVolume(float InValue);
    /// Also starts the music when InValue is above 0 and it is not playing.
    void SetMusicVolume(float InValue);
    /// None is ignored.
    void SetBGMusic(const Engine::AudioClip& InClip);
    /// Nothing without a music clip; true starts it unless the music volume is 0.
    void PlayBGMusic(bool bInPlay);

    bool IsMuted() const { return SFXVolume() == 0.0f; }
    bool IsMusicMuted() const { return BGMusicVolume() == 0.0f; }

    float SFXVolume() const;
    void StoreSFXVolume(float InValue);
    float BGMusicVolume() const;
    void StoreBGMusicVolume(float InValue);
    float LastActiveSFXVolume() const;
    void StoreLastActiveSFXVolume(float InValue);
    float LastActiveBGVolume() const;
    void StoreLastActiveBGVolume(float InValue);

    /// Mutes or unmutes the stored effect volume, remembering it while muted; the source keeps its volume.
    static void ToggleSFXMute(bool bInMute);
    /// Silences the effect and music sources for a while, or gives them back full volume, leaving the stored
    /// volumes as they are; a source whose volume is stored as 0 is left alone.
    void TemporaryDisableSounds(bool bInDisable);

private:
    float Stored(std::string_view InKey) const;
    void Store(std::string_view InKey, float InValue);
    Engine::Routine PlayAfter(std::string InSound, int InIndex, float InDelay);

    std::optional<Engine::OrderedMap<std::string, std::vector<Engine::AudioClip>>> TypeClipTable;
    std::optional<std::unordered_map<std::string, double>> SoundDelayTable;

    inline static Engine::Ref<Audio> Instance;
};

} // namespace Tamblo
