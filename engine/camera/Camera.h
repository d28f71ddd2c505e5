#pragma once
// A perspective camera placed by its object's transform.
// - It looks along its object's local +y, the way every object faces; the top of the picture is its local -z
//   (up, for a level camera) and the right of the picture its local -x. So a camera on the +y side turned to
//   face -y sees world +x on its right. The object's scale plays no part.
// - Screen positions are pixels with the origin at the bottom left and y up; viewport positions are the same
//   picture from 0 to 1. Both come with the point's depth along the view axis, in world units: a point with
//   a depth of 0 or less is behind the camera, and its x and y mean nothing.
// - The viewport size is the window's, in pixels: the platform gives it to the world's cameras through the
//   CameraDirector, which also gives it to each camera as it is enabled; a camera without a window assumes the
//   portrait 1080 x 1920.
// - The main camera is the first active and enabled camera whose object is tagged "MainCamera", else the first
//   active and enabled one, in scene order.

#include "engine/camera/Ray.h"
#include "engine/scene/Component.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <optional>
#include <string_view>

namespace Engine
{

class Camera : public Component
{
public:
    static constexpr std::string_view MainTag = "MainCamera";

    /// Vertical field of view, in degrees.
    float FieldOfView = 38.0f;
    /// Distances of the clipping planes from the camera, in world units.
    float NearPlane = 0.3f;
    float FarPlane = 1000.0f;

    /// The main camera of InWorld, or null.
    static Camera* Main(const World& InWorld);

    glm::vec2 ViewportSize() const { return PixelSize; }
    /// Sizes of zero or less are ignored.
    void SetViewportSize(glm::vec2 InPixels);
    /// Width over height.
    float Aspect() const { return PixelSize.x / PixelSize.y; }

    /// Turns the camera's object to look at InTarget with the picture upright (world up, -z, at its top).
    void LookAt(const glm::vec3& InTarget);

    glm::vec3 Forward() const;
    glm::vec3 Up() const;
    glm::vec3 Right() const;

    /// World to the camera's view space, in the renderer's convention: x right, y up, looking down -z.
    glm::mat4 ViewMatrix() const;
    /// View space to clip space, depth from -1 at the near plane to 1 at the far plane.
    glm::mat4 ProjectionMatrix() const;

    /// (x, y) from 0 to 1 across the picture, z the depth.
    glm::vec3 WorldToViewport(const glm::vec3& InPoint) const;
    /// While held, projections to the viewport and the screen use the pose the camera had when it was held: for
    /// a phase in which the camera stands still and thousands of points are projected (the screens' layout).
    void HoldPose();
    void ReleasePose() { Held.reset(); }
    /// (x, y) in pixels from the bottom left, z the depth.
    glm::vec3 WorldToScreen(const glm::vec3& InPoint) const;
    /// WorldToScreen as one matrix, for many points: its rows x, y and w give the pixel times the depth and the
    /// depth (row z is left zero), so that a point's pixel is (x / w, y / w).
    glm::mat4 WorldToScreenMatrix() const;
    /// The world point seen at pixel (x, y) at depth z in front of the camera.
    glm::vec3 ScreenToWorld(const glm::vec3& InPixelAndDepth) const;
    /// The ray through a pixel, starting on the near plane.
    Ray ScreenToRay(glm::vec2 InPixel) const;
    /// Where the ray through a pixel meets the ground, or none when it passes above the horizon.
    std::optional<glm::vec3> ScreenToGround(glm::vec2 InPixel) const { return ScreenToRay(InPixel).GroundPoint(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Where the camera is and how it is turned, from one walk up the tree.
    struct Pose
    {
        glm::vec3 Eye{0.0f};
        glm::vec3 Right{1.0f, 0.0f, 0.0f};
        glm::vec3 Up{0.0f, 0.0f, -1.0f};
        glm::vec3 Forward{0.0f, 1.0f, 0.0f};
        float TanHalfHeight = 0.0f;
    };
    Pose CurrentPose() const;

    /// The view-space direction through a pixel, scaled so that its depth is 1.
    glm::vec2 SlopeAt(glm::vec2 InPixel) const;
    float TanHalfFieldOfView() const;

    glm::vec2 PixelSize{1080.0f, 1920.0f};
    std::optional<Pose> Held;
};

} // namespace Engine
