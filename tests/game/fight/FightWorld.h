#pragma once
// The fight tests' world: the shipped scene "Game" over the real assets, with a saved player whose squads the
// test chooses, settled on the board. StartFight switches to FIGHT and steps until the fight runs; the
// accessors reach the fight state, its referee and the teams.

#include "../GameTestWorld.h"

#include "app/ContentWorld.h"
#include "engine/scene/Object.h"
#include "framework/persistence/Persistence.h"
#include "game/fight/FightController.h"
#include "game/fight/FightGameStateController.h"
#include "game/flow/Constants.h"
#include "game/flow/KelvarnStatics.h"
#include "game/flow/config/FightLevelData.h"
#include "game/flow/profile/UserData.h"
#include "game/flow/state/TheGameMode.h"
#include "game/flow/unit/FightUnit.h"

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace KelvarnTest
{

class FightWorld : public GameTestWorld
{
protected:
    using EState = Kelvarn::EGameState;

    /// A squad record as a saved player holds it; loading takes the catalogue's units for it.
    static Kelvarn::FightEntryRef Squad(std::string InUID, int InLevel, glm::ivec2 InCell)
    {
        auto Made = std::make_shared<Kelvarn::FightEntryData>();
        Made->UID = std::move(InUID);
        Made->Level = InLevel;
        Made->XPos = InCell.x;
        Made->YPos = InCell.y;
        Made->Units = std::vector<Tamblo::Item>{};
        return Made;
    }

    /// Saves a player (team 2, level InLevel, InSoft coins) with these squads, loads the scene "Game" and settles on
    /// the board.
    void StartGame(std::vector<Kelvarn::FightEntryRef> InSquads, int InLevel = 1, int InSoft = 100)
    {
        Kelvarn::UserData Player;
        Player.Entries = std::move(InSquads);
        Player.CurrentLevel = InLevel;
        Player.Items.Add(Tamblo::Item("Resource", "SOFT", InSoft, 0), true);
        Player.Save();
        KelvarnApp::SetFrameSize(*W, {1080, 1920}, 1.0f);
        W->LoadScene(std::string(Kelvarn::Constants::Scenes::Game));
        ASSERT_TRUE(FramesUntil([this] { return IsSettled(EState::MERGE); }, 600));
        Frames(30);
    }

    void Seconds(float InSeconds) { Frames(static_cast<int>(InSeconds * 60.0f + 0.5f)); }

    /// Into FIGHT, until the fight runs.
    void StartFight()
    {
        Mode().FightStatePlease();
        ASSERT_TRUE(FramesUntil([this] { return IsSettled(EState::FIGHT); }, 600));
        ASSERT_TRUE(State().isRunning);
    }
    /// Back to the board, until it has settled.
    void BackToBoard()
    {
        Mode().MergeStatePlease();
        ASSERT_TRUE(FramesUntil([this] { return IsSettled(EState::MERGE); }, 600));
    }

    Kelvarn::TheGameMode& Mode() const { return Kelvarn::TheGameMode::I(); }
    Kelvarn::FightGameStateController& FightState() const
    {
        return *W->FindFirst<Kelvarn::FightGameStateController>(true);
    }
    Kelvarn::FightController& Referee() const { return *FightState().FCTR(); }
    Kelvarn::FightStateData& State() const { return *FightState().StateData(); }

    static int PlayerTeam() { return Kelvarn::KelvarnStatics::PlayerTeamID(); }
    static int EnemyTeam() { return Kelvarn::KelvarnStatics::EnemyTeamID(); }
    /// The live units of a team, in registration order.
    std::vector<Kelvarn::FightUnit*> Team(int InTeamID) const
    {
        std::vector<Kelvarn::FightUnit*> Live;
        if (const auto* List = Referee().GetAllUnitsByTeam(InTeamID))
            for (const Engine::Ref<Kelvarn::FightUnit>& Unit : *List)
                if (Kelvarn::FightUnit* Found = Unit.Get())
                    Live.push_back(Found);
        return Live;
    }

    static std::optional<Kelvarn::FightLevelData> SavedLineUp()
    {
        return Tamblo::Persistence::GetEncrypted<std::optional<Kelvarn::FightLevelData>>(
            Kelvarn::Constants::SaveKeys::PrevFightLevelData, {});
    }
    static int SavedResult()
    {
        return Tamblo::Persistence::GetEncrypted<int>(Kelvarn::Constants::SaveKeys::PrevFightResult, 0);
    }

    /// An enemy group of units {id, level, size in hundredths}, and its modifiers.
    static Kelvarn::EnemyPresetData Group(std::vector<std::tuple<std::string, int, int>> InUnits,
                                          std::vector<Kelvarn::AttributeModifier> InMFs = {})
    {
        Kelvarn::EnemyPresetData Made;
        for (auto& [Id, Level, Size] : InUnits)
            Made.Units.emplace_back("Unit", Id, Level, Size);
        Made.MFs = std::move(InMFs);
        return Made;
    }
    /// The line-up of a fight that was lost, which the next fight replays.
    static void SaveLostLineUp(std::vector<Kelvarn::EnemyPresetData> InGroups)
    {
        Kelvarn::FightLevelData LineUp;
        LineUp.Presets = std::move(InGroups);
        Tamblo::Persistence::SaveEncrypted(Kelvarn::Constants::SaveKeys::PrevFightLevelData, LineUp);
        Tamblo::Persistence::SaveEncrypted(Kelvarn::Constants::SaveKeys::PrevFightResult,
                                           static_cast<int>(Kelvarn::EFightResult::LOSE));
    }
    static Kelvarn::AttributeModifier Modifier(Kelvarn::Attribute::EType InKind,
                                               Kelvarn::AttributeModifier::EModifierType InType, float InValue)
    {
        Kelvarn::AttributeModifier Made;
        Made.AffectedAttribute = InKind;
        Made.Type = InType;
        Made.Value = InValue;
        return Made;
    }

    /// The error lines but for the banner's, which a world without advertisements writes.
    std::vector<std::string> FightErrors() const
    {
        std::vector<std::string> Found = Errors();
        std::erase(Found, "[Brontel] Ads Manager doesn't exist!");
        return Found;
    }
};

} // namespace KelvarnTest
