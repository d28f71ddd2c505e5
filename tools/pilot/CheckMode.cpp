/*
 * Checks a saved profile against a list of played fights, given as one JSON object per line. The
 * list is read first, then the game is run to the board, where the loaded user can be queried. The
 * count of fights and wins is compared before the coins and squads, because that step may append a
 * fight to the list, and the expected coins depend on it. Disagreements are gathered as texts
 * instead of stopping the check, so one run reports them together, after a JSON line of the
 * figures.
 */
#include "tools/pilot/CheckMode.h"

#include "framework/core/Constants.h"
#include "framework/economy/Stats.h"
#include "game/board/FightEntry.h"
#include "game/fight/EFightResult.h"
#include "game/flow/Constants.h"
#include "game/flow/config/Configs.h"
#include "game/flow/config/LevelsConfig.h"
#include "game/flow/config/TrophyRoadConfig.h"
#include "game/flow/config/UnlockGridCellConfig.h"
#include "game/flow/profile/UserController.h"
#include "game/flow/state/TheGameMode.h"
#include "tools/pilot/GameView.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace KelvarnPilot
{
namespace
{
using Kelvarn::EFightResult;

/// A fight as play printed it.
struct Fought
{
    int Level = 0;
    EFightResult Result = EFightResult::NONE;
};

// One bad line rejects the whole list: the result is empty and OutError quotes the line.
std::optional<std::vector<Fought>> ReadFights(const std::string& InFile, std::string& OutError)
{
    std::ifstream File(InFile, std::ios::binary);
    if (!File)
    {
        OutError = fmt::format("{} cannot be read", InFile);
        return std::nullopt;
    }
    std::stringstream Whole;
    Whole << File.rdbuf();
    const std::string Text = Whole.str();
    std::vector<Fought> Read;
    std::size_t Start = 0;
    // A line counts once its newline is there, so an unfinished last line is dropped: "A\nB"
    // yields A alone. An empty line is still parsed, and rejected.
    for (std::size_t End = Text.find('\n'); End != std::string::npos; Start = End + 1, End = Text.find('\n', Start))
    {
        // With exceptions off, malformed text gives a discarded value, which is not an object and
        // so takes the same error path as a wrong line.
        const nlohmann::json Line = nlohmann::json::parse(Text.substr(Start, End - Start), nullptr, false);
        if (!Line.is_object() || !Line.contains("level") || !Line.contains("result"))
        {
            OutError = fmt::format("{}: a line that play does not print: {}", InFile, Text.substr(Start, End - Start));
            return std::nullopt;
        }
        const std::string Result = Line["result"].get<std::string>();
        // Any result other than WIN or LOSE becomes EXIT, which counts as a fight but adds no win
        // and no coins.
        Read.push_back({Line["level"].get<int>(), Result == "WIN"    ? EFightResult::WIN
                                                  : Result == "LOSE" ? EFightResult::LOSE
                                                                     : EFightResult::EXIT});
    }
    return Read;
}

// Gives zero for anything but the soft resource, so callers can add up rewards and costs without
// looking at their kind.
int Soft(const Tamblo::Item& InItem)
{
    return InItem.Type == Tamblo::Constants::ItemTypes::Resource && InItem.UID == Kelvarn::Constants::Inv::RES_SOFT
               ? InItem.Amount
               : 0;
}

/// Squads of a level are worth two of the level below.
long long WorthOf(int InLevel)
{
    // Doubling per level keeps the total unchanged by merging: two squads of level 2 are worth 4 +
    // 4, one of level 3 is worth 8. The clamp keeps the shift valid, so levels above 40 count as
    // 40.
    return 1ll << std::clamp(InLevel, 0, 40);
}

/// What the saved profile should hold after InFights, from the configuration.
struct Expected
{
    long long Soft = 0;
    long long Worth = 0;
    bool bWorthCapped = false; // a squad at its top level merges into one of the same level, and worth is lost
};

Expected Expect(const Kelvarn::UserController& InUser, const std::vector<Fought>& InFights)
{
    const Kelvarn::Configs& Config = Kelvarn::Configs::I();
    Expected Made;
    for (const Tamblo::Item& Start : Config.InitialInventory->Data)
    {
        Made.Soft += Soft(Start);
        // For a starting squad, MaxAmount is read as its level.
        if (Start.Type == Kelvarn::Constants::IDS::FightEntry)
            Made.Worth += WorthOf(Start.MaxAmount);
    }
    // Wins are the levels below the current one, each with the road's reward of the level it opened.
    for (int Level = 1; Level < InUser.CurrentLevelIndex(); ++Level)
        Made.Soft += Soft(Config.AllLevels->GetFightReward(Level, EFightResult::WIN)) +
                     Soft(Config.TrophyRoad->GetRewardForLevel(Level + 1));
    // Only losses are paid from the list. Wins were paid by the loop over levels, so adding them
    // here would count them twice.
    for (const Fought& Fight : InFights)
        if (Fight.Result == EFightResult::LOSE)
            Made.Soft += Soft(Config.AllLevels->GetFightReward(Fight.Level, EFightResult::LOSE));
    // Purchases are replayed from the first, because both the price and the squad depend on how
    // many were bought before.
    for (int Bought = 0; Bought < InUser.EntryCostCounter(); ++Bought)
    {
        Made.Soft -= Soft(Config.AddFightEntry->GetEntryCost(Bought));
        // With a cycle of 10, the purchase at index 25 asks for level index 25 / 10 = 2. A cycle
        // of zero or less asks for 0 and avoids the division.
        const int Cycle = Config.AddFightEntry->LevelUpCycle;
        const Kelvarn::FightEntryData* Squad =
            Config.AllUnits->GetFightEntry(Config.AddFightEntry->GetEntry(Bought), Cycle > 0 ? Bought / Cycle : 0);
        Made.Worth += Squad ? WorthOf(Squad->Level) : 0;
    }
    const int LockedAtStart = static_cast<int>(Config.InitialInventory->LockedGridCells.size());
    // The price is looked up by the number of cells still locked before each opening: from 5
    // locked down to 3, the prices for 5 and 4 are taken off.
    for (int Locked = LockedAtStart; Locked > InUser.LockedCellsAmount(); --Locked)
        Made.Soft -= Soft(Config.UnlockCells->GetUnlockCost(Locked));
    for (const Kelvarn::FightEntryRef& Squad : InUser.Entries())
        if (Squad)
        {
            // An entry that comes back with the squad's own level means there is none above it.
            // One such squad is enough to loosen the comparison of worth.
            const Kelvarn::FightEntryData* Above = Config.AllUnits->GetFightEntry(Squad->UID, Squad->Level + 1);
            Made.bWorthCapped = Made.bWorthCapped || (Above && Above->Level == Squad->Level);
        }
    return Made;
}
/// Comes to the board once the terms are out of the way; a game that does not come to it has failed.
void ReachBoard(Pilot& InPilot)
{
    const auto OnBoard = [&InPilot]
    {
        // The game mode may not exist in the first frames, so its existence is tested before the
        // instance is used.
        const Kelvarn::TheGameMode* Mode = Kelvarn::TheGameMode::Exist() ? &Kelvarn::TheGameMode::I() : nullptr;
        return CurrentState(InPilot.World()) == EGameState::Merge && Mode && Mode->MergeStateCtr();
    };
    for (int Frame = 0; Frame < 60 * 60 && !OnBoard() && !InPilot.Failure(); ++Frame)
    {
        // Not finding the button is normal here, so the reason is dropped and a frame is run
        // instead.
        std::string NotShown;
        if (const std::optional<glm::vec2> Accept =
                InPilot.Locate({Target::EKind::Named, {}, {}, "AcceptTerms"}, NotShown))
            InPilot.Tap(*Accept);
        else
            InPilot.Run(1);
    }
    if (!OnBoard() && !InPilot.Failure())
        InPilot.Fail("stall: the board did not come within 60 s of game time");
}
/// The saved fights and wins against the printed ones; a fight saved and killed before its line joins them.
void CheckFights(const Kelvarn::UserController& InUser, std::vector<Fought>& InOutFights, nlohmann::json& OutLine,
                 std::vector<std::string>& OutWrong)
{
    const int Saved = InUser.GetTotalCombats();
    // A profile without statistics counts as zero wins.
    const int SavedWins = InUser.UStats ? InUser.UStats->Get_INT(Kelvarn::Constants::UserStats::CombatsWin) : 0;
    int PrintedWins = 0;
    for (const Fought& Fight : InOutFights)
        PrintedWins += Fight.Result == EFightResult::WIN ? 1 : 0;
    if (Saved == static_cast<int>(InOutFights.size()) + 1)
    {
        // Saved, and killed before its line: a win raised the level, a loss left it.
        const bool bWon = SavedWins == PrintedWins + 1;
        // With 3 fights and 2 wins printed, 4 fights and 3 wins saved at level 4 add a win at
        // level 3; still 2 wins at level 3 add a loss at level 3.
        InOutFights.push_back({bWon ? InUser.CurrentLevelIndex() - 1 : InUser.CurrentLevelIndex(),
                               bWon ? EFightResult::WIN : EFightResult::LOSE});
        OutLine["unreported"] = {{"level", InOutFights.back().Level}, {"result", bWon ? "WIN" : "LOSE"}};
        PrintedWins += bWon ? 1 : 0;
    }
    // After a single unreported fight has joined, the sizes agree, so this catches a larger gap or
    // fewer saved fights than printed.
    if (Saved != static_cast<int>(InOutFights.size()))
        OutWrong.push_back(fmt::format("{} fights were printed and {} are saved", InOutFights.size(), Saved));
    // Levels start at 1 and each win raises them by one, so 2 wins must leave the player at level
    // 3.
    if (SavedWins != PrintedWins || InUser.CurrentLevelIndex() != PrintedWins + 1)
        OutWrong.push_back(fmt::format("{} wins were printed; {} are saved, at level {}", PrintedWins, SavedWins,
                                       InUser.CurrentLevelIndex()));
    OutLine["level"] = InUser.CurrentLevelIndex();
    OutLine["fights"] = Saved;
    OutLine["wins"] = SavedWins;
}

/// The coins held and the squads' worth against what the start, the purchases and the fights leave.
void CheckHoldings(const Kelvarn::UserController& InUser, const std::vector<Fought>& InFights, nlohmann::json& OutLine,
                   std::vector<std::string>& OutWrong)
{
    const Expected Should = Expect(InUser, InFights);
    const Tamblo::Item* Held =
        InUser.GetItem(Tamblo::Constants::ItemTypes::Resource, Kelvarn::Constants::Inv::RES_SOFT);
    // No such item in the inventory means no coins.
    const long long Has = Held ? Held->Amount : 0;
    long long Worth = 0;
    for (const Kelvarn::FightEntryRef& Squad : InUser.Entries())
        Worth += Squad ? WorthOf(Squad->Level) : 0;
    if (Has != Should.Soft)
        OutWrong.push_back(
            fmt::format("the player holds {} SOFT where the purchases and fights leave {}", Has, Should.Soft));
    // Merging at the top level loses worth: two squads of level 5 worth 32 each become one worth
    // 32. Once that is possible, only worth above the expected figure is an error.
    if (Should.bWorthCapped ? Worth > Should.Worth : Worth != Should.Worth)
        OutWrong.push_back(fmt::format("the squads are worth {} where the start and the {} bought give {}", Worth,
                                       InUser.EntryCostCounter(), Should.Worth));
    OutLine["soft"] = Has;
    OutLine["soft_expected"] = Should.Soft;
    OutLine["worth"] = Worth;
    OutLine["worth_expected"] = Should.Worth;
}

} // namespace

// Returns 2 when the list cannot be used, 1 when the game fails or the profile disagrees, and 0
// when everything matches.
int RunCheck(Pilot& InPilot, const std::string& InFightsFile, std::ostream& Out, std::ostream& Err)
{
    std::string Error;
    std::optional<std::vector<Fought>> Fights = ReadFights(InFightsFile, Error);
    if (!Fights)
    {
        Err << "kelvarn-pilot: " << Error << "\n";
        return 2;
    }
    ReachBoard(InPilot);
    if (const std::optional<PilotFailure>& Failed = InPilot.Failure())
    {
        Err << Failed->Line() << "\n";
        return 1;
    }

    // Reaching the board without a failure has established that the game mode exists, which this
    // access relies on.
    const Kelvarn::UserController& User = *Kelvarn::TheGameMode::I().User();
    std::vector<std::string> Wrong;
    nlohmann::json Line;
    CheckFights(User, *Fights, Line, Wrong);
    CheckHoldings(User, *Fights, Line, Wrong);
    // The figures are written and flushed even when something disagrees, ahead of the messages
    // that explain it.
    Out << Line.dump() << '\n' << std::flush;
    for (const std::string& Each : Wrong)
        Err << fmt::format("kelvarn-pilot: seed {}, frame {}: {}\n", InPilot.Seed(), InPilot.FrameNumber(), Each);
    return Wrong.empty() ? 0 : 1;
}

} // namespace KelvarnPilot
