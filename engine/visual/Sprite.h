#pragma once
// A textured quad in the world: it faces the camera (a marker, a puff) or lies flat in its object's x-y
// plane (a mark on the floor). Its size is Size times its object's scale; +y of the quad is the top of the
// image. The image is an SVG or PNG file rasterised at ImagePixels, held while the sprite lives; without one
// the quad is plain colour.

#include "engine/visual/DrawList.h"
#include "engine/visual/Drawable.h"

#include <glm/vec2.hpp>

#include <string>

namespace Engine
{

enum class EFacing : std::uint8_t
{
    Camera,
    Flat
};

class Sprite : public Renderable
{
public:
    glm::vec2 Size{1.0f};
    EFacing Facing = EFacing::Camera;
    glm::vec4 UV{0.0f, 0.0f, 1.0f, 1.0f};
    bool bAdditive = false;
    std::string Image;
    int ImagePixels = 128;

    static void Describe(Fields<Sprite>& InFields);

    /// Shows the image of InFile instead, rasterised at InPixels square.
    void SetImage(std::string InFile, int InPixels);
    /// Shows a texture that someone else holds (a pixel texture, say).
    void SetTexture(TextureId InTexture);

    void Draw(DrawContext& InContext) override;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Release();

    TextureId Texture = 0;
    bool bHeld = false;
};

} // namespace Engine
