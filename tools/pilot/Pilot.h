#pragma once
// The game as a player's stand-in sees it: the real world with its real assets, store and log, on a clock
// stepped by hand at 1/60 s a frame.
// - It acts only through the pointer samples and the minimising that a window's input produces, so it can
//   press only what a player can, and pauses the way the program does.
// - It draws, with the real renderer in an offscreen window opened on first use, only for a picture.
// - A run fails, and stays failed, at the first frame that does not advance the world's frame, at an error in
//   the log, or at a broken check; a check runs after every frame the world steps, the game's invariants
//   (GameInvariants.h) from the start. A frame that never ends is
//   caught by a watch thread, which exits the process.

#include "app/GameWorld.h"
#include "platform/desktop/DataFolder.h"
#include "platform/desktop/FileLogSink.h"
#include "platform/desktop/GlesRenderer.h"
#include "platform/desktop/SdlWindow.h"
#include "platform/desktop/SqlitePreferenceStore.h"
#include "platform/desktop/WindowInput.h"
#include "platform/headless/HeadlessClock.h"
#include "tools/pilot/ScriptLine.h"
#include "tools/pilot/StallWatch.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KelvarnPilot
{

struct PilotSettings
{
    std::uint64_t Seed = 0;
    std::optional<std::string> DataDir;
    glm::ivec2 Window{540, 960};         // pixels
    std::optional<std::string> Language; // none: the system's
    /// A file to write each frame's cost to, one line a frame: the frame's number, the milliseconds of processor
    /// time the game's thread spent on it, the game's state, and "scene" when it loaded a scene.
    std::optional<std::string> FrameTimesFile;
    /// An error in the log that holds one of these is one that the caller expects (a save it spoiled, say): it
    /// does not fail the run.
    std::vector<std::string> ExpectedErrors;
};

/// What the real renderer did for one frame.
struct DrawFigures
{
    int DrawCalls = 0;
    std::int64_t Triangles = 0;
};

struct PilotFailure
{
    std::uint64_t Seed = 0;
    std::uint64_t Frame = 0;
    std::string What;

    /// "kelvarn-pilot: seed 7, frame 12: what".
    std::string Line() const;
};

class Pilot
{
public:
    static constexpr float FrameSeconds = 1.0f / 60.0f;
    /// Frames a drag takes from its press to its release.
    static constexpr int DragFrames = 12;
    /// Says what is wrong with the world, or none.
    using Check = std::function<std::optional<std::string>(const Engine::World&)>;

    /// The game, started and showing its first frame; none, with one line in OutError, when it cannot start.
    static std::unique_ptr<Pilot> Start(const PilotSettings& InSettings, std::string& OutError);
    ~Pilot();
    Pilot(const Pilot&) = delete;
    Pilot& operator=(const Pilot&) = delete;

    /// Adds a check of the game's invariants, run after every frame.
    void AddCheck(std::string InName, Check InCheck);

    // Each of these runs frames and is false once the run has failed.
    bool Run(int InFrames);
    bool Tap(glm::vec2 InPixel);
    bool Drag(glm::vec2 InFrom, glm::vec2 InTo);
    /// What minimising and restoring the window do.
    bool Pause();
    bool Resume();

    /// Draws the last frame with the real renderer; none, with the reason in OutError, when no picture can be
    /// drawn.
    std::optional<DrawFigures> Draw(std::string& OutError);
    /// Draws the last frame into a PNG file; false, with the reason in OutError, when it cannot.
    bool Shot(const std::string& InFile, std::string& OutError);

    std::optional<glm::vec2> Locate(const Target& InTarget, std::string& OutError) const;
    std::string Dump() const;

    /// The errors in the log that the settings expected.
    const std::vector<std::string>& ExpectedErrors() const { return SeenExpected; }

    /// Fails the run at this frame, as a stall or a broken check does: for what is wrong that only the one who
    /// drives the game can see. A run fails once; later calls change nothing.
    void Fail(std::string InWhat);
    /// The first failure of the run, an error logged since the last frame included.
    const std::optional<PilotFailure>& Failure();
    std::uint64_t FrameNumber() const;
    /// The window's size in pixels, as the game lays its screens out for it.
    glm::ivec2 WindowSize() const { return Settings.Window; }
    /// What a resized window does: the next frames are laid out for the new size.
    void Resize(glm::ivec2 InWindow) { Settings.Window = InWindow; }
    std::uint64_t Seed() const { return Settings.Seed; }
    const Engine::World& World() const { return Game->World(); }

private:
    struct NamedCheck
    {
        std::string Name;
        Check Run;
    };

    explicit Pilot(const PilotSettings& InSettings);
    bool Step();
    void RunChecks();
    void NoteFrameCost(double InCpuSeconds, bool bInLoadedScene);
    bool OpenPicture(std::string& OutError);

    PilotSettings Settings;
    std::optional<Platform::DataFolder> Data;
    Platform::HeadlessClock WallClock;
    std::optional<Platform::FileLogSink> LogFile;
    int ErrorSink = 0;
    std::vector<std::string> LoggedErrors;
    std::vector<std::string> SeenExpected;
    std::optional<Platform::SqlitePreferenceStore> Disk;
    Platform::WindowInput Input;
    StallWatch Watch;
    std::unique_ptr<Platform::SdlWindow> Window;
    std::unique_ptr<Platform::GlesRenderer> Renderer;
    std::unique_ptr<KelvarnApp::GameWorld> Game;
    std::vector<NamedCheck> Checks;
    std::optional<PilotFailure> Failed;
    std::ofstream FrameTimes;
};

} // namespace KelvarnPilot
