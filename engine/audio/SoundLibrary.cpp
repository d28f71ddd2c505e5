/*
 * Reads recipes by address, keeps the resulting assets and hands their clips to the speaker. Find
 * fills Entries once per address, failures included, so a file is not read again. Prefetch puts
 * clips in Queue, which RenderQueued works off from the front when the idle pump installed by
 * Install calls it. Upload remembers what the speaker has loaded, and the destructor unloads it,
 * so the speaker must still exist then.
 */
#include "engine/audio/SoundLibrary.h"

#include "engine/assets/Catalogue.h"
#include "engine/async/Scheduler.h"
#include "engine/audio/SoundAsset.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace Engine
{

SoundLibrary::SoundLibrary(Device::Speaker* InSpeaker, FileReader InReader)
    : Output(InSpeaker), Reader(std::move(InReader))
{
}

SoundLibrary::~SoundLibrary()
{
    if (!Output)
        return;
    for (const auto& [Key, Clip] : Uploaded)
        Output->Unload(Clip);
}

SoundLibrary& SoundLibrary::Install(World& InWorld, Device::Speaker* InSpeaker, FileReader InReader)
{
    // The default reader holds a reference to the world and looks the catalogue up at each read,
    // so the catalogue may be set after the library.
    if (!InReader)
        InReader = [&InWorld](const std::string& InAddress) -> std::optional<std::string>
        {
            Catalogue* Assets = InWorld.Service<Catalogue>();
            const std::shared_ptr<const AssetFile> File = Assets ? Assets->ReadFile(InAddress) : nullptr;
            return File ? std::optional<std::string>(File->Bytes) : std::nullopt;
        };
    // Asked before SetService, after which a library would always be found and the pump never
    // added.
    const bool bFirst = InWorld.Service<SoundLibrary>() == nullptr;
    SoundLibrary& Library = InWorld.SetService(std::make_shared<SoundLibrary>(InSpeaker, std::move(InReader)));
    // The pump finds the library anew each time, so a library installed again replaces the old one in it too.
    if (bFirst)
        InWorld.Tasks().AddIdlePump(
            [&InWorld]
            {
                if (SoundLibrary* Current = InWorld.Service<SoundLibrary>())
                    Current->RenderQueued();
            });
    return Library;
}

SoundLibrary* SoundLibrary::Current()
{
    World* W = World::Current();
    return W ? W->Service<SoundLibrary>() : nullptr;
}

SoundLibrary::Entry SoundLibrary::Read(const std::string& InAddress)
{
    const std::optional<std::string> Text = Reader ? Reader(InAddress) : std::nullopt;
    if (!Text)
        return {nullptr, fmt::format("no sound at \"{}\"", InAddress)};
    JsonReader RecipeReader(InAddress, true);
    std::optional<SoundRecipe> Recipe = SoundRecipe::Parse(*Text, RecipeReader);
    if (!Recipe)
    {
        for (const std::string& Line : RecipeReader.ErrorList())
            Log::Error(Line);
        return {nullptr, fmt::format("the sound \"{}\" has errors", InAddress)};
    }
    return {std::make_shared<SoundAsset>(InAddress, std::move(*Recipe)), {}};
}

// A caller with a context gets the error at its own path at every call; without one, the failure
// is logged the first time only. The clip returned for a failure is built from a null asset.
AudioClip SoundLibrary::Find(const std::string& InAddress, JsonReader* InContext)
{
    auto It = Entries.find(InAddress);
    if (It == Entries.end())
        It = Entries.emplace(InAddress, Read(InAddress)).first;
    Entry& Found = It->second;
    if (!Found.Asset && InContext)
        InContext->Error(Found.Failure);
    else if (!Found.Asset && !std::exchange(Found.bLogged, true))
        Log::Error(Found.Failure);
    return AudioClip(Found.Asset);
}

// The same clip may be queued twice: once the first entry is rendered, RenderSlice returns 0 for
// the second and it is dropped.
void SoundLibrary::Prefetch(const AudioClip& InClip)
{
    if (InClip && !InClip.IsRendered())
        Queue.push_back(InClip);
}

std::optional<Device::SpeakerClip> SoundLibrary::Upload(const AudioClip& InClip)
{
    if (!Output || !InClip)
        return std::nullopt;
    // Variants of one asset are loaded separately, so the key needs both parts.
    const auto Key = std::make_pair(static_cast<const SoundAsset*>(InClip.Source()), InClip.Variant());
    if (auto It = Uploaded.find(Key); It != Uploaded.end())
        return It->second;
    // A failed load is not remembered, so the next call tries again.
    const std::optional<Device::SpeakerClip> Loaded = Output->Load(InClip.Samples().View());
    if (Loaded)
        Uploaded.emplace(Key, *Loaded);
    return Loaded;
}

void SoundLibrary::RenderQueued()
{
    std::int64_t Budget = RenderFramesPerFrame;
    while (!Queue.empty() && Budget > 0)
    {
        AudioClip& Clip = Queue.front();
        const std::int64_t Taken = Clip.Source()->RenderSlice(Clip.Variant(), Budget);
        Budget -= Taken;
        // An unfinished clip stays in front and goes on with the next frame's budget. If a clip
        // ends after 30000 of the 48000 frames, the next one gets 18000. A return of 0 means no
        // work can be done, and the clip is removed so that the loop ends.
        if (!Clip.IsRendered() && Taken > 0)
            continue;
        Queue.erase(Queue.begin());
    }
}

} // namespace Engine
