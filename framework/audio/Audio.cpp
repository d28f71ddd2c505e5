/*
 * Chooses, throttles and plays sounds for the current scene, and keeps the volumes in the
 * preference store. Init applies the stored volumes and publishes the instance; each scene then
 * fills the clip table, and until that has happened playing by id returns false. A request by id
 * passes the mute, source, variant and repeat checks in turn before it reaches a source. Stored
 * volumes and source volumes are separate: some methods change both, others only one of them.
 */
#include "framework/audio/Audio.h"

#include "engine/async/Scheduler.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "engine/scene/World.h"
#include "framework/audio/SceneAudio.h"

namespace Tamblo
{

void Audio::Describe(Engine::Fields<Audio>& InFields)
{
    InFields.Add("SFXSource", &Audio::SFXSource)
        .Add("UISource", &Audio::UISource)
        .Add("MusicSource", &Audio::MusicSource)
        .Add("GlobalSoundDelayValue", &Audio::GlobalSoundDelayValue);
}

Audio* Audio::I()
{
    return Instance.Get();
}

std::string Audio::SoundIdOf(std::string_view InClipName)
{
    // S_Click_2 loses its prefix and is cut at the next underscore, giving Click; S_Click has no
    // further underscore and is kept to its end.
    if (!InClipName.starts_with("S_"))
        return {};
    const std::string_view Rest = InClipName.substr(2);
    // Cutting at a leading underscore would leave an empty id, so the whole rest is kept: S__Wind
    // gives _Wind.
    if (Rest.starts_with("_"))
        return std::string(Rest);
    return std::string(Rest.substr(0, Rest.find('_')));
}

float Audio::Stored(std::string_view InKey) const
{
    const Engine::Preferences* Prefs = GetWorld().Service<Engine::Preferences>();
    // A world without a preference service reads as full volume, just like a missing key.
    return Prefs ? Prefs->GetFloat(InKey, 1.0f) : 1.0f;
}

void Audio::Store(std::string_view InKey, float InValue)
{
    if (Engine::Preferences* Prefs = GetWorld().Service<Engine::Preferences>())
        Prefs->SetReal(InKey, InValue);
}

float Audio::SFXVolume() const
{
    return Stored(SoundVolumeKey);
}
void Audio::StoreSFXVolume(float InValue)
{
    Store(SoundVolumeKey, InValue);
}
float Audio::BGMusicVolume() const
{
    return Stored(BGMusicVolumeKey);
}
void Audio::StoreBGMusicVolume(float InValue)
{
    Store(BGMusicVolumeKey, InValue);
}
float Audio::LastActiveSFXVolume() const
{
    return Stored(LastActiveSFXVolumeKey);
}
void Audio::StoreLastActiveSFXVolume(float InValue)
{
    Store(LastActiveSFXVolumeKey, InValue);
}
float Audio::LastActiveBGVolume() const
{
    return Stored(LastActiveBGVolumeKey);
}
void Audio::StoreLastActiveBGVolume(float InValue)
{
    Store(LastActiveBGVolumeKey, InValue);
}

void Audio::Init()
{
    SoundDelayTable.emplace();
    if (Engine::AudioSource* Source = SFXSource.Get())
        Source->SetVolume(SFXVolume());
    if (Engine::AudioSource* Source = MusicSource.Get())
        Source->SetVolume(BGMusicVolume());
    // I() finds this manager only from here on, with the volumes already applied.
    Instance = Engine::Ref<Audio>(this);
}

void Audio::InitSoundTableForScene(const SceneAudio* InSceneAudio)
{
    // Both tables are replaced before the null check, so a scene without a sound list cannot go on
    // playing the clips of the scene before it.
    TypeClipTable.emplace();
    SoundDelayTable.emplace();
    if (!InSceneAudio)
    {
        Engine::Log::Error("Unable to load sounds for Current Scene! " + GetWorld().SceneName());
        return;
    }
    for (const Engine::AudioClip& Clip : InSceneAudio->AllClips)
    {
        if (!Clip)
            continue;
        const std::string Id = SoundIdOf(Clip.Name());
        if (!Id.empty())
            (*TypeClipTable)[Id].push_back(Clip);
    }
    // The clip is set before Play below, so that the new music is what starts. A scene with no
    // music of its own leaves the previous clip in place.
    if (InSceneAudio->BGMusic)
        SetBGMusic(InSceneAudio->BGMusic);
    Engine::AudioSource* Music = MusicSource.Get();
    if (!Music)
        return;
    if (InSceneAudio->bSetBGMusicAtStart)
        Music->Play();
    else
        Music->Stop();
}

bool Audio::PlaySound(std::string_view InSound, int InIndex, ESFXType InType)
{
    // The stored volume decides here, not the source's, so a stored 0 silences interface sounds
    // too.
    if (SFXVolume() == 0.0f || !TypeClipTable || (InType != ESFXType::UI && InType != ESFXType::INGAME))
        return false;
    Engine::AudioSource* Source = (InType == ESFXType::UI ? UISource : SFXSource).Get();
    if (!Source)
        return false;
    const std::vector<Engine::AudioClip>* Clips = TypeClipTable->Find(InSound);
    if (!Clips || Clips->empty())
        return false;
    const int Count = static_cast<int>(Clips->size());
    const int Pick = InIndex < 0 ? Engine::Random::Game().Range(0, Count) : InIndex;
    // An index past the last variant plays nothing; it does not wrap round.
    if (Pick >= Count)
        return false;
    const Engine::AudioClip& Clip = (*Clips)[static_cast<std::size_t>(Pick)];

    const double Now = GetWorld().Time().SinceSceneLoad();
    const double Gap = GlobalSoundDelayValue > 0.0f ? GlobalSoundDelayValue : Clip.Length();
    const std::string Id(InSound);
    // The gap must be exceeded, not just reached. With a gap of 0.1 and a last play at 5.0, a
    // request at 5.05 is refused and one at 5.2 plays.
    if (SoundDelayTable)
        if (const auto Last = SoundDelayTable->find(Id); Last != SoundDelayTable->end() && !(Last->second + Gap < Now))
            return false;

    // The time is noted only once the checks have passed, so refused requests do not prolong the
    // wait. The entry belongs to the id, so all its variants share one guard.
    if (SoundDelayTable)
        (*SoundDelayTable)[Id] = Now;
    else
        Engine::Log::Error("[ERROR] SoundManager Error! SoundDelayTable is nt initilized!", &Owner());
    Source->PlayOneShot(Clip);
    return true;
}

void Audio::PlaySound(const Engine::AudioClip& InClip)
{
    if (Engine::AudioSource* Source = SFXSource.Get())
        Source->PlayOneShot(InClip);
}

void Audio::PlaySoundWithDelay(std::string InSound, int InIndex, float InDelay)
{
    // Left to run by itself; it belongs to this manager all the same and ends with it.
    [[maybe_unused]] Engine::Routine Started = PlayAfter(std::move(InSound), InIndex, InDelay);
}

// The id is taken by value because the coroutine outlives the call that starts it; a view of the
// caller's text could dangle after the wait.
Engine::Routine Audio::PlayAfter(std::string InSound, int InIndex, float InDelay)
{
    co_await Engine::Delay(InDelay);
    // Mute, variant and repeat checks run now, after the delay, so a mute made in the meantime
    // counts.
    PlaySound(InSound, InIndex, ESFXType::INGAME);
}

void Audio::SetSFXVolume(float InValue)
{
    StoreSFXVolume(InValue);
    if (Engine::AudioSource* Source = SFXSource.Get())
        Source->SetVolume(InValue);
}

void Audio::SetMusicVolume(float InValue)
{
    StoreBGMusicVolume(InValue);
    Engine::AudioSource* Music = MusicSource.Get();
    if (!Music)
        return;
    Music->SetVolume(InValue);
    // PlayBGMusic does not start music at volume 0, so raising the volume has to be able to start
    // it.
    if (InValue > 0.0f && !Music->IsPlaying())
        Music->Play();
}

void Audio::SetBGMusic(const Engine::AudioClip& InClip)
{
    if (Engine::AudioSource* Music = MusicSource.Get(); Music && InClip)
        Music->Clip = InClip;
}

void Audio::PlayBGMusic(bool bInPlay)
{
    Engine::AudioSource* Music = MusicSource.Get();
    if (!Music || !Music->Clip)
        return;
    if (!bInPlay)
        Music->Stop();
    else if (BGMusicVolume() != 0.0f)
        Music->Play();
}

void Audio::ToggleSFXMute(bool bInMute)
{
    Audio* Manager = I();
    if (!Manager)
        return;
    if (bInMute)
    {
        // The volume is saved before 0 overwrites it: with 0.7 stored, muting leaves 0 and
        // remembers 0.7, and unmuting writes 0.7 back.
        Manager->StoreLastActiveSFXVolume(Manager->SFXVolume());
        Manager->StoreSFXVolume(0.0f);
    }
    else
        Manager->StoreSFXVolume(Manager->LastActiveSFXVolume());
}

void Audio::TemporaryDisableSounds(bool bInDisable)
{
    const float Volume = bInDisable ? 0.0f : 1.0f;
    if (Engine::AudioSource* Source = SFXSource.Get(); Source && SFXVolume() != 0.0f)
        Source->SetVolume(Volume);
    if (Engine::AudioSource* Music = MusicSource.Get(); Music && BGMusicVolume() != 0.0f)
        Music->SetVolume(Volume);
}

} // namespace Tamblo
