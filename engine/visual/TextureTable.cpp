#include "engine/visual/TextureTable.h"

namespace Engine
{

TextureId TextureTable::AcquireImage(const std::string& InFile, int InWidth, int InHeight)
{
    const std::string File = Resolver ? Resolver(InFile) : InFile;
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
    TextureSource Made;
    Made.Kind = TextureSource::EKind::Pixels;
    Made.Width = InWidth;
    Made.Height = InHeight;
    Made.Rgba.assign(static_cast<std::size_t>(InWidth) * InHeight * 4, 0);
    Made.Holders = 1;
    Made.Version = ++LastVersion;
    return Sources.Put(std::move(Made));
}

std::vector<std::uint8_t>* TextureTable::Pixels(TextureId InId)
{
    if (!Sources.InRange(InId) || Sources[InId].Kind != TextureSource::EKind::Pixels)
        return nullptr;
    return &Sources[InId].Rgba;
}

void TextureTable::Touch(TextureId InId)
{
    if (Sources.InRange(InId))
        Sources[InId].Version = ++LastVersion;
}

void TextureTable::Release(TextureId InId)
{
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
