#pragma once
// The game's world as every way of running it builds it: the kelvarn program in its window and the pilot on
// the headless clock run exactly this.
// - Start gives the world its services in a fixed order (the launch, the wall clock, the store) and then the
//   game's systems; the world ends them in the reverse order.
// - Each frame takes the pointer samples and the minimised state of a WindowInput, as a window produces them.
//   A minimised game neither steps nor draws.
// - Pausing (minimising) syncs the store, and so does ending unless the game is already paused: what the game
//   saved is on disk before the program goes.
// The clock, the store and the input are the caller's and must outlive the world.

#include "engine/device/Clock.h"
#include "engine/device/Launch.h"
#include "engine/device/PreferenceStore.h"
#include "engine/device/Renderer.h"
#include "engine/device/Speaker.h"
#include "engine/scene/World.h"
#include "platform/desktop/SdlFontRasterizer.h"
#include "platform/desktop/WindowInput.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace KelvarnApp
{

/// Finds what the game cannot run without: the assets, the font, the data folder (InDataDir, else the user's)
/// and the system's language. None on success, else the one line to print.
std::optional<std::string> FindLaunch(const std::optional<std::string>& InDataDir, Engine::Device::Launch& OutLaunch);

class GameWorld
{
public:
    /// The world, seeded with InSeed, playing its sounds on InSpeaker (none: silent); none, with one line in
    /// OutError, when the game's assets are broken.
    static std::unique_ptr<GameWorld> Start(const Engine::Device::Launch& InLaunch, Engine::Device::Clock& InClock,
                                            Engine::Device::PreferenceStore& InStore, Platform::WindowInput& InInput,
                                            Engine::Device::Speaker* InSpeaker, std::uint64_t InSeed,
                                            std::string& OutError);
    ~GameWorld();
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    /// Hands the input's pointer samples to the game and, unless minimised, steps InDelta seconds for a frame of
    /// InPixels. True when the world stepped.
    bool Frame(float InDelta, glm::ivec2 InPixels);
    /// Draws what the last step built.
    void Draw(Engine::Device::Renderer& InRenderer) const;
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
    int PauseId = 0;
    int ResumeId = 0;
};

} // namespace KelvarnApp
