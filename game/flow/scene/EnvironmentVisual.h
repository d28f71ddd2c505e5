#pragma once
// Marks a backdrop's object and says which backdrop it is. Set on each backdrop's template.

#include "engine/scene/Component.h"

namespace Engine
{
template <class T>
class Fields;
}

namespace Kelvarn
{

class EnvironmentVisual : public Engine::Component
{
public:
    int EnvID = 0;

    static void Describe(Engine::Fields<EnvironmentVisual>& InFields);
};

} // namespace Kelvarn
