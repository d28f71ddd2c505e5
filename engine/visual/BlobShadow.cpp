/*
 * Adds one flat transparent shape to the draw list per Draw, taking only the position and the size
 * of the x axis from the owner's world matrix. The owner's rotation and height are left out, so
 * the disc stays level on the ground.
 */
#include "engine/visual/BlobShadow.h"

#include "engine/scene/Object.h"
#include "engine/visual/DrawListBuilder.h"
#include "engine/visual/VisualJson.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace Engine
{
namespace
{
// Just above the floor (up is -z), so that the shadow never fights with it.
constexpr float ShadowLift = 0.01f;
} // namespace

void BlobShadow::Describe(Fields<BlobShadow>& InFields)
{
    InFields.Add("Radius", &BlobShadow::Radius).Add("Color", &BlobShadow::Color);
}

void BlobShadow::Draw(DrawContext& InContext)
{
    const glm::mat4 World = InContext.WorldMatrixOf(Owner());
    const glm::vec3 Centre(World[3]);
    // The length of the x axis stands for the whole scale, so an uneven scale still gives a round
    // disc. The shape is unit sized: Radius 0.5 at scale 2 gives a diameter of 2.
    const float Scale = std::abs(glm::length(glm::vec3(World[0])));
    const float Diameter = 2.0f * Radius * Scale;
    DrawShape& Out = InContext.List.Shapes.emplace_back();
    Out.Transform = glm::mat4x3(glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(Centre.x, Centre.y, -ShadowLift)),
                                           glm::vec3(Diameter, Diameter, 1.0f)));
    Out.Color = Color;
    Out.Shape = EShape::BlobShadow;
    Out.Surface = ESurface::Transparent;
}

} // namespace Engine
