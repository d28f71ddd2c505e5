#pragma once
// What a world needs to run the game's content: every component type that content may name, the asset
// catalogue over the assets folder, the screens with the font, the pointer and the draw list. Shared by the
// program and by the tests that draw its scenes.

#include "engine/device/Renderer.h"
#include "engine/device/Speaker.h"
#include "engine/scene/World.h"

#include <glm/vec2.hpp>

#include <string>

namespace KelvarnApp
{

/// The scene the program opens with: the start-up and the loading screen.
inline constexpr const char* FirstScene = "Loading";

/// Registers every component type content may name; calling it again changes nothing.
void RegisterContentTypes();

/// Installs the catalogue over InAssetsFolder, the screens (texts set in InFontFile by InFonts), the pointer, the
/// draw list and the sounds (played on InSpeaker; none: a silent game). The fonts and the speaker must outlive
/// the world.
void InstallContentServices(Engine::World& InWorld, const std::string& InAssetsFolder, const std::string& InFontFile,
                            Engine::Device::FontRasterizer* InFonts, Engine::Device::Speaker* InSpeaker = nullptr);

/// Tells the screens and every camera the size of the frame.
void SetFrameSize(Engine::World& InWorld, glm::ivec2 InPixels, float InPixelsPerPoint);

} // namespace KelvarnApp
