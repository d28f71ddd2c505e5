#pragma once
// Scene objects: a tree of named objects with 3D transforms, tags, a layer and components.
// - The world owns every object; hold a Ref<Object> for anything that outlives a call.
// - Destroy takes effect at the end of the frame; the object works until then. SetParent is immediate.
// - Space: the ground is the x-y plane and up is -z. An object faces along its own +y.

#include "engine/scene/Component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

/// The matrix that scales, then turns, then moves: an object's local matrix from its parts.
glm::mat4 PlacementMatrix(const glm::vec3& InPosition, const glm::quat& InRotation, const glm::vec3& InScale);

// Aligned so that the handle, the parent, the transform, the layer and the place in the world share the first
// cache line: every walk up the tree, every matrix and the draw pass's question of the layer read that line alone.
class alignas(64) Object final : public Entity
{
    Object* ParentObject = nullptr;
    std::uint32_t StorageSlot = 0;

public:
    // Transform, local to the parent.
    glm::quat LocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 LocalPosition{0.0f};
    glm::vec3 LocalScale{1.0f};

    /// Layer 5 is the screen's.
    int Layer = 0;

    /// Objects are made by World::Create.
    Object(World& InWorld, std::string InName);
    ~Object();

    World& GetWorld() const { return *OwnerWorld; }

    const std::string& Name() const { return ObjectName; }
    void SetName(std::string InName) { ObjectName = std::move(InName); }
    /// The names from the root down, joined by '/'.
    std::string Path() const;

    // Tree.
    Object* Parent() const { return ParentObject; }
    const std::vector<Object*>& Children() const { return ChildObjects; }
    Object* Root();
    /// Moves the object under InParent (none: to the top of the scene), keeping its world pose when asked.
    void SetParent(Object* InParent, bool bKeepWorldPose = true);
    int SiblingIndex() const;
    void SetSiblingIndex(int InIndex);
    bool IsChildOf(const Object& InAncestor) const;
    /// A direct child by name.
    Object* Child(std::string_view InName) const;
    /// A descendant by a relative path of names joined by '/'; "" is this object.
    Object* Find(std::string_view InPath) const;
    /// The first of this object and its descendants, depth first, with exactly this name.
    Object* FindDeep(std::string_view InName);

    // Activity.
    void SetActive(bool bInActive);
    bool IsActiveSelf() const { return bActiveSelf; }
    bool IsActiveInHierarchy() const { return bActiveInTree; }

    glm::mat4 LocalMatrix() const;
    glm::mat4 WorldMatrix() const;
    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& InPosition);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& InRotation);
    /// The world scale along each local axis, ignoring shear.
    glm::vec3 LossyScale() const;
    /// World directions of the local axes.
    glm::vec3 AxisX() const;
    glm::vec3 AxisY() const;
    glm::vec3 AxisZ() const;
    /// Turns the object about the world z axis so that its +y points along InDirection's x and y.
    void SetFacing(const glm::vec3& InDirection);
    /// Turns the object so that its +y points along InDirection in full 3D.
    void LookAlong(const glm::vec3& InDirection);

    // Components.
    template <class T, class... A>
    T& Add(A&&... InArgs)
    {
        auto Made = std::make_unique<T>(std::forward<A>(InArgs)...);
        T& Result = *Made;
        Attach(std::move(Made));
        return Result;
    }
    /// Adds a component made elsewhere (by the component registry, say).
    Component& Attach(std::unique_ptr<Component> InComponent);

    template <class T>
    T* Find() const
    {
        for (const auto& C : ComponentList)
            if (auto* Typed = dynamic_cast<T*>(C.get()); Typed && !C->bPendingDestroy)
                return Typed;
        return nullptr;
    }
    /// The first T on this object or its descendants, depth first, a node before its children.
    template <class T>
    T* FindInChildren(bool bIncludeInactive = false) const
    {
        if (!bIncludeInactive && !bActiveInTree)
            return nullptr;
        if (T* Own = Find<T>())
            return Own;
        for (Object* C : ChildObjects)
            if (T* Found = C->FindInChildren<T>(bIncludeInactive))
                return Found;
        return nullptr;
    }
    /// Every T on this object and its descendants, depth first.
    template <class T>
    void FindAllInChildren(std::vector<T*>& OutFound, bool bIncludeInactive = false) const
    {
        if (!bIncludeInactive && !bActiveInTree)
            return;
        for (const auto& C : ComponentList)
            if (auto* Typed = dynamic_cast<T*>(C.get()); Typed && !C->bPendingDestroy)
                OutFound.push_back(Typed);
        for (Object* C : ChildObjects)
            C->FindAllInChildren<T>(OutFound, bIncludeInactive);
    }
    template <class T>
    T* FindInParents() const
    {
        for (const Object* O = this; O; O = O->ParentObject)
            if (T* Found = O->Find<T>())
                return Found;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return ComponentList; }

    /// Destroys the object and its subtree at the end of the frame.
    void Destroy();
    bool IsPendingDestroy() const { return bPendingDestroy; }

    /// Where its world keeps it: an index among the world's objects from 0, which changes only when an object
    /// is destroyed.
    std::size_t StorageIndex() const { return StorageSlot; }

    /// Keeps this top-level object when the next scene is loaded.
    void KeepAcrossScenes();
    bool IsKeptAcrossScenes() const { return bKeptAcrossScenes; }

private:
    friend class World;
    friend class Component;

    void ActivateTree();
    void DeactivateTree();
    void EnableComponent(Component& InComponent);
    void DisableComponent(Component& InComponent);

    // The second cache line holds what every walk over the tree asks (its children, its components, whether
    // it is active); the name and the tags, which only look-ups read, come after.
    World* OwnerWorld;
    std::vector<Object*> ChildObjects;
    std::vector<std::unique_ptr<Component>> ComponentList;
    bool bActiveSelf = true;
    bool bActiveInTree = false;
    bool bPendingDestroy = false;
    bool bKeptAcrossScenes = false;
    std::string ObjectName;

public:
    // Tags, beside the name in the third cache line.
    std::vector<std::string> Tags;
    bool HasTag(std::string_view InTag) const;
};

} // namespace Engine
