#pragma once
// The merge screen, the screen of the MERGE state: the buttons that buy a squad and unlock a cell with their
// prices, and the elements shown while MERGE is current. A thin view: prices and affordability come from the
// game's rules, every change goes through the merge state or the game mode.
// - Init, once at the scene's start, shows the prices and prepares the consumable row and the pre-fight offer;
//   UnInit, at the scene's end, stops the row following the inventory.
// - BeginPlay, at each MERGE activation, subscribes to the game mode, shows the elements and refreshes both
//   prices. The screen hears the game mode only while MERGE is current: the root unsubscribes it and hides its
//   elements when MERGE is deactivated.
// - A new squad: one the player meets for the first time opens the new-unit panel, a known one that a merge or
//   an advertisement levelled up opens the squad offer, each ShowNewUnitPanelDelay seconds of game time
//   later; leaving MERGE meanwhile opens neither. A bought or bonus squad that is already known opens nothing.

#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "framework/economy/Item.h"
#include "game/flow/config/FightEntryData.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace Engine
{
template <class T>
class Fields;
}

namespace Tamblo
{
class UIShowHideElement;
}

namespace Kelvarn
{
class UIAddConsumableForADPanel;
class UIAddUnitButton;
class UIChangeTeamPanel;
class UIConsumables;
class UINewUnitPanel;
class UIUnitADdPanel;
class UIUnlockGridCellButton;

class UIMerge : public Engine::Component
{
public:
    /// Shown while MERGE is current.
    std::vector<Engine::Ref<Tamblo::UIShowHideElement>> StateElements;
    /// Seconds; 0 opens the new-unit panel at once.
    float ShowNewUnitPanelDelay = 1.0f;
    Engine::Ref<UINewUnitPanel> NewUnit;
    /// The squad offer.
    Engine::Ref<UIUnitADdPanel> unitADd;
    Engine::Ref<UIChangeTeamPanel> changeTeam;
    Engine::Ref<UIAddUnitButton> AddUnitButton;
    Engine::Ref<UIUnlockGridCellButton> UnlockCellButton;
    /// The lobby's consumable row, and the offer that the fight button opens when consumables run short.
    Engine::Ref<UIConsumables> Consumables;
    Engine::Ref<UIAddConsumableForADPanel> PreFightAddConsumables;

    static void Describe(Engine::Fields<UIMerge>& InFields);

    void Init();
    void InitAddUnitButton();
    void InitUnlockCellButton();
    void BeginPlay();
    void EndPlay();
    /// At the end of the scene.
    void UnInit();
    UIConsumables* CONSUMS() const;
    void ShowPreFightConsumables();

    void ToggleSubsToGameMode(bool bInSubs);
    void GameModeOnEventOnNewEntry(const FightEntryData& InNewEntry, bool bInLevelUp, bool bInFirstMet);
    void GameMode_OnEventOnItemChanged(Tamblo::Item& InCurrent, int InDelta, bool bInInstant);
    void GameMode_OnEventOnCellUnlocked(glm::ivec2 InCellPos);
    void ToggleChangeTeamPanel(bool bInOn);
    /// Each returns at once and opens its panel after the delay, unless the state changes first.
    Engine::Task<> ShowNewUnitPanelTask(std::string InUID, int InLevel);
    Engine::Task<> ShowUnitOfferPanelTask(std::string InUID, int InLevel);

private:
    void RefreshUnitPrice();
    void RefreshCellPrice();
};

} // namespace Kelvarn
