/*
 * Keeps textures in numbered slots, counting holders and stamping versions from one shared
 * counter. Images of equal file and size share a slot, while each blank texture gets its own.
 * Whoever writes through Pixels must then call Touch, which moves the version on.
 */
#include "engine/visual/TextureTable.h"

namespace Engine
{

TextureId TextureTable::AcquireImage(const std::string& InFile, int InWidth, int InHeight)
{
    // Resolved before the search, so two names for one file share a texture.
    const std::string File = Resolver ? Resolver(InFile) : InFile;
    // Id 0 stands for no texture.
    for (std::uint32_t I = 1; I < Sources.Size(); ++I)
    {
        TextureSource& S = Sources[I];
        if (S.Kind == TextureSource::EKind::Svg && S.File == File && S.Width == InWidth && S.Height == InHeight)
        {
            ++S.Holders;
            return I;
        }
    }
    TextureSource Made;
    Made.Kind = TextureSource::EKind::Svg;
    Made.File = File;
    Made.Width = InWidth;
    Made.Height = InHeight;
    Made.Holders = 1;
    Made.Version = ++LastVersion;
    return Sources.Put(std::move(Made));
}

TextureId TextureTable::CreatePixels(int InWidth, int InHeight)
{
    return CreateBlank(TextureSource::EKind::Pixels, InWidth, InHeight, 4);
}

TextureId TextureTable::CreateCoverage(int InWidth, int InHeight)
{
    return CreateBlank(TextureSource::EKind::Coverage, InWidth, InHeight, 1);
}

TextureId TextureTable::CreateBlank(TextureSource::EKind InKind, int InWidth, int InHeight, int InBytesPerPixel)
{
    TextureSource Made;
    Made.Kind = InKind;
    Made.Width = InWidth;
    Made.Height = InHeight;
    // The cast comes first so that the product is computed as size_t, not int.
    Made.Bytes.assign(static_cast<std::size_t>(InWidth) * InHeight * InBytesPerPixel, 0);
    Made.Holders = 1;
    Made.Version = ++LastVersion;
    return Sources.Put(std::move(Made));
}

std::vector<std::uint8_t>* TextureTable::Pixels(TextureId InId)
{
    if (!Sources.InRange(InId))
        return nullptr;
    TextureSource& S = Sources[InId];
    if (S.Kind != TextureSource::EKind::Pixels && S.Kind != TextureSource::EKind::Coverage)
        return nullptr;
    // Points into the slot storage, so do not keep it while creating textures, which may move that
    // storage.
    return &S.Bytes;
}

void TextureTable::Touch(TextureId InId)
{
    if (Sources.InRange(InId))
        Sources[InId].Version = ++LastVersion;
}

void TextureTable::Release(TextureId InId)
{
    // Unknown ids are ignored. With two holders, the first release leaves 1 and returns; the
    // second reaches 0 and frees the slot.
    if (!Find(InId) || --Sources[InId].Holders > 0)
        return;
    Sources.Remove(InId);
}

const TextureSource* TextureTable::Find(TextureId InId) const
{
    if (!Sources.InRange(InId) || Sources[InId].Kind == TextureSource::EKind::None)
        return nullptr;
    return &Sources[InId];
}

} // namespace Engine
