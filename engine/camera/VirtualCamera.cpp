/*
 * Computes the view a virtual camera offers and moves its object to keep a target group in the
 * picture. During the camera phase the director calls Frame, which takes the group's centre and
 * circles, works out how far back to stand and eases the object there without turning it. Brains
 * then read the result through Pose. Enabling, disabling and priority changes go through the
 * director, whose list order settles ties.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/camera/CameraDirector.h"
#include "engine/core/JsonFields.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine
{

CameraPose CameraPose::Mix(const CameraPose& InFrom, const CameraPose& InTo, float InShare)
{
    CameraPose Mixed;
    Mixed.Position = InFrom.Position + (InTo.Position - InFrom.Position) * InShare;
    // Rotation turns along the arc between the two, where a straight mix of components would
    // change its length and speed.
    Mixed.Rotation = glm::slerp(InFrom.Rotation, InTo.Rotation, InShare);
    Mixed.FieldOfView = InFrom.FieldOfView + (InTo.FieldOfView - InFrom.FieldOfView) * InShare;
    return Mixed;
}

void VirtualCamera::Describe(Fields<VirtualCamera>& InFields)
{
    InFields.Add("Priority", &VirtualCamera::Priority)
        .Add("FieldOfView", &VirtualCamera::FieldOfView)
        .Add("FitAspect", &VirtualCamera::FitAspect)
        .Add("TargetGroup", &VirtualCamera::TargetGroup)
        .Add("Damping", &VirtualCamera::Damping)
        .Add("InsetTop", &VirtualCamera::InsetTop)
        .Add("InsetBottom", &VirtualCamera::InsetBottom)
        .Add("MinDistance", &VirtualCamera::MinDistance);
}

void VirtualCamera::SetPriority(int InPriority)
{
    // Setting the same value again returns before enlisting, so it does not win a tie.
    if (InPriority == Priority)
        return;
    Priority = InPriority;
    // A disabled camera only stores the number; OnEnable puts it on the list later.
    if (IsActiveAndEnabled())
        CameraDirector::Of(GetWorld()).Enlist(*this);
}

bool VirtualCamera::IsLive() const
{
    const CameraDirector* Director = GetWorld().Service<CameraDirector>();
    return Director && Director->Live() == this;
}

float VirtualCamera::FieldOfViewFor(float InAspect) const
{
    // The clamp keeps the half angle strictly between 0 and 90 degrees, where the tangent is
    // positive and finite.
    const float Vertical = std::clamp(FieldOfView, 1.0f, 179.0f);
    if (InAspect <= 0.0f || InAspect >= FitAspect)
        return Vertical;
    // The visible width goes with tan(half angle) * aspect, so the tangent grows by FitAspect /
    // InAspect. For 38 degrees, fitted at 0.5625 and shown at 0.45, it grows by 1.25 and the field
    // becomes about 46.6 degrees.
    const float Widened = std::atan(std::tan(glm::radians(Vertical) * 0.5f) * FitAspect / InAspect) * 2.0f;
    return std::min(glm::degrees(Widened), 179.0f);
}

CameraPose VirtualCamera::Pose(float InAspect) const
{
    return {Owner().Position(), Owner().Rotation(), FieldOfViewFor(InAspect)};
}

void VirtualCamera::OnEnable()
{
    CameraDirector::Of(GetWorld()).Enlist(*this);
}

void VirtualCamera::OnDisable()
{
    // The world may be ending, and its director with it: never make one here.
    if (CameraDirector* Director = GetWorld().Service<CameraDirector>())
        Director->Delist(*this);
}

void VirtualCamera::Frame(float InAspect, float InDelta)
{
    CameraTargetGroup* Group = TargetGroup.Get();
    const std::optional<glm::vec3> Centre = Group ? Group->Centre() : std::nullopt;
    if (!Centre)
    {
        // Forgetting the framing makes the next group with something to frame snap into view
        // instead of gliding from an old place.
        bFraming = false;
        return;
    }
    // Must come before FramingDistance, which reads Circles.
    Group->Circles(Circles);
    // The group's centre goes to the middle of the band between the insets.
    const float Distance = std::max(FramingDistance(*Centre, InAspect), MinDistance);
    // With insets of 0.1 at the top and 0.3 at the bottom the band runs from -0.4 to 0.8 of the
    // half height, so its middle is 0.3 - 0.1 = 0.2 above the centre. The camera moves down (+z of
    // its object) by that share, which raises the group in the picture.
    const float Middle = std::tan(glm::radians(FieldOfViewFor(InAspect)) * 0.5f) * (InsetBottom - InsetTop);
    const glm::vec3 Wanted = *Centre - Owner().AxisY() * Distance + Owner().AxisZ() * (Middle * Distance);
    const bool bCatchUp = std::exchange(bFraming, true) && Damping > 0.0f;
    // Exponential smoothing does not depend on the frame rate: two half steps cover as much as one
    // whole step. With a Damping of 0.4, about 63% of the gap closes in 0.4 s.
    const float Share = bCatchUp ? 1.0f - std::exp(-InDelta / Damping) : 1.0f;
    const glm::vec3 From = Owner().Position();
    Owner().SetPosition(From + (Wanted - From) * Share);
}

float VirtualCamera::FramingDistance(const glm::vec3& InCentre, float InAspect) const
{
    const glm::vec3 Forward = Owner().AxisY();
    const glm::vec3 Up = -Owner().AxisZ();
    const glm::vec3 Right = -Owner().AxisX();
    const float TanHeight = std::tan(glm::radians(FieldOfViewFor(InAspect)) * 0.5f);
    const float TanWidth = TanHeight * std::max(InAspect, 0.01f);
    const float SinWidth = std::sin(std::atan(TanWidth));
    // The picture's edges above and below, as tangents, and the half height of the band between them.
    const float TanTop = TanHeight * (1.0f - 2.0f * InsetTop);
    const float TanBottom = TanHeight * (1.0f - 2.0f * InsetBottom);
    // Half the band's height per unit of distance. The floor keeps the divisions below finite when
    // the insets meet or overlap.
    const float HalfBand = std::max(TanHeight * (1.0f - InsetTop - InsetBottom), 1e-3f);
    float Distance = 0.0f;
    for (const CameraTargetCircle& Circle : Circles)
    {
        // A circle is inside a side plane of the picture when its centre is at least its radius from it.
        const glm::vec3 Offset = Circle.Centre - InCentre;
        const float Deep = glm::dot(Offset, Forward);
        const float High = glm::dot(Offset, Up);
        // Solves that condition for the distance; a circle deeper than the centre needs less.
        // Radius 1 at the centre with a 45 degree half width needs 1 / sin(45) = 1.41.
        const float Across = std::abs(glm::dot(Offset, Right)) / TanWidth + Circle.Radius / SinWidth - Deep;
        // The camera's downward shift grows with the distance as well, so the divisor is HalfBand
        // rather than TanTop: TanTop less the shift per unit, InsetBottom - InsetTop times
        // TanHeight, leaves exactly that.
        const float Top = (High + Circle.Radius * std::sqrt(1.0f + TanTop * TanTop) - TanTop * Deep) / HalfBand;
        const float Bottom =
            (-High + Circle.Radius * std::sqrt(1.0f + TanBottom * TanBottom) - TanBottom * Deep) / HalfBand;
        // The largest demand of all circles and edges wins. Starting from 0 keeps the camera from
        // being sent past the centre.
        Distance = std::max({Distance, Across, Top, Bottom});
    }
    return Distance;
}

} // namespace Engine
