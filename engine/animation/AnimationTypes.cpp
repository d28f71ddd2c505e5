/*
 * Ties the content name "Animator" to its component type, so that content can refer to it.
 */
#include "engine/animation/AnimationTypes.h"

#include "engine/animation/AnimationJson.h"
#include "engine/animation/Animator.h"
#include "engine/scene/ComponentTypes.h"

namespace Engine
{

void RegisterAnimationTypes()
{
    ComponentTypes::Register<Animator>("Animator");
}

} // namespace Engine
