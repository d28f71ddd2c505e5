#pragma once
// Components and their life. A component is
//   created   once, when its object is first active in the tree, even if the component is disabled;
//   enabled   each time it becomes active and enabled;
//   started   once, in the frame's start phase before its first update;
//   updated and late-updated every frame while active and enabled and started;
//   disabled  each time it stops being active and enabled;
//   destroyed once, at the end of the frame in which it or its object was destroyed, if it was created.
// A component can be found on an object that has never been active; it simply has had no callback yet.

#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

#include <cstdint>

namespace Engine
{
class Object;
class World;

class Component : public Entity
{
public:
    Component() = default;
    virtual ~Component() = default;

    Object& Owner() const { return *OwnerObject; }
    World& GetWorld() const;

    bool IsEnabled() const { return bEnabled; }
    void SetEnabled(bool bInEnabled);
    /// Enabled, and its object active in the tree.
    bool IsActiveAndEnabled() const { return bLive; }
    bool IsCreated() const { return bCreated; }
    /// Counts the times the component stopped being active and enabled; routines started before the last
    /// stop see a different number and end.
    std::uint32_t DisableCount() const { return Disables; }

    /// Removes this component at the end of the frame.
    void Destroy();

    glm::vec3 Position() const;

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    // The base steps do nothing but note that the type has none, so that the world stops calling them: most
    // components (shapes, rects, images) never update, and a fight has tens of thousands of them.
    virtual void OnUpdate(float /*InDelta*/) { bNoUpdate = true; }
    virtual void OnLateUpdate(float /*InDelta*/) { bNoLateUpdate = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Object;
    friend class World;

    Object* OwnerObject = nullptr;
    bool bEnabled = true;
    bool bCreated = false;
    bool bLive = false;
    bool bStarted = false;
    bool bStartQueued = false;
    bool bPendingDestroy = false;
    bool bNoUpdate = false;
    bool bNoLateUpdate = false;
    int UpdateSlot = -1;
    std::uint32_t Disables = 0;
};

} // namespace Engine
