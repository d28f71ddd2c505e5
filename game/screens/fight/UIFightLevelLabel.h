#pragma once
// "Level N" over the fight: the translated word and the player's current level, set whenever it is enabled.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Engine
{
class Label;
template <class T>
class Fields;
} // namespace Engine

namespace Kelvarn
{

class UIFightLevelLabel : public Engine::Component
{
public:
    Engine::Ref<Engine::Label> Text;

    static void Describe(Engine::Fields<UIFightLevelLabel>& InFields);

protected:
    void OnEnable() override;
};

} // namespace Kelvarn
