#include "tools/pilot/PlayMode.h"

#include "engine/core/Json.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "framework/persistence/Persistence.h"
#include "game/board/FightEntry.h"
#include "game/board/GridObject.h"
#include "game/board/MergeController.h"
#include "game/board/MergeEntry.h"
#include "game/board/MergeGameStateController.h"
#include "game/board/MergeGrid.h"
#include "game/board/UnitBonusEntry.h"
#include "game/fight/EFightResult.h"
#include "game/fight/FightController.h"
#include "game/fight/FightGameStateController.h"
#include "game/fight/FightStateData.h"
#include "game/fight/consumables/FightConsumableController.h"
#include "game/flow/Constants.h"
#include "game/flow/KelvarnStatics.h"
#include "game/flow/config/Configs.h"
#include "game/flow/config/ConsumablesConfig.h"
#include "game/flow/hints/Hints.h"
#include "game/flow/profile/UserController.h"
#include "game/flow/state/TheGameMode.h"
#include "game/flow/unit/FightUnit.h"
#include "game/screens/UI.h"
#include "game/screens/fight/UIFight.h"
#include "game/screens/fight/UIFightConsumableButton.h"
#include "game/screens/fight/UIFightConsumables.h"
#include "game/screens/fight/UIFightHelpButton.h"
#include "game/screens/fight/UIFightResultPanel.h"
#include "game/screens/fight/UIMultiplyRewardButton.h"
#include "game/screens/lobby/UIAddConsumableForADPanel.h"
#include "game/screens/lobby/UIChangeTeamPanel.h"
#include "game/screens/lobby/UILevelUpUnitButton.h"
#include "game/screens/lobby/UIMerge.h"
#include "game/screens/lobby/UINewUnitPanel.h"
#include "game/screens/lobby/UIRewardForADButton.h"
#include "game/screens/lobby/UIUnitADdPanel.h"
#include "platform/offline/OfflineAds.h"
#include "tools/pilot/GameView.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string_view>

namespace KelvarnPilot
{
namespace
{
constexpr int FramesPerSecond = 60;
/// What the eye needs after a press before the next one: a tween, a squad's appearance.
constexpr float BeatSeconds = 0.5f;
/// Game time within which a screen answers a press, a panel opens or a state changes.
constexpr float AnswerSeconds = 15.0f;
/// An advertisement shows for a few seconds before it can be closed.
constexpr float AdvertisementSeconds = 30.0f;
/// The longest a fight may run before it counts as stuck.
constexpr float LongestFightSeconds = 10.0f * 60.0f;

int Frames(float InSeconds)
{
    return static_cast<int>(std::lround(InSeconds * FramesPerSecond));
}

Kelvarn::TheGameMode* GameMode()
{
    return Kelvarn::TheGameMode::Exist() ? &Kelvarn::TheGameMode::I() : nullptr;
}

const Kelvarn::UserController* Profile()
{
    Kelvarn::TheGameMode* Mode = GameMode();
    return Mode ? Mode->User() : nullptr;
}

Kelvarn::MergeController* Board()
{
    Kelvarn::TheGameMode* Mode = GameMode();
    Kelvarn::MergeGameStateController* Merge = Mode ? Mode->MergeStateCtr() : nullptr;
    return Merge ? Merge->MController.Get() : nullptr;
}

/// A squad on the board as the player sees it: its cell, id and level.
struct SquadOnBoard
{
    glm::ivec2 Cell{0};
    std::string UID;
    int Level = 0;
};

std::vector<SquadOnBoard> SquadsOnBoard()
{
    std::vector<SquadOnBoard> Found;
    Kelvarn::MergeController* Merge = Board();
    if (!Merge || !Merge->MGrid)
        return Found;
    for (const Engine::Ref<Kelvarn::MergeEntry>& Entry : Merge->GetAllMergeEntries())
    {
        const Kelvarn::FightEntry* Squad = Entry ? Entry->FEntry.Get() : nullptr;
        const Kelvarn::GridObject* OnBoard = Entry ? Entry->Owner().Find<Kelvarn::GridObject>() : nullptr;
        if (Squad && Squad->Data && OnBoard && Merge->MGrid->Get(OnBoard->CurrentGridPos) == OnBoard)
            Found.push_back({OnBoard->CurrentGridPos, Squad->Data->UID, Squad->Data->Level});
    }
    return Found;
}

Kelvarn::FightGameStateController* FightStateCtr()
{
    Kelvarn::TheGameMode* Mode = GameMode();
    return Mode ? Mode->FightStateCtr() : nullptr;
}

std::shared_ptr<Kelvarn::FightStateData> FightRecord()
{
    Kelvarn::FightGameStateController* Fight = FightStateCtr();
    return Fight ? Fight->StateData() : nullptr;
}

bool IsFightRunning()
{
    const std::shared_ptr<Kelvarn::FightStateData> Record = FightRecord();
    return Record && Record->isRunning;
}

const Kelvarn::UIMerge* MergeScreen()
{
    Kelvarn::TheGameMode* Mode = GameMode();
    const Kelvarn::UI* Screens = Mode ? Mode->UI.Get() : nullptr;
    return Screens ? Screens->Merge.Get() : nullptr;
}

/// Whether the panel's object is open, fading ones included.
template <class T>
bool IsOpen(const Engine::Ref<T>& InPanel)
{
    return InPanel && InPanel->Owner().IsActiveSelf();
}

bool SquadPanelOpen()
{
    const Kelvarn::UIMerge* Screen = MergeScreen();
    return Screen && (IsOpen(Screen->NewUnit) || IsOpen(Screen->unitADd));
}

const Kelvarn::UIFight* FightScreen()
{
    Kelvarn::TheGameMode* Mode = GameMode();
    const Kelvarn::UI* Screens = Mode ? Mode->UI.Get() : nullptr;
    return Screens ? Screens->Fight.Get() : nullptr;
}

const std::vector<Engine::Ref<Kelvarn::FightUnit>>* Team(int InTeamID)
{
    const std::shared_ptr<Kelvarn::FightStateData> Record = FightRecord();
    return Record ? Record->Team(InTeamID) : nullptr;
}

/// The living unit of the team that has most of its team within InRadius: where an area does most. Only a
/// unit that InOnScreen finds on the screen can be aimed at.
std::optional<glm::vec3> DensestPoint(int InTeamID, float InRadius,
                                      const std::function<bool(const glm::vec3&)>& InOnScreen)
{
    const std::vector<Engine::Ref<Kelvarn::FightUnit>>* Units = Team(InTeamID);
    if (!Units)
        return std::nullopt;
    std::optional<glm::vec3> Best;
    int BestCount = 0;
    for (const Engine::Ref<Kelvarn::FightUnit>& Unit : *Units)
    {
        if (!Unit || !Unit->Alive() || !InOnScreen(Unit->Owner().Position()))
            continue;
        const glm::vec3 At = Unit->Owner().Position();
        int Count = 0;
        for (const Engine::Ref<Kelvarn::FightUnit>& Other : *Units)
            if (Other && Other->Alive() && glm::distance(Other->Owner().Position(), At) <= InRadius)
                ++Count;
        if (Count > BestCount)
        {
            Best = At;
            BestCount = Count;
        }
    }
    return Best;
}

/// The living unit of the team that stands nearest to an enemy.
std::optional<glm::vec3> FrontLine(const Kelvarn::FightController& InReferee, int InTeamID)
{
    const std::vector<Engine::Ref<Kelvarn::FightUnit>>* Units = Team(InTeamID);
    if (!Units)
        return std::nullopt;
    std::optional<glm::vec3> Best;
    float BestDistance = 0.0f;
    for (const Engine::Ref<Kelvarn::FightUnit>& Unit : *Units)
    {
        const Kelvarn::FightUnit* Enemy = Unit && Unit->Alive() ? InReferee.GetNearestEnemy(Unit.Get()) : nullptr;
        if (!Enemy)
            continue;
        const float Distance = glm::distance(Enemy->Owner().Position(), Unit->Owner().Position());
        if (!Best || Distance < BestDistance)
        {
            Best = Unit->Owner().Position();
            BestDistance = Distance;
        }
    }
    return Best;
}

std::string_view ResultName(int InResult)
{
    static constexpr std::array<std::string_view, 4> Names = {"NONE", "EXIT", "WIN", "LOSE"};
    return InResult >= 0 && InResult < static_cast<int>(Names.size()) ? Names[InResult] : "NONE";
}

/// Pictures of a fight: one as it starts, a few while it runs, one of the result.
constexpr float ShotEverySeconds = 8.0f;
constexpr int ShotsWhileRunning = 3;

class Player
{
public:
    Player(Pilot& InPilot, const PlayOptions& InOptions, std::ostream& InOut, std::ostream& InErr)
        : Run(InPilot), Options(InOptions), Out(InOut), Err(InErr)
    {
        if (Options.Finger)
            Finger.emplace(InPilot, *Options.Finger);
    }

    /// Plays until the level is won or the run fails.
    bool Play();
    bool StoppedAtAHint() const { return Finger && Finger->bStopped; }

private:
    bool Wait(float InSeconds) { return Run.Run(Frames(InSeconds)); }
    /// Lets the game run until InDone holds: false when it does not within InSeconds, which is a stall when
    /// it must.
    bool WaitFor(std::string_view InWhat, float InSeconds, const std::function<bool()>& InDone, bool bInMust = true);
    bool Stall(std::string_view InWhat);
    /// The game did not do what a press asks of it.
    bool Refused(std::string_view InWhat);

    /// The centre of the enabled control of that name, if the screen shows one.
    std::optional<glm::vec2> ControlAt(std::string_view InName) const;
    bool TapControl(std::string_view InName);
    /// Whether a touch at the control's centre reaches it; a tutorial's blocker may stand over it.
    bool Reaches(std::string_view InName) const;
    /// Taps a button that stands in the world or on a panel, if it shows and can be pressed.
    bool TapButton(const Engine::Button* InButton);
    /// After a press that asked for an advertisement: watches it and closes it. A refused one shows nothing.
    bool WatchAdvertisement();

    bool EnterTheGame();
    bool PlayBoard();
    bool TakeBoardOffers();
    /// A squad panel opens a moment after a new squad: OK on the new-unit panel; the squad offer is taken with
    /// advertisements and closed without.
    bool AnswerSquadPanels();
    /// With advertisements: the squad offer's advertisement, once a run, when the board has room for the squad.
    /// Taken after every merge, its squads would leave the fights too easy to ever offer the fight's help.
    bool TakeUnitOffer();
    /// With advertisements, once a run, as soon as the team button shows: the other team's look.
    bool ChangeTeam();
    /// Without the price in hand, the buy and cell buttons offer an advertisement in its place: a squad is taken
    /// when the board has room, a cell whenever one is locked.
    bool TakeButtonAdvertisements();
    /// The free consumable of the lobby, once per visit to the board.
    bool TakeFreeConsumable();
    /// The consumable offer that Fight opens when the player is short: taken with advertisements, else
    /// declined. Either way the fight follows.
    bool AnswerPreFightOffer();
    bool MergeAPair(bool& bOutActed);
    /// Presses a priced button of the board and checks that the count it changes in the profile moved so.
    bool PressAndCount(std::string_view InButton, int (Kelvarn::UserController::*InCount)() const, int InChange,
                       std::string_view InMissing);
    bool BuySquad(bool& bOutActed);
    bool UnlockCell(bool& bOutActed);
    bool StartFight();
    bool PlayFight();
    /// Drags the first consumable that is worth its use now onto the field; each kind once a fight.
    bool UseAConsumable(std::vector<std::string>& InOutUsed);
    bool TakeFightHelp();
    /// A fight that stands still under the finger goes on once the settings have been opened and closed.
    bool LetTheFightGoOn();
    /// A picture of this moment of the current fight, when pictures are asked for.
    void TakeShot(std::string_view InMoment);
    /// The first time a panel is seen in a run, a picture of it, when pictures are asked for, once the squad in
    /// it is cheering.
    bool TakePanelShot(std::string_view InPanel);

    Pilot& Run;
    PlayOptions Options;
    std::ostream& Out;
    std::ostream& Err;
    int BoughtBefore = 0;
    int FightsSeen = 0;
    bool bTeamChanged = false;
    bool bUnitOfferTaken = false;
    std::set<std::string, std::less<>> PanelsShot;
    std::optional<FingerFollower> Finger;
    int FingerFrames = 0;
};

bool Player::Stall(std::string_view InWhat)
{
    Run.Fail(fmt::format("stall: {}", InWhat));
    return false;
}

bool Player::Refused(std::string_view InWhat)
{
    Run.Fail(std::string(InWhat));
    return false;
}

bool Player::WaitFor(std::string_view InWhat, float InSeconds, const std::function<bool()>& InDone, bool bInMust)
{
    for (int Frame = 0; Frame < Frames(InSeconds); ++Frame)
    {
        if (InDone())
            return true;
        if (!Run.Run(1))
            return false;
    }
    if (InDone())
        return true;
    return bInMust && Stall(fmt::format("{} did not happen within {} s of game time", InWhat, InSeconds));
}

std::optional<glm::vec2> Player::ControlAt(std::string_view InName) const
{
    return LocateEnabledControl(Run.World(), InName);
}

bool Player::TapControl(std::string_view InName)
{
    // A control that slides or punches in takes a tap only where it stands once it stops.
    std::optional<glm::vec2> At = ControlAt(InName);
    for (int Frame = 0; At && Frame < Frames(AnswerSeconds); ++Frame)
    {
        if (!Run.Run(1))
            return false;
        const std::optional<glm::vec2> Now = ControlAt(InName);
        if (Now && glm::distance(*Now, *At) < 0.5f)
            return Run.Tap(*Now);
        At = Now;
    }
    return Refused(fmt::format("\"{}\" cannot be pressed", InName));
}

bool Player::Reaches(std::string_view InName) const
{
    const std::optional<glm::vec2> At = ControlAt(InName);
    for (const Engine::Object* Hit = At ? ScreenObjectAt(Run.World(), *At) : nullptr; Hit; Hit = Hit->Parent())
        if (Hit->Name() == InName)
            return true;
    return false;
}

bool Player::TapButton(const Engine::Button* InButton)
{
    if (!InButton || !InButton->IsActiveAndEnabled() || !InButton->IsInteractable())
        return false;
    const std::optional<glm::vec2> At = LocateObject(Run.World(), InButton->Owner());
    return At && Run.Tap(*At);
}

bool Player::WatchAdvertisement()
{
    // The card opens after a moment; an advertisement that cannot be shown opens none, and the game says so
    // in a pop-up that goes by itself. A rewarded one can be skipped at once, but pays only once the card
    // says the reward is earned; any other can be closed once its countdown has run.
    if (!WaitFor(
            "", AnswerSeconds / 3.0f, [this] { return ShownAdCard(Run.World()).has_value(); }, false))
        return !Run.Failure();
    const auto Watched = [this]
    {
        const std::optional<Platform::OfflineAds::CardState> Card = ShownAdCard(Run.World());
        return !Card || (Card->Format == Engine::Device::EAdFormat::Rewarded ? Card->bRewardEarned : Card->bCanClose);
    };
    if (!WaitFor("the end of the advertisement", AdvertisementSeconds, Watched))
        return false;
    // A showing that fails on the way takes its card down by itself.
    if (!ShownAdCard(Run.World()))
        return true;
    return TapControl("AdClose") &&
           WaitFor("the advertisement to close", AnswerSeconds, [this] { return !ShownAdCard(Run.World()); });
}

bool Player::EnterTheGame()
{
    return WaitFor("the board", AnswerSeconds * 4.0f,
                   [this]
                   {
                       if (const std::optional<glm::vec2> Accept = ControlAt("AcceptTerms"))
                           Run.Tap(*Accept);
                       return CurrentState(Run.World()) == EGameState::Merge && Board() != nullptr;
                   });
}

/// The level-up button over a squad and the bonus squad on the board, each once per visit to the board.
bool Player::TakeBoardOffers()
{
    const Kelvarn::UILevelUpUnitButton* LevelUp = Run.World().FindFirst<Kelvarn::UILevelUpUnitButton>();
    if (LevelUp && TapButton(LevelUp->MyButton.Get()) && (!WatchAdvertisement() || !AnswerSquadPanels()))
        return false;
    Kelvarn::MergeController* Merge = Board();
    const Kelvarn::UnitBonusEntry* Bonus = Run.World().FindFirst<Kelvarn::UnitBonusEntry>();
    if (Bonus && Merge && Merge->MGrid && Merge->MGrid->HasPlace() && TapButton(Bonus->MyButton.Get()) &&
        (!WatchAdvertisement() || !AnswerSquadPanels()))
        return false;
    return ChangeTeam();
}

bool Player::AnswerSquadPanels()
{
    // The game waits a second before it opens either.
    if (!WaitFor(
            "", 1.5f, [] { return SquadPanelOpen(); }, false))
        return !Run.Failure();
    // Its buttons grow in where they stand, so they take a tap once grown.
    if (!Wait(BeatSeconds))
        return false;
    const Kelvarn::UIMerge* Screen = MergeScreen();
    if (!Screen)
        return true;
    if (!TakePanelShot(IsOpen(Screen->NewUnit) ? "new-unit" : "unit-offer"))
        return false;
    if (IsOpen(Screen->NewUnit) && !TapControl("NewUnitOk"))
        return false;
    if (IsOpen(Screen->unitADd) && !(Options.bWatchAds ? TakeUnitOffer() : TapControl("OfferClose")))
        return false;
    return WaitFor("the squad panels to close", AnswerSeconds, [] { return !SquadPanelOpen(); });
}

bool Player::TakeUnitOffer()
{
    Kelvarn::MergeController* Merge = Board();
    if (bUnitOfferTaken || !Merge || !Merge->MGrid || !Merge->MGrid->HasPlace())
        return TapControl("OfferClose");
    bUnitOfferTaken = true;
    const std::size_t Before = SquadsOnBoard().size();
    if (!TapControl("OfferTake") || !WatchAdvertisement() || !Wait(BeatSeconds))
        return false;
    const Kelvarn::UIMerge* Screen = MergeScreen();
    if (Screen && IsOpen(Screen->unitADd))
        return TapControl("OfferClose");
    return SquadsOnBoard().size() == Before + 1 || Refused("the squad offer was watched and placed no squad");
}

bool Player::ChangeTeam()
{
    if (!Options.bWatchAds || bTeamChanged || !ControlAt("ChangeTeam"))
        return !Run.Failure();
    const int Team = Kelvarn::KelvarnStatics::PlayerTeamID();
    const std::string_view Other =
        Team == Kelvarn::Constants::Teams::TEAM_1_ID ? std::string_view("TeamPlushy") : std::string_view("TeamPlastic");
    if (!TapControl("ChangeTeam") ||
        !WaitFor("the team panel", AnswerSeconds, [this, Other] { return ControlAt(Other).has_value(); }) ||
        !Wait(BeatSeconds) || !TakePanelShot("change-team"))
        return false;
    if (!TapControl(Other) || !WatchAdvertisement())
        return false;
    bTeamChanged = true;
    // An advertisement that could not be shown leaves the panel open, and the player closes it.
    const Kelvarn::UIMerge* Screen = MergeScreen();
    const auto Closed = [Screen] { return !Screen || !IsOpen(Screen->changeTeam); };
    if (!WaitFor("", BeatSeconds * 2.0f, Closed, false))
        return !Run.Failure() && TapControl("TeamClose") && WaitFor("the team panel to close", AnswerSeconds, Closed);
    return Kelvarn::KelvarnStatics::PlayerTeamID() != Team ||
           Refused("the other team's look was watched for and the team stayed");
}

bool Player::TakeButtonAdvertisements()
{
    const Kelvarn::MergeController* Merge = Board();
    if (Merge && Merge->MGrid && Merge->MGrid->HasPlace() && !Kelvarn::KelvarnStatics::UserHasResForUnitFromButton() &&
        (!TapControl("BuySquad") || !WatchAdvertisement() || !AnswerSquadPanels()))
        return false;
    const Kelvarn::UserController* User = Profile();
    if (User && User->LockedCellsAmount() > 0 && !Kelvarn::KelvarnStatics::UserHasResForCellUnlock() &&
        (!TapControl("UnlockCell") || !WatchAdvertisement()))
        return false;
    return !Run.Failure();
}

bool Player::TakeFreeConsumable()
{
    const Kelvarn::UIRewardForADButton* Free = Run.World().FindFirst<Kelvarn::UIRewardForADButton>();
    if (!Free || !Free->IsActiveAndEnabled() || !Free->MyReward)
        return !Run.Failure();
    const Kelvarn::UserController* User = Profile();
    const Tamblo::Item* Held = User ? User->GetItem(Free->MyReward->Type, Free->MyReward->UID) : nullptr;
    const int Before = Held ? Held->Amount : 0;
    const int Offered = Free->MyReward->Amount;
    const std::string Kind = Free->MyReward->UID;
    if (!TapControl("FreeConsumableButton") || !WatchAdvertisement() || !Wait(BeatSeconds))
        return false;
    Held = Profile() ? Profile()->GetItem(Kelvarn::Constants::Consumables::ResType, Kind) : nullptr;
    const int After = Held ? Held->Amount : 0;
    // An advertisement that could not be shown pays nothing; one watched to its end pays the pick.
    return After == Before || After == Before + Offered ||
           Refused(fmt::format("the free consumable paid {} {} where {} was offered", After - Before, Kind, Offered));
}

/// Drags one squad of the first pair of equal squads onto the other.
bool Player::MergeAPair(bool& bOutActed)
{
    const std::vector<SquadOnBoard> Squads = SquadsOnBoard();
    std::map<std::pair<std::string, int>, glm::ivec2> Seen;
    for (const SquadOnBoard& Squad : Squads)
    {
        const auto [Other, bFirst] = Seen.try_emplace({Squad.UID, Squad.Level}, Squad.Cell);
        if (bFirst)
            continue;
        std::string Error;
        const std::optional<glm::vec2> From = Run.Locate({Target::EKind::Cell, {}, Squad.Cell, {}}, Error);
        const std::optional<glm::vec2> To = Run.Locate({Target::EKind::Cell, {}, Other->second, {}}, Error);
        if (!From || !To)
            return Refused(Error);
        // A squad under a tutorial's blocker cannot be taken now; the hint shows what can.
        if (ScreenObjectAt(Run.World(), *From))
            continue;
        bOutActed = true;
        if (!Run.Drag(*From, *To) || !Wait(BeatSeconds))
            return false;
        if (SquadsOnBoard().size() != Squads.size() - 1)
            return Refused(
                fmt::format("squads {} at level {} were dragged together and did not merge", Squad.UID, Squad.Level));
        return true;
    }
    return true;
}

bool Player::PressAndCount(std::string_view InButton, int (Kelvarn::UserController::*InCount)() const, int InChange,
                           std::string_view InMissing)
{
    const int Before = Profile() ? (Profile()->*InCount)() : 0;
    if (!TapControl(InButton) || !Wait(BeatSeconds))
        return false;
    return (Profile() && (Profile()->*InCount)() == Before + InChange) ||
           Refused(fmt::format("{} was pressed with the price in hand and {}", InButton, InMissing));
}

bool Player::BuySquad(bool& bOutActed)
{
    Kelvarn::MergeController* Merge = Board();
    const Kelvarn::UserController* User = Profile();
    if (!Merge || !Merge->MGrid || !User || !Merge->MGrid->HasPlace() ||
        !Kelvarn::KelvarnStatics::UserHasResForUnitFromButton() || !Reaches("BuySquad"))
        return true;
    bOutActed = true;
    return PressAndCount("BuySquad", &Kelvarn::UserController::EntryCostCounter, 1, "no squad was bought");
}

/// A cell is worth its price once the board is full and a squad could be bought for the cell.
bool Player::UnlockCell(bool& bOutActed)
{
    Kelvarn::MergeController* Merge = Board();
    const Kelvarn::UserController* User = Profile();
    if (!Merge || !Merge->MGrid || !User || Merge->MGrid->HasPlace() || User->LockedCellsAmount() == 0 ||
        !Kelvarn::KelvarnStatics::UserHasResForCellUnlock() || !Reaches("UnlockCell"))
        return true;
    bOutActed = true;
    return PressAndCount("UnlockCell", &Kelvarn::UserController::LockedCellsAmount, -1, "no cell was unlocked");
}

bool Player::PlayBoard()
{
    // What the board shows settles first: the squads come in, the prices count. A question in a pop-up (the
    // review prompt) is answered "not now", as most players do.
    if (!Wait(BeatSeconds * 2.0f) || (ControlAt("No") && (!TapControl("No") || !Wait(BeatSeconds * 2.0f))))
        return false;
    if (Options.bWatchAds && (!TakeBoardOffers() || !TakeFreeConsumable()))
        return false;
    for (bool bActed = true; bActed;)
    {
        bActed = false;
        if (Finger && !Finger->Follow(bActed))
            return false;
        if (bActed && CurrentState(Run.World()) != EGameState::Merge)
            return true;
        if (!bActed && !MergeAPair(bActed))
            return false;
        if (!bActed && !BuySquad(bActed))
            return false;
        if (!bActed && !UnlockCell(bActed))
            return false;
        if (bActed && !AnswerSquadPanels())
            return false;
    }
    if (Options.bWatchAds && !TakeButtonAdvertisements())
        return false;
    return !Run.Failure();
}

bool Player::StartFight()
{
    if (CurrentState(Run.World()) == EGameState::Fight)
        return true;
    return WaitFor("the Fight button", AnswerSeconds, [this] { return ControlAt("Fight").has_value(); }) &&
           TapControl("Fight") && AnswerPreFightOffer() &&
           WaitFor("the fight", AnswerSeconds, [this] { return CurrentState(Run.World()) == EGameState::Fight; });
}

bool Player::AnswerPreFightOffer()
{
    Kelvarn::TheGameMode* Mode = GameMode();
    const Kelvarn::UI* Screens = Mode ? Mode->UI.Get() : nullptr;
    const Kelvarn::UIMerge* Merge = Screens ? Screens->Merge.Get() : nullptr;
    const Kelvarn::UIAddConsumableForADPanel* Offer = Merge ? Merge->PreFightAddConsumables.Get() : nullptr;
    if (!Offer || !Offer->IsOpen())
        return !Run.Failure();
    const auto Closed = [Offer] { return !Offer->IsOpen(); };
    if (Options.bWatchAds && (!TapControl("GetAll") || !WatchAdvertisement()))
        return false;
    // A watched offer closes by itself a moment after the advertisement; one that could not be shown stays.
    if (Options.bWatchAds && WaitFor("", BeatSeconds * 2.0f, Closed, false))
        return true;
    return !Run.Failure() && TapControl("NoThanks") && WaitFor("the offer to close", AnswerSeconds, Closed);
}

void Player::TakeShot(std::string_view InMoment)
{
    if (!Options.ShotsDir)
        return;
    const std::string File =
        (std::filesystem::path(*Options.ShotsDir) / fmt::format("fight-{:03}-{}.png", FightsSeen, InMoment)).string();
    std::string Error;
    if (!Run.Shot(File, Error))
        Err << fmt::format("kelvarn-pilot: {}\n", Error) << std::flush;
}

bool Player::TakePanelShot(std::string_view InPanel)
{
    if (!Options.ShotsDir || !PanelsShot.emplace(InPanel).second)
        return true;
    if (!Wait(1.0f))
        return false;
    TakeShot(InPanel);
    return true;
}

bool Player::UseAConsumable(std::vector<std::string>& InOutUsed)
{
    const Kelvarn::UIFight* Screen = FightScreen();
    const Kelvarn::UIFightConsumables* Bar = Screen ? Screen->FightConsumables.Get() : nullptr;
    if (!Bar || !Bar->Buttons)
        return true;
    int Max = 0;
    int Left = 0;
    Kelvarn::FightController* Referee = FightStateCtr() ? FightStateCtr()->FCTR() : nullptr;
    if (!Referee)
        return true;
    const float Share = Referee->GetRemainedUnitsPercent(Kelvarn::KelvarnStatics::PlayerTeamID(), Max, Left);
    // The field is what the screen shows between its bars at the top and the bottom.
    const glm::vec2 Frame(Run.WindowSize());
    const auto OnField = [this, Frame](const glm::vec3& InPoint)
    {
        const std::optional<glm::vec2> At = LocateWorldPoint(Run.World(), InPoint);
        return At && At->x > 0.0f && At->x < Frame.x && At->y > Frame.y * 0.3f && At->y < Frame.y * 0.85f;
    };
    for (const Engine::Ref<Kelvarn::UIFightConsumableButton>& Button : *Bar->Buttons)
    {
        if (!Button || !Button->bActive || !Button->MyButton || !Button->MyButton->IsInteractable() ||
            std::find(InOutUsed.begin(), InOutUsed.end(), Button->UID()) != InOutUsed.end())
            continue;
        const std::string Kind = Button->UID();
        // The explosion goes where the enemy stands thickest; the heal and the reinforcement go to the player's
        // front line once the army has lost a quarter of itself.
        const bool bOnEnemy = Kind == Kelvarn::Constants::Consumables::EXPLOSION;
        if (!bOnEnemy && Share > 0.75f)
            continue;
        const std::optional<glm::vec3> Aim =
            bOnEnemy ? DensestPoint(Kelvarn::KelvarnStatics::EnemyTeamID(),
                                    Kelvarn::FightConsumableController::GetConsumUseRadius(Kind), OnField)
                     : FrontLine(*Referee, Kelvarn::KelvarnStatics::PlayerTeamID());
        const std::optional<glm::vec2> From = LocateObject(Run.World(), Button->Owner());
        const std::optional<glm::vec2> To = Aim ? LocateWorldPoint(Run.World(), *Aim) : std::nullopt;
        if (!From || !To)
            continue;
        InOutUsed.push_back(Kind);
        return Run.Drag(*From, *To);
    }
    return true;
}

bool Player::LetTheFightGoOn()
{
    FingerFrames = FingerTip(Run.World()) ? FingerFrames + Frames(BeatSeconds) : 0;
    if (FingerFrames < Frames(AnswerSeconds / 3.0f))
        return true;
    FingerFrames = -Frames(LongestFightSeconds);
    return TapControl("Settings") && Wait(BeatSeconds * 2.0f) && TapControl("Close") && Wait(BeatSeconds * 2.0f);
}

bool Player::TakeFightHelp()
{
    const Kelvarn::UIFight* Screen = FightScreen();
    const Kelvarn::UIFightHelpButton* Help = Screen ? Screen->helpButton.Get() : nullptr;
    if (!Help || !Help->IsActiveAndEnabled() || !TapButton(Help->MyButton.Get()))
        return !Run.Failure();
    return WatchAdvertisement();
}

bool Player::PlayFight()
{
    ++FightsSeen;
    const int Level = Profile() ? Profile()->CurrentLevelIndex() : 0;
    if (!WaitFor("the start of the fight", AnswerSeconds, &IsFightRunning))
        return false;
    TakeShot("start");
    const std::shared_ptr<Kelvarn::FightStateData> Record = FightRecord();
    int Shots = 0;
    float NextShot = ShotEverySeconds;
    std::vector<std::string> Used;
    while (Record->isRunning)
    {
        if (Record->ElapsedTime > LongestFightSeconds)
            return Stall(fmt::format("the fight of level {} has not ended after {} s", Level, LongestFightSeconds));
        bool bFollowed = false;
        if (!Wait(BeatSeconds) || (Finger ? !Finger->Follow(bFollowed) : !UseAConsumable(Used) || !LetTheFightGoOn()))
            return false;
        if (Options.bWatchAds && Record->isRunning && !TakeFightHelp())
            return false;
        if (Shots < ShotsWhileRunning && Record->ElapsedTime >= NextShot)
        {
            TakeShot(fmt::format("{:02}s", static_cast<int>(Record->ElapsedTime)));
            ++Shots;
            NextShot += ShotEverySeconds;
        }
    }
    // The result is saved as the fight ends; the panel opens a moment later with the reward that was paid.
    if (!WaitFor("the result panel", AnswerSeconds, [this] { return ControlAt("Next").has_value(); }))
        return false;
    TakeShot("result");
    const Kelvarn::UIFight* Screen = FightScreen();
    const Kelvarn::UIFightResultPanel* Panel = Screen ? Screen->FightResult.Get() : nullptr;
    const Kelvarn::UserController* User = Profile();
    const int Bought = User ? User->EntryCostCounter() : 0;
    const int Result = Tamblo::Persistence::GetEncrypted<int>(Kelvarn::Constants::SaveKeys::PrevFightResult, 0);
    Engine::Json Line;
    Line["level"] = Level;
    Line["result"] = ResultName(Result);
    Line["seconds"] = std::round(Record->ElapsedTime * 100.0f) / 100.0f;
    Line["player_units"] = Record->initialUnitsAmount.x;
    Line["enemy_units"] = Record->initialUnitsAmount.y;
    Line["reward"] = Panel ? Panel->CurrentReward.Amount : 0;
    Line["bought"] = Bought - BoughtBefore;
    Out << Line.dump() << '\n' << std::flush;
    BoughtBefore = Bought;
    const Kelvarn::UIMultiplyRewardButton* Multiply = Panel ? Panel->MultiplyRewardButton.Get() : nullptr;
    if (Options.bWatchAds && Multiply && Multiply->IsActiveAndEnabled() && TapButton(Multiply->MyButton.Get()) &&
        !WatchAdvertisement())
        return false;
    return TapControl("Next") &&
           WaitFor("the board after Next", AnswerSeconds,
                   [this] { return CurrentState(Run.World()) == EGameState::Merge && Board() != nullptr; });
}

bool Player::Play()
{
    if (!EnterTheGame())
        return false;
    BoughtBefore = Profile() ? Profile()->EntryCostCounter() : 0;
    while (Profile() && Profile()->CurrentLevelIndex() <= Options.Levels)
        if (!PlayBoard() || !StartFight() || !PlayFight())
            return false;
    // Past the first fight the merge hints are over, and past the consumables' first level the throw too.
    const Kelvarn::Hints* Tutorial = Run.World().FindFirst<Kelvarn::Hints>(true);
    const bool bThrowDue = Profile() && Profile()->CurrentLevelIndex() > Kelvarn::Configs::I().Consumables->UnlockLevel;
    if (Options.Finger == EFingerRoute::Follow && Tutorial &&
        (bThrowDue || !Kelvarn::Hints::IsHintDone(Kelvarn::Hints::EHint::ALL_MERGE)))
        return Refused("the finger was followed to the end of its hints and the tutorial is not finished");
    return !Run.Failure();
}
} // namespace

int RunPlay(Pilot& InPilot, const PlayOptions& InOptions, std::ostream& Out, std::ostream& Err)
{
    if (InOptions.ShotsDir)
    {
        std::error_code Failed;
        std::filesystem::create_directories(*InOptions.ShotsDir, Failed);
        if (Failed)
        {
            Err << fmt::format("kelvarn-pilot: the folder {} cannot be made: {}\n", *InOptions.ShotsDir,
                               Failed.message());
            return 2;
        }
    }
    Player Playing(InPilot, InOptions, Out, Err);
    if (Playing.Play())
        return 0;
    if (Playing.StoppedAtAHint() && !InPilot.Failure())
        return StoppedAtAHint;
    if (const std::optional<PilotFailure>& Failed = InPilot.Failure())
        Err << Failed->Line() << "\n" << InPilot.Dump() << "\n";
    return 1;
}

} // namespace KelvarnPilot
