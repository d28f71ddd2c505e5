/*
 * Brings squads onto the board from a purchase, an id or the bonus squad, through one AddEntry
 * that first has the MergeController place the squad and only then has the game mode record it.
 * Activation subscribes to the new-squad event, fills the board and then judges from what stands
 * there whether the bonus squad and the level-up offer are due. Deactivation withdraws both and
 * hands the squads over before the board lets go. MController is set by the init routine, and the
 * methods that use the board do nothing useful until it is.
 */
#include "game/board/MergeGameStateController.h"

#include "engine/assets/Catalogue.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/board/DragAndDrop.h"
#include "game/board/FightEntry.h"
#include "game/board/GridObject.h"
#include "game/board/MergeController.h"
#include "game/board/MergeEntry.h"
#include "game/board/MergeGrid.h"
#include "game/board/UnitBonusEntry.h"
#include "game/flow/KelvarnStatics.h"
#include "game/flow/config/Configs.h"
#include "game/flow/profile/UserController.h"
#include "game/flow/state/TheGameMode.h"
#include "game/screens/lobby/UILevelUpUnitButton.h"

#include <array>

namespace Kelvarn
{
namespace
{
// Search depth for a free cell around the bonus squad, shared by its first showing and the later
// ones.
constexpr int BonusSearchDepth = 5;
/// What a bonus squad can be; the first two come twice as often.
constexpr std::array<std::string_view, 6> BonusEntries{Constants::FightEntries::ONE,   Constants::FightEntries::TWO,
                                                       Constants::FightEntries::ONE,   Constants::FightEntries::TWO,
                                                       Constants::FightEntries::THREE, Constants::FightEntries::FOUR};

// Null without a game mode, so callers test the result before they touch the player's record.
UserController* User()
{
    return TheGameMode::Exist() ? TheGameMode::I().User() : nullptr;
}

/// A copy of the catalogue's squad of that id and level, which the board and the player's record may change.
FightEntryRef CatalogueCopy(std::string_view InUID, int InLevel)
{
    // Null also stands for a catalogue that is not there yet; callers test for it before they
    // write a cell into the copy.
    if (!Configs::Exist() || !Configs::I().AllUnits)
        return nullptr;
    return Configs::I().AllUnits->CopyFightEntry(InUID, InLevel);
}
} // namespace

void MergeGameStateController::Describe(Engine::Fields<MergeGameStateController>& InFields)
{
    // Only these two are described as fields: MController is found at init and BonusEntry is set
    // once its prefab has loaded.
    InFields.Add("bFreeUnits", &MergeGameStateController::bFreeUnits)
        .Add("UpUnitButton", &MergeGameStateController::UpUnitButton);
}

void MergeGameStateController::InternatInitRoutine()
{
    MController = Owner().Find<MergeController>();
    if (MergeController* Board = MController.Get())
        Board->Init();
}

Engine::Task<> MergeGameStateController::InternalActivateRoutine()
{
    // Subscribed before the board is filled, and undone by the matching call in the deactivate
    // routine.
    ToggleSubsToGameMode(true);
    if (MergeController* Board = MController.Get())
    {
        const UserController* Player = User();
        Board->BeginPlay(Player ? &Player->UData.Entries : nullptr);
    }
    // Must follow the board's BeginPlay: the free cells are counted on the grid, which has to hold
    // the saved squads by then. The level-up offer below reads the same squads.
    ToggleBonusUnitEntry(AreBonusEntryShowConditionsMet());
    ToggleUpgradeUnitButton(true);
    co_return;
}

Engine::Task<> MergeGameStateController::InternalDeactivateRoutine()
{
    ToggleUpgradeUnitButton(false);
    ToggleSubsToGameMode(false);
    ToggleBonusUnitEntry(false);
    if (MergeController* Board = MController.Get())
    {
        // Taken before EndPlay, while the board is still in play; the fight gets its squads from
        // this list.
        if (TheGameMode::Exist())
            TheGameMode::I().AllMergeEntries = Board->GetAllMergeEntries();
        Board->EndPlay();
    }
    co_return;
}

void MergeGameStateController::ToggleSubsToGameMode(bool bSubs)
{
    // The flag makes repeated calls harmless, so the handler is never added twice. Without a game
    // mode it stays unchanged, and a later call can still do the work.
    if (!TheGameMode::Exist() || bSubs == bSubscribed)
        return;
    bSubscribed = bSubs;
    TheGameMode& Mode = TheGameMode::I();
    if (bSubs)
        Mode.EventOnNewEntry.Add(this, &MergeGameStateController::MyTheGameModeOnEventOnNewEntry);
    else
        Mode.EventOnNewEntry.Remove(this, &MergeGameStateController::MyTheGameModeOnEventOnNewEntry);
}

void MergeGameStateController::BuyEntry()
{
    UserController* Player = User();
    if (!Player || !Configs::Exist() || !Configs::I().AddFightEntry)
        return;
    // Worked out once and kept, so a refund returns exactly the amount taken even if the cost has
    // changed meanwhile.
    const Tamblo::Item Price = KelvarnStatics::GetUnitCost();
    if (!bFreeUnits && !Player->RemoveItem(Price))
        return;
    // Undoes the payment on both failures below. With bFreeUnits nothing was taken, so nothing is
    // added.
    const auto GiveBack = [this, Player, &Price]
    {
        if (!bFreeUnits)
            Player->AddItem(Price);
    };
    // The cost counter also selects which squad id is bought, so it is read before AddEntry passes
    // on its delta of 1.
    const std::string Id = Configs::I().AddFightEntry->GetEntry(Player->EntryCostCounter());
    const FightEntryRef Bought = CatalogueCopy(Id, KelvarnStatics::GetUnitFromButtonLevel());
    if (!Bought)
    {
        Engine::Log::Error("Confgi data for entry [ " + Id + " ] is null!", &Owner());
        GiveBack();
        return;
    }
    Bought->XPos = BoughtEntryCell.x;
    Bought->YPos = BoughtEntryCell.y;
    // The 1 is the cost counter's delta for a purchase; squads added by id or granted as a bonus
    // pass 0.
    if (!AddEntry(Bought, 1))
        GiveBack();
}

void MergeGameStateController::AddEntry(const std::string& a_id, int a_lvl)
{
    const FightEntryRef Offered = CatalogueCopy(a_id, a_lvl);
    // An id and level the catalogue cannot supply are passed over silently; only a failed
    // placement is logged.
    if (Offered && !AddEntry(Offered, 0))
        Engine::Log::Error("Something went wrong!", &Owner());
}

bool MergeGameStateController::AddEntry(const FightEntryRef& InNewEntry, int InUnitCostCounterDelta)
{
    MergeController* Board = MController.Get();
    bool bPlaced = false;
    if (Board)
        Board->AddEntry(InNewEntry, bPlaced);
    // Recorded only once placed, so a refused squad never reaches the game mode and the caller can
    // refund it. Without a board bPlaced stays false, which counts as a refusal.
    if (bPlaced && TheGameMode::Exist())
        TheGameMode::I().AddNewEntryRoutine(InNewEntry, InUnitCostCounterDelta);
    return bPlaced;
}

void MergeGameStateController::AddBonusFightEntry(int InAmount)
{
    for (int Round = 0; Round < InAmount; ++Round)
    {
        const GridObject* BonusCell = BonusEntry ? BonusEntry->Owner().Find<GridObject>() : nullptr;
        const glm::ivec2 Cell = BonusCell ? BonusCell->CurrentGridPos : BoughtEntryCell;
        // A single squad comes at the bought level, several come one level lower: at bought level
        // 4, an amount of 1 gives level 4 and an amount of 3 gives three squads of level 3.
        const FightEntryRef Granted = GetNewBonusEntry(InAmount == 1 ? 0 : -1);
        // Skipped before the hide below, so the bonus squad keeps standing when the catalogue
        // gives nothing.
        if (!Granted)
            continue;
        Granted->XPos = Cell.x;
        Granted->YPos = Cell.y;
        // Frees the bonus squad's cell before the granted squad asks for it; otherwise that squad
        // would find it taken and land beside it. In later rounds it is already hidden and this
        // does nothing.
        ToggleBonusUnitEntry(false);
        if (!AddEntry(Granted, 0))
            Engine::Log::Error("Something went wrong!", &Owner());
    }
}

FightEntryRef MergeGameStateController::GetNewBonusEntry(int InLevelModifier) const
{
    const std::string_view Id =
        BonusEntries[static_cast<std::size_t>(Engine::Random::Game().Range(0, static_cast<int>(BonusEntries.size())))];
    // The floor matters at bought level 0, where a modifier of -1 would otherwise ask the
    // catalogue for level -1.
    return CatalogueCopy(Id, std::max(0, KelvarnStatics::GetUnitFromButtonLevel() + InLevelModifier));
}

void MergeGameStateController::UnlockCell(bool bFreeUnlock)
{
    MergeController* Board = MController.Get();
    if (!Board)
        return;
    const glm::ivec2 Cell = Board->UnlockGridCell(bFreeUnlock);
    // NonValidPos means that nothing was unlocked, so the game mode is not told.
    if (Cell != Constants::Grid::NonValidPos && TheGameMode::Exist())
        TheGameMode::I().GridCellUnlock(Cell);
}

void MergeGameStateController::ChangeTeamRoutine(int a_newtTeamId)
{
    if (UserController* Player = User())
    {
        // The team is set first because the board's refresh below draws the units in the current
        // team's look.
        Player->SetTeamID(a_newtTeamId);
        Player->Save(UserController::ESaveData::USER_DATA);
    }
    if (MergeController* Board = MController.Get())
        Board->RefreshTeamVisual();
}

void MergeGameStateController::ToggleBonusUnitEntry(bool bEnable)
{
    MergeController* Board = MController.Get();
    MergeGrid* Grid = Board ? Board->MGrid.Get() : nullptr;
    UnitBonusEntry* Bonus = BonusEntry.Get();
    // On the first showing there is no object yet: the load is started and the task itself places
    // and shows the squad. A call made while it is still running does not start a second one.
    if (bEnable && !Bonus)
    {
        if (!BonusLoad.IsRunning())
            BonusLoad = InstantiateBonusEntryTask();
        return;
    }
    if (!Bonus || !Grid)
        return;
    Engine::Object& Shown = Bonus->Owner();
    if (bEnable)
    {
        // Placing it again would have it take a second cell while its first is still held, so a
        // repeated request only warns.
        if (Shown.IsActiveSelf())
        {
            Engine::Log::Warning("Already enabled unit bonus entry! Add one more?)", &Shown);
            return;
        }
        // The search starts from where the object last stood, so a returning bonus squad settles
        // on or near its former place.
        Grid->EmplaceNearThePos(Shown.Find<GridObject>(), BonusSearchDepth, true);
        Board->ToggleSubsToDragEntry(Shown.Find<DragAndDrop>(), true);
        Shown.SetActive(true);
        return;
    }
    // A hidden bonus squad holds no cell. Going on would clear whatever now stands on the cell it
    // remembers, since the grid removes by cell.
    if (!Shown.IsActiveSelf())
        return;
    Grid->Remove(&Shown);
    Board->ToggleSubsToDragEntry(Shown.Find<DragAndDrop>(), false);
    Shown.SetActive(false);
}

Engine::Task<> MergeGameStateController::InstantiateBonusEntryTask()
{
    if (BonusEntry)
        co_return;
    std::string Address(BonusEntryAddress);
    const Engine::Ref<Engine::Object> Parent(&Owner());
    const Engine::Ref<Engine::Object> Made =
        co_await Engine::Catalogue::Instantiate(std::move(Address), Parent, TheGameMode::GetCancellationToken());
    UnitBonusEntry* Bonus = Made ? Made->Find<UnitBonusEntry>() : nullptr;
    // Looked up after the wait rather than before it, because the load may take many frames.
    MergeController* Board = MController.Get();
    if (!Bonus || !Board)
        co_return;
    BonusEntry = Bonus;
    if (MergeGrid* Grid = Board->MGrid.Get())
        Grid->EmplaceNearThePos(Made->Find<GridObject>(), BonusSearchDepth, true);
    Board->ToggleSubsToDragEntry(Made->Find<DragAndDrop>(), true);
    // Shown once it stands on its cell, as every later showing is.
    Made->SetActive(true);
}

void MergeGameStateController::BonusEntryRoutine()
{
    ToggleBonusUnitEntry(AreBonusEntryShowConditionsMet());
}

bool MergeGameStateController::AreBonusEntryShowConditionsMet() const
{
    const MergeController* Board = MController.Get();
    const MergeGrid* Grid = Board ? Board->MGrid.Get() : nullptr;
    // Two free cells rather than one, so that the board still has room for a squad after the bonus
    // squad has taken its own.
    return KelvarnStatics::PlayerTotalCombats() >= 2 && Grid && Grid->GetFreeCellsAmount() >= 2;
}

void MergeGameStateController::ToggleUpgradeUnitButton(bool bEnable)
{
    UILevelUpUnitButton* Offer = UpUnitButton.Get();
    if (!Offer)
        return;
    FightEntry* Candidate = bEnable ? GetUpgradeCandidate() : nullptr;
    // With no candidate the offer is ended, so this one call both shows and withdraws it as the
    // board changes.
    if (Candidate)
        Offer->BeginPlay(Candidate);
    else
        Offer->EndPlay();
}

FightEntry* MergeGameStateController::GetUpgradeCandidate() const
{
    const MergeController* Board = MController.Get();
    // Any merge pair rules the offer out, so the squads are searched only when there is none.
    if (!Board || HasMergePairs())
        return nullptr;
    FightEntry* Candidate = nullptr;
    for (const Engine::Ref<MergeEntry>& Entry : Board->GetAllMergeEntries())
    {
        FightEntry* Squad = Entry ? Entry->FEntry.Get() : nullptr;
        if (!Squad || Squad->Level() > UpgradeMaxLevel)
            continue;
        if (!DoesUserHaveUnitWithHigherLevel(Squad->UID(), Squad->Level()))
            continue;
        // The strict comparison keeps the earlier squad on a tie: of qualifying squads at levels
        // 3, 1 and 1 in child order, the second is chosen.
        if (!Candidate || Squad->Level() < Candidate->Level())
            Candidate = Squad;
    }
    return Candidate;
}

bool MergeGameStateController::BoardHasPlace() const
{
    const MergeController* Board = MController.Get();
    const MergeGrid* Grid = Board ? Board->MGrid.Get() : nullptr;
    return Grid && Grid->HasPlace();
}

bool MergeGameStateController::HasMergePairs() const
{
    const MergeController* Board = MController.Get();
    if (!Board)
        return false;
    const auto Groups = KelvarnStatics::GetMergePotentials(Board->GetAllMergeEntries(), nullptr);
    // No result and an empty result both count as no pairs.
    return Groups && !Groups->empty();
}

bool MergeGameStateController::DoesUserHaveUnitWithHigherLevel(const std::string& InUnitID, int InLevel) const
{
    const UserController* Player = User();
    // Looks in the player's saved squads, not at the objects on the board. For level 3, saved
    // units at 2 and 3 give false and one at 4 gives true.
    const std::optional<std::vector<UnitData>> Units = Player ? Player->UData.GetUnitByUID(InUnitID) : std::nullopt;
    if (!Units)
        return false;
    return std::any_of(Units->begin(), Units->end(),
                       [InLevel](const UnitData& InUnit) { return InUnit.Level > InLevel; });
}

void MergeGameStateController::MyTheGameModeOnEventOnNewEntry(const FightEntryData& /*InData*/, bool /*bInLevelUp*/,
                                                              bool /*bInFirstMet*/)
{
    // A new or levelled squad can make a pair or change which squad is lowest, so the offer is
    // judged afresh whatever the event carries.
    ToggleUpgradeUnitButton(true);
}

} // namespace Kelvarn
