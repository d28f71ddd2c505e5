/*
 * Plays one main clip and overlapping one-shots for a component, tracking each as a voice with an
 * end time on the unscaled clock. Play and PlayOneShot go through Start, which uploads the clip
 * and asks the speaker to play it; a voice with id 0 has no sound on the speaker but still counts
 * as playing. A main clip with a sequence recipe that is not yet rendered is prefetched and
 * started later by a routine, which compares Plays to learn whether it is still wanted.
 */
#include "engine/audio/AudioSource.h"

#include "engine/async/Scheduler.h"
#include "engine/audio/SoundAsset.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/JsonFields.h"
#include "engine/core/NamedEnum.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <limits>

namespace Engine
{

namespace Device
{
inline std::span<const std::string_view> EnumNames(EChannelGroup)
{
    static constexpr std::array<std::string_view, 3> Names = {"Effects", "Interface", "Music"};
    return Names;
}
} // namespace Device

template <>
struct JsonCodec<Device::EChannelGroup> : NamedEnumCodec<Device::EChannelGroup>
{
};

void AudioSource::Describe(Fields<AudioSource>& InFields)
{
    InFields.Add("Clip", &AudioSource::Clip)
        .Add("Volume", &AudioSource::Volume)
        .Add("bLoop", &AudioSource::bLoop)
        .Add("Group", &AudioSource::Group);
}

double AudioSource::Now() const
{
    return GetWorld().Time().UnscaledNow;
}

std::optional<AudioSource::Voice> AudioSource::Start(const AudioClip& InClip, float InScale, bool bInLoop)
{
    SoundLibrary* Library = GetWorld().Service<SoundLibrary>();
    if (!Library || !InClip)
        return std::nullopt;
    Voice Made;
    Made.Scale = InScale;
    // A 1.5 second clip started at 10 ends at 11.5; Length() renders the clip here if it has to. A
    // loop never ends by the clock, so Prune keeps it until Stop or Play.
    Made.EndsAt = bInLoop ? std::numeric_limits<double>::infinity() : Now() + InClip.Length();
    // Without a speaker the voice is kept all the same: a silent game plays by the same clock.
    const std::optional<Device::SpeakerClip> Uploaded = Library->Upload(InClip);
    if (Uploaded)
        if (const auto Id = Library->Speaker()->Play(*Uploaded, Group, Volume * InScale, bInLoop))
            Made.Id = *Id;
    return Made;
}

void AudioSource::Play()
{
    if (Main && Main->Id.Id != 0)
        if (SoundLibrary* Library = GetWorld().Service<SoundLibrary>(); Library && Library->Speaker())
            Library->Speaker()->Stop(Main->Id);
    Main.reset();
    bWaiting = false;
    ++Plays;
    if (!IsActiveAndEnabled() || !Clip)
        return;
    SoundLibrary* Library = GetWorld().Service<SoundLibrary>();
    if (Library && !Clip.IsRendered() && Clip.Source()->Recipe().Sequence)
    {
        Library->Prefetch(Clip);
        bWaiting = true;
        // Assigning over an unfinished routine detaches it and does not end it, so the old one can
        // still wake: once Plays has gone from 5 to 6, it holds 5 and returns without starting
        // anything.
        Waiting = StartWhenRendered(Plays);
        return;
    }
    Main = Start(Clip, 1.0f, bLoop);
}

Routine AudioSource::StartWhenRendered(unsigned InPlay)
{
    // Copied, so that a change of Clip during the wait does not change what is played.
    const AudioClip Wanted = Clip;
    std::function<bool()> Ready = [Wanted] { return Wanted.IsRendered(); };
    co_await WaitUntil(std::move(Ready));
    if (InPlay != Plays || !bWaiting)
        co_return;
    bWaiting = false;
    Main = Start(Wanted, 1.0f, bLoop);
}

void AudioSource::PlayOneShot(const AudioClip& InClip, float InVolumeScale)
{
    if (!IsActiveAndEnabled())
        return;
    Prune();
    if (std::optional<Voice> Made = Start(InClip, InVolumeScale, false))
        Shots.push_back(*Made);
}

void AudioSource::Stop()
{
    // Keeps a routine still waiting in StartWhenRendered from starting its clip after this call.
    ++Plays;
    bWaiting = false;
    SoundLibrary* Library = GetWorld().Service<SoundLibrary>();
    Device::Speaker* Output = Library ? Library->Speaker() : nullptr;
    if (Output)
    {
        if (Main && Main->Id.Id != 0)
            Output->Stop(Main->Id);
        for (const Voice& V : Shots)
            if (V.Id.Id != 0 && V.EndsAt > Now())
                Output->Stop(V.Id);
    }
    Main.reset();
    Shots.clear();
}

bool AudioSource::IsPlaying() const
{
    const double At = Now();
    if (bWaiting || (Main && Main->EndsAt > At))
        return true;
    return std::any_of(Shots.begin(), Shots.end(), [At](const Voice& V) { return V.EndsAt > At; });
}

void AudioSource::SetVolume(float InVolume)
{
    Volume = std::clamp(InVolume, 0.0f, 1.0f);
    SoundLibrary* Library = GetWorld().Service<SoundLibrary>();
    Device::Speaker* Output = Library ? Library->Speaker() : nullptr;
    if (!Output)
        return;
    Prune();
    if (Main && Main->Id.Id != 0)
        Output->SetVolume(Main->Id, Volume * Main->Scale);
    // Volume 0.5 with a one-shot scale of 0.5 gives 0.25, the same product that Start uses.
    for (const Voice& V : Shots)
        if (V.Id.Id != 0)
            Output->SetVolume(V.Id, Volume * V.Scale);
}

// Finished one-shots stay in Shots until the next PlayOneShot, SetVolume or Stop, so IsPlaying has
// to compare end times itself.
void AudioSource::Prune()
{
    const double At = Now();
    std::erase_if(Shots, [At](const Voice& V) { return V.EndsAt <= At; });
    if (Main && Main->EndsAt <= At)
        Main.reset();
}

void AudioSource::OnDisable()
{
    Stop();
}

void AudioSource::OnDestroy()
{
    Stop();
}

} // namespace Engine
