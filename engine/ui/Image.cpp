/*
 * Holds at most one rasterised picture per image and draws it as a plain quad, a sliced mesh or a
 * partial fill. Prepare works out the pixel size needed and replaces the held texture only when
 * the sprite or that size has changed enough. Paint then builds the geometry anew in the painter's
 * scratch mesh and tints it. The held id, size and sprite name change together, and Drop gives the
 * texture back.
 */
#include "engine/ui/Image.h"

#include "engine/core/JsonFields.h"
#include "engine/core/Numbers.h"
#include "engine/ui/ScreenPainter.h"
#include "engine/ui/UiSystem.h"
#include "engine/visual/TextureTable.h"

#include <glm/common.hpp>

#include <algorithm>
#include <unordered_set>

namespace Engine
{
namespace
{
constexpr int PixelStep = 4;
constexpr int LargestPicture = 2048;

/// The one copy of a sprite's name: every image of a sprite compares its name with that copy, which the frame
/// reads anyway, rather than with a copy of its own somewhere else on the heap.
const std::string& SharedName(const std::string& InName)
{
    // The set only grows, and its elements keep their address when it rehashes, so HeldSprite
    // pointers into it stay valid.
    static std::unordered_set<std::string> Names;
    return *Names.insert(InName).first;
}

int PictureSide(float InPixels)
{
    // Rounds up to a multiple of 4: 97.2 pixels give ceil(24.3) = 25 steps, hence 100.
    const int Rounded = RoundToInt(std::ceil(InPixels / PixelStep)) * PixelStep;
    return std::clamp(Rounded, PixelStep, LargestPicture);
}
} // namespace

void Image::Describe(Fields<Image>& InFields)
{
    InFields.Inherit<Graphic>()
        .Add("Sprite", &Image::Sprite)
        .Add("Type", &Image::Type)
        .Add("SliceBorder", &Image::SliceBorder)
        .Add("SpriteSize", &Image::SpriteSize)
        .Add("FillMethod", &Image::FillMethod)
        .Add("FillOrigin", &Image::FillOrigin)
        .Add("FillAmount", &Image::FillAmount)
        .Add("bFillClockwise", &Image::bFillClockwise);
}

void Image::Prepare(UiSystem& InUi, const UiRect& InRect, float InRasterScale)
{
    if (Sprite.empty())
    {
        Drop();
        return;
    }
    // A sliced sprite is sized by SpriteSize, so stretching its element does not ask for a new
    // picture.
    const bool bSliced = Type == EImageType::Sliced && SpriteSize.x > 0.0f && SpriteSize.y > 0.0f;
    const glm::vec2 Wanted = (bSliced ? SpriteSize : InRect.Size()) * InRasterScale;
    const bool bSameSprite = Held && HeldSprite && Sprite == *HeldSprite;
    if (bSameSprite && StillSharp(static_cast<float>(HeldSize.x), Wanted.x) &&
        StillSharp(static_cast<float>(HeldSize.y), Wanted.y))
        return;
    const glm::ivec2 Size(PictureSide(Wanted.x), PictureSide(Wanted.y));
    // Catches sizes cut by the upper limit: 3000 wanted against 2048 held is not sharp enough, yet
    // it would yield 2048 again.
    if (bSameSprite && Size == HeldSize)
        return;
    const TextureId Made = InUi.Textures().AcquireImage(InUi.ResolveFile(Sprite), Size.x, Size.y);
    // Drop zeroes the held fields, so the new ones are set after it.
    Drop();
    Held = Made;
    HeldSize = Size;
    HeldSprite = &SharedName(Sprite);
}

void Image::Drop()
{
    if (!Held)
        return;
    if (UiSystem* Ui = GetWorld().Service<UiSystem>())
        Ui->Textures().Release(Held);
    Held = 0;
    HeldSize = glm::ivec2(0);
    HeldSprite = nullptr;
}

void Image::OnDestroy()
{
    Drop();
}

void Image::BuildMesh(const UiRect& InRect, UiMesh& OutMesh) const
{
    switch (Type)
    {
    case EImageType::Sliced:
        if (SpriteSize.x > 0.0f && SpriteSize.y > 0.0f)
        {
            // Turns the border from canvas units into fractions of the sprite: 12 on a sprite 48
            // wide becomes 0.25.
            const glm::vec4 UvBorder(SliceBorder.x / SpriteSize.x, SliceBorder.y / SpriteSize.y,
                                     SliceBorder.z / SpriteSize.x, SliceBorder.w / SpriteSize.y);
            OutMesh.AddSliced(InRect, SliceBorder, glm::clamp(UvBorder, 0.0f, 1.0f));
            return;
        }
        // Without a usable SpriteSize there is nothing to divide by, so the image falls back to
        // the plain quad.
        break;
    case EImageType::Filled:
        if (FillMethod == EFillMethod::Radial)
            OutMesh.AddRadialFill(InRect, FullUv, FillAmount, FillOrigin, bFillClockwise);
        else
            OutMesh.AddHorizontalFill(InRect, FullUv, FillAmount, FillOrigin);
        return;
    case EImageType::Simple:
        break;
    }
    OutMesh.AddQuad(InRect, FullUv);
}

void Image::Paint(ScreenPainter& InPainter, const UiRect& InRect, float InAlpha) const
{
    if (!Sprite.empty() && !Held)
        return; // nothing to show until the picture is asked for
    UiMesh& Mesh = InPainter.Scratch();
    Mesh.Clear();
    BuildMesh(InRect, Mesh);
    InPainter.Paint(Mesh, {Held, false, bGrey}, TintedColor(InAlpha));
}

} // namespace Engine
