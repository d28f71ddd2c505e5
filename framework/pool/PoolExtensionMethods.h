#pragma once
// The general ways to get rid of, place and show scene objects that may be pooled. A missing object is a null
// or destroyed one. A pooled copy is one with a PoolObject whose PoolID is 0 or more and whose PoolTag is set.

#include "engine/core/Ref.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <string>

namespace Engine
{
class Object;
class TemplateRef;
} // namespace Engine

namespace Tamblo
{

/// A pooled copy goes back to its pool (PoolDestroy); any other object is released and destroyed (ADestroy).
/// Nothing for a missing object.
void CustomDestroy(Engine::Ref<Engine::Object> InObject);
/// An object with a PoolObject goes back to its pool; any other is destroyed at the end of the frame.
void PoolDestroy(Engine::Ref<Engine::Object> InObject);
/// Releases the object from the asset catalogue that made it and destroys it at the end of the frame.
void ADestroy(Engine::Ref<Engine::Object> InObject);
/// A copy from the pool of InPoolTag at that place; the template is not used.
Engine::Object* PoolInstantiate(const Engine::TemplateRef& InTemplate, const std::string& InPoolTag,
                                const glm::vec3& InPosition, const glm::quat& InRotation);
/// Through its pool for a pooled copy, directly for any other object; nothing for a missing one.
void PoolSetActive(Engine::Ref<Engine::Object> InObject, bool bActive);

} // namespace Tamblo
