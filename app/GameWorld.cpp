#include "app/GameWorld.h"

#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "platform/desktop/AssetFolder.h"
#include "platform/desktop/DataFolder.h"
#include "platform/desktop/SdlFontRasterizer.h"
#include "platform/desktop/SystemLanguage.h"

#include <cstdlib>

namespace KelvarnApp
{

std::optional<std::string> FindLaunch(const std::optional<std::string>& InDataDir, Engine::Device::Launch& OutLaunch)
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
    const std::optional<std::filesystem::path> Data = Platform::DataFolder::Resolve(InDataDir);
    if (!Data)
        return "there is no folder for the game's data: give --data-dir, or set HOME or XDG_DATA_HOME";
    OutLaunch.DataFolder = Data->string();
    OutLaunch.Language = Platform::SystemLanguage();
    return std::nullopt;
}

GameWorld::GameWorld(Platform::WindowInput& InInput, std::shared_ptr<Showcase> InScene)
    : Input(InInput), Scene(std::move(InScene))
{
}

std::unique_ptr<GameWorld> GameWorld::Start(const Engine::Device::Launch& InLaunch, Engine::Device::Clock& InClock,
                                            Engine::Device::PreferenceStore& InStore, Platform::WindowInput& InInput,
                                            std::uint64_t InSeed, std::string& OutError)
{
    std::shared_ptr<Showcase> Scene = Showcase::Load(InLaunch.AssetsFolder + "/showcase.json", OutError);
    if (!Scene)
    {
        OutError = "the game's assets are broken: " + OutError;
        return nullptr;
    }
    Engine::Random::Game().Seed(InSeed);
    std::unique_ptr<GameWorld> Made(new GameWorld(InInput, Scene));
    Engine::World& World = Made->TheWorld;
    World.SetService(std::make_shared<Engine::Device::Launch>(InLaunch));
    World.SetService(std::shared_ptr<Engine::Device::Clock>(&InClock, [](Engine::Device::Clock*) {}));
    World.SetService(std::make_shared<Engine::Preferences>(&InStore));
    World.AddSystem(Scene, {Engine::EPhase::Input, Engine::EPhase::Draw});
    InInput.EventOnPause.Add(Made.get(), &GameWorld::Pause);
    InInput.EventOnResume.Add(Made.get(), &GameWorld::Resume);
    return Made;
}

GameWorld::~GameWorld()
{
    Input.EventOnPause.Remove(this, &GameWorld::Pause);
    Input.EventOnResume.Remove(this, &GameWorld::Resume);
}

bool GameWorld::Frame(float InDelta, glm::ivec2 InPixels)
{
    Scene->Feed(Input.TakeSamples());
    if (Input.IsMinimised())
        return false;
    Scene->SetFrameSize(InPixels);
    TheWorld.Step(InDelta);
    return true;
}

void GameWorld::Draw(Engine::Device::Renderer& InRenderer) const
{
    InRenderer.Draw(Scene->List(), Textures, Meshes);
}

void GameWorld::End(std::string_view InReason)
{
    Engine::Log::Info(fmt::format("Quitting: {}", InReason));
    if (!Input.IsMinimised())
        Pause();
}

void GameWorld::Pause()
{
    Engine::Log::Info("Paused");
    TheWorld.Service<Engine::Preferences>()->Sync();
}

void GameWorld::Resume()
{
    Engine::Log::Info("Resumed");
}

} // namespace KelvarnApp
