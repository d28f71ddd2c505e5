#include "tools/pilot/GameInvariants.h"

#include "engine/ui/Label.h"
#include "game/board/FightEntry.h"
#include "game/board/GridObject.h"
#include "game/board/MergeController.h"
#include "game/board/MergeEntry.h"
#include "game/board/MergeGameStateController.h"
#include "game/board/MergeGrid.h"
#include "game/flow/Constants.h"
#include "game/flow/profile/UserController.h"
#include "game/flow/state/TheGameMode.h"
#include "game/screens/UI.h"
#include "game/screens/UIResourceView.h"

#include <fmt/format.h>

#include <memory>
#include <set>
#include <utility>

namespace KelvarnPilot
{
namespace
{
/// A count-up takes a few seconds of game time; a counter that still disagrees after this long has settled
/// wrong.
constexpr float SettleSeconds = 6.0f;

const Kelvarn::UserController* Profile()
{
    return Kelvarn::TheGameMode::Exist() ? Kelvarn::TheGameMode::I().User() : nullptr;
}

std::optional<std::string> SquadsShareNoCell(const Engine::World&)
{
    const Kelvarn::UserController* User = Profile();
    if (!User)
        return std::nullopt;
    std::set<std::pair<int, int>> Taken;
    for (const Kelvarn::FightEntryRef& Squad : User->Entries())
        if (Squad && !Taken.insert({Squad->XPos, Squad->YPos}).second)
            return fmt::format("two saved squads stand on cell {},{}", Squad->XPos, Squad->YPos);
    return std::nullopt;
}

/// While the board is in play and no squad is held, each squad object stands on its record's cell and holds
/// a record of the profile, and every record has its squad.
std::optional<std::string> BoardMatchesRecord(const Engine::World&)
{
    const Kelvarn::UserController* User = Profile();
    const Kelvarn::MergeGameStateController* Merge =
        Kelvarn::TheGameMode::Exist() ? Kelvarn::TheGameMode::I().MergeStateCtr() : nullptr;
    if (!User || !Merge || !Merge->IsActiveAndEnabled() || !Merge->MController)
        return std::nullopt;
    std::size_t Shown = 0;
    for (const Engine::Ref<Kelvarn::MergeEntry>& Entry : Merge->MController->GetAllMergeEntries())
    {
        const Kelvarn::FightEntry* Squad = Entry ? Entry->FEntry.Get() : nullptr;
        const Kelvarn::GridObject* OnBoard = Entry ? Entry->Owner().Find<Kelvarn::GridObject>() : nullptr;
        if (!Squad || !Squad->Data || !OnBoard)
            continue;
        if (!Merge->MController->MGrid || Merge->MController->MGrid->Get(OnBoard->CurrentGridPos) != OnBoard)
            return std::nullopt; // in the player's hand, off the board until it is dropped
        ++Shown;
        bool bSaved = false;
        for (const Kelvarn::FightEntryRef& Saved : User->Entries())
            bSaved = bSaved || Saved == Squad->Data;
        if (!bSaved)
            return fmt::format("the squad on cell {},{} is not in the saved record", OnBoard->CurrentGridPos.x,
                               OnBoard->CurrentGridPos.y);
        if (OnBoard->CurrentGridPos != Squad->Data->Pos())
            return fmt::format("a squad stands on cell {},{} but is saved on {},{}", OnBoard->CurrentGridPos.x,
                               OnBoard->CurrentGridPos.y, Squad->Data->XPos, Squad->Data->YPos);
    }
    if (Shown != User->Entries().size())
        return fmt::format("the board shows {} squads and the record holds {}", Shown, User->Entries().size());
    return std::nullopt;
}

std::optional<std::string> NoNegativeAmount(const Engine::World&)
{
    const Kelvarn::UserController* User = Profile();
    if (!User || !User->UData.Items.Data)
        return std::nullopt;
    for (const auto& [Kind, Stacks] : *User->UData.Items.Data)
        for (const auto& [Id, Stack] : Stacks)
            if (Stack && Stack->Amount < 0)
                return fmt::format("{} {} holds {}", Kind, Id, Stack->Amount);
    return std::nullopt;
}

/// The soft-currency counter may lag the balance while it counts or punches, but not for long. It counts on
/// game time, which stands still while an advertisement holds the screen.
class CounterSettles
{
public:
    std::optional<std::string> operator()(const Engine::World& InWorld)
    {
        const Kelvarn::UserController* User = Profile();
        const Kelvarn::UI* Screens = Kelvarn::TheGameMode::Exist() ? Kelvarn::TheGameMode::I().UI.Get() : nullptr;
        const Kelvarn::UIResourceView* Counter = Screens ? Screens->ResourceView.Get() : nullptr;
        const Tamblo::Item* Soft = User ? User->GetItem("Resource", Kelvarn::Constants::Inv::RES_SOFT) : nullptr;
        if (!Counter || !Counter->Amount || !Soft || !Counter->IsActiveAndEnabled())
        {
            Behind = 0.0f;
            return std::nullopt;
        }
        const std::string Shows = Counter->Amount->Text;
        Behind = Shows == std::to_string(Soft->Amount) ? 0.0f : Behind + InWorld.Time().Delta;
        if (Behind < SettleSeconds)
            return std::nullopt;
        return fmt::format("the counter shows {} of a balance of {}", Shows, Soft->Amount);
    }

private:
    float Behind = 0.0f; // seconds
};
} // namespace

void AddGameInvariants(Pilot& InPilot)
{
    InPilot.AddCheck("no two squads on a cell", &SquadsShareNoCell);
    InPilot.AddCheck("the board as saved", &BoardMatchesRecord);
    InPilot.AddCheck("no negative amount", &NoNegativeAmount);
    InPilot.AddCheck("the currency counter", CounterSettles());
}

} // namespace KelvarnPilot
