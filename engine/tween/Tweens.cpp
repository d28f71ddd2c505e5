#include "engine/tween/Tweens.h"

namespace Engine
{

Tweens::Tweens(World& InWorld) : OwnerWorld(InWorld)
{
}

Tweens::~Tweens() = default;

void Tweens::Advance(float /*InScaledDelta*/, float /*InUnscaledDelta*/)
{
}

} // namespace Engine
