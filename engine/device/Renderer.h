#pragma once
// The screen and what draws on it. The platform supplies both; headless runs have neither, or a renderer that
// draws into an offscreen picture.

#include "engine/visual/DrawList.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine
{
class TextureTable;
class MeshTable;
} // namespace Engine

namespace Engine::Device
{

struct DisplayInfo
{
    int Width = 1080; // drawable pixels
    int Height = 1920;
    float PixelsPerPoint = 1.0f;
    // The part of the screen that nothing of the device covers (notches, rounded corners), in pixels.
    int SafeLeft = 0, SafeRight = 0, SafeTop = 0, SafeBottom = 0;
};

class Renderer
{
public:
    virtual ~Renderer() = default;
    virtual DisplayInfo Display() const = 0;
    /// Draws one frame: the list, with the textures and meshes it names.
    virtual void Draw(const DrawList& InList, const TextureTable& InTextures, const MeshTable& InMeshes) = 0;
    /// The last frame as tightly packed RGBA rows, top row first; none when it cannot be read.
    virtual std::optional<std::vector<std::uint8_t>> ReadPixels() = 0;
};

/// A rasterised glyph: its coverage bitmap and where it sits relative to the pen on the baseline.
struct GlyphBitmap
{
    int Width = 0, Height = 0;
    int OffsetX = 0, OffsetY = 0; // from the pen position to the bitmap's top-left, y down
    float Advance = 0.0f;
    std::vector<std::uint8_t> Coverage; // Width * Height bytes
};

/// Fonts: the text layout asks for metrics and glyphs; the platform answers from a font file.
class FontRasterizer
{
public:
    virtual ~FontRasterizer() = default;
    /// A face of InFile at InPixelSize with an outline of InOutline pixels (0: none); none on failure.
    virtual std::optional<int> OpenFace(const std::string& InFile, int InPixelSize, int InOutline) = 0;
    virtual float LineHeight(int InFace) const = 0;
    virtual float Ascent(int InFace) const = 0;
    virtual float Kerning(int InFace, char32_t InLeft, char32_t InRight) const = 0;
    /// How far the pen moves past a glyph, the Advance of its bitmap, without rasterising it; 0 when the face
    /// lacks the glyph.
    virtual float Advance(int InFace, char32_t InCodepoint) const = 0;
    virtual std::optional<GlyphBitmap> Glyph(int InFace, char32_t InCodepoint) = 0;
};

} // namespace Engine::Device
