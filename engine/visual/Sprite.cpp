/*
 * Draws one textured or plain quad per Draw call and manages its hold on a texture. OnCreate loads
 * the described image through SetImage; SetImage and SetTexture both let go of the old texture
 * first, and OnDestroy lets go of the last. bHeld records whether the texture must be given back.
 */
#include "engine/visual/Sprite.h"

#include "engine/scene/World.h"
#include "engine/visual/DrawListBuilder.h"
#include "engine/visual/VisualJson.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Engine
{

inline std::span<const std::string_view> EnumNames(EFacing)
{
    // In the enumerators' order, Camera first.
    static constexpr std::array<std::string_view, 2> Names = {"Camera", "Flat"};
    return Names;
}

template <>
struct JsonCodec<EFacing> : NamedEnumCodec<EFacing>
{
};

void Sprite::Describe(Fields<Sprite>& InFields)
{
    InFields.Inherit<Renderable>()
        .Add("Size", &Sprite::Size)
        .Add("Facing", &Sprite::Facing)
        .Add("UV", &Sprite::UV)
        .Add("bAdditive", &Sprite::bAdditive)
        .Add("Image", &Sprite::Image)
        .Add("ImagePixels", &Sprite::ImagePixels);
}

void Sprite::OnCreate()
{
    // A texture set before creation wins over the described image.
    if (!Image.empty() && !Texture)
        SetImage(Image, ImagePixels);
}

void Sprite::OnDestroy()
{
    Release();
}

void Sprite::SetImage(std::string InFile, int InPixels)
{
    Release();
    Image = std::move(InFile);
    ImagePixels = InPixels;
    // Texture stays 0 here, so the quad has no image.
    if (Image.empty() || ImagePixels <= 0)
        return;
    Texture = DrawListBuilder::Of(GetWorld()).Textures().AcquireImage(Image, ImagePixels, ImagePixels);
    bHeld = true;
}

void Sprite::SetTexture(TextureId InTexture)
{
    Release();
    Texture = InTexture;
}

void Sprite::Release()
{
    // Only a texture acquired by SetImage is released; one from SetTexture belongs to its holder.
    if (bHeld)
        if (TextureTable* Textures = GetWorld().Service<TextureTable>())
            Textures->Release(Texture);
    Texture = 0;
    bHeld = false;
}

void Sprite::Draw(DrawContext& InContext)
{
    DrawSprite& Out = InContext.List.Sprites.emplace_back();
    const glm::mat4 World = InContext.WorldMatrixOf(Owner());
    if (Facing == EFacing::Camera)
    {
        // Column lengths give the x and y scale without the rotation, which the facing matrix
        // replaces.
        const glm::vec2 Scale(glm::length(glm::vec3(World[0])), glm::length(glm::vec3(World[1])));
        Out.Transform = InContext.FacingMatrix(glm::vec3(World[3]), Size * Scale);
    }
    else
        Out.Transform = glm::scale(World, glm::vec3(Size, 1.0f));
    Out.Color = DrawnColor();
    Out.UV = UV;
    Out.Texture = Texture;
    Out.bAdditive = bAdditive;
}

} // namespace Engine
