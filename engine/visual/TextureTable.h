#pragma once
// The textures the engine names and the renderer makes. An SVG texture is an asset file rasterised at a pixel
// size (icons are drawn at the size of the screen, so the size is part of the name); a pixel texture carries
// pixels the engine fills itself and a version that grows with every change. Versions are unique across the
// table, so a texture made in a released one's slot never passes for it. Pixels are RGBA rows, top row first;
// texture coordinate (0, 0) is the image's top-left corner. A coverage texture (the glyph atlas) is a pixel
// texture of one byte a pixel, drawn as white with that byte as its alpha: a quarter of the memory.
// A texture lives while it is held; a frame that no longer asks for one may release it.
// Content names images by their asset address; the table's file resolver, when set, turns a name into the file
// the renderer reads, so a sprite or a particle in the world finds its image as a screen's image does.

#include "engine/core/SlotList.h"
#include "engine/visual/DrawList.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

struct TextureSource
{
    enum class EKind : std::uint8_t
    {
        None,
        Svg,
        Pixels,
        Coverage
    };
    EKind Kind = EKind::None;
    std::string File; // absolute path of an SVG (or PNG) file
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Bytes; // Pixels: Width * Height * 4 bytes of RGBA; Coverage: Width * Height
    std::uint32_t Version = 0;
    int Holders = 0;
};

class TextureTable
{
public:
    using FileResolver = std::function<std::string(std::string_view InName)>;

    /// Without one, an image's name is its file.
    void SetFileResolver(FileResolver InResolver) { Resolver = std::move(InResolver); }

    /// The texture of InFile at that size, made once and shared; hold it until Release.
    TextureId AcquireImage(const std::string& InFile, int InWidth, int InHeight);
    /// A new texture of engine-made pixels, all clear.
    TextureId CreatePixels(int InWidth, int InHeight);
    /// A new coverage texture, all clear.
    TextureId CreateCoverage(int InWidth, int InHeight);
    /// The bytes of a pixel or coverage texture, to change; call Touch after changing them.
    std::vector<std::uint8_t>* Pixels(TextureId InId);
    void Touch(TextureId InId);
    void Release(TextureId InId);

    const TextureSource* Find(TextureId InId) const;
    /// Every live texture, by id (index 0 is never used).
    const std::vector<TextureSource>& All() const { return Sources.All(); }

private:
    TextureId CreateBlank(TextureSource::EKind InKind, int InWidth, int InHeight, int InBytesPerPixel);

    SlotList<TextureSource> Sources;
    std::uint32_t LastVersion = 0;
    FileResolver Resolver;
};

} // namespace Engine
