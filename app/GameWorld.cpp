/*
 * Collects what the game needs from the machine, builds its world and drives it. FindLaunch fills
 * the launch, LoadSettings reads from the folders named there, and Start takes both. After that
 * the caller repeats Frame, and Draw when the world stepped, polls QuitRequest, and calls End
 * once. Pause and Resume are reached through the input's events, and End may call Pause directly.
 */
#include "app/GameWorld.h"

#include "app/ContentWorld.h"
#include "engine/assets/Catalogue.h"
#include "engine/input/Pointer.h"
#include "engine/visual/DrawListBuilder.h"

#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "engine/device/AppLifecycle.h"
#include "engine/device/Haptics.h"
#include "engine/device/Http.h"
#include "engine/device/System.h"
#include "framework/net/HttpCall.h"
#include "platform/desktop/AssetFolder.h"
#include "platform/desktop/DataFolder.h"
#include "platform/desktop/SdlFontRasterizer.h"
#include "platform/desktop/SystemLanguage.h"
#include "platform/offline/OfflineServices.h"
#include "services/ads/MediationSettings.h"
#include "services/analytics/AttributionComp.h"

#include <array>
#include <cstdlib>
#include <filesystem>

namespace KelvarnApp
{
namespace
{
// The same name is looked up in the assets folder and in the data folder.
constexpr const char* SettingsFile = "settings.json";
constexpr const char* ServerTokenSetting = "GameServerToken";

/// Gives the world each device extra that there is.
void InstallDevices(Engine::World& InWorld, const GameDevices& InDevices)
{
    if (InDevices.Haptics)
        InWorld.SetService(InDevices.Haptics);
    if (InDevices.Shell)
        InWorld.SetService(InDevices.Shell);
    if (InDevices.Screen)
        InWorld.SetService(InDevices.Screen);
    // The HTTP client goes in through the framework's own installer, unlike the three plain
    // services above.
    if (InDevices.Http)
        Tamblo::Net::InstallHttpClient(InWorld, InDevices.Http);
}

/// False, with the setting that cannot be read and its file in OutError.
bool InstallOfflineServices(Engine::World& InWorld, const Engine::Device::Launch& InLaunch,
                            const Tamblo::Settings& InSettings, std::string& OutError)
{
    const auto Lookup = [&InSettings](std::string_view InName) { return InSettings.GetString(InName); };
    Platform::OfflineAdOptions::Fault Fault;
    std::optional<Platform::OfflineAdOptions> Options = Platform::OfflineAdOptions::Read(Lookup, Fault);
    if (!Options)
    {
        // Fault is filled when Read gives none. SourceOf finds the file for the setting, so the
        // line tells the player where to look.
        OutError = fmt::format("{}: the setting {} {}", InSettings.SourceOf(Fault.Setting), Fault.Setting, Fault.Why);
        return false;
    }
    Platform::OfflineServices::Install(InWorld, InLaunch.DataFolder, std::move(*Options));
    return true;
}
} // namespace

// The launch is filled step by step, so a failure can leave it half done: without a data folder,
// the assets and the font are already set. Callers must not use it unless none is returned.
std::optional<std::string> FindLaunch(const std::optional<std::string>& InDataDir, Engine::Device::Launch& OutLaunch)
{
    const std::string Program = Platform::ProgramFolder();
    const std::optional<std::string> Assets = Platform::FindAssetFolder(Program);
    if (!Assets)
        return fmt::format("the game's assets are missing: no assets folder beside {}", Program);
    // getenv gives null for a variable that is not set, so an empty text is passed on in its
    // place.
    const char* FontSetting = std::getenv("KELVARN_FONT");
    const std::optional<std::string> Font = Platform::FindFontFile(FontSetting ? FontSetting : "");
    if (!Font)
        return "the font Manrope ExtraBold is missing (it comes with fonts-manrope; KELVARN_FONT names another)";
    OutLaunch.AssetsFolder = *Assets;
    OutLaunch.FontFile = *Font;
    const std::optional<std::filesystem::path> Data = Platform::DataFolder::Resolve(InDataDir);
    if (!Data)
        return "there is no folder for the game's data: give --data-dir, or set HOME or XDG_DATA_HOME";
    OutLaunch.DataFolder = Data->string();
    OutLaunch.Language = Platform::SystemLanguage();
    return std::nullopt;
}

std::shared_ptr<Tamblo::Settings> LoadSettings(const Engine::Device::Launch& InLaunch, std::string& OutError)
{
    auto Loaded = std::make_shared<Tamblo::Settings>();
    // The shipped file is loaded first and the player's own into the same object after it; the
    // other way round, the shipped values would win. Only a fault in the shipped file is reported
    // as broken assets.
    const std::filesystem::path Shipped = std::filesystem::path(InLaunch.AssetsFolder) / SettingsFile;
    if (!Loaded->Load(Shipped))
    {
        OutError = "the game's assets are broken: " + Loaded->LastFault();
        return nullptr;
    }
    const std::filesystem::path Own = std::filesystem::path(InLaunch.DataFolder) / SettingsFile;
    if (!Loaded->Load(Own, true))
    {
        OutError = Loaded->LastFault();
        return nullptr;
    }
    return Loaded;
}

std::vector<std::string> SecretsOf(const Tamblo::Settings& InSettings)
{
    // RunDesktopGame hands these values to the log file right after the settings are loaded. A new
    // setting that no log may show has to be added here, and the array's size raised with it.
    const std::array<std::string_view, 4> Secret = {
        Tamblo::Settings::RecordKeyPart, Quorvel::MediationSettings::SdkKeySetting,
        BrontelAnalytics::AttributionComp::DevKeySetting, ServerTokenSetting};
    std::vector<std::string> Values;
    // A setting that is absent adds nothing, so the result may hold fewer values than there are
    // names.
    for (std::string_view Name : Secret)
        if (std::optional<std::string> Value = InSettings.GetString(Name))
            Values.push_back(std::move(*Value));
    return Values;
}

std::unique_ptr<GameWorld> GameWorld::Start(const Engine::Device::Launch& InLaunch, Engine::Device::Clock& InClock,
                                            Engine::Device::PreferenceStore& InStore, Platform::WindowInput& InInput,
                                            std::shared_ptr<Tamblo::Settings> InSettings, const GameDevices& InDevices,
                                            std::uint64_t InSeed, std::string& OutError)
{
    // Seeded before the world exists, so that random numbers drawn while services install or the
    // first scene loads already follow from InSeed.
    Engine::Random::Game().Seed(InSeed);
    std::unique_ptr<GameWorld> Made(new GameWorld(InInput));
    Engine::World& World = Made->TheWorld;
    World.SetService(std::make_shared<Engine::Device::Launch>(InLaunch));
    // The clock belongs to the caller, so the shared pointer gets a deleter that does nothing; the
    // usual one would delete an object the world does not own.
    World.SetService(std::shared_ptr<Engine::Device::Clock>(&InClock, [](Engine::Device::Clock*) {}));
    World.SetService(std::make_shared<Engine::Preferences>(&InStore));
    // InSettings is empty after the move, so the steps below read the settings through Held.
    const Tamblo::Settings& Held = World.SetService(std::move(InSettings));
    // A plain pointer into a service that the world holds; it serves Pause, Resume and QuitRequest
    // for as long as TheWorld lives.
    Made->Lifecycle = &World.SetService(std::make_shared<Engine::Device::AppLifecycle>());
    InstallDevices(World, InDevices);
    if (!InstallOfflineServices(World, InLaunch, Held, OutError))
        return nullptr;
    InstallContentServices(World, InLaunch.AssetsFolder, InLaunch.FontFile, &Made->Fonts, InDevices.Speaker);
    // Needs the catalogue that InstallContentServices has just put in, and comes before LoadScene
    // so that a missing first scene ends in one line of error.
    if (!World.Service<Engine::Catalogue>()->Has(FirstScene))
    {
        OutError = fmt::format("the game's assets are broken: the catalogue has no {}", FirstScene);
        return nullptr;
    }
    World.LoadScene(FirstScene);
    InInput.EventOnPause.Add(Made.get(), &GameWorld::Pause);
    InInput.EventOnResume.Add(Made.get(), &GameWorld::Resume);
    return Made;
}

GameWorld::~GameWorld()
{
    // The input outlives this object, so a handler left behind would be called on a world that is
    // gone.
    Input.EventOnPause.Remove(this, &GameWorld::Pause);
    Input.EventOnResume.Remove(this, &GameWorld::Resume);
}

bool GameWorld::Frame(float InDelta, glm::ivec2 InPixels)
{
    Engine::Pointer& Mouse = *TheWorld.Service<Engine::Pointer>();
    // Samples are taken before the minimised check, so they do not pile up in the input while the
    // game is minimised; they wait in the pointer for the next step.
    for (const Engine::Device::PointerSample& Sample : Input.TakeSamples())
        Mouse.Queue(Sample);
    if (Input.IsMinimised())
        return false;
    // The size is set before the step, so that what the step builds already fits this frame. One
    // pixel counts as one point.
    SetFrameSize(TheWorld, InPixels, 1.0f);
    TheWorld.Step(InDelta);
    return true;
}

void GameWorld::Draw(Engine::Device::Renderer& InRenderer) const
{
    Engine::DrawListBuilder* Drawing = TheWorld.Service<Engine::DrawListBuilder>();
    if (Drawing)
        InRenderer.Draw(Drawing->List(), Drawing->Textures(), Drawing->Meshes());
}

std::optional<std::string> GameWorld::QuitRequest() const
{
    return Lifecycle ? Lifecycle->QuitRequest() : std::nullopt;
}

void GameWorld::End(std::string_view InReason)
{
    Engine::Log::Info(fmt::format("Quitting: {}", InReason));
    // A minimised game has already been paused by the input's event; pausing again would tell the
    // game twice.
    if (!Input.IsMinimised())
        Pause();
}

void GameWorld::Pause()
{
    Engine::Log::Info("Paused");
    // The event goes out before the sync, so that what listeners save in answer to it reaches the
    // disk as well.
    Lifecycle->EventOnApplicationPause.Raise(true);
    TheWorld.Service<Engine::Preferences>()->Sync();
}

void GameWorld::Resume()
{
    Engine::Log::Info("Resumed");
    Lifecycle->EventOnApplicationPause.Raise(false);
}

} // namespace KelvarnApp
