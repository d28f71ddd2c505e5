#include "engine/visual/TextureTable.h"

namespace Engine
{

TextureId TextureTable::AcquireImage(const std::string& InFile, int InWidth, int InHeight)
{
    for (std::size_t I = 1; I < Sources.size(); ++I)
    {
        TextureSource& S = Sources[I];
        if (S.Kind == TextureSource::EKind::Svg && S.File == InFile && S.Width == InWidth && S.Height == InHeight)
        {
            ++S.Holders;
            return static_cast<TextureId>(I);
        }
    }
    TextureSource Made;
    Made.Kind = TextureSource::EKind::Svg;
    Made.File = InFile;
    Made.Width = InWidth;
    Made.Height = InHeight;
    Made.Holders = 1;
    Made.Version = ++LastVersion;
    if (!Free.empty())
    {
        const TextureId Id = Free.back();
        Free.pop_back();
        Sources[Id] = std::move(Made);
        return Id;
    }
    Sources.push_back(std::move(Made));
    return static_cast<TextureId>(Sources.size() - 1);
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
    if (!Free.empty())
    {
        const TextureId Id = Free.back();
        Free.pop_back();
        Sources[Id] = std::move(Made);
        return Id;
    }
    Sources.push_back(std::move(Made));
    return static_cast<TextureId>(Sources.size() - 1);
}

std::vector<std::uint8_t>* TextureTable::Pixels(TextureId InId)
{
    if (InId == 0 || InId >= Sources.size() || Sources[InId].Kind != TextureSource::EKind::Pixels)
        return nullptr;
    return &Sources[InId].Rgba;
}

void TextureTable::Touch(TextureId InId)
{
    if (InId > 0 && InId < Sources.size())
        Sources[InId].Version = ++LastVersion;
}

void TextureTable::Release(TextureId InId)
{
    if (InId == 0 || InId >= Sources.size() || Sources[InId].Kind == TextureSource::EKind::None)
        return;
    if (--Sources[InId].Holders > 0)
        return;
    Sources[InId] = TextureSource{};
    Free.push_back(InId);
}

const TextureSource* TextureTable::Find(TextureId InId) const
{
    if (InId == 0 || InId >= Sources.size() || Sources[InId].Kind == TextureSource::EKind::None)
        return nullptr;
    return &Sources[InId];
}

} // namespace Engine
