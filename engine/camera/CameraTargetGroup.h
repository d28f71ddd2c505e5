#pragma once
// A group of objects that a virtual camera keeps in view. Each member is a circle: its object's position and a
// radius, in world units, with a weight that says how much it pulls the group's centre.
// - Members are held by Ref: one whose object is destroyed is dropped, and never framed again.
// - Framing uses the members whose object is active in the tree and whose weight is above zero; the others
//   stay in the group and count again once they qualify.
// - An object is a member at most once; adding it again changes its weight and radius.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

#include <optional>
#include <vector>

namespace Engine
{
template <class T>
class Fields;

struct CameraTargetMember
{
    Ref<Object> Target;
    float Weight = 1.0f;
    float Radius = 1.0f;

    static void Describe(Fields<CameraTargetMember>& InFields);
};

/// A member as it is framed this frame.
struct CameraTargetCircle
{
    glm::vec3 Centre{0.0f};
    float Radius = 0.0f;
};

class CameraTargetGroup : public Component
{
public:
    static void Describe(Fields<CameraTargetGroup>& InFields);

    void AddMember(const Object& InTarget, float InWeight, float InRadius);
    /// False when InTarget was not a member.
    bool RemoveMember(const Object& InTarget);
    void Clear() { Targets.clear(); }
    bool HasMember(const Object& InTarget) const;

    /// The members whose objects still exist.
    const std::vector<CameraTargetMember>& Members();
    /// True when no member is framed now.
    bool IsEmpty() const;

    /// The weighted centre of the framed members, or none when no member is framed.
    std::optional<glm::vec3> Centre() const;
    /// The framed members' circles, into OutCircles (cleared first); drops the destroyed members.
    void Circles(std::vector<CameraTargetCircle>& OutCircles);

private:
    void DropDestroyed();
    static bool IsFramed(const CameraTargetMember& InMember);

    std::vector<CameraTargetMember> Targets;
};

} // namespace Engine
