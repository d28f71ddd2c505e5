/*
 * Keeps a weighted list of objects and reports the centre and circles that a virtual camera
 * frames. Centre, Circles and IsEmpty share one test, IsFramed, so they agree on which members
 * count. Destroyed members are purged by the non-const AddMember, Members and Circles; the const
 * queries skip them instead.
 */
#include "engine/camera/CameraTargetGroup.h"

#include "engine/core/JsonFields.h"

#include <algorithm>

namespace Engine
{

void CameraTargetMember::Describe(Fields<CameraTargetMember>& InFields)
{
    InFields.Add("Target", &CameraTargetMember::Target)
        .Add("Weight", &CameraTargetMember::Weight)
        .Add("Radius", &CameraTargetMember::Radius);
}

void CameraTargetGroup::Describe(Fields<CameraTargetGroup>& InFields)
{
    InFields.Add("Targets", &CameraTargetGroup::Targets);
}

void CameraTargetGroup::AddMember(const Object& InTarget, float InWeight, float InRadius)
{
    DropDestroyed();
    const Ref<Object> Target(InTarget);
    for (CameraTargetMember& Existing : Targets)
        if (Existing.Target == Target)
        {
            Existing.Weight = InWeight;
            Existing.Radius = InRadius;
            return;
        }
    Targets.push_back({Target, InWeight, InRadius});
}

bool CameraTargetGroup::RemoveMember(const Object& InTarget)
{
    const Ref<Object> Target(InTarget);
    // The count of erased entries tells whether the object was a member.
    return std::erase_if(Targets, [&Target](const CameraTargetMember& InMember) { return InMember.Target == Target; }) >
           0;
}

bool CameraTargetGroup::HasMember(const Object& InTarget) const
{
    const Ref<Object> Target(InTarget);
    return std::ranges::any_of(Targets, [&Target](const CameraTargetMember& InMember)
                               { return InMember.Target == Target && InMember.Target; });
}

const std::vector<CameraTargetMember>& CameraTargetGroup::Members()
{
    DropDestroyed();
    return Targets;
}

bool CameraTargetGroup::IsEmpty() const
{
    return std::ranges::none_of(Targets, &CameraTargetGroup::IsFramed);
}

std::optional<glm::vec3> CameraTargetGroup::Centre() const
{
    glm::vec3 Sum(0.0f);
    float TotalWeight = 0.0f;
    for (const CameraTargetMember& Member : Targets)
    {
        if (!IsFramed(Member))
            continue;
        Sum += Member.Target->Position() * Member.Weight;
        TotalWeight += Member.Weight;
    }
    // Framed weights are all above zero, so a zero total means that nothing was framed; returning
    // here also avoids dividing by it.
    if (TotalWeight <= 0.0f)
        return std::nullopt;
    // Weight 1 at x = 0 and weight 3 at x = 4 give x = 12 / 4 = 3.
    return Sum / TotalWeight;
}

void CameraTargetGroup::Circles(std::vector<CameraTargetCircle>& OutCircles)
{
    DropDestroyed();
    OutCircles.clear();
    for (const CameraTargetMember& Member : Targets)
        if (IsFramed(Member))
            OutCircles.push_back({Member.Target->Position(), std::max(Member.Radius, 0.0f)});
}

void CameraTargetGroup::DropDestroyed()
{
    std::erase_if(Targets, [](const CameraTargetMember& InMember) { return !InMember.Target; });
}

bool CameraTargetGroup::IsFramed(const CameraTargetMember& InMember)
{
    const Object* Target = InMember.Target.Get();
    // The reference is tested first because the later calls go through it. An object already
    // marked for destruction stops counting before its reference goes empty.
    return Target && InMember.Weight > 0.0f && Target->IsActiveInHierarchy() && !Target->IsPendingDestroy();
}

} // namespace Engine
