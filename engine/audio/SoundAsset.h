#pragma once
// A recipe read from content by address, and its variants, each rendered once, at its first need.
// - The asset is named after the last part of its address without extension ("S_Click"); with several
//   variants, variant k is named with "_k" after that, counting from 1 ("S_Click_1", "S_Click_2").
// - A variant renders either at once, when its samples are asked for, or in slices (RenderSlice), which is how
//   the sound library spreads long sounds over frames.

#include "engine/audio/Pcm.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/audio/Synthesizer.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine
{

class SoundAsset
{
public:
    SoundAsset(std::string InAddress, SoundRecipe InRecipe);
    SoundAsset(const SoundAsset&) = delete;
    SoundAsset& operator=(const SoundAsset&) = delete;

    const std::string& Address() const { return AssetAddress; }
    const std::string& Name() const { return AssetName; }
    const SoundRecipe& Recipe() const { return SourceRecipe; }
    int VariantCount() const { return static_cast<int>(Variants.size()); }
    std::string VariantName(int InVariant) const;

    bool IsRendered(int InVariant) const;
    /// Renders about InFrameBudget frames more of the variant; returns the frames it took.
    std::int64_t RenderSlice(int InVariant, std::int64_t InFrameBudget);
    /// The variant's samples, rendered now when they are not yet; empty for a variant the asset lacks.
    const Pcm& Rendered(int InVariant);

private:
    struct Variant
    {
        std::optional<Synthesizer> Job;
        std::optional<Pcm> Done;
    };

    std::string AssetAddress;
    std::string AssetName;
    SoundRecipe SourceRecipe;
    std::vector<Variant> Variants;
};

} // namespace Engine
