#include "app/GameWorld.h"

#include "app/ContentWorld.h"
#include "engine/assets/Catalogue.h"
#include "engine/input/Pointer.h"
#include "engine/visual/DrawListBuilder.h"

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

std::unique_ptr<GameWorld> GameWorld::Start(const Engine::Device::Launch& InLaunch, Engine::Device::Clock& InClock,
                                            Engine::Device::PreferenceStore& InStore, Platform::WindowInput& InInput,
                                            Engine::Device::Speaker* InSpeaker, std::uint64_t InSeed,
                                            std::string& OutError)
{
    Engine::Random::Game().Seed(InSeed);
    std::unique_ptr<GameWorld> Made(new GameWorld(InInput));
    Engine::World& World = Made->TheWorld;
    World.SetService(std::make_shared<Engine::Device::Launch>(InLaunch));
    World.SetService(std::shared_ptr<Engine::Device::Clock>(&InClock, [](Engine::Device::Clock*) {}));
    World.SetService(std::make_shared<Engine::Preferences>(&InStore));
    InstallContentServices(World, InLaunch.AssetsFolder, InLaunch.FontFile, &Made->Fonts, InSpeaker);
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
    Input.EventOnPause.Remove(this, &GameWorld::Pause);
    Input.EventOnResume.Remove(this, &GameWorld::Resume);
}

bool GameWorld::Frame(float InDelta, glm::ivec2 InPixels)
{
    Engine::Pointer& Mouse = *TheWorld.Service<Engine::Pointer>();
    for (const Engine::Device::PointerSample& Sample : Input.TakeSamples())
        Mouse.Queue(Sample);
    if (Input.IsMinimised())
        return false;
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
