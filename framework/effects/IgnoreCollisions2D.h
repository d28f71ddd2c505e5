#pragma once
// Keeps a set of colliders from touching one another: when it is created, every two colliders of IgnoreUs pass
// through each other (and never trigger each other) for as long as both live. Colliders outside the set are not
// affected.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <vector>

namespace Engine
{
class CircleCollider2D;
template <class T>
class Fields;
} // namespace Engine

namespace Tamblo
{

class IgnoreCollisions2D : public Engine::Component
{
public:
    std::vector<Engine::Ref<Engine::CircleCollider2D>> IgnoreUs;

    static void Describe(Engine::Fields<IgnoreCollisions2D>& InFields);

protected:
    void OnCreate() override;
};

} // namespace Tamblo
