#pragma once
// The world's tween runner: advances every live tween once a frame, in the tween phase.

namespace Engine
{
class World;

class Tweens
{
public:
    explicit Tweens(World& InWorld);
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    void Advance(float InScaledDelta, float InUnscaledDelta);

private:
    World& OwnerWorld;
};

} // namespace Engine
