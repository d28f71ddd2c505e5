/*
 * Builds a four-cornered mesh sized to the camera's view and hangs it on a child of the camera's
 * object. InitBackground reads the camera, fills the mesh, destroys the plane it made earlier and
 * then creates the new one, remembering it in Made for the next rebuild.
 */
#include "framework/effects/CameraBGPlane.h"

#include "engine/camera/Camera.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/visual/DrawListBuilder.h"
#include "engine/visual/MeshRenderer.h"
#include "engine/visual/VisualJson.h"

#include <glm/trigonometric.hpp>

#include <cmath>

namespace Tamblo
{
namespace
{
/// The four corners in the camera's space: its +y looks forward, -z is the top of the picture and -x its
/// right. The vertex colours name the corners, top left first.
void FillPlane(Engine::MeshData& OutMesh, float InHalfWidth, float InHalfHeight)
{
    const float W = InHalfWidth;
    const float H = InHalfHeight;
    // Positions, colours and UVs share one corner order: top left, top right, bottom left, bottom
    // right. The indices rely on it, and both triangles wind the same way.
    OutMesh.Positions = {{W, 1.0f, -H}, {-W, 1.0f, -H}, {W, 1.0f, H}, {-W, 1.0f, H}};
    OutMesh.Normals.assign(4, glm::vec3(0.0f, -1.0f, 0.0f));
    OutMesh.Colors = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    OutMesh.UVs = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    OutMesh.Indices = {0, 1, 2, 1, 3, 2};
}
} // namespace

void CameraBGPlane::Describe(Engine::Fields<CameraBGPlane>& InFields)
{
    InFields.Add("BGPlaneMat", &CameraBGPlane::BGPlaneMat)
        .Add("bOrtho", &CameraBGPlane::bOrtho)
        .Add("Scale", &CameraBGPlane::Scale);
}

void CameraBGPlane::InitBackground()
{
    const Engine::Camera* Eye = Owner().Find<Engine::Camera>();
    if (!Eye)
    {
        Engine::Log::Error("[ERROR] CameraGradientBackground must be attached to the Camera!", &Owner());
        return;
    }
    // The corners lie at FarPlane - 1: the object sits at FarPlane - 2 and the mesh adds 1. With
    // FarPlane 101 and a 90 degree view, the half height is 100 * tan(45) = 100. Change one of
    // these offsets and the others must follow.
    const float HalfHeight = (Eye->FarPlane - 1.0f) * std::tan(glm::radians(Eye->FieldOfView) * 0.5f);
    const float HalfWidth = Eye->Aspect() * HalfHeight;

    Engine::MeshTable& Meshes = Engine::DrawListBuilder::Of(GetWorld()).Meshes();
    const Engine::MeshId Mesh = Meshes.Create();
    FillPlane(*Meshes.Edit(Mesh), HalfWidth, HalfHeight);
    Meshes.Touch(Mesh);

    if (Engine::Object* Old = Made.Get())
        Old->Destroy();
    Engine::Object& Plane = GetWorld().Create("Gradient Plane", &Owner());
    Plane.Layer = 0;
    Plane.LocalPosition = glm::vec3(0.0f, Eye->FarPlane - 2.0f, 0.0f);
    // A copy, so the pattern scale set for this aspect never reaches the saved BGPlaneMat.
    Engine::Material Look = BGPlaneMat;
    Look.PatternScale = glm::vec2(Eye->Aspect() * 2.8f, 2.0f);
    auto& Drawn = Plane.Add<Engine::MeshRenderer>();
    Drawn.SetMesh(Mesh, true);
    Drawn.SetMaterial(Look);
    // 0 or less keeps the object's default scale.
    if (Scale > 0.0f)
        Plane.LocalScale = glm::vec3(Scale);
    Made = Engine::Ref<Engine::Object>(&Plane);
}

} // namespace Tamblo
