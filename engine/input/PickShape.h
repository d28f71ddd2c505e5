#pragma once
// Shapes on the ground that the pointer's ray can hit: what makes a squad, a cell or the field pickable.
// Anything pickable derives from Pickable and enrols with the pointer while it is live; a 2D collider can do
// the same. Shapes lie on the ground (z = 0) and follow their object's x-y placement, turn and scale.

#include "engine/scene/Component.h"

#include <glm/vec2.hpp>

#include <optional>

namespace Engine
{
template <class T>
class Fields;

class Pickable
{
public:
    virtual ~Pickable() = default;
    /// When the ground point lies inside the shape, the shape's area; the smallest shape holding the point
    /// is the one hit, so a squad standing on a cell wins over the cell.
    virtual std::optional<float> PickArea(glm::vec2 InGroundPoint) const = 0;
};

enum class EPickShape : int
{
    Circle,
    Box
};

class PickShape : public Component, public Pickable
{
public:
    EPickShape Shape = EPickShape::Circle;
    float Radius = 0.5f;
    glm::vec2 Size{1.0f};   // of a box
    glm::vec2 Offset{0.0f}; // of the shape's centre from the object, in its own units

    static void Describe(Fields<PickShape>& InFields);

    std::optional<float> PickArea(glm::vec2 InGroundPoint) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Engine
