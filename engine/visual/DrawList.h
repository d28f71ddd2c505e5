#pragma once
// What the engine hands the renderer each frame: a flat list, built after the camera step, that the renderer
// draws without knowing any object. Drawing never changes the game, and the game never reads it back.
//
// Order of drawing: the background, then each pass in turn. A 3D pass draws its shapes, meshes, sprites and
// particles with its own view; a screen pass draws its triangles in the order given. A 3D pass that follows
// a screen pass (a model shown inside a panel) clears depth first and is drawn over what came before.
//
// Space: the ground is the x-y plane and up is -z. Screen coordinates are pixels, origin bottom-left, y up.

#include <glm/ext/vector_uint4_sized.hpp>
#include <glm/mat4x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Engine
{

/// The primitives every model is built from; each is unit sized, centred on its origin, and placed by its
/// transform. A box's bevel is a fraction of its smallest side, given in DrawShape::Bevel (0 to 0.5).
/// A cylinder and a cone stand along z, a cone's tip up (towards -z). A disc, a quad and a blob shadow lie in
/// the x-y plane facing up and show both sides; a quad's local +y is its texture's top. A blob shadow is soft
/// towards its rim and darkens what lies under it: its colour is the shadow's tint, its alpha the strength.
/// Transforms may mirror a shape; shear is not supported.
enum class EShape : std::uint8_t
{
    Box,
    Sphere,
    Cylinder,
    Cone,
    Disc,
    Quad,
    BlobShadow,
    Count
};

/// How a surface takes the light (LOOK.md): plush has a soft rim, plastic a sharp highlight.
enum class ESurface : std::uint8_t
{
    Plush,
    Plastic,
    Unlit,
    Transparent,
    Dead,
    Grey,
    Gradient, // meshes only: the vertex colour's four channels weigh DrawMesh::Corners
    Count
};

struct DrawShape
{
    /// The world matrix without its last row, which is 0, 0, 0, 1 for anything placed in the world: a frame of
    /// a big fight writes some ten thousand shapes.
    glm::mat4x3 Transform{1.0f};
    glm::vec4 Color{1.0f};
    float Bevel = 0.0f; // a box's; the other shapes have none
    EShape Shape = EShape::Box;
    ESurface Surface = ESurface::Plastic;
};

/// A texture the renderer makes on demand and keeps while it is asked for. The engine names it; the
/// renderer rasterises it: an SVG file at a pixel size, or pixels the engine supplies (a glyph atlas).
using TextureId = std::uint32_t;

/// A mesh made at run time (trails, custom models), owned by the engine's mesh table and drawn by id.
using MeshId = std::uint32_t;

struct DrawMesh
{
    MeshId Mesh = 0;
    glm::mat4 Transform{1.0f};
    glm::vec4 Color{1.0f};
    ESurface Surface = ESurface::Plastic;
    TextureId Texture = 0;   // 0: none; else it multiplies the colour, sampled at the mesh's UV x UVScale
    glm::vec2 UVScale{1.0f}; // repeats of the texture across the mesh
    // Gradient: the colour is Corners[0] x r + Corners[1] x g + Corners[2] x b + Corners[3] x a of the vertex colour.
    std::array<glm::vec4, 4> Corners{};
};

/// A textured quad standing in the world (a sprite, a particle, a health bar in the world).
struct DrawSprite
{
    glm::mat4 Transform{1.0f}; // the unit quad in its x-y plane, centred, its local +y the image's top
    glm::vec4 Color{1.0f};
    glm::vec4 UV{0.0f, 0.0f, 1.0f, 1.0f}; // min u, min v, max u, max v; (0, 0) is the image's top-left
    TextureId Texture = 0;                // 0: plain colour
    bool bAdditive = false;
};

struct ScreenVertex
{
    glm::vec2 Position; // pixels
    glm::vec2 UV;
    glm::u8vec4 Color; // 0 to 255 a channel, not premultiplied
};

/// A run of screen triangles with one texture and one clip rectangle.
struct ScreenBatch
{
    TextureId Texture = 0;
    std::uint32_t FirstIndex = 0;
    std::uint32_t IndexCount = 0;
    glm::vec4 Clip{0.0f, 0.0f, 1e9f, 1e9f}; // x, y, width, height in pixels
    bool bText = false;                     // the texture's alpha carries coverage
    bool bGrey = false;                     // drawn without colour: the look of what is unavailable
};

struct DrawView
{
    glm::mat4 View{1.0f};
    glm::mat4 Projection{1.0f};
    glm::vec3 Eye{0.0f};
    glm::vec4 Viewport{0.0f}; // x, y, width, height in pixels; an empty one is the whole screen
};

struct DrawLight
{
    // Towards where the light goes; up is -z, so +z points down. From above, the left and the viewer's side
    // (the camera stands towards +y), so that the faces the player sees are lit.
    glm::vec3 KeyDirection{0.35f, -0.55f, 1.0f};
    glm::vec3 KeyColor{1.0f, 0.97f, 0.9f};
    glm::vec3 ShadeColor{0.50f, 0.48f, 0.68f};
};

struct DrawPass
{
    enum class EKind : std::uint8_t
    {
        Scene,
        Screen
    };
    EKind Kind = EKind::Scene;
    DrawView View;
    // Ranges into the list's arrays.
    std::uint32_t FirstShape = 0, ShapeCount = 0;
    std::uint32_t FirstMesh = 0, MeshCount = 0;
    std::uint32_t FirstSprite = 0, SpriteCount = 0;
    std::uint32_t FirstBatch = 0, BatchCount = 0;
};

struct DrawList
{
    glm::vec2 ScreenSize{1080.0f, 1920.0f}; // the pixels the list was built for; the frame is scaled to fit
    glm::vec4 BackgroundTop{0.9f, 0.9f, 1.0f, 1.0f};
    glm::vec4 BackgroundBottom{1.0f, 0.95f, 0.85f, 1.0f};
    DrawLight Light;
    std::vector<DrawPass> Passes;
    std::vector<DrawShape> Shapes;
    std::vector<DrawMesh> Meshes;
    std::vector<DrawSprite> Sprites;
    std::vector<ScreenVertex> ScreenVertices;
    std::vector<std::uint32_t> ScreenIndices;
    std::vector<ScreenBatch> Batches;

    /// Empties the list, keeping its storage, so that building it allocates nothing in a steady frame.
    void Clear()
    {
        Passes.clear();
        Shapes.clear();
        Meshes.clear();
        Sprites.clear();
        ScreenVertices.clear();
        ScreenIndices.clear();
        Batches.clear();
    }
};

} // namespace Engine
