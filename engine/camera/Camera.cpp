/*
 * Maps world points to pixels and back for a camera placed by its object, and picks a world's main
 * camera. The view directions are the object's axes with x and z negated; the mappings combine
 * them with the field of view and the viewport size. World-to-picture projections read a held pose
 * when there is one, while the view matrix and the pixel-to-world methods read the object afresh.
 * Enabling and disabling keep the camera on the director's list, which the main-camera search
 * consults first.
 */
#include "engine/camera/Camera.h"

#include "engine/camera/CameraDirector.h"

#include "engine/scene/World.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>

namespace Engine
{

Camera* Camera::Main(const World& InWorld)
{
    const CameraDirector* Director = InWorld.Service<CameraDirector>();
    if (!Director)
        return nullptr;
    // The live cameras are known in the order they were enabled; scene order decides only between two of a kind.
    Camera* Tagged = nullptr;
    int TaggedCount = 0;
    for (Camera* Candidate : Director->Cameras())
        if (Candidate->Owner().HasTag(MainTag))
        {
            Tagged = Tagged ? Tagged : Candidate;
            ++TaggedCount;
        }
    // One tagged camera, or a lone untagged one, settles the answer without a walk through the
    // scene. Two tagged cameras, or several with no tag among them, fall through to scene order.
    if (TaggedCount == 1 || (TaggedCount == 0 && Director->Cameras().size() == 1))
        return TaggedCount == 1 ? Tagged : Director->Cameras().front();
    if (Director->Cameras().empty())
        return nullptr;
    Camera* FirstEnabled = nullptr;
    for (Camera* Candidate : InWorld.FindAll<Camera>())
    {
        if (!Candidate->IsActiveAndEnabled())
            continue;
        if (Candidate->Owner().HasTag(MainTag))
            return Candidate;
        if (!FirstEnabled)
            FirstEnabled = Candidate;
    }
    return FirstEnabled;
}

void Camera::OnEnable()
{
    CameraDirector::Of(GetWorld()).Enlist(*this);
}

void Camera::OnDisable()
{
    if (CameraDirector* Director = GetWorld().Service<CameraDirector>())
        Director->Delist(*this);
}

void Camera::SetViewportSize(glm::vec2 InPixels)
{
    // Both sides stay above zero because Aspect and SlopeAt divide by them.
    if (InPixels.x > 0.0f && InPixels.y > 0.0f)
        PixelSize = InPixels;
}

void Camera::LookAt(const glm::vec3& InTarget)
{
    const glm::vec3 Along = InTarget - Owner().Position();
    // A target at the camera's own position gives no direction, and normalizing a zero vector
    // would put NaN in the rotation.
    if (glm::dot(Along, Along) <= 0.0f)
        return;
    const glm::vec3 NewForward = glm::normalize(Along);
    // Looking along -y gives (0, -1, 0) x (0, 0, -1) = (1, 0, 0): world +x is on the right.
    glm::vec3 NewRight = glm::cross(NewForward, glm::vec3(0.0f, 0.0f, -1.0f));
    // Looking straight up or down leaves the roll open: keep the right the camera has.
    if (glm::dot(NewRight, NewRight) < 1e-12f)
        NewRight = Right() - NewForward * glm::dot(Right(), NewForward);
    NewRight = glm::normalize(NewRight);
    const glm::vec3 NewUp = glm::cross(NewRight, NewForward);
    // The columns are where the local x, y and z axes go.
    Owner().SetRotation(glm::quat_cast(glm::mat3(-NewRight, NewForward, -NewUp)));
}

glm::vec3 Camera::Forward() const
{
    return Owner().AxisY();
}

glm::vec3 Camera::Up() const
{
    return -Owner().AxisZ();
}

glm::vec3 Camera::Right() const
{
    return -Owner().AxisX();
}

glm::mat4 Camera::ViewMatrix() const
{
    const glm::vec3 Axes[3] = {Right(), Up(), -Forward()};
    const glm::vec3 Eye = Owner().Position();
    glm::mat4 View(1.0f);
    for (int Row = 0; Row < 3; ++Row)
    {
        for (int Column = 0; Column < 3; ++Column)
            View[Column][Row] = Axes[Row][Column];
        // Moves the eye to the origin: the offset is measured along the view axes, so it is a dot
        // product per row and not the plain negated position.
        View[3][Row] = -glm::dot(Axes[Row], Eye);
    }
    return View;
}

glm::mat4 Camera::ProjectionMatrix() const
{
    return glm::perspective(glm::radians(FieldOfView), Aspect(), NearPlane, FarPlane);
}

Camera::Pose Camera::CurrentPose() const
{
    const glm::mat4 Placed = Owner().WorldMatrix();
    // The order must match Pose: eye, right, up, forward. Normalizing the matrix columns takes the
    // object's scale out.
    return {glm::vec3(Placed[3]), -glm::normalize(glm::vec3(Placed[0])), -glm::normalize(glm::vec3(Placed[2])),
            glm::normalize(glm::vec3(Placed[1])), TanHalfFieldOfView()};
}

void Camera::HoldPose()
{
    // The field of view is frozen with the pose, but the aspect is not: a viewport resized while
    // held still takes effect.
    Held = CurrentPose();
}

glm::vec3 Camera::WorldToViewport(const glm::vec3& InPoint) const
{
    const Pose At = Held ? *Held : CurrentPose();
    const glm::vec3 Offset = InPoint - At.Eye;
    const float Depth = glm::dot(Offset, At.Forward);
    // Half the picture's height at the point's depth. With a 90 degree field and depth 10 it is
    // 10, so a point 10 above the axis lands at y = 1.
    const float HalfHeight = Depth * At.TanHalfHeight;
    const float HalfWidth = HalfHeight * Aspect();
    return {0.5f + 0.5f * glm::dot(Offset, At.Right) / HalfWidth, 0.5f + 0.5f * glm::dot(Offset, At.Up) / HalfHeight,
            Depth};
}

glm::vec3 Camera::WorldToScreen(const glm::vec3& InPoint) const
{
    const glm::vec3 Viewport = WorldToViewport(InPoint);
    return {Viewport.x * PixelSize.x, Viewport.y * PixelSize.y, Viewport.z};
}

glm::mat4 Camera::WorldToScreenMatrix() const
{
    const Pose At = Held ? *Held : CurrentPose();
    // WorldToScreen multiplied through by the depth, which leaves it linear in the point: width *
    // (0.5 + 0.5 * across / (depth * tan * aspect)) * depth. The division by w brings the pixel
    // back.
    const glm::vec3 PerX = PixelSize.x * 0.5f * (At.Forward + At.Right / (At.TanHalfHeight * Aspect()));
    const glm::vec3 PerY = PixelSize.y * 0.5f * (At.Forward + At.Up / At.TanHalfHeight);
    glm::mat4 M(0.0f);
    const glm::vec3 Rows[4] = {PerX, PerY, glm::vec3(0.0f), At.Forward};
    for (int Row = 0; Row < 4; ++Row)
    {
        for (int Column = 0; Column < 3; ++Column)
            M[Column][Row] = Rows[Row][Column];
        M[3][Row] = -glm::dot(Rows[Row], At.Eye);
    }
    return M;
}

glm::vec3 Camera::ScreenToWorld(const glm::vec3& InPixelAndDepth) const
{
    const glm::vec2 Slope = SlopeAt(glm::vec2(InPixelAndDepth));
    // Slope is the sideways travel per unit of depth, so z scales the whole sum and counts along
    // the view axis, not along the slanted ray.
    return Owner().Position() + (Right() * Slope.x + Up() * Slope.y + Forward()) * InPixelAndDepth.z;
}

Ray Camera::ScreenToRay(glm::vec2 InPixel) const
{
    const glm::vec2 Slope = SlopeAt(InPixel);
    const glm::vec3 Through = Right() * Slope.x + Up() * Slope.y + Forward();
    // Through advances exactly 1 along the view axis, so scaling it before normalizing puts the
    // origin on the near plane for off-centre pixels too.
    return {Owner().Position() + Through * NearPlane, glm::normalize(Through)};
}

glm::vec2 Camera::SlopeAt(glm::vec2 InPixel) const
{
    // Pixels become -1 to 1 from edge to edge: on a width of 1080, x = 810 gives 0.5.
    const glm::vec2 Centred = InPixel / PixelSize * 2.0f - 1.0f;
    const float TanHalf = TanHalfFieldOfView();
    return {Centred.x * TanHalf * Aspect(), Centred.y * TanHalf};
}

float Camera::TanHalfFieldOfView() const
{
    return std::tan(glm::radians(FieldOfView) * 0.5f);
}

} // namespace Engine
