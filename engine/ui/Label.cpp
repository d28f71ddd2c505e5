/*
 * Lays text out in canvas units, then turns the placed glyphs into textured quads, with an outline
 * and a fill mesh per atlas page. Prepare makes a new layout when the text, font, box or style
 * changes. It makes new meshes when the layout, the pixel size or the atlas generation changes, or
 * while glyphs are held back. BuildGlyphs fetches the glyphs and tells whether the atlas started
 * over meanwhile. Paint only submits what the last Prepare left, so Prepare has to come first.
 */
#include "engine/ui/Label.h"

#include "engine/core/JsonFields.h"
#include "engine/core/Numbers.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/ScreenPainter.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <utility>

namespace Engine
{
namespace
{
constexpr int SmallestPixels = 4;
constexpr int LargestPixels = 400;

/// The pixel size of the face that draws text wanted at InPixels: above 16 pixels sizes come in steps of an
/// eighth to a sixteenth of the size, so that text drawn at ever new sizes (numbers counting up, labels under
/// a moving camera) opens a bounded set of faces instead of one for every size it passes through.
int FacePixels(float InPixels)
{
    const int Wanted = std::clamp(RoundToInt(InPixels), SmallestPixels, LargestPixels);
    // The step doubles at 16, 32, 64 and so on. For 90 pixels it reaches 8, and 90 / 8 = 11.25
    // rounds to 11, which gives a face of 88 pixels.
    int Step = 1;
    for (int Top = 16; Wanted >= Top; Top *= 2)
        Step *= 2;
    return std::clamp(RoundToInt(InPixels / static_cast<float>(Step)) * Step, SmallestPixels, LargestPixels);
}

// A setting added to Style() must be compared here as well, or changing it on a shown label would
// keep the old layout.
bool SameStyle(const TextStyle& InA, const TextStyle& InB)
{
    return InA.FontSize == InB.FontSize && InA.MinFontSize == InB.MinFontSize && InA.bShrinkToFit == InB.bShrinkToFit &&
           InA.bWrap == InB.bWrap && InA.HorizontalAlign == InB.HorizontalAlign &&
           InA.VerticalAlign == InB.VerticalAlign && InA.LineSpacing == InB.LineSpacing &&
           InA.OutlineThickness == InB.OutlineThickness;
}
} // namespace

void Label::Describe(Fields<Label>& InFields)
{
    InFields.Inherit<Graphic>()
        .Add("Text", &Label::Text)
        .Add("Font", &Label::Font)
        .Add("FontSize", &Label::FontSize)
        .Add("MinFontSize", &Label::MinFontSize)
        .Add("bShrinkToFit", &Label::bShrinkToFit)
        .Add("bWrap", &Label::bWrap)
        .Add("HorizontalAlign", &Label::HorizontalAlign)
        .Add("VerticalAlign", &Label::VerticalAlign)
        .Add("LineSpacing", &Label::LineSpacing)
        .Add("OutlineColor", &Label::OutlineColor)
        .Add("OutlineThickness", &Label::OutlineThickness);
}

TextStyle Label::Style() const
{
    TextStyle S;
    S.FontSize = FontSize;
    S.MinFontSize = MinFontSize;
    S.bShrinkToFit = bShrinkToFit;
    S.bWrap = bWrap;
    S.HorizontalAlign = HorizontalAlign;
    S.VerticalAlign = VerticalAlign;
    S.LineSpacing = LineSpacing;
    S.OutlineThickness = std::max(OutlineThickness, 0.0f);
    return S;
}

bool Label::IsLaidOutFor(const std::string& InFontAsset, glm::vec2 InBox) const
{
    return bHasLayout && LaidKey.Text == Text && LaidKey.FontAsset == InFontAsset && LaidKey.Box == InBox &&
           SameStyle(LaidKey.Style, Style());
}

void Label::Prepare(UiSystem& InUi, const UiRect& InRect, float InRasterScale)
{
    GlyphAtlas* Atlas = InUi.Glyphs();
    const std::string& FontAsset = Font.empty() ? InUi.DefaultFont() : Font;
    const bool bNewLayout = !IsLaidOutFor(FontAsset, InRect.Size());
    if (bNewLayout)
    {
        // The file is looked up only when the font asset changes; a new text or box reuses the
        // path already found.
        if (!bHasLayout || LaidKey.FontAsset != FontAsset)
            LaidKey.FontFile = InUi.ResolveFile(FontAsset);
        LaidKey.Text = Text;
        LaidKey.FontAsset = FontAsset;
        LaidKey.Box = InRect.Size();
        LaidKey.Style = Style();
        bHasLayout = true;
    }
    const TextMetrics* Metrics = Atlas ? Atlas->Metrics(LaidKey.FontFile) : nullptr;
    // Without metrics the label gets an empty layout at its full font size, so ShownFontSize and
    // LineCount still have an answer.
    if (bNewLayout)
        Laid = Metrics ? LayOutText(DecodeUtf8(Text), *Metrics, LaidKey.Style, InRect)
                       : TextLayoutResult{FontSize, 1, glm::vec2(0.0f), true, {}};
    if (!Metrics)
    {
        Meshes.clear();
        return;
    }
    const float WantedPixels = Laid.FontSize * InRasterScale;
    const bool bKeepPixels = HeldPixels > 0 && StillSharp(static_cast<float>(HeldPixels), WantedPixels);
    // The meshes are kept only if all of this holds: same layout, size still sharp, no glyph
    // awaited, and pages of the current generation.
    if (!bNewLayout && bKeepPixels && !bWaitsForGlyphs && HeldGeneration == Atlas->Generation())
        return;
    // When the held size still serves, the scale is worked back from it so that a new layout
    // reuses the same face: 44 pixels held for a font size of 40 gives 1.1, and BuildGlyphs
    // arrives at 44 again.
    const float Scale = bKeepPixels ? static_cast<float>(HeldPixels) / std::max(Laid.FontSize, 1e-3f) : InRasterScale;
    // Starting the atlas over while building drops what was built; one more pass rebuilds on the fresh atlas.
    if (!BuildGlyphs(*Atlas, LaidKey.FontFile, Scale))
        BuildGlyphs(*Atlas, LaidKey.FontFile, Scale);
}

bool Label::BuildGlyphs(GlyphAtlas& InAtlas, const std::string& InFile, float InRasterScale)
{
    // The old meshes are set aside, not discarded, because they may have to go back up if glyphs
    // are held back.
    std::vector<PageMeshes> Shown = std::exchange(Meshes, {});
    const std::uint32_t ShownGeneration = HeldGeneration;
    const int Pixels = FacePixels(Laid.FontSize * InRasterScale);
    HeldPixels = Pixels;
    const std::uint32_t Generation = InAtlas.Generation();
    HeldGeneration = Generation;
    // Uses the face's rounded size rather than the raster scale, so that quads keep their size in
    // the layout. An 88 pixel face for a font size of 40 has 2.2 pixels per unit, and a bitmap 22
    // pixels wide covers 10 units. The lower bound avoids dividing by zero.
    const float PixelsPerUnit = static_cast<float>(Pixels) / std::max(Laid.FontSize, 1e-3f);
    const std::optional<int> FillFace = InAtlas.Face(InFile, Pixels, 0);
    if (!FillFace)
        return true;
    // A thin outline is at least one pixel wide; 44 pixels at 0.1 gives 4.4, rounded to 4.
    const int OutlinePixels =
        OutlineThickness > 0.0f ? std::max(1, RoundToInt(static_cast<float>(Pixels) * OutlineThickness)) : 0;
    const std::optional<int> OutlineFace =
        OutlinePixels > 0 ? InAtlas.Face(InFile, Pixels, OutlinePixels) : std::nullopt;
    // Glyph returns nothing for a space as well as for a held-back glyph, so only this counter
    // tells them apart.
    const std::uint64_t HeldBack = InAtlas.HeldBackCount();
    for (const PlacedGlyph& G : Laid.Glyphs)
    {
        // Outline and fill are separate faces, so a letter new to both takes two glyphs from the
        // frame's budget.
        if (OutlineFace)
            AddGlyph(InAtlas, *OutlineFace, G, PixelsPerUnit, true);
        AddGlyph(InAtlas, *FillFace, G, PixelsPerUnit, false);
    }
    // Text never shows in part: what showed stays up, and the text is built again next frame with the glyphs
    // it waited for.
    bWaitsForGlyphs = InAtlas.HeldBackCount() != HeldBack;
    // The old meshes may return only if their generation is still current; otherwise they refer to
    // released pages.
    if (bWaitsForGlyphs)
        Meshes = ShownGeneration == InAtlas.Generation() ? std::move(Shown) : std::vector<PageMeshes>{};
    // False means the atlas started over during the loop, so quads added before that point to
    // pages that are gone.
    return InAtlas.Generation() == Generation;
}

Label::PageMeshes& Label::MeshesFor(TextureId InPage)
{
    for (PageMeshes& M : Meshes)
        if (M.Page == InPage)
            return M;
    // Adding may move the vector's elements, so a reference returned earlier must not be kept
    // across calls.
    Meshes.push_back({InPage, {}, {}});
    return Meshes.back();
}

void Label::AddGlyph(GlyphAtlas& InAtlas, int InFace, const PlacedGlyph& InGlyph, float InPixelsPerUnit,
                     bool bInOutline)
{
    const std::optional<GlyphAtlas::Entry> E = InAtlas.Glyph(InFace, InGlyph.Codepoint);
    if (!E)
        return;
    const glm::vec2 Offset = glm::vec2(E->Offset) / InPixelsPerUnit;
    // The bitmap offset runs y down and the layout y up, hence the subtraction. With the pen at
    // 100, an offset of -30 pixels at 2 pixels per unit puts the top at 115, and a height of 40
    // pixels puts the bottom at 95.
    const glm::vec2 TopLeft(InGlyph.Pen.x + Offset.x, InGlyph.Pen.y - Offset.y);
    const glm::vec2 Size = glm::vec2(E->Size) / InPixelsPerUnit;
    PageMeshes& M = MeshesFor(E->Page);
    (bInOutline ? M.Outline : M.Fill)
        .AddQuad({{TopLeft.x, TopLeft.y - Size.y}, {TopLeft.x + Size.x, TopLeft.y}}, E->Uv);
}

void Label::Paint(ScreenPainter& InPainter, const UiRect& /*InRect*/, float InAlpha) const
{
    // Every outline goes under every fill, so that no outline covers a neighbouring letter.
    glm::vec4 Outline = OutlineColor;
    // The text colour's alpha fades the outline too: an opaque outline with Color.w 0.5 and
    // InAlpha 0.5 is drawn at 0.25.
    Outline.w *= Color.w * InAlpha;
    for (const PageMeshes& M : Meshes)
        InPainter.Paint(M.Outline, {M.Page, true, bGrey}, Outline);
    const glm::vec4 Fill = TintedColor(InAlpha);
    for (const PageMeshes& M : Meshes)
        InPainter.Paint(M.Fill, {M.Page, true, bGrey}, Fill);
}

} // namespace Engine
