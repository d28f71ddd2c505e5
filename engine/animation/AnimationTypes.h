#pragma once
// Registers the animation component types by the names content files use: "Animator". Called once at
// start-up; calling it again changes nothing.

namespace Engine
{

void RegisterAnimationTypes();

} // namespace Engine
