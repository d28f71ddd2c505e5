#pragma once
// A gradient backdrop that fills the view of the camera on its own object: a plane just inside the far clip
// plane, as wide and high as the view is there, whose vertex colours tell the gradient material which corner
// each vertex is. It is built when the component is created, and again by InitBackground (after the window or
// the camera changed); a rebuild replaces the plane it made before.
// The engine's cameras are perspective, so the plane is always sized by the field of view; bOrtho is kept for
// content written for a camera that has an orthographic size.

#include "engine/scene/Component.h"
#include "engine/visual/Material.h"

namespace Engine
{
template <class T>
class Fields;
}

namespace Tamblo
{

class CameraBGPlane : public Engine::Component
{
public:
    Engine::Material BGPlaneMat;
    bool bOrtho = false;
    float Scale = 0.0f;

    static void Describe(Engine::Fields<CameraBGPlane>& InFields);

    void InitBackground();
    /// The plane made last, or none.
    Engine::Object* Plane() const { return Made.Get(); }

protected:
    void OnCreate() override { InitBackground(); }

private:
    Engine::Ref<Engine::Object> Made;
};

} // namespace Tamblo
