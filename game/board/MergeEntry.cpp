/*
 * Passes a squad's record to its FightEntry and its level-up to the game mode, which does the
 * actual work; without an FEntry both calls do nothing, and LevelUp also needs a game mode.
 */
#include "game/board/MergeEntry.h"

#include "engine/core/JsonFields.h"
#include "game/board/FightEntry.h"
#include "game/flow/KelvarnStatics.h"
#include "game/flow/state/TheGameMode.h"

namespace Kelvarn
{

void MergeEntry::Describe(Engine::Fields<MergeEntry>& InFields)
{
    InFields.Add("FEntry", &MergeEntry::FEntry);
}

void MergeEntry::BeginPlay(const FightEntryRef& InData)
{
    if (FightEntry* Entry = FEntry.Get())
        Entry->Refresh(InData, KelvarnStatics::PlayerTeamID());
}

void MergeEntry::LevelUp()
{
    if (FightEntry* Entry = FEntry.Get(); Entry && TheGameMode::Exist())
        TheGameMode::I().LevelUpEntry(*Entry);
}

} // namespace Kelvarn
