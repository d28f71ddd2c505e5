#pragma once
// The game's world as every way of running it builds it: the kelvarn program in its window and the pilot on
// the headless clock run exactly this.
// - Start gives the world its services in a fixed order (the launch, the wall clock, the store, the settings,
//   the application's pause, the device's extras, the offline advertisement, analytics, notification and
//   review services) and then the game's systems; the world ends them in the reverse order. The game starts
//   in the scene "Loading".
// - Each frame takes the pointer samples and the minimised state of a WindowInput, as a window produces them.
//   A minimised game neither steps nor draws.
// - Pausing (minimising) tells the game that the application pauses and syncs the store, and so does ending
//   unless the game is already paused: what the game saved is on disk before the program goes. Restoring
//   tells the game that it resumes.
// The clock, the store and the input are the caller's and must outlive the world.

#include "engine/device/Clock.h"
#include "engine/device/Launch.h"
#include "engine/device/PreferenceStore.h"
#include "engine/device/Renderer.h"
#include "engine/device/Speaker.h"
#include "engine/scene/World.h"
#include "framework/core/Settings.h"
#include "platform/desktop/SdlFontRasterizer.h"
#include "platform/desktop/WindowInput.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Device
{
class AppLifecycle;
class Haptics;
class HttpClient;
class Shell;
class ScreenSleep;
} // namespace Engine::Device

namespace KelvarnApp
{

/// What the device offers beyond the clock, the store and the input; each may be none.
struct GameDevices
{
    Engine::Device::Speaker* Speaker = nullptr;          // none: a silent game; must outlive the world
    std::shared_ptr<Engine::Device::HttpClient> Http;    // none: every request ends unconnected
    std::shared_ptr<Engine::Device::Haptics> Haptics;    // none: no vibration
    std::shared_ptr<Engine::Device::Shell> Shell;        // none: no page opens
    std::shared_ptr<Engine::Device::ScreenSleep> Screen; // none: the screen sleeps as the system likes
};

/// Finds what the game cannot run without: the assets, the font, the data folder (InDataDir, else the user's)
/// and the system's language. None on success, else the one line to print.
std::optional<std::string> FindLaunch(const std::optional<std::string>& InDataDir, Engine::Device::Launch& OutLaunch);

/// The shipped settings, with the data folder's settings.json over them when there is one; none, with one line
/// in OutError, when either cannot be read.
std::shared_ptr<Tamblo::Settings> LoadSettings(const Engine::Device::Launch& InLaunch, std::string& OutError);
/// The values among InSettings that no log may show: the record key's part, the SDK keys, the server token.
std::vector<std::string> SecretsOf(const Tamblo::Settings& InSettings);

class GameWorld
{
public:
    /// The world, seeded with InSeed, over InSettings and InDevices; none, with one line in OutError, when the
    /// game's assets are broken. The data folder must be locked already.
    static std::unique_ptr<GameWorld> Start(const Engine::Device::Launch& InLaunch, Engine::Device::Clock& InClock,
                                            Engine::Device::PreferenceStore& InStore, Platform::WindowInput& InInput,
                                            std::shared_ptr<Tamblo::Settings> InSettings, const GameDevices& InDevices,
                                            std::uint64_t InSeed, std::string& OutError);
    ~GameWorld();
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    /// Hands the input's pointer samples to the game and, unless minimised, steps InDelta seconds for a frame of
    /// InPixels. True when the world stepped.
    bool Frame(float InDelta, glm::ivec2 InPixels);
    /// Draws what the last step built.
    void Draw(Engine::Device::Renderer& InRenderer) const;
    /// Why the game asked to end, once it has.
    std::optional<std::string> QuitRequest() const;
    /// Says why the game ends and pauses it, unless it is paused already.
    void End(std::string_view InReason);

    Engine::World& World() { return TheWorld; }
    const Engine::World& World() const { return TheWorld; }

private:
    explicit GameWorld(Platform::WindowInput& InInput) : Input(InInput) {}
    void Pause();
    void Resume();

    Platform::WindowInput& Input;
    // The texts' rasteriser outlives the world whose screens use it.
    Platform::SdlFontRasterizer Fonts;
    Engine::World TheWorld;
    Engine::Device::AppLifecycle* Lifecycle = nullptr;
    int PauseId = 0;
    int ResumeId = 0;
};

} // namespace KelvarnApp
