#pragma once
// A picture in its element's rectangle: a solid colour, or a sprite from an SVG or PNG file, tinted.
// - The sprite is rasterised at the size it covers on the screen, so icons stay sharp in any window. A new
//   picture is asked for only when that size changes notably, and an element that merely grows during an
//   animation keeps the one it has; so a punch or a pop-in never rasterises again.
// - Sliced: the sprite's borders (in canvas units, measured on a sprite of SpriteSize) keep their size while
//   the middle stretches. The sprite is then rasterised at SpriteSize, and SpriteSize must be set.
// - Filled: only FillAmount (0 to 1) of the picture shows, from the left or right edge (origin 0 or 1), or as a
//   pie from the bottom, right, top or left (origin 0 to 3).

#include "engine/ui/Graphic.h"
#include "engine/ui/UiMesh.h"
#include "engine/visual/DrawList.h"

#include <glm/vec2.hpp>

#include <string>

namespace Engine
{

enum class EImageType : int
{
    Simple,
    Sliced,
    Filled
};

enum class EFillMethod : int
{
    Horizontal,
    Radial
};

class Image : public Graphic
{
public:
    /// The sprite's asset; empty draws a solid colour.
    std::string Sprite;
    EImageType Type = EImageType::Simple;
    glm::vec4 SliceBorder{0.0f}; // left, bottom, right, top
    glm::vec2 SpriteSize{0.0f};
    EFillMethod FillMethod = EFillMethod::Horizontal;
    int FillOrigin = 0;
    float FillAmount = 1.0f;
    bool bFillClockwise = true;

    static void Describe(Fields<Image>& InFields);

    void Prepare(UiSystem& InUi, const UiRect& InRect, float InRasterScale) override;
    void Paint(ScreenPainter& InPainter, const UiRect& InRect, float InAlpha) const override;

    /// The picture held for drawing, 0 when none, and its pixel size.
    TextureId Texture() const { return Held; }
    glm::ivec2 TextureSize() const { return HeldSize; }

    /// The geometry the image draws in InRect.
    void BuildMesh(const UiRect& InRect, UiMesh& OutMesh) const;

protected:
    void OnDestroy() override;

private:
    void Drop();

    TextureId Held = 0;
    glm::ivec2 HeldSize{0};
    const std::string* HeldSprite = nullptr; // the asset the held picture was made from, one copy for all images
};

} // namespace Engine
