/*
 * Tests a ground point against a circle or box in the object's own units and answers with the
 * shape's area on the ground, by which the pointer ranks overlapping shapes. It is enrolled with
 * the pointer only while enabled.
 */
#include "engine/input/PickShape.h"

#include "engine/core/JsonFields.h"
#include "engine/input/Pointer.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/mat2x2.hpp>

#include <cmath>

namespace Engine
{

void PickShape::Describe(Fields<PickShape>& InFields)
{
    InFields.Add("Shape", &PickShape::Shape)
        .Add("Radius", &PickShape::Radius)
        .Add("Size", &PickShape::Size)
        .Add("Offset", &PickShape::Offset);
}

std::optional<float> PickShape::PickArea(glm::vec2 InGroundPoint) const
{
    const glm::mat4 World = Owner().WorldMatrix();
    // The object's x and y axes as they lie on the ground.
    const glm::mat2 Axes{glm::vec2(World[0]), glm::vec2(World[1])};
    const float Stretch = std::abs(glm::determinant(Axes));
    // Axes squashed onto a line or a point have no inverse, so such a shape cannot be hit.
    if (Stretch < 1e-12f)
        return std::nullopt;
    // At scale 2, unturned and without offset, a point 1 unit away becomes 0.5, which the default
    // radius still holds: the edge counts as inside.
    const glm::vec2 Local = glm::inverse(Axes) * (InGroundPoint - glm::vec2(World[3])) - Offset;
    if (Shape == EPickShape::Circle)
    {
        if (glm::dot(Local, Local) > Radius * Radius)
            return std::nullopt;
        return glm::pi<float>() * Radius * Radius * Stretch;
    }
    if (std::abs(Local.x) > Size.x * 0.5f || std::abs(Local.y) > Size.y * 0.5f)
        return std::nullopt;
    return Size.x * Size.y * Stretch;
}

void PickShape::OnEnable()
{
    if (Pointer* P = GetWorld().Service<Pointer>())
        P->Enrol(*this);
}

void PickShape::OnDisable()
{
    if (Pointer* P = GetWorld().Service<Pointer>())
        P->Leave(*this);
}

} // namespace Engine
