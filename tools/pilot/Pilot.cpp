/*
 * Starts the game and drives it one frame at a time, turning whatever goes wrong into one stored
 * failure. Tap, Drag, Pause and Resume only change Input and then call Step, the one place that
 * advances the clock, runs a frame and judges it. Errors reach the run by another way: a log sink
 * collects them, and Failure() turns the first into the run's failure. Once that is set, Step
 * refuses to run, so the world stays as it was when the run failed. Drawing stands apart and moves
 * no game time.
 */
#include "tools/pilot/Pilot.h"

#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/scene/World.h"
#include "framework/core/Constants.h"
#include "framework/locale/LocaleData.h"
#include "tools/pilot/GameInvariants.h"
#include "tools/pilot/GameView.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <ctime>

namespace KelvarnPilot
{
namespace
{
/// Longer than any frame of the game on the software rasteriser, by far.
constexpr std::chrono::seconds StallLimit{60};

/// The processor time this thread has had.
double ThreadCpuSeconds()
{
    // Time spent waiting or while other threads run does not count, so the figure depends less on
    // how busy the machine is. Only the difference of two readings taken on one thread has a
    // meaning.
    timespec Now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &Now);
    return static_cast<double>(Now.tv_sec) + static_cast<double>(Now.tv_nsec) * 1e-9;
}

/// Stores the language as a player's own choice does, before the texts are loaded, so that it wins over a
/// language saved in the data folder. A language the game has no table for stays the device's alone.
void ChooseLanguage(Engine::World& InWorld, const std::string& InCode)
{
    const std::optional<Tamblo::Constants::Lang> Chosen = Tamblo::LanguageFromName(InCode);
    // The choice is stored as the enum's number, and nothing is written when the code is unknown
    // or the world has no preferences service.
    if (Engine::Preferences* Prefs = InWorld.Service<Engine::Preferences>(); Chosen && Prefs)
        Prefs->SetInt(Tamblo::Constants::UserPrefKeys::Lang, static_cast<int>(*Chosen));
}
} // namespace

std::string PilotFailure::Line() const
{
    return fmt::format("kelvarn-pilot: seed {}, frame {}: {}", Seed, Frame, What);
}

Pilot::Pilot(const PilotSettings& InSettings) : Settings(InSettings), Watch(InSettings.Seed, StallLimit)
{
}

std::unique_ptr<Pilot> Pilot::Start(const PilotSettings& InSettings, std::string& OutError)
{
    Engine::Device::Launch Launch;
    // A filled optional is the refusal here, with its text; an empty one means that Launch is
    // ready.
    if (std::optional<std::string> Missing = KelvarnApp::FindLaunch(InSettings.DataDir, Launch))
    {
        OutError = *Missing;
        return nullptr;
    }
    if (InSettings.Language)
        Launch.Language = *InSettings.Language;
    // The constructor is private, so std::make_unique cannot be used.
    std::unique_ptr<Pilot> Made(new Pilot(InSettings));
    if (InSettings.FrameTimesFile)
    {
        Made->FrameTimes.open(*InSettings.FrameTimesFile, std::ios::trunc);
        if (!Made->FrameTimes)
        {
            OutError = fmt::format("the frame times cannot be written to {}", *InSettings.FrameTimesFile);
            return nullptr;
        }
    }
    // The lock is taken before the log file and the store are opened in this folder, so a refused
    // start touches neither.
    Made->Data.emplace(Launch.DataFolder);
    if (std::optional<std::string> Refused = Made->Data->TryLock())
    {
        OutError = *Refused;
        return nullptr;
    }
    Made->LogFile.emplace(Made->Data->Path(), Made->WallClock);
    std::shared_ptr<Tamblo::Settings> Settings = KelvarnApp::LoadSettings(Launch, OutError);
    if (!Settings)
        return nullptr;
    Made->LogFile->SetSecrets(KelvarnApp::SecretsOf(*Settings));
    // The sink holds a plain pointer. It stays good when Made is moved to the caller, since the
    // Pilot itself does not move, and the destructor removes the sink.
    Pilot* Self = Made.get();
    Made->ErrorSink = Engine::Log::AddSink(
        [Self](const Engine::LogLine& InLine)
        {
            if (InLine.Level != Engine::ELogLevel::Error)
                return;
            // Any part found anywhere in the line is enough; with no parts given, each error
            // counts against the run.
            const bool bExpected = std::any_of(
                Self->Settings.ExpectedErrors.begin(), Self->Settings.ExpectedErrors.end(),
                [&InLine](const std::string& InPart) { return InLine.Text.find(InPart) != std::string::npos; });
            (bExpected ? Self->SeenExpected : Self->LoggedErrors).push_back(InLine.Text);
        });
    Engine::Log::Info(fmt::format("Piloted with seed {}, language {}", InSettings.Seed, Launch.Language));
    Made->Disk.emplace(Made->Data->Path(), Made->WallClock);
    // Silent, still and offline: no speaker, motor, browser or network, so every run of a seed is the same.
    Made->Game = KelvarnApp::GameWorld::Start(Launch, Made->WallClock, *Made->Disk, Made->Input, std::move(Settings),
                                              KelvarnApp::GameDevices(), InSettings.Seed, OutError);
    if (!Made->Game)
        return nullptr;
    // The preferences are a service of the world, so this has to wait for the game, yet come
    // before the first Step.
    if (InSettings.Language)
        ChooseLanguage(Made->Game->World(), *InSettings.Language);
    // Added before the first Step so that the first frame is checked too.
    AddGameInvariants(*Made);
    // A player acts on what is on the screen: the first frame builds the first scene and shows it.
    Made->Step();
    // A failure in that first frame does not make Start return null; the caller finds it through
    // Failure().
    return Made;
}

Pilot::~Pilot()
{
    // Game is null when Start gave up early.
    if (Game)
        Game->End("the pilot is done");
    // The game goes while the sink is still in place and the members that the sink writes to still
    // live, so errors logged during the ending have somewhere to go.
    Game.reset();
    Engine::Log::RemoveSink(ErrorSink);
}

void Pilot::AddCheck(std::string InName, Check InCheck)
{
    Checks.push_back({std::move(InName), std::move(InCheck)});
}

std::uint64_t Pilot::FrameNumber() const
{
    return Game->World().Time().Frame;
}

void Pilot::Fail(std::string InWhat)
{
    if (!Failed)
        Failed = PilotFailure{Settings.Seed, FrameNumber(), std::move(InWhat)};
}

// Not const, because asking may turn a logged error into the failure. The frame it carries is then
// the one at the time of asking.
const std::optional<PilotFailure>& Pilot::Failure()
{
    if (!LoggedErrors.empty())
        Fail("an error in the log: " + LoggedErrors.front());
    return Failed;
}

// Checks run in the order they were added, and the first broken one ends the round.
void Pilot::RunChecks()
{
    for (const NamedCheck& Each : Checks)
        if (std::optional<std::string> Broken = Each.Run(Game->World()))
        {
            Fail(fmt::format("{} is broken: {}", Each.Name, *Broken));
            return;
        }
}

bool Pilot::Step()
{
    // Catches errors logged between frames, while drawing for example, before another frame runs.
    if (Failure())
        return false;
    // The wall clock and the game move by the same amount, so 60 steps are one second on both.
    WallClock.Advance(FrameSeconds);
    const std::uint64_t Before = FrameNumber();
    const double SceneBefore = World().Time().SceneStart;
    // Only the game's frame is under the watch; the checks and the pilot's own work are outside
    // it.
    Watch.Arm(Before);
    const double CpuBefore = ThreadCpuSeconds();
    const bool bStepped = Game->Frame(FrameSeconds, Settings.Window);
    const double CpuSpent = ThreadCpuSeconds() - CpuBefore;
    Watch.Disarm();
    if (bStepped)
        NoteFrameCost(CpuSpent, World().Time().SceneStart != SceneBefore);
    // A quit is looked at first, as it explains more than a frame number that stood still.
    // Otherwise the count must have grown by exactly one: from 41 to 42, not 41 or 43.
    if (const std::optional<std::string> Broken = Game->QuitRequest())
        Fail("the game stopped: " + *Broken);
    else if (bStepped && FrameNumber() != Before + 1)
        Fail(fmt::format("stall: a step left the world at frame {}", FrameNumber()));
    else if (bStepped)
        RunChecks();
    // Asked again, so that an error logged during this very frame fails it.
    return !Failure();
}

void Pilot::NoteFrameCost(double InCpuSeconds, bool bInLoadedScene)
{
    if (!FrameTimes.is_open())
        return;
    FrameTimes << fmt::format("{} {:.3f} {}{}\n", FrameNumber(), InCpuSeconds * 1000.0,
                              StateName(CurrentState(World())), bInLoadedScene ? " scene" : "");
}

bool Pilot::Run(int InFrames)
{
    for (int I = 0; I < InFrames; ++I)
        if (!Step())
            return false;
    return !Failure();
}

// Press and release go into two separate frames, so the game sees the pointer down for one whole
// frame.
bool Pilot::Tap(glm::vec2 InPixel)
{
    using ESource = Platform::WindowInput::ESource;
    Input.PointerDown(ESource::Mouse, 0, InPixel);
    if (!Step())
        return false;
    Input.PointerUp(ESource::Mouse, 0, InPixel);
    return Step();
}

bool Pilot::Drag(glm::vec2 InFrom, glm::vec2 InTo)
{
    using ESource = Platform::WindowInput::ESource;
    Input.PointerDown(ESource::Mouse, 0, InFrom);
    if (!Step())
        return false;
    for (int I = 1; I <= DragFrames; ++I)
    {
        // With 12 frames the third move stands at 3 / 12 = 0.25 of the way and the last at exactly
        // 1, so the pointer is already at InTo when it is released. With the press and the release
        // a drag takes 14 steps.
        const float Along = static_cast<float>(I) / DragFrames;
        Input.PointerMove(ESource::Mouse, 0, InFrom + (InTo - InFrom) * Along, glm::vec2(Settings.Window));
        if (!Step())
            return false;
    }
    Input.PointerUp(ESource::Mouse, 0, InTo);
    return Step();
}

bool Pilot::Pause()
{
    Input.SetMinimised(true);
    return Step();
}

bool Pilot::Resume()
{
    Input.SetMinimised(false);
    return Step();
}

bool Pilot::OpenPicture(std::string& OutError)
{
    if (Renderer)
        return true;
    Platform::WindowOptions Options;
    Options.Size = Settings.Window;
    Options.bOffscreen = true;
    Options.bVsync = false;
    Window = Platform::SdlWindow::Open(Options, OutError);
    if (!Window)
        return false;
    // The renderer is made on this window, so both are kept; its presence is what marks the
    // picture as open. If this fails, the next call starts again with a new window.
    Renderer = Platform::GlesRenderer::Create(*Window, OutError);
    return Renderer != nullptr;
}

std::optional<DrawFigures> Pilot::Draw(std::string& OutError)
{
    if (!OpenPicture(OutError))
    {
        OutError = "no picture can be drawn: " + OutError;
        return std::nullopt;
    }
    Game->Draw(*Renderer);
    return DrawFigures{Renderer->DrawCalls(), Renderer->Triangles()};
}

bool Pilot::Shot(const std::string& InFile, std::string& OutError)
{
    if (!Draw(OutError))
        return false;
    // The renderer logs why a file cannot be written; that is the script's fault, not the game's.
    const std::size_t ErrorsBefore = LoggedErrors.size();
    if (Renderer->WritePng(InFile))
        return true;
    // Drops just the lines that WritePng added. Errors logged earlier, those from Draw above
    // included, still fail the run.
    LoggedErrors.resize(ErrorsBefore);
    OutError = fmt::format("the picture could not be written to {}", InFile);
    return false;
}

std::optional<glm::vec2> Pilot::Locate(const Target& InTarget, std::string& OutError) const
{
    // The namespace is needed: the member of the same name hides the free function here.
    return KelvarnPilot::Locate(Game->World(), InTarget, Settings.Window, OutError);
}

std::string Pilot::Dump() const
{
    return DumpLine(Game->World());
}

} // namespace KelvarnPilot
