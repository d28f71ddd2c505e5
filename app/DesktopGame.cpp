#include "app/DesktopGame.h"

#include "app/Showcase.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "engine/device/Launch.h"
#include "engine/scene/World.h"
#include "engine/visual/MeshTable.h"
#include "engine/visual/TextureTable.h"
#include "platform/desktop/AssetFolder.h"
#include "platform/desktop/DataFolder.h"
#include "platform/desktop/FileLogSink.h"
#include "platform/desktop/GlesRenderer.h"
#include "platform/desktop/SdlFontRasterizer.h"
#include "platform/desktop/SdlWindow.h"
#include "platform/desktop/SqlitePreferenceStore.h"
#include "platform/desktop/SystemClock.h"
#include "platform/desktop/SystemLanguage.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>

namespace KelvarnApp
{
namespace
{
using Clock = std::chrono::steady_clock;

int Fail(const std::string& InLine)
{
    std::fputs(("kelvarn: " + InLine + "\n").c_str(), stderr);
    return 1;
}

/// Finds what the program cannot run without; none on success, else the line to print.
std::optional<std::string> FindLaunch(const AppOptions& InOptions, Engine::Device::Launch& OutLaunch)
{
    const std::string Program = Platform::ProgramFolder();
    const std::optional<std::string> Assets = Platform::FindAssetFolder(Program);
    if (!Assets)
        return fmt::format("the game's assets are missing: no assets folder beside {}", Program);
    const char* FontSetting = std::getenv("KELVARN_FONT");
    const std::optional<std::string> Font = Platform::FindFontFile(FontSetting ? FontSetting : "");
    if (!Font)
        return "the font Manrope ExtraBold is missing (it comes with fonts-manrope; KELVARN_FONT names another)";
    OutLaunch.AssetsFolder = *Assets;
    OutLaunch.FontFile = *Font;
    const std::optional<std::filesystem::path> Data = Platform::DataFolder::Resolve(InOptions.DataDir);
    if (!Data)
        return "there is no folder for the game's data: give --data-dir, or set HOME or XDG_DATA_HOME";
    OutLaunch.DataFolder = Data->string();
    OutLaunch.Language = Platform::SystemLanguage();
    return std::nullopt;
}

/// Keeps the loop at the display's rate when the swap does not wait for it (no vertical sync).
class FramePacer
{
public:
    explicit FramePacer(int InHertz) : Period(std::chrono::microseconds(1000000 / std::max(1, InHertz))) {}

    void Wait()
    {
        const Clock::time_point Now = Clock::now();
        // A swap that waits for the display already takes most of a period; only a quick frame sleeps.
        if (Now - Started < Period / 2)
            std::this_thread::sleep_until(Started + Period);
        Started = Clock::now();
    }

private:
    Clock::duration Period;
    Clock::time_point Started = Clock::now();
};

std::string QuitReason(const Platform::SdlWindow& InWindow)
{
    switch (InWindow.QuitSignal())
    {
    case 0:
        return "the window was closed";
    case SIGINT:
        return "SIGINT";
    case SIGTERM:
        return "SIGTERM";
    default:
        return fmt::format("signal {}", InWindow.QuitSignal());
    }
}

/// Steps the world and draws it frame by frame until the player quits. A minimised window neither steps nor
/// draws: it waits for events.
void PlayUntilQuit(Platform::SdlWindow& InWindow, Platform::GlesRenderer& InRenderer, Showcase& InScene,
                   Engine::World& InWorld)
{
    Engine::TextureTable Textures;
    Engine::MeshTable Meshes;
    FramePacer Pacer(InWindow.RefreshRate());
    Clock::time_point Last = Clock::now();
    while (!InWindow.QuitRequested())
    {
        InWindow.PumpEvents();
        InScene.Feed(InWindow.Input().TakeSamples());
        const Clock::time_point Now = Clock::now();
        const float Delta = std::chrono::duration<float>(Now - Last).count();
        Last = Now;
        if (InWindow.Input().IsMinimised())
            continue;
        InScene.SetFrameSize(InWindow.DrawableSize());
        InWorld.Step(Delta);
        InRenderer.Draw(InScene.List(), Textures, Meshes);
        Pacer.Wait();
    }
}
} // namespace

int RunDesktopGame(const AppOptions& InOptions)
{
    Engine::Device::Launch Launch;
    if (std::optional<std::string> Missing = FindLaunch(InOptions, Launch))
        return Fail(*Missing);
    // The lock comes before anything opens a file in the folder: a second copy must touch nothing.
    Platform::DataFolder Data(Launch.DataFolder);
    if (std::optional<std::string> Refused = Data.TryLock())
        return Fail(*Refused);
    Platform::SystemClock WallClock;
    Platform::FileLogSink LogFile(Data.Path(), WallClock);

    Platform::WindowOptions Options;
    Options.Size = InOptions.Window;
    std::string Error;
    std::unique_ptr<Platform::SdlWindow> Window = Platform::SdlWindow::Open(Options, Error);
    if (!Window)
        return Fail(Error);
    std::unique_ptr<Platform::GlesRenderer> Renderer = Platform::GlesRenderer::Create(*Window, Error);
    if (!Renderer)
        return Fail(Error);
    std::shared_ptr<Showcase> Scene = Showcase::Load(Launch.AssetsFolder + "/showcase.json", Error);
    if (!Scene)
        return Fail("the game's assets are broken: " + Error);

    Engine::Random::Game().Seed(InOptions.Seed.value_or(std::random_device{}()));
    Engine::Log::Info(fmt::format("Drawing on {} with {} samples per pixel, language {}", Renderer->DeviceName(),
                                  Renderer->Samples(), Launch.Language));
    {
        Platform::SqlitePreferenceStore Disk(Data.Path(), WallClock);
        Engine::World World;
        World.SetService(std::make_shared<Engine::Device::Launch>(Launch));
        World.SetService(std::shared_ptr<Engine::Device::Clock>(&WallClock, [](Engine::Device::Clock*) {}));
        Engine::Preferences& Store = World.SetService(std::make_shared<Engine::Preferences>(&Disk));
        World.AddSystem(Scene, {Engine::EPhase::Input, Engine::EPhase::Draw});

        // Minimising pauses, and so does quitting: what the game saved must be on disk before it goes.
        const auto Pause = [&Store]
        {
            Engine::Log::Info("Paused");
            Store.Sync();
        };
        Window->Input().EventOnPause.Add(nullptr, Pause);
        Window->Input().EventOnResume.Add(nullptr, [] { Engine::Log::Info("Resumed"); });

        PlayUntilQuit(*Window, *Renderer, *Scene, World);
        Engine::Log::Info(fmt::format("Quitting: {}", QuitReason(*Window)));
        if (!Window->Input().IsMinimised())
            Pause();
    }
    return 0;
}

} // namespace KelvarnApp
