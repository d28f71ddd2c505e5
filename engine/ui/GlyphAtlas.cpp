/*
 * Rasterises glyphs on first request, packs them in shelves on square pages and remembers the
 * results, failures included. A request takes a face id from Face to Glyph, which looks in
 * Entries, spends the frame's budget on a miss and hands the bitmap to Pack. Pack may empty the
 * whole atlas, so a caller compares Generation before and after a run of Glyph calls. Publish ends
 * the frame's requests: it reports the changed pages and renews the budget.
 */
#include "engine/ui/GlyphAtlas.h"

#include "engine/visual/TextureTable.h"

#include <algorithm>
#include <utility>

namespace Engine
{
namespace
{
constexpr int Gap = 1; // clear pixels around every glyph, so that filtering never bleeds a neighbour in
}

// Measures one face at the reference size. The caches are mutable because the measuring methods
// are const, and they outlive StartOver, since widths do not depend on pages.
class GlyphAtlas::FaceMetrics final : public TextMetrics
{
public:
    FaceMetrics(Device::FontRasterizer& InFonts, int InFace) : Fonts(InFonts), FaceId(InFace) {}

    float ReferenceSize() const override { return static_cast<float>(ReferencePixels); }
    float Advance(char32_t InCodepoint) const override
    {
        if (auto It = Advances.find(InCodepoint); It != Advances.end())
            return It->second;
        const float Width = Fonts.Advance(FaceId, InCodepoint);
        Advances.emplace(InCodepoint, Width);
        return Width;
    }
    float Kerning(char32_t InLeft, char32_t InRight) const override
    {
        // Asking the rasteriser costs far more than a look-up, and a text is measured many times as it is fitted.
        const std::uint64_t Pair = (std::uint64_t{InLeft} << 32) | InRight;
        // The left codepoint fills the key's high half, so the pairs (A, V) and (V, A) stay
        // separate entries.
        if (auto It = Kernings.find(Pair); It != Kernings.end())
            return It->second;
        const float Amount = Fonts.Kerning(FaceId, InLeft, InRight);
        Kernings.emplace(Pair, Amount);
        return Amount;
    }
    float LineHeight() const override { return Fonts.LineHeight(FaceId); }
    float Ascent() const override { return Fonts.Ascent(FaceId); }

private:
    Device::FontRasterizer& Fonts;
    int FaceId;
    mutable std::unordered_map<char32_t, float> Advances;
    mutable std::unordered_map<std::uint64_t, float> Kernings;
};

GlyphAtlas::GlyphAtlas(TextureTable& InTextures, Device::FontRasterizer& InFonts) : Textures(InTextures), Fonts(InFonts)
{
}

GlyphAtlas::~GlyphAtlas()
{
    for (const Page& P : Pages)
        Textures.Release(P.Texture);
}

std::optional<int> GlyphAtlas::Face(const std::string& InFile, int InPixels, int InOutline)
{
    const auto Key = std::make_tuple(InFile, InPixels, InOutline);
    if (auto It = Faces.find(Key); It != Faces.end())
        return It->second;
    const std::optional<int> Opened = Fonts.OpenFace(InFile, InPixels, InOutline);
    // A failure is stored too, as an empty optional, so a font that cannot be opened is tried once
    // per size and outline.
    Faces.emplace(Key, Opened);
    return Opened;
}

const TextMetrics* GlyphAtlas::Metrics(const std::string& InFile)
{
    if (auto It = MetricsByFile.find(InFile); It != MetricsByFile.end())
        return It->second.get();
    const std::optional<int> Reference = Face(InFile, ReferencePixels, 0);
    std::unique_ptr<FaceMetrics> Made;
    if (Reference)
        Made = std::make_unique<FaceMetrics>(Fonts, *Reference);
    // The map owns the metrics and nothing erases from it, so the returned pointer holds for the
    // atlas's lifetime. A null is kept for a font that failed.
    return MetricsByFile.emplace(InFile, std::move(Made)).first->second.get();
}

std::optional<GlyphAtlas::Entry> GlyphAtlas::Glyph(int InFace, char32_t InCodepoint)
{
    const auto Key = std::make_pair(InFace, InCodepoint);
    if (auto It = Entries.find(Key); It != Entries.end())
        return It->second;
    // A held-back glyph gets no entry in Entries, so a later request tries it again instead of
    // finding a lasting "none".
    if (MadeThisFrame >= NewGlyphsPerFrame)
    {
        ++HeldBack;
        return std::nullopt;
    }
    // Counted before rasterising, so spaces and failures use up the budget as well.
    ++MadeThisFrame;
    const std::optional<Device::GlyphBitmap> Bitmap = Fonts.Glyph(InFace, InCodepoint);
    std::optional<Entry> Packed;
    if (Bitmap && Bitmap->Width > 0 && Bitmap->Height > 0 &&
        Bitmap->Coverage.size() >= static_cast<std::size_t>(Bitmap->Width) * Bitmap->Height)
        Packed = Pack(*Bitmap);
    // Stored only after Pack, which may have cleared Entries; the new entry then belongs to the
    // fresh generation.
    Entries.emplace(Key, Packed);
    return Packed;
}

std::optional<GlyphAtlas::Entry> GlyphAtlas::Pack(const Device::GlyphBitmap& InBitmap)
{
    // The largest side that fits is 1024 - 2 = 1022 pixels. Refusing larger ones here keeps a
    // glyph that no page can take from emptying the atlas.
    if (InBitmap.Width + 2 * Gap > PageSide || InBitmap.Height + 2 * Gap > PageSide)
        return std::nullopt;
    for (Page& P : Pages)
        if (std::optional<Entry> Done = PackInto(P, InBitmap))
            return Done;
    if (static_cast<int>(Pages.size()) >= MaxPages)
        StartOver();
    Pages.push_back({Textures.CreateCoverage(PageSide, PageSide)});
    return PackInto(Pages.back(), InBitmap);
}

std::optional<GlyphAtlas::Entry> GlyphAtlas::PackInto(Page& InPage, const Device::GlyphBitmap& InBitmap)
{
    // Each glyph brings the gap on its left and top only, and the next glyph or shelf brings its
    // own. A 20 x 30 bitmap at (0, 0) takes 21 x 31, with its pixels starting at (1, 1).
    const int Width = InBitmap.Width + Gap;
    const int Height = InBitmap.Height + Gap;
    if (InPage.ShelfX + Width > PageSide)
    {
        // The next shelf starts below the tallest glyph of this one, which is why ShelfHeight is
        // kept as a maximum.
        InPage.ShelfX = 0;
        InPage.ShelfY += InPage.ShelfHeight;
        InPage.ShelfHeight = 0;
    }
    if (InPage.ShelfY + Height > PageSide)
        return std::nullopt;
    std::vector<std::uint8_t>* Pixels = Textures.Pixels(InPage.Texture);
    if (!Pixels)
        return std::nullopt;
    const int Left = InPage.ShelfX + Gap;
    const int Top = InPage.ShelfY + Gap;
    for (int Y = 0; Y < InBitmap.Height; ++Y)
        std::copy_n(InBitmap.Coverage.begin() + static_cast<std::ptrdiff_t>(Y) * InBitmap.Width, InBitmap.Width,
                    Pixels->begin() + static_cast<std::ptrdiff_t>(Top + Y) * PageSide + Left);
    InPage.ShelfX += Width;
    InPage.ShelfHeight = std::max(InPage.ShelfHeight, Height);
    InPage.bDirty = true;

    Entry Made;
    Made.Page = InPage.Texture;
    constexpr float Side = static_cast<float>(PageSide);
    const glm::vec2 Low(static_cast<float>(Left), static_cast<float>(Top));
    const glm::vec2 High = Low + glm::vec2(static_cast<float>(InBitmap.Width), static_cast<float>(InBitmap.Height));
    Made.Uv = glm::vec4(Low / Side, High / Side);
    Made.Size = {InBitmap.Width, InBitmap.Height};
    Made.Offset = {InBitmap.OffsetX, InBitmap.OffsetY};
    return Made;
}

// Entries name the textures released here, so they must go with the pages. Faces and metrics stay,
// as they refer to no page.
void GlyphAtlas::StartOver()
{
    for (const Page& P : Pages)
        Textures.Release(P.Texture);
    Pages.clear();
    Entries.clear();
    ++CurrentGeneration;
}

void GlyphAtlas::Publish()
{
    MadeThisFrame = 0;
    // Reading the flag also clears it, so a page is reported again only after another glyph lands
    // on it.
    for (Page& P : Pages)
        if (std::exchange(P.bDirty, false))
            Textures.Touch(P.Texture);
}

} // namespace Engine
