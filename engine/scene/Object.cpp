#include "engine/scene/Object.h"

#include "engine/scene/World.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace Engine
{
namespace
{
/// The turn of an object that is not turned, and most are not: screen elements and the groups above things.
const glm::quat NoTurn(1.0f, 0.0f, 0.0f, 0.0f);
const glm::vec3 NoScale(1.0f);

// Told by their bits, which is quicker than comparing each number; one that only looks the same (a negative
// zero) takes the long way, to the same result. A comparison of memory of a known size is two or three word
// compares that stop at the first difference.
template <class T>
bool SameBits(const T& InA, const T& InB)
{
    return std::memcmp(&InA, &InB, sizeof(T)) == 0; // NOLINT(bugprone-suspicious-memory-comparison)
}
} // namespace

// A vtable would take the first cache line's room for the layer.
static_assert(!std::is_polymorphic_v<Object>);

Object::Object(World& InWorld, std::string InName) : OwnerWorld(&InWorld), ObjectName(std::move(InName))
{
}

Object::~Object() = default;

std::string Object::Path() const
{
    return ParentObject ? ParentObject->Path() + "/" + ObjectName : ObjectName;
}

Object* Object::Root()
{
    Object* O = this;
    while (O->ParentObject)
        O = O->ParentObject;
    return O;
}

void Object::SetParent(Object* InParent, bool bKeepWorldPose)
{
    if (InParent == ParentObject || InParent == this || (InParent && InParent->IsChildOf(*this)))
        return;
    const glm::mat4 WorldPose = WorldMatrix();
    std::vector<Object*>& From = ParentObject ? ParentObject->ChildObjects : OwnerWorld->RootObjects;
    std::erase(From, this);
    ParentObject = InParent;
    std::vector<Object*>& To = ParentObject ? ParentObject->ChildObjects : OwnerWorld->RootObjects;
    To.push_back(this);
    if (ParentObject)
        bKeptAcrossScenes = false;

    if (bKeepWorldPose)
    {
        const glm::mat4 Local = ParentObject ? glm::inverse(ParentObject->WorldMatrix()) * WorldPose : WorldPose;
        glm::vec3 Skew;
        glm::vec4 Perspective;
        glm::decompose(Local, LocalScale, LocalRotation, LocalPosition, Skew, Perspective);
    }

    const bool bParentActive = !ParentObject || ParentObject->bActiveInTree;
    if (bActiveSelf && bParentActive && !bActiveInTree)
        ActivateTree();
    else if (bActiveInTree && !(bActiveSelf && bParentActive))
        DeactivateTree();
}

int Object::SiblingIndex() const
{
    const std::vector<Object*>& Siblings = ParentObject ? ParentObject->ChildObjects : OwnerWorld->RootObjects;
    return static_cast<int>(std::find(Siblings.begin(), Siblings.end(), this) - Siblings.begin());
}

void Object::SetSiblingIndex(int InIndex)
{
    std::vector<Object*>& Siblings = ParentObject ? ParentObject->ChildObjects : OwnerWorld->RootObjects;
    std::erase(Siblings, this);
    const int Clamped = std::clamp(InIndex, 0, static_cast<int>(Siblings.size()));
    Siblings.insert(Siblings.begin() + Clamped, this);
}

bool Object::IsChildOf(const Object& InAncestor) const
{
    for (const Object* O = ParentObject; O; O = O->ParentObject)
        if (O == &InAncestor)
            return true;
    return false;
}

Object* Object::Child(std::string_view InName) const
{
    for (Object* C : ChildObjects)
        if (C->ObjectName == InName)
            return C;
    return nullptr;
}

Object* Object::Find(std::string_view InPath) const
{
    const Object* O = this;
    while (O && !InPath.empty())
    {
        const std::size_t Slash = InPath.find('/');
        O = O->Child(InPath.substr(0, Slash));
        InPath = Slash == std::string_view::npos ? std::string_view{} : InPath.substr(Slash + 1);
    }
    return const_cast<Object*>(O);
}

Object* Object::FindDeep(std::string_view InName)
{
    if (ObjectName == InName)
        return this;
    for (Object* C : ChildObjects)
        if (Object* Found = C->FindDeep(InName))
            return Found;
    return nullptr;
}

bool Object::HasTag(std::string_view InTag) const
{
    return std::find(Tags.begin(), Tags.end(), InTag) != Tags.end();
}

void Object::SetActive(bool bInActive)
{
    if (bActiveSelf == bInActive)
        return;
    bActiveSelf = bInActive;
    const bool bParentActive = !ParentObject || ParentObject->bActiveInTree;
    if (!bParentActive)
        return;
    if (bInActive)
        ActivateTree();
    else
        DeactivateTree();
}

void Object::ActivateTree()
{
    bActiveInTree = true;
    // Callbacks may add components or deactivate the object again; re-check as we go.
    for (std::size_t I = 0; I < ComponentList.size() && bActiveInTree; ++I)
    {
        Component& C = *ComponentList[I];
        if (C.bPendingDestroy)
            continue;
        if (!C.bCreated)
        {
            C.bCreated = true;
            C.OnCreate();
        }
        if (C.bEnabled && !C.bLive && bActiveInTree)
            EnableComponent(C);
    }
    for (std::size_t I = 0; I < ChildObjects.size() && bActiveInTree;)
    {
        Object* C = ChildObjects[I];
        if (C->bActiveSelf && !C->bActiveInTree)
            C->ActivateTree();
        // A callback may have moved C out of the children (a manager kept across scenes): the next one is at I.
        if (I < ChildObjects.size() && ChildObjects[I] == C)
            ++I;
    }
}

void Object::DeactivateTree()
{
    bActiveInTree = false;
    for (std::size_t I = 0; I < ComponentList.size(); ++I)
        if (ComponentList[I]->bLive)
            DisableComponent(*ComponentList[I]);
    for (std::size_t I = 0; I < ChildObjects.size();)
    {
        Object* C = ChildObjects[I];
        if (C->bActiveInTree)
            C->DeactivateTree();
        if (I < ChildObjects.size() && ChildObjects[I] == C)
            ++I;
    }
}

void Object::EnableComponent(Component& InComponent)
{
    InComponent.bLive = true;
    OwnerWorld->Enlist(InComponent);
    InComponent.OnEnable();
    if (InComponent.bLive && !InComponent.bStarted && !InComponent.bStartQueued)
        OwnerWorld->QueueStart(InComponent);
}

void Object::DisableComponent(Component& InComponent)
{
    InComponent.bLive = false;
    ++InComponent.Disables;
    OwnerWorld->Delist(InComponent);
    InComponent.OnDisable();
}

glm::mat4 PlacementMatrix(const glm::vec3& InPosition, const glm::quat& InRotation, const glm::vec3& InScale)
{
    // Built straight from its parts rather than by multiplying three matrices: it is asked for all the time.
    const glm::mat3 Turn = SameBits(InRotation, NoTurn) ? glm::mat3(1.0f) : glm::mat3_cast(InRotation);
    glm::mat4 M(1.0f);
    for (int Axis = 0; Axis < 3; ++Axis)
        M[Axis] = glm::vec4(Turn[Axis] * InScale[Axis], 0.0f);
    M[3] = glm::vec4(InPosition, 1.0f);
    return M;
}

glm::mat4 Object::LocalMatrix() const
{
    return PlacementMatrix(LocalPosition, LocalRotation, LocalScale);
}

glm::mat4 Object::WorldMatrix() const
{
    return ParentObject ? ParentObject->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

glm::vec3 Object::Position() const
{
    // The point is carried up through each parent's scale, turn and place: much cheaper than their matrices,
    // and asked for by every brain about every enemy. Most parents are groups that are at most placed, such as
    // the four above every toy in a fight, and only move it.
    glm::vec3 Point = LocalPosition;
    for (const Object* O = ParentObject; O; O = O->ParentObject)
        if (SameBits(O->LocalRotation, NoTurn) && SameBits(O->LocalScale, NoScale))
            Point += O->LocalPosition;
        else
            Point = O->LocalRotation * (O->LocalScale * Point) + O->LocalPosition;
    return Point;
}

void Object::SetPosition(const glm::vec3& InPosition)
{
    LocalPosition =
        ParentObject ? glm::vec3(glm::inverse(ParentObject->WorldMatrix()) * glm::vec4(InPosition, 1.0f)) : InPosition;
}

glm::quat Object::Rotation() const
{
    return ParentObject ? ParentObject->Rotation() * LocalRotation : LocalRotation;
}

void Object::SetRotation(const glm::quat& InRotation)
{
    LocalRotation = ParentObject ? glm::inverse(ParentObject->Rotation()) * InRotation : InRotation;
}

glm::vec3 Object::LossyScale() const
{
    return ParentObject ? ParentObject->LossyScale() * LocalScale : LocalScale;
}

glm::vec3 Object::AxisX() const
{
    return Rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
}

glm::vec3 Object::AxisY() const
{
    return Rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
}

glm::vec3 Object::AxisZ() const
{
    return Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
}

void Object::SetFacing(const glm::vec3& InDirection)
{
    if (InDirection.x == 0.0f && InDirection.y == 0.0f)
        return;
    // Turning +y towards +x is a negative turn about +z.
    const float Angle = std::atan2(-InDirection.x, InDirection.y);
    SetRotation(glm::angleAxis(Angle, glm::vec3(0.0f, 0.0f, 1.0f)));
}

void Object::LookAlong(const glm::vec3& InDirection)
{
    const float Length = glm::length(InDirection);
    if (Length <= 0.0f)
        return;
    SetRotation(glm::rotation(glm::vec3(0.0f, 1.0f, 0.0f), InDirection / Length));
}

Component& Object::Attach(std::unique_ptr<Component> InComponent)
{
    Component& C = *InComponent;
    C.OwnerObject = this;
    ComponentList.push_back(std::move(InComponent));
    if (bActiveInTree)
    {
        C.bCreated = true;
        C.OnCreate();
        if (C.bEnabled && bActiveInTree && !C.bLive && !C.bPendingDestroy)
            EnableComponent(C);
    }
    return C;
}

void Object::Destroy()
{
    OwnerWorld->MarkForDestroy(*this);
}

void Object::KeepAcrossScenes()
{
    if (ParentObject)
        SetParent(nullptr);
    bKeptAcrossScenes = true;
}

// Component members that need the object's definition.

World& Component::GetWorld() const
{
    return OwnerObject->GetWorld();
}

void Component::SetEnabled(bool bInEnabled)
{
    if (bEnabled == bInEnabled)
        return;
    bEnabled = bInEnabled;
    if (!OwnerObject || !OwnerObject->bActiveInTree || bPendingDestroy)
        return;
    if (bInEnabled)
    {
        if (!bCreated)
        {
            bCreated = true;
            OnCreate();
        }
        if (bEnabled && !bLive && OwnerObject->bActiveInTree)
            OwnerObject->EnableComponent(*this);
    }
    else if (bLive)
        OwnerObject->DisableComponent(*this);
}

void Component::Destroy()
{
    if (OwnerObject)
        OwnerObject->GetWorld().MarkForDestroy(*this);
}

glm::vec3 Component::Position() const
{
    return OwnerObject->Position();
}

} // namespace Engine
