#include "app/DesktopGame.h"

#include "app/GameWorld.h"

#include "engine/core/Log.h"
#include "platform/desktop/CurlHttpClient.h"
#include "platform/desktop/DataFolder.h"
#include "platform/desktop/FileLogSink.h"
#include "platform/desktop/GlesRenderer.h"
#include "platform/desktop/SdlHaptics.h"
#include "platform/desktop/SdlScreenSleep.h"
#include "platform/desktop/SdlShell.h"
#include "platform/desktop/SdlSpeaker.h"
#include "platform/desktop/SdlWindow.h"
#include "platform/desktop/SqlitePreferenceStore.h"
#include "platform/desktop/SystemClock.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <random>
#include <thread>
#include <utility>

namespace KelvarnApp
{
namespace
{
using Clock = std::chrono::steady_clock;

/// The picture the desktop shows for the game's window, under the assets.
constexpr const char* IconFile = "art/Icon.svg";

int Fail(const std::string& InLine)
{
    std::fputs(("kelvarn: " + InLine + "\n").c_str(), stderr);
    return 1;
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
/// draws: it waits for events. The log tells how long after InStarted the first frame was shown.
void PlayUntilQuit(Platform::SdlWindow& InWindow, Platform::GlesRenderer& InRenderer, GameWorld& InGame,
                   Clock::time_point InStarted)
{
    FramePacer Pacer(InWindow.RefreshRate());
    Clock::time_point Last = Clock::now();
    bool bShown = false;
    while (!InWindow.QuitRequested() && !InGame.QuitRequest())
    {
        InWindow.PumpEvents();
        const Clock::time_point Now = Clock::now();
        const float Delta = std::chrono::duration<float>(Now - Last).count();
        Last = Now;
        if (!InGame.Frame(Delta, InWindow.DrawableSize()))
            continue;
        InGame.Draw(InRenderer);
        if (!std::exchange(bShown, true))
            Engine::Log::Info(fmt::format("First frame on screen after {:.1f} ms",
                                          std::chrono::duration<double, std::milli>(Clock::now() - InStarted).count()));
        Pacer.Wait();
    }
}
} // namespace

int RunDesktopGame(const AppOptions& InOptions)
{
    const Clock::time_point Started = Clock::now();
    Engine::Device::Launch Launch;
    if (std::optional<std::string> Missing = FindLaunch(InOptions.DataDir, Launch))
        return Fail(*Missing);
    // The lock comes before anything opens a file in the folder: a second copy must touch nothing.
    Platform::DataFolder Data(Launch.DataFolder);
    if (std::optional<std::string> Refused = Data.TryLock())
        return Fail(*Refused);
    Platform::SystemClock WallClock;
    Platform::FileLogSink LogFile(Data.Path(), WallClock);
    std::string Error;
    std::shared_ptr<Tamblo::Settings> Settings = LoadSettings(Launch, Error);
    if (!Settings)
        return Fail(Error);
    LogFile.SetSecrets(SecretsOf(*Settings));

    Platform::WindowOptions Options;
    Options.Size = InOptions.Window;
    std::unique_ptr<Platform::SdlWindow> Window = Platform::SdlWindow::Open(Options, Error);
    if (!Window)
        return Fail(Error);
    if (!Window->SetIcon((std::filesystem::path(Launch.AssetsFolder) / IconFile).string(), Error))
        Engine::Log::Warning(Error);
    std::unique_ptr<Platform::GlesRenderer> Renderer = Platform::GlesRenderer::Create(*Window, Error);
    if (!Renderer)
        return Fail(Error);
    Engine::Log::Info(fmt::format("Drawing on {} with {} samples per pixel, language {}", Renderer->DeviceName(),
                                  Renderer->Samples(), Launch.Language));
    // No sound device gives a silent game; the speaker goes before the window takes SDL down.
    Platform::SdlSpeaker Speaker;
    if (!Speaker.HasDevice())
        Engine::Log::Info("No sound device: the game is silent");
    Platform::SqlitePreferenceStore Disk(Data.Path(), WallClock);
    GameDevices Devices;
    Devices.Speaker = &Speaker;
    Devices.Http = std::make_shared<Platform::CurlHttpClient>();
    Devices.Haptics = std::make_shared<Platform::SdlHaptics>();
    Devices.Shell = std::make_shared<Platform::SdlShell>();
    Devices.Screen = std::make_shared<Platform::SdlScreenSleep>();
    std::unique_ptr<GameWorld> Game = GameWorld::Start(Launch, WallClock, Disk, Window->Input(), std::move(Settings),
                                                       Devices, InOptions.Seed.value_or(std::random_device{}()), Error);
    if (!Game)
        return Fail(Error);
    PlayUntilQuit(*Window, *Renderer, *Game, Started);
    if (const std::optional<std::string> Broken = Game->QuitRequest())
    {
        Game->End(*Broken);
        return Fail(*Broken);
    }
    Game->End(QuitReason(*Window));
    return 0;
}

} // namespace KelvarnApp
