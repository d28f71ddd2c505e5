#pragma once
// The unit primitives as triangle meshes, built once and drawn instanced. Every one is centred on its origin
// and one unit across; winding is counter-clockwise seen from outside.
//
// A box is made for any bevel at once: each vertex keeps the cube corner it belongs to (Corner, each axis
// +-0.5) and the normal of the rounding there, and the vertex shader places it at
//     Corner * (1 - 2 r) + r * Normal
// with r the bevel radius over the box's size on each axis. With r = 0 the rounding collapses into sharp
// edges and flat faces keep flat normals. For the other shapes Corner is simply the position.

#include "engine/visual/DrawList.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace Platform
{

struct PrimitiveVertex
{
    glm::vec3 Corner{0.0f};
    glm::vec3 Normal{0.0f, 0.0f, -1.0f};
    glm::vec2 UV{0.0f};
};

struct PrimitiveMesh
{
    std::vector<PrimitiveVertex> Vertices;
    std::vector<std::uint16_t> Indices;
    bool bClosed = true;    // seen only from outside: back faces may be culled
    bool bBevelled = false; // Corner and Normal place the vertex as a bevelled box's

    /// The vertex's position for a bevel radius given per axis in the shape's own units.
    glm::vec3 Place(const PrimitiveVertex& InVertex, glm::vec3 InRadius) const;
};

/// How finely a shape is cut: shapes small on the screen take the coarse cut, which has far fewer triangles
/// than the fine one and looks the same at that size, and shapes of a few pixels the tiny cut.
enum class EDetail : std::uint8_t
{
    Tiny,
    Coarse,
    Fine,
    Count
};

PrimitiveMesh BuildPrimitive(Engine::EShape InShape, EDetail InDetail);

} // namespace Platform
