#pragma once
// The fight's elapsed time in whole seconds. It finds the fight's record on its first frame in FIGHT and keeps
// it until it is disabled, so it is meant to be hidden between fights.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <memory>

namespace Engine
{
class Label;
template <class T>
class Fields;
} // namespace Engine

namespace Kelvarn
{
struct FightStateData;

class UIFightElapsedTime : public Engine::Component
{
public:
    Engine::Ref<Engine::Label> m_timer;

    static void Describe(Engine::Fields<UIFightElapsedTime>& InFields);

protected:
    void OnUpdate(float InDelta) override;
    void OnDisable() override;

private:
    std::shared_ptr<const FightStateData> m_stateData;
};

} // namespace Kelvarn
