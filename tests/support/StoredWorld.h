#pragma once
// The base of the test worlds that run over stored values: a preference store in memory, a settings file, a
// wall clock stepped by hand (2026-06-01 12:00 UTC, two hours ahead locally), and the log lines written.
// StartWorld begins the next run over the same store; StartFreshInstall begins over an empty one. A test world
// names its settings file and may add services of its own to each new world.

#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/scene/World.h"
#include "framework/core/Settings.h"
#include "platform/headless/HeadlessClock.h"
#include "platform/headless/MemoryPreferenceStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Testing
{

class StoredWorld : public ::testing::Test
{
protected:
    /// A test may set up again to begin over (after StartFreshInstall, say); the log is still heard once.
    void SetUp() override
    {
        if (!Sink)
            Sink = Engine::Log::AddSink([this](const Engine::LogLine& InLine) { Lines.push_back(InLine); });
        StartWorld();
    }

    void TearDown() override
    {
        W.reset();
        Engine::Log::RemoveSink(Sink);
        Sink = 0;
    }

    /// The settings every new world loads.
    virtual std::filesystem::path SettingsFile() const = 0;
    /// What a new world gets beyond the store, the settings and the clock.
    virtual void InstallServices(Engine::World& /*InWorld*/) {}

    /// A new world over the same stored values, as the next run of the game would see them.
    void StartWorld()
    {
        W.reset();
        W = std::make_unique<Engine::World>();
        Prefs = &W->SetService(std::make_shared<Engine::Preferences>(&Store));
        Config = &W->SetService(std::make_shared<Tamblo::Settings>());
        W->SetService<Engine::Device::Clock>(Wall);
        ASSERT_TRUE(Config->Load(SettingsFile()));
        InstallServices(*W);
    }

    /// A new world over an empty store, as a new installation would see it.
    void StartFreshInstall()
    {
        W.reset();
        Store.Stored.clear();
        StartWorld();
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

} // namespace Testing
