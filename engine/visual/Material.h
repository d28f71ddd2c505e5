#pragma once
// A material: a look swapped in over all of a model's surfaces (a dead unit takes the dead look, what is
// unavailable on a screen turns grey), and the gradient behind the world. Materials are values that content
// lists, such as the pool of shared ones the game picks by index; every piece keeps its own colour and
// surface underneath, so taking the material off again restores the piece.

#include "engine/core/Json.h"
#include "engine/visual/DrawList.h"
#include "engine/visual/Rgba.h"

#include <glm/vec2.hpp>

#include <string>

namespace Engine
{

struct Material
{
    /// What content calls it: the game picks shared looks by name or by place in a list.
    std::string Name;
    ESurface Surface = ESurface::Plastic;
    /// Multiplies the colour of every piece the material covers.
    Rgba Tint;

    // Gradient only: the colours of the corners of the surface.
    Rgba TopLeft, TopRight, BottomLeft, BottomRight;

    /// An image file laid over a mesh's surface and repeated PatternScale times across it; empty: none.
    std::string Pattern;
    int PatternPixels = 256;
    glm::vec2 PatternScale{1.0f};

    static void Describe(Fields<Material>& InFields);
};

} // namespace Engine
