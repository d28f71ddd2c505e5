/*
 * Turns clips into samples and into content text. A clip's own methods pass on to its sound recipe
 * and give empty results without one. The codecs look an address up in the world's sound library,
 * or keep the bare address when there is no library; in a list they expand a recipe to its
 * variants on reading and fold them again on writing.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/SoundAsset.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/JsonFields.h"

namespace Engine
{

// The address is read from Asset because InAsset is already moved from; this relies on Asset being
// declared before ContentAddress.
AudioClip::AudioClip(std::shared_ptr<SoundAsset> InAsset, int InVariant)
    : Asset(std::move(InAsset)), VariantIndex(InVariant), ContentAddress(Asset ? Asset->Address() : std::string())
{
}

std::string AudioClip::Name() const
{
    return Asset ? Asset->VariantName(VariantIndex) : std::string();
}

bool AudioClip::IsRendered() const
{
    return Asset && Asset->IsRendered(VariantIndex);
}

const Pcm& AudioClip::Samples() const
{
    // Static, so that the returned reference stays valid for a clip with no recipe.
    static const Pcm None;
    return Asset ? Asset->Rendered(VariantIndex) : None;
}

double AudioClip::Length() const
{
    return Samples().Seconds();
}

std::vector<AudioClip> AudioClip::Variants() const
{
    std::vector<AudioClip> All;
    if (!Asset)
        return All;
    for (int I = 0; I < Asset->VariantCount(); ++I)
        All.emplace_back(Asset, I);
    return All;
}

namespace
{
/// The clip that content names: found through the world's sound library, or only its address without one.
bool ReadClip(const Json& InJson, AudioClip& OutValue, JsonReader& InReader, bool& bOutNone)
{
    bOutNone = InJson.is_null();
    if (bOutNone)
        return true;
    if (!InJson.is_string())
    {
        InReader.Error(fmt::format("expected a sound address, found {}", InJson.type_name()));
        return false;
    }
    const std::string Address = InJson.get<std::string>();
    SoundLibrary* Library = SoundLibrary::Current();
    if (!Library)
    {
        // Success with an empty clip: the single-clip Read sees this and fills in the address, so
        // content read without a library keeps its addresses when written.
        OutValue = AudioClip();
        return true;
    }
    OutValue = Library->Find(Address, &InReader);
    return static_cast<bool>(OutValue);
}
} // namespace

void JsonCodec<AudioClip, void>::Write(const AudioClip& InValue, Json& OutJson)
{
    OutJson = InValue.ContentAddress.empty() ? Json(nullptr) : Json(InValue.ContentAddress);
}

bool JsonCodec<AudioClip, void>::Read(const Json& InJson, AudioClip& OutValue, JsonReader& InReader)
{
    bool bNone = false;
    AudioClip Made;
    if (!ReadClip(InJson, Made, InReader, bNone))
        return false;
    if (!bNone && !Made)
        Made.ContentAddress = InJson.get<std::string>();
    OutValue = std::move(Made);
    return true;
}

void JsonCodec<std::vector<AudioClip>, void>::Write(const std::vector<AudioClip>& InValue, Json& OutJson)
{
    OutJson = Json::array();
    for (std::size_t I = 0; I < InValue.size(); ++I)
    {
        // The variants that a recipe stood for are written as that recipe, once.
        const AudioClip& Clip = InValue[I];
        // Variants 0 and 1 of A followed by one of B are written as [A, B]. Only neighbours are
        // compared, and clips without a recipe are each written.
        if (I > 0 && Clip.Asset && Clip.Asset == InValue[I - 1].Asset)
            continue;
        Json Item;
        JsonCodec<AudioClip, void>::Write(Clip, Item);
        OutJson.push_back(std::move(Item));
    }
}

bool JsonCodec<std::vector<AudioClip>, void>::Read(const Json& InJson, std::vector<AudioClip>& OutValue,
                                                   JsonReader& InReader)
{
    if (InJson.is_null())
    {
        OutValue.clear();
        return true;
    }
    if (!InJson.is_array())
    {
        InReader.Error(fmt::format("expected an array, found {}", InJson.type_name()));
        return false;
    }
    std::vector<AudioClip> Made;
    bool bOk = true;
    for (std::size_t I = 0; I < InJson.size(); ++I)
    {
        auto Scope = InReader.Enter(I);
        AudioClip Clip;
        bOk &= JsonCodec<AudioClip, void>::Read(InJson[I], Clip, InReader);
        // A null, failed or library-less item gives one clip without a recipe and keeps its place
        // in the list; reading goes on, so later errors are reported too.
        if (!Clip)
        {
            Made.push_back(std::move(Clip));
            continue;
        }
        for (AudioClip& Variant : Clip.Variants())
            Made.push_back(std::move(Variant));
    }
    // Set even when an item failed, unlike the single-clip Read, which leaves OutValue alone on
    // failure.
    OutValue = std::move(Made);
    return bOk;
}

} // namespace Engine
