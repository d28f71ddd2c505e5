#pragma once
// The board tests' world: the game's own assets seen through links, with a catalogue that also lists the
// fixtures (every unit look is the fixture look, and the unit effects have pools), a camera over the board,
// and the game mode of the scene "Game" with its profile, the real merge state and a stand-in fight state.
// StartGame saves the record a test prepared, starts the game mode and steps until MERGE has settled.

#include "GameTestWorld.h"

#include "engine/assets/Catalogue.h"
#include "engine/camera/Camera.h"
#include "engine/core/JsonFields.h"
#include "engine/input/Pointer.h"
#include "framework/economy/Stats.h"
#include "framework/persistence/Persistence.h"
#include "framework/pool/TheObjectPool.h"
#include "game/board/FightEntry.h"
#include "game/board/GridObject.h"
#include "game/board/MergeController.h"
#include "game/board/MergeEntry.h"
#include "game/board/MergeGameStateController.h"
#include "game/board/MergeGrid.h"
#include "game/flow/Constants.h"
#include "game/flow/profile/UserController.h"
#include "game/flow/state/TheGameMode.h"

#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace KelvarnTest
{

/// The game's assets folder through links, with the fixtures beside it and over the unit looks: every Plushy
/// look is the animated fixture "UnitVisual", every Plastic look the still one, "UnitVisualStill".
class FixtureAssets
{
public:
    FixtureAssets()
    {
        const auto* Info = ::testing::UnitTest::GetInstance()->current_test_info();
        Root = std::filesystem::temp_directory_path() / (std::string("kelvarn-board-") + Info->test_suite_name() + "-" +
                                                         Info->name() + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(Root);
        std::filesystem::create_directories(Root);
        const std::filesystem::path Real = KELVARN_ASSETS;
        for (const auto& Entry : std::filesystem::directory_iterator(Real))
            if (Entry.path().filename() != "catalogue.json")
                std::filesystem::create_symlink(Entry.path(), Root / Entry.path().filename());
        std::filesystem::create_directory_symlink(std::filesystem::path(__FILE__).parent_path() / "fixtures",
                                                  Root / "fixtures");
        nlohmann::ordered_json Catalogue = nlohmann::ordered_json::parse(std::ifstream(Real / "catalogue.json"));
        Catalogue["Fixtures/UnitVisual.prefab"] = "fixtures/UnitVisual.json";
        Catalogue["Fixtures/UnitVisualStill.prefab"] = "fixtures/UnitVisualStill.json";
        Catalogue["Fixtures/Unit.controller"] = "fixtures/Unit.controller.json";
        Catalogue["Fixtures/Effect.prefab"] = "fixtures/Effect.json";
        Catalogue["Fixtures/Pools.prefab"] = "fixtures/Pools.json";
        const std::pair<const char*, int> Units[] = {
            {"U_ONE", 8}, {"U_TWO", 7}, {"U_THREE", 6}, {"U_FOUR", 5}, {"U_BOSS", 4}};
        for (const char* Team : {"Plastic", "Plushy"})
            for (const auto& [Id, Top] : Units)
                for (int Level = 0; Level <= Top; ++Level)
                    Catalogue[std::string("Assets/_Kelvarn/RUVA/Prefabs/UnitVisuals/") + Team + "/UnitVisual_" + Id +
                              "_" + std::to_string(Level) + ".prefab"] =
                        std::string(Team) == "Plushy" ? "fixtures/UnitVisual.json" : "fixtures/UnitVisualStill.json";
        std::ofstream(Root / "catalogue.json") << Catalogue.dump(2);
    }
    ~FixtureAssets() { std::filesystem::remove_all(Root); }
    FixtureAssets(const FixtureAssets&) = delete;
    FixtureAssets& operator=(const FixtureAssets&) = delete;

    std::filesystem::path Root;
};

/// Stands in for the fight's state: entering it takes the board's squads away, as a fight does.
class StandInFightState : public Kelvarn::GameStateController
{
public:
    Kelvarn::EGameState ResponsibleForState() const override { return Kelvarn::EGameState::FIGHT; }
    Engine::Task<> InternalActivateRoutine() override
    {
        for (const Engine::Ref<Kelvarn::MergeEntry>& Entry : Kelvarn::TheGameMode::I().AllMergeEntries)
            if (Kelvarn::MergeEntry* Squad = Entry.Get())
                Squad->Owner().Destroy();
        co_return;
    }
};

class BoardWorld : public GameTestWorld
{
protected:
    void SetUp() override
    {
        GameTestWorld::SetUp();
        Assets.emplace();
        StartFreshInstall(Assets->Root);
    }

    void TearDown() override
    {
        GameTestWorld::TearDown();
        Assets.reset();
    }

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

    /// A saved player: team 2, level 1, InSoft coins, the squads given and the cells still locked.
    static Kelvarn::UserData Player(std::vector<Kelvarn::FightEntryRef> InEntries, int InSoft = 0,
                                    std::vector<glm::ivec2> InLocked = {})
    {
        Kelvarn::UserData Made;
        Made.Entries = std::move(InEntries);
        Made.LockedGridCells = std::move(InLocked);
        if (InSoft > 0)
            Made.Items.Add(Soft(InSoft), true);
        return Made;
    }

    static Tamblo::Item Soft(int InAmount) { return Tamblo::Item("Resource", "SOFT", InAmount, 0); }

    /// Saves InPlayer (none: a new player) and InCombats fights, starts the game and settles in MERGE.
    void StartGame(std::optional<Kelvarn::UserData> InPlayer = std::nullopt, int InCombats = 0)
    {
        if (InPlayer)
            InPlayer->Save();
        if (InCombats > 0)
        {
            Engine::Object& Holder = W->Create("StatsWriter");
            Tamblo::Stats& Writer = Holder.Add<Tamblo::Stats>();
            Writer.BeginPlay(std::string(Kelvarn::UserController::StatsSaveKey));
            Writer.Set_INT(Kelvarn::Constants::UserStats::CombatsTotal, InCombats);
            Writer.Save();
            W->DestroyImmediately(Holder);
        }
        Engine::Object& Eye = W->Create("MainCamera");
        Eye.Tags.push_back("MainCamera");
        Eye.LocalPosition = {0.0f, 26.0f, -34.0f};
        Eye.Add<Engine::Camera>().LookAt({0.0f, -1.5f, 0.0f});
        Engine::Catalogue& Content = *W->Service<Engine::Catalogue>();
        Content.InstantiateNow(*Content.LoadTemplate("Fixtures/Pools.prefab"), nullptr);

        Engine::Object& Game = W->Create("GameMode");
        Game.SetActive(false);
        Game.Add<Tamblo::Stats>();
        Game.Add<Kelvarn::UserController>();
        Game.Add<Kelvarn::TheGameMode>();
        Engine::Object& Controllers = W->Create("GameStateControllers", &Game);
        Content.InstantiateNow(*Content.LoadTemplate("Assets/_Kelvarn/Prefabs/Merge/MergeGameStateController.prefab"),
                               &Controllers);
        W->Create("Fight", &Controllers).Add<StandInFightState>().SetEnabled(false);
        AddToScene(Game);
        Game.SetActive(true);
        ASSERT_TRUE(FramesUntil([this] { return IsSettled(Kelvarn::EGameState::MERGE); }));
        Frames(70); // the tiles have grown in (25 tiles, 0.02 s apart, 0.5 s each) and the looks have loaded
    }

    /// What a test adds to the game mode before it first runs.
    virtual void AddToScene(Engine::Object& /*InGame*/) {}

    /// Through a fight and back to the board.
    void FightAndBack()
    {
        Mode().FightStatePlease();
        ASSERT_TRUE(FramesUntil([this] { return IsSettled(Kelvarn::EGameState::FIGHT); }));
        Frames(1); // the fight has taken the squads away
        Mode().MergeStatePlease();
        ASSERT_TRUE(FramesUntil([this] { return IsSettled(Kelvarn::EGameState::MERGE); }));
        Frames(70);
    }

    Kelvarn::TheGameMode& Mode() const { return Kelvarn::TheGameMode::I(); }
    Kelvarn::UserController& User() const { return *Mode().User(); }
    Kelvarn::MergeGameStateController& Merge() const { return *W->FindFirst<Kelvarn::MergeGameStateController>(true); }
    Kelvarn::MergeController& Board() const { return *Merge().MController; }
    Kelvarn::MergeGrid& Grid() const { return *Board().MGrid; }

    /// The squads on the board, in child order.
    std::vector<Kelvarn::FightEntry*> Squads() const
    {
        std::vector<Kelvarn::FightEntry*> Found;
        for (const Engine::Ref<Kelvarn::MergeEntry>& Entry : Board().GetAllMergeEntries())
            if (Entry && !Entry->Owner().IsPendingDestroy())
                Found.push_back(Entry->FEntry.Get());
        return Found;
    }
    /// The squad standing on the cell, or none.
    Kelvarn::FightEntry* SquadAt(glm::ivec2 InCell) const
    {
        for (Kelvarn::FightEntry* Entry : Squads())
            if (Entry->Owner().Find<Kelvarn::GridObject>()->CurrentGridPos == InCell)
                return Entry;
        return nullptr;
    }

    /// The error lines, but for the one the banner's request writes in a world without advertisements and the
    /// two of a game mode that has no camera controller or environment among its children.
    std::vector<std::string> BoardErrors() const
    {
        std::vector<std::string> Found = Errors();
        std::erase(Found, "[Brontel] Ads Manager doesn't exist!");
        std::erase(Found, "Unable to find CameraController component in Children!");
        std::erase(Found, "Unable to find Environment component in Children!");
        return Found;
    }

    /// The player's record as it was last saved.
    Kelvarn::UserData Saved() const
    {
        return Tamblo::Persistence::GetEncrypted<Kelvarn::UserData>(Kelvarn::Constants::SaveKeys::UserData, {});
    }
    /// The saved squads' cells, with their ids and levels, in order.
    std::vector<std::string> SavedSquads() const
    {
        std::vector<std::string> Listed;
        for (const Kelvarn::FightEntryRef& Entry : Saved().Entries)
            Listed.push_back(fmt::format("{}_{}@{},{}", Entry->UID, Entry->Level, Entry->XPos, Entry->YPos));
        return Listed;
    }
    int SoftHeld() const
    {
        const Tamblo::Item* Held = User().GetItem("Resource", "SOFT");
        return Held ? Held->Amount : 0;
    }

    glm::vec2 PixelOf(glm::vec3 InWorld) const { return glm::vec2(Engine::Camera::Main(*W)->WorldToScreen(InWorld)); }
    glm::vec2 PixelOfCell(glm::ivec2 InCell) const { return PixelOf(Grid().GridToWorld(InCell)); }

    void DragCell(glm::ivec2 InFrom, glm::ivec2 InTo) { Drag(PixelOfCell(InFrom), PixelOfCell(InTo)); }
    void Tap(glm::vec2 InPixel)
    {
        Pointer(Engine::Device::PointerSample::EKind::Down, InPixel);
        Pointer(Engine::Device::PointerSample::EKind::Up, InPixel);
    }

    /// Copies of InTag's pool in use now.
    static int EffectsInUse(const std::string& InTag)
    {
        auto It = Tamblo::TheObjectPool::I().PoolDict.find(InTag);
        if (It == Tamblo::TheObjectPool::I().PoolDict.end())
            return 0;
        int Count = 0;
        for (const Engine::Ref<Engine::Object>& Copy : It->second.ObjectsInUse)
            Count += Copy ? 1 : 0;
        return Count;
    }

    std::optional<FixtureAssets> Assets;
};

} // namespace KelvarnTest
