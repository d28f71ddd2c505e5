/*
 * Connects the game mode's events to the scene's screens and panels, and offers other code a few
 * display services. BeginPlay finds the overlay and the pop-up spawner, readies the panels and
 * subscribes last; from then on state and item events drive the merge screen, the fight screen,
 * the road and the counter until EndPlay unsubscribes. Panels are resolved from their references
 * at each use, so an unset one turns its step into a no-op. Reward fly-ins choose their
 * destination first, then load the effect and start it.
 */
#include "game/screens/UI.h"

#include "engine/assets/Catalogue.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "framework/core/Constants.h"
#include "framework/core/ExtensionMethods.h"
#include "framework/ui/UILoaderBetween.h"
#include "framework/ui/UIPopUps.h"
#include "framework/ui/UIResVFXBunchAsync.h"
#include "framework/ui/UIShowHideElement.h"
#include "game/fight/EFightResult.h"
#include "game/flow/Constants.h"
#include "game/flow/GameInstance.h"
#include "game/flow/KelvarnStatics.h"
#include "game/flow/profile/UserController.h"
#include "game/flow/state/TheGameMode.h"
#include "game/screens/UIResourceView.h"
#include "game/screens/UISettingsPanel.h"
#include "game/screens/fight/UIFight.h"
#include "game/screens/fight/UIFightResultPanel.h"
#include "game/screens/lobby/UIConsumables.h"
#include "game/screens/lobby/UIMerge.h"
#include "game/screens/lobby/UITrophyRoad.h"

namespace Kelvarn
{

// Loader and PopUps have no entry because BeginPlay looks them up itself.
void UI::Describe(Engine::Fields<UI>& InFields)
{
    InFields.Add("Merge", &UI::Merge)
        .Add("Fight", &UI::Fight)
        .Add("ResPanel", &UI::ResPanel)
        .Add("ResourceView", &UI::ResourceView)
        .Add("Settings", &UI::Settings)
        .Add("TrophyRoad", &UI::TrophyRoad);
}

Tamblo::UILoaderBetween* UI::LoaderOverlay() const
{
    return Loader.Get();
}

void UI::BeginPlay()
{
    // The overlay is searched for in the whole world, the pop-up spawner only below this
    // component's own object.
    Loader = Engine::Ref<Tamblo::UILoaderBetween>(GetWorld().FindFirst<Tamblo::UILoaderBetween>(true));
    PopUps = Engine::Ref<Tamblo::UIPopUps>(Owner().FindInChildren<Tamblo::UIPopUps>(true));
    // The result panel belongs to the fight screen but is initialised here, since
    // UIFight::BeginPlay does not do it.
    if (UIFightResultPanel* Result = Fight ? Fight->FightResult.Get() : nullptr)
        Result->Init();
    if (UIMerge* Screen = Merge.Get())
        Screen->Init();
    InitResView();
    if (UITrophyRoad* Road = TrophyRoad.Get())
        Road->BeginPlay();
    if (UISettingsPanel* Panel = Settings.Get())
        Panel->BeginPlay();
    // Subscribing last means that a state or item event finds the panels above already
    // initialised.
    ToggleSubsToGameMode(true);
}

void UI::EndPlay()
{
    // Events are cut off first, so none can begin a screen again while the steps below take it
    // down.
    ToggleSubsToGameMode(false);
    if (UIMerge* Screen = Merge.Get())
        Screen->UnInit();
    if (UITrophyRoad* Road = TrophyRoad.Get())
        Road->EndPlay();
}

void UI::ShowFightEndPanel(const Tamblo::Item& InReward, EFightResult InResult)
{
    if (UIFightResultPanel* Result = Fight ? Fight->FightResult.Get() : nullptr)
        Result->Show(InReward, InResult);
    if (UITrophyRoad* Road = TrophyRoad.Get())
    {
        if (Tamblo::UIShowHideElement* Element = Road->Owner().Find<Tamblo::UIShowHideElement>())
            Element->Show(true);
        const UserController* Profile = TheGameMode::Exist() ? TheGameMode::I().User() : nullptr;
        // Only WIN counts as a won fight; every other result passes false. Without a game mode or
        // a profile the road is told level 1.
        Road->CombatAnimation(InResult == EFightResult::WIN, Profile ? Profile->CurrentLevelIndex() : 1,
                              RoadAnimDelaySeconds);
    }
    if (Tamblo::UIShowHideElement* Panel = ResPanel.Get())
        Panel->Show(true);
}

void UI::ToggleFightHelpButton(bool bInOn)
{
    if (UIFight* Screen = Fight.Get())
        Screen->ToggleHelpButton(bInOn);
}

void UI::ShowPopupMessage(const std::string& InText)
{
    Tamblo::UIPopUps* Spawner = PopUps.Get();
    // PopUps is empty until BeginPlay has run. Leaving before the sound keeps the notification
    // from playing without a message.
    if (!Spawner)
        return;
    GameInstance::PlaySound(Constants::Sounds::Notification);
    Spawner->ShowInfoPanel(InText);
}

// Returns nothing when there is no place to land, which ShowResVFX takes as "no effect". A
// consumable gets its slot in the merge screen's row at scale 3; any other item, whatever its id,
// gets the counter's object at scale 1.
std::optional<UI::FlyInTarget> UI::FlyInTargetFor(const Tamblo::Item& InItem) const
{
    if (KelvarnStatics::IsConsumable(&InItem))
    {
        UIConsumables* Row = Merge ? Merge->CONSUMS() : nullptr;
        if (!Row)
            return std::nullopt;
        return FlyInTarget{Engine::Ref<Engine::Object>(Row->GetConsumTransform(InItem.UID)), 3.0f};
    }
    if (!ResourceView)
        return std::nullopt;
    return FlyInTarget{Engine::Ref<Engine::Object>(ResourceView->Owner()), 1.0f};
}

// Both parameters are taken by value so that the coroutine keeps its own copies across the await,
// when the caller's item may be gone.
Engine::Task<> UI::ShowResVFX(Tamblo::Item InItem, glm::vec3 InStartPos)
{
    // The target is settled before anything is loaded, so an item without a destination leaves no
    // idle effect object in the scene.
    const std::optional<FlyInTarget> Target = FlyInTargetFor(InItem);
    if (!Target)
        co_return;
    const std::string IconPath = KelvarnStatics::GetRewardSpritePath(&InItem);
    Engine::InstanceLoad Load =
        Engine::Catalogue::Instantiate(std::string(ResVFXPrefab), Engine::Ref<Engine::Object>(Owner()));
    const Engine::Ref<Engine::Object> Made = co_await Load;
    Engine::Object* Bunch = Made.Get();
    // The load can end without an object; there is then nothing to place or start.
    if (!Bunch)
        co_return;
    Bunch->SetPosition(InStartPos);
    // The result of Init is dropped rather than awaited: this task's work ends with starting the
    // stars.
    if (Tamblo::UIResVFXBunchAsync* Stars = Bunch->Find<Tamblo::UIResVFXBunchAsync>())
        static_cast<void>(Stars->Init(InItem, IconPath, Target->Destination, InStartPos, Target->Scale));
}

void UI::ShowPreFightConsumables()
{
    if (UIMerge* Screen = Merge.Get())
        Screen->ShowPreFightConsumables();
}

void UI::AnimRess(const Tamblo::Item* InRes, int InFrom, int InTo, int InSteps, float InDuration)
{
    // The null test has to stay first, because the later ones dereference InRes. What gets through
    // is a resource whose id is RES_SOFT.
    if (!InRes || KelvarnStatics::IsConsumable(InRes) || !Tamblo::ExtensionMethods::IsResource(*InRes) ||
        InRes->UID != Constants::Inv::RES_SOFT)
        return;
    // The last argument turns off the fly-in after each step. With 100, 150 and 5 steps the
    // counter shows 110, 120, 130, 140 and 150.
    if (UIResourceView* Counter = ResourceView.Get())
        static_cast<void>(Counter->AnimateFromTo(InFrom, InTo, InSteps, InDuration, false));
}

void UI::ToggleSettings(bool bInShow)
{
    UISettingsPanel* Panel = Settings.Get();
    if (!Panel)
        return;
    if (bInShow)
        Panel->Show();
    else
        Panel->Hide();
}

void UI::ToggleChageTeamPanel(bool bInOn)
{
    if (UIMerge* Screen = Merge.Get())
        Screen->ToggleChangeTeamPanel(bInOn);
}

void UI::OnResPanelClick()
{
    Engine::Log::Warning("On Res panel click!", &Owner());
}

void UI::InitResView()
{
    UIResourceView* Counter = ResourceView.Get();
    if (!Counter)
        return;
    const UserController* Profile = TheGameMode::Exist() ? TheGameMode::I().User() : nullptr;
    // Without a profile the counter receives null, logs its error and keeps MyItem empty, and
    // GameMode_OnEventOnItemChanged then ignores changes.
    Counter->BeginPlay(Profile ? Profile->GetItem(Tamblo::Constants::ItemTypes::Resource, Constants::Inv::RES_SOFT)
                               : nullptr);
}

// The Add and Remove lists must name the same handlers: one that is only added would stay
// registered after EndPlay. Without a game mode neither list runs.
void UI::ToggleSubsToGameMode(bool bInSubs)
{
    if (!TheGameMode::Exist())
        return;
    TheGameMode& Mode = TheGameMode::I();
    if (bInSubs)
    {
        Mode.EventOnStateActivated.Add(this, &UI::GameMode_OnEventOnStateActivated);
        Mode.EventOnStateDeactivated.Add(this, &UI::GameMode_OnEventOnStateDeactivated);
        Mode.EventOnItemChanged.Add(this, &UI::GameMode_OnEventOnItemChanged);
        return;
    }
    Mode.EventOnStateActivated.Remove(this, &UI::GameMode_OnEventOnStateActivated);
    Mode.EventOnStateDeactivated.Remove(this, &UI::GameMode_OnEventOnStateDeactivated);
    Mode.EventOnItemChanged.Remove(this, &UI::GameMode_OnEventOnItemChanged);
}

void UI::GameMode_OnEventOnStateActivated(EGameState InState)
{
    // Only FIGHT and MERGE begin a screen; any other state leaves the screens as they are.
    if (InState == EGameState::FIGHT)
    {
        if (UIFight* Screen = Fight.Get())
            Screen->BeginPlay();
        return;
    }
    if (InState != EGameState::MERGE)
        return;
    if (UIMerge* Screen = Merge.Get())
        Screen->BeginPlay();
    if (UITrophyRoad* Road = TrophyRoad.Get())
        Road->RefreshCurrentState();
}

void UI::GameMode_OnEventOnStateDeactivated(EGameState InState)
{
    if (InState != EGameState::MERGE)
        return;
    if (Tamblo::UIShowHideElement* Panel = ResPanel.Get())
        Panel->Hide(false);
    if (UIMerge* Screen = Merge.Get())
    {
        // The same two steps as UIMerge::EndPlay. They undo what UIMerge::BeginPlay does at each
        // MERGE activation, so prices are not refreshed while another state runs.
        Screen->ToggleSubsToGameMode(false);
        KelvarnStatics::Toggle(Screen->StateElements, false);
    }
}

void UI::GameMode_OnEventOnItemChanged(Tamblo::Item& InCurrent, int /*InDelta*/, bool /*bInInstant*/)
{
    UIResourceView* Counter = ResourceView.Get();
    // The id comparison keeps a change of another resource from overwriting this counter's number,
    // and the MyItem test skips changes that come before the counter has an item.
    if (Counter && Tamblo::ExtensionMethods::IsResource(InCurrent) && Counter->MyItem &&
        InCurrent.UID == Counter->ResUID())
        Counter->RefreshAmount(InCurrent.Amount);
}

} // namespace Kelvarn
