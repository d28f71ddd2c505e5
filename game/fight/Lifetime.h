#pragma once
// Ends its object after Seconds of game time from its first enabling: the explosions a projectile leaves
// on the field carry one, so that each lives as long as its template says.

#include "engine/scene/Component.h"

namespace Engine
{
template <class T>
class Fields;
}

namespace Kelvarn
{

class Lifetime : public Engine::Component
{
public:
    float Seconds = 1.0f;

    static void Describe(Engine::Fields<Lifetime>& InFields);

protected:
    void OnUpdate(float InDelta) override;

private:
    float Elapsed = 0.0f;
};

} // namespace Kelvarn
