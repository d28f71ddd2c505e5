#pragma once
// A part of a panel that shows a small 3D scene: the objects below it (a model) drawn over the panel, in the
// element's rectangle, with a view of their own. Its own object is the model's origin: the model's objects are
// placed relative to it in world units (ground x-y, up -z), and the eye looks from Eye at Target. Light falls
// on the model as on the world while the element is not turned.
// In the draw list it is a scene pass that follows the screen batches drawn before it; the screen batches
// drawn after it follow it in a new screen pass.

#include "engine/scene/Component.h"
#include "engine/visual/DrawList.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Engine
{
template <class T>
class Fields;

class ModelView : public Component
{
public:
    glm::vec3 Eye{0.0f, 8.0f, -4.0f};
    glm::vec3 Target{0.0f, 0.0f, -0.8f};
    float FieldOfView = 30.0f; // vertical, degrees
    float NearPlane = 0.3f;
    float FarPlane = 100.0f;

    static void Describe(Fields<ModelView>& InFields);

    /// The view for a rectangle of InViewport (x, y, width, height) pixels on the screen, with InToWorld the
    /// matrix that places the view's object, and with it the model, in the world.
    DrawView ViewFor(const glm::vec4& InViewport, const glm::mat4& InToWorld) const;
};

} // namespace Engine
