/*
 * Writes the running fight's elapsed time into a label on each update in the FIGHT state. The
 * fight's record is looked up once and then shared until the component is disabled.
 */
#include "game/screens/fight/UIFightElapsedTime.h"

#include "engine/core/JsonFields.h"
#include "engine/core/Numbers.h"
#include "engine/ui/Label.h"
#include "game/fight/FightController.h"
#include "game/fight/FightGameStateController.h"
#include "game/flow/state/TheGameMode.h"

#include <string>

namespace Kelvarn
{

void UIFightElapsedTime::Describe(Engine::Fields<UIFightElapsedTime>& InFields)
{
    InFields.Add("m_timer", &UIFightElapsedTime::m_timer);
}

void UIFightElapsedTime::OnUpdate(float /*InDelta*/)
{
    if (!TheGameMode::Exist() || TheGameMode::I().CurrentState() != EGameState::FIGHT)
        return;
    // The lookup repeats on every update until a record exists. The update that finds it returns
    // early, so the text first changes on the next one.
    if (!m_stateData)
    {
        const FightGameStateController* FightState = TheGameMode::I().FightStateCtr();
        m_stateData = FightState ? FightState->StateData() : nullptr;
        return;
    }
    if (Engine::Label* Timer = m_timer.Get())
        Timer->Text = std::to_string(Engine::RoundToInt(m_stateData->ElapsedTime));
}

void UIFightElapsedTime::OnDisable()
{
    // Without this, the next fight would go on showing the previous fight's record, which the
    // shared pointer keeps alive.
    m_stateData.reset();
}

} // namespace Kelvarn
