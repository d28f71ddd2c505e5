#pragma once
// A view that the main camera can take: its object's transform places it, as a Camera's does, and its lens
// gives the field of view: vertical, and widened for a picture narrower than FitAspect so that it still sees
// as wide as that aspect would (portrait screens from 9:21 to 3:4 then show the same width or more). Of the active and
// enabled virtual cameras the one with the highest priority is live, and a CameraBrain carries the real camera to it;
// on a tie the one enabled or given a new priority last wins.
// - Framing a CameraTargetGroup: the camera keeps its direction, aims at the group's weighted centre and stands
//   back just far enough that every framed member's circle is inside the picture, at the aspect of the camera
//   the brain drives, inside the band that the top and bottom insets leave. It moves its own object there, smoothed
//   over Damping seconds of scaled time; a group that had nothing to frame is framed at once. With nothing to frame it
//   stays where it is.
// - The framing runs in the frame's camera phase, after the late updates have moved the members.

#include "engine/camera/CameraTargetGroup.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace Engine
{
template <class T>
class Fields;
class CameraDirector;

/// Where a camera stands, how it is turned and how wide it sees.
struct CameraPose
{
    glm::vec3 Position{0.0f};
    glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
    /// Vertical, in degrees.
    float FieldOfView = 38.0f;

    /// InFrom at 0, InTo at 1.
    static CameraPose Mix(const CameraPose& InFrom, const CameraPose& InTo, float InShare);
};

class VirtualCamera : public Component
{
public:
    /// Vertical field of view, in degrees.
    float FieldOfView = 38.0f;
    /// The narrowest aspect (width over height) at which FieldOfView holds; 0: it holds at every aspect.
    float FitAspect = 0.0f;
    /// The group to frame; none: the camera stands where its object is.
    Ref<CameraTargetGroup> TargetGroup;
    /// How long the framing takes to catch up with the group, roughly, in seconds; 0 follows at once.
    float Damping = 0.4f;
    /// Shares of the picture's height at its top and bottom that a framed group keeps clear of (the bars of a
    /// screen drawn over it).
    float InsetTop = 0.0f;
    float InsetBottom = 0.0f;
    /// The nearest a framing camera comes to the group's centre, so that a few members are not seen too close.
    float MinDistance = 0.0f;

    static void Describe(Fields<VirtualCamera>& InFields);

    int GetPriority() const { return Priority; }
    /// A new value counts as the latest for ties.
    void SetPriority(int InPriority);
    /// This is the camera the brains follow now.
    bool IsLive() const;

    /// The vertical field of view for a picture of InAspect.
    float FieldOfViewFor(float InAspect) const;
    /// The view for a picture of InAspect.
    CameraPose Pose(float InAspect) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class CameraDirector;

    /// Moves the object to frame the group, for a picture of InAspect (width over height).
    void Frame(float InAspect, float InDelta);
    /// How far back from InCentre along the view every circle is inside the picture.
    float FramingDistance(const glm::vec3& InCentre, float InAspect) const;

    int Priority = 10;
    bool bFraming = false;
    std::vector<CameraTargetCircle> Circles;
};

} // namespace Engine
