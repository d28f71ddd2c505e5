#pragma once
// The pool manager: it keeps pre-made copies of short-lived objects (the effects) and hands them out and takes
// them back instead of making and destroying them. It sits in the game scene, goes with it, and also holds a few
// shared scene objects and materials (0: the look of a dead unit, 1: the grey of an unavailable image).
// Its lists are designer data, read once when it initialises. Every static operation does nothing, and gives
// none or false, when there is no pool manager.

#include "engine/camera/Camera.h"
#include "engine/visual/Material.h"
#include "framework/core/AManager.h"
#include "framework/pool/GOPool.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace Tamblo
{
class PoolObject;

class TheObjectPool : public AManager<TheObjectPool>
{
public:
    std::vector<Pool> Pools;
    std::vector<Engine::Ref<Engine::Object>> SceneObjects;
    /// The shared scene objects by name; the first of a name wins.
    std::unordered_map<std::string, Engine::Ref<Engine::Object>> SceneObjDic;
    std::vector<Engine::Material> Materials;
    std::unordered_map<std::string, GOPool> PoolDict;
    /// The main camera, found at initialisation.
    Engine::Ref<Engine::Camera> Cam;

    static void Describe(Engine::Fields<TheObjectPool>& InFields);

    /// A copy from the pool of InTag, active, at the origin with no rotation when bSetPosAndRot; or none.
    static Engine::Object* Get(const std::string& InTag, bool bSetPosAndRot = true);
    /// The same at that position and rotation.
    static Engine::Object* Get(const std::string& InTag, const glm::vec3& InPosition, const glm::quat& InRotation,
                               bool bSetPosAndRot = true);
    /// Like Get at that place, but only when the manager has a camera and the point is on screen.
    static Engine::Object* PlayVFX(const std::string& InStrID, const glm::vec3& InPosition,
                                   const glm::quat& InRotation);
    /// Returns a copy to its pool.
    static void PutBack(PoolObject* InCopy);
    static bool Has(const std::string& InTag);
    /// The shared material at InIndex, or none outside the list.
    static const Engine::Material* GetMaterial(int InIndex);
    /// The shared scene object of that name, or none.
    static Engine::Object* GetSceneObject(const std::string& InTag);
    /// The manager's object, under which the pools' nodes stand.
    static Engine::Object* GetTransform();
    /// Sets whether the in-use copy in InCopy's slot of the pool of InTag is active.
    static void SetActive(const std::string& InTag, const PoolObject& InCopy, bool bActive);

    /// Lists a pool of InAmount copies of InTemplate, named after it, unless one of that tag is listed; it is
    /// built at the next initialisation, not now.
    void Add(const Engine::TemplateRef& InTemplate, int InAmount, Pool::ResizePolicy InResize);
    /// Builds such a pool now.
    void RuntimeAdd(const Engine::TemplateRef& InTemplate, int InAmount, Pool::ResizePolicy InResize);

protected:
    void Init() override;

private:
    static Pool PoolOf(const Engine::TemplateRef& InTemplate, int InAmount, Pool::ResizePolicy InResize);
    void Build(const Pool& InPool);
    /// The pool of InTag; none for an empty tag, and a logged error for a tag without a pool.
    GOPool* Find(const std::string& InTag);
};

} // namespace Tamblo
