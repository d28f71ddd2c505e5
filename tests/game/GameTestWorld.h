#pragma once
// A running world for the game's tests: the preference store in memory, the shipped settings, a wall clock
// stepped by hand (2026-06-01 12:00 UTC, two hours ahead locally), the real asset catalogue over the game's
// assets with every content type registered, the log lines written, and frames stepped at 1/60 s.
// StartWorld begins the next run over the same store; StartFreshInstall begins over an empty one.

#include "app/ContentWorld.h"
#include "engine/async/Task.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "engine/scene/World.h"
#include "framework/core/Settings.h"
#include "game/flow/config/Configs.h"
#include "platform/headless/HeadlessClock.h"
#include "platform/headless/MemoryPreferenceStore.h"

#include <gtest/gtest.h>

#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KelvarnTest
{

class GameTestWorld : public ::testing::Test
{
protected:
    static constexpr float FrameSeconds = 1.0f / 60;

    void SetUp() override
    {
        Sink = Engine::Log::AddSink([this](const Engine::LogLine& InLine) { Lines.push_back(InLine); });
        Engine::Random::Game().Seed(Seed);
        StartWorld();
    }

    void TearDown() override
    {
        W.reset();
        Engine::Log::RemoveSink(Sink);
    }

    /// A new world over the same stored values, as the next run of the game would see them.
    void StartWorld(std::filesystem::path InAssets = KELVARN_ASSETS)
    {
        W.reset();
        W = std::make_unique<Engine::World>();
        Prefs = &W->SetService(std::make_shared<Engine::Preferences>(&Store));
        Config = &W->SetService(std::make_shared<Tamblo::Settings>());
        W->SetService<Engine::Device::Clock>(Wall);
        ASSERT_TRUE(Config->Load(std::filesystem::path(KELVARN_ASSETS) / "settings.json"));
        KelvarnApp::InstallContentServices(*W, InAssets.string(), {}, nullptr);
    }

    /// A new world over an empty store, as a new installation would see it.
    void StartFreshInstall(std::filesystem::path InAssets = KELVARN_ASSETS)
    {
        W.reset();
        Store.Stored.clear();
        StartWorld(std::move(InAssets));
    }

    void Frames(int InCount)
    {
        for (int I = 0; I < InCount; ++I)
            W->Step(FrameSeconds);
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

    /// The texts of the lines at InLevel, in order.
    std::vector<std::string> LinesAt(Engine::ELogLevel InLevel) const
    {
        std::vector<std::string> Texts;
        for (const Engine::LogLine& L : Lines)
            if (L.Level == InLevel)
                Texts.push_back(L.Text);
        return Texts;
    }
    std::vector<std::string> Errors() const { return LinesAt(Engine::ELogLevel::Error); }

    static constexpr std::uint64_t Seed = 20260601;

    Platform::MemoryPreferenceStore Store;
    std::shared_ptr<Platform::HeadlessClock> Wall =
        std::make_shared<Platform::HeadlessClock>(1780315200ll * 1000000, 2 * 3600);
    std::unique_ptr<Engine::World> W;
    Engine::Preferences* Prefs = nullptr;
    Tamblo::Settings* Config = nullptr;
    std::vector<Engine::LogLine> Lines;

private:
    int Sink = 0;
};

} // namespace KelvarnTest
