#pragma once
// The world's sounds: recipes read by address, their clips rendered, and the device's speaker that plays them.
// - A recipe is read and checked once; a broken or missing one is reported (its errors in the log, and an
//   error at the path of the content that names it) and gives no clip.
// - Rendering stays off the start-up path: a clip renders when it is first played, or, when prefetched, in
//   slices at the end of the task phase, a bounded amount in each frame that completes no load. Sequences
//   (the music) always take that way.
// - The speaker gets each clip once, at its first play, and loses them all when the library ends. The speaker
//   must outlive the library; without one, everything works and nothing is heard.

#include "engine/audio/AudioClip.h"
#include "engine/device/Speaker.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine
{
class JsonReader;
class World;

class SoundLibrary
{
public:
    /// The text of the file at an address; none when there is none.
    using FileReader = std::function<std::optional<std::string>(const std::string& InAddress)>;

    /// Frames of single voices that one frame may render: about a millisecond of work.
    static constexpr std::int64_t RenderFramesPerFrame = 48000;

    SoundLibrary(Device::Speaker* InSpeaker, FileReader InReader);
    ~SoundLibrary();
    SoundLibrary(const SoundLibrary&) = delete;
    SoundLibrary& operator=(const SoundLibrary&) = delete;

    /// Makes InWorld's library, with its turn in the task phase. Without a reader, recipes are the files that
    /// the world's asset catalogue maps their addresses to.
    static SoundLibrary& Install(World& InWorld, Device::Speaker* InSpeaker, FileReader InReader = {});
    /// The running world's library, or null.
    static SoundLibrary* Current();

    Device::Speaker* Speaker() const { return Output; }

    /// The first variant of the recipe at InAddress; none when it cannot be read, which is reported at
    /// InContext's path when content names it.
    AudioClip Find(const std::string& InAddress, JsonReader* InContext = nullptr);

    /// Renders the clip in the task phases to come, unless it is rendered by then.
    void Prefetch(const AudioClip& InClip);
    /// The speaker's copy of the clip, made at the first call; none without a speaker or a clip.
    std::optional<Device::SpeakerClip> Upload(const AudioClip& InClip);

    /// Renders prefetched clips up to this frame's budget.
    void RenderQueued();

private:
    struct Entry
    {
        std::shared_ptr<SoundAsset> Asset;
        std::string Failure;  // why there is no asset
        bool bLogged = false; // content reports its own; code is told in the log, once
    };

    Entry Read(const std::string& InAddress);

    Device::Speaker* Output;
    FileReader Reader;
    std::unordered_map<std::string, Entry> Entries;
    std::vector<AudioClip> Queue;
    std::map<std::pair<const SoundAsset*, int>, Device::SpeakerClip> Uploaded;
};

} // namespace Engine
