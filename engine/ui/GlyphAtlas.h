#pragma once
// Glyphs rasterised once and packed into coverage textures that the renderer draws text from: white, with
// the glyph's coverage in alpha, so a label tints them as it likes. Faces are opened through the device's font
// rasterizer at the pixel size the text is drawn at, one per size and outline width.
// When every page is full the atlas starts again empty and its generation grows; whoever holds entries of an
// older generation asks for them again.
// At most NewGlyphsPerFrame glyphs are rasterised between two Publish calls, one a frame: a screen that opens
// with a hundred new glyphs gets them over a few frames instead of one long one. A glyph asked for beyond that
// is held back, which HeldBackCount tells, and is made when it is asked for again.

#include "engine/device/Renderer.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiMesh.h"
#include "engine/visual/DrawList.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace Engine
{
class TextureTable;

class GlyphAtlas
{
public:
    static constexpr int PageSide = 1024;
    static constexpr int MaxPages = 4;
    /// The pixel size text is measured at.
    static constexpr int ReferencePixels = 64;
    static constexpr int NewGlyphsPerFrame = 16;

    struct Entry
    {
        TextureId Page = 0;
        UvRect Uv = FullUv;
        glm::ivec2 Size{0};
        glm::ivec2 Offset{0}; // from the pen to the bitmap's top-left, y down, in pixels
    };

    GlyphAtlas(TextureTable& InTextures, Device::FontRasterizer& InFonts);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    /// The face of InFile at InPixels with an outline of InOutline pixels; none when the font cannot be opened.
    std::optional<int> Face(const std::string& InFile, int InPixels, int InOutline);
    /// The metrics of InFile at the reference size; null when the font cannot be opened.
    const TextMetrics* Metrics(const std::string& InFile);
    /// A glyph of a face; none when it has no pixels (a space), cannot be made, or is held back till a later
    /// frame. Making one may start the atlas over, which the generation tells.
    std::optional<Entry> Glyph(int InFace, char32_t InCodepoint);
    /// Grows by one for every glyph held back.
    std::uint64_t HeldBackCount() const { return HeldBack; }

    std::uint32_t Generation() const { return CurrentGeneration; }
    std::size_t PageCount() const { return Pages.size(); }
    /// Tells the renderer about the pages changed since the last call, and ends the frame's glyphs.
    void Publish();

private:
    struct Page
    {
        TextureId Texture = 0;
        int ShelfX = 0, ShelfY = 0, ShelfHeight = 0;
        bool bDirty = false;
    };
    class FaceMetrics;

    std::optional<Entry> Pack(const Device::GlyphBitmap& InBitmap);
    std::optional<Entry> PackInto(Page& InPage, const Device::GlyphBitmap& InBitmap);
    void StartOver();

    TextureTable& Textures;
    Device::FontRasterizer& Fonts;
    std::vector<Page> Pages;
    std::map<std::tuple<std::string, int, int>, std::optional<int>> Faces;
    std::map<std::string, std::unique_ptr<FaceMetrics>> MetricsByFile;
    std::map<std::pair<int, char32_t>, std::optional<Entry>> Entries;
    std::uint32_t CurrentGeneration = 1;
    int MadeThisFrame = 0;
    std::uint64_t HeldBack = 0;
};

} // namespace Engine
