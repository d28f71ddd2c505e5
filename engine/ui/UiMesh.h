#pragma once
// Flat geometry of one screen element in its own units, before it is placed on the screen. Texture
// coordinates have v = 0 at the top row of the texture. The image shapes (nine-slice, fills) are made here so
// that their geometry can be checked without drawing.

#include "engine/ui/RectTransform.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace Engine
{

/// A texture rectangle: (u, v) of the top-left corner in x, y and of the bottom-right corner in z, w.
using UvRect = glm::vec4;
inline constexpr UvRect FullUv{0.0f, 0.0f, 1.0f, 1.0f};

struct UiMesh
{
    std::vector<glm::vec2> Positions;
    std::vector<glm::vec2> UVs;
    std::vector<std::uint32_t> Indices;

    void Clear()
    {
        Positions.clear();
        UVs.clear();
        Indices.clear();
    }
    bool Empty() const { return Indices.empty(); }
    /// The area the triangles cover, in local units squared.
    float Area() const;

    void AddQuad(const UiRect& InRect, const UvRect& InUv);
    /// A rectangle framed by borders (left, bottom, right, top) that keep their size while the middle
    /// stretches; InUvBorder gives the same borders as fractions of the texture. Borders wider than the
    /// rectangle shrink in proportion.
    void AddSliced(const UiRect& InRect, glm::vec4 InBorder, glm::vec4 InUvBorder);
    /// The part InAmount (0 to 1) of the rectangle from its left edge (origin 0) or its right edge (origin 1).
    void AddHorizontalFill(const UiRect& InRect, const UvRect& InUv, float InAmount, int InOrigin);
    /// A pie of InAmount of a full turn, starting from the middle of the bottom (origin 0), right (1), top (2)
    /// or left (3) edge, turning clockwise or not. Angles are measured across the rectangle as if it were square.
    void AddRadialFill(const UiRect& InRect, const UvRect& InUv, float InAmount, int InOrigin, bool bInClockwise);

private:
    void AddVertex(glm::vec2 InPosition, const UiRect& InRect, const UvRect& InUv);
};

} // namespace Engine
