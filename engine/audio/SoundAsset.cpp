/*
 * Turns a recipe into samples one variant at a time, keeping the result for later calls.
 * RenderSlice and Rendered share the variant's Job, so a clip begun in slices can be finished at
 * once by Rendered. When the samples are in Done, the Job is released.
 */
#include "engine/audio/SoundAsset.h"

#include <fmt/format.h>

#include <algorithm>

namespace Engine
{

namespace
{
// "Audio/S_Click.json" gives "S_Click". Only the last extension goes, and a dot at the very start
// of the name is kept.
std::string NameOf(const std::string& InAddress)
{
    const std::size_t Slash = InAddress.find_last_of('/');
    std::string Name = Slash == std::string::npos ? InAddress : InAddress.substr(Slash + 1);
    if (const std::size_t Dot = Name.find_last_of('.'); Dot != std::string::npos && Dot > 0)
        Name.resize(Dot);
    return Name;
}
} // namespace

// The name is taken from AssetAddress because InAddress has been moved from by then; this relies
// on the members' declaration order.
SoundAsset::SoundAsset(std::string InAddress, SoundRecipe InRecipe)
    : AssetAddress(std::move(InAddress)), AssetName(NameOf(AssetAddress)), SourceRecipe(std::move(InRecipe)),
      Variants(static_cast<std::size_t>(SourceRecipe.VariantCount()))
{
}

std::string SoundAsset::VariantName(int InVariant) const
{
    return Variants.size() > 1 ? fmt::format("{}_{}", AssetName, InVariant + 1) : AssetName;
}

bool SoundAsset::IsRendered(int InVariant) const
{
    return InVariant >= 0 && InVariant < VariantCount() && Variants[static_cast<std::size_t>(InVariant)].Done;
}

std::int64_t SoundAsset::RenderSlice(int InVariant, std::int64_t InFrameBudget)
{
    if (InVariant < 0 || InVariant >= VariantCount() || IsRendered(InVariant))
        return 0;
    Variant& V = Variants[static_cast<std::size_t>(InVariant)];
    if (!V.Job)
        V.Job.emplace(SourceRecipe, InVariant);
    const std::int64_t Taken = V.Job->Render(InFrameBudget);
    if (V.Job->IsRendered())
    {
        V.Done = V.Job->Finish();
        V.Job.reset();
    }
    // At least 1 for a call that had work to do, since 0 tells the caller there was nothing to
    // render.
    return std::max<std::int64_t>(Taken, 1);
}

const Pcm& SoundAsset::Rendered(int InVariant)
{
    // Shared by the failing calls, so that a reference can be returned for a variant that does not
    // exist.
    static const Pcm None;
    if (InVariant < 0 || InVariant >= VariantCount())
        return None;
    Variant& V = Variants[static_cast<std::size_t>(InVariant)];
    if (!V.Done)
    {
        if (!V.Job)
            V.Job.emplace(SourceRecipe, InVariant);
        V.Done = V.Job->Finish();
        V.Job.reset();
    }
    return *V.Done;
}

} // namespace Engine
