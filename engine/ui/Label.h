#pragma once
// A text in its element's rectangle: UTF-8, explicit line breaks, wrapping at word boundaries, and by default
// shrinking between MinFontSize and FontSize until it fits its box. It is white with an ink outline unless told
// otherwise. The layout is in canvas units and the same in every window; the glyphs are rasterised at the
// pixel size the text is drawn at, and asked for again only when that size changes notably.

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiMesh.h"
#include "engine/visual/DrawList.h"

#include <string>
#include <vector>

namespace Engine
{
class GlyphAtlas;

class Label : public Graphic
{
public:
    static constexpr glm::vec4 Ink{0x23 / 255.0f, 0x29 / 255.0f, 0x46 / 255.0f, 1.0f};

    Label() { bRaycastTarget = false; }

    std::string Text;
    /// The font's asset; empty uses the screens' default font.
    std::string Font;
    float FontSize = 48.0f;
    float MinFontSize = 16.0f;
    bool bShrinkToFit = true;
    bool bWrap = true;
    EHorizontalAlign HorizontalAlign = EHorizontalAlign::Center;
    EVerticalAlign VerticalAlign = EVerticalAlign::Middle;
    float LineSpacing = 1.0f;
    glm::vec4 OutlineColor = Ink;
    /// The outline's width as a fraction of the font size; 0 draws none.
    float OutlineThickness = 0.1f;

    static void Describe(Fields<Label>& InFields);

    void Prepare(UiSystem& InUi, const UiRect& InRect, float InRasterScale) override;
    void Paint(ScreenPainter& InPainter, const UiRect& InRect, float InAlpha) const override;

    /// The size the text is shown at, after shrinking, and its lines, as of the last layout.
    float ShownFontSize() const { return Laid.FontSize; }
    int LineCount() const { return Laid.LineCount; }
    const TextLayoutResult& LaidOut() const { return Laid; }
    /// The pixel size the glyphs are rasterised at; 0 before any.
    int GlyphPixels() const { return HeldPixels; }

private:
    /// What the last layout was made for; the font as asked for, and the file it was found in.
    struct Key
    {
        std::string Text, FontAsset, FontFile;
        glm::vec2 Box{0.0f};
        TextStyle Style;
    };
    struct PageMeshes
    {
        TextureId Page = 0;
        UiMesh Outline;
        UiMesh Fill;
    };

    TextStyle Style() const;
    bool IsLaidOutFor(const std::string& InFontAsset, glm::vec2 InBox) const;
    bool BuildGlyphs(GlyphAtlas& InAtlas, const std::string& InFile, float InRasterScale);
    void AddGlyph(GlyphAtlas& InAtlas, int InFace, const PlacedGlyph& InGlyph, float InPixelsPerUnit, bool bInOutline);
    PageMeshes& MeshesFor(TextureId InPage);

    Key LaidKey;
    bool bHasLayout = false;
    TextLayoutResult Laid;
    int HeldPixels = 0;
    std::uint32_t HeldGeneration = 0;
    bool bWaitsForGlyphs = false; // the atlas held some of the text's glyphs back
    std::vector<PageMeshes> Meshes;
};

} // namespace Engine
