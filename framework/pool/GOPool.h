#pragma once
// One built pool: its copies, idle ones in a queue and handed-out ones in their slots. A copy is either idle
// (inactive, queued, its slot empty) or in use (active, in its slot); in use, it may move anywhere in the scene.

#include "engine/core/Ref.h"
#include "framework/pool/Pool.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <deque>

namespace Engine
{
class Object;
}

namespace Tamblo
{
class PoolObject;

class GOPool
{
public:
    /// Builds InSize copies under a node named InTag below InParent. With no templates, a size below 1 or an
    /// empty tag the pool stays empty and every request gets none.
    GOPool(std::vector<Engine::TemplateRef> InPrefabs, std::string InTag, int InSize, Pool::ResizePolicy InResize,
           Engine::Object& InParent);

    /// The idle copy that waited longest, activated (and placed when asked), or none.
    Engine::Object* Get(const glm::vec3& InPosition, const glm::quat& InRotation, bool bSetPosAndRot);
    /// Makes an in-use copy idle again under the pool's node; a copy already idle stays queued once.
    void PutBack(PoolObject& InCopy);
    /// Sets whether the in-use copy in InCopy's slot is active; nothing for an empty or unknown slot.
    void SetActive(const PoolObject& InCopy, bool bActive);

    /// The number of objects under the pool's node.
    int Count() const;
    bool HasAvailableObjects() const { return !AvailableObjects.empty(); }
    /// Destroys every copy, idle and in use.
    void Clear();

    std::vector<Engine::TemplateRef> Prefabs;
    std::string Tag;
    Pool::ResizePolicy Resize;
    /// The template the next copy is made from, before it is wrapped around the list.
    int LastInstantiatedPrefabIndex = 0;
    std::deque<Engine::Ref<Engine::Object>> AvailableObjects;
    /// The copies in use by id; an idle copy's slot is empty. Its length is the number of copies made.
    std::vector<Engine::Ref<Engine::Object>> ObjectsInUse;
    Engine::Ref<Engine::Object> Parent;
    Engine::Ref<Engine::Object> PoolTransformn;

private:
    void AddObject(int InId);
    void RemoveObjectFromUse();

    bool bUsable = false;
};

} // namespace Tamblo
