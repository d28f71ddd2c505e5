#pragma once
// The bar of the two teams: each side's share of its starting units still alive, and its live count. It
// changes only at a death, so units that join mid-fight show at the next one. It listens only while a fight
// state controller is current.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Engine
{
class Label;
class Slider;
template <class T>
class Fields;
} // namespace Engine

namespace Kelvarn
{
class FightUnit;

class UIFightTeamBar : public Engine::Component
{
public:
    Engine::Ref<Engine::Slider> UserTeamSlider;
    Engine::Ref<Engine::Slider> EnemyTeamSlider;
    Engine::Ref<Engine::Label> UserUnitsRemainedAmount;
    Engine::Ref<Engine::Label> EnemyUnitsRemainedAmount;
    int m_playerTeamId = 1;
    int m_enemyTeamId = 2;

    static void Describe(Engine::Fields<UIFightTeamBar>& InFields);

    void BeginPlay();
    void EndPlay();
    void ToggleSubsToUnitDead(bool bInSubs);
    void FCTROnEventOnUnitDead(FightUnit& InUnit);
    void RefreshUnitsAmountAndSliders();
};

} // namespace Kelvarn
