// FightFrame/N: one whole frame of a real fight of the real game with N living units engaged, from the
// pointer's input to the finished draw list: the game, its assets and its store on the stepped clock, as the
// pilot runs it, with nothing drawn to a screen.
//
// The fight is the game's own: a line-up of N/2 enemies saved as the fight just lost, which the fight state
// replays, against the player's squad and the help that the fight controller spawns until the player has
// N/2 too. Every toy has a hundred times its health, so the armies stay N strong while they are measured;
// they still aim, shoot, hit, flash and move as in any fight. FightDrawn/N draws each of those frames too and
// counts the most draw calls and triangles that one of them took.
//
// Under callgrind started with --instr-atstart=no, FightFrame counts its measured frames alone: instructions and
// cache misses, which hold still however busy the machine is.

#include "engine/scene/Object.h"
#include "framework/persistence/Persistence.h"
#include "game/fight/EFightResult.h"
#include "game/fight/EnemyPreset.h"
#include "game/fight/FightController.h"
#include "game/fight/FightGameStateController.h"
#include "game/fight/FightLevel.h"
#include "game/flow/Constants.h"
#include "game/flow/KelvarnStatics.h"
#include "game/flow/config/AllUnitsConfig.h"
#include "game/flow/config/Configs.h"
#include "game/flow/config/FightLevelData.h"
#include "game/flow/hints/Hints.h"
#include "game/flow/state/TheGameMode.h"
#include "game/flow/unit/FightUnit.h"
#include "tools/pilot/GameView.h"
#include "tools/pilot/Pilot.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace
{
namespace fs = std::filesystem;
using KelvarnPilot::Pilot;

constexpr float ToughHealth = 100.0f;
/// Enemies in one group of the line-up: a row of about 50 m.
constexpr int GroupSize = 20;
/// The player's help stands in rows of this many, a metre apart, round the board.
constexpr int HelpRowSize = 25;
/// Game time the armies have to meet before they are measured anyway.
constexpr float MeetSeconds = 90.0f;

int Seconds(float InSeconds)
{
    return static_cast<int>(std::lround(InSeconds / Pilot::FrameSeconds));
}

/// A data folder of its own, removed at the end.
class BenchFolder
{
public:
    BenchFolder()
    {
        std::string Pattern = (fs::temp_directory_path() / "kelvarn-bench-XXXXXX").string();
        if (mkdtemp(Pattern.data()))
            Path = Pattern;
    }
    ~BenchFolder()
    {
        std::error_code Ignored;
        if (!Path.empty())
            fs::remove_all(Path, Ignored);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    fs::path Path;
};

Kelvarn::FightGameStateController* FightState()
{
    return Kelvarn::TheGameMode::Exist() ? Kelvarn::TheGameMode::I().FightStateCtr() : nullptr;
}

int LivingUnits()
{
    Kelvarn::FightGameStateController* Fight = FightState();
    const std::shared_ptr<Kelvarn::FightStateData> Record = Fight ? Fight->StateData() : nullptr;
    if (!Record || !Record->units)
        return 0;
    int Living = 0;
    for (const Kelvarn::FightTeamUnits& Team : *Record->units)
        for (const Engine::Ref<Kelvarn::FightUnit>& Unit : Team.Units)
            Living += Unit && Unit->Alive() ? 1 : 0;
    return Living;
}

/// Every group awake and every living unit with an enemy in its sights.
bool Engaged()
{
    Kelvarn::FightGameStateController* Fight = FightState();
    if (!Fight || !Fight->CurrentFLevel)
        return false;
    for (const Engine::Ref<Kelvarn::EnemyPreset>& Group : Fight->CurrentFLevel->Presets)
        if (Group && !Group->bActive)
            return false;
    const std::shared_ptr<Kelvarn::FightStateData> Record = Fight->StateData();
    if (!Record || !Record->units)
        return false;
    for (const Kelvarn::FightTeamUnits& Team : *Record->units)
        for (const Engine::Ref<Kelvarn::FightUnit>& Unit : Team.Units)
            if (Unit && Unit->Alive() && !Unit->CurrentEnemy())
                return false;
    return true;
}

/// Runs until InDone holds; false when the run failed or the time ran out.
bool RunUntil(Pilot& InRun, float InSeconds, const std::function<bool()>& InDone)
{
    for (int Frame = 0; Frame < Seconds(InSeconds); ++Frame)
        if (InDone())
            return true;
        else if (!InRun.Run(1))
            return false;
    return InDone();
}

bool TapNamed(Pilot& InRun, std::string_view InName, std::string& OutError)
{
    const std::optional<glm::vec2> At = InRun.Locate(*KelvarnPilot::ParseTarget(InName), OutError);
    return At && InRun.Tap(*At);
}

/// The line-up the fight state will replay: InCount enemies of the catalogue's first two kinds.
void SaveLineUp(int InCount)
{
    Kelvarn::FightLevelData LineUp;
    for (int Placed = 0; Placed < InCount; Placed += GroupSize)
    {
        Kelvarn::EnemyPresetData Group;
        for (int I = Placed; I < std::min(InCount, Placed + GroupSize); ++I)
            Group.Units.push_back({"Unit", I % 2 == 0 ? "U_ONE" : "U_TWO", 0, 100});
        Group.MFs.push_back(
            {Kelvarn::Attribute::EType::HEALTH, Kelvarn::AttributeModifier::EModifierType::MULTIPLY, ToughHealth, 0});
        LineUp.Presets.push_back(std::move(Group));
    }
    Tamblo::Persistence::SaveEncrypted(Kelvarn::Constants::SaveKeys::PrevFightLevelData, LineUp);
    Tamblo::Persistence::SaveEncrypted(Kelvarn::Constants::SaveKeys::PrevFightResult,
                                       static_cast<int>(Kelvarn::EFightResult::LOSE));
}

/// Help for the player until its team holds InCount units, in rows behind the board.
void SpawnHelp(int InCount)
{
    Kelvarn::FightController* Referee = FightState() ? FightState()->FCTR() : nullptr;
    const std::vector<Engine::Ref<Kelvarn::FightUnit>>* Team =
        Referee ? Referee->GetAllUnitsByTeam(Kelvarn::KelvarnStatics::PlayerTeamID()) : nullptr;
    if (!Referee || !Team)
        return;
    const std::vector<Kelvarn::UnitData> Kinds = Kelvarn::Configs::I().AllUnits->GetReinforceUnits(0);
    for (int I = static_cast<int>(Team->size()); I < InCount; ++I)
    {
        Kelvarn::UnitData Unit = Kinds[I % Kinds.size()];
        for (Kelvarn::Attribute& Each : Unit.AttributesList)
            if (Each.UID == Kelvarn::Attribute::EType::HEALTH)
                Each.CurrentValue *= ToughHealth;
        const float Column = static_cast<float>(I % HelpRowSize) - HelpRowSize * 0.5f;
        const int Row = I / HelpRowSize;
        Referee->SpawnNewUnitRuntime(Unit, {Column, 4.0f + static_cast<float>(Row), 0.0f});
    }
}

/// The game from a new folder, onto the board, into a fight of InUnits engaged units; none, with the reason
/// in OutError, when it does not get there.
std::unique_ptr<Pilot> StartFight(const fs::path& InFolder, int InUnits, std::string& OutError)
{
    KelvarnPilot::PilotSettings Settings;
    Settings.Seed = 1;
    Settings.DataDir = InFolder.string();
    std::unique_ptr<Pilot> Run = Pilot::Start(Settings, OutError);
    if (!Run)
        return nullptr;
    // A player who has been through the tutorial: no hint stands between the board and the fight.
    for (int Hint = 1; Hint <= static_cast<int>(Kelvarn::Hints::EHint::ALL_FIGHT); ++Hint)
        Tamblo::Persistence::SaveEncrypted<int>(
            Kelvarn::Hints::GetHintSaveKey(static_cast<Kelvarn::Hints::EHint>(Hint)), 1);
    const auto OnBoard = [&Run] { return KelvarnPilot::CurrentState(Run->World()) == KelvarnPilot::EGameState::Merge; };
    if (!TapNamed(*Run, "AcceptTerms", OutError) || !RunUntil(*Run, 10.0f, OnBoard) || !Run->Run(Seconds(1.0f)))
    {
        OutError = "the board did not open: " + OutError;
        return nullptr;
    }
    SaveLineUp(InUnits / 2);
    const auto Running = []
    {
        Kelvarn::FightGameStateController* Fight = FightState();
        return Fight && Fight->StateData() && Fight->StateData()->isRunning;
    };
    if (!TapNamed(*Run, "Fight", OutError) || !RunUntil(*Run, 20.0f, Running))
    {
        OutError = "the fight did not start: " + OutError;
        return nullptr;
    }
    SpawnHelp(InUnits - InUnits / 2);
    if (!RunUntil(*Run, MeetSeconds, [InUnits] { return LivingUnits() >= InUnits && Engaged(); }) &&
        LivingUnits() < InUnits * 9 / 10)
    {
        OutError = fmt::format("the armies did not meet: {} of {} units live", LivingUnits(), InUnits);
        return nullptr;
    }
    return Run;
}

/// The fight of InState's size, or none once the benchmark is skipped with the reason.
std::unique_ptr<Pilot> StartOrSkip(benchmark::State& InState, const BenchFolder& InFolder)
{
    std::string Error;
    std::unique_ptr<Pilot> Run = StartFight(InFolder.Path, static_cast<int>(InState.range(0)), Error);
    if (!Run)
        InState.SkipWithError(Error.c_str());
    return Run;
}

void FightFrame(benchmark::State& InState)
{
    BenchFolder Folder;
    std::unique_ptr<Pilot> Run = StartOrSkip(InState, Folder);
    if (!Run)
        return;
    CALLGRIND_START_INSTRUMENTATION;
    for (auto _ : InState)
        if (!Run->Run(1))
        {
            InState.SkipWithError(Run->Failure()->Line().c_str());
            break;
        }
    CALLGRIND_STOP_INSTRUMENTATION;
    InState.counters["living"] = LivingUnits();
}

/// FightDrawn/N: the same fight, each frame also drawn by the real renderer into an offscreen picture of the
/// pilot's window: what a frame asks of the GPU, in draw calls and triangles.
void FightDrawn(benchmark::State& InState)
{
    BenchFolder Folder;
    std::unique_ptr<Pilot> Run = StartOrSkip(InState, Folder);
    if (!Run)
        return;
    std::string Error;
    KelvarnPilot::DrawFigures Most;
    for (auto _ : InState)
    {
        const std::optional<KelvarnPilot::DrawFigures> Drawn = Run->Run(1) ? Run->Draw(Error) : std::nullopt;
        if (!Drawn)
        {
            InState.SkipWithError(Run->Failure() ? Run->Failure()->Line().c_str() : Error.c_str());
            break;
        }
        Most.DrawCalls = std::max(Most.DrawCalls, Drawn->DrawCalls);
        Most.Triangles = std::max(Most.Triangles, Drawn->Triangles);
    }
    InState.counters["living"] = LivingUnits();
    InState.counters["draw_calls"] = Most.DrawCalls;
    InState.counters["triangles"] = static_cast<double>(Most.Triangles);
}
} // namespace

BENCHMARK(FightFrame)->Arg(50)->Arg(150)->Arg(600)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(FightDrawn)->Arg(150)->Unit(benchmark::kMillisecond)->Iterations(60);
