#pragma once
// A clip: one variant of a sound recipe, by value. It names its recipe's address, and holds the recipe once the
// world's sound library has read it; a clip with no recipe is none.
// In content a clip is the address of its recipe, as a text (null is none). In a list of clips a recipe with
// several variants stands for all of them, in order, so that a scene can list a sound once and get its variants.

#include "engine/audio/Pcm.h"
#include "engine/core/Json.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine
{
class SoundAsset;
class JsonReader;
template <class V, class Enable>
struct JsonCodec;

class AudioClip
{
public:
    AudioClip() = default;
    explicit AudioClip(std::shared_ptr<SoundAsset> InAsset, int InVariant = 0);

    explicit operator bool() const { return Asset != nullptr; }
    /// "S_Click", or "S_Click_2" for a variant; empty for none.
    std::string Name() const;
    const std::string& Address() const { return ContentAddress; }
    int Variant() const { return VariantIndex; }
    SoundAsset* Source() const { return Asset.get(); }

    bool IsRendered() const;
    /// The samples, rendered now when they are not yet; empty for none.
    const Pcm& Samples() const;
    /// Seconds; renders the clip when it is not rendered yet.
    double Length() const;
    /// Every variant of this clip's recipe, this one among them.
    std::vector<AudioClip> Variants() const;

    bool operator==(const AudioClip& InOther) const
    {
        return Asset == InOther.Asset && VariantIndex == InOther.VariantIndex &&
               (Asset || ContentAddress == InOther.ContentAddress);
    }

private:
    friend struct JsonCodec<AudioClip, void>;
    friend struct JsonCodec<std::vector<AudioClip>, void>;

    std::shared_ptr<SoundAsset> Asset;
    int VariantIndex = 0;
    std::string ContentAddress;
};

template <>
struct JsonCodec<AudioClip, void>
{
    static void Write(const AudioClip& InValue, Json& OutJson);
    static bool Read(const Json& InJson, AudioClip& OutValue, JsonReader& InReader);
};

template <>
struct JsonCodec<std::vector<AudioClip>, void>
{
    static void Write(const std::vector<AudioClip>& InValue, Json& OutJson);
    static bool Read(const Json& InJson, std::vector<AudioClip>& OutValue, JsonReader& InReader);
};

} // namespace Engine
