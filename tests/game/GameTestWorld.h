#pragma once
// A running world for the game's tests: the stored world with the shipped settings and the real asset catalogue
// over the game's assets (or a copy of them) with every content type registered, stepped at 1/60 s a frame.

#include "StoredWorld.h"
#include "app/ContentWorld.h"
#include "engine/async/Task.h"
#include "engine/core/Random.h"
#include "engine/input/Pointer.h"
#include "game/flow/config/Configs.h"
#include "game/flow/state/GameStateController.h"
#include "game/flow/state/TheGameMode.h"

#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KelvarnTest
{

class GameTestWorld : public Testing::StoredWorld
{
protected:
    static constexpr float FrameSeconds = 1.0f / 60;

    void SetUp() override
    {
        Engine::Random::Game().Seed(Seed);
        StoredWorld::SetUp();
    }

    std::filesystem::path SettingsFile() const override
    {
        return std::filesystem::path(KELVARN_ASSETS) / "settings.json";
    }
    void InstallServices(Engine::World& InWorld) override
    {
        KelvarnApp::InstallContentServices(InWorld, Assets.string(), {}, nullptr);
    }

    /// A new world over the same stored values and the given assets, as the next run of the game would see it.
    void StartWorld(std::filesystem::path InAssets = KELVARN_ASSETS)
    {
        Assets = std::move(InAssets);
        StoredWorld::StartWorld();
    }

    /// A new world over an empty store, as a new installation would see it.
    void StartFreshInstall(std::filesystem::path InAssets = KELVARN_ASSETS)
    {
        Assets = std::move(InAssets);
        StoredWorld::StartFreshInstall();
    }

    void Frames(int InCount)
    {
        for (int I = 0; I < InCount; ++I)
            W->Step(FrameSeconds);
    }
    /// One pointer sample at a pixel, and the frame that takes it.
    void Pointer(Engine::Device::PointerSample::EKind InKind, glm::vec2 InPixel)
    {
        W->Service<Engine::Pointer>()->Queue({InKind, InPixel});
        Frames(1);
    }
    /// Presses at InFrom, moves in steps to InTo and lets go there.
    void Drag(glm::vec2 InFrom, glm::vec2 InTo)
    {
        using EKind = Engine::Device::PointerSample::EKind;
        Pointer(EKind::Down, InFrom);
        for (int Step = 1; Step <= 4; ++Step)
            Pointer(EKind::Move, InFrom + (InTo - InFrom) * (static_cast<float>(Step) / 4.0f));
        Pointer(EKind::Up, InTo);
    }
    /// Steps until InDone holds; false when it does not within InMaxFrames.
    bool FramesUntil(const std::function<bool()>& InDone, int InMaxFrames = 600)
    {
        for (int I = 0; I < InMaxFrames; ++I)
        {
            if (InDone())
                return true;
            W->Step(FrameSeconds);
        }
        return InDone();
    }

    /// The game mode is in InState and that state's controller has finished switching to it.
    static bool IsSettled(Kelvarn::EGameState InState)
    {
        if (!Kelvarn::TheGameMode::Exist())
            return false;
        const Kelvarn::TheGameMode& Game = Kelvarn::TheGameMode::I();
        const Kelvarn::GameStateController* Current = Game.CurrentStateCTR.Get();
        return Game.CurrentState() == InState && Current && Current->ResponsibleForState() == InState &&
               Current->IsEnabled();
    }

    /// Runs Configs::Load to its end: none when the configuration exists, else the text of the failure.
    std::optional<std::string> LoadConfigs(Engine::CancelToken InToken = {})
    {
        struct Outcome
        {
            bool bEnded = false;
            std::optional<std::string> Failure;
        };
        auto Result = std::make_shared<Outcome>();
        Engine::Task<> Run = [](Engine::CancelToken InRunToken, std::shared_ptr<Outcome> OutResult) -> Engine::Task<>
        {
            try
            {
                co_await Kelvarn::Configs::Load(InRunToken);
            }
            catch (const std::exception& Failed)
            {
                OutResult->Failure = Failed.what();
            }
            OutResult->bEnded = true;
        }(std::move(InToken), Result);
        if (!FramesUntil([&] { return Result->bEnded; }, 60))
            return std::string("the load did not end");
        return Result->Failure;
    }

    static constexpr std::uint64_t Seed = 20260601;

    std::filesystem::path Assets = KELVARN_ASSETS;
};

} // namespace KelvarnTest
